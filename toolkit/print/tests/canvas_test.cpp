/*
 * Tests unit conversion, font mapping, the canvas's drawing rules and real output to PDF and
 * preview. The rules are checked on a RecordingCanvas, whose fixed text metrics allow exact
 * positions. PainterCanvas depends on the installed fonts, so its text is checked by growth, by
 * tolerance or against a fresh canvas. Written PDF files are read back and searched for page
 * objects, page sizes and font names, and failures are provoked by drawings that throw. The font
 * and PDF tests need the two Noto CJK families installed.
 */
#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/msgbox_script.h"
#include "toolkit/print/canvas.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/print/recording_canvas.h"

namespace {

// 9 points: 180 twips to the em, lines 225 twips high.
constexpr double kEm9 = 180.0;
constexpr double kLine9 = 225.0;

QByteArray readAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, which the PDF test rules out before it
  // looks at the content.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Page objects of a PDF ("/Type /Page", not "/Type /Pages").
int pdfPageCount(const QByteArray& pdf) {
  // The lookahead refuses a following "s" or word character, so the page tree and longer names are
  // not counted. Latin-1 maps each byte to one character, so binary parts of the file do no harm
  // to the search.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return int(QString::fromLatin1(pdf).count(page));
}

// Whether a page of the PDF is `w` × `h` points.
bool hasMediaBox(const QByteArray& pdf, int w, int h) {
  // Accepts 595 as well as 595.000, but no fraction other than zeros.
  const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 %1(\\.0+)? %2(\\.0+)?\\]").arg(w).arg(h));
  return QString::fromLatin1(pdf).contains(box);
}

}  // namespace

// ---------------------------------------------------------------- units

