#include <QBuffer>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/grid_printer.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/clock/clock.h"

namespace {

// The recording canvas measures 1 em per CJK character, 1/2 em for others,
// lines 5/4 em high (1 em = 20 twips per point). With the grid font 宋体 9:
//   h0 = hb = hg = height of a 9-point line = 225
//   title block reserve A1 = 3 × 400 (16 pt) [+ 2 × 225 with a subtitle]
//   footer reserve A2 = 2 × 225 [3 × 225 with the sign-off line]
// On a page 5100 twips high with rows 300 twips high and no subtitle and no
// sign-off: C = (5100 - 1200 - 450 - 900) \ (300 + 45) = 2550 \ 345 = 7, so
// N = 6 body rows a page.
constexpr double kLine9 = 225;
constexpr double kL14 = 350;  // 14-point line
constexpr double kRH = 300;
constexpr int kN = 6;
// Top of the heading row without a subtitle: 3.5 lines of 14 pt, then one
// 9-point line; the first body row starts one row pitch lower.
constexpr double kT = 3.5 * kL14 + kLine9;
constexpr double kH = kT + kRH;

double mm(double twips) { return twips * 25.4 / 1440; }

constexpr double kPH = 5100;

PageSetup page(double widthTwips, double heightTwips = kPH) {
  PageSetup s;
  s.paper = Paper::Custom;
  s.customMm = QSizeF(mm(widthTwips), mm(heightTwips));
  return s;
}

// Columns of 1500, 2010 and 1200 twips (4710 in all); row r reads "r-c".
void fill(FlexGrid& g, int bodyRows, int cols = 3) {
  QFont f(QStringLiteral("宋体"));
  f.setPointSizeF(9);
  g.setFont(f);
  g.setCols(cols);
  g.setRows(bodyRows + 1);
  g.setRowHeight(-1, int(kRH));
  const int widths[] = {1500, 2010, 1200, 900};
  for (int c = 0; c < cols; ++c) {
    g.setColWidth(c, widths[c]);
    g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
    for (int r = 1; r <= bodyRows; ++r) g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
  }
}

const CanvasItem* findText(const std::vector<CanvasItem>& items, const QString& text) {
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Text && i.text == text) return &i;
  return nullptr;
}

int countText(const std::vector<CanvasItem>& items, const QString& text) {
  int n = 0;
  for (const CanvasItem& i : items) n += i.kind == ItemKind::Text && i.text == text;
  return n;
}

bool hasLine(const std::vector<CanvasItem>& items, double x1, double y1, double x2, double y2) {
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Line && std::abs(i.x - x1) < 0.01 && std::abs(i.y - y1) < 0.01 &&
        std::abs(i.x2 - x2) < 0.01 && std::abs(i.y2 - y2) < 0.01)
      return true;
  return false;
}

网格打印参数 params(const QString& footer = {}, bool signOff = false) {
  网格打印参数 p;
  p.GridTitle = QStringLiteral("收款汇总统计表");
  p.SignOffLine = signOff;
  p.FooterFile = footer;
  return p;
}

