// The two report windows on billed master-meter differences, on the
// apportionment fixture after its shares have been billed.
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>

#include "energy/apportion_report_windows.h"
#include "energy/energy.h"
#include "energy/tests/apportion_fixture.h"
#include "output/output.h"
#include "tests/support/export_dialog.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {

class ApportionReportWindows : public Apportion {
 protected:
  void SetUp() override {
    Apportion::SetUp();
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm能耗分摊汇总统计")) energy::register_windows(reg);
    saved();
    ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::完成);
    db.exec("UPDATE 单元抄表信息 SET 帐单金额 = 980 WHERE ID = ?", {m1});
  }
  void TearDown() override {
    windowRegistry().closeAll();
    Apportion::TearDown();
  }
  template <class W>
  W* open(const char* name) {
    auto* w = dynamic_cast<W*>(windowRegistry().get(name));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    return w;
  }
};

TEST_F(ApportionReportWindows, UsageListsMastersThenTheSubMetersWithTotals) {
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  EXPECT_TRUE(w->DTPicker1->calendarPopup());
  w->Command1_Click();  // no office: nothing
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  w->Command1_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "M1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "980");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "√");
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 5);  // three rows and the totals
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 8), "300.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 10), "291.67");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(4, 1), "合计");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(4, 8), "500.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(4, 10), "500.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(4, 11), "");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(4, 13), "1010.42");
  saveScreenshot(w, "apportion_usage");
  // M2 has no sub-meter rows: no totals row.
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// A read that fails leaves the list it would have refilled as it stood:
// the detail of the master clicked before, the masters listed before (the
// detail list is emptied before the masters are read).
TEST_F(ApportionReportWindows, UsageFailedReadKeepsTheListShown) {
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  user::choose(w->Combo1, "01 ");
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 5);
  db.exec("ALTER TABLE 单元表具设置 RENAME TO 单元表具设置_停用");
  {
    MsgBoxScript box;
    box.expectStartingWith("出现一个错误：(", vbOK, msgbox::applicationTitle());
    user::clickCell(w->MSFlexGrid1, 2, 1);
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "S1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(4, 1), "合计");
  db.exec("ALTER TABLE 电表设置 RENAME TO 电表设置_停用");
  {
    MsgBoxScript box;
    box.expectStartingWith("出现一个错误：(", vbOK, msgbox::applicationTitle());
    user::click(w->Command1);
    EXPECT_TRUE(box.done());
  }
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "M1");
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(4), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// The condition panel stands right of the strip over the whole height; the
// master list ends 400 twips above the window's inner bottom, less its bar;
// the title and the detail list take the rest and the whole width when the
// panel is hidden.
TEST_F(ApportionReportWindows, UsageLayoutFollowsTheWindowSize) {
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  const auto check = [w](bool panel) {
    QApplication::processEvents();
    const int W = w->body()->width(), H = w->body()->height();
    const int inner = H + w->statusBar()->height();
    EXPECT_EQ(w->Picture3->geometry(), QRect(w->Picture2->width(), 0, w->Picture3->width(), H));
    const int left = panel ? w->Picture3->x() + w->Picture3->width() : w->Picture2->width();
    EXPECT_EQ(w->Label5->geometry(), QRect(left, 0, W - left, w->Label5->sizeHint().height()));
    EXPECT_EQ(w->MSFlexGrid2->geometry(), QRect(left, w->Label5->height(), W - left, H - w->Label5->height()));
    EXPECT_EQ(w->Picture1->y(), w->MSFlexGrid1->y() + w->MSFlexGrid1->height());
    EXPECT_EQ(w->Picture1->x(), w->MSFlexGrid1->x());
    EXPECT_EQ(w->Picture1->y() + w->Picture1->height(), std::min(inner - 400 / 15, H));
  };
  check(true);  // as it opens
  w->resize(1000, 600);
  check(true);
  const int listH = w->MSFlexGrid1->height(), detailH = w->MSFlexGrid2->height();
  w->resize(1100, 700);
  check(true);
  EXPECT_EQ(w->MSFlexGrid1->height(), listH + 100);
  EXPECT_EQ(w->MSFlexGrid2->height(), detailH + 100);
  // 隐藏条件: the detail list widens to the strip.
  sendClick(w->Label6, QPoint(w->Label6->width() / 2, 8));
  EXPECT_FALSE(w->Picture3->isVisible());
  EXPECT_TRUE(w->Label6->text().contains("显示条件"));
  check(false);
  sendClick(w->Label6, QPoint(w->Label6->width() / 2, 8));
  EXPECT_TRUE(w->Picture3->isVisible());
  check(true);
}

