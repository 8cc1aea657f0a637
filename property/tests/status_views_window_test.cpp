#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <memory>

#include "common/session.h"
#include "common/tests/caption_fit.h"
#include "property/status_map_window.h"
#include "property/tests/unit_fixture.h"
#include "property/unit_list_window.h"
#include "property/unit_parts.h"
#include "property/vacancy_report_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"


using namespace property;
using namespace property::状态图;
using namespace unit_fixture;

namespace {

class StatusViews : public ::testing::Test {
 public:
  void TearDown() override { 数据库连接 = Database(); }
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户();
    office(db, "01", "晴廊中心");
    attribute(db, "业主属性", "S-1", "大业主", 255);
    attribute(db, "客户属性", "S-0001", "普通客户", 65280);
    owner(db, "Y1", "业主甲", "S-1");
    owner(db, "Y2", "业主乙", "S-9");
    customer(db, "K1", "晴廊贸易");
    customer(db, "K2", "晴廊餐饮");
    db.exec("UPDATE 客户信息 SET 客户属性 = 'S-0001' WHERE 客户编号 = 'K1'");
    a1 = building(db, "01", "A1", "晴廊路88号A座");
    a2 = building(db, "01", "A2", "晴廊路88号B座");
    scope(db, "1001", a1);
    scope(db, "1001", a2);
    u101 = lettable("101", "30");
    u102 = lettable("102", "25.5");
    u103 = lettable("103", "12.5");
    u104 = lettable("104", "40");
    tenant(db, u104, "K1");
    holding(db, lettable("105", "20"), "Y1");
    holding(db, lettable("106", "20"), "Y2");
    tenant(db, lettable("107", "20"), "K2");
    status(db, unit(db, a2, "B101", "1", "50"), "保留用房");
  }
  qint32 lettable(const QString& room, const QString& area) {
    const qint32 u = unit(t.db(), a1, room, "1", area);
    status(t.db(), u, "可出租");
    return u;
  }
  template <class W>
  void open(W& w) {
    w.resize(1200, 700);
    w.Form_Load();
    w.show();
    QApplication::processEvents();
  }
  QPoint cellAt(const FlexGrid* g, const QString& text) const { return cellOf(g, text); }
  static QPoint cellOf(const FlexGrid* g, const QString& text) {
    for (int r = 0; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c)
        if (g->CellBackColor(r, c) != 标题颜色() && g->TextMatrix(r, c) == text) return {c, r};
    return {-1, -1};
  }
  static QColor colourOf(const FlexGrid* g, const QString& text) {
    const QPoint p = cellOf(g, text);
    return g->CellBackColor(p.y(), p.x());
  }
  static void click(单元地图窗口& w, const QString& text) {
    const QPoint p = cellOf(w.MSFlexGrid1, text);
    ASSERT_GE(p.x(), 0) << text.toStdString();
    w.MSFlexGrid1->setRow(p.y());
    w.MSFlexGrid1->setCol(p.x());
    w.MSFlexGrid1_Click();
  }
  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  qint32 a1 = 0, a2 = 0, u101 = 0, u102 = 0, u103 = 0, u104 = 0;
};

}  // namespace

