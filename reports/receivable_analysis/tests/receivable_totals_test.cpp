#include <gtest/gtest.h>

#include <QApplication>
#include <set>

#include "app/catalog.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "reports/receivable_analysis/receivable_totals.h"
#include "reports/receivable_analysis/receivable_totals_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::receivable_analysis;
using namespace report_fixture;

namespace {

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(11, 0)); }

// Office 01 with buildings B1 and B2, office 02 with B3. HT1 (office 01)
// lets a unit in B1 (its first) and one in B2; HT2 (office 01) one in B2;
// HT3 belongs to office 02 but lets a unit in B1.
class Totals : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    item(db, "01", "租金", "日常");
    item(db, "02", "物业费", "日常");
    b1 = building(db, "01", "B1", "中心B1座");
    b2 = building(db, "01", "B2", "中心B2座");
    b3 = building(db, "02", "B3", "广场B3座");
    const qint64 u1 = unit(db, b1, "101"), u2 = unit(db, b2, "201"), u3 = unit(db, b2, "202"),
                 u4 = unit(db, b1, "102");
    contract(db, "HT1", "甲公司", "01", {u2, u1});
    contract(db, "HT2", "乙公司", "01", {u3});
    contract(db, "HT3", "丙公司", "02", {u4});
    struct R { const char* contract; const char* item; const char* month; const char* amount; QVariant paid;
               const char* method; const char* type; };
    const R rows[] = {
        {"HT1", "01", "202601", "100.00", at(2026, 1, 3), "现金", "01"},
        {"HT1", "01", "202602", "200.00", {}, nullptr, "01"},
        {"HT1", "02", "202601", "50.00", at(2026, 1, 4), "转账", "02"},
        {"HT2", "01", "202601", "300.00", at(2026, 2, 1), "转账", "01"},
        {"HT3", "01", "202601", "400.00", {}, nullptr, "01"},
        {"HT1", "01", "202612", "9000.00", {}, nullptr, "01"},  // after the range
    };
    for (const R& r : rows)
      db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式, FWXZ_DH) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {r.contract, r.item, r.month, r.amount, r.paid, r.method ? QVariant(r.method) : QVariant(), r.type});
  }
  应收统计条件 cond(统计方式 m) const {
    应收统计条件 c;
    c.方式 = m;
    c.管理处 = {"01", "02"};
    c.楼 = {b1, b2};
    c.项目代号 = {"01", "02"};
    c.起始年月 = "202601";
    c.结束年月 = "202606";
    return c;
  }
  static QStringList lines(const std::vector<应收统计行>& rows, 统计方式 m) {
    QStringList out;
    int n = 0;
    for (const 应收统计行& r : rows) out << 应收统计行文本(r, ++n, m).join('|');
    return out;
  }
  qint64 b1 = 0, b2 = 0, b3 = 0;
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  mutable TestDatabase t;
};

}  // namespace

TEST_F(Totals, ThreeGroupingModes) {
  EXPECT_EQ(lines(应收帐款统计(t.db(), cond(统计方式::按区域)), 统计方式::按区域),
            (QStringList{"1|晴廊中心|物业费|50.00||", "2|晴廊中心|租金|600.00||", "3|晴廊广场|租金|400.00||"}));
  // A contract counts under the building of its first unit, under its own office.
  EXPECT_EQ(lines(应收帐款统计(t.db(), cond(统计方式::按楼号)), 统计方式::按楼号),
            (QStringList{"1|晴廊中心|中心B1座|物业费|50.00||", "2|晴廊中心|中心B1座|租金|300.00||",
                         "3|晴廊中心|中心B2座|租金|300.00||", "4|晴廊广场|中心B1座|租金|400.00||"}));
  EXPECT_EQ(lines(应收帐款统计(t.db(), cond(统计方式::按合同)), 统计方式::按合同),
            (QStringList{"1|晴廊中心|中心B1座|HT1|甲公司|甲公司座落|物业费|50.00||",
                         "2|晴廊中心|中心B1座|HT1|甲公司|甲公司座落|租金|300.00||",
                         "3|晴廊中心|中心B2座|HT2|乙公司|乙公司座落|租金|300.00||",
                         "4|晴廊广场|中心B1座|HT3|丙公司|丙公司座落|租金|400.00||"}));
  应收统计条件 onlyB2 = cond(统计方式::按楼号);
  onlyB2.楼 = {b2};
  EXPECT_EQ(lines(应收帐款统计(t.db(), onlyB2), 统计方式::按楼号), (QStringList{"1|晴廊中心|中心B2座|租金|300.00||"}));
}

