// The 核算凭证 sheet of the income and transfer vouchers, drawn on the
// recording canvas, and the window that previews and prints it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/amount_in_words.h"
#include "common/print_output.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/print/recording_canvas.h"
#include "vouchers/voucher_print_sheet_window.h"
#include "vouchers/voucher_print_window.h"

using namespace vouchers;

namespace {

// A twip is 1/1440 inch and an inch is 25.4 mm, so one millimetre is about 56.7 twips.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
// Width in millimetres of a text on the recording canvas (see its metrics).
double widthMm(const QString& s, double points) {
  // Characters from U+2E80 up, the CJK range, count as one em and the others as half an em. Ten
  // digits and points are thus 5 em: at 10.5 points 5 × 210 = 1050 twips, or 18.5 mm.
  double em = 0;
  for (QChar ch : s) em += ch.unicode() >= 0x2E80 ? 1.0 : 0.5;
  return em * points * 20 / kTwipsPerMm;
}

// Copies the texts of one page, counted from 1, in the order they were drawn. The copy stays
// usable whatever happens to the canvas afterwards.
std::vector<CanvasItem> textsOn(const RecordingCanvas& c, int page) {
  std::vector<CanvasItem> out;
  for (const CanvasItem& it : c.itemsOnPage(page))
    if (it.kind == ItemKind::Text) out.push_back(it);
  return out;
}

// Returns the first item whose text matches exactly, or nullptr. The pointer leads into the
// caller's vector, so that vector must be kept in a variable if the item is read later; a
// temporary will do only when the result is compared with nullptr in the same expression.
const CanvasItem* findText(const std::vector<CanvasItem>& items, const QString& text) {
  for (const CanvasItem& it : items)
    if (it.text == text) return &it;
  return nullptr;
}

// For texts whose tail depends on the amounts, such as the sum in words. The pointer is bound to
// the caller's vector just as in findText.
const CanvasItem* findPrefix(const std::vector<CanvasItem>& items, const QString& prefix) {
  for (const CanvasItem& it : items)
    if (it.text.startsWith(prefix)) return &it;
  return nullptr;
}

// Numbers step down through 10.5, 8 and 7 points and stay on one line even when 7 is too wide.
// Texts step down to 8 and then break into two lines. The cases sit close to both sides of each
// step.
TEST(VoucherCell, FitsAmountsAndSplitsTexts) {
  struct Case {
    QString text;
    // Cell width in millimetres; the row height is 6.2 mm in these cases.
    double W;
    bool isNum;
    double size;  // font size the text is written in
    int lines;    // texts drawn
  };
  const QString wide18 = QString(18, QChar(0x6536));  // 收 × 18: 66.7 mm at 10.5, 50.8 at 8
  const QString wide30 = QString(30, QChar(0x6536));  // 84.7 mm at 8: two lines
  const std::vector<Case> cases{
      {"1234567.89", 19, true, 10.5, 1},       // 18.5 mm at 10.5
      {"12345678.90", 19, true, 8, 1},         // 20.4 mm at 10.5, 15.5 at 8
      {"123456789012.34", 19, true, 7, 1},     // 21.2 mm at 8
      {"12345678901234567.89", 19, true, 7, 1},  // too wide even at 7: never split
      {QString(17, QChar(0x6536)), 66, false, 10.5, 1},
      {wide18, 66, false, 8, 1},
      {wide30, 66, false, 8, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    RecordingCanvas c;
    c.ScaleMode(ScaleUnit::Millimeters);
    // The row's top comes before the left edge: y is 100 and x is 50, which is how the
    // expectations below read them.
    写单元格(c, k.text, 100, 50, k.W, k.isNum);
    const auto items = c.itemsOfKind(ItemKind::Text);
    // Must stop the case on a wrong count, since items[0] and items[1] are indexed below.
    ASSERT_EQ(int(items.size()), k.lines);
    for (const CanvasItem& it : items) EXPECT_DOUBLE_EQ(it.font.size, k.size);
    if (k.isNum) {
      EXPECT_NEAR(items[0].x + items[0].width, 50 + k.W - 1, 1e-9);  // right end 1 mm inside
      EXPECT_NEAR(items[0].y, 100 + (6.2 - items[0].height) / 2, 1e-9);
    } else if (k.lines == 1) {
      EXPECT_DOUBLE_EQ(items[0].x, 50);
      EXPECT_NEAR(items[0].y, 100 + (6.2 - items[0].height) / 2, 1e-9);
    } else {
      // As many characters as the average width lets fit, the rest below.
      const int k8 = int(std::nearbyint(k.W / widthMm(k.text.left(1), 8)));
      // With wide30 one character is 160 twips or 2.82 mm at 8 points. 66 / 2.82 = 23.4 rounds to
      // 23, so 23 characters stand above and 7 below.
      EXPECT_EQ(items[0].text, k.text.left(k8));
      EXPECT_EQ(items[1].text, k.text.mid(k8));
      const double h = items[0].height;
      // Holds for a line height up to 2.85 mm. The height comes from the canvas, so the test
      // accepts whichever of the two placements fits it.
      if (0.5 + 2 * h <= 6.2) {  // a face as tall as 宋体: 0.5 mm below the rule, one line lower
        EXPECT_DOUBLE_EQ(items[0].y, 100.5);
        EXPECT_NEAR(items[1].y, 100.5 + h, 1e-9);
      } else {  // a taller line: the two lines share the row evenly, centred in its halves
        // The centres of the two lines stand a quarter and three quarters down the row, at 101.55
        // and 104.65 mm.
        EXPECT_NEAR(items[0].y + h / 2, 100 + 6.2 / 4, 1e-9);
        EXPECT_NEAR(items[1].y + h / 2, 100 + 3 * 6.2 / 4, 1e-9);
      }
      EXPECT_DOUBLE_EQ(items[1].x, 50);
    }
  }
}

TEST(VoucherCell, NegativeSumKeepsItsSignInWords) {
  // Raw amounts count ten-thousandths, so -12345000 is -1234.5000.
  const Money m = Money::fromRaw(-12345000);  // -1234.50
  // The sign is written as 负 in front of the words of the absolute amount; the words themselves
  // are the same as for the positive sum.
  EXPECT_EQ(大写金额(m), "大写：负" + 金额大写("1234.50"));
  EXPECT_EQ(大写金额(m.abs()), "大写：" + 金额大写("1234.50"));
}

std::vector<凭证打印行> makeLines(int n) {
  std::vector<凭证打印行> v;
  for (int i = 1; i <= n; ++i)
    v.push_back({QString("摘要%1").arg(i), "6001", "租金收入", Money::fromRaw(i * 100), Money::fromRaw(i * 10000 + 2500)});
  return v;
}

// The header fields handed to the drawing functions. Its two grand totals are 0.00 on purpose of
// contrast with the lines: a total drawn from here instead of being summed from the lines would
// not match.
凭证交接 handOver(bool transfer) {
  凭证交接 h;
  h.凭证编号 = "I2024-0007";
  h.凭证日期 = "2024-03-15";
  h.核算单位 = "商管一部";
  h.收款方式 = "现金";
  h.附件张数 = "3";
  h.制单人 = "制单人：张明";
  h.借方总计 = "借方总计：0.00";
  h.贷方总计 = "贷方总计：0.00";
  // The flag is text, and "1" selects the transfer voucher.
  h.转帐标记 = transfer ? "1" : "0";
  return h;
}

TEST(IncomeVoucherSheet, PagesTotalsAndWords) {
  struct Case {
    int lines;
    bool transfer;
    int pages;
  };
  // The counts stand at the page limits: no lines give no page, 30 fill one page exactly, and the
  // 31st opens the second.
  for (const Case& k : std::vector<Case>{{0, false, 0}, {30, false, 1}, {31, false, 2}, {31, true, 2}, {61, false, 3}}) {
    SCOPED_TRACE(QString("%1 lines, transfer %2").arg(k.lines).arg(k.transfer).toStdString());
    RecordingCanvas c;
    const auto lines = makeLines(k.lines);
    画收款凭证(c, handOver(k.transfer), lines);
    c.EndDoc();
    EXPECT_EQ(c.pageCount(), k.pages);
    for (int p = 1; p <= k.pages; ++p) {
      const auto texts = textsOn(c, p);
      Money debit, credit;
      // Lines of page p, counted from 0. For page 2 of 31 lines this is index 30 alone, because
      // the upper end is cut to the number of lines.
      for (int i = (p - 1) * 30; i < std::min(p * 30, k.lines); ++i) {
        debit += lines[size_t(i)].借方;
        credit += lines[size_t(i)].贷方;
        EXPECT_NE(findText(texts, lines[size_t(i)].摘要), nullptr);
      }
      // The total row holds this page's sums only.
      const auto all = c.itemsOnPage(p);
      // Found as the lowest horizontal line, since y grows downwards. The total row is the 6.2 mm
      // strip directly above it.
      double B = 0;  // the bottom rule
      for (const CanvasItem& it : all)
        if (it.kind == ItemKind::Line && it.y == it.y2) B = std::max(B, it.y);
      // Only texts inside the total row are counted. On a page with a single line the sums equal
      // that line's own amounts, so a search of the whole page could match the line instead.
      int totals = 0;
      for (const CanvasItem& t : texts)
        if (t.y > B - 6.2 && t.y < B && (t.text == debit.toString2() || t.text == credit.toString2())) ++totals;
      EXPECT_EQ(totals, 2);
      const CanvasItem* words = findPrefix(texts, "大写：");
      if (k.transfer) {
        EXPECT_EQ(words, nullptr);
        EXPECT_NE(findText(texts, "凭证类型：转帐凭证"), nullptr);
        EXPECT_EQ(findPrefix(texts, "收款方式："), nullptr);
      } else {
        ASSERT_NE(words, nullptr);
        // The words spell the credit sum of this page, not of the voucher: page 2 of 31 lines
        // reads 31.25.
        EXPECT_EQ(words->text, "大写：" + 金额大写(credit.toString2()));
        EXPECT_NE(findText(texts, "凭证类型：收款凭证"), nullptr);
        EXPECT_NE(findText(texts, "收款方式：现金"), nullptr);
      }
      // Thirty line rows on every page, however many lines it holds.
      int rules = 0;
      for (const CanvasItem& l : all)
        if (l.kind == ItemKind::Line && l.y == l.y2) ++rules;
      // 30 line rows plus the heading and the total make 32 rows, and those need 33 horizontal
      // rules.
      EXPECT_EQ(rules, 33);
    }
  }
}

// Only centres are compared, so the test does not depend on the height the canvas gives a text.
TEST(IncomeVoucherSheet, HeadingsAndTheTotalStandCentredInTheirRows) {
  RecordingCanvas c;
  画收款凭证(c, handOver(false), makeLines(3));
  c.EndDoc();
  const auto all = c.itemsOnPage(1);
  // The start values lie outside the sheet, so the first horizontal rule replaces both. Vertical
  // rules are skipped because their two y values differ.
  double T = 1e9, B = 0;  // top and bottom rules of the grid
  for (const CanvasItem& it : all)
    if (it.kind == ItemKind::Line && it.y == it.y2) {
      T = std::min(T, it.y);
      B = std::max(B, it.y);
    }
  const auto texts = textsOn(c, 1);
  for (const QString& heading : {QString("摘   要"), QString("科目代码"), QString("科目名称"), QString("借方金额"),
                                 QString("贷方金额")}) {
    SCOPED_TRACE(heading.toStdString());
    const CanvasItem* t = findText(texts, heading);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->y + t->height / 2, T + 6.2 / 2, 1e-9);
  }
  const CanvasItem* sum = findText(texts, "合计");
  ASSERT_NE(sum, nullptr);
  // The last row is measured up from the bottom rule: its centre lies 3.1 mm above it.
  EXPECT_NEAR(sum->y + sum->height / 2, B - 6.2 / 2, 1e-9);
}

// Both drawings take the same voucher and page and differ only in the last argument, true for the
// preview. Texts placed at a fixed x move by exactly 9 mm, but the right end of the rules and
// centred texts move by other amounts.
TEST(IncomeVoucherSheet, PreviewShiftsNineMillimetres) {
  RecordingCanvas printer, preview;
  const auto lines = makeLines(2);
  画收款凭证页(printer, handOver(false), lines, 1, false);
  画收款凭证页(preview, handOver(false), lines, 1, true);
  struct Case {
    QString text;
    double printerX, previewX;
  };
  for (const Case& k : std::vector<Case>{{"凭证类型：收款凭证", 0, 9},
                                         {"凭证日期：2024-03-15", 53, 62},
                                         {"凭证编号：I2024-0007", 101, 110},
                                         {"附件张数：3", 160, 169},
                                         {"核算单位：商管一部", 0, 9},
                                         {"收款方式：现金", 150, 159},
                                         {"制单人：张明", 160, 169},
                                         {"摘要1", 1, 10}}) {
    SCOPED_TRACE(k.text.toStdString());
    const auto onPrinter = printer.itemsOfKind(ItemKind::Text), onPreview = preview.itemsOfKind(ItemKind::Text);
    const CanvasItem* a = findText(onPrinter, k.text);
    const CanvasItem* b = findText(onPreview, k.text);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->x, k.printerX);
    EXPECT_DOUBLE_EQ(b->x, k.previewX);
    // The shift is sideways only; heights on the sheet are the same in both.
    EXPECT_DOUBLE_EQ(a->y, b->y);
  }
  // The rules: 0–190 on the printer, 9–201 in the preview.
  const auto rule = [](const RecordingCanvas& c) { return c.itemsOfKind(ItemKind::Line).front(); };
  // The first line drawn serves as the sample; its right end moves by 11 mm, as the preview's rule
  // is 192 mm long against 190.
  EXPECT_DOUBLE_EQ(rule(printer).x, 0);
  EXPECT_DOUBLE_EQ(rule(printer).x2, 190);
  EXPECT_DOUBLE_EQ(rule(preview).x, 9);
  EXPECT_DOUBLE_EQ(rule(preview).x2, 201);
  // The company line is centred on 190 and on 210.
  公司名称 = "晴廊商管";
  // Fresh canvases are needed because the first two were drawn before 公司名称 had a value.
  RecordingCanvas p2, v2;
  画收款凭证页(p2, handOver(false), lines, 1, false);
  画收款凭证页(v2, handOver(false), lines, 1, true);
  const auto p2Texts = p2.itemsOfKind(ItemKind::Text), v2Texts = v2.itemsOfKind(ItemKind::Text);
  const CanvasItem* cp = findText(p2Texts, "晴廊商管");
  const CanvasItem* cv = findText(v2Texts, "晴廊商管");
  ASSERT_TRUE(cp && cv);
  // 190 / 2 = 95 on the printer and 210 / 2 = 105 in the preview, a shift of 10 mm and not 9.
  EXPECT_NEAR(cp->x + cp->width / 2, 95, 1e-9);
  EXPECT_NEAR(cv->x + cv->width / 2, 105, 1e-9);
  // 公司名称 is declared outside this test and outlives it, so it is emptied again for the tests that
  // follow.
  公司名称.clear();
}