TEST(Units, ConversionTable) {
  struct Case {
    double value;
    ScaleUnit from;
    ScaleUnit to;
    double expected;
  };
  // Both directions rest on 1 inch = 1440 twips = 25.4 mm. 567 twips come to 10.00125 mm, so whole
  // twips do not give a round centimetre. The last two rows must return the value unchanged, and
  // -72 must keep its sign.
  const Case cases[] = {
      {1440, ScaleUnit::Twips, ScaleUnit::Millimeters, 25.4},
      {25.4, ScaleUnit::Millimeters, ScaleUnit::Twips, 1440},
      {567, ScaleUnit::Twips, ScaleUnit::Millimeters, 10.0012500},
      {10, ScaleUnit::Millimeters, ScaleUnit::Twips, 566.9291339},
      {210, ScaleUnit::Millimeters, ScaleUnit::Twips, 11905.5118110},
      {-72, ScaleUnit::Twips, ScaleUnit::Millimeters, -1.27},
      {0, ScaleUnit::Twips, ScaleUnit::Millimeters, 0},
      {123.456, ScaleUnit::Twips, ScaleUnit::Twips, 123.456},
      {7.5, ScaleUnit::Millimeters, ScaleUnit::Millimeters, 7.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(units::convert(c.value, c.from, c.to), c.expected, 1e-7) << c.value;
  EXPECT_DOUBLE_EQ(units::twipsToMm(2880), 50.8);
  EXPECT_DOUBLE_EQ(units::mmToTwips(50.8), 2880);
}

TEST(Units, DevicePixelTable) {
  struct Case {
    double value;
    ScaleUnit unit;
    double dpi;
    double pixels;
  };
  // Pixels stay fractional: 100 twips at 300 dpi are 100 × 300 / 1440 = 20.83. Rounding here would
  // break the way back, which the loop checks with the same rows.
  const Case cases[] = {
      {1440, ScaleUnit::Twips, 1200, 1200},  {15, ScaleUnit::Twips, 96, 1},
      {25.4, ScaleUnit::Millimeters, 600, 600}, {10, ScaleUnit::Millimeters, 1200, 472.4409449},
      {100, ScaleUnit::Twips, 300, 20.8333333}, {0, ScaleUnit::Millimeters, 72, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(units::toDevice(c.value, c.unit, c.dpi), c.pixels, 1e-6) << c.value;
    EXPECT_NEAR(units::fromDevice(c.pixels, c.unit, c.dpi), c.value, 1e-6) << c.pixels;
  }
  // A round trip through the device keeps the value to the last bits.
  for (double mm : {0.1, 7.5, 33.3, 297.0})
    EXPECT_DOUBLE_EQ(units::fromDevice(units::toDevice(mm, ScaleUnit::Millimeters, 1200), ScaleUnit::Millimeters, 1200), mm);
}

TEST(Units, ClassicCodes) {
  EXPECT_EQ(scaleUnitFromCode(1), ScaleUnit::Twips);
  EXPECT_EQ(scaleUnitFromCode(6), ScaleUnit::Millimeters);
  // A code without a unit has to throw instead of falling back to one, because a wrong unit would
  // misplace everything drawn after it.
  for (int bad : {0, 2, 3, 7}) EXPECT_THROW(scaleUnitFromCode(bad), std::invalid_argument) << bad;
  EXPECT_EQ(lineStyleFromCode(0), LineStyle::Solid);
  EXPECT_EQ(lineStyleFromCode(4), LineStyle::DashDotDot);
  EXPECT_EQ(lineStyleFromCode(6), LineStyle::InsideSolid);
  // The styles run from 0 to 6 without a gap, so the values just outside are tried.
  for (int bad : {-1, 7}) EXPECT_THROW(lineStyleFromCode(bad), std::invalid_argument) << bad;
}

// ---------------------------------------------------------------- fonts

TEST(Fonts, LayoutNamesMapToInstalledFamilies) {
  const QString serif = "Noto Serif CJK SC", sans = "Noto Sans CJK SC";
  // Spaces around a name and its case do not matter, an empty name gives the serif face, and a
  // Chinese face without its own match (华文行楷) gives the sans face. Latin names pass through
  // unchanged.
  const std::pair<QString, QString> table[] = {
      {"宋体", serif},          {"新宋体", serif},        {"仿宋", serif},   {"仿宋_GB2312", serif},
      {"楷体", serif},          {"楷体_GB2312", serif},   {"SimSun", serif}, {"simsun", serif},
      {" 宋体 ", serif},        {"", serif},              {"黑体", sans},    {"微软雅黑", sans},
      {"Microsoft YaHei", sans}, {"SimHei", sans},        {"华文行楷", sans}, {"Arial", "Arial"},
      {"Times New Roman", "Times New Roman"},           {"Courier New", "Courier New"},
  };
  for (const auto& [name, family] : table) EXPECT_EQ(installedFontFamily(name), family) << name.toStdString();
  // Qt replaces a missing family silently, so a correct mapping alone would not prove that the
  // right face is drawn.
  const QStringList installed = QFontDatabase::families();
  EXPECT_TRUE(installed.contains(serif));
  EXPECT_TRUE(installed.contains(sans));
}

TEST(Fonts, DeviceFontCarriesStyle) {
  // Every style flag is on, so a flag that deviceFont fails to carry over shows up.
  CanvasFont f{"黑体", 12.5, true, true, true, true};
  const QFont q = deviceFont(f);
  EXPECT_EQ(q.family(), "Noto Sans CJK SC");
  EXPECT_DOUBLE_EQ(q.pointSizeF(), 12.5);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  EXPECT_TRUE(q.strikeOut());
}

// ---------------------------------------------------------------- recording canvas

TEST(RecordingCanvas, PrintDrawsAtCurrentPositionAndMovesDown) {
  RecordingCanvas c;
  c.CurrentX(500);
  c.CurrentY(300);
  c.Print("测试123");
  // Print ends its line: x returns to 0, not to the 500 it started from, and y moves down one
  // line.
  EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 300 + kLine9);
  c.FontSize(16);
  c.FontBold(true);
  c.Print("标题");
  ASSERT_EQ(c.items().size(), 2u);
  const CanvasItem& a = c.items()[0];
  EXPECT_EQ(a.kind, ItemKind::Text);
  EXPECT_EQ(a.text, "测试123");
  EXPECT_DOUBLE_EQ(a.x, 500);
  EXPECT_DOUBLE_EQ(a.y, 300);
  // Two wide characters and three half-width digits: 3.5 em, or 630 twips.
  EXPECT_DOUBLE_EQ(a.width, 2 * kEm9 + 3 * kEm9 / 2);
  EXPECT_DOUBLE_EQ(a.height, kLine9);
  EXPECT_EQ(a.font.size, 9);
  const CanvasItem& b = c.items()[1];
  EXPECT_DOUBLE_EQ(b.x, 0);
  EXPECT_DOUBLE_EQ(b.y, 300 + kLine9);
  EXPECT_TRUE(b.font.bold);
  // 16 points make an em of 320 twips and a line of 400. Bold adds nothing to the fixed metrics.
  EXPECT_DOUBLE_EQ(b.width, 2 * 320.0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 300 + kLine9 + 400);
}

TEST(RecordingCanvas, InlineEmptyAndMultiLinePrint) {
  RecordingCanvas c;
  c.CurrentX(100);
  c.PrintInline("第");
  c.PrintInline("12");
  // PrintInline leaves the position behind the text: one em for 第 and two halves for "12", so 100
  // + 180 + 180 = 460.
  EXPECT_DOUBLE_EQ(c.CurrentX(), 100 + kEm9 + kEm9);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 0);
  EXPECT_DOUBLE_EQ(c.items()[1].x, 100 + kEm9);
  c.Print("页");
  EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), kLine9);
  // An empty text draws nothing and still takes its line.
  c.Print();
  EXPECT_DOUBLE_EQ(c.CurrentY(), 2 * kLine9);
  EXPECT_EQ(c.texts(), QStringList({"第", "12", "页"}));
  // Lines of one text start at the left edge below each other.
  c.CurrentX(50);
  c.Print("甲\r\n乙乙\n");
  ASSERT_EQ(c.items().size(), 5u);
  EXPECT_DOUBLE_EQ(c.items()[3].x, 50);
  EXPECT_DOUBLE_EQ(c.items()[4].x, 0);
  EXPECT_DOUBLE_EQ(c.items()[4].y, 3 * kLine9);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 5 * kLine9);
  // The width is that of the widest line; the heights add up.
  EXPECT_DOUBLE_EQ(c.TextWidth("甲\r\n乙乙"), 2 * kEm9);
  EXPECT_DOUBLE_EQ(c.TextHeight("甲\r\n乙乙"), 2 * kLine9);
}

