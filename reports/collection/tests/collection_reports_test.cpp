#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "app/catalog.h"
#include "output/excel_export_window.h"
#include "reports/collection/collected_money.h"
#include "reports/collection/collection_summary.h"
#include "reports/collection/collection_summary_window.h"
#include "reports/collection/daily_report.h"
#include "reports/collection/daily_report_window.h"
#include "reports/collection/refund_detail_report.h"
#include "reports/collection/refund_detail_window.h"
#include "reports/collection/yearly_breakdown.h"
#include "reports/collection/yearly_breakdown_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/export_dialog.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/grid_shown.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/pdf_output.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"

using namespace reports::collection;
using namespace report_fixture;

namespace {

QDateTime at(int day, int hour = 10, int month = 1) { return QDateTime(QDate(2024, month, day), QTime(hour, 0)); }

// One receipt of department D01 with its lines (item, amount, tax).
qint64 receipt(Database& db, const QString& book, const QString& number, const QDateTime& paid,
               const std::vector<std::tuple<QString, QString, QVariant>>& lines, const QString& extraSet = {},
               const QVariantList& extra = {}) {
  const qint64 id = db.insert(
      "INSERT INTO 票据 (入库单编号, 票据编号, 付款人, 收款日期, 开票日期, 收款人, 开票人, 收款方式, 开票部门编号) "
      "VALUES (?, ?, ?, ?, ?, '王收', '李开', '现金', 'D01')",
      {book, number, "付款" + number, paid, paid});
  if (!extraSet.isEmpty()) db.exec("UPDATE 票据 SET " + extraSet + " WHERE ID = ?", extra + QVariantList{id});
  for (const auto& [item, amount, tax] : lines)
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 金额, 税额, 收费项目代号) "
            "VALUES (?, ?, ?, ?, '202401,202402,', ?, ?, ?)",
            {id, book, number, item == "01" ? "物业费" : "停车费", amount, tax, item});
  return id;
}

qint64 paidRow(Database& db, const QVariant& contract, const QString& item, const QString& month, const QString& amount,
               const QDateTime& paid, const QVariant& dj = {}, const QVariant& cw = {}, const QString& book = {},
               const QVariant& refunded = {}) {
  return db.insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款人, 收款方式, DJ_ID, CW_ID, "
      "票据入库单编号, 发票号码, ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?, '王收', '现金', ?, ?, ?, ?, ?)",
      {contract, item, month, amount, amount, paid, dj, cw, book, book.isEmpty() ? QString() : "7777", refunded},
      "ZJ_ID");
}

// Offices 01 and 02 of department D01, 03 of D02. In January 2024 (the
// period, 1st to 31st) department D01 issued, and collected without receipt:
class CollectedMoney : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    report_fixture::office(db, "01", "晴廊中心", "D01");
    report_fixture::office(db, "02", "晴廊广场", "D01");
    report_fixture::office(db, "03", "别处", "D02");
    db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D01' WHERE GYD_DH IN ('01', '02')");
    db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D02' WHERE GYD_DH = '03'");
    item(db, "01", "物业费", "物业类");
    item(db, "02", "停车费", "停车类");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转账')");
    const qint64 a = building(db, "01", "A", "中心A座");
    const qint64 b = building(db, "01", "B", "中心B座");
    contract(db, "HT1", "甲公司", "01", {unit(db, a, "101"), unit(db, a, "102"), unit(db, b, "201")});

    for (const Case& c : cases()) c.make(db);
  }

  struct Case {
    QString name;
    QString book, number;  // receipt lines: their receipt; receivable rows: empty
    QString payer;         // receivable rows: the payer the daily report shows
    Money amount;          // what the case adds to the money collected (0: nothing)
    std::function<void(Database&)> make;
    // Which reports count it: the summary takes parking spaces and leaves
    // out registrations' rows billed to an owner, the daily report the reverse.
    bool inDaily = true, inSummary = true;
  };

  // The table of cases: each adds its rows and says what it contributes.
  static std::vector<Case> cases() {
    const auto m = [](const char* s) { return Money::parseOrZero(s); };
    return {
        {"two identical lines of one receipt",
         "B1",
         "0001",
         {},
         m("200"),
         [](Database& db) {
           receipt(db, "B1", "0001", at(10), {{"01", "100", "6"}, {"01", "100", "6"}});
         }},
        {"a returned receipt",
         "B1",
         "0002",
         {},
         m("0"),
         [](Database& db) {
           receipt(db, "B1", "0002", at(10), {{"01", "50", {}}}, "退票日期 = ?", {at(12)});
         }},
        {"a voided receipt",
         "B1",
         "0003",
         {},
         m("0"),
         [](Database& db) {
           receipt(db, "B1", "0003", at(10), {{"01", "40", {}}}, "作废日期 = ?", {at(12)});
         }},
        {"an exchanged original",
         "B1",
         "0004",
         {},
         m("70"),
         [](Database& db) {
           receipt(db, "B1", "0004", at(10), {{"01", "70", {}}},
                   "内换日期 = ?, 内换票据编号 = '9001', 对应调换票据入库单 = 'F1'", {at(11)});
         }},
        {"its replacement",
         "F1",
         "9001",
         {},
         m("0"),
         [](Database& db) {
           receipt(db, "F1", "9001", at(11), {{"01", "70", {}}});
         }},
        {"a replacement naming what it replaced",
         "F1",
         "9002",
         {},
         m("0"),
         [](Database& db) {
           receipt(db, "F1", "9002", at(11), {{"01", "15", {}}}, "被换票入库单编号 = 'B1', 被换票票据编号 = '0001'");
         }},
        {"a receipt whose replaced number is blank",
         "B1",
         "0007",
         {},
         m("12"),
         [](Database& db) {
           receipt(db, "B1", "0007", at(10), {{"01", "12", {}}}, "被换票票据编号 = ''");
         }},
        {"another book's receipt of the replacement's number",
         "B2",
         "9001",
         {},
         m("30"),
         [](Database& db) {
           receipt(db, "B2", "9001", at(10), {{"01", "30", "1.7"}});
         }},
        {"a receipt at 15:00 on the end day",
         "B1",
         "0005",
         {},
         m("20"),
         [](Database& db) {
           receipt(db, "B1", "0005", at(31, 15), {{"01", "20", {}}});
         }},
        {"a receipt at midnight after the end day",
         "B1",
         "0006",
         {},
         m("0"),
         [](Database& db) {
           receipt(db, "B1", "0006", QDateTime(QDate(2024, 2, 1), QTime(0, 0)), {{"01", "25", {}}});
         }},
        {"another department's receipt",
         "B3",
         "0001",
         {},
         m("0"),
         [](Database& db) {
           receipt(db, "B3", "0001", at(10), {{"01", "90", {}}}, "开票部门编号 = 'D02'");
         }},
        {"a contract with three units, two months",
         {},
         {},
         "中心A座101室 甲公司",
         m("600"),
         [](Database& db) {
           paidRow(db, "HT1", "01", "202401", "300", at(31, 16));
           paidRow(db, "HT1", "01", "202402", "300", at(31, 16));
         }},
        {"a contract row paid with a receipt",
         {},
         {},
         "",
         m("0"),
         [](Database& db) { paidRow(db, "HT1", "01", "202403", "300", at(31), {}, {}, "B1"); }},
        {"a refunded contract row",
         {},
         {},
         "中心A座101室 甲公司",
         m("50"),
         [](Database& db) { paidRow(db, "HT1", "01", "202404", "50", at(15), {}, {}, {}, at(20)); }},
        {"a parking registration (with its space)",
         {},
         {},
         "赵车主",
         m("80"),
         [](Database& db) {
           const qint64 reg = db.insert("INSERT INTO 车位申请登记表 (管理处, 车主姓名) VALUES ('01', '赵车主')", {}, "登记ID");
           const qint64 space = db.insert("INSERT INTO 车位说明表 (管理处, 车位编号) VALUES ('01', 'P1')", {}, "ID");
           const qint64 own = db.insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '钱产权')", {space}, "ID");
           paidRow(db, {}, "02", "202401", "80", at(12), reg, own);
         }},
        {"a parking space",
         {},
         {},
         "孙产权",
         m("60"),
         [](Database& db) {
           const qint64 space = db.insert("INSERT INTO 车位说明表 (管理处, 车位编号) VALUES ('01', 'P2')", {}, "ID");
           const qint64 own = db.insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '孙产权')", {space}, "ID");
           paidRow(db, {}, "02", "202401", "60", at(12), {}, own);
         },
         false,
         true},
        {"a parking registration billed to an owner",
         {},
         {},
         "周车主",
         m("70"),
         [](Database& db) {
           const qint64 reg =
               db.insert("INSERT INTO 车位申请登记表 (管理处, 车主姓名) VALUES ('01', '周车主')", {}, "登记ID");
           const qint64 row = paidRow(db, {}, "02", "202401", "70", at(13), reg);
           db.exec("UPDATE WYZJ SET ZH_ID = 5 WHERE ZJ_ID = ?", {row});
         },
         true,
         false},
    };
  }

  // January 2024, items 01 and 02, cash and transfer, department D01.
  static 实收条件 一月条件() {
    实收条件 k;
    k.起始 = QDate(2024, 1, 1);
    k.终止 = QDate(2024, 1, 31);
    k.收费项目 = {"01", "02"};
    k.收款方式 = {"现金", "转账"};
    k.部门 = {"D01"};
    return k;
  }
  // The money collected as the summary counts it.
  static Money expectedTotal() {
    Money sum;
    for (const Case& c : cases())
      if (c.inSummary) sum += c.amount;
    return sum;
  }
  // ... and as the daily report counts it.
  static Money dailyTotal() {
    Money sum;
    for (const Case& c : cases())
      if (c.inDaily) sum += c.amount;
    return sum;
  }

  日报条件 daily() const { return {"01", QDate(2024, 1, 1), QDate(2024, 1, 31), {"01", "02"}, {"现金", "转账"}, {}}; }
  汇总条件 summary(汇总方式 mode) const {
    汇总条件 c;
    c.管理处 = 汇总管理处列表(t.db(), {"01 晴廊中心", "02 晴廊广场", "01 晴廊中心"});
    c.方式 = mode;
    c.起始 = QDate(2024, 1, 1);
    c.终止 = QDate(2024, 1, 31);
    c.收费项目 = {"01", "02"};
    c.收款方式 = {"现金", "转账"};
    return c;
  }

  static Money cell(const FlexGrid& g, int row, int col) { return Money::parseOrZero(g.TextMatrix(row, col)); }
  static int findRow(const FlexGrid& g, int col, const QString& text) {
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, col) == text) return r;
    return -1;
  }

  mutable TestDatabase t;
};

}  // namespace