// Every seven lines start a sheet, and no lines still give one. The sheets are numbered 01, 02 and
// so on behind the part of the voucher number before its first hyphen: "A-B-C" becomes "A-01", and
// an incoming "-03" is replaced, not continued.
TEST(SevenLineSheets, SheetsNumbersAndTotals) {
  struct Case {
    int lines;
    QString number;
    QStringList numbers;
  };
  for (const Case& k : std::vector<Case>{{0, "I202403000007", {"01"}},
                                         {7, "I202403000007-01", {"I202403000007-01"}},
                                         {8, "I202403000007-03", {"I202403000007-01", "I202403000007-02"}},
                                         {14, "A-B-C", {"A-01", "A-02"}}}) {
    SCOPED_TRACE(QString("%1 lines").arg(k.lines).toStdString());
    const auto lines = makeLines(k.lines);
    const auto sheets = 分七行张(lines, k.number);
    QStringList numbers;
    for (const 七行张& z : sheets) numbers << z.张号;
    EXPECT_EQ(numbers, k.numbers);
    for (size_t s = 0; s < sheets.size(); ++s) {
      RecordingCanvas c;
      画七行收款凭证(c, handOver(false), sheets[s], false);
      const auto texts = c.itemsOfKind(ItemKind::Text);
      Money credit, debit;
      // Lines of sheet s, counted from 0: with 8 lines sheet 0 has indexes 0 to 6 and sheet 1 has
      // index 7 alone.
      for (size_t i = s * 7; i < std::min(lines.size(), s * 7 + 7); ++i) {
        credit += lines[i].贷方;
        debit += lines[i].借方;
        EXPECT_NE(findText(texts, lines[i].摘要), nullptr);
      }
      EXPECT_NE(findText(texts, sheets[s].张号), nullptr);
      EXPECT_NE(findText(texts, "大写：" + 金额大写(credit.toString2())), nullptr);
      EXPECT_NE(findText(texts, credit.toString2()), nullptr);
      EXPECT_NE(findText(texts, debit.toString2()), nullptr);
      int rules = 0;
      for (const CanvasItem& l : c.itemsOfKind(ItemKind::Line))
        if (l.y == l.y2) ++rules;
      // Ten rules enclose nine rows, seven of them for lines. The number stays the same on a sheet
      // with one line or none.
      EXPECT_EQ(rules, 10);
    }
  }
}