TEST(RecordingCanvas, TextMetricsFollowScaleAndSize) {
  RecordingCanvas c;
  c.ScaleMode(ScaleUnit::Millimeters);
  EXPECT_DOUBLE_EQ(c.TextWidth("的"), units::twipsToMm(kEm9));
  EXPECT_DOUBLE_EQ(c.TextHeight("的"), units::twipsToMm(kLine9));
  c.Print("的");
  EXPECT_DOUBLE_EQ(c.CurrentY(), units::twipsToMm(kLine9));
  EXPECT_EQ(c.items()[0].scale, ScaleUnit::Millimeters);
  // Two halves and one full em, so 2 em; twice the font size must double it in millimetres too.
  const double w9 = c.TextWidth("Ab中");
  c.FontSize(18);
  EXPECT_DOUBLE_EQ(c.TextWidth("Ab中"), 2 * w9);
}

TEST(RecordingCanvas, LinesBoxesAndPoints) {
  RecordingCanvas c;
  c.DrawWidth(3);
  c.DrawStyle(LineStyle::Dash);
  c.Line(100, 200, 5000, 200);
  // Line leaves the position at its end point, as PSet below does at its point.
  EXPECT_DOUBLE_EQ(c.CurrentX(), 5000);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 200);
  c.DrawStyle(LineStyle::Solid);
  c.Line(10, 20, 110, 220, QColor(Qt::red), LineShape::Box);
  // The fill settings affect boxes drawn from here on. The box before was recorded with an invalid
  // fill colour, which the painting code takes as no fill.
  c.FillStyle(FillMode::Solid);
  c.FillColor(Qt::yellow);
  c.Line(10, 20, 110, 220, {}, LineShape::Box);
  c.Line(300, 400, 200, 300, QColor(Qt::blue), LineShape::FilledBox);
  c.PSet(7, 8, QColor(Qt::green));
  EXPECT_DOUBLE_EQ(c.CurrentX(), 7);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 8);

  const auto& it = c.items();
  ASSERT_EQ(it.size(), 5u);
  EXPECT_EQ(it[0].kind, ItemKind::Line);
  EXPECT_DOUBLE_EQ(it[0].x, 100);
  EXPECT_DOUBLE_EQ(it[0].y, 200);
  EXPECT_DOUBLE_EQ(it[0].x2, 5000);
  EXPECT_DOUBLE_EQ(it[0].y2, 200);
  EXPECT_EQ(it[0].drawWidth, 3);
  EXPECT_EQ(it[0].drawStyle, LineStyle::Dash);
  EXPECT_EQ(it[0].color, QColor(Qt::black));

  EXPECT_EQ(it[1].kind, ItemKind::Box);
  EXPECT_EQ(it[1].color, QColor(Qt::red));
  EXPECT_FALSE(it[1].fillColor.isValid());
  EXPECT_DOUBLE_EQ(it[1].width, 100);
  EXPECT_DOUBLE_EQ(it[1].height, 200);
  EXPECT_EQ(it[2].fillColor, QColor(Qt::yellow));

  EXPECT_EQ(it[3].kind, ItemKind::FilledBox);
  EXPECT_EQ(it[3].color, QColor(Qt::blue));
  // Corners are recorded in the order given, even from bottom right to top left; PainterCanvas
  // normalizes the rectangle when it paints.
  EXPECT_DOUBLE_EQ(it[3].x, 300);
  EXPECT_DOUBLE_EQ(it[3].x2, 200);

  EXPECT_EQ(it[4].kind, ItemKind::Point);
  EXPECT_EQ(it[4].color, QColor(Qt::green));

  // A refused value must leave the former one in force, which the two checks below confirm.
  EXPECT_THROW(c.DrawWidth(0), std::invalid_argument);
  EXPECT_THROW(c.FontSize(0), std::invalid_argument);
  EXPECT_EQ(c.DrawWidth(), 3);
  EXPECT_DOUBLE_EQ(c.FontSize(), 9);
}

