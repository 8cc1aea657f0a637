#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/catalog.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/receivable_analysis/aging_window.h"
#include "reports/receivable_analysis/receivable_aging.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

using namespace reports::receivable_analysis;
using namespace report_fixture;

namespace {

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

void due(Database& db, const QString& contract, const QString& item, const QString& dueMonth, const QVariant& amount,
         const QVariant& paid = {}, const QString& billMonth = {}) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)",
          {contract, item, dueMonth, billMonth.isEmpty() ? dueMonth : billMonth, amount, paid});
}

Money cellMoney(const QString& text) { return Money::parseOrZero(text.trimmed().remove('%')); }

// Office 01 with contract HT1, item 01 holding the aging cases at M = 202601,
// plus rows that must count nowhere: another office, an unknown contract, an
// unticked item and a row due after M.
class Aging : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    item(db, "01", "物业费", "物业类");
    item(db, "02", "停车费", "停车类");
    contract(db, "HT1", "甲公司", "01", {});
    contract(db, "HT2", "乙公司", "02", {});
    due(db, "HT1", "01", "202512", "1000.00");
    due(db, "HT1", "01", "202512", "500.00", at(2026, 1, 10), "202511");
    due(db, "HT1", "01", "202511", "80.00", at(2025, 12, 5));
    due(db, "HT1", "01", "202507", "200.00");
    due(db, "HT1", "01", "202601", "300.00", at(2026, 1, 20));
    due(db, "HT1", "01", "202601", "400.00", at(2025, 12, 15));
    due(db, "HT1", "01", "202601", "100.00", at(2025, 10, 1));
    // Counted nowhere.
    due(db, "HT2", "01", "202512", "7000.00");
    due(db, "HT9", "01", "202512", "7000.00");
    due(db, "HT1", "02", "202512", "7000.00", at(2026, 1, 3));
    due(db, "HT1", "01", "202602", "7000.00", at(2026, 1, 3));
  }
  账龄条件 cond() const { return {"01", "202601", {"01"}}; }
  mutable TestDatabase t;
};

}  // namespace