// A line without 摘要 that opens a new sheet is a line all the same: its
// sheet stays, with the line's amounts in its total.
TEST(SevenLineSheets, ALineWithoutTextThatOpensASheetKeepsItsSheet) {
  // Eight lines, so the cleared one is the only line of the second sheet; judging a sheet empty by
  // its first text would lose it.
  auto lines = makeLines(8);
  lines[7].摘要.clear();
  const auto sheets = 分七行张(lines, "I-01");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[1].张号, "I-02");
  EXPECT_EQ(sheets[1].行[0].科目代号, "6001");
  // A sheet keeps its amounts as text, hence the comparison with the plain string form.
  EXPECT_EQ(sheets[1].行[0].贷方, lines[7].贷方.toPlainString());
  RecordingCanvas c;
  画七行收款凭证(c, handOver(false), sheets[1], false);
  EXPECT_NE(findText(c.itemsOfKind(ItemKind::Text), "大写：" + 金额大写(lines[7].贷方.toString2())), nullptr);
}

// The window on a database with three vouchers: 31 income lines, 30 income
// lines and none.
class VoucherPrintWindow : public ::testing::Test {
 protected:
  // Must be declared before db, which refers to the database this object owns; members are
  // initialised in the order of their declaration.
  TestDatabase tdb;
  Database& db = tdb.db();
  // Row IDs of the vouchers, filled in by SetUp; the tests hand them to the windows through Tag.
  qint64 big = 0, full = 0, empty = 0, transfer = 0;

