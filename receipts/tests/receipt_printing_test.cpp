// Receipt formats, the printed page, numbering and recording.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <set>

#include "common/amount_in_words.h"
#include "receipts/receipt_format.h"
#include "receipts/receipt_page.h"
#include "receipts/receipt_recording.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/clock/clock.h"

using namespace receipts;

namespace {

// A small layout: two lines of items, amounts and summaries, a total, the
// amount in words, a payer and the number.
票据格式 fixture(const QString& dept = "D01", const QString& name = "收据A") {
  // Every element starts with ID 0, which marks it as not yet stored; saving the format replaces
  // the zeros with real IDs. The sizes and positions below are referred to by number in the page
  // and print tests, so moving a box means changing those expectations too.
  票据格式 f;
  f.部门编号 = dept;
  f.格式名称 = name;
  f.高 = 93;
  f.宽 = 190;
  f.编号字 = "ZS";
  f.线 = {{0, 10, 20, 180, 20, 2}, {0, 10, 60, 180, 60, 1}};
  f.文字 = {{0, "晴廊商管收款收据", 60, 8, "黑体", 14, true}, {0, "交款单位", 12, 22, "宋体", 9, false}};
  for (int line = 1; line <= 2; ++line) {
    const double y = 25 + 8 * line;
    f.内容.push_back({0, "项目", 12, y, 40, line, "宋体", 9, false});
    f.内容.push_back({0, "摘要", 55, y, 25, line, "宋体", 9, false});
    f.内容.push_back({0, "金额", 150, y, 30, line, "宋体", 9, false});
    f.内容.push_back({0, "税率", 120, y, 20, line, "宋体", 9, false});
  }
  // The fields from here on belong to the whole receipt, not to an item line. Their boxes are
  // found by field name, while the boxes of the item columns are found by line number.
  f.内容.push_back({0, "付款人", 35, 22, 60, 1, "宋体", 10, true});
  f.内容.push_back({0, "合计金额", 150, 62, 30, 1, "宋体", 9, false});
  f.内容.push_back({0, "大写", 35, 62, 100, 1, "宋体", 9, false});
  f.内容.push_back({0, "票据编号", 150, 12, 30, 1, "宋体", 9, false});
  return f;
}

// Builds the window's data with `lines` identical item lines of 2000.10 each, so a total is a
// plain multiple: two lines give 4000.20 and three give 6000.30.
前台收款数据 deskData(int lines) {
  前台收款数据 d;
  d.票据类型 = "收据A";
  d.收款方式 = "现金";
  d.收款日期 = QDate(2026, 3, 5);
  // Deliberately different from the 165.15 in each line, so a test can tell that the header's tax
  // is taken from this field and not added up from the lines.
  d.税额合计 = "12.34";
  d.付款人 = "晴廊咖啡";
  d.地址 = "晴廊中心1层";
  d.开票人 = "王出纳";
  // Cells are addressed by position elsewhere: 1 is the summary, 3 the quantity and 7 the tax. The
  // tax is contained in the amount: 2000.10 × 0.09 / 1.09 gives 165.15. Inserting a cell would
  // shift the tests that overwrite one.
  for (int i = 1; i <= lines; ++i)
    d.行.push_back({{"物业费", "202601-202603", "月", "2", "1000.05", "2000.10", "0.09", "165.15", "", "5001", "01",
                     "物业服务"},
                    true});
  return d;
}

// Finds the first box with this family and tag, or null if the format has none. The pointer leads
// into the page's own list, so it shows texts loaded after the page was built but must not outlive
// the page. Callers that dereference it at once rely on the box being in the format.
const 页面框* box(const 票据页& p, 字段族 f, const QString& tag) {
  for (const 页面框& b : p.框)
    if (b.族 == f && b.标签 == tag) return &b;
  return nullptr;
}

// Returns the first text item whose whole text matches, or null. When the same text is printed
// more than once, as equal amounts are, only the first is found and a test has to walk the items
// itself.
const CanvasItem* drawn(const RecordingCanvas& c, const QString& text) {
  for (const CanvasItem& i : c.items())
    if (i.kind == ItemKind::Text && i.text == text) return &i;
  return nullptr;
}

// Google Test builds a new object of this class for each test, so rows and serial numbers do not
// carry over between tests. Members are constructed in the order declared: the clock is fixed
// before the database is set up, and `db` can only be bound once `t` exists.
class ReceiptDb : public ::testing::Test {
 protected:
  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  const Database& db = t.db();
  int count(const QString& sql, const QVariantList& p = {}) { return int(db.scalar(sql, p).toLongLong()); }

