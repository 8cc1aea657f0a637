#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QApplication>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTimer>
#include <tuple>

#include "app/catalog.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "output/excel_export_window.h"
#include "reports/area_summary/area_summary_window.h"
#include "reports/area_summary/tests/area_fixture.h"
#include "tests/support/export_dialog.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::area_summary;

namespace {

class AreaSummaryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    area_fixture::建立(t.db());
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }

  template <class W>
  void 勾选全部(W& w, int year, int month) {
    w.Check3->setChecked(true);
    w.Check6->setChecked(true);
    w.TreeView2->topLevelItem(0)->setCheckState(0, Qt::Unchecked);  // 停车类 stays out
    w.DTPicker1->setDate(QDate(year, month, 1));
  }
  // Clicks a cell of the summary grid.
  void 点击(区域汇总窗口& w, int row, int col) {
    w.MSFlexGrid1->setRow(row);
    w.MSFlexGrid1->setCol(col);
    w.MSFlexGrid1_Click();
  }
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
};

}  // namespace

TEST_F(AreaSummaryWindows, LoadsTheSelectionAndRefusesAnIncompleteOne) {
  Frm综合月明细汇总表 w;
  w.Form_Load();
  ASSERT_EQ(w.Combo1->count(), 3);
  EXPECT_EQ(w.Combo1->item(0)->text(), "01 中心");
  EXPECT_EQ(w.TreeView2->topLevelItemCount(), 3);
  EXPECT_EQ(w.DTPicker1->date().day(), 1);
  EXPECT_EQ(w.DTPicker1->date().month(), Clock::today().month());
  EXPECT_FALSE(w.Picture6->isVisibleTo(&w));
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
  // No headings before the first run.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < w.MSFlexGrid1->Cols(); ++c) EXPECT_EQ(w.MSFlexGrid1->TextMatrix(r, c), "") << r << "," << c;
  w.Label6_Click();
  EXPECT_TRUE(w.Picture6->isVisibleTo(&w));
  EXPECT_EQ(w.Label6->text(), "隐藏条件");
  w.Label6_Click();
  EXPECT_FALSE(w.Picture6->isVisibleTo(&w));
  EXPECT_EQ(w.Label6->text(), "显示条件");
  {
    MsgBoxScript boxes;
    // The office box has no title of its own; the item box is titled 提示.
    boxes.expect("请确定小区（项目）", vbOK, msgbox::applicationTitle());
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Combo1->item(1)->setCheckState(Qt::Checked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.选定收费项目.isEmpty());
  // The headings follow the month over one empty line.
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 4);
  // A category passes its tick to its items.
  w.TreeView2->topLevelItem(1)->setCheckState(0, Qt::Checked);
  w.TreeView2->topLevelItem(2)->setCheckState(0, Qt::Checked);
  w.Command1_Click();
  EXPECT_EQ(w.选定收费项目名称, "物业费、租金");
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 5);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 1), "[02] 广场 ");
}

