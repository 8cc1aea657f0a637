#include <QDate>
#include <QDialog>
#include <QPrinter>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/report_printer.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/clock/clock.h"

namespace {

// Recording canvas metrics (1 em = 20 twips per point, CJK 1 em, others 1/2
// em, lines 5/4 em): TH16 = 400, TH10 = 250, body 宋体 10: THb = 250, and
// L = width of "测试123" = 2 × 200 + 3 × 100 = 700. With a sample width of
// 1400 the ratio is 0.5.
// On a page 4950 twips high: N = (4950 - 4 × 400 - 2 × 250 - 5 × 250) \ 375
// = 1600 \ 375 = 4 rows a page.
constexpr double kTHb = 250;
constexpr double kL = 700;
constexpr double kY0 = 3 * 400 + 2 * 250;  // top rule
constexpr double kHeadingRule = kY0 + 1.5 * kTHb;
constexpr int kN = 4;
constexpr float kGap = 80;

PageSetup page(double widthTwips, double heightTwips = 4950) {
  PageSetup s;
  s.paper = Paper::Custom;
  s.customMm = QSizeF(widthTwips * 25.4 / 1440, heightTwips * 25.4 / 1440);
  return s;
}

报表打印参数 params(bool rowLines = true, bool lineAboveLast = false) {
  报表打印参数 p;
  p.ReportTitle = QStringLiteral("抄见数一览表");
  p.SubTitle = QStringLiteral("区域：一区  月份：202401");
  p.BodyFontName = QStringLiteral("宋体");
  p.BodyFontSize = 10;
  p.SampleWidth = 1400;
  p.LineAboveLast = lineAboveLast;
  p.CellGap = kGap;
  p.RowLines = rowLines;
  return p;
}

// Grid columns of 1800, 3000, 1200, 600 and 1200 twips (printed at half width);
// row r, column c reads "r-c".
void fill(FlexGrid& g, int dataRows, int cols = 4) {
  g.setCols(cols);
  g.setRows(dataRows + 1);
  const int widths[] = {1800, 3000, 1200, 600, 1200};
  for (int c = 0; c < cols; ++c) {
    g.setColWidth(c, widths[c]);
    g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
    for (int r = 1; r <= dataRows; ++r) g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
  }
}

const CanvasItem* findText(const std::vector<CanvasItem>& items, const QString& text) {
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Text && i.text == text) return &i;
  return nullptr;
}

std::vector<double> horizontalRules(const std::vector<CanvasItem>& items) {
  std::vector<double> ys;
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Line && i.y == i.y2) ys.push_back(i.y);
  return ys;
}

std::vector<double> separators(const std::vector<CanvasItem>& items) {
  std::vector<double> xs;
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Line && i.x == i.x2) xs.push_back(i.x);
  return xs;
}