TEST_F(CollectedMoney, DailyReportListsEachCollectedRowOnceAndNothingElse) {
  const 日报结果 r = 收款日报统计(t.db(), daily());
  for (const Case& c : cases()) {
    int listed = 0;
    Money sum;
    for (const 日报行& d : r.收款) {
      const bool same = c.book.isEmpty() ? (d.入库单编号.isEmpty() && d.付款人 == c.payer)
                                         : (d.入库单编号 == c.book && d.票据编号 == c.number);
      if (same) {
        ++listed;
        sum += d.金额;
      }
    }
    if (c.book.isEmpty()) continue;
    if (c.amount.isZero()) {
      EXPECT_EQ(listed, 0) << c.name.toStdString();
    } else {
      EXPECT_EQ(sum, c.amount) << c.name.toStdString();
    }
  }
  // Receivable rows are grouped by payer, item, day, cashier and method.
  Money contractSum;
  for (const 日报行& d : r.收款)
    if (d.付款人 == "中心A座101室 甲公司") contractSum += d.金额;
  EXPECT_EQ(contractSum, Money::fromInt(650));
  FlexGrid g;
  g.setFormatString(日报网格格式());
  填充日报网格(g, r);
  const int subtotal = findRow(g, 3, "收款小计：");
  ASSERT_GT(subtotal, 0);
  EXPECT_EQ(cell(g, subtotal, 6), dailyTotal());
  // A space's rows are not the daily report's; a registration's rows billed
  // to an owner are.
  for (const Case& c : cases()) {
    if (!c.book.isEmpty() || c.payer.isEmpty() || c.payer.startsWith("中心")) continue;
    Money listed;
    for (int row = 1; row < subtotal; ++row)
      if (g.TextMatrix(row, 3) == c.payer) listed += cell(g, row, 6);
    EXPECT_EQ(listed, c.inDaily ? c.amount : Money()) << c.name.toStdString();
  }
  const int refund = findRow(g, 3, "退款小计：");
  ASSERT_GT(refund, 0);
  EXPECT_EQ(g.TextMatrix(refund, 9), "50.00");
  EXPECT_EQ(g.TextMatrix(refund - 1, 10), "2024-01-20");
  const int balance = findRow(g, 3, "余额：");
  EXPECT_EQ(cell(g, balance, 6), dailyTotal() - Money::fromInt(50));
}

// Each office's block is its own query whatever else is ticked; the total is
// the money once.
TEST_F(CollectedMoney, OfficeBlocksAreTheirOwnQueryAndTheTotalTheMoneyOnce) {
  Money receipts;
  for (const Case& c : cases())
    if (!c.book.isEmpty()) receipts += c.amount;
  const Money rowsOf01 = expectedTotal() - receipts;  // all rows without receipt are office 01's
  t.db().exec("UPDATE 票据 SET 管理处 = '02' WHERE 入库单编号 = 'B2' AND 票据编号 = '9001'");
  const Money named02 = Money::fromInt(30);
  struct ModeCase {
    汇总方式 mode;
    Money office01, office02, total;
  } modes[] = {
      // Mode 0: both offices of D01 show every receipt of D01.
      {汇总方式::不分部门, receipts + rowsOf01, receipts, expectedTotal()},
      // Mode 1: the receipts naming no office, under each office; no rows.
      {汇总方式::按部门, receipts - named02, receipts - named02, receipts - named02},
      // Mode 2: the receipts naming the office.
      {汇总方式::按管理项目, rowsOf01, named02, rowsOf01 + named02},
  };
  // The blocks in order (office, sum of its item rows), each closed by its
  // 小计, whose sum is that of the block's rows.
  const auto blockList = [&](const 汇总条件& c, Money* total) {
    FlexGrid g;
    g.setFormatString(汇总网格格式());
    填充汇总网格(g, 收款汇总统计(t.db(), c));
    std::vector<std::pair<QString, Money>> out;
    bool open = false;
    for (int r = 1; r < g.Rows(); ++r) {
      if (g.TextMatrix(r, 1) == "合计") {
        *total = cell(g, r, 4);
        EXPECT_EQ(cell(g, r, 5), cell(g, r, 4) - cell(g, r, 6));
        continue;
      }
      if (g.TextMatrix(r, 1) == "小计") {
        EXPECT_TRUE(open) << r;
        if (open) {
          EXPECT_EQ(cell(g, r, 4), out.back().second) << r;
        }
        open = false;
        continue;
      }
      if (g.TextMatrix(r, 7) != "明细") continue;
      const QString office = g.TextMatrix(r, 8).section(' ', 0, 0);
      if (!open) out.push_back({office, Money()});
      open = true;
      EXPECT_EQ(out.back().first, office) << r;
      out.back().second += cell(g, r, 4);
      // The tax is amount less income, as shown.
      EXPECT_EQ(cell(g, r, 5), cell(g, r, 4) - cell(g, r, 6));
    }
    EXPECT_FALSE(open);
    return out;
  };
  // The first block of each office.
  const auto blocks = [&](const 汇总条件& c, Money* total) {
    std::map<QString, Money> out;
    for (const auto& [office, sum] : blockList(c, total)) out.try_emplace(office, sum);
    return out;
  };
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(int(m.mode));
    Money total;
    std::map<QString, Money> both = blocks(summary(m.mode), &total);
    EXPECT_EQ(both["01"], m.office01);
    EXPECT_EQ(both["02"], m.office02);
    EXPECT_EQ(total, m.total);
    // Office 01 is chosen twice (01, 02, 01): its block comes again, the same,
    // where it stands in the list; the total has the money once.
    std::vector<QString> order;
    for (const auto& [office, sum] : blockList(summary(m.mode), &total)) {
      order.push_back(office);
      if (office == "01") {
        EXPECT_EQ(sum, m.office01);
      }
    }
    if (!m.office01.isZero() && !m.office02.isZero()) {
      EXPECT_EQ(order, (std::vector<QString>{"01", "02", "01"}));
    }
    // Ticked alone, an office shows the same block.
    for (const auto& [office, name, expected] :
         {std::tuple{"01", "01 晴廊中心", m.office01}, std::tuple{"02", "02 晴廊广场", m.office02}}) {
      汇总条件 one = summary(m.mode);
      one.管理处 = 汇总管理处列表(t.db(), {name});
      Money alone;
      std::map<QString, Money> b = blocks(one, &alone);
      EXPECT_EQ(b[office], expected) << office;
      EXPECT_EQ(alone, expected) << office;
    }
  }
}

// With the statistics ANALYZE leaves on a million receivable rows, where
// nearly every row has no registration, space or owner, each parking part
// still reaches its rows from the registration or the space through the
// row's key (not every row without a registration once per space), and the
// summary keeps its money.
TEST_F(CollectedMoney, ParkingRowsAreReachedThroughTheirKeyWithAnEstatesStatistics) {
  Database& db = t.db();
  if (db.engine() != Engine::SQLite) GTEST_SKIP() << "the plans of SQLite";
  db.exec("ANALYZE");
  // WYZJ's indexes by their columns: the rows, then the rows a value of the
  // leading columns (the estate's sqlite_stat1).
  const std::map<QString, QString> estate = {
      {"合同编号,ZJ_LX", "1003862 200 21"},
      {"ZJ_CNY", "1003862 11811"},
      {"CW_ID", "1003862 18591"},
      {"票据入库单编号,发票号码,ZJ_LX,ZJ_CNY,ZJ_JE,收入", "1003862 83656 8 2 1 1 1"},
      {"ZL_ID", "1003862 501931"},
      {"收费时段ID", "1003862 38611"},
      {"ZH_ID,ZJ_CNY", "1003862 83656 5871"},
      {"ZJ_SKRQ", "1003862 6314"},
      {"DJ_ID", "1003862 9210"},
      {"收费通知ID", "1003862 167311"},
      {"合同编号,ZJ_CNY,ZJ_LX,ZJ_JE,ZJ_SKRQ,ZJ_TZRQ", "1003862 200 10 1 1 1 1"}};
  int set = 0;
  Query ix = db.query("SELECT name FROM pragma_index_list('WYZJ') WHERE origin = 'c'");
  while (ix.next()) {
    QStringList columns;
    Query c = db.query("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {ix.text("name")});
    while (c.next()) columns << c.text("name");
    const auto stat = estate.find(columns.join(','));
    if (stat == estate.end()) continue;
    db.exec("DELETE FROM sqlite_stat1 WHERE idx = ?", {ix.text("name")});
    db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('WYZJ', ?, ?)", {ix.text("name"), stat->second});
    ++set;
  }
  ASSERT_EQ(set, int(estate.size()));
  db.exec("ANALYZE sqlite_schema");  // the planner reads the statistics again

  实收条件 k = 一月条件();
  k.管理处 = {"01", "02"};
  int parking = 0;
  for (const 实收语句& part : 实收来源分句(db.dialect(), k)) {
    const bool registration = part.sql.contains("车位申请登记表 r"), space = part.sql.contains("车位产权 o");
    if (!registration && !space) continue;
    ++parking;
    QString plan;
    Query q = db.query("EXPLAIN QUERY PLAN " + part.sql, part.params);
    while (q.next())
      if (q.text("detail").contains("SEARCH w ")) plan = q.text("detail");
    EXPECT_TRUE(plan.contains(registration ? "(DJ_ID=?)" : "(CW_ID=?)")) << plan.toStdString();
  }
  EXPECT_EQ(parking, 2);
  EXPECT_EQ(收款汇总统计(db, summary(汇总方式::不分部门)).合计金额, expectedTotal());
}

// Without statistics, with the departments of fifty offices listed, the
// receipt lines are still reached from the departments' receipts of the
// period, never from every line of their items; the summary keeps its money.
TEST_F(CollectedMoney, ReceiptLinesOfManyDepartmentsAreReachedFromTheirReceipts) {
  Database& db = t.db();
  if (db.engine() != Engine::SQLite) GTEST_SKIP() << "the plans of SQLite";
  db.exec("DROP TABLE IF EXISTS sqlite_stat1");
  db.exec("ANALYZE sqlite_schema");
  实收条件 k = 一月条件();
  for (int n = 2; n <= 50; ++n) k.部门 << QString("D%1").arg(n, 2, 10, QChar('0'));
  k.含应收行 = false;
  const std::vector<实收语句> parts = 实收来源分句(db.dialect(), k);
  ASSERT_EQ(parts.size(), 1u);
  QStringList plan;
  Query q = db.query("EXPLAIN QUERY PLAN " + parts[0].sql, parts[0].params);
  while (q.next()) plan << q.text("detail");
  const QString text = plan.join("\n");
  EXPECT_FALSE(text.contains("SEARCH k USING INDEX") && text.contains("收费项目代号=?")) << text.toStdString();
  EXPECT_TRUE(text.contains("SEARCH p USING INDEX")) << text.toStdString();
  EXPECT_EQ(收款汇总统计(db, summary(汇总方式::不分部门)).合计金额, expectedTotal());
}

// A row paid without 收入 (a receivable adjustment) counts as income with no
// tax, never as all tax.
// An item collected both by receipt and without one has two rows in its
// office's block, side by side, the receipts' row first; two rows of equal
// sums are two rows still, and the block's subtotal and the total have both.
TEST_F(CollectedMoney, AnItemsReceiptsAndRowsWithoutReceiptAreRowsOfTheirOwn) {
  Database& db = t.db();
  db.exec("DELETE FROM 票据开票数据");
  db.exec("DELETE FROM 票据");
  db.exec("DELETE FROM WYZJ");
  汇总条件 c = summary(汇总方式::不分部门);
  c.管理处 = 汇总管理处列表(db, {"01 晴廊中心"});
  struct Case {
    const char* name;
    QString receiptAmount;
    QVariant receiptTax;
    QStringList receiptCells;  // 金额, 税额, 收入 of the receipts' row
    QString subtotal;
  } cases[] = {
      {"equal sums", "300", {}, {"300.00", "0.00", "300.00"}, "600.00"},
      {"different sums", "250", "10", {"250.00", "10.00", "240.00"}, "550.00"},
  };
  paidRow(db, "HT1", "01", "202401", "300", at(11));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    db.exec("DELETE FROM 票据开票数据");
    db.exec("DELETE FROM 票据");
    receipt(db, "B1", "0101", at(10), {{"01", k.receiptAmount, k.receiptTax}});
    const 汇总结果 r = 收款汇总统计(db, c);
    ASSERT_EQ(r.行.size(), 2u);
    EXPECT_EQ(r.行[0].来源, 实收来源::票据行);
    EXPECT_EQ(r.行[1].来源, 实收来源::合同);
    FlexGrid g;
    g.setFormatString(汇总网格格式());
    填充汇总网格(g, r);
    ASSERT_EQ(g.Rows(), 5);  // heading, two item rows, 小计, 合计
    for (int row : {1, 2}) {
      EXPECT_EQ(g.TextMatrix(row, 3), "物业费");
      EXPECT_EQ(g.TextMatrix(row, 8), "01 01");
      EXPECT_EQ(g.TextMatrix(row, 7), "明细");
    }
    EXPECT_EQ(QStringList({g.TextMatrix(1, 4), g.TextMatrix(1, 5), g.TextMatrix(1, 6)}), k.receiptCells);
    EXPECT_EQ(QStringList({g.TextMatrix(2, 4), g.TextMatrix(2, 5), g.TextMatrix(2, 6)}),
              QStringList({"300.00", "0.00", "300.00"}));
    EXPECT_EQ(g.TextMatrix(3, 1), "小计");
    EXPECT_EQ(g.TextMatrix(3, 4), k.subtotal);
    EXPECT_EQ(g.TextMatrix(4, 1), "合计");
    EXPECT_EQ(g.TextMatrix(4, 4), k.subtotal);
  }
}

