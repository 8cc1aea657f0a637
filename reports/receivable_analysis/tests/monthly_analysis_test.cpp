#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>

#include "app/catalog.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/receivable_analysis/monthly_analysis.h"
#include "reports/receivable_analysis/monthly_analysis_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/export_dialog.h"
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

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(9, 0)); }

void bill(Database& db, const QString& contract, const QString& item, const QString& month, const QString& amount,
          const QVariant& paid = {}) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)",
          {contract, item, month, month, amount, paid});
}

// Office 01 at M = 202601 (a January): HT1 with every kind of row, HT2
// (terminated) holding only an advance for a later month, HT3 whose rows
// cancel out; HT4 of office 02 and item 03 count nowhere.
class MonthlyAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    item(db, "01", "租金", "日常");
    item(db, "02", "物业费", "日常");
    item(db, "03", "停车费", "停车");
    contract(db, "HT1", "甲公司", "01", {});
    contract(db, "HT2", "乙公司", "01", {}, {}, {}, at(2025, 12, 31));
    contract(db, "HT3", "丙公司", "01", {});
    contract(db, "HT4", "丁公司", "02", {});
    bill(db, "HT1", "01", "202411", "100.00");                        // 历年欠, unpaid
    bill(db, "HT1", "01", "202503", "200.00", at(2026, 1, 5));        // 上年欠, collected in M
    bill(db, "HT1", "01", "202510", "300.00", at(2025, 11, 1));       // paid before M: nothing owed
    bill(db, "HT1", "01", "202601", "400.00", at(2025, 12, 20));      // M, paid in advance
    bill(db, "HT1", "02", "202601", "50.00", at(2026, 1, 15));        // M, paid in M
    bill(db, "HT1", "01", "202603", "500.00", at(2026, 1, 20));       // advance taken in M
    bill(db, "HT1", "01", "202605", "60.00", at(2025, 12, 1));        // advance taken before M
    bill(db, "HT1", "03", "202411", "9000.00");                       // unticked item
    bill(db, "HT2", "01", "202606", "70.00", at(2025, 12, 1));        // prepayment only
    bill(db, "HT3", "01", "202410", "100.00");
    bill(db, "HT3", "01", "202410", "-100.00");
    bill(db, "HT4", "01", "202411", "9000.00");
  }
  月分析条件 cond() const { return {"01", "202601", {"01", "02"}}; }
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  mutable TestDatabase t;
};

}  // namespace

TEST(MonthlyAnalysisMonths, OnlySixDigitsWithARealMonthPass) {
  for (const char* ok : {"202601", "202612", "199901"}) EXPECT_TRUE(月分析年月合法(ok)) << ok;
  for (const char* bad : {"202613", "202600", "20261", "2026-1", "2026011", "", "２０２６０１"})
    EXPECT_FALSE(月分析年月合法(QString::fromUtf8(bad))) << bad;
}

TEST_F(MonthlyAnalysis, JanuaryLinesWithDerivedColumns) {
  const auto rows = 月分析(t.db(), cond());
  ASSERT_EQ(rows.size(), 2u);  // HT3 cancels out, HT4 is another office's
  EXPECT_EQ(月分析行文本(rows[0], 1),
            (QStringList{"1", "HT1 甲公司", "100.000", "200.000", "", "450.000", "750.000", "", "200.000", "", "50.000",
                         "500.000", "750.000", "400.000", "560.000", "100.000"}));
  EXPECT_EQ(月分析行文本(rows[1], 2),
            (QStringList{"2", "HT2 乙公司 *已中止*", "", "", "", "", "0.000", "", "", "", "", "", "0.000", "",
                         "70.000", "0.000"}));
  EXPECT_EQ(月分析总计文本(rows),
            (QStringList{"", "总计", "100.000", "200.000", "", "450.000", "750.000", "", "200.000", "", "50.000",
                         "500.000", "750.000", "400.000", "630.000", "100.000"}));
}