// Choosing another office empties the master list and leaves its hidden
// columns hidden; the detail of the master chosen before stays.
TEST_F(ApportionReportWindows, UsageOfficeChoiceEmptiesTheMasterListOnly) {
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  user::choose(w->Combo1, "01 ");
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 5);
  user::choose(w->Combo1, "02 ");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(4), 0);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(5), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "S1");
}

// A locator hit chooses the office as a pick by hand does: the master list
// is emptied, also when the office found is the one already chosen.
TEST_F(ApportionReportWindows, UsageLocatorHitEmptiesTheMasterList) {
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  user::choose(w->Combo1, "01 ");
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::type(w->Text13, "晴廊中心");
  user::click(w->Command27);
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->Command27->text(), "下一个");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  // Listed again: the next press finds no further office and leaves the
  // list; the press after it starts over and hits the office again.
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  {
    MsgBoxScript box;
    box.expect("定位结束！", vbOK, "系统提示");
    user::click(w->Command27);
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->Command27->text(), "定位");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::click(w->Command27);
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// The detail list is emptied for each master meter, its columns keeping the
// widths the earlier lines made them grow to.
TEST_F(ApportionReportWindows, UsageDetailColumnsNeverNarrow) {
  db.exec("UPDATE 合同信息 SET 对方单位 = '晴廊咖啡餐饮管理有限公司第一分店' WHERE 合同编号 = 'HT-01'");
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  const int tenantAtOpen = w->MSFlexGrid2->ColWidth(3);
  user::choose(w->Combo1, "01 ");
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  user::click(w->Command1);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 5);
  const int tenant = w->MSFlexGrid2->ColWidth(3);
  ASSERT_GT(tenant, tenantAtOpen);
  user::clickCell(w->MSFlexGrid1, 2, 1);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(3), tenant);
  user::click(w->Command1);
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(3), tenant);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(4), 0);
}

// The mouse on a cell of the grid, as a person clicks it.
void clickCell(FlexGrid* g, int row, int col) {
  const QPoint at = g->visualRect(g->model()->index(row, col)).center();
  const QPointF global = g->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &release);
  QApplication::processEvents();
}

// Right after 统计 the first click on any row shows that row's sub-meters.
TEST_F(ApportionReportWindows, TheFirstClickOnAnyRowShowsItsDetail) {
  for (int first : {1, 2}) {
    SCOPED_TRACE(first);
    auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
    w->resize(1200, 700);
    w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
    w->DTPicker1->setDate(QDate(2024, 3, 1));
    w->Command1->setFocus();
    w->Command1->click();
    QApplication::processEvents();
    ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
    clickCell(w->MSFlexGrid1, first, 1);
    EXPECT_EQ(w->MSFlexGrid1->Row(), first);
    EXPECT_EQ(w->MSFlexGrid2->Rows(), first == 1 ? 5 : 1);
    clickCell(w->MSFlexGrid1, 3 - first, 2);
    EXPECT_EQ(w->MSFlexGrid2->Rows(), first == 1 ? 1 : 5);
    windowRegistry().closeAll();
  }
}

TEST_F(ApportionReportWindows, SummaryShowsBuildingsSubtotalsAndTheTenantDetail) {
  MsgBoxScript boxes;
  auto* w = open<frm能耗分摊汇总统计>("frm能耗分摊汇总统计");
  EXPECT_TRUE(w->DTPicker1->calendarPopup());
  boxes.expect("请选择管理处！", vbOK);
  w->Command1_Click();
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  w->Command1_Click();
  // M1: buildings A座 and B座, its subtotal; M2: its subtotal; the total.
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 6);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "591.67");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), "0");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "418.75");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 3), "小计：");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 5), "-30.42");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(4, 1), "M2");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(4, 4), "0.00");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(5, 1), "合计：");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(5, 2), "980");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(5, 4), "1010.42");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(5, 5), "-30.42");
  saveScreenshot(w, "apportion_summary");

  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1->setCol(6);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(w->Command3->isVisible());
  EXPECT_FALSE(w->Command1->isEnabled());
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "晴廊书店");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 3), "418.75");
  w->Command3_Click();
  EXPECT_FALSE(w->Command3->isVisible());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(boxes.done());
}