  // The windows take no connection from the test: they work on the global 数据库连接, so it has to
  // point to the test database before a window loads.
  void SetUp() override {
    登录测试用户();
    数据库连接 = db;
    big = voucher("I-BIG", 31, 0);
    full = voucher("I-FULL", 30, 0);
    empty = voucher("I-NONE", 0, 0);
    transfer = voucher("C-ONE", 2, 1);
  }
  // Runs after a failed ASSERT too. The dialog runners capture locals of the test body by
  // reference and must not stay registered after it, and the global connection is let go before
  // the fixture's own database is destroyed.
  void TearDown() override {
    print_output::setDialogRunner(nullptr);
    数据库连接 = Database();
  }
  qint64 voucher(const QString& no, int n, int transferFlag) {
    const qint64 id = db.insert("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 转帐) VALUES (?, 'D01', ?)", {no, transferFlag});
    for (int i = 1; i <= n; ++i)
      db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES (?, ?, '6001', '租金收入', ?, NULL)",
              {id, QString("%1-%2").arg(no).arg(i), Money::fromRaw(i * 10000).toVariant()});
    return id;
  }
  // Passes a voucher the way the window expects it: ID in Tag, number in the label, transfer flag
  // as text. Form_Activate comes last because it loads from these values.
  void handTo(frm收款凭证打印New& w, qint64 id, const QString& flag = "0") {
    w.Tag = QString::number(id);
    w.Label5[0]->setText("I2024-0001");
    w.Label6_1_Tag = flag;
    w.Form_Activate();
  }
  // The preview canvas holds the current page only, so finding or missing a line's text tells
  // which page is shown.
  QStringList previewTexts(frm收款凭证打印New& w) {
    QStringList out;
    for (const CanvasItem& it : w.Picture1->画布().items())
      if (it.kind == ItemKind::Text) out << it.text;
    return out;
  }
};