  // A book of `type` issued to `dept` with the numbers given.
  void book(const QString& dept, const QString& bookNo, const QString& type, const QStringList& numbers,
            bool writtenOff = false) {
    // A book reaches a department through three rows: the stock entry carries the type, the issue
    // record carries the department, and the issue list joins the two. The issue record's key is
    // "L" plus the book number, so a book number can be used once per test.
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {bookNo, type});
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + bookNo, dept});
    // A null write-off date means the book is still in use; any date given here takes it out of
    // the list of books to print from.
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期) VALUES (?, ?, ?)",
            {"L" + bookNo, bookNo, writtenOff ? QVariant(QDate(2026, 1, 1)) : QVariant()});
    // The numbers go in without issue date or serial, which is the state of a number still free to
    // be used.
    for (const QString& n : numbers) db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {bookNo, n});
  }
  // With `self` true the number is made while recording and no ID is needed. With `self` false
  // `id` must name an existing number row, which recording then fills in.
  票据记录 receipt(bool self, qint64 id = 0) {
    票据记录 r;
    r.自编号 = self;
    r.编号字 = "ZS";
    r.票据ID = id;
    r.部门编号 = "D01";
    r.当前姓名 = "王出纳";
    // The header amounts are set on their own and do not match the single 100 line below; the
    // recording test expects 2000.10 in the stored row, so the header figure is the one that
    // counts there.
    r.头.金额 = Money::parseOrZero("2000.10");
    r.头.税额 = Money::parseOrZero("165.15");
    r.头.收款方式 = "现金";
    r.头.开票日期 = r.头.收款日期 = QDate(2026, 3, 5);
    r.头.ZH_ID = "17";
    r.付款人框 = "晴廊咖啡";
    r.行 = {{"物业费", "202601", "月", Money::fromInt(1), Money::fromInt(100), Money::fromInt(100),
             Money::parseOrZero("0.09"), Money::parseOrZero("8.26"), "5001", "物业服务", "01", 0}};
    return r;
  }
};

}  // namespace

// ---- formats ---------------------------------------------------------------------------------

TEST_F(ReceiptDb, FormatSavesAndLoadsEveryElementKind) {
  票据格式 f = fixture();
  f.票据管理 = true;
  f.份数 = 50;
  // The save writes the new IDs back into `f`, which is why it can be compared with what is read
  // back and edited further without a reload.
  ASSERT_TRUE(保存格式(db, f).成功);
  ASSERT_NE(f.ID, 0);
  for (const auto& c : f.内容) EXPECT_NE(c.ID, 0);
  const std::optional<票据格式> back = 读取格式(db, "收据A", "D01");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ID, f.ID);
  EXPECT_DOUBLE_EQ(back->高, 93);
  EXPECT_EQ(back->编号字, "ZS");
  EXPECT_TRUE(back->票据管理);
  EXPECT_EQ(back->份数, 50);
  EXPECT_EQ(back->线, f.线);
  EXPECT_EQ(back->文字, f.文字);
  EXPECT_EQ(back->内容, f.内容);

  // Edit one of each, delete one of each, add a line: one save.
  票据格式 g = *back;
  g.线[0].W = 3;
  g.文字[1].内容 = "交款人";
  g.内容[0].L = 14.5;
  // The IDs are copied out before the elements are erased, since afterwards nothing in `g` would
  // name the rows to delete. The three groups are lines, texts and contents, in that order.
  const 已删除元素 gone{{g.线[1].ID}, {g.文字[0].ID}, {g.内容.back().ID}};
  g.线.pop_back();
  g.文字.erase(g.文字.begin());
  g.内容.pop_back();
  // ID 0 makes this a new row, while its neighbours keep their IDs and are updated, so a single
  // save covers insert, update and delete.
  g.线.push_back({0, 0, 0, 5, 5, 1});
  ASSERT_TRUE(保存格式(db, g, gone).成功);
  const std::optional<票据格式> again = 读取格式(db, g.ID);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->线, g.线);
  EXPECT_EQ(again->文字, g.文字);
  EXPECT_EQ(again->内容, g.内容);
}