TEST_F(AreaSummaryWindows, DrillDownFollowsThePickerAndItsRunsItems) {
  Frm明细汇总表 w;
  w.Form_Load();
  w.resize(1280, 760);
  w.show();
  勾选全部(w, 2024, 6);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 7);
  EXPECT_EQ(w.panelText(6), "统计完成！");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 8), "1200.13");
  QApplication::processEvents();

  点击(w, 3, 8);
  EXPECT_TRUE(w.Command2->isVisible());
  EXPECT_EQ(w.选中行, 3);
  EXPECT_EQ(w.MSFlexGrid1->CellBackColor(3, 8), QColor(192, 192, 255));
  点击(w, 6, 8);  // the totals line
  EXPECT_FALSE(w.Command2->isVisible());
  EXPECT_EQ(w.选中行, 3);

  点击(w, 3, 8);
  w.Check6->setChecked(false);  // the items stay those of the run
  w.Command2_Click();
  EXPECT_TRUE(w.Picture2->isVisible());
  EXPECT_EQ(w.panelText(6), "数据统计完成！");
  const FlexGrid& list = *w.MSFlexGrid2;
  // June's lines of 2024 to June, the totals and the balance net of the refund.
  ASSERT_EQ(list.Rows(), 1 + 3 + 1 + 1);
  // The heading row and the serial column stay fixed.
  EXPECT_EQ(list.FixedRows(), 1);
  EXPECT_EQ(list.FixedCols(), 1);
  EXPECT_EQ(list.TextMatrix(4, 5), "1200.13");
  EXPECT_EQ(list.TextMatrix(4, 10), "300.01");
  EXPECT_EQ(list.TextMatrix(5, 1), "余额");
  EXPECT_EQ(list.TextMatrix(5, 5), "900.13");
  saveScreenshot(&w, "area_summary_detail");

  // The list is of the month the picker shows when the button is pressed,
  // also when the summary still shows an older run: 2025 up to March.
  w.DTPicker1->setDate(QDate(2025, 3, 1));
  w.Command2_Click();
  ASSERT_EQ(list.Rows(), 1 + 1 + 1);  // no refund: no balance line
  EXPECT_EQ(list.TextMatrix(1, 3), "202502");
  EXPECT_EQ(list.TextMatrix(1, 5), "600.00");
  EXPECT_EQ(list.TextMatrix(2, 5), "600.00");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 8), "1200.13");  // the summary is not run again
  // The export dialog opens modally, its subtitle the picker's month.
  const 导出对话框所见 d = 打开导出对话框([&] { w.Command11_Click(); });
  EXPECT_TRUE(d.modal);
  EXPECT_EQ(d.sheet, "明细汇总表清单");
  EXPECT_EQ(d.tag, "统计年月：2025年03月");
  // The panel lies over the grid as the drill-down placed it, its grid 100
  // twips narrower and 700 lower; a resize of the window leaves it there.
  const QRect placed = w.Picture2->geometry();
  EXPECT_EQ(placed, w.MSFlexGrid1->geometry());
  EXPECT_EQ(w.MSFlexGrid2->size(), QSize(placed.width() - 6, placed.height() - 46));
  w.resize(1300, 800);
  QApplication::processEvents();
  EXPECT_EQ(w.Picture2->geometry(), placed);
  w.Command12_Click();
  EXPECT_FALSE(w.Picture2->isVisible());

  // The sheet is named after the month the picker shows at the output, the
  // later month, not the run's.
  QTemporaryDir dir;
  w.Command13_Click();
  EXPECT_TRUE(w.Frame3->isVisible());
  {
    MsgBoxScript boxes;
    boxes.expect("请输入输出文件名");
    w.Command8_Click();
    EXPECT_TRUE(boxes.done());
  }
  // Browsing: a cancelled dialog keeps the path, a chosen file replaces it.
  w.Text2->setText(dir.filePath("月报.xlsx"));
  QStringList answers{"", dir.filePath("其他.xlsx")};
  filedialog::setRunner([&](const filedialog::Request& r) {
    EXPECT_EQ(r.mode, filedialog::Request::Open);
    return answers.takeFirst();
  });
  w.Command3_Click();
  EXPECT_EQ(w.Text2->text(), dir.filePath("月报.xlsx"));
  w.Command3_Click();
  EXPECT_EQ(w.Text2->text(), dir.filePath("其他.xlsx"));
  filedialog::setRunner(nullptr);
  w.Command7_Click();
  EXPECT_FALSE(w.Frame3->isVisible());
  w.Command13_Click();
  w.Text2->setText(dir.filePath("月报.xlsx"));
  w.Command8_Click();
  EXPECT_FALSE(w.Frame3->isVisible());
  office::SheetReader r;
  ASSERT_TRUE(r.open(dir.filePath("月报.xlsx")));
  EXPECT_EQ(r.sheetNames(), (QStringList{"Sheet1", "2025年03月明细汇总表"}));
  EXPECT_EQ(r.sheet(1).text(2, 0), "(收费类别：物业费、租金)");

  // A new run leaves the button where it was.
  点击(w, 4, 9);
  EXPECT_TRUE(w.Command2->isVisible());
  w.Check6->setChecked(true);
  w.Command1_Click();
  EXPECT_TRUE(w.Command2->isVisible());
  EXPECT_EQ(w.选中行, 0);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 7), "2025年");
}

