// The demo's energy charts in office 01: the three-level tree under NH-01-Z
// with its stopped meter, its meter without attribute and the meter of the
// owner who moved out, 36 months of readings with valley values, and the
// three windows run on them.
#include <gtest/gtest.h>

#include <QDate>

#include "app/catalog.h"
#include "common/session.h"
#include "energy/energy_chart_windows.h"
#include "energy/tests/meter_tree_node.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {
struct Demo {
  // The demo and the tests run on a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  Demo() {
    EXPECT_TRUE(catalog::loadDemo(t.db()));
    数据库连接 = t.db();
    登录测试用户();
  }
  ~Demo() {
    数据库连接 = Database();
    清空会话();
  }
};
// Opens the window at the size of the screenshots on 电表 of the first office.
template <class Window>
void openOnElectricity(Window& w) {
  w.Form_Load();
  w.resize(1400, 860);
  w.show();
  w.Combo1->setCurrentText("电表");
  w.Combo2->setCurrentIndex(0);
}
}  // namespace

TEST(EnergyChartDemo, TreeAndReadingsOfTheDemo) {
  Demo d;
  Database& db = d.t.db();
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(DISTINCT 年月) FROM 单元抄表信息 WHERE 表具编号 = 'NH-01-Z'")), 36);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT MAX(年月) FROM 单元抄表信息 WHERE 表具编号 = 'NH-01-Z'")),
            Clock::today().toString("yyyyMM"));
  EXPECT_GT(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 LIKE 'NH-%' AND 谷时耗量 > 0")), 0);
  const auto tree = 读取能耗表具树(db, "01", "电表");
  std::map<QString, 能耗表具> byNo;
  for (const 能耗表具& m : tree) byNo[m.电表编号] = m;
  ASSERT_TRUE(byNo.count("NH-L1-101") && byNo.count("NH-L1-102") && byNo.count("NH-KT-01"));
  EXPECT_TRUE(byNo["NH-L1-101"].节点文本().endsWith("202室周立(迁出)】")) << byNo["NH-L1-101"].节点文本().toStdString();
  EXPECT_EQ(byNo["NH-L1-102"].图标(), 4);
  EXPECT_EQ(上级节点键(byNo["NH-KT-01"], tree), "L2NH-01-KT");
}

TEST(EnergyChartDemo, TheThreeWindowsOnTheDemo) {
  Demo d;
  MsgBoxScript boxes;
  const QString year = QString::number(Clock::today().year());
  {
    frm能耗分析统计图表 w;
    openOnElectricity(w);
    ASSERT_TRUE(w.Combo2->currentText().startsWith("01 "));
    ASSERT_NE(node(w.TreeView1, "NH-01-Z"), nullptr);
    node(w.TreeView1, "NH-01-Z")->setCheckState(0, Qt::Checked);
    w.Check1->setChecked(true);
    w.Combo4->setCurrentText("01");
    w.Command3_Click();
    ASSERT_GE(w.MSFlexGrid1->Rows(), 6);
    const int loss = w.MSFlexGrid1->Rows() - 2;
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(loss, 1), "负载损耗");
    EXPECT_NE(w.MSFlexGrid1->TextMatrix(loss, 3), "0.00%");
    EXPECT_FALSE(w.Picture6->画布().items().empty());
    saveScreenshot(&w, "energy_share_window");
    const size_t drawn = w.Picture6->画布().items().size();
    w.Command4_Click();
    EXPECT_EQ(w.Picture6->画布().items().size(), drawn);  // the screen pie stays as drawn
    saveScreenshot(&w, "energy_share_preview");
  }
  {
    frm能耗环比分析图表 w;
    openOnElectricity(w);
    w.List2->setCurrentRow(1);
    w.Check1->setChecked(true);
    w.Combo3->setCurrentText(QString::number(Clock::today().addMonths(-12).year()));
    w.Combo4->setCurrentText("01");
    w.Combo5->setCurrentText("12");
    w.Command3_Click();
    ASSERT_EQ(w.MSFlexGrid1->Cols(), 14);
    EXPECT_GT(w.最大耗量, Money());
    EXPECT_EQ(w.几何.点表.size(), size_t(1 + 12 * (w.MSFlexGrid1->Rows() - 1)));
    saveScreenshot(&w, "energy_trend_window");
    w.Command4_Click();
    saveScreenshot(&w, "energy_trend_preview");
  }
  {
    frm能耗同比分析图表 w;
    openOnElectricity(w);
    w.List3->setCurrentRow(1);
    w.Check1->setChecked(true);
    w.Combo3->setCurrentText(year);
    w.Combo4->setCurrentText("01");
    w.Combo5->setCurrentText("03");
    w.Command3_Click();
    EXPECT_GT(w.MSFlexGrid1->Rows(), 2);
    EXPECT_FALSE(w.Picture6->画布().items().empty());
    saveScreenshot(&w, "energy_year_window");
  }
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}