TEST_F(ReceiptDb, FormatSaveRefusalsWriteNothing) {
  票据格式 f = fixture();
  ASSERT_TRUE(保存格式(db, f).成功);
  票据格式 twin = fixture();
  // `twin` still has ID 0, so it counts as a new format and collides with the stored one of the
  // same department and name.
  const 格式保存结果 r = 保存格式(db, twin);
  EXPECT_FALSE(r.成功);
  EXPECT_EQ(r.消息, "收据A已经存在，请输入新的格式名称");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式"), 1);
  // Counting the contents as well shows that the refusal came without leaving element rows behind:
  // 2 lines × 4 columns + 4 receipt fields = 12, as after the first save.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据自定义格式内容"), int(f.内容.size()));
  // Another department may use the name; each sees its own.
  票据格式 other = fixture("D02");
  other.编号字 = "QT";
  ASSERT_TRUE(保存格式(db, other).成功);
  EXPECT_EQ(读取格式(db, "收据A", "D02")->编号字, "QT");
  // A user without a department finds neither department's format.
  EXPECT_FALSE(读取格式(db, "收据A", ""));
  EXPECT_EQ(部门格式列表(db, "D01").size(), 1u);

  // An element deleted meanwhile elsewhere stays deleted; the rest of the
  // save lands.
  票据格式 g = *读取格式(db, f.ID);
  g.编号字 = "NEW";
  g.线.push_back({0, 1, 1, 2, 2, 1});
  g.内容[0].L = 99;
  // The row goes after `g` was loaded, so `g` still carries a text whose ID no longer exists. The
  // save must neither fail on it nor insert it again.
  db.exec("DELETE FROM 票据自定义格式文字 WHERE ID = ?", {g.文字[0].ID});
  const 格式保存结果 saved = 保存格式(db, g);
  EXPECT_TRUE(saved.成功) << saved.消息.toStdString();
  const 票据格式 kept = *读取格式(db, f.ID);
  EXPECT_EQ(kept.编号字, "NEW");
  // Lines go from 2 to 3 and texts from 2 to 1: the new line is stored although one text in the
  // same save found no row.
  EXPECT_EQ(kept.线.size(), f.线.size() + 1);
  EXPECT_EQ(kept.文字.size(), f.文字.size() - 1);
  EXPECT_DOUBLE_EQ(kept.内容[0].L, 99);
  EXPECT_NE(g.线.back().ID, 0);
}

TEST(ReceiptFormatCheck, SaveChecksInOrder) {
  票据格式 f = fixture();
  // An empty message means the save may go on. An empty count is refused only when `managed` is
  // set, so the third row gets past it and stops at the code. A format with an ID must have been
  // loaded first; with ID 0 there is nothing to load, so the fifth row passes.
  struct Case {
    QString name, code;
    bool managed, countEmpty, loaded;
    qint64 id;
    QString message;
  } cases[] = {
      {"", "ZS", false, false, true, 0, "请输入自定义票据格式名称"},
      {"收据A", "ZS", true, true, true, 0, "必须输入票据入库时的每本票据的票据份数"},
      {"收据A", "", false, true, true, 0, "请输入收据A的票据类别编号"},
      {"收据A", "ZS", false, false, false, 7, "请先按[刷新]调出收据A，再修改和保存"},
      {"收据A", "ZS", false, true, false, 0, ""},
      {"收据A", "ZS", false, false, true, 7, ""},
      // Blanks are a name and a code.
      {" ", "ZS", false, false, true, 0, ""},
      {"收据A", " ", false, false, true, 0, ""},
  };
  // One format is reused for all rows, so each field that a check reads has to be set again on
  // every pass.
  for (const Case& c : cases) {
    f.格式名称 = c.name;
    f.编号字 = c.code;
    f.票据管理 = c.managed;
    f.份数 = c.countEmpty ? 0 : 20;
    f.ID = c.id;
    EXPECT_EQ(格式保存检查(f, c.countEmpty, c.loaded), c.message) << c.message.toStdString();
  }
}

// ---- the page ---------------------------------------------------------------------------------