TEST(AgingMonths, MoveBackAcrossYearEnds) {
  struct Case { const char* month; int k; const char* expected; };
  const Case cases[] = {
      {"202601", 0, "202601"}, {"202601", 1, "202512"}, {"202601", 4, "202509"}, {"202601", 6, "202507"},
      {"202601", 7, "202506"}, {"202612", 12, "202512"}, {"202603", 2, "202601"},
      {"202613", 1, ""},       {"2026a1", 1, ""},       {"20261", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(前移月份(c.month, c.k), c.expected) << c.month << " - " << c.k;
}

TEST(AgingPaymentMonths, FollowTheRhythmAndRefuseNoPeriod) {
  struct Case { int first; const char* ym; int period; bool expected; };
  const Case cases[] = {
      {3, "202409", 3, true},   {3, "202410", 3, false},  {11, "202602", 3, true},
      {11, "202603", 3, false}, {5, "202604", 12, false}, {5, "202605", 12, true},
      {1, "202607", 1, true},   {3, "202403", -3, false}, {3, "20243", 3, false},
      // Every fifth month from November: two periods on (12 / 5 = 2.4), no third.
      {11, "202611", 5, true},  {11, "202604", 5, true},  {11, "202609", 5, true},
      {11, "202602", 5, false}, {11, "202612", 5, false},
      // Every third month from February: November is the last in the year.
      {2, "202611", 3, true},   {2, "202612", 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isCurrentMonth(c.first, c.ym, c.period), c.expected) << c.first << " " << c.ym << " " << c.period;
}

TEST(AgingPaymentMonths, NoPeriodIsADivisionByZero) { EXPECT_THROW(isCurrentMonth(3, "202409", 0), std::domain_error); }

TEST(AgingFormats, ShowTheTableForms) {
  EXPECT_EQ(格式无整数位(Money::parseOrZero("0.5")), ".50");
  EXPECT_EQ(格式无整数位(Money::parseOrZero("-0.5")), "-.50");
  EXPECT_EQ(格式无整数位(Money::parseOrZero("12.345")), "12.35");
  EXPECT_EQ(格式前空两位(Money::parseOrZero("0.5")), " 0.50");
  EXPECT_EQ(格式百分比(10000), "100.00%");
  EXPECT_EQ(格式百分比(3333), "33.33%");
}

TEST_F(Aging, LinesSubtotalsAndRate) {
  const 账龄表 table = 计算账龄(t.db(), cond());
  // 应收, 物业费, 合计, 上月预收, 未收, 回款率
  const QStringList expected[账龄行数] = {
      {"", "", "", "", "", ""},
      {"200.00", "", "", "", "200.00", ""},
      {"", "", "", "100.00", "", ""},
      {"", "", "", "", "", ""},
      {"1500.00", "500.00", "500.00", "400.00", "1000.00", ""},
      {" 1700.00", " 500.00", " 500.00", " 500.00", " 1200.00", ""},
      {"800.00", "300.00", "300.00", "", "0.00", "100.00%"},
      {" 2500.00", " 800.00", " 800.00", " 500.00", " 1200.00", ""},
  };
  for (int line = 0; line < 账龄行数; ++line) EXPECT_EQ(账龄行文本(table, line), expected[line]) << line;
}

TEST_F(Aging, EveryDrillDownTotalsItsFigure) {
  const 账龄条件 c = cond();
  const 账龄表 table = 计算账龄(t.db(), c);
  int listed = 0;
  for (int line : {0, 1, 2, 3, 4, 6}) {
    const QStringList cells = 账龄行文本(table, line);
    const std::pair<明细列, int> columns[] = {
        {明细列::应收, 0}, {明细列::项目实收, 1}, {明细列::合计, 2}, {明细列::上月预收, 3}, {明细列::未收, 4}};
    for (const auto& [kind, cell] : columns) {
      // 正常小计's 应收 leaves out the rows paid before the month and its
      // empty 上月预收 lists all of them (tested on their own).
      if (line == 正常小计 && (kind == 明细列::应收 || kind == 明细列::上月预收)) continue;
      Money sum;
      const auto rows = 读取账龄明细(t.db(), c, line, kind, "物业费");
      for (const 明细行& r : rows) {
        ASSERT_TRUE(r.金额);
        sum += *r.金额;
        EXPECT_EQ(r.合同编号, "HT1");
      }
      listed += int(rows.size());
      EXPECT_EQ(sum, cellMoney(cells[cell])) << "line " << line << " column " << cell;
    }
  }
  EXPECT_GT(listed, 0);
  EXPECT_TRUE(读取账龄明细(t.db(), c, 逾期小计, 明细列::应收).empty());
  EXPECT_TRUE(读取账龄明细(t.db(), c, 账款总计, 明细列::合计).empty());
}

namespace {
QStringList amounts(const std::vector<明细行>& rows) {
  QStringList out;
  for (const 明细行& r : rows) out << r.金额.value_or(Money()).toString2();
  return out;
}
}  // namespace

TEST_F(Aging, CurrentMonthListsLeaveOutEarlyPaymentsAndShowThemUnderTheEmptyCell) {
  const 账龄条件 c = cond();
  // 应收 of 正常小计 lists only the rows still open at the start of M; its
  // figure (800.00) also holds the two paid before M.
  EXPECT_EQ(amounts(读取账龄明细(t.db(), c, 正常小计, 明细列::应收)), (QStringList{"300.00"}));
  // Its empty 上月预收 cell lists every row of the office due in M.
  due(t.db(), "HT1", "02", "202601", "55.00");
  due(t.db(), "HT2", "01", "202601", "66.00");
  QStringList all = amounts(读取账龄明细(t.db(), c, 正常小计, 明细列::上月预收));
  all.sort();
  EXPECT_EQ(all, (QStringList{"100.00", "300.00", "400.00", "55.00"}));
}

TEST_F(Aging, AdvancePaymentListsCoverUntickedItems) {
  // An item nobody ticked, due in M and paid a month early.
  due(t.db(), "HT1", "02", "202601", "70.00", at(2025, 12, 20));
  const 账龄表 table = 计算账龄(t.db(), cond());
  EXPECT_EQ(账龄行文本(table, 逾期1月)[3], "400.00");
  EXPECT_EQ(amounts(读取账龄明细(t.db(), cond(), 逾期1月, 明细列::上月预收)), (QStringList{"400.00", "70.00"}));
}

TEST_F(Aging, DrillDownRowsCarryTheirColumnsAndOrder) {
  const auto rows = 读取账龄明细(t.db(), cond(), 逾期1月, 明细列::应收);
  ASSERT_EQ(rows.size(), 2u);
  // Ordered by billing month: the row billed in 202511 first.
  EXPECT_EQ(rows[0].收费年月, "202511");
  EXPECT_EQ(rows[0].应收年月, "202512");
  EXPECT_EQ(rows[0].对方单位, "甲公司");
  EXPECT_EQ(rows[0].座落, "甲公司座落");
  EXPECT_EQ(rows[0].项目名称, "物业费");
  EXPECT_EQ(rows[0].收款日期.date(), QDate(2026, 1, 10));
  EXPECT_FALSE(rows[1].收款日期.isValid());
}

TEST_F(Aging, SmallBalanceShowsWithoutLeadingDigit) {
  due(t.db(), "HT1", "01", "202511", "0.50");
  const 账龄表 table = 计算账龄(t.db(), cond());
  EXPECT_EQ(账龄行文本(table, 逾期2月)[4], ".50");
  EXPECT_EQ(账龄行文本(table, 逾期小计)[4], " 1200.50");
}

TEST_F(Aging, NoRowsLeavesOnlyTheZeroTotal) {
  const 账龄表 table = 计算账龄(t.db(), {"01", "203001", {"02"}});
  for (int line = 0; line < 账龄行数 - 1; ++line)
    EXPECT_EQ(账龄行文本(table, line), QStringList(6, QString())) << line;
  EXPECT_EQ(账龄行文本(table, 账款总计), (QStringList{" 0.00", " 0.00", " 0.00", " 0.00", " 0.00", ""}));
}

TEST_F(Aging, ItemsOfOneNameAddIntoEachOfTheirColumns) {
  item(t.db(), "03", "物业费", "物业类");
  item(t.db(), "04", "物业费", "其他类");
  due(t.db(), "HT1", "03", "202512", "60.00", at(2026, 1, 2));
  due(t.db(), "HT1", "04", "202512", "9.00", at(2026, 1, 3));  // not ticked
  const 账龄条件 c{"01", "202601", {"01", "03"}, {"物业费", "物业费"}};
  const 账龄表 table = 计算账龄(t.db(), c);
  // 应收, 01, 03, 合计, 上月预收, 未收, 回款率: each column shows both items,
  // 合计 counts each once.
  EXPECT_EQ(账龄行文本(table, 逾期1月),
            (QStringList{"1560.00", "560.00", "560.00", "560.00", "400.00", "1000.00", ""}));
  EXPECT_EQ(账龄行文本(table, 逾期小计)[1], " 560.00");
  // The column lists the rows of every item of that name, the unticked one too.
  QStringList listed = amounts(读取账龄明细(t.db(), c, 逾期1月, 明细列::项目实收, "物业费"));
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"500.00", "60.00", "9.00"}));
}

