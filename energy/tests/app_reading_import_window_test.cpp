// The app readings window as it opens: its choices, the two grid layouts and
// the switch between them, the confirmation column, an office without
// buildings, and the button that opens the deviation-rate window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/session.h"
#include "energy/app_reading_import_window.h"
#include "energy/app_reading_rates_window.h"
#include "energy/energy.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

class AppReadingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
            "('01', '晴廊中心', 1, 'D01'), ('02', '晴廊广场', 1, 'D01')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01'), ('D01', '02')");
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('水表'), ('电表')");
    db.exec("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'B', '晴廊路10号', 'B座'), "
            "('01', 'A', '晴廊路8号', 'A座')");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm能耗APP抄见数导入")) energy::register_windows(reg);
    w = dynamic_cast<frm能耗APP抄见数导入*>(reg.open("frm能耗APP抄见数导入", OpenHow::Front));
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
    清空会话();
  }
  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase tdb;
  Database db = tdb.db();
  frm能耗APP抄见数导入* w = nullptr;
};

}  // namespace

TEST_F(AppReadingWindow, OpensWithItsChoicesAndBothGrids) {
  EXPECT_EQ(w->Caption(), "移动APP抄表数据导入");
  EXPECT_EQ(w->Combo1->currentText(), "水表");
  EXPECT_EQ(w->Combo4->currentText(), QString::number(Clock::today().year()));
  EXPECT_EQ(w->Combo4->itemText(0), "1996");
  EXPECT_EQ(w->Combo4->itemText(w->Combo4->count() - 1), "2079");
  EXPECT_EQ(w->Combo5->currentText(), Clock::today().toString("MM"));
  EXPECT_EQ(w->Combo2->count(), 2);
  EXPECT_EQ(w->Combo2->itemText(1), "02 晴廊广场");
  EXPECT_EQ(w->MSFlexGrid1->Cols(), 18);
  EXPECT_EQ(w->MSFlexGrid2->Cols(), 16);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 17), "倍率");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 16).trimmed(), "检查确认");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(0, 14).trimmed(), "检查确认");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(0, 3).trimmed(), "抄表日期");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w->MSFlexGrid1->isVisible());
  EXPECT_FALSE(w->MSFlexGrid2->isVisible());

  // Switching hides a filled grid without clearing it.
  w->MSFlexGrid1->setRows(2);
  w->MSFlexGrid1->setTextMatrix(1, 1, "E-1");
  w->Option1[1]->setChecked(true);
  EXPECT_FALSE(w->MSFlexGrid1->isVisible());
  EXPECT_TRUE(w->MSFlexGrid2->isVisible());
  w->Option1[0]->setChecked(true);
  EXPECT_TRUE(w->MSFlexGrid1->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "E-1");
}

// In the work area the window can be sized but has no minimise or maximise
// button.
TEST_F(AppReadingWindow, OpensSizableWithoutMinimiseOrMaximise) {
  QMdiArea area;
  area.resize(1200, 800);
  auto* other = new frm能耗APP抄见数导入;
  QMdiSubWindow* sub = area.addSubWindow(other);
  other->Form_Load();
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(other->minimumSize(), other->maximumSize());
}

TEST_F(AppReadingWindow, ConfirmationColumnToggles) {
  for (FlexGrid* g : {w->MSFlexGrid1, w->MSFlexGrid2}) {
    const int col = g == w->MSFlexGrid1 ? frm能耗APP抄见数导入::租户确认列 : frm能耗APP抄见数导入::上级确认列;
    // A grid with only its heading row changes nothing.
    g->setRow(0);
    g->setCol(col);
    w->检查确认切换(g);
    EXPECT_EQ(g->Rows(), 1);
    g->setRows(3);
    g->setRow(2);
    g->setCol(col - 1);
    w->检查确认切换(g);
    EXPECT_EQ(g->TextMatrix(2, col - 1), "");
    g->setCol(col);
    w->检查确认切换(g);
    EXPECT_EQ(g->TextMatrix(2, col), QString(QChar(0x221A)));
    EXPECT_EQ(g->CellForeColor(2, col), QColor(0, 0, 255));
    EXPECT_TRUE(g->CellFontBold(2, col));
    EXPECT_EQ(g->TextMatrix(1, col), "");
    w->检查确认切换(g);
    EXPECT_EQ(g->TextMatrix(2, col), "");
  }
}

TEST_F(AppReadingWindow, OfficeBuildingsAndTheRateWindow) {
  MsgBoxScript boxes;
  w->Combo2->setCurrentIndex(0);
  ASSERT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->List1->item(0)->text(), "晴廊路8号A座");
  const QString a = QString::number(w->List1->item(0)->data(Qt::UserRole).toLongLong());
  const QString b = QString::number(w->List1->item(1)->data(Qt::UserRole).toLongLong());
  EXPECT_EQ(w->楼栋ID列表, a + "," + b);
  saveScreenshot(w, "app_reading_import");
  boxes.expect("选择的管理处无楼栋列表,请重新选择!");
  w->Combo2->setCurrentIndex(1);
  EXPECT_EQ(w->List1->count(), 0);
  EXPECT_EQ(w->楼栋ID列表, "");
  EXPECT_TRUE(boxes.done());

  EXPECT_TRUE(w->Command3->isEnabled());
  w->Command4_Click();
  auto* rates = dynamic_cast<frm抄表数据差异率设置*>(windowRegistry().instance("frm抄表数据差异率设置"));
  ASSERT_NE(rates, nullptr);
  EXPECT_TRUE(rates->isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(rates->Combo1->count(), 2);
  rates->Combo1->setCurrentIndex(rates->Combo1->findText("电表"));
  rates->Combo1_Click();
  EXPECT_EQ(rates->MSFlexGrid1->Rows(), 3);
  saveScreenshot(rates, "app_reading_rates");
}