TEST_F(StatusViews, StatusMapColoursAndAttributeViews) {
  frm房产状态 w;
  open(w);
  EXPECT_FALSE(w.Command9->isEnabled());
  w.Combo1->setCurrentIndex(0);
  const FlexGrid* g = w.MSFlexGrid1;
  EXPECT_EQ(colourOf(g, "101"), 图例颜色(1));
  EXPECT_EQ(colourOf(g, "104"), 图例颜色(2));
  EXPECT_EQ(colourOf(g, "105"), 图例颜色(6));
  EXPECT_EQ(colourOf(g, "B101"), 图例颜色(0));
  EXPECT_TRUE(w.Command9->isEnabled());
  EXPECT_FALSE(w.Command1->isVisible());
  saveScreenshot(&w, "status_map");

  // Owner view: owned by a known attribute, an unknown one, not owned.
  w.Option1[1]->setChecked(true);
  EXPECT_TRUE(w.Picture8->isVisible());
  // Its legend lies at the top from 5520 twips to 30 twips short of the right edge.
  EXPECT_EQ(w.Picture8->geometry().topLeft(), QPoint(5520 / 15, 0));
  EXPECT_EQ(w.Picture8->x() + w.Picture8->width(), w.Picture8->parentWidget()->width() - 2);
  EXPECT_EQ(colourOf(g, "105"), QColor(255, 0, 0));
  EXPECT_EQ(colourOf(g, "106"), 图例颜色(0));
  EXPECT_EQ(colourOf(g, "104"), 图例颜色(0));
  EXPECT_EQ(g->CellBackColor(0, 0), 标题颜色());
  const QPoint b2 = cellOf(g, "B101");
  EXPECT_EQ(g->CellBackColor(b2.y() - 1, 0), 标题颜色());
  EXPECT_EQ(w.YeZhuYanse("S-1"), "255");
  EXPECT_EQ(w.YeZhuYanse(""), QString::number(颜色号(图例颜色(0))));
  EXPECT_EQ(w.YeZhuYanse("s-1"), QString::number(颜色号(图例颜色(0))));

  // Tenant view: a known attribute and an empty one.
  w.Option1[2]->setChecked(true);
  EXPECT_FALSE(w.Picture8->isVisible());
  EXPECT_TRUE(w.Picture10->isVisible());
  EXPECT_EQ(colourOf(g, "104"), QColor(0, 255, 0));
  EXPECT_EQ(colourOf(g, "107"), 图例颜色(0));
  EXPECT_EQ(colourOf(g, "105"), 图例颜色(0));

  // Back to the letting status: rebuilt from the database.
  w.Option1[0]->setChecked(true);
  EXPECT_EQ(colourOf(g, "104"), 图例颜色(2));
  EXPECT_FALSE(w.Picture10->isVisible());
}

TEST_F(StatusViews, StatusMapWithoutScopeSaysSo) {
  t.db().exec("DELETE FROM 楼域范围设置");
  frm房产状态 w;
  open(w);
  MsgBoxScript boxes;
  boxes.expect("尚未设置对应的楼域范围，请设置楼域范围！");
  w.Combo1->setCurrentIndex(0);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 0);
  // The views do nothing until a build completes.
  w.Option1[1]->setChecked(true);
  EXPECT_FALSE(w.Picture8->isVisible());
}

TEST_F(StatusViews, StatisticsBoardsOnePerBuilding) {
  frm房产状态 w;
  open(w);
  w.Combo1->setCurrentIndex(0);
  w.Command9_Click();
  EXPECT_EQ(w.Command9->text(), "关闭统计信息");
  EXPECT_TRUE(w.Picture5->isVisible());
  ASSERT_EQ(w.Picture6.size(), 2u);
  const FlexGrid* g = w.MSFlexGrid2[0];
  ASSERT_EQ(g->Rows(), 6);
  // A1: 168 m²; let 104 and 107 (60), vacant 101-103 (68), sold 105 and 106 (40).
  EXPECT_EQ(g->RowTexts(1), QStringList({"已出租", "60.00", "35.71%"}));
  EXPECT_EQ(g->RowTexts(2), QStringList({"未出租", "68.00", "40.48%"}));
  EXPECT_EQ(g->RowTexts(5), QStringList({"出售", "40.00", "23.81%"}));
  EXPECT_EQ(w.MSFlexGrid2[1]->RowTexts(3), QStringList({"保留用房", "50.00", "100.00%"}));
  EXPECT_FALSE(w.FlatScrollBar1->isEnabled());
  saveScreenshot(&w, "status_map_statistics");
  w.Command9_Click();
  EXPECT_FALSE(w.Picture5->isVisible());
  w.Command9_Click();
  EXPECT_EQ(w.Picture6.size(), 2u);
  // A rebuild closes the panel.
  w.Combo1_Click();
  EXPECT_FALSE(w.Picture5->isVisible());
  EXPECT_EQ(w.Command9->text(), "统计信息");
}