QString today() { return Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

TEST(ReportPrinter, PagesTitlesFootersAndRowsPerPage) {
  FixedClock day(QDate(2027, 12, 31));
  const int cases[][2] = {{kN - 1, 1}, {kN, 1}, {kN + 1, 2}, {2 * kN - 1, 2}, {2 * kN + 1, 3}};
  const double T = 900 + 1500 + 600 + 300;  // centred headings, general columns: no gap
  const double R = kL + T + 100;
  for (const auto& k : cases) {
    const int rows = k[0], pages = k[1];
    SCOPED_TRACE(rows);
    MsgBoxScript boxes;
    FlexGrid g;
    fill(g, rows);
    RecordingCanvas c(page(9000));
    int rowsPerPage = 22;
    ASSERT_TRUE(报表打印(c, g, params(), rowsPerPage));
    EXPECT_EQ(rowsPerPage, kN) << "the value passed in has no effect";
    EXPECT_EQ(c.pageCount(), pages);
    EXPECT_EQ(c.endedJobs(), 1);
    for (int pg = 1; pg <= pages; ++pg) {
      SCOPED_TRACE(pg);
      const auto items = c.itemsOnPage(pg);
      const CanvasItem* title = findText(items, "抄见数一览表");
      ASSERT_NE(title, nullptr);
      EXPECT_DOUBLE_EQ(title->x, (kL + T - 6 * 320) / 2);
      EXPECT_DOUBLE_EQ(title->y, 400);
      EXPECT_EQ(title->font.size, 16);
      const CanvasItem* sub = findText(items, params().SubTitle);
      ASSERT_NE(sub, nullptr);
      EXPECT_DOUBLE_EQ(sub->y, 1200);
      EXPECT_EQ(sub->font.size, 10);
      const CanvasItem* h1 = findText(items, "列1");
      ASSERT_NE(h1, nullptr);
      EXPECT_DOUBLE_EQ(h1->x, kL + 100 + 900 + (1500 - 300) / 2.0);
      EXPECT_DOUBLE_EQ(h1->y, kY0 + kTHb / 4);

      const int onPage = std::min(kN, rows - (pg - 1) * kN);
      // Rules: top, heading, one between every two rows of the page, bottom.
      std::vector<double> expected = {kY0, kHeadingRule};
      for (int i = 1; i < onPage; ++i) expected.push_back(kHeadingRule + 375 * i);
      const double bottom = kHeadingRule + 375 * onPage;
      expected.push_back(bottom);
      EXPECT_EQ(horizontalRules(items), expected);
      for (const CanvasItem& i : items)
        if (i.kind == ItemKind::Line && i.y == i.y2) {
          EXPECT_DOUBLE_EQ(i.x, kL);
          EXPECT_DOUBLE_EQ(i.x2, R);
        }
      const CanvasItem* firstRow = findText(items, QStringLiteral("%1-0").arg((pg - 1) * kN + 1));
      ASSERT_NE(firstRow, nullptr);
      EXPECT_DOUBLE_EQ(firstRow->y, kHeadingRule + kTHb / 4);
      // Separators after every column but the last, from the top rule down.
      EXPECT_EQ(separators(items), (std::vector<double>{1700, 3200, 3800}));
      for (const CanvasItem& i : items)
        if (i.kind == ItemKind::Line && i.x == i.x2) {
          EXPECT_DOUBLE_EQ(i.y, kY0);
          EXPECT_DOUBLE_EQ(i.y2, bottom);
        }
      const double footer = bottom + 1.25 * kTHb;
      const CanvasItem* date = findText(items, "打印日期" + today());
      ASSERT_NE(date, nullptr);
      EXPECT_DOUBLE_EQ(date->x, kL + 100);
      EXPECT_DOUBLE_EQ(date->y, footer);
      EXPECT_DOUBLE_EQ(findText(items, "审核")->x, T / 2);
      EXPECT_DOUBLE_EQ(findText(items, "制单")->x, T / 1.5);
      const CanvasItem* number = findText(items, QStringLiteral("第%1页 ").arg(pg));
      ASSERT_NE(number, nullptr);
      EXPECT_DOUBLE_EQ(number->x + number->width, R);
      EXPECT_DOUBLE_EQ(number->y, footer);
    }
    EXPECT_EQ(g.Row(), rows);
    EXPECT_EQ(g.Col(), 3);
  }
}

TEST(ReportPrinter, WithoutRowLinesRowsFollowAtOneAndAQuarterLines) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, kN + 2);
  RecordingCanvas c(page(9000));
  int rowsPerPage = 0;
  ASSERT_TRUE(报表打印(c, g, params(false, true), rowsPerPage));
  ASSERT_EQ(c.pageCount(), 2);
  const double first = kHeadingRule + kTHb / 4;
  auto p1 = c.itemsOnPage(1), p2 = c.itemsOnPage(2);
  for (int k = 1; k <= kN; ++k)
    EXPECT_DOUBLE_EQ(findText(p1, QStringLiteral("%1-0").arg(k))->y, first + 1.25 * kTHb * (k - 1)) << k;
  const double lastTop1 = first + 1.25 * kTHb * (kN - 1);
  EXPECT_EQ(horizontalRules(p1), (std::vector<double>{kY0, kHeadingRule, lastTop1 + 1.25 * kTHb}));
  // Page 2: its first row again a quarter line under the heading rule; the
  // rule above the grid's last row, and that row a quarter line under it.
  EXPECT_DOUBLE_EQ(findText(p2, QStringLiteral("%1-0").arg(kN + 1))->y, first);
  const double aboveLast = first + 1.25 * kTHb;
  EXPECT_DOUBLE_EQ(findText(p2, QStringLiteral("%1-0").arg(kN + 2))->y, aboveLast + kTHb / 4);
  EXPECT_EQ(horizontalRules(p2),
            (std::vector<double>{kY0, kHeadingRule, aboveLast, aboveLast + kTHb / 4 + 1.25 * kTHb}));

  // Without the rule above the last row the rows simply follow.
  FlexGrid h;
  fill(h, 2);
  RecordingCanvas d(page(9000));
  ASSERT_TRUE(报表打印(d, h, params(false, false), rowsPerPage));
  EXPECT_DOUBLE_EQ(findText(d.items(), "2-0")->y, first + 1.25 * kTHb);
  EXPECT_EQ(horizontalRules(d.items()).size(), 3u);
}