TEST_F(Aging, ItemNamedWithABlankKeepsItsCollectionsInItsColumn) {
  t.db().exec("UPDATE SetupSFXM SET XM = '01 物业费' WHERE DH = '01'");
  item(t.db(), "03", "物业费", "物业类");
  due(t.db(), "HT1", "03", "202512", "60.00", at(2026, 1, 2));
  const 账龄条件 c{"01", "202601", {"01", "03"}, {"01 物业费", "物业费"}};
  const 账龄表 table = 计算账龄(t.db(), c);
  // Both columns are headed 物业费: the first adds its own item to the items
  // of that name, the second shows those alone.
  EXPECT_EQ(账龄行文本(table, 逾期1月)[1], "560.00");
  EXPECT_EQ(账龄行文本(table, 逾期1月)[2], "60.00");
  EXPECT_EQ(账龄行文本(table, 逾期1月)[3], "560.00");
  QStringList listed = amounts(读取账龄明细(t.db(), c, 逾期1月, 明细列::项目实收, "物业费", "01"));
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"500.00", "60.00"}));
  EXPECT_EQ(amounts(读取账龄明细(t.db(), c, 逾期1月, 明细列::项目实收, "物业费")), (QStringList{"60.00"}));
}

TEST_F(Aging, AmountsBeyondTwoDecimalsAddUpAsShown) {
  t.db().exec("DELETE FROM WYZJ");
  due(t.db(), "HT1", "01", "202512", "0.3349");
  due(t.db(), "HT1", "01", "202511", "0.3349");
  due(t.db(), "HT1", "01", "202510", "0.3349");
  const 账龄表 table = 计算账龄(t.db(), cond());
  EXPECT_EQ(账龄行文本(table, 逾期1月)[0], "0.33");
  // Three shown cells of 0.33 make 0.99, not the 1.00 of the exact sum.
  EXPECT_EQ(账龄行文本(table, 逾期小计)[0], " 0.99");
  EXPECT_EQ(账龄行文本(table, 账款总计)[0], " 0.99");
}

TEST_F(Aging, ACellIsEmptyOnlyWhenItsSumIsZero) {
  t.db().exec("DELETE FROM WYZJ");
  due(t.db(), "HT1", "01", "202512", "0.004");
  due(t.db(), "HT1", "01", "202601", "0.003");
  const 账龄表 table = 计算账龄(t.db(), cond());
  // 应收, 物业费, 合计, 上月预收, 未收, 回款率: a sum of 0.004 shows 0.00; the
  // subtotal adds the shown 0.00 and so stays empty.
  EXPECT_EQ(账龄行文本(table, 逾期1月), (QStringList{"0.00", "", "", "", ".00", ""}));
  EXPECT_EQ(账龄行文本(table, 逾期小计), (QStringList{"", "", "", "", "", ""}));
  // 正常小计 shows 0.00 as its receivable, so no rate; its balance is shown.
  EXPECT_EQ(账龄行文本(table, 正常小计), (QStringList{"0.00", "", "", "", "0.00", ""}));
}