TEST_F(MonthlyAnalysis, LaterMonthSplitsThisYearsArrears) {
  const auto rows = 月分析(t.db(), {"01", "202604", {"01", "02"}});
  ASSERT_FALSE(rows.empty());
  const 月分析行& r = rows[0];
  EXPECT_EQ(r.合同编号, "HT1");
  // 202601 and 202603 were paid before April: this year's arrears are 0.
  ASSERT_TRUE(r.数[当年欠]);
  EXPECT_TRUE(r.数[当年欠]->isZero());
  EXPECT_EQ(r.数[上年欠], Money::parseOrZero("0"));  // 202503 was paid in January
  EXPECT_EQ(r.数[预收余额], Money::parseOrZero("60"));
  EXPECT_FALSE(r.数[当月应收]);
}

TEST_F(MonthlyAnalysis, TotalsAddTheShownThreeDecimalCells) {
  t.db().exec("DELETE FROM WYZJ");
  bill(t.db(), "HT1", "01", "202601", "0.0004");
  bill(t.db(), "HT3", "01", "202601", "0.0004");
  const auto rows = 月分析(t.db(), cond());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(月分析行文本(rows[0], 1)[5], "0.000");
  // Two shown cells of 0.000 add up to 0: an empty total, not 0.001.
  EXPECT_EQ(月分析总计文本(rows)[5], "");
}

namespace {
class MonthlyAnalysisWindow : public MonthlyAnalysis {
 protected:
  void SetUp() override {
    MonthlyAnalysis::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D01' WHERE GYD_DH = '01'");
  }
  void TearDown() override { 数据库连接 = Database(); }
  static void tick(QTreeWidget* tree, const QString& text) {
    tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).first()->setCheckState(0, Qt::Checked);
  }
};
}  // namespace

TEST_F(MonthlyAnalysisWindow, ChecksRunsColoursAndExports) {
  frm月分析报表 w;
  w.Form_Load();
  ASSERT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Text1->text(), Clock::today().toString("yyyyMM"));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择管理项目", vbOK, 程序名());
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
    w.Combo1->setCurrentIndex(1);
    EXPECT_TRUE(boxes.done());
  }
  w.Combo1->setCurrentIndex(0);  // 01 has its department: no message
  for (const char* bad : {"202613", "20261", "2026-1", "2026-01", "2026011"}) {
    w.Text1->setText(bad);
    EXPECT_EQ(w.Text1->text(), bad);  // the box takes what is typed
    MsgBoxScript boxes;
    boxes.expect("统计年月非法", vbOK, 程序名());
    w.Command1_Click();
    EXPECT_TRUE(boxes.done()) << bad;
  }
  w.Text1->setText("202601");
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  // A category passes no tick to its items.
  tick(w.TreeView1, "日常");
  EXPECT_EQ(w.TreeView1->findItems("租金", Qt::MatchExactly | Qt::MatchRecursive).first()->checkState(0),
            Qt::Unchecked);
  tick(w.TreeView1, "租金");
  tick(w.TreeView1, "物业费");
  w.Command1_Click();
  EXPECT_EQ(w.收费项目代码串, "'01','02'");
  ASSERT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.Grid1->TextMatrix(1, 15), "100.000");
  EXPECT_EQ(w.Grid1->TextMatrix(3, 1), "总计");
  EXPECT_EQ(w.Grid1->TextMatrix(3, 14), "630.000");
  EXPECT_EQ(w.Grid1->CellBackColor(1, 3), QColor(254, 255, 230));
  EXPECT_EQ(w.Grid1->CellBackColor(1, 8), QColor(242, 255, 255));
  EXPECT_EQ(w.Grid1->CellBackColor(3, 15), QColor(255, 233, 232));
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成！记录数2 耗时"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The export dialog opens modally: the window waits until it is closed.
  const 导出对话框所见 d = 打开导出对话框([&] { w.Command2_Click(); });
  EXPECT_TRUE(d.modal);
  EXPECT_EQ(d.title, "月综合分析表");
  EXPECT_EQ(d.tag, "区域：晴廊中心 收费项目：'01','02'  年月：202601");
  EXPECT_EQ(d.cols, 16);
}