TEST(ReceiptPage, FormatBecomesBoxesByFamily) {
  const 票据页 p = 生成票据页(fixture());
  EXPECT_DOUBLE_EQ(p.宽, 190);
  EXPECT_DOUBLE_EQ(p.高, 93);
  ASSERT_NE(box(p, 字段族::项目, "2"), nullptr);
  EXPECT_DOUBLE_EQ(box(p, 字段族::项目, "2")->T, 41);
  EXPECT_EQ(box(p, 字段族::项目, "3"), nullptr);
  const 页面框* payer = box(p, 字段族::票据字段, "付款人");
  ASSERT_NE(payer, nullptr);
  EXPECT_TRUE(payer->字体.bold);
  EXPECT_DOUBLE_EQ(payer->字体.size, 10);
  // Height: the name measured in twips over 48.6.
  RecordingCanvas m;
  // The font has to be set before measuring, and no scale is set, so the height comes out in the
  // canvas's default unit and the division turns it into the page's unit.
  m.Font(payer->字体);
  EXPECT_DOUBLE_EQ(payer->H, m.TextHeight("付款人") / 48.6);
  EXPECT_EQ(字段族Of("大写"), 字段族::票据字段);
  EXPECT_EQ(字段族Of("税率"), 字段族::税率);
}

TEST(ReceiptPage, FrontDeskLinesAndFieldsFillTheBoxes) {
  票据页 p = 生成票据页(fixture());
  前台收款数据 d = deskData(1);
  d.预开 = true;
  const 装载结果 r = 装载前台收款数据(p, d);
  EXPECT_FALSE(r.行数不足);
  ASSERT_EQ(r.行.size(), 1u);
  EXPECT_EQ(r.行[0].金额, Money::parseOrZero("2000.10"));
  // The line's flag is true in `deskData`; this is the value expected for such a line.
  EXPECT_EQ(r.行[0].非日常, 0);
  EXPECT_EQ(r.行[0].收费项目代号, "01");
  EXPECT_EQ(r.行[0].应税科目, "物业服务");
  // The line amount loses its trailing zero on the page, while the total below keeps two decimals.
  // Both come from 2000.10, so they must not be compared as text.
  EXPECT_EQ(box(p, 字段族::金额, "1")->文本, "2000.1");
  EXPECT_EQ(box(p, 字段族::税率, "1")->文本, "9%");
  // An unused line keeps its box with an empty text; it is not removed from the page.
  EXPECT_EQ(box(p, 字段族::项目, "2")->文本, "");
  EXPECT_EQ(*票据字段文本(p, "合计金额"), "2000.10");
  EXPECT_TRUE(box(p, 字段族::票据字段, "合计金额")->右对齐);
  EXPECT_EQ(*票据字段文本(p, "大写"), 金额大写Var("2000.10"));
  // The real number is known only once the receipt is recorded, so loading puts a placeholder in
  // the box.
  EXPECT_EQ(*票据字段文本(p, "票据编号"), k编号占位);
  EXPECT_EQ(*票据字段文本(p, "付款人"), "晴廊咖啡");
  EXPECT_EQ(r.头.税额, Money::parseOrZero("12.34"));
  EXPECT_TRUE(r.头.预开);
  EXPECT_EQ(r.头.收款方式, "现金");
  // `deskData` sets no issue date, so the front desk's collection date serves as both.
  EXPECT_EQ(r.头.开票日期, QDate(2026, 3, 5));
}