// A building whose receivable rows of the month carry no amount shows an
// empty sum and adds nothing to its master's; so does its tenant in the
// detail, whose total then reads 0.00.
TEST_F(ApportionReportWindows, SummaryShowsAnEmptySumEmpty) {
  db.exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_ID = ?", {w1});
  MsgBoxScript boxes;
  // The report month is the month of the day the window opens.
  const FixedClock day(QDate(2024, 3, 20));
  auto* w = open<frm能耗分摊汇总统计>("frm能耗分摊汇总统计");
  w->resize(1200, 700);
  user::choose(w->Combo1, "01 晴廊中心", Qt::MatchExactly);
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 6);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "418.75");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 4), "418.75");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 5), "561.25");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(5, 4), "418.75");

  user::clickCell(w->MSFlexGrid1, 1, 6);
  ASSERT_TRUE(w->Command3->isVisible());
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "晴廊咖啡");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 3), "");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 1), "合计：");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 3), "0.00");
  EXPECT_TRUE(boxes.done());
}

}  // namespace

// Both reports list the department's offices and then the offices granted to
// the user, so that an office that is both comes twice; with the
// special-audit right every commercial office comes once.
// A failure while the usage report loads ends the load there: the offices
// read before it stay, the month is not set, and the window stays open.
TEST_F(ApportionReportWindows, UsageLoadStopsAtItsFirstFailure) {
  db.exec("DROP TABLE 表具类型列表");
  frm能耗分摊情况表* w = nullptr;
  {
    MsgBoxScript box;
    box.expectStartingWith("", vbOK, msgbox::applicationTitle());
    w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
    ASSERT_TRUE(box.done());
    EXPECT_EQ(box.calls().back().icon(), 0);
    // The error number, a blank and the description.
    EXPECT_TRUE(QRegularExpression("^-?\\d+ \\S").match(box.calls().back().text).hasMatch())
        << box.calls().back().text.toStdString();
  }
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windowRegistry().instance("frm能耗分摊情况表"), w);
  EXPECT_GT(w->Combo1->count(), 0);
  EXPECT_EQ(w->Combo2->count(), 0);
  // The month picker keeps the date it stands at before the load sets it.
  EXPECT_EQ(w->DTPicker1->date(), QDate(2010, 10, 1));
  // The lists stand with their headings; 统计 without a kind does nothing.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 1), "总表编号");
  w->Combo1->setCurrentIndex(0);
  w->Command1->click();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

TEST_F(ApportionReportWindows, OfficeListsAppendTheGrantedOffices) {
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D02' WHERE GYD_DH = '02'");
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('105', '晴廊南苑', 1, 'D02')");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('1001', 'D02', '二部', '02', 'dede')");
  auto items = [](const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  // The granted offices in the grant list's order: by code length, then name.
  const QStringList granted{"01 晴廊中心", "02 晴廊广场", "02 晴廊广场", "105 晴廊南苑"};
  const QStringList all{"01 晴廊中心", "02 晴廊广场", "105 晴廊南苑"};
  for (bool special : {false, true}) {
    专项审核权限 = special;
    auto* usage = open<frm能耗分摊情况表>("frm能耗分摊情况表");
    EXPECT_EQ(items(usage->Combo1), special ? all : granted) << special;
    EXPECT_EQ(usage->Combo1->currentIndex(), -1);
    auto* summary = open<frm能耗分摊汇总统计>("frm能耗分摊汇总统计");
    EXPECT_EQ(items(summary->Combo1), special ? all : granted) << special;
    EXPECT_EQ(summary->Combo1->currentIndex(), -1);
    windowRegistry().closeAll();
  }
}

namespace {

// The export takes the office, kind and month shown when it is asked for,
// not those the detail list was filled with; every column goes over ticked.
TEST_F(ApportionReportWindows, UsageExportNamesWhatIsShownNow) {
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  auto* w = open<frm能耗分摊情况表>("frm能耗分摊情况表");
  user::choose(w->Combo1, "01 ");
  w->DTPicker1->setDate(QDate(2024, 3, 1));
  user::click(w->Command1);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 5);
  w->DTPicker1->setDate(QDate(2024, 4, 1));
  const 导出对话框所见 d = 打开导出对话框([&] {
    user::click(w->Command4);
    QApplication::processEvents();
  });
  ASSERT_TRUE(d.seen);
  EXPECT_FALSE(d.modal);
  EXPECT_EQ(d.title, "能耗分摊使用情况表");
  EXPECT_EQ(d.sheet, "晴廊中心2024年04月能耗分摊使用情况表");
  EXPECT_EQ(d.tag, "表具种类：" + w->Combo2->currentText() + " 年月：2024年04月");
  EXPECT_EQ(d.cols, 17);
  EXPECT_EQ(d.ticks, QStringList(17, "√"));
}

}  // namespace