TEST_F(VoucherPrintWindow, LoadsPagesAndServesTheNextHandOver) {
  frm收款凭证打印New w;
  handTo(w, full);
  EXPECT_EQ(w.总页数, 1);
  EXPECT_EQ(w.Label1->text(), "第 01 页 共 01 页");
  for (QPushButton* b : w.Command4) EXPECT_FALSE(b->isEnabled());

  handTo(w, big);  // the same open window takes the next voucher
  EXPECT_EQ(w.总页数, 2);
  // The paging buttons are enabled only when there is more than one page.
  for (QPushButton* b : w.Command4) EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(previewTexts(w).contains("I-BIG-30"));
  EXPECT_FALSE(previewTexts(w).contains("I-BIG-31"));

  struct Step {
    int button;
    QString label;
  };
  for (const Step& s : std::vector<Step>{{0, "第 01 页 共 02 页"},
                                         {1, "第 02 页 共 02 页"},
                                         {1, "第 02 页 共 02 页"},
                                         {2, "第 01 页 共 02 页"},
                                         {3, "第 02 页 共 02 页"}}) {
    // The steps push past both ends: button 0 on page 1 and button 1 on page 2 leave the page as
    // it is.
    w.Command4_Click(s.button);
    EXPECT_EQ(w.Label1->text(), s.label);
  }
  EXPECT_TRUE(previewTexts(w).contains("I-BIG-31"));
  EXPECT_TRUE(previewTexts(w).contains("大写：" + 金额大写("31.00")));
  // Back to the first page, so that the screenshot shows a full one.
  w.Command4_Click(2);
  w.resize(1100, 900);
  saveScreenshot(&w, "income_voucher_print");

  handTo(w, empty);  // nothing of the last voucher stays
  EXPECT_EQ(w.总页数, 0);
  EXPECT_EQ(w.Label1->text(), "第 00 页 共 00 页");
  EXPECT_TRUE(w.Picture1->画布().items().empty());
  int jobs = 0;
  // Stands in for the printer and counts its calls. A voucher without pages must not reach it at
  // all, so the count stays 0.
  w.打印输出 = [&](const DrawFunction&) { return ++jobs > 0; };
  w.Command1_Click();
  EXPECT_EQ(jobs, 0);
}