TEST_F(StatusViews, StatisticsReopenedAfterScrollingStartAtTheFirstBoard) {
  for (int i = 3; i <= 6; ++i) {
    const QString n = QString::number(i);
    const qint32 b = building(t.db(), "01", "A" + n, "晴廊路" + n + "号");
    scope(t.db(), "1001", b);
    status(t.db(), unit(t.db(), b, "C" + n + "01", "1", "10"), "可出租");
  }
  frm房产状态 w;
  open(w);
  user::choose(w.Combo1, "01");
  user::click(w.Command9);
  ASSERT_EQ(w.Picture6.size(), 6u);
  ASSERT_TRUE(w.FlatScrollBar1->isEnabled());
  EXPECT_EQ(w.FlatScrollBar1->maximum(), 1);
  const int x0 = w.Picture6[0]->x(), step = w.Picture6[1]->x() - x0;
  ASSERT_GT(step, w.Picture6[0]->width());
  // One board on: the bar's right end.
  QScrollBar* bar = w.FlatScrollBar1;
  sendClick(bar, QPoint(bar->width() - 4, bar->height() / 2));
  ASSERT_EQ(bar->value(), 1);
  EXPECT_LT(w.Picture6[0]->x(), 0);
  // Closed and opened again: the bar returns to 0 and takes every board
  // with it, the first one in front.
  user::click(w.Command9);
  user::click(w.Command9);
  ASSERT_EQ(w.Picture6.size(), 6u);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_GE(w.Picture6[0]->x(), 0);
  EXPECT_LE(w.Picture6[0]->x(), x0);
  for (size_t i = 1; i < w.Picture6.size(); ++i)
    EXPECT_EQ(w.Picture6[i]->x(), w.Picture6[0]->x() + step * int(i)) << i;
}

TEST_F(StatusViews, PicksAreHeldByUnitAndHandedOver) {
  frm房源一览表 w;
  open(w);
  ASSERT_TRUE(w.进入房源选择(Clock::today().toString("yyyy-MM-dd"), "01 晴廊中心"));
  EXPECT_TRUE(w.Command2->isVisible());
  EXPECT_TRUE(w.选择模式());
  // The pick buttons and the hint stand side by side, each caption whole.
  user::click(w.Command1);
  user::click(w.Command1);
  EXPECT_TRUE(w.Label1_4->isVisible());
  EXPECT_LE(w.Command1->geometry().right(), w.Command2->x());
  EXPECT_LE(w.Command2->geometry().right(), w.Label1_4->x());
  EXPECT_EQ(caption_fit::clippedCaptions(w.Picture1), QStringList());
  EXPECT_TRUE(w.选择模式());
  click(w, "101");
  click(w, "102");
  click(w, "104");  // let: no marker
  click(w, "103");
  ASSERT_EQ(w.选择数(), 3);
  EXPECT_EQ(w.panelText(6), "所选面积合计：68.00");
  click(w, "101");  // picked already: no second marker
  ASSERT_EQ(w.选择数(), 3);
  EXPECT_EQ(w.panelText(6), "所选面积合计：68.00");
  w.Picture7_MouseUp(2, Qt::LeftButton);
  ASSERT_EQ(w.选择数(), 2);
  EXPECT_EQ(w.Label6[1]->text(), "101");
  EXPECT_EQ(w.Label6[2]->text(), "103");
  EXPECT_EQ(w.Picture7[2]->objectName(), "Picture7(2)");
  EXPECT_EQ(w.panelText(6), "所选面积合计：42.50");

  // A narrower window lays the map out again: the markers follow their units.
  w.resize(500, 700);
  QApplication::processEvents();
  ASSERT_EQ(w.选择数(), 2);
  const QPoint at = cellOf(w.MSFlexGrid1, "103");
  const QRect cell = w.MSFlexGrid1->cellRect(at.y(), at.x());
  EXPECT_EQ(w.Picture7[2]->geometry().topLeft(), w.MSFlexGrid1->geometry().topLeft() + cell.topLeft());
  EXPECT_EQ(w.所选单元[2].单元ID, u103);

  // 103 let meanwhile: the next build drops its pick.
  tenant(t.db(), u103, "K2");
  w.Combo1_Click();
  ASSERT_EQ(w.选择数(), 1);
  EXPECT_EQ(w.panelText(6), "所选面积合计：30.00");
  click(w, "102");

  std::vector<选定单元信息> received;
  设置房源选择接收者([&](const std::vector<选定单元信息>& units) { received = units; });
  w.Command2_Click();
  设置房源选择接收者({});
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].单元ID, u101);
  EXPECT_EQ(received[0].单元名称, "101");
  EXPECT_EQ(received[0].楼域, "晴廊路88号A座");
  EXPECT_EQ(received[0].面积.toString2(), "30.00");
  EXPECT_EQ(received[1].单元ID, u102);
  EXPECT_EQ(received[1].面积.toString2(), "25.50");
  EXPECT_EQ(选定单元数组.size(), 2u);
}