// A building read that fails keeps the buildings of the office chosen before:
// the list is emptied only once the read has come back.
TEST_F(AppReadingWindow, AFailedBuildingReadKeepsTheBuildingsShown) {
  user::choose(w->Combo2, "01 ");
  ASSERT_EQ(w->List1->count(), 2);
  const QString ids = w->楼栋ID列表;
  ASSERT_FALSE(ids.isEmpty());
  db.exec("ALTER TABLE 楼表 RENAME TO 楼表_停用");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::choose(w->Combo2, "02 ");
  }
  db.exec("ALTER TABLE 楼表_停用 RENAME TO 楼表");
  ASSERT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->List1->item(0)->text(), "晴廊路8号A座");
  EXPECT_EQ(w->楼栋ID列表, ids);
}

TEST_F(AppReadingWindow, GrantedOfficesFollowTheDepartmentsAndMayRepeatOne) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '晴廊西苑', 1, 'D09'), "
          "('04', '晴廊住宅', 0, 'D09')");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('1001', 'D01', '商管一部', '02', "
          "'dede'), ('1001', 'D09', '西区部', '02', 'dede')");
  auto items = [this] {
    QStringList out;
    for (int i = 0; i < w->Combo2->count(); ++i) out << w->Combo2->itemText(i);
    return out;
  };
  w->Form_Load();
  EXPECT_EQ(items(), QStringList({"01 晴廊中心", "02 晴廊广场", "01 晴廊中心", "02 晴廊广场", "03 晴廊西苑"}));
  EXPECT_EQ(w->Combo2->currentIndex(), -1);

  // The repeated entry chooses the same office and lists its buildings.
  QApplication::setActiveWindow(w->window());
  w->activateWindow();
  QApplication::processEvents();
  user::acting([&] { w->Combo2->setFocus(Qt::MouseFocusReason); });  // a click on the list
  ASSERT_EQ(QApplication::focusWidget(), w->Combo2);
  MsgBoxScript boxes;
  // On the way down: 02 has no building.
  boxes.expect("选择的管理处无楼栋列表,请重新选择!");
  for (int i = 0; i < 3; ++i) user::press(Qt::Key_Down);
  ASSERT_EQ(w->Combo2->currentIndex(), 2);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->List1->item(0)->text(), "晴廊路8号A座");

  // With the special-audit right every commercial office is listed once and
  // nothing granted is added.
  专项审核权限 = true;
  w->Form_Load();
  EXPECT_EQ(items(), QStringList({"01 晴廊中心", "02 晴廊广场", "03 晴廊西苑"}));
}

// Resized, the grid panel fills the window right of the selection panel less
// 60 twips and above the button panel; the grid sits 15 twips in from the
// panel's left, 45 narrower than the panel, its top twice the title's top plus
// the title's height, 15 above the panel's bottom; both grids share that
// place, and 退出 keeps the right margin that 导入APP数据 has on the left.
TEST_F(AppReadingWindow, ResizingPlacesThePanelsAndGridsByTheirRules) {
  QWidget* outer = w->parentWidget() ? static_cast<QWidget*>(w->parentWidget()) : w;
  auto* p1 = w->findChild<QWidget*>("Picture1");
  auto* p2 = w->findChild<QWidget*>("Picture2");
  auto* p4 = w->findChild<QWidget*>("Picture4");
  auto* title = w->findChild<QLabel*>("Label1(1)");
  ASSERT_TRUE(p1 && p2 && p4 && title);
  ASSERT_NE(w->findChild<QLabel*>("Label2(2)"), nullptr);
  std::vector<QSize> bodies;
  for (const QSize size : {QSize(1150, 680), QSize(1400, 860)}) {
    outer->resize(size);
    QApplication::processEvents();
    const QWidget* body = w->body();
    bodies.push_back(body->size());
    SCOPED_TRACE(size.width());
    EXPECT_EQ(p2->y(), p1->y());
    EXPECT_EQ(p2->x(), p1->width());
    EXPECT_EQ(p2->width(), body->width() - p1->width() - 4);
    EXPECT_EQ(p2->height(), body->height() - p4->height());
    EXPECT_EQ(p4->x(), p2->x());
    EXPECT_EQ(p4->width(), p2->width());
    EXPECT_EQ(p4->y(), p2->y() + p2->height());
    // The title's text is centred across the panel.
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    EXPECT_LE(std::abs(2 * title->x() + title->width() - p2->width()), 1);
    EXPECT_EQ(w->Command2->x(), p4->width() - (w->Command1->x() + w->Command1->width()));
    const QRect g = w->MSFlexGrid1->geometry();
    EXPECT_EQ(g.top(), 2 * title->y() + title->height());
    EXPECT_EQ(g.left(), 1);
    EXPECT_EQ(g.width(), p2->width() - 3);
    EXPECT_EQ(g.height(), p2->height() - g.top() - 1);
    w->Option1[1]->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(w->MSFlexGrid2->geometry(), g);
    w->Option1[0]->setChecked(true);
    QApplication::processEvents();
  }
  // The two sizes were really taken.
  EXPECT_LT(bodies[0].width(), bodies[1].width());
  EXPECT_LT(bodies[0].height(), bodies[1].height());
}