TEST_F(VoucherPrintWindow, ThePreviewScrollsDownTo45MillimetresPastThePage) {
  frm收款凭证打印New w;
  handTo(w, full);
  w.show();
  QScrollBar* v = w.Picture3->verticalScrollBar();
  QScrollBar* h = w.Picture3->horizontalScrollBar();
  const int page = w.Picture1->height();
  // Converted with the page's own scale and rounded to whole pixels, because the scroll bar works
  // in pixels.
  const int mm45 = int(45 * vouchers::凭证预览页::每毫米像素() + 0.5);
  // A viewport lower than the page: the bar runs to 45 mm past its bottom.
  w.resize(1200, page / 2);
  // Lets the resize and the layout take effect; sizes and scroll ranges read earlier could still
  // be the old ones.
  QApplication::processEvents();
  const int viewport = w.Picture3->viewport()->height();
  ASSERT_LT(viewport, page);
  EXPECT_TRUE(v->isEnabled());
  // The usual range is page minus viewport; the extra 45 mm let the page's bottom edge rise that
  // far above the viewport's.
  EXPECT_EQ(v->maximum(), page - viewport + mm45);
  v->setValue(v->maximum());
  QApplication::processEvents();
  const int bottom = w.Picture1->mapTo(w.Picture3->viewport(), QPoint(0, w.Picture1->height())).y();
  EXPECT_EQ(viewport - bottom, mm45);
  v->setValue(0);
  QApplication::processEvents();
  EXPECT_EQ(w.Picture1->mapTo(w.Picture3->viewport(), QPoint(0, 0)).y(), 0);
  // Higher and wider than the page: centred, neither bar has a range.
  w.resize(page * 2, page * 2);
  QApplication::processEvents();
  EXPECT_EQ(v->maximum(), 0);
  EXPECT_EQ(h->maximum(), 0);
  const QPoint at = w.Picture1->mapTo(w.Picture3->viewport(), QPoint(0, 0));
  // One pixel of tolerance for the halving of an odd remainder.
  EXPECT_NEAR(at.y(), (w.Picture3->viewport()->height() - page) / 2, 1);
  EXPECT_NEAR(at.x(), (w.Picture3->viewport()->width() - w.Picture1->width()) / 2, 1);
}

// A resize lays the page out again from its top; 取消 keeps to the bar's
// right end, as far from it as 打印设置 is from the left end.
TEST_F(VoucherPrintWindow, AResizeStartsAtThePagesTopAndCancelMirrorsPrintSetup) {
  frm收款凭证打印New w;
  handTo(w, full);
  w.show();
  const int page = w.Picture1->height();
  w.resize(1200, page / 2);
  QApplication::processEvents();
  QScrollBar* v = w.Picture3->verticalScrollBar();
  v->setValue(v->maximum() / 2);
  // Without a scrolled position to start from, the check for 0 after the resize would prove
  // nothing.
  ASSERT_GT(v->value(), 0);
  w.resize(1100, page / 2 + 40);
  QApplication::processEvents();
  EXPECT_EQ(v->value(), 0);
  for (int width : {1400, 1700}) {
    w.resize(width, page / 2);
    QApplication::processEvents();
    // The viewport: 30 twips narrower than the window's inside, 45 twips
    // above the bottom bar.
    EXPECT_EQ(w.body()->width() - w.Picture3->width(), 2) << width;
    // 45 twips are 3 pixels at 15 twips each. QRect::bottom() is the last row inside the
    // rectangle, hence the + 1 to get its edge.
    EXPECT_EQ(w.Picture2->y() - (w.Picture3->geometry().bottom() + 1), 3) << width;
    const QRect cancel = w.Command3->geometry();
    // Uses x + width for the true right edge, as QRect::right() is one pixel less.
    EXPECT_EQ(w.Picture2->width() - (cancel.x() + cancel.width()), w.Command2->x()) << width;
    EXPECT_GT(cancel.x(), w.Command1->geometry().right()) << width;
    EXPECT_TRUE(w.Command3->isVisible());
  }
}

// The type follows the flag handed over, not the stored 转帐 column: the same voucher, saved with 转帐
// = 1, shows as 收款凭证 once the flag is empty.
TEST_F(VoucherPrintWindow, TransferFlagPicksTheVoucherType) {
  frm收款凭证打印New w;
  handTo(w, transfer, "1");
  EXPECT_TRUE(previewTexts(w).contains("凭证类型：转帐凭证"));
  EXPECT_FALSE(previewTexts(w).filter(QRegularExpression("^大写：")).size());
  handTo(w, transfer, "");
  EXPECT_TRUE(previewTexts(w).contains("凭证类型：收款凭证"));
}