TEST_F(CollectedMoney, ARowPaidWithoutIncomeIsIncomeWithoutTax) {
  t.db().exec("DELETE FROM WYZJ");
  const qint64 id = paidRow(t.db(), "HT1", "01", "202401", "300", at(20));
  t.db().exec("UPDATE WYZJ SET 收入 = NULL WHERE ZJ_ID = ?", {id});
  汇总条件 c = summary(汇总方式::按管理项目);
  c.管理处 = 汇总管理处列表(t.db(), {"01 晴廊中心"});
  const 汇总结果 r = 收款汇总统计(t.db(), c);
  ASSERT_EQ(r.行.size(), 1u);
  EXPECT_EQ(r.行[0].金额.toString2(), "300.00");
  EXPECT_EQ(r.行[0].收入.toString2(), "300.00");
  FlexGrid g;
  g.setFormatString(汇总网格格式());
  填充汇总网格(g, r);
  EXPECT_EQ(g.TextMatrix(1, 5), "0.00");
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 5), "0.00");
}

// The summary and its detail reach a contract's office through every unit
// of the contract: a contract whose first unit is in office 01 and another
// unit in office 02 counts in both blocks, the total once; the daily report
// keeps it at its first unit.
TEST_F(CollectedMoney, TheSummaryReachesAContractsOfficesThroughAllItsUnits) {
  Database& db = t.db();
  const auto run = [&](const QStringList& offices, std::map<QString, Money>* blocks) {
    汇总条件 c = summary(汇总方式::不分部门);
    c.管理处 = 汇总管理处列表(db, offices);
    const 汇总结果 r = 收款汇总统计(db, c);
    for (const 汇总行& row : r.行) (*blocks)[row.管理处] += row.金额;
    return r.合计金额;
  };
  std::map<QString, Money> before, beforeAlone;
  const Money totalBefore = run({"01 晴廊中心", "02 晴廊广场"}, &before);
  run({"02 晴廊广场"}, &beforeAlone);
  const Money dailyBefore = [&] {
    Money sum;
    for (const 日报行& d : 收款日报统计(db, daily()).收款) sum += d.金额;
    return sum;
  }();

  const qint64 a = building(db, "01", "C", "中心C座");
  const qint64 b = building(db, "02", "G", "广场G座");
  contract(db, "HT9", "乙公司", "01", {unit(db, a, "301"), unit(db, b, "501")});
  paidRow(db, "HT9", "01", "202401", "70", at(15));

  std::map<QString, Money> after, afterAlone;
  const Money totalAfter = run({"01 晴廊中心", "02 晴廊广场"}, &after);
  run({"02 晴廊广场"}, &afterAlone);
  EXPECT_EQ(after["01"] - before["01"], Money::fromInt(70));
  EXPECT_EQ(after["02"] - before["02"], Money::fromInt(70));
  EXPECT_EQ(afterAlone["02"] - beforeAlone["02"], Money::fromInt(70));
  EXPECT_EQ(totalAfter - totalBefore, Money::fromInt(70));

  // The detail list of office 02's 物业费 shows the tenant's row.
  汇总条件 c = summary(汇总方式::不分部门);
  c.管理处 = 汇总管理处列表(db, {"02 晴廊广场"});
  int found = 0;
  for (const 明细行& d : 收款汇总明细(db, c, "02", "01"))
    if (d.付款人 == "乙公司") {
      ++found;
      EXPECT_EQ(d.金额, Money::fromInt(70));
    }
  EXPECT_EQ(found, 1);

  // The daily report of office 01 has it at its first unit, once.
  Money daily01;
  for (const 日报行& d : 收款日报统计(db, daily()).收款) daily01 += d.金额;
  EXPECT_EQ(daily01 - dailyBefore, Money::fromInt(70));
}

// An item's receipt lines and its rows collected without a receipt are rows
// of their own, one for each way the rows are reached, next to each other;
// the detail list behind any of them is the item's, its 合计 the sum of
// those rows.
TEST_F(CollectedMoney, DetailTotalIsTheSumOfItsItemsRows) {
  const 汇总条件 c = summary(汇总方式::不分部门);
  FlexGrid g;
  g.setFormatString(汇总网格格式());
  填充汇总网格(g, 收款汇总统计(t.db(), c));
  // Office 01's block, by category (停车类 before 物业类): 停车费 by
  // registration and by space, 物业费 by receipt and by contract.
  QStringList block01;
  for (int r = 1; r < g.Rows() && g.TextMatrix(r, 1) != "小计"; ++r)
    block01 << g.TextMatrix(r, 8) + "=" + g.TextMatrix(r, 4);
  Money receipts01;
  for (const Case& k : cases())
    if (!k.book.isEmpty()) receipts01 += k.amount;
  EXPECT_EQ(block01, (QStringList{"01 02=80.00", "01 02=60.00", "01 01=" + receipts01.toString2(), "01 01=650.00"}));
  int checked = 0;
  for (int r = 1; r < g.Rows();) {
    if (g.TextMatrix(r, 7) != "明细") {
      ++r;
      continue;
    }
    const QString key = g.TextMatrix(r, 8);
    Money amount, income;
    for (; r < g.Rows() && g.TextMatrix(r, 8) == key; ++r) {
      amount += cell(g, r, 4);
      income += cell(g, r, 6);
    }
    FlexGrid d;
    d.setFormatString(明细网格格式());
    填充明细网格(d, 收款汇总明细(t.db(), c, key.section(' ', 0, 0), key.section(' ', 1)));
    const int total = findRow(d, 1, "合计");
    ASSERT_GT(total, 0) << key.toStdString();
    EXPECT_EQ(cell(d, total, 6), amount) << key.toStdString();
    EXPECT_EQ(cell(d, total, 8), income) << key.toStdString();
    ++checked;
  }
  // office 01 (chosen twice, a block each time): 物业费 and 停车费; office 02:
  // the department's 物业费 receipts.
  EXPECT_EQ(checked, 5);
}

// Receipt lines and rows without a receipt of equal sums are two rows, both
// counted in the block's 小计.
// An item whose collections carry no stored amount: the summary row and
// the detail line show empty amount and income cells and a tax of 0.00; a
// row collected without a receipt and without amount likewise.
TEST_F(CollectedMoney, SumsOfNoStoredAmountShowEmptyCells) {
  Database& db = t.db();
  item(db, "03", "水费", "能耗类");
  receipt(db, "B8", "0801", at(8), {{"03", "0", {}}});
  db.exec("UPDATE 票据开票数据 SET 金额 = NULL WHERE 收费项目代号 = '03'");
  item(db, "04", "电费", "能耗类");
  const qint64 row = paidRow(db, "HT1", "04", "202401", "0", at(9));
  db.exec("UPDATE WYZJ SET ZJ_JE = NULL, 收入 = NULL WHERE ZJ_ID = ?", {row});
  汇总条件 c = summary(汇总方式::不分部门);
  c.收费项目 << "03"
             << "04";
  FlexGrid g;
  g.setFormatString(汇总网格格式());
  填充汇总网格(g, 收款汇总统计(db, c));
  for (const QString& name : {QString("水费"), QString("电费")}) {
    int found = -1;
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 3) == name && g.TextMatrix(r, 8).startsWith("01 ")) found = r;
    ASSERT_GT(found, 0) << name.toStdString();
    EXPECT_EQ(g.TextMatrix(found, 4), "") << name.toStdString();
    EXPECT_EQ(g.TextMatrix(found, 5), "0.00") << name.toStdString();
    EXPECT_EQ(g.TextMatrix(found, 6), "") << name.toStdString();
    const QString key = g.TextMatrix(found, 8);
    FlexGrid d;
    d.setFormatString(明细网格格式());
    填充明细网格(d, 收款汇总明细(db, c, key.section(' ', 0, 0), key.section(' ', 1)));
    ASSERT_EQ(d.Rows(), 3) << name.toStdString();
    EXPECT_EQ(d.TextMatrix(1, 6), "") << name.toStdString();
    EXPECT_EQ(d.TextMatrix(1, 7), "0.00") << name.toStdString();
    EXPECT_EQ(d.TextMatrix(1, 8), "") << name.toStdString();
    EXPECT_EQ(d.TextMatrix(2, 6), "0.00") << name.toStdString();  // the total row
  }
  // With an amount beside it the item's sum is the amount.
  receipt(db, "B8", "0802", at(8), {{"03", "5", {}}});
  填充汇总网格(g, 收款汇总统计(db, c));
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 3) == "水费" && g.TextMatrix(r, 8).startsWith("01 ")) {
      EXPECT_EQ(g.TextMatrix(r, 4), "5.00");
    }
}