// Choosing an office reads its department: an empty or missing code is
// reported, a code of blanks is a code like any other; the office stays chosen.
TEST_F(MonthlyAnalysisWindow, ChoosingAnOfficeReportsOnlyAMissingDepartment) {
  const struct {
    QVariant department;
    bool reported;
  } cases[] = {{QVariant(), true}, {QString(""), true}, {QString("  "), false}, {QString("D02"), false}};
  for (const auto& c : cases) {
    t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = ? WHERE GYD_DH = '02'", {c.department});
    frm月分析报表 w;
    w.Form_Load();
    MsgBoxScript boxes;
    if (c.reported) boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
    w.Combo1->setCurrentIndex(1);
    EXPECT_TRUE(boxes.done()) << c.department.toString().toStdString();
    EXPECT_EQ(w.Combo1->currentText(), "02 晴廊广场");
  }
}

// The window's own closing procedure unloads it as 退出 does.
// Granted commercial offices follow the department's, an office both stands
// twice; a load whose granted offices cannot be read keeps the department's,
// and the tree and the month, later in the load, stay unset.
TEST_F(MonthlyAnalysisWindow, GrantedOfficesFollowAndAFailureKeepsTheDepartments) {
  Database& db = t.db();
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'DX' WHERE GYD_DH = '02'");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'DX', '项目部', 'dede')");
  auto listed = [](const frm月分析报表& w) {
    QStringList out;
    for (int i = 0; i < w.Combo1->count(); ++i) out << w.Combo1->itemText(i);
    return out;
  };
  {
    frm月分析报表 w;
    w.Form_Load();
    EXPECT_EQ(listed(w), (QStringList{"01 晴廊中心", "02 晴廊广场", "02 晴廊广场"}));
    EXPECT_EQ(w.Combo1->currentIndex(), -1);
  }
  db.exec("DROP TABLE 授权部门");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  frm月分析报表 w;
  w.Form_Load();
  EXPECT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(listed(w), (QStringList{"01 晴廊中心", "02 晴廊广场"}));
  EXPECT_EQ(w.Combo1->currentIndex(), -1);
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 0);
  EXPECT_EQ(w.Text1->text(), "");
}

TEST_F(MonthlyAnalysisWindow, ItsClosingProcedureUnloadsIt) {
  for (bool byButton : {false, true}) {
    QPointer<ChildWindow> w = windowRegistry().open("frm月分析报表");
    ASSERT_NE(w.data(), nullptr);
    auto* window = dynamic_cast<frm月分析报表*>(w.data());
    ASSERT_NE(window, nullptr);
    if (byButton) window->Command3->click();
    else window->关闭窗口();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull()) << byButton;
    EXPECT_EQ(windowRegistry().instance("frm月分析报表"), nullptr) << byButton;
  }
}

// A fixed border: the window keeps its design size and cannot be stretched.
TEST_F(MonthlyAnalysisWindow, KeepsItsDesignSize) {
  frm月分析报表 w;
  const QSize design = w.size();
  w.resize(design.width() + 200, design.height() + 100);
  EXPECT_EQ(w.size(), design);
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
}

TEST_F(MonthlyAnalysisWindow, HidingTheConditionsGivesTheGridTheWidth) {
  frm月分析报表 w;
  w.resize(1000, 700);
  w.Form_Load();
  w.Form_Resize();
  const int sideBySide = w.Frame2->x();
  EXPECT_GT(sideBySide, w.Frame1->x());
  w.Label6_Click();
  EXPECT_EQ(w.Label6->property("caption").toString(), "显示条件");
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.Frame2->x(), w.Picture4->width());
  w.Label6_Click();
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_EQ(w.Frame2->x(), sideBySide);
}