// A run refused at the offices keeps the items of the selection before for
// the drill-down and the workbook; one refused at the items keeps none.
TEST_F(AreaSummaryWindows, AnOfficeRefusalKeepsTheItemsOfTheSelectionBefore) {
  Frm综合月明细汇总表 w;
  w.Form_Load();
  勾选全部(w, 2028, 2);
  w.Command1_Click();
  const QStringList items = w.运行收费项目();
  ASSERT_FALSE(items.isEmpty());
  w.Check3->setChecked(false);
  {
    MsgBoxScript boxes;
    boxes.expect("请确定小区（项目）");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.运行收费项目(), items);
  w.Check3->setChecked(true);
  w.Check6->setChecked(false);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.运行收费项目().isEmpty());
}

TEST_F(AreaSummaryWindows, RunWithoutReceivableRowsSaysSoWithoutTheExclamation) {
  Frm综合月明细汇总表 a;
  Frm明细汇总表 b;
  for (区域汇总窗口* w : {static_cast<区域汇总窗口*>(&a), static_cast<区域汇总窗口*>(&b)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->Form_Load();
    w->Check6->setChecked(true);
    w->Combo1->item(2)->setCheckState(Qt::Checked);  // 03 空楼: no contracts
    w->DTPicker1->setDate(QDate(2024, 6, 1));
    w->Command1_Click();
    EXPECT_EQ(w->panelText(6), "统计完成");
    ASSERT_EQ(w->MSFlexGrid1->Rows(), 5);
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 2), "");
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(4, 1), "合计");
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(4, 2), "0.00");
    // With a receivable row the run ends with the exclamation.
    w->Combo1->item(0)->setCheckState(Qt::Checked);
    w->Command1_Click();
    EXPECT_EQ(w->panelText(6), "统计完成！");
  }
}

TEST_F(AreaSummaryWindows, ProgressBarCountsReceivableRowsOnAFixedScale) {
  auto add = [&](int n) {
    Transaction tx(t.db());
    for (int i = 0; i < n; ++i) area_fixture::应收(t.db(), "HT2", "01", "202406", "1");
    tx.commit();
  };
  Frm综合月明细汇总表 a;
  Frm明细汇总表 b;
  const std::vector<std::pair<区域汇总窗口*, int>> cases{{&a, 5000}, {&b, 10000}};
  for (const auto& [w, scale] : cases) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->Form_Load();
    w->Check6->setChecked(true);
    w->Combo1->item(1)->setCheckState(Qt::Checked);  // 02 广场
    w->DTPicker1->setDate(QDate(2024, 6, 1));
    w->Command1_Click();
    EXPECT_EQ(w->ProgressBar1->maximum(), scale);
    const int existing = w->ProgressBar1->value();
    ASSERT_GT(existing, 0);
    ASSERT_LT(existing, scale);
    // The row after the scale's last sets the bar back to 0, the next one to 1.
    add(scale + 1 - existing);
    w->Command1_Click();
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    add(1);
    w->Command1_Click();
    EXPECT_EQ(w->ProgressBar1->value(), 1);
    // A run without receivable rows leaves the bar as it was.
    w->Combo1->item(1)->setCheckState(Qt::Unchecked);
    w->Combo1->item(2)->setCheckState(Qt::Checked);  // 03 空楼
    w->Command1_Click();
    EXPECT_EQ(w->ProgressBar1->value(), 1);
    EXPECT_EQ(w->panelText(6), "统计完成");
  }
}

TEST_F(AreaSummaryWindows, NewRunLeavesTheButtonOnTheTotalsRow) {
  Frm综合月明细汇总表 w;
  w.Form_Load();
  w.resize(1280, 760);
  w.show();
  勾选全部(w, 2024, 6);
  w.Command1_Click();
  QApplication::processEvents();
  点击(w, 3, 8);
  ASSERT_TRUE(w.Command2->isVisible());
  w.Command1_Click();
  EXPECT_TRUE(w.Command2->isVisible());
  EXPECT_EQ(w.选中行, 0);
  // The totals row is current and carries no office: nothing is listed.
  w.Command2_Click();
  EXPECT_TRUE(w.Picture2->isVisible());
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), "合计");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 5), "0.00");
}

