#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "app/catalog.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "output/excel_export_window.h"
#include "reports/assessment/assessment_window.h"
#include "reports/assessment/tests/assessment_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using assessment_fixture::at;
using report_fixture::receivable;

namespace {

class AssessmentWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }

  void 建立() {
    assessment_fixture::建立(t.db());
    receivable(t.db(), "HT1", "01", "202605", "1000", at(2026, 2, 10));
    receivable(t.db(), "HT1", "01", "202701", "300", at(2026, 1, 15));
    receivable(t.db(), "HT1", "03", "202604", "80", at(2026, 2, 5));
  }
  // Department D01, items 01 and 03, report month 202603.
  void 选定(frm考核统计& w) {
    w.Combo1->setCurrentIndex(0);
    w.Combo2->item(0)->setSelected(true);
    w.Combo2->item(2)->setSelected(true);
    w.Text1->setText("202603");
    w.Text1_LostFocus();
  }
  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
};

}  // namespace

// The window can be resized and maximised, not minimised.
TEST_F(AssessmentWindow, OpensSizableWithAMaximiseButtonAndNoMinimiseButton) {
  建立();
  QMdiArea area;
  area.resize(1200, 800);
  auto* w = new frm考核统计;
  QMdiSubWindow* sub = area.addSubWindow(w);
  w->Form_Load();
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(w->minimumSize(), w->maximumSize());
}

TEST_F(AssessmentWindow, LoadsDepartmentsPerOfficeItemsAndTheHeadingsOfTheCurrentYear) {
  建立();
  frm考核统计 w;
  w.Form_Load();
  const QString ym = Clock::today().toString("yyyyMM");
  EXPECT_EQ(w.Caption(), "考核统计");
  EXPECT_EQ(w.Text1->text(), ym);
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  EXPECT_EQ(w.SSTab1->tabText(0), "预收");
  EXPECT_EQ(w.SSTab1->tabText(1), "实收");
  // D01 runs two commercial offices and is listed for each, D03 none, D04 has ended.
  ASSERT_EQ(w.Combo1->count(), 3);
  EXPECT_EQ(w.Combo1->itemText(0), "D01 商管一部");
  EXPECT_EQ(w.Combo1->itemText(1), "D01 商管一部");
  EXPECT_EQ(w.Combo1->itemText(2), "D02 商管二部");
  EXPECT_EQ(w.Combo1->currentIndex(), -1);
  ASSERT_EQ(w.Combo2->count(), 3);
  EXPECT_EQ(w.Combo2->item(2)->text(), "03 租金");
  EXPECT_TRUE(w.Combo2->selectedItems().isEmpty());

  const FlexGrid& m = *w.MSFlexGrid2;
  ASSERT_EQ(m.Rows(), 16);
  ASSERT_EQ(m.Cols(), 16);
  EXPECT_EQ(m.TextMatrix(0, 0), "业户");
  EXPECT_EQ(m.TextMatrix(0, 1), "预收月份");
  EXPECT_EQ(m.TextMatrix(1, 1), ym.left(4) + "01");
  EXPECT_EQ(m.TextMatrix(1, 12), ym.left(4) + "12");
  EXPECT_EQ(m.TextMatrix(1, 13), "以后年度");
  EXPECT_EQ(m.TextMatrix(1, 14), "合计");
  EXPECT_EQ(m.TextMatrix(2, 0), "以前年度");
  EXPECT_EQ(m.TextMatrix(3, 0), ym.left(4) + "01");
  EXPECT_EQ(m.TextMatrix(15, 0), "合计");
  EXPECT_EQ(m.ColWidth(15), 0);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 3).trimmed(), "年初至当前月");

  w.Check3->setChecked(true);
  EXPECT_EQ(w.Combo2->selectedItems().size(), 3);
  w.Check3->setChecked(false);
  EXPECT_TRUE(w.Combo2->selectedItems().isEmpty());
}