TEST_F(CollectedMoney, ADetailListIsTheOfficesWhateverTheGrouping) {
  auto detail = [&](汇总方式 mode, const QString& key) {
    QStringList rows;
    for (const 明细行& l : 收款汇总明细(t.db(), summary(mode), key.section(' ', 0, 0), key.section(' ', 1)))
      rows << l.入库单编号 + "|" + l.票据编号 + "|" + l.付款人 + "|" + l.金额.toString2();
    return rows;
  };
  const QStringList all = detail(汇总方式::不分部门, "01 01");
  // Office 01's property fees: receipts of its department and rows collected without one.
  ASSERT_TRUE(std::any_of(all.begin(), all.end(), [](const QString& r) { return r.startsWith("||"); }));
  ASSERT_TRUE(std::any_of(all.begin(), all.end(), [](const QString& r) { return !r.startsWith("||"); }));
  EXPECT_EQ(detail(汇总方式::按部门, "01 01"), all);
  EXPECT_EQ(detail(汇总方式::按管理项目, "01 01"), all);
}

TEST_F(CollectedMoney, EmptyItemOrMethodListMatchesNothing) {
  日报条件 c = daily();
  c.收款方式.clear();
  const 日报结果 none = 收款日报统计(t.db(), c);
  EXPECT_TRUE(none.收款.empty());
  EXPECT_EQ(none.退款.size(), 1u);  // refunds ignore the method
  c = daily();
  c.收费项目.clear();
  const 日报结果 nothing = 收款日报统计(t.db(), c);
  EXPECT_TRUE(nothing.收款.empty());
  EXPECT_TRUE(nothing.退款.empty());
}

TEST_F(CollectedMoney, DailyReportShowsAMissingAmountAsAnEmptyCellThatCountsNothing) {
  Database& db = t.db();
  receipt(db, "B9", "0901", at(5), {{"01", "1", 0}, {"02", "2", 0}});
  db.exec("UPDATE 票据开票数据 SET 金额 = NULL WHERE 票据编号 = '0901' AND 收费项目代号 = '01'");
  // A contract row collected without a receipt and without an amount.
  paidRow(db, "HT1", "02", "202401", "0", at(6));
  db.exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_LX = '02' AND ZJ_SKRQ = ?", {at(6)});
  FlexGrid g;
  g.setFormatString(日报网格格式());
  填充日报网格(g, 收款日报统计(db, daily()));
  std::vector<QString> shown;
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 2) == "0901") shown.push_back(g.TextMatrix(r, 4) + "=" + g.TextMatrix(r, 6));
  EXPECT_EQ(shown, (std::vector<QString>{"物业费=", "停车费=2"}));
  int empty = 0;
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 3) == "中心A座101室 甲公司" && g.TextMatrix(r, 4) == "停车费" &&
        g.TextMatrix(r, 7) == "2024-01-06")
      empty += g.TextMatrix(r, 6).isEmpty() ? 1 : 100;
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(cell(g, findRow(g, 3, "收款小计："), 6), dailyTotal() + Money::fromInt(2));
}

TEST_F(CollectedMoney, DailySummaryOfAGroupSpansOnlyItsStoredMonths) {
  Database& db = t.db();
  // One group with a month and a row without one; another of rows without.
  paidRow(db, "HT1", "02", "202403", "5", at(7));
  paidRow(db, "HT1", "02", "", "5", at(7));
  paidRow(db, "HT1", "02", "", "3", at(8));
  paidRow(db, "HT1", "02", "", "4", at(8));
  db.exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE ZJ_CNY = ''");
  FlexGrid g;
  g.setFormatString(日报网格格式());
  填充日报网格(g, 收款日报统计(db, daily()));
  std::vector<QString> shown;
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 3) == "中心A座101室 甲公司" && g.TextMatrix(r, 4) == "停车费" &&
        (g.TextMatrix(r, 7) == "2024-01-07" || g.TextMatrix(r, 7) == "2024-01-08"))
      shown.push_back(g.TextMatrix(r, 7) + " " + g.TextMatrix(r, 5) + "=" + g.TextMatrix(r, 6));
  EXPECT_EQ(shown, (std::vector<QString>{"2024-01-07 [202403-202403]=10", "2024-01-08 =7"}));
}

TEST(DailyLayout, RefundsOnlyNumberFromOneAndGiveANegativeBalance) {
  日报结果 r;
  r.退款.push_back({"", "", "甲", "物业费", "[202401-202402]", Money::parseOrZero("12.5"), QDate(2024, 1, 3), "", "", true});
  r.退款.push_back({"", "", "乙", "物业费", "[202401-202401]", Money::fromInt(100), QDate(2024, 1, 4), "", "", true});
  FlexGrid g;
  g.setFormatString(日报网格格式());
  填充日报网格(g, r);
  ASSERT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(1, 0), "1");
  EXPECT_EQ(g.TextMatrix(1, 9), "12.5");
  EXPECT_EQ(g.TextMatrix(2, 9), "100");
  EXPECT_EQ(g.TextMatrix(3, 3), "退款小计：");
  EXPECT_EQ(g.TextMatrix(3, 9), "112.50");
  EXPECT_EQ(g.TextMatrix(4, 3), "余额：");
  EXPECT_EQ(g.TextMatrix(4, 6), "-112.50");
}

TEST(DailyLayout, SubtotalIsTheSumOfTheCellsAsShown) {
  日报结果 r;
  // Three amounts of 0.005 show as 0.01 each (rounded to 分); the subtotal
  // is the sum of what is shown.
  for (int i = 0; i < 3; ++i)
    r.收款.push_back({"B", QString::number(i), "甲", "物业费", "", Money::parseOrZero("0.005"), QDate(2024, 1, 3), "王",
                      "现金", false});
  FlexGrid g;
  g.setFormatString(日报网格格式());
  填充日报网格(g, r);
  EXPECT_EQ(g.TextMatrix(1, 6), "0.01");
  EXPECT_EQ(g.TextMatrix(4, 3), "收款小计：");
  EXPECT_EQ(g.TextMatrix(4, 6), "0.03");
  EXPECT_EQ(g.TextMatrix(5, 6), "0.03");
  // The refund numbering continues after the subtotal row.
  r.退款.push_back({"", "", "乙", "物业费", "", Money::fromInt(1), QDate(2024, 1, 4), "", "", true});
  填充日报网格(g, r);
  EXPECT_EQ(g.TextMatrix(5, 0), "5");
  EXPECT_EQ(g.TextMatrix(7, 6), "-0.97");
}

TEST(SummaryRewrite, MonthListsBecomeRanges) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"202401,202402,202403,", "202401-202403"},
      {"202401,202403,", "202401,202403"},
      {"202401,", "202401"},
      {"202401", "202401"},
      {"物业费", "物业费"},
      {"202401,202405", "202401"},  // the last part, not continuing the run, is left out
      {"202401,202402", "202401-202402"},  // the last part continues the run
      {"202411,202412,202501,", "202411-202501"},
      {"202401,202401,202402,", "202401-202402"},  // a repeat is skipped
      {"押金,202401,202402,备注", "押金,202401-202402"},
      {"押金,202401,202402,备注,", "押金,202401-202402,备注"},
      {"物业费,202401", "物业费"},
      {"a,,b,", "a,,b"},  // an empty part is a piece of its own
      {"202413,202401,", "202413,202401"},  // not a month
  };
  for (const auto& c : cases) EXPECT_EQ(摘要简化(c.in), c.out) << c.in;
}

namespace {
class CollectionWindows : public CollectedMoney {
 protected:
  void SetUp() override {
    CollectedMoney::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    // Both offices of D01 are the department's and granted to the clerk
    // through D01: each is listed twice.
    t.db().exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号) VALUES ('1001', 'dede', 'D01')");
  }
  void TearDown() override { 数据库连接 = Database(); }
};
}  // namespace

TEST_F(CollectionWindows, DailyWindowListsAGrantedOfficeTwiceRunsAndExportsReadBack) {
  frm收款日报表 w;
  w.Form_Load();
  ASSERT_EQ(w.Combo1->count(), 4);
  EXPECT_EQ(w.Combo1->itemText(0), "01 晴廊中心");
  EXPECT_EQ(w.Combo1->itemText(1), "02 晴廊广场");
  EXPECT_EQ(w.Combo1->itemText(2), "01 晴廊中心");
  EXPECT_EQ(w.Combo1->itemText(3), "02 晴廊广场");
  EXPECT_EQ(w.Combo3->count(), 0);
  t.db().exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('7001', '王收')");
  t.db().exec("INSERT INTO 岗位信息new (工号, 职能部门代号, 岗位代号) VALUES ('7001', 'D01', '01')");
  w.Combo1->setCurrentIndex(0);
  EXPECT_EQ(w.Combo3->itemText(0), "选择全部");
  ASSERT_EQ(w.Combo3->count(), 2);
  // The locator's hit on the office already chosen runs its selection again:
  // the cashier list is loaded anew with 选择全部 chosen.
  w.Combo3->setCurrentIndex(1);
  w.Text13->setText("晴廊中心");
  w.Command27->click();
  EXPECT_EQ(w.Combo1->currentIndex(), 0);
  EXPECT_EQ(w.Combo3->currentIndex(), 0);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!");
    w.Command1_Click(0);
    EXPECT_TRUE(boxes.done());
  }
  w.Check2->setChecked(true);
  // The clerk has narrowed the cashier column and the payer column.
  w.MSFlexGrid1->setColWidth(8, 300);
  w.MSFlexGrid1->setColWidth(3, 300);
  w.Command1_Click(0);
  const int subtotal = findRow(*w.MSFlexGrid1, 3, "收款小计：");
  ASSERT_GT(subtotal, 0);
  EXPECT_EQ(cell(*w.MSFlexGrid1, subtotal, 6), dailyTotal());
  // The book, number, payer and item columns widen to the texts of the
  // numbered rows plus 95 twips.
  const QFontMetrics fm(w.MSFlexGrid1->font());
  int payer = 0;
  for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r)
    if (!w.MSFlexGrid1->TextMatrix(r, 0).isEmpty())
      payer = std::max(payer, fm.horizontalAdvance(w.MSFlexGrid1->TextMatrix(r, 3)) * FlexGrid::kTwipsPerPixel + 95);
  EXPECT_NEAR(w.MSFlexGrid1->ColWidth(3), payer, FlexGrid::kTwipsPerPixel);
  // The cashier column widens only as far as its names show whole.
  int cashier = 300;
  for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r)
    cashier = std::max(cashier, fm.horizontalAdvance(w.MSFlexGrid1->TextMatrix(r, 8)) * FlexGrid::kTwipsPerPixel + 90);
  EXPECT_NEAR(w.MSFlexGrid1->ColWidth(8), cashier, FlexGrid::kTwipsPerPixel);

  w.Command1_Click(1);
  auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text1[1]->text(), "(晴廊中心) 收款日报表");
  EXPECT_EQ(x->Tag, "日期范围:2024年01月01日至2024年01月31日");
  QTemporaryDir dir;
  frmToExcel::显示工作簿() = [](const QString&) {};
  x->Text1[0]->setText(dir.filePath("日报.xlsx"));
  ASSERT_TRUE(x->To_Execl(w.MSFlexGrid1)) << x->lastError().toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(dir.filePath("日报.xlsx")));
  const office::ReadSheet* s = reader.sheet("收款日报表");
  ASSERT_NE(s, nullptr);
  for (int r = 0; r < w.MSFlexGrid1->Rows(); ++r)
    for (int c : {1, 2, 3, 6}) {
      const QString expected = w.MSFlexGrid1->TextMatrix(r, c).trimmed();
      if (const auto n = s->number(3 + r, c))
        EXPECT_DOUBLE_EQ(*n, expected.toDouble()) << r << "," << c;
      else
        EXPECT_EQ(s->text(3 + r, c).trimmed(), expected) << r << "," << c;
    }
  x->close();
}