TEST_F(AreaSummaryWindows, FailedRunIsReportedAndKeepsTheGrid) {
  Frm综合月明细汇总表 w;
  w.Form_Load();
  勾选全部(w, 2024, 6);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 7);
  数据库连接 = Database();  // the connection is gone
  w.DTPicker1->setDate(QDate(2025, 6, 1));
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command1_Click();
  EXPECT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 7);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 2), "2023年");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 21), "3050.12");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_NE(w.panelText(6), "统计完成！");
  // A failing detail list is reported too; the panel is not shown.
  w.MSFlexGrid1->setRow(3);
  w.MSFlexGrid1->setCol(21);
  MsgBoxScript more;
  more.allowUnexpected();
  w.Command2_Click();
  EXPECT_EQ(more.texts().size(), 1);
  EXPECT_TRUE(w.Picture2->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(AreaSummaryDemo, BothSummariesShowTheDemoOffices) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  catalog::registerWindows();
  登录测试用户();
  数据库连接 = t.db();
  {
    Frm综合月明细汇总表 a;
    a.Form_Load();
    a.resize(1280, 760);
    a.Check3->setChecked(true);
    a.Check6->setChecked(true);
    a.DTPicker1->setDate(QDate(2026, 6, 1));
    a.Command1_Click();
    FlexGrid& g = *a.MSFlexGrid1;
    ASSERT_GE(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), "合计");
    EXPECT_NE(g.TextMatrix(g.Rows() - 1, 21), "0.00");
    saveScreenshot(&a, "area_summary_monthly");
    Frm明细汇总表 b;
    b.Form_Load();
    b.resize(1280, 760);
    b.Check3->setChecked(true);
    b.Check6->setChecked(true);
    b.DTPicker1->setDate(QDate(2026, 6, 1));
    b.Command1_Click();
    EXPECT_NE(b.MSFlexGrid1->TextMatrix(b.MSFlexGrid1->Rows() - 1, 13), "0.00");
    saveScreenshot(&b, "area_summary_position");
  }
  数据库连接 = Database();
}

namespace {
// Loads the window and shows it at `size`.
void 打开(区域汇总窗口& w, QSize size) {
  w.Form_Load();
  w.resize(size);
  w.show();
  QApplication::processEvents();
}
void 改变大小(区域汇总窗口& w, QSize size) {
  w.resize(size);
  QApplication::processEvents();
}

// A click on the strip's label, as the user makes it.
void 点击条件标签(区域汇总窗口& w) {
  ASSERT_TRUE(user::reachable(w.Label6));
  user::Acting a;
  sendClick(w.Label6, w.Label6->rect().center());
  QApplication::processEvents();
}
}  // namespace

// A drill-down that fails shows the error's description alone under the
// application's title, with an OK button; the list shown before stays, the
// panel is not shown again and the status does not say the list is done.
TEST_F(AreaSummaryWindows, AFailedDrillDownIsReportedUnderTheApplicationsTitle) {
  for (const bool monthly : {false, true}) {
    SCOPED_TRACE(monthly ? "monthly collection" : "contract position");
    数据库连接 = t.db();
    std::unique_ptr<区域汇总窗口> owned;
    if (monthly) owned = std::make_unique<Frm综合月明细汇总表>();
    else owned = std::make_unique<Frm明细汇总表>();
    区域汇总窗口& w = *owned;
    打开(w, {1280, 760});
    勾选全部(w, 2024, 6);
    w.Command1_Click();
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 7);
    user::clickCell(w.MSFlexGrid1, 3, 8);
    ASSERT_TRUE(w.Command2->isVisible());
    user::click(w.Command2);
    ASSERT_TRUE(w.Picture2->isVisible());
    const int listed = w.MSFlexGrid2->Rows();
    const QString first = w.MSFlexGrid2->TextMatrix(1, 5);
    user::click(w.Command12);
    ASSERT_FALSE(w.Picture2->isVisible());
    w.setPanelText(6, QString());
    数据库连接 = Database();  // the connection is gone
    user::clickCell(w.MSFlexGrid1, 3, 8);
    ASSERT_TRUE(w.Command2->isVisible());
    {
      MsgBoxScript boxes;
      boxes.expectStartingWith("", vbOK, msgbox::applicationTitle());
      user::click(w.Command2);
      EXPECT_TRUE(boxes.done());
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
      EXPECT_EQ(boxes.calls()[0].icon(), 0);
      EXPECT_FALSE(boxes.calls()[0].text.isEmpty());
    }
    EXPECT_FALSE(w.Picture2->isVisible());
    EXPECT_NE(w.panelText(6), "数据统计完成！");
    EXPECT_EQ(w.MSFlexGrid2->Rows(), listed);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 5), first);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// The department's offices, then the commercial offices granted to the user:
// one that is both is listed twice. With the special audit right every
// commercial office, and no granted one.
TEST_F(AreaSummaryWindows, TheGrantedOfficesFollowTheDepartments) {
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('07', '仓库', 0, 'D09')");
  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D09' WHERE GYD_DH = '02'");
  t.db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'D09', '二部', 'dede')");
  const auto entries = [](const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  };
  {
    Frm综合月明细汇总表 w;
    w.Form_Load();
    EXPECT_EQ(entries(w.Combo1), (QStringList{"01 中心", "02 广场", "03 空楼", "02 广场"}));
  }
  专项审核权限 = true;
  Frm明细汇总表 w;
  w.Form_Load();
  EXPECT_EQ(entries(w.Combo1), (QStringList{"01 中心", "02 广场", "03 空楼"}));
  // The status bar's nine panels; the fixed captions as tooltips too.
  const QList<QLabel*> panels = w.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 9);
  for (int i : {0, 2, 4}) EXPECT_EQ(panels[i]->toolTip(), panels[i]->text()) << i;
  EXPECT_EQ(panels[2]->toolTip(), "部门");
}

// The grid beside the strip, or beside the condition panel while it is shown,
// down to 500 twips above the status bar, less the progress bar's height on a
// resize with the panel shown; the panel's frames follow its height.
TEST_F(AreaSummaryWindows, TheMonthlyWindowsLayoutFollowsThePanelAndTheSize) {
  Frm综合月明细汇总表 w;
  打开(w, {1200, 760});
  const int w3 = w.Picture3->width();
  int W = w.body()->width(), H = w.body()->height();
  const QRect start = w.MSFlexGrid1->geometry();
  EXPECT_EQ(start, QRect(w3, 32, W - w3, H - 33));
  EXPECT_FALSE(w.ProgressBar1->isVisible());  // under the status bar
  // The caption runs down the strip, one character a line, within it.
  const QFontMetrics fm(w.Label6->font());
  EXPECT_LT(w.Label6->width(), fm.horizontalAdvance("显示"));
  EXPECT_GE(w.Label6->height(), 4 * fm.height());
  EXPECT_LE(w.Label6->geometry().right(), w3);

  点击条件标签(w);
  ASSERT_TRUE(w.Picture6->isVisible());
  const int w6 = w.Picture6->width();
  EXPECT_EQ(w.Picture6->geometry(), QRect(w3, 0, w6, H));
  EXPECT_EQ(w.MSFlexGrid1->geometry(), QRect(w3 + w6, 32, W - w3 - w6, H - 33));
  EXPECT_EQ(w.Label1[0]->x(), w3 + w6);
  EXPECT_EQ(w.Label1[0]->width(), W - w3 - w6);

  改变大小(w, {1300, 800});
  W = w.body()->width();
  H = w.body()->height();
  const int P = w.ProgressBar1->height();
  EXPECT_EQ(w.MSFlexGrid1->geometry(), QRect(w3 + w6, 32, W - w3 - w6, H - 33 - P));
  EXPECT_TRUE(w.ProgressBar1->isVisible());
  EXPECT_EQ(w.ProgressBar1->pos(), QPoint(w3 + w6, 32 + H - 33 - P));
  EXPECT_EQ(w.Label1[0]->width(), 1200 - (1300 - W) - w3 - w6);  // the title follows toggles only
  EXPECT_EQ(w.Frame4->y(), w.Frame5->y() + w.Frame5->height());
  EXPECT_EQ(w.Frame4->height(), H - w.Frame5->height() - w.Picture1->height());
  EXPECT_EQ(w.TreeView2->geometry().top(), 20);
  EXPECT_EQ(w.TreeView2->height(), w.Frame4->height() - 26);
  EXPECT_EQ(w.Picture1->y(), w.Frame4->y() + w.Frame4->height() + 2);
  EXPECT_EQ(w.Picture1->x(), w.Frame4->x());

  点击条件标签(w);
  EXPECT_FALSE(w.Picture6->isVisible());
  EXPECT_EQ(w.MSFlexGrid1->geometry(), QRect(w3, 32, W - w3, H - 33));
  EXPECT_EQ(w.Label1[0]->x(), w3);
  EXPECT_EQ(w.Label1[0]->width(), W - w3);
}