// The total is said by a pick and by dropping one; a map built again
// without any pick held leaves the status bar as it was.
TEST_F(StatusViews, ARebuildWithoutPicksLeavesTheTotalUnsaid) {
  frm房源一览表 w;
  open(w);
  ASSERT_TRUE(w.进入房源选择(Clock::today().toString("yyyy-MM-dd"), "01 晴廊中心"));
  ASSERT_TRUE(w.选择模式());
  EXPECT_EQ(w.panelText(6), "");
  w.resize(900, 700);
  QApplication::processEvents();
  user::choose(w.Combo1, "01");
  EXPECT_EQ(w.panelText(6), "");
  click(w, "101");
  EXPECT_EQ(w.panelText(6), "所选面积合计：30.00");
  // 101 let meanwhile: the next build drops the pick and says so.
  tenant(t.db(), u101, "K2");
  user::choose(w.Combo1, "01");
  EXPECT_EQ(w.选择数(), 0);
  EXPECT_EQ(w.panelText(6), "所选面积合计：0.00");
}

TEST_F(StatusViews, PickerRefusesAStartThatIsNoDate) {
  frm房源一览表 w;
  open(w);
  MsgBoxScript boxes;
  boxes.expect("请先输入合法的起租日期，再选择租赁单元");
  EXPECT_FALSE(w.进入房源选择("", "01 晴廊中心"));
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w.Command2->isVisible());
}

TEST_F(StatusViews, UnitListDetailShowsTheContractAndItsCharges) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金')");
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期, 单价, 固定金额) "
              "SELECT 合同编号, '01', '2025-01-01 00:00:00', '2029-12-31 00:00:00', 80, 5000 FROM 合同信息");
  t.db().exec("UPDATE 合同信息 SET 合同名称 = '商铺租赁', 起租日期 = '2025-01-01 00:00:00', 终止日期 = '2029-12-31 00:00:00'");
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 固定金额) VALUES ('', '01', 777)");
  frm房源一览表 w;
  open(w);
  w.Combo1->setCurrentIndex(0);
  click(w, "104");
  ASSERT_TRUE(w.Picture3->isVisible());
  w.Picture3_Click();
  EXPECT_TRUE(w.Picture4->isVisible());
  EXPECT_EQ(w.Label4[7]->text(), "104");
  EXPECT_EQ(w.Label4[4]->text(), "单元已出租");
  EXPECT_EQ(w.Label4[9]->text(), "商铺租赁");
  EXPECT_EQ(w.Label4[10]->text(), "2025-01-01至2029-12-31");
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid3->RowTexts(1), QStringList({"1", "租金", "2025/01/01至2029/12/31", "80.00", "5000.00"}));
  // Neither the contract period nor the charge period is cut.
  EXPECT_GE(w.Label4[10]->width(), w.Label4[10]->fontMetrics().horizontalAdvance(w.Label4[10]->text()));
  EXPECT_GT(w.MSFlexGrid3->ColWidth(2) / 15, w.MSFlexGrid3->fontMetrics().horizontalAdvance(w.MSFlexGrid3->TextMatrix(1, 2)));
  saveScreenshot(&w, "unit_list_detail");

  // A vacant unit: no contract; the charges stored without a contract number.
  click(w, "101");
  EXPECT_FALSE(w.Picture4->isVisible());
  w.Picture3_Click();
  EXPECT_EQ(w.Label4[8]->text(), "");
  EXPECT_EQ(w.Label4[4]->text(), "单元可出租");
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid3->RowTexts(1), QStringList({"1", "租金", "", "", "777.00"}));
}