QString today() { return Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

TEST(GridPrinter, PagesRepeatTheTitleAndHeadingAndEndWithTheirFooter) {
  struct Case {
    int bodyRows;
    int pages;
  };
  const Case cases[] = {{1, 1}, {kN - 1, 1}, {kN, 1}, {kN + 1, 2}, {2 * kN, 2}, {2 * kN + 1, 3}};
  const double PW = 9000, M = (PW - 4710) / 2;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bodyRows);
    MsgBoxScript boxes;
    FlexGrid g;
    fill(g, k.bodyRows);
    RecordingCanvas c(page(PW));
    ASSERT_TRUE(网格打印(c, g, params()));
    EXPECT_EQ(c.pageCount(), k.pages);
    EXPECT_EQ(c.endedJobs(), 1);
    EXPECT_FALSE(c.jobOpen());
    for (int pg = 1; pg <= k.pages; ++pg) {
      SCOPED_TRACE(pg);
      const auto items = c.itemsOnPage(pg);
      const CanvasItem* title = findText(items, "收款汇总统计表");
      ASSERT_NE(title, nullptr);
      EXPECT_DOUBLE_EQ(title->x, (PW - 7 * 280) / 2) << "centred on the page";
      EXPECT_DOUBLE_EQ(title->y, 1.5 * kL14);
      EXPECT_TRUE(title->font.bold);
      EXPECT_EQ(title->font.size, 14);
      // The heading row: centred texts, top rules and left edges, the right edge.
      const CanvasItem* h1 = findText(items, "列1");
      ASSERT_NE(h1, nullptr);
      EXPECT_DOUBLE_EQ(h1->x, M + 1500 + (2010 - 1.5 * 180) / 2);
      EXPECT_DOUBLE_EQ(h1->y, kT + (kRH - kLine9) / 2);
      EXPECT_FALSE(h1->font.bold);
      EXPECT_TRUE(hasLine(items, M + 1500, kT, M + 3510, kT));
      EXPECT_TRUE(hasLine(items, M + 4710, kT, M + 4710, kH));
      // Rows of this page and the bottom rule under the last of them.
      const int first = (pg - 1) * kN + 1;
      const int rows = std::min(kN, k.bodyRows - first + 1);
      for (int pos = 1; pos <= rows; ++pos) {
        const CanvasItem* cell = findText(items, QStringLiteral("%1-0").arg(first + pos - 1));
        ASSERT_NE(cell, nullptr) << pos;
        EXPECT_DOUBLE_EQ(cell->x, M + 45);
        EXPECT_DOUBLE_EQ(cell->y, kH + kRH * (pos - 1) + (kRH - kLine9) / 2);
      }
      const double Y = kH + kRH * rows;
      EXPECT_TRUE(hasLine(items, M, Y, M + 4710, Y)) << "bottom rule";
      const QString date = "打印日期 " + today();
      const CanvasItem* d = findText(items, date);
      ASSERT_NE(d, nullptr);
      EXPECT_DOUBLE_EQ(d->x + d->width, M + 4710) << "right edge at the table's";
      EXPECT_DOUBLE_EQ(d->y, Y + kLine9);
      const QString text = QStringLiteral("第%1页 共%2页").arg(pg).arg(k.pages);
      const CanvasItem* t = findText(items, text);
      ASSERT_NE(t, nullptr) << text.toStdString();
      EXPECT_NEAR(t->y, kPH - kLine9, 1e-6);
    }
    EXPECT_EQ(g.Row(), k.bodyRows);
    EXPECT_EQ(g.Col(), 2);
    for (const CanvasItem& i : c.itemsOfKind(ItemKind::Line)) EXPECT_EQ(i.drawWidth, 3);
  }
}

TEST(GridPrinter, SubtitleAndSignOffLineChangeTheReserves) {
  // Subtitle and sign-off: C = (5100 - 1650 - 675 - 900) \ 345 = 1875 \ 345 = 5,
  // so N = 4 rows a page.
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 6);
  网格打印参数 p = params({}, true);
  p.GridSubtitle = QStringLiteral("日期范围:2024年01月01日-2024年01月31日");
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, p));
  EXPECT_EQ(c.pageCount(), 2);
  const double M = (9000 - 4710) / 2.0;
  const auto items = c.itemsOnPage(1);
  const CanvasItem* sub = findText(items, p.GridSubtitle);
  ASSERT_NE(sub, nullptr);
  EXPECT_DOUBLE_EQ(sub->x, M) << "left-aligned with the table";
  EXPECT_DOUBLE_EQ(sub->y, 3.5 * kL14);
  const double T = 3.5 * kL14 + 2 * kLine9;  // one subtitle line lower
  EXPECT_TRUE(hasLine(items, M, T, M + 1500, T));
  const double Y = T + kRH + 4 * kRH;
  const QString signOff = "审核" + QString(16, ' ') + "制单" + QString(14, ' ');
  const CanvasItem* s = findText(items, signOff);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->x, (9000 - s->width) / 2.5);
  EXPECT_DOUBLE_EQ(s->y, Y + kLine9);
  EXPECT_NE(findText(items, "打印日期 " + today()), nullptr) << "the date shares the line";
  EXPECT_NE(findText(c.itemsOnPage(2), "第2页 共2页"), nullptr);
}

TEST(GridPrinter, EmptyTitleKeepsItsLine) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 2);
  网格打印参数 p = params();
  p.GridTitle.clear();
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, p));
  const double M = (9000 - 4710) / 2.0;
  EXPECT_TRUE(hasLine(c.items(), M, kT, M + 1500, kT));
}