// A group beyond the bound of a database sum (database.h): 100 billion and
// 10,000 rows of one cent. SQLite's double sum would lose about 5 of the cents;
// the total is exact on either engine.
TEST_F(Totals, AGroupBeyondTheBoundOfADoubleSumStaysExact) {
  Database& db = t.db();
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT1', '01', '202603', ?, '01')",
          {Money::parse("100000000000.00")->toVariant()});
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) "
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
          "SELECT 'HT1', '01', '202604', 0.01, '01' FROM n");
  EXPECT_EQ(lines(应收帐款统计(t.db(), cond(统计方式::按区域)), 统计方式::按区域),
            (QStringList{"1|晴廊中心|物业费|50.00||", "2|晴廊中心|租金|100000000700.00||", "3|晴廊广场|租金|400.00||"}));
}

// A group whose rows carry no amount shows an empty 应收金额, not 0.00; one
// amount in the group gives its sum.
TEST_F(Totals, AGroupWithoutAnyAmountShowsAnEmptyCell) {
  Database& db = t.db();
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT3', '02', '202603', NULL, '01')");
  EXPECT_EQ(lines(应收帐款统计(db, cond(统计方式::按区域)), 统计方式::按区域),
            (QStringList{"1|晴廊中心|物业费|50.00||", "2|晴廊中心|租金|600.00||", "3|晴廊广场|物业费|||",
                         "4|晴廊广场|租金|400.00||"}));
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT3', '02', '202604', '0.00', '01')");
  EXPECT_EQ(lines(应收帐款统计(db, cond(统计方式::按区域)), 统计方式::按区域).at(2), "3|晴廊广场|物业费|0.00||");
}

TEST_F(Totals, PaymentMethodsNarrowTheRowsAndTheSumStaysUnder应收金额) {
  应收统计条件 c = cond(统计方式::按区域);
  c.付款方式 = QStringList{"转账"};
  EXPECT_EQ(lines(应收帐款统计(t.db(), c), 统计方式::按区域),
            (QStringList{"1|晴廊中心|物业费|50.00||", "2|晴廊中心|租金|300.00||"}));
  // A method only a row not yet paid carries counts that row too.
  t.db().exec("UPDATE WYZJ SET 收款方式 = '现金' WHERE 合同编号 = 'HT3'");
  c.付款方式 = QStringList{"现金"};
  EXPECT_EQ(lines(应收帐款统计(t.db(), c), 统计方式::按区域),
            (QStringList{"1|晴廊中心|租金|100.00||", "2|晴廊广场|租金|400.00||"}));
}

TEST_F(Totals, PropertyTypesAndMonthRangeNarrowTheRows) {
  应收统计条件 c = cond(统计方式::按区域);
  c.物业类型 = {"02"};
  EXPECT_EQ(lines(应收帐款统计(t.db(), c), 统计方式::按区域), (QStringList{"1|晴廊中心|物业费|50.00||"}));
  c = cond(统计方式::按区域);
  c.起始年月 = "202606";
  c.结束年月 = "202601";
  EXPECT_TRUE(应收帐款统计(t.db(), c).empty());
  c.起始年月 = "202512";
  c.结束年月 = "202701";
  EXPECT_EQ(lines(应收帐款统计(t.db(), c), 统计方式::按区域).value(1), "2|晴廊中心|租金|9600.00||");
}

namespace {
class TotalsWindow : public Totals {
 protected:
  void SetUp() override {
    Totals::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    t.db().exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('转账')");
  }
  void TearDown() override { 数据库连接 = Database(); }
};
}  // namespace