// An office without a department says so and keeps the cashier list of the
// office chosen before; the report then runs for the office now chosen.
TEST_F(CollectionWindows, DailyWindowOfficeWithoutADepartmentKeepsTheCashiersAndRunsForIt) {
  t.db().exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('7001', '王收')");
  t.db().exec("INSERT INTO 岗位信息new (工号, 职能部门代号, 岗位代号) VALUES ('7001', 'D01', '01')");
  frm收款日报表 w;
  w.Form_Load();
  w.show();
  user::choose(w.Combo1, "01 ");
  user::choose(w.Combo3, "王收");
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  user::click(w.Check2);
  user::click(w.Command1[0]);
  ASSERT_GT(findRow(*w.MSFlexGrid1, 0, "1"), 0);  // office 01 has collections by 王收

  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = NULL WHERE GYD_DH = '02'");
  {
    MsgBoxScript boxes;
    boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
    user::choose(w.Combo1, "02 ");
    ASSERT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().front().icon(), vbInformation);
  }
  EXPECT_EQ(w.所选部门代号, QString());
  ASSERT_EQ(w.Combo3->count(), 2);
  EXPECT_EQ(w.Combo3->itemText(0), "选择全部");
  EXPECT_EQ(w.Combo3->currentText(), "王收");
  user::click(w.Command1[0]);
  EXPECT_EQ(findRow(*w.MSFlexGrid1, 0, "1"), -1);  // office 02 collected nothing
}

// The locator steps through the entries that hold the keyword, then ends and
// starts again from the top; a click into the keyword box empties it.
TEST_F(CollectionWindows, DailyWindowLocatorStepsThroughTheEntriesThatHoldTheKeyword) {
  frm收款日报表 w;
  w.Form_Load();
  w.show();
  ASSERT_EQ(w.Combo1->count(), 4);  // 01, 02, 01, 02: the keyword 广场 is in the 2nd and 4th
  user::type(w.Text13, "广场");
  user::click(w.Command27);
  EXPECT_EQ(w.Combo1->currentIndex(), 1);
  EXPECT_EQ(w.Command27->text(), "下一个");
  user::click(w.Command27);
  EXPECT_EQ(w.Combo1->currentIndex(), 3);
  {
    MsgBoxScript boxes;
    boxes.expect("定位结束！", vbOK, "系统提示");
    user::click(w.Command27);
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Command27->text(), "定位");
  user::click(w.Command27);
  EXPECT_EQ(w.Combo1->currentIndex(), 1);  // from the top again
  sendClick(w.Text13, w.Text13->rect().center());
  EXPECT_EQ(w.Text13->text(), QString());
  EXPECT_EQ(w.Command27->text(), "定位");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入项目关键字！", vbOK, "系统提示");
    user::click(w.Command27);
    ASSERT_TRUE(boxes.done());
  }
}

TEST_F(CollectionWindows, SummaryWindowRunsOpensDetailAndPrints) {
  frm收款汇总表 w;
  w.Form_Load();
  // Each office listed twice; all four entries selected: a block for each,
  // the total the money once.
  ASSERT_EQ(w.List1->count(), 4);
  w.Check1->setChecked(true);
  w.Check2->setChecked(true);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  w.Command1_Click(0);
  EXPECT_EQ(w.panelText(6), "");  // the run empties its progress text
  const int total = findRow(*w.MSFlexGrid1, 1, "合计");
  ASSERT_GT(total, 0);
  EXPECT_EQ(cell(*w.MSFlexGrid1, total, 4), expectedTotal());
  int subtotals = 0;
  for (int r = 1; r < total; ++r) subtotals += w.MSFlexGrid1->TextMatrix(r, 1) == "小计";
  EXPECT_EQ(subtotals, 4);
  // The status panels carry the user, the department and the post after a blank.
  EXPECT_EQ(w.panelText(1), " " + 当前姓名);
  EXPECT_EQ(w.panelText(3), " " + 当前部门名称);
  EXPECT_EQ(w.panelText(5), " " + 当前岗位名称);
  w.MSFlexGrid1->setRow(1);
  w.MSFlexGrid1->setCol(7);
  w.MSFlexGrid1_Click();
  // The detail list leaves its progress text in the panel.
  EXPECT_EQ(w.panelText(6), " 请稍候，正在统计明细...");
  EXPECT_TRUE(w.Frame3->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture2->isEnabled());
  const int detailTotal = findRow(*w.MSFlexGrid2, 1, "合计");
  ASSERT_GT(detailTotal, 0);
  // The list is the item's: its receipts (row 1) and its rows collected
  // without a receipt (row 2).
  ASSERT_EQ(w.MSFlexGrid1->TextMatrix(2, 8), w.MSFlexGrid1->TextMatrix(1, 8));
  EXPECT_EQ(cell(*w.MSFlexGrid2, detailTotal, 6), cell(*w.MSFlexGrid1, 1, 4) + cell(*w.MSFlexGrid1, 2, 4));
  w.Command3_Click();
  EXPECT_TRUE(w.Picture2->isEnabled());
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
  QString title, subtitle;
  w.打印器 = [&](FlexGrid&, const QString& t, const QString& s) {
    title = t;
    subtitle = s;
    return true;
  };
  w.Command1_Click(3);
  EXPECT_EQ(subtitle, "日期范围:2024年01月01日-2024年01月31日");
  EXPECT_TRUE(title.endsWith("收款汇总统计表)收款汇总统计表"));
}

// A refused run keeps the rows of the last one: a start after the end, then
// no item ticked, each with its box; no office chosen gives an empty grid
// and no box.
TEST_F(CollectionWindows, TheSummarysRefusalsKeepItsRows) {
  frm收款汇总表 w;
  w.Form_Load();
  w.show();
  QApplication::processEvents();
  user::clickRow(w.List1, 0);
  ASSERT_TRUE(w.List1->item(0)->isSelected());
  ASSERT_FALSE(w.Check2->isChecked());
  user::click(w.Check2);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  user::click(w.Command1[0]);
  const int rows = w.MSFlexGrid1->Rows();
  ASSERT_GT(rows, 1);
  w.DTPicker1->setDate(QDate(2024, 2, 1));
  {
    MsgBoxScript boxes;
    boxes.expect("收款日期起始日期不能大于终止日期，请重新选择！", vbOK, 程序名());
    user::click(w.Command1[0]);
    ASSERT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().front().buttons, 80);
  }
  EXPECT_EQ(w.MSFlexGrid1->Rows(), rows);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  user::click(w.Check2);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目！", vbOK, "提示");
    user::click(w.Command1[0]);
    ASSERT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().front().icon(), vbInformation);
  }
  EXPECT_EQ(w.MSFlexGrid1->Rows(), rows);
  user::click(w.Check2);
  user::clickRow(w.List1, 0);
  ASSERT_FALSE(w.List1->item(0)->isSelected());
  {
    MsgBoxScript boxes;
    user::click(w.Command1[0]);
    EXPECT_TRUE(boxes.calls().empty());
  }
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w.MSFlexGrid1->isVisibleTo(&w));
}

// An office stored without a department code stops the run at that office
// with the error box: the blocks of the offices before it stay, with their
// subtotals, and no total follows; the offices after it are not summed.
TEST_F(CollectionWindows, AnOfficeWithoutADepartmentCodeStopsTheSummaryThere) {
  frm收款汇总表 w;
  w.Form_Load();
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.List1->count(), 4);
  user::click(w.Check2);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  const auto shown = [&w](int upTo) {
    QStringList out;
    for (int r = 1; r < upTo; ++r) {
      QStringList cells;
      for (int c = 0; c < 9; ++c) cells << w.MSFlexGrid1->TextMatrix(r, c);
      out << cells.join('|');
    }
    return out;
  };
  user::clickRow(w.List1, 0);  // 01 alone
  user::click(w.Command1[0]);
  const int total = findRow(*w.MSFlexGrid1, 1, "合计");
  ASSERT_GT(total, 2);
  const QStringList block01 = shown(total);
  ASSERT_EQ(w.MSFlexGrid1->TextMatrix(total - 1, 1), "小计");

  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = NULL WHERE GYD_DH = '02'");
  user::clickRow(w.List1, 1);  // 02
  user::clickRow(w.List1, 2);  // 01 again, after it
  {
    MsgBoxScript boxes;
    boxes.expect("94无效使用 Null", vbOK, 程序名());
    user::click(w.Command1[0]);
    ASSERT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().front().icon(), vbInformation);
  }
  EXPECT_EQ(findRow(*w.MSFlexGrid1, 1, "合计"), -1);
  EXPECT_EQ(shown(w.MSFlexGrid1->Rows()), block01);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The highlighted row is remembered across runs: the next click gives that