TEST(RecordingCanvas, PaintPictureNaturalAndGivenSize) {
  RecordingCanvas c;
  c.ScaleMode(ScaleUnit::Millimeters);
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setDotsPerMeterX(10000);  // 10 px per mm
  // 5 px per mm downwards, so 200 × 100 pixels measure 20 × 20 mm. With unequal densities,
  // swapping the axes would give a wrong size.
  img.setDotsPerMeterY(5000);
  c.PaintPicture(img, 10, 20);
  // With just a width given, the height keeps its natural 20 mm and is not scaled in proportion.
  c.PaintPicture(img, 10, 20, 30.5);
  c.PaintPicture(img, 1, 2, 3, 4);
  c.ScaleMode(ScaleUnit::Twips);
  c.PaintPicture(img, 0, 0);
  const auto pics = c.itemsOfKind(ItemKind::Picture);
  ASSERT_EQ(pics.size(), 4u);
  EXPECT_DOUBLE_EQ(pics[0].width, 20);
  EXPECT_DOUBLE_EQ(pics[0].height, 20);
  EXPECT_DOUBLE_EQ(pics[0].x, 10);
  EXPECT_DOUBLE_EQ(pics[0].y, 20);
  EXPECT_EQ(pics[0].image.size(), QSize(200, 100));
  EXPECT_DOUBLE_EQ(pics[1].width, 30.5);
  EXPECT_DOUBLE_EQ(pics[1].height, 20);
  // The far corner is position plus size: 1 + 3 and 2 + 4.
  EXPECT_DOUBLE_EQ(pics[2].x2, 4);
  EXPECT_DOUBLE_EQ(pics[2].y2, 6);
  EXPECT_NEAR(pics[3].width, units::mmToTwips(20), 1e-9);
  EXPECT_THROW(c.PaintPicture(QImage(), 0, 0), std::invalid_argument);
}