// The contract position summary: 800 twips under the grid, 100 twips of the
// panel under its left edge on a resize, 80 on a toggle; the title and the
// date line follow the grid on every resize.
TEST_F(AreaSummaryWindows, TheContractPositionWindowsLayout) {
  Frm明细汇总表 w;
  打开(w, {1200, 760});
  const int w3 = w.Picture3->width();
  int W = w.body()->width(), H = w.body()->height();
  EXPECT_EQ(w.MSFlexGrid1->geometry(), QRect(w3, 48, W - w3, H - 53));
  EXPECT_EQ(w.Label2->geometry().left(), w3);
  EXPECT_EQ(w.Label2->width(), W - w3);
  点击条件标签(w);
  const int w6 = w.Picture6->width();
  EXPECT_EQ(w.MSFlexGrid1->geometry(), QRect(w3 + w6 - 5, 48, W - w3 - w6 + 5, H - 53));
  改变大小(w, {1300, 800});
  W = w.body()->width();
  H = w.body()->height();
  const int P = w.ProgressBar1->height();
  EXPECT_EQ(w.MSFlexGrid1->geometry(), QRect(w3 + w6 - 6, 48, W - w3 - w6 + 5, H - 53 - P));
  EXPECT_EQ(w.ProgressBar1->geometry(), QRect(w3 + w6, 48 + H - 53 - P, W - w3 - w6 + 5, P));
  EXPECT_EQ(w.Label2->x(), w3 + w6 - 6);
  EXPECT_EQ(w.Label1[0]->width(), W - w3 - w6 + 5);
}

// The output panel, centred in the window, holds its controls where each
// window's design puts them.
TEST_F(AreaSummaryWindows, TheOutputPanelFollowsEachWindowsDesign) {
  struct Case {
    区域汇总窗口* w;
    QRect path, browse, title, ok, cancel;
  };
  Frm综合月明细汇总表 a;
  Frm明细汇总表 b;
  for (const Case& c :
       {Case{&a, {148, 20, 224, 20}, {374, 20, 36, 21}, {148, 50, 224, 20}, {228, 114, 88, 25}, {322, 114, 88, 25}},
        Case{&b, {129, 31, 243, 25}, {371, 31, 42, 23}, {129, 65, 243, 25}, {228, 114, 88, 23}, {322, 114, 88, 23}}}) {
    区域汇总窗口& w = *c.w;
    打开(w, {1200, 760});
    点击条件标签(w);
    user::click(w.Command13);
    ASSERT_TRUE(w.Frame3->isVisible());
    EXPECT_EQ(w.Frame3->size(), QSize(429, 175));
    EXPECT_EQ(w.Frame3->pos(), QPoint((w.width() - 429) / 2, (w.height() - 175) / 2));
    EXPECT_EQ(w.Text2->geometry(), c.path);
    EXPECT_EQ(w.Command3->geometry(), c.browse);
    EXPECT_EQ(w.Text1->geometry(), c.title);
    EXPECT_EQ(w.Command8->geometry(), c.ok);
    EXPECT_EQ(w.Command7->geometry(), c.cancel);
    // A caption keeps its place and has room for its text.
    EXPECT_EQ(w.Label1[3]->pos(), w.kind() == 报表::综合月明细 ? QPoint(10, 24) : QPoint(10, 35));
    EXPECT_GE(w.Label1[3]->height(), w.Label1[3]->sizeHint().height());
    user::click(w.Command7);
    EXPECT_FALSE(w.Frame3->isVisible());
  }
}