// row of the new summary, whatever it now holds, the window's background.
TEST_F(CollectionWindows, TheSummaryRemembersItsHighlightedRowAcrossRuns) {
  frm收款汇总表 w;
  w.Form_Load();
  w.List1->item(0)->setSelected(true);  // 01 晴廊中心
  w.Check2->setChecked(true);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  w.Command1_Click(0);
  // 停车费 by registration and by space, 物业费 by receipt and by contract.
  ASSERT_EQ(w.MSFlexGrid1->TextMatrix(5, 1), "小计");
  const QColor highlight(0xD0, 0xFF, 0xFD), grey(0xE0, 0xE0, 0xE0);
  w.MSFlexGrid1->setRow(3);
  w.MSFlexGrid1->setCol(1);
  w.MSFlexGrid1_Click();
  ASSERT_EQ(w.MSFlexGrid1->CellBackColor(3, 1), highlight);
  // 物业费 no longer ticked: row 3 is the 小计 of the new run.
  for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
    for (int k = 0; k < w.TreeView1->topLevelItem(i)->childCount(); ++k) {
      QTreeWidgetItem* n = w.TreeView1->topLevelItem(i)->child(k);
      if (n->data(0, Qt::UserRole).toString() == "X01") n->setCheckState(0, Qt::Unchecked);
    }
  w.Command1_Click(0);
  ASSERT_EQ(w.MSFlexGrid1->TextMatrix(3, 1), "小计");
  ASSERT_EQ(w.MSFlexGrid1->CellBackColor(3, 1), grey);
  w.MSFlexGrid1->setRow(1);
  w.MSFlexGrid1_Click();
  EXPECT_EQ(w.MSFlexGrid1->CellBackColor(1, 1), highlight);
  EXPECT_NE(w.MSFlexGrid1->CellBackColor(3, 1), grey);
}

// A press and release of the left button on a grid cell, scrolled into view
// first as the user would.
void clickCell(FlexGrid& g, int row, int col) {
  if (!g.ColIsVisible(col)) g.setLeftCol(col);
  QApplication::processEvents();
  const QPoint at = g.viewportCellRect(row, col).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, g.viewport()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &e);
  }
}

// Twelve-digit amounts on a 1366 x 768 screen: the summary and its detail
// show every digit of every amount, subtotals and total included (a column
// as wide as its heading showed 242000.00 for 4242000.00).
TEST_F(CollectionWindows, TwelveDigitAmountsAreShownWhole) {
  const Money big = Money::parseOrZero("424242424242.00");
  const Money bigger = Money::parseOrZero("999999999999.99");
  for (int i = 1; i <= 10; ++i)
    receipt(t.db(), "B8", QString::number(i).rightJustified(4, '0'), at(11), {{"01", big.toString2(), "24013722127.00"}});
  receipt(t.db(), "B8", "0011", at(11), {{"02", bigger.toString2(), "82568807338.99"}});

  frm收款汇总表 w;
  w.Form_Load();
  w.resize(1366, 768);
  w.show();
  QApplication::processEvents();
  w.Check1->click();
  w.Check2->click();
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  w.Command1[0]->click();
  QApplication::processEvents();

  const int total = findRow(*w.MSFlexGrid1, 1, "合计");
  ASSERT_GT(total, 0);
  Money ten;
  for (int i = 0; i < 10; ++i) ten += big;
  EXPECT_EQ(cell(*w.MSFlexGrid1, total, 4), expectedTotal() + ten + bigger);
  EXPECT_GE(grid_shown::numbersOfDigits(*w.MSFlexGrid1, 12), 3);
  for (const std::string& c : grid_shown::cutNumbers(*w.MSFlexGrid1)) ADD_FAILURE() << "summary " << c;

  clickCell(*w.MSFlexGrid1, 1, 7);
  ASSERT_TRUE(w.Frame3->isVisibleTo(&w));
  QApplication::processEvents();
  EXPECT_GE(grid_shown::numbersOfDigits(*w.MSFlexGrid2, 12), 2);
  for (const std::string& c : grid_shown::cutNumbers(*w.MSFlexGrid2)) ADD_FAILURE() << "detail " << c;
}

// Printed without a printer installed: the output chooser offers no
// printer, the summary goes to a PDF file of one page or more.
TEST_F(CollectionWindows, SummaryPrintsToPdfWithoutAPrinter) {
  frm收款汇总表 w;
  w.Form_Load();
  w.Check1->setChecked(true);
  w.Check2->setChecked(true);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 1, 31));
  w.Command1_Click(0);
  ASSERT_GT(findRow(*w.MSFlexGrid1, 1, "合计"), 0);
  QTemporaryDir dir;
  PdfWithoutPrinter pdf(dir.filePath("汇总.pdf"));
  w.Command1_Click(3);
  ASSERT_EQ(pdf.asked.size(), 1u);
  EXPECT_TRUE(pdf.asked[0].printers.isEmpty());
  EXPECT_TRUE(pdf.asked[0].title.endsWith("收款汇总统计表")) << pdf.asked[0].title.toStdString();
  const QByteArray bytes = pdf.written();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_GE(pdfPageCount(bytes), 1);
}

namespace {
// Contract HT9 has its first unit in office 01 and another in office 02;
// HT8 sits in office 02. Billing years 2021 and 2024 only.
class YearlyBreakdown : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    report_fixture::office(db, "01", "晴廊中心");
    report_fixture::office(db, "02", "晴廊广场");
    item(db, "01", "物业费", "物业类");
    const qint64 a = building(db, "01", "A", "中心A座");
    const qint64 b = building(db, "02", "B", "广场B座");
    const qint64 first = unit(db, a, "101");
    contract(db, "HT9", "甲公司", "01", {first, unit(db, b, "201")});
    contract(db, "HT8", "乙公司", "02", {unit(db, b, "202")});
    paidRow(db, "HT9", "01", "202103", "100.25", at(5));
    paidRow(db, "HT9", "01", "202401", "200", at(31, 18));
    paidRow(db, "HT9", "01", "202402", "999", at(6), {}, {}, {}, at(7));  // refunded
    paidRow(db, "HT8", "01", "202401", "50", at(6));
    paidRow(db, "HT8", "01", "202401", "70", QDateTime(QDate(2024, 2, 1), QTime(0, 0)));  // after the end day
  }
  年度条件 all() const { return {{"01", "02", "01"}, {"01"}, QDate(2024, 1, 1), QDate(2024, 1, 31)}; }
  // The window opened from the registry, as the menu opens it.
  frm项目实收年度汇总统计* openWindow() {
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    auto* w = dynamic_cast<frm项目实收年度汇总统计*>(windowRegistry().get("frm项目实收年度汇总统计"));
    if (w) windowRegistry().show(w, OpenHow::Front);
    return w;
  }
  mutable TestDatabase t;
};
}  // namespace

TEST_F(YearlyBreakdown, YearsFromFirstToLastWithTotalsOfTheCellsShown) {
  const 年度结果 r = 项目实收年度汇总(t.db(), all());
  ASSERT_EQ(r.年度, (std::vector<int>{2021, 2022, 2023, 2024}));
  FlexGrid g;
  填充年度网格(g, r);
  ASSERT_EQ(g.Cols(), 7);
  EXPECT_EQ(g.TextMatrix(0, 2), "2021年度");
  EXPECT_EQ(g.TextMatrix(0, 6), "实收合计");
  ASSERT_EQ(g.Rows(), 4);  // two offices, each once, and 实收小计
  EXPECT_EQ(g.TextMatrix(1, 1), "01 晴廊中心");
  EXPECT_EQ(g.TextMatrix(1, 2), "100.25");
  EXPECT_EQ(g.TextMatrix(1, 3), "0.00");
  EXPECT_EQ(g.TextMatrix(1, 5), "200.00");
  EXPECT_EQ(g.TextMatrix(1, 6), "300.25");
  EXPECT_EQ(g.TextMatrix(2, 1), "02 晴廊广场");
  EXPECT_EQ(g.TextMatrix(2, 6), "50.00");
  EXPECT_EQ(g.TextMatrix(3, 1), "实收小计");
  EXPECT_EQ(g.TextMatrix(3, 4), "0.00");
  EXPECT_EQ(g.TextMatrix(3, 6), "350.25");
}

TEST_F(YearlyBreakdown, TheRowTotalAddsTheAmountsAsTheyCameAndTheSubtotalTheCellsAsShown) {
  // Two more rows of 0.005 for office 02 in 2021 and in 2024: each year cell
  // shows 0.01 (0.005 rounded), the row's total adds 0.005 twice.
  paidRow(t.db(), "HT8", "01", "202102", "0.005", at(8));
  paidRow(t.db(), "HT8", "01", "202402", "0.005", at(8));
  FlexGrid g;
  填充年度网格(g, 项目实收年度汇总(t.db(), all()));
  ASSERT_EQ(g.TextMatrix(2, 1), "02 晴廊广场");
  EXPECT_EQ(g.TextMatrix(2, 2), "0.01");
  EXPECT_EQ(g.TextMatrix(2, 5), "50.01");
  EXPECT_EQ(g.TextMatrix(2, 6), "50.01");
  // The subtotal of the total column adds 300.25 and 50.01 as shown.
  EXPECT_EQ(g.TextMatrix(3, 6), "350.26");
  EXPECT_EQ(g.TextMatrix(3, 2), "100.26");
}

TEST_F(YearlyBreakdown, AnOfficeWhoseRowsHaveNoBillingMonthStillHasItsRow) {
  Database& db = t.db();
  report_fixture::office(db, "03", "晴廊公寓");
  contract(db, "HT7", "丙公司", "03", {unit(db, building(db, "03", "C", "公寓C座"), "301")});
  const qint64 id = paidRow(db, "HT7", "01", "202401", "40", at(9));
  db.exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE ZJ_ID = ?", {id});
  年度条件 c = all();
  c.管理处 << "03";
  FlexGrid g;
  填充年度网格(g, 项目实收年度汇总(db, c));
  ASSERT_EQ(g.Rows(), 5);  // three offices and 实收小计
  EXPECT_EQ(g.TextMatrix(3, 1), "03 晴廊公寓");
  for (int col = 2; col < g.Cols(); ++col) EXPECT_EQ(g.TextMatrix(3, col), "0.00") << col;
  EXPECT_EQ(g.TextMatrix(4, 1), "实收小计");
  EXPECT_EQ(g.TextMatrix(4, 6), "350.25");
}

TEST_F(YearlyBreakdown, DetailTotalEqualsItsCellAndPlacesTheContractAtItsFirstUnit) {
  const 年度结果 r = 项目实收年度汇总(t.db(), all());
  FlexGrid g;
  填充年度网格(g, r);
  for (int col = 2; col < g.Cols(); ++col) {
    const std::optional<int> year =
        col == g.Cols() - 1 ? std::nullopt : std::optional<int>(g.TextMatrix(0, col).left(4).toInt());
    FlexGrid d;
    d.setFormatString("^序 |<地址 |<对方单位 |>建筑面积 |>实收金额 ");
    const auto rows = 年度单元明细(t.db(), all(), "01", year);
    填充年度明细网格(d, rows);
    const Money cellValue = Money::parseOrZero(g.TextMatrix(1, col));
    if (cellValue.isZero()) {
      EXPECT_EQ(d.Rows(), 1) << col;
      continue;
    }
    ASSERT_EQ(d.TextMatrix(d.Rows() - 1, 1), "合计") << col;
    EXPECT_EQ(Money::parseOrZero(d.TextMatrix(d.Rows() - 1, 4)), cellValue) << col;
    EXPECT_EQ(d.TextMatrix(1, 1), "中心A座101室");
    EXPECT_EQ(d.TextMatrix(1, 2), "甲公司");
  }
}