namespace {
class AgingWindow : public Aging {
 protected:
  void SetUp() override {
    Aging::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }
  static QTreeWidgetItem* node(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
};
}  // namespace

TEST_F(AgingWindow, ChecksRunsAndDrillsDown) {
  frmRpt月应收帐款分析 w;
  w.Form_Load();
  EXPECT_TRUE(w.DTPicker1->calendarPopup());
  ASSERT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Combo1->currentIndex(), -1);
  EXPECT_EQ(w.Grid1->Cols(), 4);
  // Before a run the four headings stand left.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(w.Grid1->FixedAlignment(c), FlexGrid::flexAlignLeftCenter) << c;
  w.DTPicker1->setDate(QDate(2026, 1, 31));
  {
    MsgBoxScript boxes;
    boxes.expect("请选择管理项目！");
    w.Command5_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Combo1->setCurrentIndex(0);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command5_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Grid1->Cols(), 4);  // a refused run lays nothing out
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTreeWidgetItem* fee = node(w.TreeView1, "物业费");
  ASSERT_NE(fee, nullptr);
  fee->setCheckState(0, Qt::Checked);
  w.Command1_Click();
  EXPECT_TRUE(w.Picture2->isVisibleTo(&w));
  w.Command5_Click();
  EXPECT_FALSE(w.Picture2->isVisibleTo(&w));
  EXPECT_EQ(w.panelText(6), "统计完成，请核对！");
  ASSERT_EQ(w.Grid1->Rows(), 10);
  ASSERT_EQ(w.Grid1->Cols(), 8);
  EXPECT_EQ(w.Grid1->TextMatrix(1, 3), "物业费");
  // Headings and line labels take their column's alignment: 序 as its texts
  // come, 内容 left, the amounts right, the collections centred.
  const FlexGrid::Align aligned[] = {FlexGrid::flexAlignGeneral,      FlexGrid::flexAlignLeftCenter,
                                     FlexGrid::flexAlignRightCenter,  FlexGrid::flexAlignCenterCenter,
                                     FlexGrid::flexAlignCenterCenter, FlexGrid::flexAlignRightCenter,
                                     FlexGrid::flexAlignRightCenter,  FlexGrid::flexAlignRightCenter};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(w.Grid1->FixedAlignment(c), aligned[c]) << c;
  EXPECT_EQ(w.Grid1->TextMatrix(6, 1), "逾期1-30天(逾期1个月及以下)");
  EXPECT_EQ(w.Grid1->TextMatrix(6, 2), "1500.00");
  EXPECT_EQ(w.Grid1->TextMatrix(8, 7), "100.00%");
  EXPECT_EQ(w.Grid1->TextMatrix(9, 6), " 1200.00");