TEST(GridPrinter, FooterFileLinesInUtf8OrGbk) {
  MsgBoxScript boxes;
  const QStringList lines = {"收款单位：晴廊商管", "", "联系电话：010-12345678"};
  QFile gbk(settings::dataPath("甲格式明细清单尾部.INI"));
  ASSERT_TRUE(gbk.open(QIODevice::WriteOnly));
  gbk.write(textfile::encodeGbk(lines.join("\r\n") + "\r\n"));
  gbk.close();
  ASSERT_TRUE(textfile::writeText(settings::dataPath("乙格式明细清单尾部.INI"), lines.join("\n")));

  for (const QString& name : {QStringLiteral("甲格式明细清单尾部"), QStringLiteral("乙格式明细清单尾部")}) {
    SCOPED_TRACE(name.toStdString());
    FlexGrid g;
    fill(g, kN + 2);
    RecordingCanvas c(page(9000));
    ASSERT_TRUE(网格打印(c, g, params(name)));
    ASSERT_EQ(c.pageCount(), 2);
    const double M = (9000 - 4710) / 2.0;
    for (int pg = 1; pg <= 2; ++pg) {
      const auto items = c.itemsOnPage(pg);
      const double Y = kH + kRH * (pg == 1 ? kN : 2);
      const CanvasItem* first = findText(items, lines[0]);
      const CanvasItem* third = findText(items, lines[2]);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(third, nullptr);
      EXPECT_DOUBLE_EQ(first->x, M);
      EXPECT_DOUBLE_EQ(first->y, Y + 1.5 * kLine9);
      EXPECT_DOUBLE_EQ(third->x, M);
      EXPECT_DOUBLE_EQ(third->y, Y + 4.5 * kLine9) << "the empty line keeps its place";
      EXPECT_EQ(findText(items, "打印日期 " + today()), nullptr);
    }
  }

  // A named file that is missing: neither lines nor the date, the rest stays.
  FlexGrid g;
  fill(g, 2);
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, params("没有这个文件")));
  EXPECT_FALSE(c.texts().join("|").contains("打印日期"));
  EXPECT_EQ(c.texts().filter("收款单位").size(), 0);
  EXPECT_NE(findText(c.items(), "第1页 共1页"), nullptr);
}

TEST(GridPrinter, WidthQuestion) {
  FixedClock day(QDate(2026, 12, 30));
  FlexGrid g;
  fill(g, 3);  // 4710 twips wide
  {
    SCOPED_TRACE("exactly as wide as the page: M = 0, no question");
    MsgBoxScript boxes;
    RecordingCanvas c(page(4710));
    ASSERT_TRUE(网格打印(c, g, params()));
    EXPECT_TRUE(hasLine(c.items(), 0, kT, 1500, kT));
  }
  {
    SCOPED_TRACE("one twip wider, Yes: nothing printed");
    MsgBoxScript boxes;
    boxes.expect(网格打印宽度提示(), vbYes);
    RecordingCanvas c(page(4709));
    EXPECT_FALSE(网格打印(c, g, params()));
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].buttons, vbYesNo);
    EXPECT_EQ(boxes.calls()[0].text, "纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\n是否要修改打印设置？");
    EXPECT_TRUE(c.items().empty());
    EXPECT_EQ(c.pageCount(), 0);
    EXPECT_EQ(c.ScaleMode(), ScaleUnit::Twips);
    EXPECT_EQ(c.DrawWidth(), 3);
  }
  {
    SCOPED_TRACE("much wider, No: printed centred, running off both sides alike");
    MsgBoxScript boxes;
    boxes.expect(网格打印宽度提示(), vbNo);
    RecordingCanvas c(page(3000));
    EXPECT_TRUE(网格打印(c, g, params()));
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(c.pageCount(), 1);
    const double M = (3000 - 4710) / 2.0;
    EXPECT_TRUE(hasLine(c.items(), M, kT, M + 1500, kT)) << "the first column starts left of the paper";
    EXPECT_TRUE(hasLine(c.items(), M + 4710, kT, M + 4710, kH)) << "the last column ends right of it";
    const CanvasItem* d = findText(c.items(), "打印日期 " + today());
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->x + d->width, M + 4710) << "the date is right-aligned with the table";
  }
}