// Charges that cannot be read leave the contract shown and say so, rather
// than a panel that looks like a contract without charges.
TEST_F(StatusViews, UnitListDetailSaysWhenTheChargesCannotBeRead) {
  t.db().exec(
      "UPDATE 合同信息 SET 合同名称 = '商铺租赁', 起租日期 = '2025-01-01 00:00:00', 终止日期 = '2029-12-31 00:00:00'");
  frm房源一览表 w;
  open(w);
  w.Combo1->setCurrentIndex(0);
  click(w, "104");
  t.db().exec("DROP TABLE 合同收费标准设置");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Picture3_Click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("该单元的合同资料没有读全：")) << boxes.calls()[0].text.toStdString();
  EXPECT_TRUE(boxes.calls()[0].text.contains("合同收费标准设置", Qt::CaseInsensitive))
      << boxes.calls()[0].text.toStdString();
  EXPECT_TRUE(w.Picture4->isVisible());
  EXPECT_EQ(w.Label4[9]->text(), "商铺租赁");
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A charge that cannot be read ends the list there: the charges read before
// it stay listed, the panel still opens and says the list is not whole.
TEST_F(StatusViews, UnitListDetailKeepsTheChargesReadBeforeAFailingOne) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金')");
  t.db().exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('02', '管理费')");
  // 02's amount is beyond what an amount can hold: reading it fails.
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 单价, 固定金额) "
              "SELECT 合同编号, '01', 80, 5000 FROM 合同信息");
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 单价, 固定金额) "
              "SELECT 合同编号, '02', 1, 950000000000000 FROM 合同信息");
  frm房源一览表 w;
  open(w);
  user::choose(w.Combo1, "01");
  const QPoint cell = cellAt(w.MSFlexGrid1, "104");
  ASSERT_GE(cell.x(), 0);
  user::clickCell(w.MSFlexGrid1, cell.y(), cell.x());
  ASSERT_TRUE(w.Picture3->isVisible());
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  sendClick(w.Picture3, w.Picture3->rect().center());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("该单元的合同资料没有读全：")) << boxes.calls()[0].text.toStdString();
  EXPECT_TRUE(w.Picture4->isVisible());
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid3->RowTexts(1), QStringList({"1", "租金", "", "80.00", "5000.00"}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StatusViews, VacancyReportListsTheTickedOffices) {
  ASSERT_TRUE(保存详细模板(详细模板路径(), {"朝向", "层高"}));
  t.db().exec("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '朝向', '南')", {u101});
  frmRpt空置单元明细表 w;
  open(w);
  QFile::remove(详细模板路径());
  EXPECT_EQ(w.Grid1->Cols(), 8);
  MsgBoxScript boxes;
  boxes.expect("您没有选择管理项目，无法进行统计！");
  w.Command1_Click();
  EXPECT_TRUE(boxes.done());
  w.Check1->setChecked(true);
  w.Text1->setText("0");
  w.Command1_Click();
  // Vacant: 101-103 in A1 and B101 in A2.
  ASSERT_EQ(w.Grid1->Rows(), 5);
  EXPECT_EQ(w.Grid1->RowTexts(1), QStringList({"1", "晴廊中心", "√", "", "晴廊路88号A座 101", "30", "南", ""}));
  // Every filled cell shows its whole text.
  for (int r = 0; r < w.Grid1->Rows(); ++r)
    for (int c = 0; c < w.Grid1->Cols(); ++c)
      EXPECT_GT(w.Grid1->ColWidth(c) / 15, w.Grid1->fontMetrics().horizontalAdvance(w.Grid1->TextMatrix(r, c)))
          << r << "," << c;
  EXPECT_EQ(w.panelText(6), "统计完成，请核对！");

  // A day count that is no 16-bit whole number stops the run with the
  // conversion's error; the rows of the last run are gone.
  struct Case {
    const char* days;
    const char* message;
  } const cases[] = {{"", "类型不匹配 13"}, {"十", "类型不匹配 13"}, {"32768", "溢出 6"}, {"-32769", "溢出 6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    w.Text1->setText(c.days);
    MsgBoxScript box;
    box.expect(c.message);
    w.Command1_Click();
    EXPECT_TRUE(box.done());
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].buttonSet(), vbOKOnly);
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_NE(w.panelText(6), "统计完成，请核对！");
  }
  w.Text1->setText("-32768");
  w.Command1_Click();
  EXPECT_EQ(w.panelText(6), "统计完成，请核对！");
}