// The large-owner and exchange receipts fill the rate, tax, date, name,
// method and number boxes their own way; the exchange shows its grid's
// quantity and amount texts as they stand.
TEST(ReceiptPage, EachCallerFillsItsOwnBoxes) {
  struct Case {
    票据来源 来源;
    QString rate, tax, date, number, name, method, quantity, amount;
  };
  // One line of data is loaded for each source, so the differences in the texts come from the
  // source. The quantity cell "2.00" prints as "2" for the first two and unchanged for the
  // exchange, and the rate 0.09 appears as "9%", as "  9.00%" with its leading blanks, or not at
  // all.
  const std::vector<Case> cases{
      {票据来源::前台收款, "9%", "165.15", "2026-03-05", k编号占位, "", "现金", "2", "2000.1"},
      {票据来源::大业主收款, "  9.00%", "12.5", "2026-03-09", k编号占位, "晴廊咖啡", "现金", "2", "2000.1"},
      {票据来源::内换票处理, "", "", "2026-03-05", "<打印时自动生成>", "", "", "2.00", "2000.10"},
  };
  for (const Case& c : cases) {
    // The format is built anew on every pass because the boxes missing from the fixture are
    // appended to it below.
    票据格式 f = fixture();
    for (const char* field : {"开票日期", "户名", "收款方式"}) f.内容.push_back({0, field, 100, 70, 40, 1, "宋体", 9, false});
    f.内容.push_back({0, "税额", 100, 33, 20, 1, "宋体", 9, false});
    f.内容.push_back({0, "数量", 85, 33, 12, 1, "宋体", 9, false});
    票据页 p = 生成票据页(f);
    前台收款数据 d = deskData(1);
    d.来源 = c.来源;
    if (c.来源 == 票据来源::大业主收款) {
      d.开票日期 = QDate(2026, 3, 9);  // the large-owner window's invoice date
      d.户名 = d.付款人;
      // With a tax of its own, the expected "12.5" can only come from this cell, and it shows that
      // the trailing zero is dropped here too.
      d.行[0].单元[7] = "12.50";
    }
    d.行[0].单元[3] = "2.00";
    const 装载结果 r = 装载前台收款数据(p, d);
    // Added to each failure message, since the same expectations run for all sources.
    const std::string what = std::to_string(int(c.来源));
    EXPECT_EQ(box(p, 字段族::数量, "1")->文本, c.quantity) << what;
    EXPECT_EQ(box(p, 字段族::金额, "1")->文本, c.amount) << what;
    EXPECT_EQ(r.头.金额.toString2(), "2000.10") << what;
    EXPECT_EQ(box(p, 字段族::税率, "1")->文本, c.rate) << what;
    EXPECT_EQ(box(p, 字段族::税额, "1")->文本, c.tax) << what;
    EXPECT_EQ(*票据字段文本(p, "开票日期"), c.date) << what;
    EXPECT_EQ(r.头.开票日期.toString("yyyy-MM-dd"), c.date) << what;
    EXPECT_EQ(*票据字段文本(p, "票据编号"), c.number) << what;
    EXPECT_EQ(*票据字段文本(p, "户名"), c.name) << what;
    EXPECT_EQ(*票据字段文本(p, "收款方式"), c.method) << what;
    // The header keeps the payment method even for the exchange, whose box for it stays empty:
    // what is printed and what is recorded are separate.
    EXPECT_EQ(r.头.收款方式, "现金") << what;
  }
}

TEST(ReceiptPage, TooFewItemLinesRefusesAtTheFirstMissingLine) {
  票据页 p = 生成票据页(fixture());
  const 装载结果 r = 装载前台收款数据(p, deskData(3));
  EXPECT_TRUE(r.行数不足);
  EXPECT_EQ(r.行.size(), 3u);  // the refused line is read and counted
  // The total includes the line that has no box: 3 × 2000.10 = 6000.30. A caller therefore has to
  // look at 行数不足 and cannot tell from the total that something is missing.
  EXPECT_EQ(*票据字段文本(p, "合计金额"), "6000.30");
  // The name is the second of the parts separated by blanks, or the whole text if there is no
  // blank. With three parts the last is ignored, so "A B C" gives "B".
  EXPECT_EQ(格式名称Of("ZS 收据A"), "收据A");
  EXPECT_EQ(格式名称Of("收据A"), "收据A");
  EXPECT_EQ(格式名称Of("A B C"), "B");
}

TEST(ReceiptPage, PrintsInMillimetresWithAmountsFlushRight) {
  票据页 p = 生成票据页(fixture());
  装载前台收款数据(p, deskData(2));
  RecordingCanvas c;
  打印票据页(c, p);
  EXPECT_EQ(c.endedJobs(), 1);
  const auto lines = c.itemsOfKind(ItemKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].x, 10);
  EXPECT_DOUBLE_EQ(lines[0].y2, 20);
  EXPECT_EQ(lines[0].drawWidth, 2);
  EXPECT_EQ(lines[0].scale, ScaleUnit::Millimeters);
  const CanvasItem* title = drawn(c, "晴廊商管收款收据");
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(title->x, 60);
  EXPECT_TRUE(title->font.bold);
  EXPECT_EQ(title->font.name, "黑体");
  // Amount and rate end at the box's right edge (L + W).
  int amounts = 0;
  // Both lines print the same amount, so the items are walked and counted instead of using
  // `drawn`, which would check only the first. The right edges are 150 + 30 = 180 for the amount
  // and 120 + 20 = 140 for the rate.
  for (const CanvasItem& i : c.items()) {
    if (i.text == "2000.1") {
      EXPECT_NEAR(i.x + i.width, 180, 1e-6);
      ++amounts;
    }
    if (i.text == "9%") { EXPECT_NEAR(i.x + i.width, 140, 1e-6); }
  }
  EXPECT_EQ(amounts, 2);
  const CanvasItem* total = drawn(c, "4000.20");
  ASSERT_NE(total, nullptr);
  EXPECT_NEAR(total->x + total->width, 180, 1e-6);
  const CanvasItem* payer = drawn(c, "晴廊咖啡");
  ASSERT_NE(payer, nullptr);
  // Other fields start at the box's left edge, so x is compared directly, without the text's
  // width.
  EXPECT_DOUBLE_EQ(payer->x, 35);
  EXPECT_DOUBLE_EQ(payer->y, 22);
  EXPECT_TRUE(payer->font.bold);
}