TEST(GridPrinter, OmittedColumnsAndAlignments) {
  // Printed on the 30th, whose date "yyyy-MM-30" must not be taken for a cell of column 3.
  FixedClock day(QDate(2026, 12, 30));
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 2, 4);
  g.setColAlignment(1, FlexGrid::flexAlignRightCenter);
  g.setColAlignment(2, FlexGrid::flexAlignCenterCenter);
  网格打印参数 p = params();
  p.OmitCols = 1;
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, p));
  const double M = (9000 - 4710) / 2.0;  // the omitted column does not count
  EXPECT_EQ(c.texts().filter(QRegularExpression("^\\d+-3$")).size(), 0) << "no cell of the omitted column is printed";
  EXPECT_EQ(findText(c.items(), "列3"), nullptr);
  EXPECT_TRUE(hasLine(c.items(), M + 4710, kT, M + 4710, kH)) << "right edge after the last printed column";
  const CanvasItem* right = findText(c.items(), "1-1");
  ASSERT_NE(right, nullptr);
  EXPECT_DOUBLE_EQ(right->x + right->width, M + 3510 - 45);
  const CanvasItem* centre = findText(c.items(), "1-2");
  ASSERT_NE(centre, nullptr);
  EXPECT_DOUBLE_EQ(centre->x, M + 3510 + 45) << "centre and general print left-aligned";
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2) << "the last printed column";
}

TEST(GridPrinter, MergedColumnRunsAreCutAtThePageAndNeverMergeEmptyCells) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, kN + 3);
  g.setMergeCells(FlexGrid::flexMergeFree);
  g.setMergeCol(0, true);
  // Column 0: rows 1..N+1 read "A" (a run over two pages), N+2 empty, N+3 empty.
  for (int r = 1; r <= kN + 1; ++r) g.setTextMatrix(r, 0, "A");
  g.setTextMatrix(kN + 2, 0, "");
  g.setTextMatrix(kN + 3, 0, "");
  // Column 1: the last two rows equal: the run closes on the grid's last row.
  g.setMergeCol(1, true);
  g.setTextMatrix(kN + 2, 1, "B");
  g.setTextMatrix(kN + 3, 1, "B");
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, params()));
  ASSERT_EQ(c.pageCount(), 2);
  const double M = (9000 - 4710) / 2.0;
  const auto p1 = c.itemsOnPage(1), p2 = c.itemsOnPage(2);
  ASSERT_EQ(countText(p1, "A"), 1);
  ASSERT_EQ(countText(p2, "A"), 1);
  EXPECT_DOUBLE_EQ(findText(p1, "A")->y, kH + (kRH * kN - kLine9) / 2) << "middle of the page's run";
  EXPECT_DOUBLE_EQ(findText(p2, "A")->y, kH + (kRH - kLine9) / 2);
  EXPECT_TRUE(hasLine(p1, M, kH, M, kH + kRH * kN)) << "one left edge for the whole run";
  EXPECT_FALSE(hasLine(p1, M, kH + kRH, M + 1500, kH + kRH)) << "no rule inside the run";
  // The empty cells: blocks of one row each, with their top rules.
  EXPECT_TRUE(hasLine(p2, M, kH + kRH, M + 1500, kH + kRH));
  EXPECT_TRUE(hasLine(p2, M, kH + 2 * kRH, M + 1500, kH + 2 * kRH));
  // Column 1's "B" run closes on the last row, printed once over two rows.
  ASSERT_EQ(countText(p2, "B"), 1);
  EXPECT_DOUBLE_EQ(findText(p2, "B")->y, kH + kRH + (2 * kRH - kLine9) / 2);
  EXPECT_FALSE(hasLine(p2, M + 1500, kH + 2 * kRH, M + 3510, kH + 2 * kRH));
  EXPECT_TRUE(hasLine(p2, M, kH + 3 * kRH, M + 4710, kH + 3 * kRH)) << "bottom rule";
}

TEST(GridPrinter, RowsOfOtherHeightsPrintAtTheHeadingRowsPitch) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 3);
  g.setRowHeight(2, 900);
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, params()));
  EXPECT_DOUBLE_EQ(findText(c.items(), "3-0")->y, kH + 2 * kRH + (kRH - kLine9) / 2);
}

// The grid's sizes are numbers of the job's unit: a job in millimetres takes
// a column of 1500 twips as 1500 millimetres, and the inset of 45 as 45 mm.
TEST(GridPrinter, MillimetreJobsTakeTheGridsSizesAsNumbersOfMillimetres) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 2);
  网格打印参数 p = params();
  p.PageScaleMode = 6;
  RecordingCanvas c(page(9000));
  // 4710 mm on a page 158.75 mm wide: the width question, answered No.
  boxes.expect(网格打印宽度提示(), vbNo);
  ASSERT_TRUE(网格打印(c, g, p));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(c.items().front().scale, ScaleUnit::Millimeters);
  const double M = (mm(9000) - 4710) / 2;
  const CanvasItem* cell = findText(c.items(), "1-1");
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(cell->x, M + 1500 + 45, 1e-3);
  EXPECT_NEAR(cell->y, mm(kT) + kRH + (kRH - mm(kLine9)) / 2, 1e-5);
  // Rows 300 mm high: one body row a page.
  EXPECT_EQ(c.pageCount(), 2);
}