TEST_F(AssessmentWindow, RefusesIncompleteConditions) {
  建立();
  frm考核统计 w;
  w.Form_Load();
  for (const char* typed : {"", "D09 无此部门", "D01"}) {
    w.Combo1->setEditText(typed);
    MsgBoxScript boxes;
    boxes.expect("请选择考核统计部门！", vbOK, 程序名());
    w.Command1_Click();
    EXPECT_TRUE(boxes.done()) << typed;
  }
  w.Combo1->setEditText("D01 商管一部");  // typed as the entry reads
  for (const char* bad : {"202613", "20263"}) {
    w.Text1->setText(bad);
    MsgBoxScript boxes;
    boxes.expect("年月非法", vbOK, 程序名());
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Text1->setText("202603");
  for (int tab : {0, 1}) {
    w.SSTab1->setCurrentIndex(tab);
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目！", vbOK, 程序名());
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  MsgBoxScript boxes;
  boxes.expect("请输入部门关键字！", vbOK, "系统提示");
  w.Command27->click();
  w.Text13->setText("二部");
  w.Command27->click();
  EXPECT_EQ(w.Combo1->currentIndex(), 2);
  boxes.expect("定位结束！", vbOK, "系统提示");
  w.Command27->click();
  EXPECT_EQ(w.Command27->text(), "定位");
  EXPECT_TRUE(boxes.done());
}

TEST_F(AssessmentWindow, FillsTheTabInFrontAndAYearChangeClearsTheMatrix) {
  建立();
  frm考核统计 w;
  w.Form_Load();
  w.resize(1280, 760);
  w.show();
  选定(w);
  w.Command1_Click();
  const FlexGrid& m = *w.MSFlexGrid2;
  EXPECT_EQ(m.TextMatrix(1, 5), "202605");
  EXPECT_EQ(m.TextMatrix(4, 5), "1000.00");   // collected in February for May
  EXPECT_EQ(m.TextMatrix(4, 4), "80.00");     // item 03, one of two named 租金
  EXPECT_EQ(m.TextMatrix(3, 13), "300.00");
  EXPECT_EQ(m.TextMatrix(15, 14), "1380.00");
  EXPECT_EQ(m.TextMatrix(6, 13), "");         // after the report month
  EXPECT_EQ(w.panelText(6), "");              // the run reports by message boxes only
  EXPECT_TRUE(w.MSFlexGrid1->TextMatrix(1, 0).isEmpty());  // the other tab is left as it was

  w.SSTab1->setCurrentIndex(1);
  w.Command1_Click();
  const FlexGrid& g = *w.MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 4);
  // Both items named 租金 are summed into the first line of that name.
  EXPECT_EQ(g.RowTexts(1), (QStringList{"租金", "1380.00", "", "", "1080", "300"}));
  EXPECT_EQ(g.RowTexts(2), (QStringList{"租金", "", "", "", "", ""}));
  EXPECT_EQ(g.RowTexts(3), (QStringList{"合计", "1380.00", ".00", ".00", "1080.00", "300.00"}));
  EXPECT_EQ(g.Row(), 3);  // the total line, added last, is the current one
  saveScreenshot(&w, "assessment_items");

  // Another year: new headings over an empty matrix.
  w.SSTab1->setCurrentIndex(0);
  w.Text1->setText("202503");
  w.Text1_LostFocus();
  EXPECT_EQ(m.TextMatrix(1, 5), "202505");
  EXPECT_EQ(m.TextMatrix(5, 0), "202503");
  for (int r = 2; r < m.Rows(); ++r)
    for (int c = 1; c < m.Cols(); ++c) EXPECT_TRUE(m.TextMatrix(r, c).isEmpty()) << r << "," << c;
  // The same year again keeps the figures.
  w.Command1_Click();
  w.Text1->setText("202506");
  w.Text1_LostFocus();
  EXPECT_EQ(m.TextMatrix(2, 14), ".00");
}

TEST_F(AssessmentWindow, AFailingQueryLeavesTheEmptiedGridAndTheArrow) {
  建立();
  frm考核统计 w;
  w.Form_Load();
  选定(w);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid2->TextMatrix(4, 5), "1000.00");
  t.db().exec("DROP TABLE 合同单元信息");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command1_Click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, 程序名());
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(4, 5), "");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(4, 0), "202602");  // the labels stay
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AssessmentWindow, ExportsTheTabInFrontUnderItsName) {
  建立();
  frm考核统计 w;
  w.Form_Load();
  for (const auto& [tab, name, grid] : {std::tuple{0, "预收考核统计", w.MSFlexGrid2},
                                        std::tuple{1, "实收考核统计", w.MSFlexGrid1}}) {
    w.SSTab1->setCurrentIndex(tab);
    w.Command2_Click();
    auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Text1[1]->text(), name);
    EXPECT_EQ(x->Text1[2]->text(), name);
    EXPECT_EQ(x->Grid.data(), grid);
    EXPECT_TRUE(x->Tag.isEmpty());
    x->close();
  }
}