TEST(ReceiptPage, LongSummaryPrintsAtMostFourLines) {
  票据页 p = 生成票据页(fixture());
  前台收款数据 d = deskData(1);
  d.行[0].单元[1] = QString("晴廊中心物业服务费用按月结算含公共能耗分摊及设备维护保养费用共计");  // 30 characters
  装载前台收款数据(p, d);
  RecordingCanvas c;
  打印票据页(c, p);
  std::vector<CanvasItem> pieces;
  // Only the summary boxes start at 55 in the fixture, so the position is enough to pick out the
  // pieces of the wrapped text.
  for (const CanvasItem& i : c.items())
    if (i.kind == ItemKind::Text && i.x == 55) pieces.push_back(i);
  ASSERT_EQ(pieces.size(), 4u);
  RecordingCanvas m;
  // The scale must match that of the printed page, or the step and the widths below would be in
  // another unit than the recorded positions.
  m.ScaleMode(ScaleUnit::Millimeters);
  CanvasFont own;
  // A default font is used on purpose: the distance between the pieces and their widths are
  // checked against it, not against the font of the summary box.
  m.Font(own);
  const double step = m.TextHeight("的");
  for (size_t k = 0; k < pieces.size(); ++k) {
    EXPECT_NEAR(pieces[k].y, 33 + double(k) * step, 1e-6);
    EXPECT_LE(m.TextWidth(pieces[k].text), 25 + 1e-6);
  }
  // The pieces joined together must be the beginning of the summary: no character is lost or
  // repeated at a break, and what does not fit in four lines is left out.
  EXPECT_TRUE(d.行[0].单元[1].startsWith(pieces[0].text + pieces[1].text + pieces[2].text + pieces[3].text));
}

// ---- numbering and recording ---------------------------------------------------------------------