// A unit's amount shows as stored, every decimal kept and no zeros added; a
// missing one shows 0.00; 合计 adds the amounts shown, with two decimals.
TEST_F(YearlyBreakdown, DetailAmountsArePlainNumbersAndTheTotalHasTwoDecimals) {
  FlexGrid d;
  d.setFormatString("<序 |<地址 |<对方单位 |>建筑面积 |>实收金额 ");
  std::vector<年度明细行> rows(3);
  rows[0].地址 = "A";
  rows[0].金额 = Money::parseOrZero("1500");
  rows[1].地址 = "B";
  rows[1].金额 = Money::parseOrZero("1234.5625");
  rows[2].地址 = "C";
  rows[2].金额为空 = true;
  填充年度明细网格(d, rows);
  ASSERT_EQ(d.Rows(), 5);
  const std::vector<std::tuple<int, int, QString>> shown{
      {1, 4, "1500"}, {2, 4, "1234.5625"}, {3, 4, "0.00"}, {4, 1, "合计"}, {4, 4, "2734.56"}};
  for (const auto& [row, col, text] : shown) EXPECT_EQ(d.TextMatrix(row, col), text) << row << "," << col;
  // A unit's rows of no stored amount.
  paidRow(t.db(), "HT9", "01", "202401", "0", at(20));
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_SKRQ = ?", {at(20)});
  paidRow(t.db(), "HT9", "01", "202401", "0.3333", at(21));
  bool found = false;
  for (const 年度明细行& r : 年度单元明细(t.db(), all(), "01", 2024)) {
    if (r.地址 != "中心A座101室") continue;
    found = true;
    EXPECT_FALSE(r.金额为空);  // beside stored amounts the sum is theirs
    EXPECT_EQ(r.金额.toPlainString(), "200.3333");
  }
  EXPECT_TRUE(found);
}

TEST_F(YearlyBreakdown, TheWindowShowsItsWorkFromTheStartOfARunAndExportsModally) {
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  {
    MsgBoxScript boxes;
    boxes.expect("您没有选择管理项目，无法进行统计！");
    w->Command1->click();
    EXPECT_TRUE(boxes.done());
  }
  // A refused run still says it was working, and leaves the pointer normal.
  EXPECT_EQ(w->panelText(4), "请稍候，正在进行统计！");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  w->Check1->setChecked(true);
  w->Check2->setChecked(true);
  w->DTPicker1->setDate(QDate(2024, 1, 1));
  w->DTPicker2->setDate(QDate(2024, 1, 31));
  w->Command1->click();
  EXPECT_EQ(w->panelText(4), "统计完成！");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(w->MSFlexGrid1->Rows() - 1, 1), "实收小计");
  const 导出对话框所见 d = 打开导出对话框([&] { w->Command2->click(); });
  EXPECT_TRUE(d.seen);
  EXPECT_TRUE(d.modal);
  EXPECT_EQ(d.sheet, "项目实收年度汇总统计");
  EXPECT_EQ(d.tag, "收款日期范围：2024年01月01日至2024年01月31日");
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// A refused run leaves the last result in the grid: no item ticked, or a
// range (or a start after the end) without any qualifying row.
TEST_F(YearlyBreakdown, ARefusedRunKeepsTheLastResult) {
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  w->Check1->setChecked(true);
  w->Check2->setChecked(true);
  w->DTPicker1->setDate(QDate(2024, 1, 1));
  w->DTPicker2->setDate(QDate(2024, 1, 31));
  w->Command1->click();
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 4);
  ASSERT_EQ(g.TextMatrix(3, 6), "350.25");
  struct Case {
    const char* name;
    QDate from, to;
    bool items;
    const char* message;
  };
  for (const Case& c : {Case{"an empty range", QDate(2025, 1, 1), QDate(2025, 1, 31), true, "未找到相应记录，无法统计！"},
                        Case{"start after end", QDate(2024, 1, 31), QDate(2024, 1, 1), true, "未找到相应记录，无法统计！"},
                        Case{"no item ticked", QDate(2024, 1, 1), QDate(2024, 1, 31), false,
                             "您没有选择收费项目，无法进行统计！"}}) {
    SCOPED_TRACE(c.name);
    w->Check2->setChecked(c.items);
    w->DTPicker1->setDate(c.from);
    w->DTPicker2->setDate(c.to);
    MsgBoxScript boxes;
    boxes.expect(c.message);
    w->Command1->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 2), "2021年度");
    EXPECT_EQ(g.TextMatrix(3, 6), "350.25");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// "…" on a year cell opens the detail panel over the title and the grid,
// its list at its own height under the panel's title and the two buttons
// under the list; a run that fails leaves the panel closed and the list at
// its height.
TEST_F(YearlyBreakdown, TheDetailPanelIsLaidOverTheGridAndPlacesItsControls) {
  using twips::px;
  // Both pickers start at today: the last day of the month.
  FixedClock day(QDate(2024, 1, 31));
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  user::click(w->Check1);
  user::click(w->Check2);
  user::click(w->Command1);
  ASSERT_GT(w->MSFlexGrid1->Rows(), 2);
  ASSERT_GT(w->MSFlexGrid1->Cols(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 2);
  ASSERT_TRUE(w->Command4->isVisible());
  user::click(w->Command4);
  ASSERT_TRUE(w->Picture2->isVisible());
  EXPECT_EQ(w->panelText(4), "统计完成！");
  QWidget* body = w->body();
  EXPECT_EQ(w->Picture2->geometry(),
            QRect(w->MSFlexGrid1->mapTo(body, QPoint(0, 0)).x(), w->Label2->mapTo(body, QPoint(0, 0)).y(),
                  w->MSFlexGrid1->width(), body->height() - px(20)));
  const int W = w->Picture2->width(), H = w->Picture2->height();
  EXPECT_EQ(w->Label5->geometry().left(), px(10));
  EXPECT_EQ(w->Label5->width(), W - px(10));
  const int top = w->Label5->geometry().bottom() + 1 + px(10);
  EXPECT_EQ(w->MSFlexGrid2->geometry(), QRect(px(10), top, W - px(10), H - top - w->Command5->height() - px(100)));
  EXPECT_TRUE(w->MSFlexGrid2->isVisible());
  EXPECT_EQ(w->Command5->pos(), QPoint(W - w->Command5->width() - px(100), top + w->MSFlexGrid2->height() + px(40)));
  EXPECT_EQ(w->Command6->pos(), QPoint(w->Command5->x() - w->Command6->width() - px(40), w->Command5->y()));
  EXPECT_GE(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(w->MSFlexGrid2->Rows() - 1, 1), "合计");

  // Closed, then a run that fails: the error is shown, the panel stays
  // closed and the list keeps its height.
  user::click(w->Command5);
  ASSERT_FALSE(w->Picture2->isVisible());
  const QRect list = w->MSFlexGrid2->geometry();
  t.db().exec("ALTER TABLE WYZJ RENAME TO WYZJ_暂无");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::clickCell(w->MSFlexGrid1, 1, 2);
    user::click(w->Command4);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_EQ(boxes.calls()[0].title, 程序名());
  }
  t.db().exec("ALTER TABLE WYZJ_暂无 RENAME TO WYZJ");
  EXPECT_FALSE(w->Picture2->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->geometry(), list);
  EXPECT_FALSE(w->MSFlexGrid2->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// "…" stands only on an office's amount cell: a click on 序 or 管理处, or on
// the 实收小计 row, hides it. On the 实收合计 cell it opens every billing
// year of the office, on a year cell that year; the detail reads the dates
// as they stand, and one that finds nothing shows the heading alone.
TEST_F(YearlyBreakdown, TheDetailButtonStandsOnAnOfficesAmountCellAndOpensItsUnits) {
  FixedClock day(QDate(2024, 1, 31));
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  user::type(w->DTPicker1, QDate(2024, 1, 1));
  user::click(w->Check1);
  user::click(w->Check2);
  user::click(w->Command1);
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Cols(), 7);  // 序, 管理处, 2021年度 … 2024年度, 实收合计
  ASSERT_EQ(g->Rows(), 4);  // 01, 02, 实收小计
  struct Click {
    int row, col;
    bool shown;
  };
  const Click clicks[] = {{1, 3, true}, {1, 0, false}, {2, 2, true}, {2, 1, false},
                          {1, 2, true}, {3, 2, false}, {2, 6, true}, {3, 6, false}};
  for (const Click& c : clicks) {
    user::clickCell(g, c.row, c.col);
    EXPECT_EQ(w->Command4->isVisible(), c.shown) << c.row << "," << c.col;
  }

  FlexGrid* d = w->MSFlexGrid2;
  struct Detail {
    int col;
    std::vector<QStringList> rows;  // 地址, 对方单位, 实收金额
  };
  const Detail details[] = {
      {6, {{"中心A座101室", "甲公司", "300.25"}, {"合计", "", "300.25"}}},
      {2, {{"中心A座101室", "甲公司", "100.25"}, {"合计", "", "100.25"}}},
      {5, {{"中心A座101室", "甲公司", "200"}, {"合计", "", "200.00"}}},
  };
  for (const Detail& k : details) {
    SCOPED_TRACE(k.col);
    user::clickCell(g, 1, k.col);
    ASSERT_TRUE(w->Command4->isVisible());
    user::click(w->Command4);
    ASSERT_TRUE(w->Picture2->isVisible());
    std::vector<QStringList> shown;
    for (int r = 1; r < d->Rows(); ++r) shown.push_back({d->TextMatrix(r, 1), d->TextMatrix(r, 2), d->TextMatrix(r, 4)});
    EXPECT_EQ(shown, k.rows);
    user::click(w->Command5);
    EXPECT_FALSE(w->Picture2->isVisible());
  }

  // From the 7th on, the 2021 collection of the 5th is out of the range.
  user::type(w->DTPicker1, QDate(2024, 1, 7));
  user::clickCell(g, 1, 2);
  user::click(w->Command4);
  EXPECT_TRUE(w->Picture2->isVisible());
  EXPECT_EQ(d->Rows(), 1);
  EXPECT_EQ(w->panelText(4), "统计完成！");
  EXPECT_EQ(g->TextMatrix(1, 2), "100.25") << "the breakdown stays as it was";
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// The yearly breakdown lays itself out from the window's size, in twips: the
// left panel 20 above the status bar, the tree down to the date box less 10
// with the box 5 under it, the title and the grid right of the panel across
// the rest of the width, the grid down to the status bar.
TEST_F(YearlyBreakdown, TheWindowFollowsItsResizeSteps) {
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  w->showNormal();
  const auto px = [](int twips) { return twips / 15; };
  for (const QSize size : {QSize(1000, 620), QSize(1300, 760)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    const int W = w->body()->width() * 15, H = w->body()->height() * 15;
    EXPECT_EQ(w->Frame1->height(), px(H - 20));
    EXPECT_EQ(w->TreeView1->height(),
              px(w->Frame1->height() * 15 - w->TreeView1->y() * 15 - w->Picture1->height() * 15 - 10));
    EXPECT_EQ(w->Picture1->y(), px((w->TreeView1->y() + w->TreeView1->height()) * 15 + 5));
    // The tree under the heading of the charge items, the box inside the panel.
    EXPECT_GT(w->TreeView1->y(), w->Check2->geometry().bottom());
    EXPECT_LE(w->Picture1->geometry().bottom(), w->Frame1->height());
    const int right = w->Frame1->x() + w->Frame1->width();
    EXPECT_EQ(w->Label2->x(), right);
    EXPECT_EQ(w->Label2->width(), px(W - right * 15));
    EXPECT_EQ(w->MSFlexGrid1->geometry(), QRect(w->Frame1->width(), w->Label2->geometry().bottom() + 1,
                                                px(W - w->Frame1->width() * 15), px(H - w->Label2->height() * 15)));
    saveScreenshot(w, QString("yearly_breakdown_%1").arg(size.width()));
  }
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// A load whose granted offices cannot be read keeps the department's offices
// it listed before, names the error and leaves the rest of the load undone.
TEST_F(CollectionWindows, ALoadFailingAtTheGrantedOfficesKeepsTheDepartmentsOffices) {
  t.db().exec("DROP TABLE 授权部门");
  frm收款日报表 w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Form_Load();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, 程序名());
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  ASSERT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Combo1->itemText(0), "01 晴廊中心");
  EXPECT_EQ(w.Combo1->itemText(1), "02 晴廊广场");
  EXPECT_EQ(w.Combo1->currentIndex(), -1);
  // The tree and the payment methods come after the offices: not loaded.
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 0);
  EXPECT_EQ(w.Combo2->count(), 0);
}

namespace {
// A press and release of the left button on a widget, as the user clicks it.
void clickWidget(QWidget* c) {
  const QPoint at = c->rect().center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, c->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
  }
}

// The strip's label hides and shows the condition panel; its caption says
// what the next click does, one character a line.
template <class W>
void expectConditionPanelToggle(W& w) {
  w.Form_Load();
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.Label6->text(), "隐藏条件");
  EXPECT_TRUE(w.Picture2->isVisible());
  // Four lines of one character each.
  const QFontMetrics fm(w.Label6->font());
  EXPECT_GE(w.Label6->heightForWidth(w.Label6->width()), 4 * fm.height());
  EXPECT_LT(w.Label6->width(), 2 * fm.horizontalAdvance("隐"));
  const QRect title = w.Label5->geometry(), list = w.Frame2->geometry();
  const int gridWidth = w.MSFlexGrid1->width();
  clickWidget(w.Label6);
  QApplication::processEvents();
  EXPECT_EQ(w.Label6->text(), "显示条件");
  EXPECT_FALSE(w.Picture2->isVisible());
  // The title and the list move left by the panel and widen by it.
  EXPECT_LE(w.Label5->x(), title.x() - w.Picture2->width());
  EXPECT_GE(w.Frame2->width(), list.width() + w.Picture2->width());
  EXPECT_GT(w.MSFlexGrid1->width(), gridWidth);
  clickWidget(w.Label6);
  QApplication::processEvents();
  EXPECT_EQ(w.Label6->text(), "隐藏条件");
  EXPECT_TRUE(w.Picture2->isVisible());
  EXPECT_EQ(w.Label5->geometry(), title);
  EXPECT_EQ(w.Frame2->geometry(), list);
}
}  // namespace