TEST(RecordingCanvas, NewPageNumbersPagesAndEndDocEndsTheJob) {
  RecordingCanvas c;
  EXPECT_EQ(c.Page(), 1);
  c.EndDoc();  // nothing drawn: no job
  EXPECT_EQ(c.endedJobs(), 0);
  EXPECT_FALSE(c.jobOpen());

  c.Print("一");
  c.CurrentX(999);
  c.NewPage();
  EXPECT_EQ(c.Page(), 2);
  EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 0);
  c.Line(0, 0, 10, 10);
  c.NewPage();
  c.NewPage();  // page 3 stays blank
  c.Print("四");
  c.NewPage();  // directly followed by EndDoc: no blank page
  // Page() already says 5 after the last NewPage, but the device has emitted 4 pages, because a
  // new page reaches it only when something is drawn on it or after it. Blank page 3 was emitted
  // that way by the text on page 4.
  EXPECT_EQ(c.Page(), 5);
  EXPECT_EQ(c.pageCount(), 4);
  EXPECT_TRUE(c.jobOpen());
  c.EndDoc();
  EXPECT_EQ(c.pageCount(), 4);
  EXPECT_EQ(c.endedJobs(), 1);
  EXPECT_EQ(c.Page(), 1);
  // Page numbers restart with each job while the list goes on, so these counts are taken before
  // the next job adds an item on page 1.
  EXPECT_EQ(c.itemsOnPage(1).size(), 1u);
  EXPECT_EQ(c.itemsOnPage(2).size(), 1u);
  EXPECT_TRUE(c.itemsOnPage(3).empty());
  EXPECT_EQ(c.itemsOnPage(4)[0].text, "四");

  // The next drawing opens a new job on page 1; KillDoc abandons it.
  c.Print("下一份");
  EXPECT_EQ(c.items().back().page, 1);
  EXPECT_EQ(c.pageCount(), 1);
  c.KillDoc();
  EXPECT_EQ(c.killedJobs(), 1);
  EXPECT_EQ(c.endedJobs(), 1);
}

TEST(RecordingCanvas, ScaleModeKeepsPositionAndPageSize) {
  RecordingCanvas c;
  c.CurrentX(1440);
  c.CurrentY(567);
  c.ScaleMode(ScaleUnit::Millimeters);
  // Changing the unit converts the position, so the same spot on the paper is kept.
  EXPECT_DOUBLE_EQ(c.CurrentX(), 25.4);
  EXPECT_NEAR(c.CurrentY(), 10.00125, 1e-12);
  c.ScaleMode(ScaleUnit::Twips);
  EXPECT_NEAR(c.CurrentX(), 1440, 1e-9);

  struct Case {
    Paper paper;
    PageOrientation orientation;
    double wMm, hMm;
  };
  // B5 is the JIS size of 182 × 257 mm, matching the JisB5 that PainterCanvas asks of a device.
  const Case cases[] = {
      {Paper::A4, PageOrientation::Portrait, 210, 297},  {Paper::A4, PageOrientation::Landscape, 297, 210},
      {Paper::A3, PageOrientation::Portrait, 297, 420},  {Paper::B5, PageOrientation::Portrait, 182, 257},
      {Paper::B5, PageOrientation::Landscape, 257, 182},
  };
  for (const Case& k : cases) {
    // Paper and orientation are both set each time because they persist from the case before.
    c.PaperSize(k.paper);
    c.Orientation(k.orientation);
    c.ScaleMode(ScaleUnit::Millimeters);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), k.wMm);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), k.hMm);
    c.ScaleMode(ScaleUnit::Twips);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), k.wMm * 1440 / 25.4);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), k.hMm * 1440 / 25.4);
  }
  // The last case left landscape on, which would swap the custom width and height.
  c.Orientation(PageOrientation::Portrait);
  c.CustomPaperSize(241, 139.7);
  EXPECT_EQ(c.PaperSize(), Paper::Custom);
  c.ScaleMode(ScaleUnit::Millimeters);
  EXPECT_DOUBLE_EQ(c.ScaleWidth(), 241);
  EXPECT_DOUBLE_EQ(c.ScaleHeight(), 139.7);
  EXPECT_THROW(c.CustomPaperSize(0, 100), std::invalid_argument);
  // Custom by itself carries no measurements, so it has to be set through CustomPaperSize.
  EXPECT_THROW(c.PaperSize(Paper::Custom), std::invalid_argument);
}