TEST_F(ReceiptDb, SelfNumberingStartsAtOneAndSkipsTakenNumbers) {
  const 记录结果 first = 记录票据(db, receipt(true));
  ASSERT_EQ(first.状态, 记录状态::已记录) << first.消息.toStdString();
  EXPECT_EQ(first.入库单编号, "ZS");
  // With no serial on file counting starts at 1, and the number is padded with zeros to eight
  // digits.
  EXPECT_EQ(first.票据编号, "00000001");
  // Largest serial 41, but the number of serial 42 is on file already.
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZS', '00000041', 41)");
  // This row has no serial, so the largest stays 41 and 42 is tried first. Since that number
  // exists, recording moves on to 43, and the stored serial moves with it.
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('ZS', '00000042')");
  const 记录结果 next = 记录票据(db, receipt(true));
  EXPECT_EQ(next.票据编号, "00000043");
  Query q = db.query("SELECT * FROM 票据 WHERE ID = ?", {next.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("流水号"), 43);
  EXPECT_EQ(q.date("开票日期"), QDate(2026, 3, 5));
  EXPECT_EQ(q.date("收款日期"), QDate(2026, 3, 5));
  EXPECT_EQ(q.integer("ZH_ID"), 17);
  EXPECT_EQ(q.text("付款人"), "晴廊咖啡");
  EXPECT_EQ(q.money("金额"), Money::parseOrZero("2000.10"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 票据编号 = '00000043' AND 入库单编号 = 'ZS'",
                  {next.ID}),
            1);
  // Eight digits is the least width, not a limit: a longer serial is written out in full.
  EXPECT_EQ(自编号文本(123456789), "123456789");
}

// A loader may give two dates: a row numbered here is collected on its issue
// day, a book row on the collection date given.
TEST_F(ReceiptDb, CollectionDateOfSelfNumberedRowIsTheIssueDate) {
  book("D01", "B1", "ZS", {"0001"});
  票据记录 self = receipt(true);
  self.头.开票日期 = QDate(2026, 3, 5);
  self.头.收款日期 = QDate(2026, 2, 20);
  const 记录结果 a = 记录票据(db, self);
  ASSERT_EQ(a.状态, 记录状态::已记录) << a.消息.toStdString();
  // Book mode works on a number row that is already there, so its ID is looked up first; the row
  // is filled in and no new one is added.
  票据记录 bookMode = receipt(false, db.scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong());
  bookMode.头.开票日期 = QDate(2026, 3, 5);
  bookMode.头.收款日期 = QDate(2026, 2, 20);
  const 记录结果 b = 记录票据(db, bookMode);
  ASSERT_EQ(b.状态, 记录状态::已记录) << b.消息.toStdString();
  const struct {
    qint64 id;
    QDate collected;
  } cases[] = {{a.ID, QDate(2026, 3, 5)}, {b.ID, QDate(2026, 2, 20)}};
  for (const auto& c : cases) {
    Query q = db.query("SELECT 开票日期, 收款日期 FROM 票据 WHERE ID = ?", {c.id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.date("开票日期"), QDate(2026, 3, 5));
    EXPECT_EQ(q.date("收款日期"), c.collected);
  }
}

TEST_F(ReceiptDb, PreIssuedReceiptHasNoCollectionDateInBothModes) {
  book("D01", "B1", "ZS", {"0001"});
  票据记录 self = receipt(true);
  // `receipt` has already set a collection date of 5 March 2026; the flag must win over it, so
  // null is expected in both rows.
  self.头.预开 = true;
  self.付款人框 = QString();
  const 记录结果 a = 记录票据(db, self);
  票据记录 bookMode = receipt(false, db.scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong());
  bookMode.头.预开 = true;
  bookMode.付款人框 = QString();
  const 记录结果 b = 记录票据(db, bookMode);
  ASSERT_EQ(b.状态, 记录状态::已记录);
  for (qint64 id : {a.ID, b.ID}) {
    Query q = db.query("SELECT 预开, 收款日期, 付款人 FROM 票据 WHERE ID = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer("预开"), 1);
    EXPECT_TRUE(q.isNull("收款日期"));
    // An empty payer box: null in a new row, an empty text in a book row.
    EXPECT_EQ(q.isNull("付款人"), id == a.ID);
  }
}

TEST_F(ReceiptDb, TwoWorkstationsSelfNumberingNeverShareANumber) {
  const ConnectionSpec target = t.connection();
  constexpr int kEach = 12;
  std::atomic<int> failed{0};
  // The lambda captures by reference, so both threads must have finished before this function
  // returns. Failures are only counted here and checked on the main thread after the waits.
  auto worker = [&] {
    QString error;
    // Each thread opens a connection of its own, so the two meet in the database as separate
    // workstations would and not within one shared connection.
    Database other = Database::open(target, &error);
    for (int i = 0; i < kEach; ++i) {
      const 记录结果 r = 记录票据(other, receipt(true));
      if (r.状态 != 记录状态::已记录) ++failed;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(worker)), b(QThread::create(worker));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZS'"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 票据编号) FROM 票据 WHERE 入库单编号 = 'ZS'"), 2 * kEach);
  // Together with the distinct count this rules out gaps: 24 different numbers with a largest
  // serial of 24 run from 1 to 24.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 票据 WHERE 入库单编号 = 'ZS'"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 2 * kEach);
}

TEST_F(ReceiptDb, BookNumberTakenMeanwhileIsRefusedWithNothingWritten) {
  book("D01", "B1", "ZS", {"0001", "0002"});
  const qint64 id = db.scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong();
  // A set issue date is what marks a number as used. It is written after the ID was looked up, as
  // if the number had been picked from a list that is now stale.
  db.exec("UPDATE 票据 SET 开票日期 = '2026-03-01 00:00:00' WHERE ID = ?", {id});  // another workstation
  const 记录结果 r = 记录票据(db, receipt(false, id));
  EXPECT_EQ(r.状态, 记录状态::票据号已用);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  // The payer in the row must stay as it was, so the refusal has to come before anything of this
  // receipt reaches it.
  EXPECT_EQ(db.scalar("SELECT 付款人 FROM 票据 WHERE ID = ?", {id}).toString(), "");
}

TEST_F(ReceiptDb, TwoWorkstationsOnOneBookNumberOnlyOneRecords) {
  book("D01", "B1", "ZS", {"0001"});
  const qint64 id = db.scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong();
  const ConnectionSpec target = t.connection();
  std::atomic<int> recorded{0}, refused{0}, failed{0};
  auto worker = [&] {
    QString error;
    Database other = Database::open(target, &error);
    const 记录结果 r = 记录票据(other, receipt(false, id));
    if (r.状态 == 记录状态::已记录) ++recorded;
    else if (r.状态 == 记录状态::票据号已用) ++refused;
    else ++failed;
  };
  std::unique_ptr<QThread> a(QThread::create(worker)), b(QThread::create(worker));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(recorded, 1);
  // Which thread wins is open, and the loser may either be told that the number is used or end in
  // another state. What is fixed is that it does not record.
  EXPECT_EQ(refused + failed, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {id}), 1);
}

TEST_F(ReceiptDb, BooksOwnFirstThenSharedOnesThatPrintEveryColumn) {
  // The four flags say which columns this type prints; all of them must be set for another
  // department's book to be offered.
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 摘要, 项目, 单价, 数量) VALUES ('ZS', '收据', 1, 1, 1, 1)");
  book("D01", "A9", "ZS", {"1"});
  book("D01", "A10", "ZS", {"A9", "A10"});
  book("D01", "A11", "ZS", {"1"}, true);  // written off
  book("D01", "X1", "QT", {"1"});          // another type
  book("D07", "C1", "ZS", {"1"});
  book("D08", "D1", "ZS", {"1"});
  // The blanks around D08 are intended: its book D1 must still be found.
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D08 ', 'D01')");
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D07', 'D01')");
  std::vector<QString> books;
  for (const 簿项& b : 打印票据簿(db, "D01", "ZS 收据")) books.push_back(b.文本);
  // A10 before A9 is text order, not numeric order. A11 is missing because it is written off and
  // X1 because of its type. Shared books follow the department's own, with D1 ahead of C1.
  EXPECT_EQ(books, (std::vector<QString>{"A10 收据", "A9 收据", "D1 收据", "C1 收据"}));
  // What follows the type code is carried into the text shown for each book; with the code alone
  // only the book number remains.
  EXPECT_EQ(打印票据簿(db, "D01", "ZS").front().文本, "A10");
  EXPECT_TRUE(打印票据簿(db, "D01", "").empty());
  // A type that does not print every column is not lent.
  db.exec("UPDATE 票据类型 SET 单价 = 0");
  // Clearing one flag is enough to drop both shared books, while the department's own A10 and A9
  // stay.
  EXPECT_EQ(打印票据簿(db, "D01", "ZS 收据").size(), 2u);
  const auto numbers = 打印票据号(db, "A10");
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].票据编号, "A10");
}