TEST_F(CollectionWindows, TheDailyReportsConditionPanelHidesAndShows) {
  frm收款日报表 w;
  expectConditionPanelToggle(w);
}

// The daily report lays itself out from the window's size, in twips: the
// condition frame 60 above the status bar, the tree down to the panel under
// it less 100, the title and the list right of the strip and the panel, 20
// short of the right edge, the list 50 above the status bar, and the grid 110
// narrower and 240 lower than its frame; after the panel is hidden or shown
// the grid is 100 narrower and 200 lower.
TEST_F(CollectionWindows, TheDailyReportFollowsItsResizeSteps) {
  frm收款日报表 w;
  w.Form_Load();
  w.show();
  const auto px = [](int twips) { return twips / 15; };
  for (const QSize size : {QSize(1000, 620), QSize(1300, 760)}) {
    SCOPED_TRACE(size.width());
    w.resize(size);
    QApplication::processEvents();
    const int W = w.body()->width() * 15, H = w.body()->height() * 15;
    EXPECT_EQ(w.Frame1->height(), px(H - 60));
    const QWidget* panel = w.Frame1->findChild<QWidget*>("Picture1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(w.TreeView1->height(),
              px(w.Frame1->height() * 15 - w.TreeView1->y() * 15 - panel->height() * 15 - 100));
    EXPECT_EQ(panel->y(), w.TreeView1->y() + w.TreeView1->height());
    const int left = w.Picture4->width() + w.Picture2->width();
    EXPECT_EQ(w.Label5->x(), left);
    EXPECT_EQ(w.Label5->width(), px(W - left * 15 - 20));
    EXPECT_EQ(w.Frame2->geometry(), QRect(left, w.Label5->geometry().bottom() + 1, w.Label5->width(),
                                          px(H - w.Label5->height() * 15 - 50)));
    // The grid stands under the frame's caption and ends inside the frame
    // where the lower margin leaves the caption too little room.
    const auto gridHeight = [&](int less) {
      return std::min(px(w.Frame2->height() * 15 - less), w.Frame2->height() - w.MSFlexGrid1->y() - 1);
    };
    EXPECT_EQ(w.MSFlexGrid1->size(), QSize(px(w.Frame2->width() * 15 - 110), gridHeight(240)));
    saveScreenshot(&w, QString("daily_report_%1").arg(size.width()));
    clickWidget(w.Label6);
    QApplication::processEvents();
    EXPECT_EQ(w.Label5->x(), w.Picture4->width());
    EXPECT_EQ(w.Label5->width(), px(W - w.Picture4->width() * 15 - 20));
    EXPECT_EQ(w.MSFlexGrid1->size(), QSize(px(w.Frame2->width() * 15 - 100), gridHeight(200)));
    clickWidget(w.Label6);
    QApplication::processEvents();
    EXPECT_EQ(w.Label5->x(), left);
    EXPECT_EQ(w.MSFlexGrid1->size(), QSize(px(w.Frame2->width() * 15 - 100), gridHeight(200)));
  }
}

TEST_F(CollectionWindows, TheRefundDetailsConditionPanelHidesAndShows) {
  frm收退款明细统计 w;
  expectConditionPanelToggle(w);
}

// Rows collected without a receipt group by their stored collection time: two
// collections of one contract and item on one day at different times are two
// rows (both of that day), the rows of one collection one row over their
// billing months; the twin report groups them alike.
TEST_F(CollectedMoney, RowsWithoutReceiptGroupByTheirCollectionTime) {
  Database& db = t.db();
  db.exec("DELETE FROM WYZJ");
  paidRow(db, "HT1", "01", "202401", "100", at(20, 10));
  paidRow(db, "HT1", "01", "202403", "300", at(20, 10));
  paidRow(db, "HT1", "01", "202402", "200", at(20, 15));
  std::vector<std::pair<QString, Money>> daily;
  for (const 日报行& d : 收款日报统计(db, this->daily()).收款)
    if (d.入库单编号.isEmpty()) {
      daily.push_back({d.摘要, d.金额});
      EXPECT_EQ(d.日期, QDate(2024, 1, 20));
    }
  const std::vector<std::pair<QString, Money>> expected{{"[202401-202403]", Money::fromInt(400)},
                                                        {"[202402-202402]", Money::fromInt(200)}};
  EXPECT_EQ(daily, expected);

  收退款条件 c{"01", QDate(2024, 1, 1), QDate(2024, 1, 31), {"物业费"}, {"现金", "转账"}};
  db.exec("UPDATE SetupSFXM SET 显示名称 = XM");
  std::vector<std::pair<QString, Money>> twin;
  for (const 收退款行& r : 收退款明细统计(db, c))
    if (r.入库单编号.isEmpty()) twin.push_back({"[" + r.摘要.value_or(QString()) + "]", r.金额});
  std::sort(twin.begin(), twin.end());
  EXPECT_EQ(twin, expected);

  // The summary's detail list of the item groups them alike.
  std::vector<std::pair<QString, Money>> detail;
  汇总条件 s = summary(汇总方式::不分部门);
  s.管理处 = 汇总管理处列表(db, {"01 晴廊中心"});
  for (const 明细行& d : 收款汇总明细(db, s, "01", "01"))
    if (d.入库单编号.isEmpty()) {
      detail.push_back({"[" + d.摘要 + "]", d.金额});
      EXPECT_EQ(d.收款日期, QDate(2024, 1, 20));
    }
  std::sort(detail.begin(), detail.end());
  EXPECT_EQ(detail, expected);
}

// The twin reports span a group's summary over the months its rows carry, as
// the daily report does: a row without a month takes no part, and a group of
// such rows alone has no summary.
TEST_F(CollectedMoney, TheTwinReportsSpanOnlyTheStoredMonths) {
  Database& db = t.db();
  db.exec("DELETE FROM WYZJ");
  paidRow(db, "HT1", "01", "202402", "100", at(20, 10));
  paidRow(db, "HT1", "01", "", "300", at(20, 10));
  paidRow(db, "HT1", "01", "", "200", at(20, 15));
  db.exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE ZJ_CNY = ''");
  const std::vector<std::pair<QString, Money>> expected{{"", Money::fromInt(200)},
                                                        {"202402-202402", Money::fromInt(400)}};
  收退款条件 c{"01", QDate(2024, 1, 1), QDate(2024, 1, 31), {"物业费"}, {"现金", "转账"}};
  db.exec("UPDATE SetupSFXM SET 显示名称 = XM");
  std::vector<std::pair<QString, Money>> twin;
  for (const 收退款行& r : 收退款明细统计(db, c))
    if (r.入库单编号.isEmpty()) twin.push_back({r.摘要.value_or(QString()), r.金额});
  std::sort(twin.begin(), twin.end());
  EXPECT_EQ(twin, expected);

  std::vector<std::pair<QString, Money>> detail;
  汇总条件 s = summary(汇总方式::不分部门);
  s.管理处 = 汇总管理处列表(db, {"01 晴廊中心"});
  for (const 明细行& d : 收款汇总明细(db, s, "01", "01"))
    if (d.入库单编号.isEmpty()) detail.push_back({d.摘要, d.金额});
  std::sort(detail.begin(), detail.end());
  EXPECT_EQ(detail, expected);
}