TEST(ReportPrinter, WithRowLinesTheRuleAboveTheLastRowChangesNothing) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, kN + 3);
  RecordingCanvas a(page(9000)), b(page(9000));
  int n = 0;
  ASSERT_TRUE(报表打印(a, g, params(true, false), n));
  ASSERT_TRUE(报表打印(b, g, params(true, true), n));
  ASSERT_EQ(a.items().size(), b.items().size());
  for (std::size_t i = 0; i < a.items().size(); ++i) {
    EXPECT_EQ(a.items()[i].text, b.items()[i].text);
    EXPECT_DOUBLE_EQ(a.items()[i].y, b.items()[i].y);
  }
}

TEST(ReportPrinter, AlignmentsBlankColumnsAndTheCellGap) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 1, 5);
  const FlexGrid::Align fixed[] = {FlexGrid::flexAlignLeftCenter, FlexGrid::flexAlignRightCenter,
                                   FlexGrid::flexAlignCenterCenter, FlexGrid::flexAlignGeneral,
                                   FlexGrid::flexAlignLeftCenter};
  for (int c = 0; c < 5; ++c) g.setFixedAlignment(c, fixed[c]);
  g.setColAlignment(1, FlexGrid::flexAlignRightCenter);
  RecordingCanvas c(page(9000));
  int n = 0;
  ASSERT_TRUE(报表打印(c, g, params(), n));
  // Slots 900, 1500 (+ gap), 600, 300, 600 from L + 100 = 800.
  EXPECT_DOUBLE_EQ(findText(c.items(), "1-0")->x, 800);
  const CanvasItem* right = findText(c.items(), "1-1");
  EXPECT_DOUBLE_EQ(right->x + right->width, 800 + 900 + 1500);
  const CanvasItem* heading = findText(c.items(), "列1");
  EXPECT_DOUBLE_EQ(heading->x + heading->width, 3200) << "headings follow the same alignment";
  EXPECT_DOUBLE_EQ(findText(c.items(), "1-2")->x, 3280 + (600 - 300) / 2.0);
  EXPECT_EQ(findText(c.items(), "1-3"), nullptr);
  EXPECT_EQ(findText(c.items(), "列3"), nullptr) << "blank in every row, headings included";
  EXPECT_DOUBLE_EQ(findText(c.items(), "1-4")->x, 4180) << "the blank column's width still counts";
  EXPECT_EQ(separators(c.items()), (std::vector<double>{1700, 3280, 3880}));
  const double T = 900 + 1500 + 600 + 300 + 600 + kGap;
  const auto lines = c.itemsOfKind(ItemKind::Line);
  ASSERT_FALSE(lines.empty());
  EXPECT_DOUBLE_EQ(lines[0].x2, kL + T + 100) << "T counts the gap of the right-aligned column";
}

TEST(ReportPrinter, SeparatorBetweenTwoColumns) {
  struct Case {
    FlexGrid::Align a, next;
    double at;  // 0: none
  };
  using A = FlexGrid::Align;
  const A L = FlexGrid::flexAlignLeftCenter, C = FlexGrid::flexAlignCenterCenter,
          R = FlexGrid::flexAlignRightCenter, G = FlexGrid::flexAlignGeneral;
  // The first slot runs from 800 to 1700.
  const Case cases[] = {{L, L, 1700 - kGap}, {C, L, 1700 - kGap}, {L, R, 1700}, {L, C, 1700}, {L, G, 0},
                        {C, R, 1700},        {C, G, 1700},        {R, L, 1700 + kGap}, {R, G, 1700 + kGap},
                        {G, L, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.a) << "," << int(k.next));
    MsgBoxScript boxes;
    FlexGrid g;
    fill(g, 1, 2);
    g.setFixedAlignment(0, k.a);
    g.setFixedAlignment(1, k.next);
    RecordingCanvas c(page(9000));
    int n = 0;
    ASSERT_TRUE(报表打印(c, g, params(), n));
    const std::vector<double> expected = k.at ? std::vector<double>{k.at} : std::vector<double>{};
    EXPECT_EQ(separators(c.items()), expected);
  }
}