// ---------------------------------------------------------------- painter canvas

TEST(PainterCanvas, TextGrowsWithFontSize) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  // No job is opened: measuring needs just the device and its resolution.
  PainterCanvas c(&writer);
  for (const QString& face : {QString("宋体"), QString("Arial")}) {
    c.FontName(face);
    double lastW = 0, lastH = 0;
    for (double size : {9.0, 12.0, 16.0, 24.0}) {
      c.FontSize(size);
      const double w = c.TextWidth("测试123"), h = c.TextHeight("测试123");
      // Exact widths depend on the installed font files, so the test asks just for growth with
      // each size.
      EXPECT_GT(w, lastW) << face.toStdString() << " " << size;
      EXPECT_GT(h, lastH) << face.toStdString() << " " << size;
      lastW = w;
      lastH = h;
    }
  }
  // A CJK character of 宋体 is about one em wide: 16 points = 320 twips.
  c.FontName("宋体");
  c.FontSize(16);
  // The tolerance is a twentieth of an em; the 0.3 mm below is about the same in the other unit.
  EXPECT_NEAR(c.TextWidth("中"), 320, 16);
  c.ScaleMode(ScaleUnit::Millimeters);
  EXPECT_NEAR(c.TextWidth("中"), units::twipsToMm(320), 0.3);
  c.FontBold(true);
  EXPECT_GT(c.TextWidth("Bold text"), 0);
}

// Measurements are kept per font: a text measured again after other fonts
// and texts (more fonts than are kept at once) measures as on a fresh canvas.
TEST(PainterCanvas, RemeasuredTextsMatchAFreshCanvas) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  auto measure = [](Canvas& c, const QString& face, double size, bool bold, const QString& text) {
    c.FontName(face);
    c.FontSize(size);
    c.FontBold(bold);
    return std::pair{c.TextWidth(text), c.TextHeight(text)};
  };
  struct Case {
    QString face;
    double size;
    bool bold;
    QString text;
  };
  std::vector<Case> cases;
  // Ten sizes in two faces make 20 fonts, more than the 16 that fontOf keeps, so the table is
  // emptied within the first round. The second round asks for the same fonts again, except that 22
  // and 24 points turn bold, which must not reuse the regular widths.
  for (int round = 0; round < 2; ++round)
    for (double size : {8.0, 9.0, 10.5, 12.0, 14.0, 16.0, 18.0, 20.0, 22.0, 24.0})
      for (const QString& face : {QString("宋体"), QString("黑体")})
        for (const QString& text : {QString("合计：1,234.50"), QString("电费"), QString("iiii"), QString("WWWW")})
          cases.push_back({face, size, round == 1 && size > 20, text});
  PainterCanvas shared(&writer);
  std::vector<std::pair<double, double>> first;
  for (const Case& k : cases) first.push_back(measure(shared, k.face, k.size, k.bold, k.text));
  // Going backwards meets fonts still in the table first and dropped ones later. Results are
  // compared exactly, since a kept width and a newly computed one come from the same metrics.
  for (size_t i = cases.size(); i-- > 0;) {
    const Case& k = cases[i];
    PainterCanvas fresh(&writer);
    const auto expected = measure(fresh, k.face, k.size, k.bold, k.text);
    EXPECT_EQ(first[i], expected) << i;
    EXPECT_EQ(measure(shared, k.face, k.size, k.bold, k.text), expected) << i;
  }
  // Different texts in one font keep their own widths.
  shared.FontName("宋体");
  shared.FontSize(9);
  shared.FontBold(false);
  // Same font, different texts: this would fail if widths were kept per font without the text.
  EXPECT_GT(shared.TextWidth("WWWW"), shared.TextWidth("iiii"));
  EXPECT_GT(shared.TextWidth("电费电费"), shared.TextWidth("电费"));
}