// The unit list's recolouring by letting state works from the records the
// build kept: lettable, let, an owner's unit not lettable, renovation, in that
// order; a unit whose status is neither 可出租 nor 保留用房 and that nothing
// else marks turns white, where the build painted it 自用.
TEST_F(StatusViews, UnitListRecoloursByLettingStateFromTheKeptRecords) {
  Database& db = t.db();
  status(db, unit(db, a2, "B102", "1", "10"), "自用");
  const qint32 kept = unit(db, a2, "B103", "1", "10");
  status(db, kept, "保留用房");
  holding(db, kept, "Y1");
  const qint32 fitting = unit(db, a2, "B104", "1", "10");
  status(db, fitting, "可出租");
  db.exec("UPDATE 室表 SET 装修日期 = '2027-01-10 00:00:00' WHERE S_ID = ?", {fitting});
  frm房源一览表 w;
  open(w);
  user::choose(w.Combo1, "01");
  const FlexGrid* g = w.MSFlexGrid1;
  ASSERT_GE(cellOf(g, "B102").x(), 0);
  EXPECT_EQ(colourOf(g, "B102"), 图例颜色(5));
  user::click(w.Option1[1]);
  ASSERT_TRUE(w.Picture8->isVisible());
  w.房源状态();
  struct Case {
    const char* room;
    int box;
  } const cases[] = {{"101", 1}, {"104", 2}, {"105", 1}, {"107", 2}, {"B101", 0}, {"B102", 0}, {"B103", 5}, {"B104", 3}};
  for (const Case& c : cases) EXPECT_EQ(colourOf(g, c.room), 图例颜色(c.box)) << c.room;
  EXPECT_EQ(g->CellBackColor(0, 0), 标题颜色());
  // Nothing is read again: a contract line added meanwhile does not show.
  tenant(db, u101, "K2");
  w.房源状态();
  EXPECT_EQ(colourOf(g, "101"), 图例颜色(1));
}