// The demo department's advertising-space items over 2025 and 2026.
TEST_F(AssessmentWindow, DemoDepartmentAtDecember2026) {
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  frm考核统计 w;
  w.Form_Load();
  ASSERT_EQ(w.Combo1->findText("D01 商管一部"), 0);
  w.Combo1->setCurrentIndex(0);
  QStringList names;
  for (int i = 0; i < w.Combo2->count(); ++i)
    if (w.Combo2->item(i)->text().endsWith(" 广告位费")) {
      w.Combo2->item(i)->setSelected(true);
      names << w.Combo2->item(i)->text();
    }
  ASSERT_EQ(names, (QStringList{"41 广告位费", "42 广告位费"}));
  w.Text1->setText("202612");
  w.Text1_LostFocus();
  w.Command1_Click();
  const FlexGrid& m = *w.MSFlexGrid2;
  EXPECT_EQ(m.TextMatrix(2, 1), "1000.00");   // paid on 31 December 2025 for January
  EXPECT_EQ(m.TextMatrix(2, 8), "500.00");
  EXPECT_EQ(m.TextMatrix(4, 3), "1000.00");   // paid on 1 February for March
  EXPECT_EQ(m.TextMatrix(6, 4), "");          // paid in the month billed
  EXPECT_EQ(m.TextMatrix(14, 13), "1200.00");
  EXPECT_EQ(m.TextMatrix(13, 13), "500.00");
  EXPECT_EQ(m.TextMatrix(15, 14), "4700.00");
  w.SSTab1->setCurrentIndex(1);
  w.Command1_Click();
  const FlexGrid& g = *w.MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 4);
  // Items 41 and 42 bear one name: their sums meet in the first line of it.
  EXPECT_EQ(g.RowTexts(1), (QStringList{"广告位费", "7300.00", "1600", "4000", "", "1700"}));
  EXPECT_EQ(g.RowTexts(2), (QStringList{"广告位费", "", "", "", "", ""}));
  EXPECT_EQ(g.RowTexts(3), (QStringList{"合计", "7300.00", "1600.00", "4000.00", ".00", "1700.00"}));

  // December 2025: the payment of 31 December at 15:00 is December's.
  w.SSTab1->setCurrentIndex(0);
  w.Text1->setText("202512");
  w.Text1_LostFocus();
  w.Command1_Click();
  EXPECT_EQ(m.TextMatrix(14, 13), "1000.00");
  EXPECT_EQ(m.TextMatrix(14, 12), "");  // item 41 paid on 1 December for December
  EXPECT_EQ(m.TextMatrix(13, 13), "500.00");
  EXPECT_EQ(m.TextMatrix(15, 14), "1500.00");
}

TEST_F(AssessmentWindow, ALoadingFailureIsReportedAndTheWindowStillOpens) {
  建立();
  t.db().exec("DROP TABLE 职能部门new");
  frm考核统计 w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Form_Load();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, 程序名());
  EXPECT_EQ(w.Combo1->count(), 0);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 0), "以前年度");
}

// On a resize the item frame ends 40 twips short of the tab's height less
// the button panel, and the panel stands 40 twips below the frame.
TEST_F(AssessmentWindow, TheItemFrameAndButtonPanelFollowTheTab) {
  建立();
  frm考核统计 w;
  w.Form_Load();
  for (const QSize size : {QSize(1280, 760), QSize(1000, 600)}) {
    w.resize(size);
    w.show();
    QApplication::processEvents();
    const QWidget* frame = w.findChild<QWidget*>("Frame1(1)");
    const QWidget* panel = w.findChild<QWidget*>("Picture1");
    ASSERT_TRUE(frame && panel);
    EXPECT_EQ(frame->height(), w.SSTab1->height() - panel->height() - 2);
    EXPECT_EQ(panel->y(), frame->y() + frame->height() + 2);
    EXPECT_EQ(panel->x(), frame->x());
    EXPECT_EQ(frame->x(), w.SSTab1->x() + w.SSTab1->width() + 2);
    // The tab: the outer size less the item frame and 300 twips across, less
    // the department list, the status bar and 700 twips down.
    EXPECT_EQ(w.SSTab1->width(), w.frameGeometry().width() - frame->width() - 20);
    EXPECT_EQ(w.SSTab1->height(), w.frameGeometry().height() - w.Combo1->height() - w.statusBar()->height() - 46);
    // Both grids 105 twips in and 435 down in the tab control, its width less
    // 200 twips and its height less 560.
    for (const FlexGrid* g : {w.MSFlexGrid2, w.MSFlexGrid1}) {
      EXPECT_EQ(g->width(), w.SSTab1->width() - 13);
      EXPECT_EQ(g->height(), w.SSTab1->height() - 37);
    }
    const QPoint page = w.MSFlexGrid2->parentWidget()->mapTo(w.SSTab1, QPoint(0, 0));
    EXPECT_EQ(w.MSFlexGrid2->mapTo(w.SSTab1, QPoint(0, 0)), QPoint(std::max(7, page.x()), std::max(29, page.y())));
  }
}