TEST_F(TotalsWindow, ModesChecksLinkageAndExport) {
  frm应收帐款统计 w;
  w.Form_Load();
  EXPECT_TRUE(w.DTPicker1->calendarPopup());
  EXPECT_TRUE(w.DTPicker2->calendarPopup());
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_FALSE(w.TreeView1->isEnabled());
  EXPECT_EQ(w.DTPicker1->date().toString("yyyyMM"), Clock::today().toString("yyyyMM"));
  ASSERT_EQ(w.List2->count(), 2);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
  QTreeWidgetItem* office01 = w.TreeView1->topLevelItem(0);
  ASSERT_EQ(office01->childCount(), 2);

  w.Option1[0]->setChecked(true);
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.TreeView1->isEnabled());
  // Ticking an office ticks its buildings while 节点联动 is ticked.
  office01->setCheckState(0, Qt::Checked);
  EXPECT_EQ(office01->child(1)->checkState(0), Qt::Checked);
  office01->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(office01->child(0)->checkState(0), Qt::Unchecked);
  w.Check7->setChecked(false);
  office01->child(0)->setCheckState(0, Qt::Checked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择区域！");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  office01->setCheckState(0, Qt::Checked);
  EXPECT_EQ(office01->child(1)->checkState(0), Qt::Unchecked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check2->setChecked(true);  // ticks the whole item tree
  w.DTPicker1->setDate(QDate(2026, 1, 1));
  w.DTPicker2->setDate(QDate(2026, 6, 1));
  w.Option2[1]->setChecked(true);
  EXPECT_TRUE(w.Check3->isChecked());
  EXPECT_TRUE(w.List2->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("请选择付款方式！");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check6->setChecked(true);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
  // The rows of the chosen methods, summed under 应收金额.
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 3), "400.00");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 4), "");
  // Back to the receivable: the chosen methods no longer apply.
  w.Option2[0]->setChecked(true);
  EXPECT_FALSE(w.Check3->isEnabled());
  w.Option1[2]->setChecked(true);
  office01->child(0)->setCheckState(0, Qt::Checked);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Cols(), 10);
  EXPECT_EQ(w.MSFlexGrid1->FixedCols(), 4);
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);  // HT1's two items and HT3, all in B1
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 7), "300.00");

  w.Command5_Click();
  auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text1[1]->text(), "应收帐款综合统计");
  EXPECT_EQ(x->Grid1->Cols(), 10);
  x->close();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// 统计 can be pressed before a grouping mode is chosen: the item check still