// A read of the load that fails is said and the window opens without it:
// a failed office list leaves the list empty, a failed scope read an empty
// scope; the attribute legends load all the same.
TEST_F(StatusViews, AFailedReadOfTheLoadIsSaidAndTheWindowOpens) {
  struct Case {
    const char* table;
    const char* said;
    int offices;
  } const cases[] = {{"职能部门对应管理项目设置", "设置管理处：", 0}, {"楼域范围设置", "楼域范围设置：", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    t.db().exec(QString("ALTER TABLE %1 RENAME TO 暂缺表").arg(c.table));
    for (const bool list : {false, true}) {
      SCOPED_TRACE(list ? "unit list" : "status map");
      std::unique_ptr<单元地图窗口> w;
      if (list) w = std::make_unique<frm房源一览表>();
      else w = std::make_unique<frm房产状态>();
      MsgBoxScript boxes;
      boxes.expectStartingWith(c.said);
      EXPECT_NO_THROW(open(*w));
      EXPECT_TRUE(boxes.done());
      EXPECT_EQ(w->Combo1->count(), c.offices);
      EXPECT_EQ(w->Picture9.size(), 2u);
      EXPECT_EQ(w->Picture11.size(), 2u);
      if (c.offices > 0 && !list) {
        // Without a scope the map says so.
        boxes.expect("尚未设置对应的楼域范围，请设置楼域范围！");
        user::choose(w->Combo1, "01");
        EXPECT_TRUE(boxes.done());
      }
    }
    t.db().exec(QString("ALTER TABLE 暂缺表 RENAME TO %1").arg(c.table));
  }
}

// Without a building scope the unit list ends its build at once and says
// nothing: the grid stays empty, the statistics button comes on and the
// views answer again (the status window says so and leaves them dead).
TEST_F(StatusViews, UnitListWithoutScopeEndsSilently) {
  t.db().exec("DELETE FROM 楼域范围设置");
  frm房源一览表 w;
  open(w);
  EXPECT_FALSE(w.Command9->isEnabled());
  MsgBoxScript boxes;  // no box may come up
  user::choose(w.Combo1, "01");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 0);
  EXPECT_TRUE(w.Command9->isEnabled());
  EXPECT_FALSE(w.Command1->isVisible());
  user::click(w.Option1[1]);
  EXPECT_TRUE(w.Picture8->isVisible());
}