TEST(PainterCanvas, ReadsAndChangesThePrintersSetup) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A3));
  printer.setPageOrientation(QPageLayout::Landscape);
  // Left, top, right and bottom all differ, so a mix-up of sides would show: the width loses 5 + 7
  // and the height 6 + 8.
  printer.setPageMargins(QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter);
  PainterCanvas c(&printer);
  EXPECT_EQ(c.PaperSize(), Paper::A3);
  EXPECT_EQ(c.Orientation(), PageOrientation::Landscape);
  c.ScaleMode(ScaleUnit::Millimeters);
  EXPECT_NEAR(c.ScaleWidth(), 420 - 5 - 7, 1e-6);
  EXPECT_NEAR(c.ScaleHeight(), 297 - 6 - 8, 1e-6);
  c.PaperSize(Paper::B5);
  c.Orientation(PageOrientation::Portrait);
  // The change goes to the printer itself, not to a copy in the canvas, and its margins stay: 257
  // - 14 = 243 mm of height.
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::JisB5);
  EXPECT_EQ(c.PaperSize(), Paper::B5);
  EXPECT_NEAR(c.ScaleHeight(), 257 - 6 - 8, 1e-6);
  c.CustomPaperSize(241, 279.4);
  EXPECT_EQ(c.PaperSize(), Paper::Custom);
  EXPECT_NEAR(c.ScaleWidth(), 241 - 5 - 7, 1e-6);
}

namespace {

// Three pages: text in both fonts, lines in every style, boxes, a point and a
// picture, with a trailing NewPage that must not add a fourth page.
void drawSample(Canvas& c) {
  c.ScaleMode(ScaleUnit::Millimeters);
  c.FontName("宋体");
  c.FontSize(16);
  c.CurrentX(20);
  c.CurrentY(20);
  c.Print("收款汇总统计表");
  c.FontName("Arial");
  c.FontSize(10);
  c.Print("Page one");
  for (int s = 0; s <= 6; ++s) {
    c.DrawStyle(lineStyleFromCode(s));
    c.DrawWidth(1 + s);
    c.Line(20, 60 + 5 * s, 180, 60 + 5 * s);
  }
  c.DrawStyle(LineStyle::Solid);
  c.Line(20, 110, 80, 140, {}, LineShape::Box);
  c.Line(100, 110, 160, 140, QColor(Qt::gray), LineShape::FilledBox);
  c.PSet(50, 150, QColor(Qt::red));
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  c.PaintPicture(img, 20, 160);
  c.NewPage();
  // Changing the unit between pages checks that each item is placed by its own scale.
  c.ScaleMode(ScaleUnit::Twips);
  c.Print("第二页");
  c.NewPage();
  c.FontName("黑体");
  c.Print("第三页");
  c.NewPage();
}

}  // namespace