  // Cells that cannot be drilled hide the button.
  for (auto [r, c] : {std::pair{1, 3}, {6, 1}, {7, 2}, {9, 2}, {6, 7}}) {
    w.Grid1->setRow(r);
    w.Grid1->setCol(c);
    w.Grid1_Click();
    EXPECT_FALSE(w.Command6->isVisibleTo(&w)) << r << "," << c;
  }
  w.Grid1->setRow(6);
  w.Grid1->setCol(3);
  w.Grid1_Click();
  EXPECT_TRUE(w.Command6->isVisibleTo(&w));
  EXPECT_EQ(w.高亮行(), 6);
  const QColor marked(0xC0, 0xC0, 0xFF);
  EXPECT_EQ(w.Grid1->CellBackColor(6, 2), marked);
  EXPECT_EQ(w.Grid1->CellBackColor(6, 6), marked);
  // The first highlight leaves the rate cell alone.
  EXPECT_NE(w.Grid1->CellBackColor(6, 7), marked);
  w.Command6_Click();
  EXPECT_TRUE(w.Picture4->isVisibleTo(&w));
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 0), "1");
  EXPECT_EQ(w.Grid2->TextMatrix(1, 7), "500.00");
  EXPECT_EQ(w.Grid2->TextMatrix(1, 8), "2026-01-10");
  EXPECT_EQ(w.Grid2->TextMatrix(2, 1), "合计");
  EXPECT_EQ(w.Grid2->TextMatrix(2, 7), "500.00");
  // The advance payments list plain amounts.
  w.Command8_Click();
  EXPECT_FALSE(w.Picture4->isVisibleTo(&w));
  w.Grid1->setRow(4);
  w.Grid1->setCol(5);
  w.Grid1_Click();
  // Later highlights paint the whole line, rate cell included, and clear the last one.
  EXPECT_EQ(w.Grid1->CellBackColor(4, 7), marked);
  EXPECT_NE(w.Grid1->CellBackColor(6, 2), marked);
  EXPECT_NE(w.Grid1->CellBackColor(6, 7), marked);
  w.Command6_Click();
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 7), "100");
  EXPECT_EQ(w.Grid2->TextMatrix(2, 7), "100.00");
  saveScreenshot(&w, "receivable_aging_detail");
  w.Command7_Click();
  auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text1[1]->text(), "(晴廊中心)应收帐款明细清单");
  EXPECT_EQ(x->Tag, "统计年月:2026年01月");
  x->close();
  w.Command8_Click();

  // Conditions changed in the panel and left with 取消 are what the old
  // table's cells list and what the exports are named by.
  w.Command1_Click();
  w.DTPicker1->setDate(QDate(2026, 2, 1));
  w.Command4_Click();
  w.Grid1->setRow(6);
  w.Grid1->setCol(2);
  w.Grid1_Click();
  w.Command6_Click();
  // 逾期1-30天 now means due in 202601 and still open in 202602: nothing,
  // so the panel stays hidden and the list keeps its heading alone.
  EXPECT_FALSE(w.Picture4->isVisibleTo(&w));
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.panelText(6), "正在统计，请稍候...");
  w.Command1_Click();
  w.Combo1->setCurrentIndex(1);
  w.Command4_Click();
  w.Command2_Click();
  EXPECT_EQ(x->Text1[1]->text(), "(晴廊广场)应收帐款分析");
  EXPECT_EQ(x->Tag, "统计年月:2026年02月");
  x->close();
  // With no item ticked the drill-down refuses as the run does.
  w.Command1_Click();
  fee->setCheckState(0, Qt::Unchecked);
  w.Command4_Click();
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AgingWindow, ItemNamedWithABlankStillShowsItsCollections) {
  t.db().exec("UPDATE SetupSFXM SET XM = '01 物业费' WHERE DH = '01'");
  frmRpt月应收帐款分析 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  w.DTPicker1->setDate(QDate(2026, 1, 1));
  w.Check1->setChecked(true);
  w.Command5_Click();
  ASSERT_EQ(w.Grid1->Cols(), 9);  // both items, 停车类 first
  EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "物业费");
  EXPECT_EQ(w.Grid1->TextMatrix(6, 4), "500.00");
  EXPECT_EQ(w.Grid1->TextMatrix(6, 3), "7000.00");  // 停车费 paid in January
  EXPECT_EQ(w.Grid1->TextMatrix(6, 5), "7500.00");
  // Its cell lists its own rows.
  w.Grid1->setRow(6);
  w.Grid1->setCol(4);
  w.Grid1_Click();
  w.Command6_Click();
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 4), "01 物业费");
  EXPECT_EQ(w.Grid2->TextMatrix(2, 7), "500.00");
  // A completed list gives the pointer back.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The office list: the department's offices, then the granted commercial
// ones (an office both the department's and granted stands twice); with the
// special audit right every commercial office alone. A load whose granted
// offices cannot be read keeps the department's and skips the rest.
TEST_F(AgingWindow, OfficeListIsTheDepartmentsThenTheGrantedOnes) {
  Database& db = t.db();
  office(db, "03", "晴廊东区", "");
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('04', '晴廊仓库', 0)");
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'DX' WHERE GYD_DH IN ('01', '03', '04')");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'DX', '项目部', 'dede')");
  struct Case {
    bool special, failing;
    QStringList offices;
    int boxes, treeNodes;
  };
  const Case cases[] = {
      {false, false, {"01 晴廊中心", "02 晴廊广场", "03 晴廊东区", "01 晴廊中心"}, 0, 2},
      {true, false, {"01 晴廊中心", "02 晴廊广场", "03 晴廊东区"}, 0, 2},
      {false, true, {"01 晴廊中心", "02 晴廊广场"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offices.join(QChar(0x2c)).toStdString());
    专项审核权限 = c.special;
    if (c.failing) db.exec("DROP TABLE 授权部门");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    auto w = std::make_unique<frmRpt月应收帐款分析>();
    w->Form_Load();
    QStringList listed;
    for (int i = 0; i < w->Combo1->count(); ++i) listed << w->Combo1->itemText(i);
    EXPECT_EQ(listed, c.offices);
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    EXPECT_EQ(int(boxes.texts().size()), c.boxes);
    // The tree comes after the offices: a failed load does not reach it.
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), c.treeNodes);
  }
}