TEST(ReportPrinter, OnlyTheHeadingRowPrintsNothing) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 0);
  RecordingCanvas c(page(9000));
  int rowsPerPage = 22;
  EXPECT_FALSE(报表打印(c, g, params(), rowsPerPage));
  EXPECT_EQ(rowsPerPage, kN);
  EXPECT_TRUE(c.items().empty());
  EXPECT_EQ(c.endedJobs(), 0);
  EXPECT_EQ(g.Row(), 0);
  EXPECT_EQ(g.Col(), 3);
}

TEST(ReportPrinter, AReportWiderThanThePagePrintsWithoutAQuestion) {
  FlexGrid g;
  fill(g, 2);  // the rules reach to 700 + 3300 + 100 = 4100
  MsgBoxScript boxes;  // any message box fails the test
  RecordingCanvas c(page(4000));
  int n = 0;
  EXPECT_TRUE(报表打印(c, g, params(), n));
  EXPECT_EQ(n, kN);
  EXPECT_EQ(c.pageCount(), 1);
  // Nothing is narrowed to the page: the rules end beyond its right edge.
  for (const CanvasItem& i : c.items())
    if (i.kind == ItemKind::Line && i.y == i.y2) {
      EXPECT_DOUBLE_EQ(i.x2, 4100);
    }
  EXPECT_NE(findText(c.items(), "2-3"), nullptr);

  // Through the output path too: a table several pages wide goes to the PDF
  // file at once.
  QTemporaryDir dir;
  g.setColWidth(1, 200000);
  const QString path = dir.filePath("wide.pdf");
  EXPECT_TRUE(报表打印(g, "抄见数一览表", "一区", "宋体", 10, 1400, n, false, kGap, true, PrintTarget::pdf(path)));
  EXPECT_TRUE(QFile::exists(path));
}

TEST(ReportPrinterOutput, PdfFileAndErrors) {
  QTemporaryDir dir;
  FlexGrid g;
  fill(g, 120);
  {
    MsgBoxScript boxes;
    const QString path = dir.filePath("report.pdf");
    int rowsPerPage = 0;
    ASSERT_TRUE(报表打印(g, "抄见数一览表", "一区", "宋体", 10, 1400, rowsPerPage, false, kGap, true,
                         PrintTarget::pdf(path)));
    ASSERT_GT(rowsPerPage, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    EXPECT_EQ(QString::fromLatin1(pdf).count(pageObject), (120 + rowsPerPage - 1) / rowsPerPage);
  }
  {
    // A failure is not shown here: it reaches the caller, and no file is left.
    MsgBoxScript boxes;
    const QString path = dir.filePath("bad.pdf");
    int rowsPerPage = 0;
    EXPECT_THROW(报表打印(g, "表", "", "宋体", 10, 0, rowsPerPage, false, kGap, true, PrintTarget::pdf(path)),
                 std::invalid_argument);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(报表打印(g, "表", "", "宋体", 10, 1400, rowsPerPage, false, kGap, true,
                          PrintTarget::pdf(dir.filePath("no/such/folder/x.pdf"))),
                 std::runtime_error);
    EXPECT_TRUE(boxes.calls().empty());
  }
  {
    MsgBoxScript boxes;
    FlexGrid empty;
    fill(empty, 0);
    const QString path = dir.filePath("empty.pdf");
    int rowsPerPage = 0;
    EXPECT_FALSE(报表打印(empty, "表", "", "宋体", 10, 1400, rowsPerPage, false, kGap, true, PrintTarget::pdf(path)));
    EXPECT_GT(rowsPerPage, 0);
    EXPECT_FALSE(QFile::exists(path));
  }
}

// The printer road prints at once on the printer as it is set up: no print
// dialog comes up.
TEST(ReportPrinterOutput, PrinterAsItIsSetUpWithoutADialog) {
  MsgBoxScript boxes;
  QTemporaryDir dir;
  FlexGrid g;
  fill(g, 3);
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  QPrinter& printer = print_output::currentPrinter();
  const QString path = dir.filePath("printer.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  int rowsPerPage = 0;
  const bool printed =
      报表打印(g, "抄见数一览表", "一区", "宋体", 10, 1400, rowsPerPage, false, kGap, true, PrintTarget::printer());
  print_output::setDialogRunner(nullptr);
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_TRUE(printed);
  EXPECT_EQ(dialogs, 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  EXPECT_TRUE(boxes.calls().empty());
}