TEST(PainterCanvas, WritesPdfThroughPdfWriterAndPrinter) {
  QTemporaryDir dir;
  // The same drawing takes both PDF roads: a QPdfWriter behind a QSaveFile, and a QPrinter that
  // writes the file itself.
  const QString viaWriter = dir.filePath("writer.pdf");
  ASSERT_TRUE(printToPdf(viaWriter, drawSample));

  const QString viaPrinter = dir.filePath("printer.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(viaPrinter);
  printOn(printer, drawSample);

  for (const QString& path : {viaWriter, viaPrinter}) {
    const QByteArray pdf = readAll(path);
    ASSERT_FALSE(pdf.isEmpty()) << path.toStdString();
    EXPECT_TRUE(pdf.startsWith("%PDF")) << path.toStdString();
    EXPECT_EQ(pdfPageCount(pdf), 3) << path.toStdString();
    // The Chinese faces were embedded from the installed Noto fonts.
    EXPECT_TRUE(pdf.contains("NotoSerifCJK")) << path.toStdString();
    EXPECT_TRUE(pdf.contains("NotoSansCJK")) << path.toStdString();
  }
  // A4 portrait on the PDF writer: 595 × 842 points.
  EXPECT_TRUE(hasMediaBox(readAll(viaWriter), 595, 842));
}

TEST(PainterCanvas, PdfPaperAndOrientationSetByTheDrawing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("landscape.pdf");
  double width = 0;
  ASSERT_TRUE(printToPdf(path, [&](Canvas& c) {
    // The paper is set before anything is drawn, so the first page already has it. Without margins
    // the width is the full 420 mm.
    c.PaperSize(Paper::A3);
    c.Orientation(PageOrientation::Landscape);
    c.ScaleMode(ScaleUnit::Millimeters);
    width = c.ScaleWidth();
    c.Line(0, 0, c.ScaleWidth(), c.ScaleHeight());
  }));
  EXPECT_DOUBLE_EQ(width, 420);
  const QByteArray pdf = readAll(path);
  EXPECT_EQ(pdfPageCount(pdf), 1);
  // 420 mm are 1190.6 points and 297 mm are 841.9, rounded to whole points.
  EXPECT_TRUE(hasMediaBox(pdf, 1191, 842));
}

TEST(PainterCanvas, FailedOrEmptyPdfLeavesNoFile) {
  QTemporaryDir dir;
  // Nothing drawn: no file.
  const QString empty = dir.filePath("empty.pdf");
  // NewPage alone opens no job, so printToPdf finds no ended job and returns false.
  EXPECT_FALSE(printToPdf(empty, [](Canvas& c) { c.NewPage(); }));
  EXPECT_FALSE(QFile::exists(empty));

  // A drawing that fails half way leaves no partial file, and an existing
  // file keeps its content.
  const QString kept = dir.filePath("kept.pdf");
  ASSERT_TRUE(printToPdf(kept, [](Canvas& c) { c.Print("旧"); }));
  const QByteArray before = readAll(kept);
  auto failing = [](Canvas& c) {
    c.Print("新");
    c.NewPage();
    c.Print("新");
    // Thrown with two pages already drawn, so there is unfinished output to discard.
    throw std::runtime_error("数据读取失败");
  };
  EXPECT_THROW(printToPdf(kept, failing), std::runtime_error);
  // Byte for byte the same: the new pages went to the temporary file, which was never committed.
  EXPECT_EQ(readAll(kept), before);
  const QString fresh = dir.filePath("fresh.pdf");
  EXPECT_THROW(printToPdf(fresh, failing), std::runtime_error);
  EXPECT_FALSE(QFile::exists(fresh));

  // The same on a printer that writes a PDF file: the job is abandoned and
  // the error reaches the caller.
  const QString printed = dir.filePath("printed.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  EXPECT_THROW(printOn(printer, failing), std::runtime_error);
  // Here the printer writes straight to the named file, so abortJob has to remove it.
  EXPECT_FALSE(QFile::exists(printed));

  // A folder that does not exist.
  EXPECT_THROW(printToPdf(dir.filePath("no/such/folder/x.pdf"), [](Canvas& c) { c.Print("x"); }),
               std::runtime_error);
}

TEST(PainterCanvas, PreviewDrawsThePages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  int calls = 0;
  auto dialog = createPrintPreview(&printer, [&](Canvas& c) {
    ++calls;
    drawSample(c);
  });
  auto* preview = dialog->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  // The dialog is never shown, so the pages are requested by hand; this runs the drawing at once.
  preview->updatePreview();
  // The preview may ask for its pages more than once, so the count has no upper limit here.
  EXPECT_GE(calls, 1);
  EXPECT_EQ(preview->pageCount(), 3);
}

TEST(PainterCanvas, PreviewShowsAnErrorOfTheDrawing) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  auto dialog = createPrintPreview(&printer, [](Canvas& c) {
    c.Print("一");
    throw std::runtime_error("格式读取失败");
  });
  auto* preview = dialog->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  preview->updatePreview();
  // The error has to end in a single message box instead of leaving updatePreview as an exception.
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains("格式读取失败")) << boxes.calls()[0].text.toStdString();
  // The page drawn before the error stays, because the preview ends the job instead of abandoning
  // it.
  EXPECT_EQ(preview->pageCount(), 1);
}