TEST_F(ReceiptDb, VoidsByBookPanelAndAfterAFailedSelfNumberedPrint) {
  book("D01", "B1", "ZS", {"0001", "0002"});
  const qint64 id = db.scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong();
  EXPECT_EQ(作废票据号(db, id, "1002", QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15))).状态, 作废状态::已作废);
  // The row is already voided, so a second attempt finds nothing to void and the first date,
  // reason and person stay in place.
  EXPECT_EQ(作废票据号(db, id, "1002", Clock::now()).状态, 作废状态::未找到);
  Query q = db.query("SELECT 作废日期, 作废原因, 作废人 FROM 票据 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("作废日期"), "2026-03-05 09:30:15");
  EXPECT_EQ(q.text("作废原因"), "打印错误");
  EXPECT_EQ(q.text("作废人"), "1002");
  // A voided number is no longer offered for printing, which leaves only 0002.
  EXPECT_EQ(打印票据号(db, "B1").size(), 1u);

  const 记录结果 r = 记录票据(db, receipt(true));
  // Here the receipt is found by its code and number, not by its row ID, and the reason stored
  // differs from the one for a book number.
  EXPECT_EQ(作废自编号票据(db, "ZS", r.票据编号, "王出纳", QDate(2026, 3, 6)).状态, 作废状态::已作废);
  Query s = db.query("SELECT 作废日期, 作废原因, 作废人 FROM 票据 WHERE ID = ?", {r.ID});
  ASSERT_TRUE(s.next());
  EXPECT_EQ(s.date("作废日期"), QDate(2026, 3, 6));
  EXPECT_EQ(s.text("作废原因"), "打印失败");
  EXPECT_EQ(s.text("作废人"), "王出纳");
}