TEST(GridPrinter, OnlyTheHeadingRowPrintsOnePage) {
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 0);
  RecordingCanvas c(page(9000));
  ASSERT_TRUE(网格打印(c, g, params()));
  EXPECT_EQ(c.pageCount(), 1);
  EXPECT_NE(findText(c.items(), "列0"), nullptr);
  EXPECT_NE(findText(c.items(), "第1页 共1页"), nullptr);
}

// ---- devices -------------------------------------------------------------------

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return int(QString::fromLatin1(pdf).count(pageObject));
}

// The pages the layout gives on the page of printToPdf (A4, no margins, 1200 dpi).
int layoutPages(FlexGrid& g) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  PainterCanvas c(&writer);
  return 网格打印排版(c, g, params());
}

struct DialogRunnerReset {
  ~DialogRunnerReset() { print_output::setDialogRunner(nullptr); }
};

}  // namespace

TEST(GridPrinterOutput, WritesAPdfFile) {
  MsgBoxScript boxes;
  QTemporaryDir dir;
  FlexGrid g;
  fill(g, 150);
  const int pages = layoutPages(g);
  ASSERT_GE(pages, 2);
  const QString path = dir.filePath("grid.pdf");
  ASSERT_TRUE(网格打印(g, 1, "收款汇总统计表", "", false, 0, "", PrintTarget::pdf(path)));
  const QByteArray pdf = readAll(path);
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdfPageCount(pdf), pages);
}

TEST(GridPrinterOutput, FailuresAndRefusalsAreNotReportedAsPrinted) {
  QTemporaryDir dir;
  FlexGrid g;
  fill(g, 3, 4);
  for (int c = 0; c < 4; ++c) g.setColWidth(c, 6000);  // wider than A4
  {
    MsgBoxScript boxes;
    boxes.expect(网格打印宽度提示(), vbYes);
    const QString path = dir.filePath("refused.pdf");
    EXPECT_FALSE(网格打印(g, 1, "表", "", false, 0, "", PrintTarget::pdf(path)));
    EXPECT_FALSE(QFile::exists(path));
  }
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    fill(g, 3);
    EXPECT_FALSE(网格打印(g, 1, "表", "", false, 0, "", PrintTarget::pdf(dir.filePath("no/such/folder/x.pdf"))));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("无法写入文件")) << boxes.calls()[0].text.toStdString();
  }
}

// The printer road prints at once on the printer as it is set up: the width
// question is the only question, and no print dialog comes up.
TEST(GridPrinterOutput, PrinterAsItIsSetUpWithoutADialog) {
  DialogRunnerReset reset;
  MsgBoxScript boxes;
  QTemporaryDir dir;
  FlexGrid g;
  fill(g, 3);
  const QString path = dir.filePath("printer.pdf");
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  QPrinter& printer = print_output::currentPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  const bool printed = 网格打印(g, 1, "表", "", false, 0, "");
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_TRUE(printed);
  EXPECT_EQ(dialogs, 0);
  const QByteArray pdf = readAll(path);
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdfPageCount(pdf), 1);
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(GridPrinterOutput, PreviewAsksTheWidthQuestionOnce) {
  DialogRunnerReset reset;
  MsgBoxScript boxes;
  FlexGrid g;
  fill(g, 3, 4);
  for (int c = 0; c < 4; ++c) g.setColWidth(c, 6000);
  boxes.expect(网格打印宽度提示(), vbNo);
  int previewPages = -1;
  print_output::setDialogRunner([&](QDialog& d) {
    auto* widget = d.findChild<QPrintPreviewWidget*>();
    EXPECT_NE(widget, nullptr);
    if (!widget) return int(QDialog::Rejected);
    widget->updatePreview();
    widget->updatePreview();
    previewPages = widget->pageCount();
    return int(QDialog::Rejected);
  });
  print_output::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
  EXPECT_TRUE(网格打印(g, 1, "表", "", false, 0, "", PrintTarget::preview()));
  EXPECT_EQ(previewPages, 1);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().size(), 1u);
}