TEST_F(AgingWindow, FailedRunLeavesTheTableLaidOutWithoutFiguresAndThePanelOpen) {
  frmRpt月应收帐款分析 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  w.DTPicker1->setDate(QDate(2026, 1, 1));
  w.Check1->setChecked(true);
  w.Command5_Click();
  ASSERT_EQ(w.Grid1->Rows(), 10);
  ASSERT_EQ(w.Grid1->TextMatrix(6, 2), "8500.00");
  w.Command1_Click();
  数据库连接 = Database();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command5_Click();
  EXPECT_EQ(boxes.texts().size(), 1);
  ASSERT_EQ(w.Grid1->Rows(), 10);
  EXPECT_EQ(w.Grid1->TextMatrix(6, 1), "逾期1-30天(逾期1个月及以下)");
  EXPECT_EQ(w.Grid1->TextMatrix(6, 2), "");
  EXPECT_EQ(w.Grid1->TextMatrix(9, 2), "");
  EXPECT_TRUE(w.Picture2->isVisibleTo(&w));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w.panelText(6), "正在统计，请稍候...");
}

// The window as the clerk meets it: the table of four headings exported as
// it stands before any run, an ended item offered in the tree, a ticked
// category without ticked items adding no column, one 实收 heading over the
// item and 合计 columns, and the office locator running through its hits.
TEST_F(AgingWindow, ExportBeforeARunTheTreeTheLayoutAndTheLocator) {
  FixedClock day(QDate(2026, 1, 9));  // the report month starts as 202601
  Database& db = t.db();
  office(db, "03", "晴廊东区");
  db.exec("UPDATE SetupSFXM SET 终止日期 = ? WHERE DH = '02'", {at(2025, 6, 30)});
  frmRpt月应收帐款分析 w;
  w.Form_Load();
  w.resize(1100, 700);
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.Combo1->count(), 3);

  // Before any run, with no office: the four headings, the title "()".
  user::click(w.Command2);
  auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Grid.data(), w.Grid1);
  EXPECT_EQ(w.Grid1->Cols(), 4);
  EXPECT_EQ(x->Text1[1]->text(), "()应收帐款分析");
  EXPECT_EQ(x->Text1[2]->text(), "应收帐款分析");
  EXPECT_EQ(x->Tag, "统计年月:2026年01月");
  x->close();
  w.activateWindow();
  QApplication::processEvents();

  // The three buttons stand edge to edge, 1400 twips in from the right.
  EXPECT_EQ(w.Command3->x(), w.Picture1->width() - 1400 / 15);
  EXPECT_EQ(w.Command2->x() + w.Command2->width(), w.Command3->x());
  EXPECT_EQ(w.Command1->x() + w.Command1->width(), w.Command2->x());

  // The locator: three offices hold the keyword, then the end, then the first again.
  user::click(w.Command1);
  user::type(w.Text13, "晴廊");
  for (int hit = 0; hit < 3; ++hit) {
    user::click(w.Command27);
    EXPECT_EQ(w.Combo1->currentIndex(), hit);
    EXPECT_EQ(w.Command27->text(), "下一个");
  }
  {
    MsgBoxScript boxes;
    boxes.expect("定位结束！", vbOK, "系统提示");
    user::click(w.Command27);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Command27->text(), "定位");
  EXPECT_EQ(w.Combo1->currentIndex(), 2);
  user::click(w.Command27);
  EXPECT_EQ(w.Combo1->currentIndex(), 0);

  // The ended item stands in the tree; its category is ticked, its item
  // cleared again, and only 物业费 of the other category counts.
  QTreeWidgetItem* parking = node(w.TreeView1, "停车费");
  QTreeWidgetItem* parkingClass = node(w.TreeView1, "停车类");
  ASSERT_NE(parking, nullptr);
  ASSERT_NE(parkingClass, nullptr);
  user::tickNode(w.TreeView1, parkingClass);
  EXPECT_EQ(parking->checkState(0), Qt::Checked);
  user::tickNode(w.TreeView1, parking);
  EXPECT_EQ(parking->checkState(0), Qt::Unchecked);
  EXPECT_EQ(parkingClass->checkState(0), Qt::Checked);
  user::tickNode(w.TreeView1, node(w.TreeView1, "物业费"));
  {
    MsgBoxScript boxes;
    user::click(w.Command5);
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w.Grid1->Cols(), 8);
  ASSERT_EQ(w.Grid1->Rows(), 10);
  EXPECT_EQ(w.Grid1->RowTexts(1), (QStringList{"序", "内容", "应收", "物业费", "合计", "上月预收", "未收账款", "回款率"}));
  const QString collected = "实收" + QString(11, ' ');
  EXPECT_EQ(w.Grid1->TextMatrix(0, 3), collected);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 4), collected);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 7), "回款率" + QString(4, ' '));
  EXPECT_EQ(w.Grid1->MergedRange(0, 3), QRect(3, 0, 2, 1));
  for (int c : {0, 1, 2, 5, 6, 7}) EXPECT_TRUE(w.Grid1->MergeCol(c)) << c;
  for (int c : {3, 4}) EXPECT_FALSE(w.Grid1->MergeCol(c)) << c;
  EXPECT_EQ(w.Grid1->TextMatrix(9, 0), "8");
  EXPECT_EQ(w.Grid1->TextMatrix(9, 1), "应收账款总计");

  // With nothing ticked the layout returns at once: the table stays.
  const QString figure = w.Grid1->TextMatrix(6, 2);
  EXPECT_FALSE(figure.isEmpty());
  user::click(w.Command1);
  user::click(w.Check1);
  user::click(w.Check1);
  for (QTreeWidgetItem* n : w.TreeView1->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
    ASSERT_EQ(n->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(w.布置分析表格());
  EXPECT_EQ(w.Grid1->Cols(), 8);
  EXPECT_EQ(w.Grid1->Rows(), 10);
  EXPECT_EQ(w.Grid1->TextMatrix(6, 2), figure);
  EXPECT_EQ(w.Grid1->TextMatrix(1, 3), "物业费");
}

TEST(AgingDemo, DemoOfficeShowsEveryKindOfRowAndListsAddUp) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  const 账龄条件 c{"01", "202612", {"01", "02"}};
  const 账龄表 table = 计算账龄(db, c);
  auto contains = [&](int line, 明细列 kind, const QString& contract, const char* amount) {
    for (const 明细行& r : 读取账龄明细(db, c, line, kind))
      if (r.合同编号 == contract && r.金额 == Money::parseOrZero(amount)) return true;
    return false;
  };
  EXPECT_TRUE(contains(逾期4到6月, 明细列::合计, "HT2026-5502", "3000"));     // terminated, paid late
  EXPECT_TRUE(contains(逾期6月以上, 明细列::未收, "HT2026-5502", "600"));
  EXPECT_TRUE(contains(逾期6月以上, 明细列::上月预收, "HT2026-5501", "800"));  // paid eight months early
  EXPECT_TRUE(contains(逾期1月, 明细列::上月预收, "HT2026-5501", "2000"));
  EXPECT_TRUE(contains(正常小计, 明细列::未收, "HT2026-5501", "1200"));
  EXPECT_FALSE(contains(逾期3月, 明细列::应收, "HT2026-5501", "1200"));       // paid before the month
  for (int line : {0, 1, 2, 3, 4, 6}) {
    const QStringList cells = 账龄行文本(table, line);
    const std::pair<明细列, int> columns[] = {{明细列::应收, 0}, {明细列::合计, 3}, {明细列::上月预收, 4}, {明细列::未收, 5}};
    for (const auto& [kind, cell] : columns) {
      // 上月预收 lists every item of the office; 正常小计's 应收 leaves out the
      // rows paid before the month.
      if (kind == 明细列::上月预收 || (line == 正常小计 && kind == 明细列::应收)) continue;
      Money sum;
      for (const 明细行& r : 读取账龄明细(db, c, line, kind)) sum += r.金额.value_or(Money());
      EXPECT_EQ(sum, cellMoney(cells[cell])) << line << " " << cell;
    }
  }
  ASSERT_TRUE(table.回款率);
}

