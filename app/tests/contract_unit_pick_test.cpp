// The manager of 商管一部 on the demo data, with the contract-expiry reminder
// that his login opens: a new lease contract picks a vacant unit on the unit
// map, and after 房源选择确定 the contract window is the window in front with
// the unit in its list.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "app/main_window.h"
#include "common/session.h"
#include "contracts/contract_window.h"
#include "demo/demo_data.h"
#include "property/status_map.h"
#include "property/unit_list_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

ChildWindow* activeWindow(MDIForm1& main) {
  QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
  return sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
}

TEST(ContractUnitPick, TheContractWindowIsInFrontAfterTheUnitsArePicked) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  当前岗位代号 = "P0101";
  设置程序名("qinglang");
  catalog::registerWindows();
  {
    MsgBoxScript boxes;  // any box fails the test
    MDIForm1 main;
    main.resize(1280, 800);
    main.show();
    main.Form_Load();
    QApplication::processEvents();
    ChildWindow* reminder = windowRegistry().instance("frm合同到期提醒");
    ASSERT_NE(reminder, nullptr) << "the login's reminder";
    EXPECT_EQ(activeWindow(main), reminder);

    auto* w = dynamic_cast<Frm合同信息*>(windowRegistry().open("Frm合同信息"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    for (int i = 0; i < w->Combo1->count(); ++i)
      if (w->Combo1->itemText(i).startsWith("01 ")) w->Combo1->setCurrentIndex(i);
    w->Option2[2]->setChecked(true);  // 新合同
    w->Command1->click();             // 新增
    const QDate start = Clock::today().addDays(7);
    w->Text1[6]->setText(start.toString("yyyy-MM-dd"));
    w->Text1[7]->setText(start.addYears(1).addDays(-1).toString("yyyy-MM-dd"));
    w->Command5->click();
    w->Command21->click();  // 单元选择
    QApplication::processEvents();
    auto* map = dynamic_cast<frm房源一览表*>(windowRegistry().instance("frm房源一览表"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(activeWindow(main), map);
    ASSERT_TRUE(map->选择模式());
    FlexGrid* g = map->MSFlexGrid1;
    QString room;
    for (int r = g->FixedRows(); r < g->Rows() && !map->选择数(); ++r)
      for (int c = 0; c < g->Cols() && !map->选择数(); ++c) {
        if (g->TextMatrix(r, c).isEmpty() || g->CellBackColor(r, c) == property::状态图::标题颜色()) continue;
        g->setRow(r);
        g->setCol(c);
        map->MSFlexGrid1_Click();  // only a vacant unit takes a marker
        if (map->选择数()) room = g->TextMatrix(r, c);
      }
    ASSERT_EQ(map->选择数(), 1) << "no vacant unit on the demo map";
    QPointer<frm房源一览表> mapAlive(map);
    map->Command2->click();  // 房源选择确定
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    EXPECT_TRUE(!mapAlive || !mapAlive->isVisible());
    EXPECT_EQ(activeWindow(main), w) << "in front: "
                                     << (activeWindow(main) ? activeWindow(main)->windowName().toStdString() : "none");
    EXPECT_TRUE(reminder->isVisible());  // the reminder stays open behind
    ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), room);
    EXPECT_TRUE(w->MSFlexGrid2->TextMatrix(1, 5).isEmpty());  // not saved yet
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(windowRegistry().closeAll());
  }
  数据库连接 = Database();
}

}  // namespace