TEST_F(VoucherPrintWindow, PrintsEveryPageIntoOnePdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("voucher.pdf");
  // Takes the place of the user in the print dialog: it directs the shared printer to a PDF file
  // and answers Accepted, without a dialog being shown.
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return int(QDialog::Accepted);
  });
  frm收款凭证打印New w;
  handTo(w, big);
  w.Command1_Click();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The look-ahead keeps /Type /Pages, the node of the page tree, from being counted as a page.
  static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  // Latin-1 maps each byte to one character, so the binary parts of the file cannot upset the
  // search. 31 lines make two pages.
  EXPECT_EQ(QString::fromLatin1(pdf).count(pageObject), 2);
  // The temporary folder is deleted at the end of the test; setting QL_KEEP_PDF to a folder keeps
  // a copy for viewing.
  if (!qEnvironmentVariableIsEmpty("QL_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("QL_KEEP_PDF") + "/income_voucher.pdf");
}

TEST_F(VoucherPrintWindow, AFailingPrinterPrintsNothingAndSaysSo) {
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  QTemporaryDir dir;
  // The folders in this path do not exist, so the output file cannot be created although the
  // dialog is accepted.
  const QString path = dir.filePath("no/such/folder/voucher.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return int(QDialog::Accepted);
  });
  frm收款凭证打印New w;
  handTo(w, big);
  w.Command1_Click();
  EXPECT_FALSE(QFile::exists(path));
  // Each of the two pages reports the failure in its own box, of no title of its own.
  ASSERT_EQ(boxes.calls().size(), 2u) << boxes.texts().join("|").toStdString();
  for (const MsgBoxCall& call : boxes.calls()) {
    EXPECT_EQ(call.text, boxes.calls()[0].text);
    EXPECT_FALSE(call.text.isEmpty());
    EXPECT_EQ(call.title, msgbox::applicationTitle());
  }
}

TEST_F(VoucherPrintWindow, SevenLineWindowPagesAndPrints) {
  frm收款凭证打印 w;
  w.Tag = QString::number(big);
  w.Label5[0]->setText("I2024-05");
  w.Form_Activate();
  // 31 lines fill four sheets of seven, 28 in all, and leave three for the fifth.
  EXPECT_EQ(w.张数(), 5);  // 31 lines
  EXPECT_EQ(w.Label1->text(), "第 1 张 共 5张");
  // The preview stands at its designed place, 210 and 240 twips from the corner.
  w.show();
  QApplication::processEvents();
  // At 15 twips a pixel, 210 and 240 twips are 14 and 16 pixels.
  EXPECT_EQ(w.Picture1->mapTo(w.body(), QPoint(0, 0)), QPoint(14, 16));
  saveScreenshot(&w, "income_voucher_sheets");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(5, 0), "I2024-05");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(5, 1), "I-BIG-29");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(5, 3), "I-BIG-31");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(5, 4), "");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 29), "0");  // a null debit is stored as 0
  w.Command4_Click(0);
  // Paging writes a blank before the last 张 that the label lacks after loading; both forms are
  // compared exactly.
  EXPECT_EQ(w.Label1->text(), "第 1 张 共 5 张");
  w.Command4_Click(3);
  EXPECT_EQ(w.Label1->text(), "第 5 张 共 5 张");
  w.Command4_Click(1);
  EXPECT_EQ(w.当前张(), 5);
  RecordingCanvas canvas;
  // Receives the drawing as a function and runs it once on the recording canvas, so one print job
  // holds all five sheets.
  w.打印输出 = [&](const DrawFunction& draw) {
    draw(canvas);
    canvas.EndDoc();
    return true;
  };
  w.Command1_Click();
  EXPECT_EQ(canvas.pageCount(), 5);
  w.Form_Activate();  // activating again shows sheet 1
  EXPECT_EQ(w.当前张(), 1);

  w.Tag = QString::number(empty);
  w.Form_Activate();
  // Unlike the thirty-line window, which has 0 pages for such a voucher, this one keeps a single
  // blank sheet.
  EXPECT_EQ(w.张数(), 1);
  for (QPushButton* b : w.Command4) EXPECT_FALSE(b->isEnabled());
}