TEST_F(MonthlyAnalysisWindow, FailedRunIsReportedWithTheGridShown) {
  frm月分析报表 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  w.Text1->setText("202601");
  w.Check2->setChecked(true);
  数据库连接 = Database();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command1_Click();
  EXPECT_EQ(boxes.texts().size(), 1);
  EXPECT_FALSE(w.Grid1->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// The window shown, office 01, month 202601 and both daily items ticked, as
// the clerk sets them before 统计.
void prepareRun(frm月分析报表& w) {
  w.Form_Load();
  w.resize(1200, 800);
  w.show();
  QApplication::processEvents();
  user::choose(w.Combo1, "01 ");
  user::type(w.Text1, "202601");
  for (const char* name : {"租金", "物业费"})
    user::tickNode(w.TreeView1, w.TreeView1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).first());
}

}  // namespace

// A column grows to the widest text of its data rows in the window's font
// and 90 twips more; neither the heading nor the total row is measured, and
// a wider column keeps its width.
TEST_F(MonthlyAnalysisWindow, ColumnsGrowToTheirDataTextsOnly) {
  frm月分析报表 w;
  prepareRun(w);
  FlexGrid* g = w.Grid1;
  for (int c = 0; c < g->Cols(); ++c) g->setColWidth(c, 15);
  g->setColWidth(5, 6000);
  MsgBoxScript boxes;
  user::click(w.Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(g->Rows(), 4);
  const QFontMetrics fm(w.font());
  const auto nameWidth = [&] {
    return std::max(fm.horizontalAdvance(g->TextMatrix(1, 1)), fm.horizontalAdvance(g->TextMatrix(2, 1))) * 15 + 90;
  };
  // 合同编号/客户名称, a text column: its widest data text is HT2's.
  EXPECT_EQ(g->TextMatrix(2, 1), "HT2 乙公司 *已中止*");
  EXPECT_EQ(g->ColWidth(1), nameWidth());
  EXPECT_EQ(g->ColWidth(5), 6000);
  // Run again over a name column made narrow: the same width; a column made
  // wider keeps its width.
  g->setColWidth(1, 15);
  g->setColWidth(3, 9000);
  user::click(w.Command1);
  EXPECT_EQ(g->ColWidth(1), nameWidth());
  EXPECT_EQ(g->ColWidth(3), 9000);
}

namespace {
// `count` contracts K100001, K100002, … of office 01, each with 10.00 of rent
// billed for 202601.
void manyContracts(Database& db, int count) {
  db.exec("DELETE FROM WYZJ");
  db.exec("DELETE FROM 合同信息");
  Transaction tx(db);
  db.exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
      "INSERT INTO 合同信息 (合同编号, 对方单位, 区域代号) SELECT 'K' || (100000 + i), '客户', '01' FROM n",
      {count});
  db.exec(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE) SELECT 合同编号, '01', '202601', '202601', 10 "
      "FROM 合同信息");
  tx.commit();
}
}  // namespace

// The row counter counts to 32,767: a longer result stops the run with
// "溢出" after the row it could not count; the rows stay, no total follows.
TEST_F(MonthlyAnalysisWindow, AResultLongerThanTheCounterStopsTheRun) {
  Database& db = t.db();
  manyContracts(db, 32768);
  frm月分析报表 w;
  prepareRun(w);
  MsgBoxScript boxes;
  boxes.expect("溢出", vbOK);
  user::click(w.Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w.Grid1->Rows(), 32769);
  EXPECT_EQ(w.Grid1->TextMatrix(32768, 0), "32768");
  EXPECT_EQ(w.Grid1->TextMatrix(32768, 1), "K132768 客户");
  EXPECT_EQ(w.panelText(6), "正在统计，请稍等...... 记录数32767");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One contract fewer fills the grid and adds the total row.
TEST_F(MonthlyAnalysisWindow, AResultTheCounterCanCountEndsWithItsTotal) {
  Database& db = t.db();
  manyContracts(db, 32767);
  frm月分析报表 w;
  prepareRun(w);
  MsgBoxScript boxes;
  user::click(w.Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w.Grid1->Rows(), 32769);
  EXPECT_EQ(w.Grid1->TextMatrix(32768, 1), "总计");
  EXPECT_EQ(w.Grid1->TextMatrix(32768, 5), "327670.000");
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成！记录数32767 耗时"));
}