// A file dialog that fails is reported with its error's number and text; the
// path box keeps its text.
TEST_F(AreaSummaryWindows, AFailingFileDialogIsReportedAndKeepsThePath) {
  Frm明细汇总表 w;
  打开(w, {1200, 760});
  点击条件标签(w);
  user::click(w.Command13);
  user::type(w.Text2, "月报.xlsx");
  filedialog::setRunner(
      [](const filedialog::Request&) -> QString { throw DbError("对话框无法打开", "12", QString(), false); });
  {
    MsgBoxScript boxes;
    boxes.expect("12 对话框无法打开", vbOK, 程序名());
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  filedialog::setRunner(nullptr);
  EXPECT_EQ(w.Text2->text(), "月报.xlsx");
  EXPECT_TRUE(w.Frame3->isVisible());
}

// A new run leaves no highlight: the row highlighted before is gone with the
// old lines, and the next click colours only its own row.
TEST_F(AreaSummaryWindows, ANewRunLeavesNoHighlight) {
  Frm综合月明细汇总表 w;
  打开(w, {1280, 760});
  点击条件标签(w);
  勾选全部(w, 2024, 6);
  user::click(w.Command1);
  const QColor highlight(192, 192, 255);
  user::clickCell(w.MSFlexGrid1, 3, 8);
  ASSERT_EQ(w.MSFlexGrid1->CellBackColor(3, 8), highlight);
  user::click(w.Command1);
  EXPECT_EQ(w.选中行, 0);
  for (int c = 2; c <= 22; ++c) EXPECT_NE(w.MSFlexGrid1->CellBackColor(3, c), highlight) << c;
  user::clickCell(w.MSFlexGrid1, 4, 5);
  EXPECT_EQ(w.MSFlexGrid1->CellBackColor(4, 5), highlight);
  EXPECT_NE(w.MSFlexGrid1->CellBackColor(3, 5), highlight);
}

// A refused run lays out the chosen month's headings first: the refusal
// shows over them, and over no project.
TEST_F(AreaSummaryWindows, ARefusedRunShowsTheMonthsHeadingsUnderItsMessage) {
  Frm综合月明细汇总表 a;
  Frm明细汇总表 b;
  const std::vector<std::tuple<区域汇总窗口*, int, int, QString>> cases{{&a, 0, 2, "2023年"}, {&b, 1, 5, "预收2024年度"}};
  for (const auto& [w, row, col, heading] : cases) {
    SCOPED_TRACE(w->objectName().toStdString());
    打开(*w, {1280, 760});
    点击条件标签(*w);
    勾选全部(*w, 2024, 6);
    user::click(w->Command1);
    ASSERT_GT(w->MSFlexGrid1->Rows(), 5);
    QStringList seen;
    msgbox::setResponder([&, w = w, row = row, col = col](const MsgBoxCall& call) {
      seen << call.text + "|" + w->MSFlexGrid1->TextMatrix(row, col) + "|" + QString::number(w->MSFlexGrid1->Rows());
      return vbOK;
    });
    w->DTPicker1->setDate(QDate(2025, 3, 1));  // picked from its calendar
    user::click(w->Check3);  // every office unticked
    user::click(w->Command1);
    // The items refused under the next year's headings.
    w->DTPicker1->setDate(QDate(2024, 6, 1));
    user::click(w->Check3);
    user::click(w->Check6);  // every item unticked
    user::click(w->Command1);
    msgbox::setResponder(nullptr);
    const QString before = w->kind() == 报表::综合月明细 ? "2024年" : "预收2025年度";
    EXPECT_EQ(seen, (QStringList{"请确定小区（项目）|" + before + "|4", "请选择收费项目!|" + heading + "|4"}));
  }
}

// 输出 places only its own panel and the drill-down only the detail panel:
// neither moves the other.
TEST_F(AreaSummaryWindows, EachFloatingPanelIsPlacedByItsOwnButton) {
  Frm综合月明细汇总表 w;
  打开(w, {1280, 760});
  点击条件标签(w);
  勾选全部(w, 2024, 6);
  user::click(w.Command1);
  user::clickCell(w.MSFlexGrid1, 3, 8);
  user::click(w.Command2);
  ASSERT_TRUE(w.Picture2->isVisible());
  const QRect placed = w.Picture2->geometry();
  改变大小(w, {1200, 700});
  ASSERT_NE(w.MSFlexGrid1->geometry(), placed);
  user::click(w.Command13);
  ASSERT_TRUE(w.Frame3->isVisible());
  EXPECT_EQ(w.Picture2->geometry(), placed);
  const QPoint centred = w.Frame3->pos();
  改变大小(w, {1280, 760});
  user::click(w.Command12);  // the detail panel closed, the grid is in view
  user::clickCell(w.MSFlexGrid1, 3, 8);
  user::click(w.Command2);
  EXPECT_EQ(w.Frame3->pos(), centred);
  EXPECT_EQ(w.Picture2->geometry(), w.MSFlexGrid1->geometry());
}

// 确定 writes the sheet of the month the picker shows at that moment: its
// name and its headings; the lines are those of the last run, the item names
// those of the last built selection. 浏览 offers the one entry "Excel文件 *.XLS".
TEST_F(AreaSummaryWindows, TheOutputTakesThePickersMonthAndTheLastRunsLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("汇总.xlsx");
  Frm综合月明细汇总表 w;
  打开(w, {1280, 760});
  点击条件标签(w);
  勾选全部(w, 2024, 6);
  user::click(w.Command1);
  ASSERT_GT(w.MSFlexGrid1->Rows(), 4);
  const QString line = w.MSFlexGrid1->TextMatrix(3, 1), cell = w.MSFlexGrid1->TextMatrix(3, 21);
  w.DTPicker1->setDate(QDate(2025, 3, 1));  // picked from its calendar, not run
  user::click(w.Command13);
  std::vector<filedialog::Request> asked;
  filedialog::setRunner([&](const filedialog::Request& r) {
    asked.push_back(r);
    return path;
  });
  user::click(w.Command3);
  filedialog::setRunner(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].filter.startsWith("Excel文件 *.XLS (")) << asked[0].filter.toStdString();
  EXPECT_FALSE(asked[0].filter.contains(";;")) << asked[0].filter.toStdString();
  EXPECT_EQ(w.Text2->text(), path);
  user::click(w.Command8);
  EXPECT_FALSE(w.Frame3->isVisible());
  office::SheetReader r;
  QString error;
  ASSERT_TRUE(r.open(path, &error)) << error.toStdString();
  ASSERT_EQ(r.sheetNames(), (QStringList{"Sheet1", "2025年03月汇总表"}));
  const office::ReadSheet& s = r.sheet(1);
  EXPECT_EQ(s.text(2, 0), "(收费类别：" + w.选定收费项目名称 + ")");
  EXPECT_EQ(s.text(3, 0), "2025年03月");
  EXPECT_EQ(s.text(5, 2), "2024年");
  EXPECT_EQ(s.text(5, 17), "2025年1月-3月实收合计");
  EXPECT_EQ(s.text(8, 1), line);
  EXPECT_EQ(s.number(8, 21).value_or(-1), cell.toDouble());

  // December over June's lines: the column after the year's collections is
  // headed as December heads it, not as the June grid does.
  w.DTPicker1->setDate(QDate(2024, 12, 1));
  user::click(w.Command13);
  user::click(w.Command8);
  office::SheetReader d;
  ASSERT_TRUE(d.open(path, &error)) << error.toStdString();
  ASSERT_EQ(d.sheetNames(), (QStringList{"Sheet1", "2025年03月汇总表", "2024年12月汇总表"}));
  EXPECT_EQ(d.sheet(2).text(5, 18), "2024年实收合计");
  EXPECT_EQ(d.sheet(2).text(8, 1), line);
}