// A sheet whose totals pass what an amount can hold is given up with the
// error's text in a box of no title of its own; the sheets after it still
// print, each on its own page.
TEST_F(VoucherPrintWindow, ASheetThatFailsIsGivenUpAndTheOthersPrint) {
  const qint64 id = voucher("I-HUGE", 15, 0);
  for (int line : {8, 9})
    db.exec("UPDATE 收入凭证明细 SET 贷方金额 = ? WHERE 凭证ID = ? AND 摘要 = ?",
            {Money::parse("600000000000000").value().toVariant(), id, QString("I-HUGE-%1").arg(line)});
  frm收款凭证打印 w;
  // Tag and label are set before show() because showing the window loads the voucher here;
  // Form_Activate is not called directly.
  w.Tag = QString::number(id);
  w.Label5[0]->setText("I2024-07");
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.张数(), 3);
  RecordingCanvas canvas;
  w.打印输出 = [&](const DrawFunction& draw) {
    draw(canvas);
    canvas.EndDoc();
    return true;
  };
  MsgBoxScript boxes;
  // Registered before the click, since the box opens while the click is still being handled.
  boxes.expect(Money::kOutOfRange, vbOK, msgbox::applicationTitle());
  user::click(w.Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // The failed sheet still takes up its page, so sheet 3 lands on page 3.
  ASSERT_EQ(canvas.pageCount(), 3);
  EXPECT_NE(findText(textsOn(canvas, 1), "I-HUGE-7"), nullptr);
  EXPECT_NE(findText(textsOn(canvas, 1), "I2024-01"), nullptr);
  EXPECT_NE(findText(textsOn(canvas, 3), "I-HUGE-15"), nullptr);
  EXPECT_NE(findText(textsOn(canvas, 3), "I2024-03"), nullptr);
  EXPECT_NE(findText(textsOn(canvas, 3), "大写：" + 金额大写("15.00")), nullptr);  // its own total
  EXPECT_EQ(findText(textsOn(canvas, 3), "I-HUGE-8"), nullptr);
}

// A page whose totals pass what an amount can hold is given up with the
// error's text in a box of no title of its own; the pages after it still
// print, each on its own page.
TEST_F(VoucherPrintWindow, APageThatFailsIsGivenUpAndTheOthersPrint) {
  const qint64 id = voucher("I-HUGE", 61, 0);
  for (int line : {32, 33})
    db.exec("UPDATE 收入凭证明细 SET 贷方金额 = ? WHERE 凭证ID = ? AND 摘要 = ?",
            {Money::parse("600000000000000").value().toVariant(), id, QString("I-HUGE-%1").arg(line)});
  frm收款凭证打印New w;
  // Shown before the voucher is handed over, so the load that counts is the one handTo starts.
  w.show();
  QApplication::processEvents();
  handTo(w, id);
  ASSERT_EQ(w.总页数, 3);
  RecordingCanvas canvas;
  w.打印输出 = [&](const DrawFunction& draw) {
    draw(canvas);
    canvas.EndDoc();
    return true;
  };
  MsgBoxScript boxes;
  boxes.expect(Money::kOutOfRange, vbOK, msgbox::applicationTitle());
  user::click(w.Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(canvas.pageCount(), 3);
  EXPECT_NE(findText(textsOn(canvas, 1), "I-HUGE-30"), nullptr);
  EXPECT_NE(findText(textsOn(canvas, 2), "I-HUGE-31"), nullptr);
  EXPECT_EQ(findText(textsOn(canvas, 2), "I-HUGE-40"), nullptr);  // given up at its overflow
  EXPECT_NE(findText(textsOn(canvas, 3), "I-HUGE-61"), nullptr);
  EXPECT_NE(findText(textsOn(canvas, 3), "大写：" + 金额大写("61.00")), nullptr);  // its own total
  EXPECT_EQ(findText(textsOn(canvas, 3), "I-HUGE-31"), nullptr);
}

// The window keeps its controls where they were designed: a larger window
// moves neither the preview nor a button.
TEST_F(VoucherPrintWindow, SevenLineWindowKeepsItsControlsOnAResize) {
  frm收款凭证打印 w;
  w.Tag = QString::number(full);
  w.show();
  QApplication::processEvents();
  // Order matters: the preview comes first and the rest follow from left to right, as the loop
  // below compares neighbours.
  const std::vector<QWidget*> controls{w.Picture1, w.Command4[2], w.Command4[0], w.Command4[1], w.Command4[3],
                                       w.Label1,   w.Command2,    w.Command1,    w.Command3};
  std::vector<QRect> before;
  // Taken after the window has been shown, so the positions are those of the finished first
  // layout.
  for (QWidget* c : controls) before.push_back(c->geometry());
  // Index 1 is the first control of the line and is compared with 0, because the preview before it
  // does not belong to the line.
  for (size_t i = 1; i < controls.size(); ++i)  // one line, left to right
    EXPECT_GT(controls[i]->x(), i == 1 ? 0 : controls[i - 1]->x()) << user::nameOf(controls[i]);
  w.resize(w.width() + 300, w.height() + 200);
  QApplication::processEvents();
  for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]->geometry(), before[i]) << user::nameOf(controls[i]);
}

}  // namespace