// 统计 shows the hourglass while it runs and the normal pointer again on
// every way out: a refusal, a day count that stops the run, a complete run.
TEST_F(StatusViews, VacancyReportGivesThePointerBackOnEveryWayOut) {
  ASSERT_TRUE(保存详细模板(详细模板路径(), {"朝向"}));
  frmRpt空置单元明细表 w;
  open(w);
  QFile::remove(详细模板路径());
  {
    MsgBoxScript boxes;
    boxes.expect("您没有选择管理项目，无法进行统计！");
    user::click(w.Command1);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  user::click(w.Check1);
  user::type(w.Text1, "十");
  {
    MsgBoxScript boxes;
    boxes.expect("类型不匹配 13");
    user::click(w.Command1);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  user::type(w.Text1, "0");
  user::click(w.Command1);
  EXPECT_EQ(w.panelText(6), "统计完成，请核对！");
  EXPECT_EQ(w.Grid1->Rows(), 5);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The locator's hit builds the map of the office found, also when that
// office is the one already shown: a unit added meanwhile shows.
TEST_F(StatusViews, TheLocatorBuildsTheMapOfTheOfficeFound) {
  frm房产状态 w;
  open(w);
  w.Combo1->setCurrentIndex(0);
  EXPECT_EQ(cellOf(w.MSFlexGrid1, "108").x(), -1);
  lettable("108", "10");
  w.Text13->setText("晴廊");
  w.Command27->click();
  EXPECT_EQ(w.Command27->text(), "下一个");
  EXPECT_EQ(w.Combo1->currentIndex(), 0);
  EXPECT_GE(cellOf(w.MSFlexGrid1, "108").x(), 0);
}

// Once the map has been clicked, a notch of the wheel moves it by one row,
// whatever the notch's amount; when the map has lost the focus the wheel
// scrolls it the grid's own way again. Both unit-map windows.
template <class W>
void wheelAfterAClick(StatusViews& f, W& w) {
  w.resize(1000, 500);
  w.Form_Load();
  w.show();
  QApplication::processEvents();
  user::choose(w.Combo1, w.Combo1->itemText(0));
  FlexGrid* g = w.MSFlexGrid1;
  ASSERT_GT(g->Rows(), 25);
  ASSERT_FALSE(g->RowIsVisible(g->Rows() - 1)) << "the map must reach below its visible area";
  const QPoint cell = f.cellAt(g, "101");
  ASSERT_GE(cell.x(), 0);
  user::clickCell(g, cell.y(), cell.x());
  ASSERT_TRUE(w.滚轮已挂接);
  const int top = g->TopRow();
  user::wheel(g, -120);
  EXPECT_EQ(g->TopRow(), top + 1);
  user::wheel(g, -360);
  EXPECT_EQ(g->TopRow(), top + 2) << "one row a notch, whatever its amount";
  user::wheel(g, 120);
  EXPECT_EQ(g->TopRow(), top + 1);

  user::press(Qt::Key_Tab);  // the map loses the focus
  EXPECT_FALSE(w.滚轮已挂接);
  g->setTopRow(1);
  user::wheel(g, -360);
  EXPECT_GT(g->TopRow(), 2) << "unhooked, three notches move the grid its own way";
}

TEST_F(StatusViews, AfterAClickTheWheelMovesEitherMapOneRow) {
  for (int floor = 2; floor <= 40; ++floor) {
    const qint32 u = unit(t.db(), a1, QString::number(floor * 100 + 1), QString::number(floor), "20");
    status(t.db(), u, "可出租");
  }
  {
    SCOPED_TRACE("frm房产状态");
    frm房产状态 w;
    wheelAfterAClick(*this, w);
  }
  {
    SCOPED_TRACE("frm房源一览表");
    frm房源一览表 w;
    wheelAfterAClick(*this, w);
  }
}

// The status map has the unit list's pick handlers behind its hidden buttons:
// switched on, a pick hands its units over in the order they were picked.
TEST_F(StatusViews, StatusMapHandsOverItsPicksLikeTheUnitList) {
  frm房产状态 w;
  open(w);
  w.Combo1->setCurrentIndex(0);
  EXPECT_FALSE(w.Command2->isVisible());
  w.Command1_Click();
  ASSERT_TRUE(w.Command2->isEnabled());
  click(w, "103");
  click(w, "104");  // let: no marker
  click(w, "101");
  ASSERT_EQ(w.选择数(), 2);
  std::vector<选定单元信息> received;
  bool called = false;
  设置房源选择接收者([&](const std::vector<选定单元信息>& units) {
    called = true;
    received = units;
  });
  w.Command2_Click();
  设置房源选择接收者({});
  ASSERT_TRUE(called);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].单元ID, u103);
  EXPECT_EQ(received[1].单元ID, u101);
  EXPECT_EQ(received[1].单元名称, "101");
}

// The report keeps its design places and lays itself out from the window's
// size: the office frame and list run down to the foot, the grid fills the
// rest beside the frame under the title, all inside the window.
TEST_F(StatusViews, VacancyReportLaysItselfOutFromTheWindowSize) {
  frmRpt空置单元明细表 w;
  open(w);
  for (const QSize size : {QSize(1200, 700), QSize(900, 500)}) {
    SCOPED_TRACE(size.width());
    w.resize(size);
    QApplication::processEvents();
    const int H = w.body()->height(), W = w.body()->width();
    EXPECT_EQ(w.Grid1->geometry(), QRect(3450 / 15, 300 / 15, W - 3450 / 15, H - 300 / 15));
    EXPECT_EQ(w.Frame1->geometry(), QRect(0, 60 / 15, 3435 / 15, H - 60 / 15));
    EXPECT_EQ(w.Picture1->y(), w.List1->y() + w.List1->height());
    EXPECT_EQ(w.Picture1->geometry().bottom() + 1, w.Frame1->height());
    EXPECT_EQ(w.Label2->geometry(), QRect(3435 / 15, 60 / 15, W - 3435 / 15, 240 / 15));
  }
}