TEST_F(Aging, PaymentTermsListTheMonthsOnePaymentCovers) {
  Database& db = t.db();
  const qint64 id = dbvalue::integer(db.scalar("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT1'"));
  db.exec("INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月) "
          "VALUES (?, '01', '2026-02-01 00:00:00', '2027-12-31 00:00:00', 3, ?)",
          {id, QVariant()});
  due(db, "HT1", "01", "202611", "100.00", at(2026, 10, 5));
  due(db, "HT1", "01", "202612", "200.00");
  due(db, "HT1", "01", "202701", "300.00", at(2026, 11, 2));
  due(db, "HT1", "01", "202702", "400.00");
  auto months = [&](const QDate& date, int line, int passes = 0) {
    QStringList out;
    for (const 支付月记录& r : 支付月明细(db, "01", {"01"}, date, line, passes)) out << r.收费年月 + "=" + r.金额.toString2();
    return out;
  };
  // February, May, August, November are payment months; an empty 含本月 includes the month.
  EXPECT_EQ(months(QDate(2026, 11, 15), -1), (QStringList{"202611=100.00", "202612=200.00", "202701=300.00"}));
  EXPECT_TRUE(months(QDate(2026, 12, 15), -1).isEmpty());
  // Paid one month early: the bucket of 逾期1-30天.
  EXPECT_EQ(months(QDate(2026, 11, 15), 逾期1月), (QStringList{"202611=100.00"}));
  EXPECT_EQ(months(QDate(2026, 11, 15), -1, 1).size(), 6);
  db.exec("UPDATE 合同支付方式设置 SET 含本月 = 0");
  EXPECT_EQ(months(QDate(2026, 11, 15), 正常小计), (QStringList{"202612=200.00", "202701=300.00", "202702=400.00"}));
  // A period of 0 has no payment month; terms without an end are not considered.
  db.exec("UPDATE 合同支付方式设置 SET 支付月份数 = 0");
  EXPECT_TRUE(months(QDate(2026, 11, 15), -1).isEmpty());
  db.exec("UPDATE 合同支付方式设置 SET 支付月份数 = 3, 结束日期 = NULL");
  EXPECT_TRUE(months(QDate(2026, 11, 15), -1).isEmpty());
}