// speaks, and with items ticked nothing is counted and the grid stays as it
// was.
TEST_F(TotalsWindow, WithoutAGroupingModeOnlyTheItemsAreChecked) {
  frm应收帐款统计 w;
  w.Form_Load();
  const QString heading = w.MSFlexGrid1->TextMatrix(0, 1);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command1->click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check2->click();   // ticks the whole item tree
  MsgBoxScript boxes;  // no message
  w.Command1->click();
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 1), heading);
  EXPECT_FALSE(w.TreeView1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window's cascade gives the whole subtree under a node the node's tick,
// whatever 节点联动 shows; the node's office stays as it is.
TEST_F(TotalsWindow, TheCascadeTicksAndUnticksTheWholeSubtree) {
  frm应收帐款统计 w;
  w.Form_Load();
  w.Check7->setChecked(false);
  QTreeWidgetItem* office01 = w.TreeView1->topLevelItem(0);
  ASSERT_EQ(office01->childCount(), 2);
  for (bool ticked : {true, false}) {
    office01->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    // 节点联动 unticked: the office alone has changed.
    EXPECT_EQ(office01->child(0)->checkState(0), ticked ? Qt::Unchecked : Qt::Checked) << ticked;
    w.子节点联动(office01);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(office01->child(i)->checkState(0), ticked ? Qt::Checked : Qt::Unchecked) << ticked << i;
    EXPECT_EQ(w.TreeView1->topLevelItem(1)->checkState(0), Qt::Unchecked) << ticked;
  }
  // A building passes nothing to its office.
  w.子节点联动(office01->child(0));
  EXPECT_EQ(office01->checkState(0), Qt::Unchecked);
}

// On a resize 条件 takes the client width less the office tree and 200
// twips, and the grid the client width less 20 twips; hiding the conditions
// puts the grid 10 twips under the top over the freed height.
TEST_F(TotalsWindow, TheConditionsAndTheGridFollowTheWindowsWidth) {
  frm应收帐款统计 w;
  w.Form_Load();
  w.show();
  for (const QSize size : {QSize(1200, 700), QSize(1500, 820)}) {
    w.resize(size);
    QApplication::processEvents();
    const int W = w.body()->width(), H = w.body()->height();
    EXPECT_EQ(w.Frame1->width(), W - w.TreeView1->width() - 200 / 15);
    EXPECT_LE(w.Frame1->geometry().right(), w.Picture2->width());
    EXPECT_EQ(w.MSFlexGrid1->width(), W - 20 / 15);
    EXPECT_EQ(w.MSFlexGrid1->y(), w.Picture2->height());
    EXPECT_EQ(w.MSFlexGrid1->height(), H - w.Picture2->height() - w.Picture4->height());
  }
  user::click(w.Command6);
  EXPECT_EQ(w.Command6->text(), "显示条件");
  const int H = w.body()->height();
  EXPECT_EQ(w.MSFlexGrid1->y(), 10 / 15);
  EXPECT_EQ(w.MSFlexGrid1->height(), H - 10 / 15 - w.Picture4->height());
  user::click(w.Command6);
  EXPECT_EQ(w.MSFlexGrid1->y(), w.Picture2->height());
}

// The office column merges from the first 按楼号 or 按合同 run on, also in a
// later 按区域 run, which switches no merging itself; a refused run leaves
// the grid as the last run filled it.
TEST_F(TotalsWindow, TheOfficeColumnMergesFromTheFirstBuildingRunOn) {
  frm应收帐款统计 w;
  w.Form_Load();
  w.show();
  QApplication::processEvents();
  FlexGrid* g = w.MSFlexGrid1;
  user::click(w.Option1[0]);
  QTreeWidgetItem* office01 = w.TreeView1->topLevelItem(0);
  ASSERT_EQ(office01->text(0), "01 晴廊中心");
  user::tickNode(w.TreeView1, office01);  // its buildings with it
  ASSERT_EQ(office01->child(0)->checkState(0), Qt::Checked);
  user::click(w.Check2);  // every charge item
  // The months as picked from the pickers' calendars.
  w.DTPicker1->setDate(QDate(2026, 1, 1));
  w.DTPicker2->setDate(QDate(2026, 6, 1));
  user::click(w.Command1);
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeNever);
  EXPECT_FALSE(g->MergeCol(1));
  user::click(w.Option1[1]);
  user::click(w.Command1);
  ASSERT_EQ(g->Cols(), 7);
  EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeRestrictColumns);
  EXPECT_TRUE(g->MergeCol(1));
  user::click(w.Option1[0]);
  user::click(w.Command1);
  ASSERT_EQ(g->Cols(), 6);
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeRestrictColumns);
  EXPECT_TRUE(g->MergeCol(1));
  const std::set<QString> shown{g->TextMatrix(1, 1) + "|" + g->TextMatrix(1, 2) + "|" + g->TextMatrix(1, 3),
                                 g->TextMatrix(2, 1) + "|" + g->TextMatrix(2, 2) + "|" + g->TextMatrix(2, 3)};
  EXPECT_EQ(shown, (std::set<QString>{"晴廊中心|物业费|50.00", "晴廊中心|租金|600.00"}));
  // Nothing ticked now: refused, the grid as it was.
  user::tickNode(w.TreeView1, office01);
  ASSERT_EQ(office01->checkState(0), Qt::Unchecked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择区域！");
    user::click(w.Command1);
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ((std::set<QString>{g->TextMatrix(1, 3), g->TextMatrix(2, 3)}), (std::set<QString>{"50.00", "600.00"}));
}