// The payment-terms listing in the detail grid: one numbered row per record
// kept in 明细记录表, a total line, the contract's cells merged; a month that
// is no payment month lists nothing and still merges and fits the grid.
TEST_F(AgingWindow, PaymentTermsListingFillsTheDetailGridAndItsRecords) {
  Database& db = t.db();
  const qint64 id = dbvalue::integer(db.scalar("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT1'"));
  db.exec("INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月) "
          "VALUES (?, '01', '2026-02-01 00:00:00', '2027-12-31 00:00:00', 3, 0)",
          {id});
  due(db, "HT1", "01", "202612", "200.00");
  due(db, "HT1", "01", "202701", "300.005", at(2026, 11, 2));
  due(db, "HT1", "01", "202702", "400.00");
  frmRpt月应收帐款分析 w;
  w.Form_Load();
  ASSERT_LE(w.Grid1->Rows() - w.Grid1->Row(), 3);  // a line without a paid-month condition
  w.DTPicker1->setDate(QDate(2026, 11, 15));
  // The detail list merges its item column (4); the listing does not.
  w.Grid2->setMergeCol(4, true);
  w.支付月明细统计("01", {"01"});
  for (int c = 0; c < w.Grid2->Cols(); ++c) EXPECT_EQ(w.Grid2->MergeCol(c), c >= 1 && c <= 3) << c;
  ASSERT_EQ(w.明细记录表.size(), 3u);
  ASSERT_EQ(w.Grid2->Rows(), 5);
  const QString months[] = {"202612", "202701", "202702"};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(w.Grid2->TextMatrix(r, 0), QString::number(r));
    EXPECT_EQ(w.Grid2->TextMatrix(r, 1), "HT1");
    EXPECT_EQ(w.Grid2->TextMatrix(r, 4), "01 物业费");
    EXPECT_EQ(w.Grid2->TextMatrix(r, 5), "2026-02-01");
    EXPECT_EQ(w.Grid2->TextMatrix(r, 6), "3");
    EXPECT_EQ(w.Grid2->TextMatrix(r, 7), "否");
    EXPECT_EQ(w.Grid2->TextMatrix(r, 8), months[r - 1]);
    EXPECT_EQ(w.明细记录表[size_t(r - 1)].收费年月, months[r - 1]);
  }
  EXPECT_EQ(w.Grid2->TextMatrix(2, 9), "300.01");
  EXPECT_EQ(w.Grid2->TextMatrix(2, 10), "2026-11-02");
  EXPECT_EQ(w.Grid2->TextMatrix(1, 10), "");
  EXPECT_EQ(w.Grid2->TextMatrix(4, 1), "合计");
  EXPECT_EQ(w.Grid2->TextMatrix(4, 9), "900.01");
  EXPECT_EQ(w.Grid2->MergeCells(), FlexGrid::flexMergeRestrictColumns);
  // December is no payment month of these terms: the grid and the records
  // are emptied, and the grid is merged and fitted all the same.
  w.Grid2->setMergeCells(FlexGrid::flexMergeNever);
  w.DTPicker1->setDate(QDate(2026, 12, 15));
  w.支付月明细统计("01", {"01"});
  EXPECT_TRUE(w.明细记录表.empty());
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_EQ(w.Grid2->MergeCells(), FlexGrid::flexMergeRestrictColumns);
}

// Monthly terms cover one month: the report month when a payment includes
// its own month, else the month after it.
TEST_F(Aging, MonthlyTermsCoverTheReportMonthOrTheNextOne) {
  Database& db = t.db();
  const qint64 id = dbvalue::integer(db.scalar("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT1'"));
  db.exec("INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月) "
          "VALUES (?, '01', '2026-01-01 00:00:00', '2027-12-31 00:00:00', 1, 1)",
          {id});
  due(db, "HT1", "01", "202610", "10.00");
  due(db, "HT1", "01", "202611", "20.00");
  due(db, "HT1", "01", "202612", "30.00");
  auto months = [&] {
    QStringList out;
    for (const 支付月记录& r : 支付月明细(db, "01", {"01"}, QDate(2026, 11, 15), -1)) out << r.收费年月;
    return out;
  };
  EXPECT_EQ(months(), QStringList{"202611"});
  db.exec("UPDATE 合同支付方式设置 SET 含本月 = 0");
  EXPECT_EQ(months(), QStringList{"202612"});
}
