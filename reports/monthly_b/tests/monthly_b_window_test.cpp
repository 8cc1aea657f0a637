#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/catalog.h"
#include "common/session.h"
#include "reports/monthly_b/drill_down.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_b/monthly_b_window.h"
#include "reports/monthly_b/tests/report_b_fixture.h"
#include "reports/monthly_b/tests/window_test_helpers.h"
#include "tests/support/export_dialog.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/twips.h"
#include "toolkit/clock/clock.h"

using namespace reports::monthly_b;
using namespace monthly_window_test;

namespace {

class MonthlyBWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ids = report_b_fixture::建立(t.db());
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }

  // A loaded window that keeps its report numbers in the test folder.
  std::unique_ptr<Frm综合月报表B> open() {
    auto w = std::make_unique<Frm综合月报表B>();
    w->编号文件 = dir.filePath("综合月报表.INI");
    w->Form_Load();
    return w;
  }

  // A loaded window after a run of March 2024 over every office and item.
  std::unique_ptr<Frm综合月报表B> openAfterMarchRun() {
    auto w = open();
    w->Check3->setChecked(true);
    w->Check6->setChecked(true);
    w->Text1->setText("202403");
    w->Command1_Click();
    return w;
  }

  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  report_b_fixture::Ids ids;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(MonthlyBWindow, LoadsOfficesItemsMonthAndHeadings) {
  auto w = open();
  EXPECT_EQ(w->Caption(), "综合月报表");
  EXPECT_EQ(texts(w->Combo1), (QStringList{"01 晴廊中心", "02 晴廊广场"}));
  EXPECT_EQ(w->TreeView2->topLevelItemCount(), 3);
  EXPECT_EQ(w->Text1->text(), Clock::today().toString("yyyyMM"));
  EXPECT_EQ(w->Text3[1]->text(), "统01-1表");
  EXPECT_EQ(w->Text3[2]->text(), "统01-2表");
  const FlexGrid& g = *w->MSFlexGrid1;
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Cols(), 29);
  EXPECT_EQ(g.TextMatrix(0, 2), "本期");
  EXPECT_EQ(g.TextMatrix(1, 1), "管理项目");
  EXPECT_EQ(g.TextMatrix(1, 27), "当月欠收");
  EXPECT_EQ(g.TextMatrix(2, 27), "[27]");
  EXPECT_EQ(g.ColWidth(28), 0);
  EXPECT_TRUE(w->Option1[2]->isChecked());
  EXPECT_TRUE(w->Option3[0]->isChecked());
  // Either kind can be chosen while the other kind's frame is disabled.
  EXPECT_FALSE(w->Frame8->isEnabled());
  EXPECT_TRUE(w->Option3[1]->isEnabled());
  w->Option3[1]->click();
  EXPECT_TRUE(w->Frame8->isEnabled());
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_TRUE(w->Option3[0]->isEnabled());
  w->Option3[0]->click();
  EXPECT_TRUE(w->Frame1->isEnabled());
  EXPECT_FALSE(w->Frame8->isEnabled());
}

// An office both the department's and granted to the clerk is listed twice,
// the department's entry first; ticked under both entries it counts as two
// ticked offices for the grouping rules, and its figures are reported once.
TEST_F(MonthlyBWindow, GrantedOfficeListedTwiceAndReportedOnce) {
  授权管理处02(t.db());
  auto w = open();
  ASSERT_EQ(texts(w->Combo1), (QStringList{"01 晴廊中心", "02 晴廊广场", "02 晴廊广场"}));
  w->Check6->setChecked(true);
  w->Text1->setText("202403");
  auto run = [&] {
    w->Command1_Click();
    QStringList lines;
    const FlexGrid& g = *w->MSFlexGrid1;
    for (int r = 3; r < g.Rows(); ++r) lines << g.TextMatrix(r, 1) + "=" + g.TextMatrix(r, 2);
    return lines;
  };
  tick(w->Combo1, 1);
  // One office: its buildings are offered.
  EXPECT_EQ(texts(w->List2), (QStringList{"淮海路8号"}));
  w->Option1[0]->click();
  const QStringList once = run();
  ASSERT_EQ(once.size(), 2);  // the office's line and the 合计
  EXPECT_TRUE(once[0].startsWith("[02] 晴廊广场="));
  tick(w->Combo1, 2);
  // Two ticked entries: the rules of several offices, by office only.
  EXPECT_TRUE(w->List2->count() == 0);
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Option1[1]->isEnabledTo(w->Frame1));
  EXPECT_FALSE(w->Option1[2]->isEnabledTo(w->Frame1));
  EXPECT_EQ(run(), once);
  // With 01 as well, two offices.
  tick(w->Combo1, 0);
  EXPECT_FALSE(w->Option1[1]->isEnabledTo(w->Frame1));
  EXPECT_EQ(w->List2->count(), 0);
}

TEST_F(MonthlyBWindow, OfficeTickRules) {
  auto w = open();
  // One office: its buildings in address order, every grouping open.
  tick(w->Combo1, 0);
  EXPECT_EQ(texts(w->List2), (QStringList{"中山路1号", "中山路3号"}));
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 2);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(w->Option1[size_t(i)]->isEnabledTo(w->Frame1)) << i;
  EXPECT_TRUE(w->Option4[2]->isEnabledTo(w->Frame8));
  EXPECT_TRUE(w->Option4[1]->isEnabledTo(w->Frame8));
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Check4->isEnabledTo(w->Frame1));
  // Two: by office only, the sub-grouping shown.
  tick(w->Combo1, 1);
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Picture2->isHidden());
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->Option1[size_t(i)]->isEnabledTo(w->Frame1)) << i;
  EXPECT_EQ(w->List2->count(), 0);
  EXPECT_FALSE(w->Option4[1]->isEnabledTo(w->Frame8));
  EXPECT_TRUE(w->Option4[0]->isChecked());
  EXPECT_FALSE(w->Command5->isEnabledTo(w->Frame1));
  // Back to one: the remaining office's buildings.
  tick(w->Combo1, 0, false);
  EXPECT_EQ(texts(w->List2), (QStringList{"淮海路8号"}));
  // None: nothing can run.
  tick(w->Combo1, 1, false);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Check4->isEnabledTo(w->Frame1));
  EXPECT_FALSE(w->Option4[0]->isChecked());
  // 全部 ticks every office and leaves only 按管理项目.
  w->Check3->setChecked(true);
  EXPECT_EQ(w->Combo1->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(w->Combo1->item(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Option1[2]->isEnabledTo(w->Frame1));
  EXPECT_TRUE(w->Command1->isEnabled());
}

TEST_F(MonthlyBWindow, ChecksAndScopeLists) {
  auto w = open();
  w->Text1->setText("202403");
  {
    MsgBoxScript boxes;
    boxes.expect("请确定小区（项目）");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->所选管理处.isEmpty());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  tick(w->Combo1, 0);
  // A category node alone that passes nothing to its items.
  w->TreeView2->topLevelItem(0)->setCheckState(0, Qt::Checked);
  for (int k = 0; k < w->TreeView2->topLevelItem(0)->childCount(); ++k)
    w->TreeView2->topLevelItem(0)->child(k)->setCheckState(0, Qt::Unchecked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->所选管理处, QStringList{"01"});
  EXPECT_TRUE(w->所选收费项目.isEmpty());
  w->Check6->setChecked(true);
  for (const char* month : {"202413", "2024"}) {
    w->Text1->setText(month);
    MsgBoxScript boxes;
    boxes.expect("统计年月非法", vbOK, 程序名());
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << month;
  }
  w->Text1->setText("202403");
  // By building with 有选择统计 and nothing ticked.
  w->Option1[2]->setChecked(true);
  w->Check4->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择要统计的门牌号");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  // Without it every building of the list counts.
  w->Check4->setChecked(false);
  EXPECT_EQ(w->当前选择().楼室, (QStringList{QString::number(ids.b1), QString::number(ids.b2)}));
  // A run keeps the buildings it read; a refused one keeps what it read too:
  // none.
  w->Command1_Click();
  EXPECT_EQ(w->所选楼室, (QStringList{QString::number(ids.b1), QString::number(ids.b2)}));
  w->Check4->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择要统计的门牌号");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->所选楼室.isEmpty());
  tick(w->List2, 1);
  EXPECT_EQ(w->当前选择().楼室, QStringList{QString::number(ids.b2)});
  // By unit with no unit ticked.
  w->Option1[3]->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择要统计的室号");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  // Ticking a building loads and ticks its units.
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->childCount(), 2);
  EXPECT_TRUE(w->单元已勾选);
  EXPECT_EQ(w->当前选择().楼室, (QStringList{QString::number(ids.u101), QString::number(ids.u102)}));
  // By car owner without a garage.
  w->Option3[1]->setChecked(true);
  w->Option4[2]->setChecked(true);
  EXPECT_EQ(texts(w->List3), (QStringList{"A 东库", "B 西库"}));
  {
    MsgBoxScript boxes;
    boxes.expect("请选择车库");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
}

TEST_F(MonthlyBWindow, RunWritesLinesAndTotalAndTogglesPanels) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture6->isVisible());
  EXPECT_FALSE(w->Frame7->isVisible());
  w->Check3->setChecked(true);
  w->Check6->setChecked(true);
  w->Text1->setText("202403");
  w->Command1_Click();
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 3 + 2 + 1);
  EXPECT_EQ(g.TextMatrix(3, 0), "1");
  EXPECT_EQ(g.TextMatrix(3, 1), "[01] 晴廊中心");
  EXPECT_EQ(g.TextMatrix(3, 28), "01");
  EXPECT_EQ(g.CellAlignment(3, 1), FlexGrid::flexAlignLeftCenter);
  EXPECT_EQ(g.TextMatrix(5, 0), "3");
  EXPECT_EQ(g.TextMatrix(5, 1), "合计");
  // 管理费 and 租金 of both offices, and the parking fee too.
  EXPECT_EQ(g.TextMatrix(5, 2), "307.00");
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(w->panelText(7), "统计完成");
  // The run hides the left panel and shows the condition strip.
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_TRUE(w->Frame7->isVisible());
  EXPECT_EQ(w->Label2->text(), "隐藏条件");
  QApplication::processEvents();
  saveScreenshot(w.get(), "monthly_b_run");
  w->Label6_Click();
  EXPECT_TRUE(w->Picture6->isVisible());
  w->Label2_Click();
  EXPECT_FALSE(w->Frame7->isVisible());
  EXPECT_EQ(w->Label2->text(), "显示条件");
  // A second run starts afresh.
  w->Command1_Click();
  EXPECT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.TextMatrix(5, 2), "307.00");
  // By committee the 合计 counts a building under two committees once.
  w->Check3->setChecked(false);
  tick(w->Combo1, 0);
  w->Option1[1]->setChecked(true);
  w->Command1_Click();
  ASSERT_EQ(g.Rows(), 3 + 2 + 1);
  EXPECT_EQ(g.TextMatrix(5, 2), "24.00");
  EXPECT_EQ(g.TextMatrix(2, 1), "[1]");
  EXPECT_EQ(g.TextMatrix(1, 1), "街坊（业委会）");
  QApplication::processEvents();
  saveScreenshot(w.get(), "monthly_b_committee");
}

// The title takes the grid's width when the left panel is toggled and keeps
// it through a later resize, centred over the grid.
TEST_F(MonthlyBWindow, TitleKeepsItsWidthThroughAResize) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  QLabel* title = w->Label1[0];
  const FlexGrid& g = *w->MSFlexGrid1;
  EXPECT_EQ(title->width(), twips::px(2100));
  EXPECT_NEAR(title->x() + title->width() / 2.0, g.x() + g.width() / 2.0, 1);
  sendClick(w->Label6, QPoint(w->Label6->width() / 2, w->Label6->height() / 2));
  ASSERT_FALSE(w->Picture6->isVisible());
  EXPECT_EQ(title->geometry().left(), g.x());
  const int width = g.width();
  EXPECT_EQ(title->width(), width);
  w->resize(w->width() + 300, w->height());
  QApplication::processEvents();
  ASSERT_NE(g.width(), width);
  EXPECT_EQ(title->width(), width);
  EXPECT_NEAR(title->x() + title->width() / 2.0, g.x() + g.width() / 2.0, 1);
}

TEST_F(MonthlyBWindow, FailedRunIsReportedAndTheGridDrawsAgain) {
  auto w = open();
  w->Check3->setChecked(true);
  w->Check6->setChecked(true);
  w->Text1->setText("202403");
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE 合同编号 = 'HT1'");
  MsgBoxScript boxes;
  boxes.expect("应收记录的金额为空，无法统计");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->MSFlexGrid1->Redraw());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_NE(w->panelText(7), "统计完成");
  // The report lines written before the failure stay, without a 合计 line.
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 3 + 2);
  EXPECT_EQ(g.TextMatrix(3, 1), "[01] 晴廊中心");
  EXPECT_EQ(g.TextMatrix(4, 1), "[02] 晴廊广场");
  EXPECT_EQ(g.TextMatrix(4, 0), "2");
  // Its lines offer their cells' lists.
  w->show();
  QApplication::processEvents();
  user::clickCell(w->MSFlexGrid1, 3, 2);
  EXPECT_TRUE(w->Command10->isVisible());
}

TEST_F(MonthlyBWindow, SheetWrittenAndRewrittenInPlace) {
  auto w = openAfterMarchRun();
  const QString path = dir.filePath("月报.xlsx");
  ASSERT_NO_FATAL_FAILURE(写封面工作簿(path));
  w->Command13_Click();
  EXPECT_TRUE(w->Frame3->isVisible() || w->Frame3->isVisibleTo(w.get()));
  {
    MsgBoxScript boxes;
    boxes.expect("请输入输出文件名");
    w->Command8_Click();
    EXPECT_TRUE(boxes.done());
  }
  w->Text2->setText(path);
  w->Text3[0]->setText("晴廊商管");
  w->Text3[2]->setText("统01-2表,附");
  w->Command8_Click();
  EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));
  w->Command13_Click();
  w->Command8_Click();  // the same month again
  office::SheetReader r;
  ASSERT_TRUE(r.open(path));
  ASSERT_EQ(r.sheetNames(), (QStringList{"封面", "202403实收"}));
  EXPECT_EQ(r.sheet(0).text(0, 0), "保留");
  const office::ReadSheet& s = r.sheet(1);
  EXPECT_EQ(s.text(0, 0), "晴廊商管");
  EXPECT_EQ(s.text(1, 0), "收费月报表");
  EXPECT_EQ(s.text(2, 0), "(收费类别：" + w->所选收费项目名称 + ")");
  EXPECT_EQ(s.text(3, 2), "2024年03月");
  EXPECT_EQ(s.text(3, 25), "统01-2表,附");
  EXPECT_EQ(s.text(5, 1), "小区（项目）");
  EXPECT_EQ(s.text(6, 20), "累计");
  EXPECT_EQ(s.text(7, 0), "");
  EXPECT_EQ(s.text(7, 27), "[27]");
  // Two lines and the 合计, then the legend and the signatures.
  EXPECT_EQ(s.text(8, 1), "[01] 晴廊中心");
  EXPECT_EQ(s.text(10, 1), "合计");
  EXPECT_EQ(s.text(10, 2), "307.00");
  EXPECT_EQ(s.text(10, 28), "");
  EXPECT_EQ(s.text(11, 0), 实收表说明());
  ASSERT_TRUE(s.mergeAt(11, 5));
  EXPECT_EQ(s.mergeAt(11, 5)->lastCol, 27);
  EXPECT_EQ(s.text(12, 1), "经理：");
  EXPECT_EQ(s.text(12, 11), "审核：");
  EXPECT_EQ(s.text(12, 18), "制表：");
  ASSERT_TRUE(s.mergeAt(3, 26));
  EXPECT_EQ(s.mergeAt(3, 26)->firstCol, 25);
  // The title lines and the number and unit cells end at AA; the legend and
  // the headings reach AB.
  for (int row : {0, 1, 2, 3, 4}) {
    ASSERT_TRUE(s.mergeAt(row, 26)) << row;
    EXPECT_EQ(s.mergeAt(row, 26)->lastCol, 26) << row;
    EXPECT_FALSE(s.mergeAt(row, 27)) << row;
  }
  EXPECT_EQ(s.mergeAt(3, 2)->lastCol, 21);
}

// The month box changed after the run names the sheet and gives the date
// line as it stands, not a month of its own choosing: the data stay the
// grid's.
// A failing load or office choice names the error by its number and the
// procedure, not by the database's description.
// The buildings of an office and the garages are emptied only once their
// read has succeeded: a read that fails leaves what the lists showed.
TEST_F(MonthlyBWindow, FailedReadsKeepTheBuildingsAndGaragesShown) {
  auto w = open();
  tick(w->Combo1, 0);
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  w->Option4[2]->setChecked(true);
  const int garages = w->List3->count();
  ASSERT_GT(garages, 0);
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  t.db().exec("ALTER TABLE 车库名 RENAME TO 车库名_旧");
  w->Option4[0]->setChecked(true);
  w->Option4[2]->setChecked(true);  // the garages cannot be read
  EXPECT_EQ(w->List3->count(), garages);
  tick(w->Combo1, 1);  // two offices: the list goes, the tree keeps its nodes
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  t.db().exec("ALTER TABLE 楼表 RENAME TO 楼表_旧");
  const size_t before = boxes.calls().size();
  tick(w->Combo1, 1, false);  // one office again: its buildings cannot be read
  ASSERT_EQ(boxes.calls().size(), before + 1);
  EXPECT_TRUE(boxes.calls().back().text.endsWith(" Combo1_Click"));
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 2);
}

TEST_F(MonthlyBWindow, FailuresOfLoadingAndOfficeRulesNameNumberAndProcedure) {
  const QRegularExpression numberAnd("^-?\\d+ (Form_Load|Combo1_Click)$");
  t.db().exec("DROP TABLE 楼表");
  {
    auto w = open();
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Combo1->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(numberAnd.match(boxes.calls()[0].text).hasMatch()) << boxes.calls()[0].text.toStdString();
    EXPECT_TRUE(boxes.calls()[0].text.endsWith(" Combo1_Click"));
    EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
  }
  t.db().exec("DROP TABLE SetupSFXM");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  auto w = open();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(numberAnd.match(boxes.calls()[0].text).hasMatch()) << boxes.calls()[0].text.toStdString();
  EXPECT_TRUE(boxes.calls()[0].text.endsWith(" Form_Load"));
}

// A path without a file: the new workbook keeps its own first sheet and the
// month's sheet comes after it.
TEST_F(MonthlyBWindow, ANewWorkbookKeepsItsFirstSheetBeforeTheMonth) {
  auto w = openAfterMarchRun();
  const QString path = dir.filePath("新月报.xlsx");
  ASSERT_FALSE(QFile::exists(path));
  w->Command13_Click();
  w->Text2->setText(path);
  MsgBoxScript boxes;  // no box is expected
  w->Command8_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  office::SheetReader r;
  ASSERT_TRUE(r.open(path));
  EXPECT_EQ(r.sheetNames(), (QStringList{"Sheet1", "202403实收"}));
  EXPECT_EQ(r.sheet(1).text(1, 0), "收费月报表");
}

TEST_F(MonthlyBWindow, SheetFollowsTheMonthBoxAsTyped) {
  auto w = openAfterMarchRun();
  const QString path = dir.filePath("改月.xlsx");
  w->Text1->setText("202413");
  w->Command13_Click();
  w->Text2->setText(path);
  MsgBoxScript boxes;
  w->Command8_Click();
  EXPECT_TRUE(boxes.calls().empty());
  office::SheetReader r;
  ASSERT_TRUE(r.open(path));
  ASSERT_EQ(r.sheetNames(), (QStringList{"Sheet1", "202413实收"}));
  const office::ReadSheet& s = r.sheet(1);
  EXPECT_EQ(s.text(3, 2), "2024年13月");
  EXPECT_EQ(s.text(10, 1), "合计");
  EXPECT_EQ(s.text(10, 2), "307.00");
}

TEST_F(MonthlyBWindow, FailedSheetIsReportedAndLeavesTheFile) {
  auto w = open();
  // The box gives the failure's description alone.
  坏工作簿留原样(*w, dir.filePath("坏.xlsx"), "");
}

TEST_F(MonthlyBWindow, ReportNumbersFile) {
  const QString file = dir.filePath("综合月报表.INI");
  auto write = [&](const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  // None: the design numbers.
  {
    auto w = open();
    EXPECT_EQ(w->Text3[1]->text(), "统01-1表");
    EXPECT_EQ(w->Text3[2]->text(), "统01-2表");
  }
  // One line changes the first number only, whole with its comma.
  write(textfile::encodeGbk("  统02-1表,甲\r\n"));
  {
    auto w = open();
    EXPECT_EQ(w->Text3[1]->text(), "统02-1表,甲");
    EXPECT_EQ(w->Text3[2]->text(), "统01-2表");
  }
  // Two lines and more: the first two.
  write(textfile::encodeGbk("统03-1表\r\n统03-2表\r\n多余\r\n"));
  {
    auto w = open();
    EXPECT_EQ(w->Text3[1]->text(), "统03-1表");
    EXPECT_EQ(w->Text3[2]->text(), "统03-2表");
    // 保存编号 writes both lines, UTF-8, CR LF.
    w->Text3[1]->setText("应收,1");
    w->Text3[2]->setText("实收2");
    w->Command2_Click();
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QString("应收,1\r\n实收2\r\n").toUtf8());
  const 报表编号 back = 读取报表编号(file);
  EXPECT_EQ(back.应收表编号, "应收,1");
  EXPECT_EQ(back.实收表编号, "实收2");
}

// A click on a report line offers the drill-down on the cells that have a
// detail list; the list's 合计 is the cell, with the run's month whatever
// the box says now.
// The report numbers, the title and the path keep what is typed, however
// long.
TEST_F(MonthlyBWindow, OutputBoxesKeepLongTexts) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  const QString number = QString("统01-2表").repeated(12);
  const QString title = QString("晴廊商管").repeated(40);
  ASSERT_TRUE(user::reachable(w->Label2));
  {
    user::Acting a;
    sendClick(w->Label2, w->Label2->rect().center());
  }
  user::type(w->Text3[2], number);
  EXPECT_EQ(w->Text3[2]->text(), number);
  user::click(w->Command13);
  user::type(w->Text3[0], title);
  EXPECT_EQ(w->Text3[0]->text(), title);
}

// 浏览 opens the open-file dialog in the program folder, untitled, with the
// one entry "Excel文件 *.XLS"; a cancel keeps the path, a file chosen
// replaces it, and a dialog that fails shows its number and description
// (critical, under the program's name) and keeps the path.
TEST_F(MonthlyBWindow, BrowsingForTheWorkbook) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  user::click(w->Command13);
  user::type(w->Text2, "月报.xlsx");
  std::vector<filedialog::Request> asked;
  QStringList answers{"", dir.filePath("其他.XLS")};
  filedialog::setRunner([&](const filedialog::Request& r) {
    asked.push_back(r);
    if (answers.isEmpty()) throw DbError("对话框无法打开", "12", QString(), false);
    return answers.takeFirst();
  });
  user::click(w->Command3);
  EXPECT_EQ(w->Text2->text(), "月报.xlsx");
  user::click(w->Command3);
  EXPECT_EQ(w->Text2->text(), dir.filePath("其他.XLS"));
  {
    MsgBoxScript boxes;
    boxes.expect("12 对话框无法打开", vbOK, 程序名());
    user::click(w->Command3);
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), vbCritical);
  }
  filedialog::setRunner(nullptr);
  EXPECT_EQ(w->Text2->text(), dir.filePath("其他.XLS"));
  EXPECT_TRUE(w->Frame3->isVisible());
  ASSERT_EQ(asked.size(), 3u);
  for (const filedialog::Request& r : asked) {
    EXPECT_EQ(r.mode, filedialog::Request::Open);
    EXPECT_EQ(r.caption, "");
    EXPECT_EQ(r.folder, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(r.filter.startsWith("Excel文件 *.XLS (")) << r.filter.toStdString();
    EXPECT_TRUE(r.filter.contains("*.XLS")) << r.filter.toStdString();
    EXPECT_FALSE(r.filter.contains(";;")) << r.filter.toStdString();
  }
}

// The space owners' statement is kept by 查询语句 only when space owners
// are counted; counting tenants alone leaves the last one as it was.
TEST_F(MonthlyBWindow, SpaceOwnerStatementKeptWhenOwnersCount) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  user::tickRow(w->Combo1, 0, true);
  user::click(w->Check6);
  {
    user::Acting a;
    sendClick(w->Label2, w->Label2->rect().center());
  }
  QApplication::processEvents();
  user::click(w->Option3[1]);
  user::click(w->Option2[2]);
  EXPECT_FALSE(w->查询语句().isEmpty());
  EXPECT_TRUE(w->产权人查询语句.isEmpty());
  user::click(w->Option2[0]);
  EXPECT_FALSE(w->查询语句().isEmpty());
  const 报表语句 owners = w->产权人查询语句;
  EXPECT_TRUE(owners.sql.contains("车位产权"));
  user::click(w->Option2[2]);
  EXPECT_FALSE(w->查询语句().isEmpty());
  EXPECT_EQ(w->产权人查询语句.sql, owners.sql);
}

// A click on the office list applies the office rules also when it changes
// no tick, and so does moving along the list with the keys: the parking
// grouping is back at 按管理处(小区)统计 each time.
TEST_F(MonthlyBWindow, ClickOnTheOfficeListAppliesTheOfficeRules) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  user::tickRow(w->Combo1, 0, true);
  {
    user::Acting a;
    sendClick(w->Label2, w->Label2->rect().center());
  }
  QApplication::processEvents();
  user::click(w->Option3[1]);
  user::click(w->Option4[2]);
  ASSERT_TRUE(w->Option4[2]->isChecked());
  user::clickRow(w->Combo1, 0);  // the ticked entry, its tick unchanged
  EXPECT_EQ(w->Combo1->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(w->Option4[0]->isChecked());
  user::click(w->Option4[2]);
  ASSERT_TRUE(w->Option4[2]->isChecked());
  user::clickRow(w->Combo1, 0);
  EXPECT_TRUE(w->Option4[0]->isChecked());
  user::click(w->Option4[2]);
  w->Combo1->setFocus();
  user::press(Qt::Key_Down);  // to the next entry, nothing ticked there
  EXPECT_EQ(w->Combo1->currentRow(), 1);
  EXPECT_TRUE(w->Option4[0]->isChecked());
  EXPECT_EQ(texts(w->List2), (QStringList{"中山路1号", "中山路3号"}));
}

TEST_F(MonthlyBWindow, CellDrillDown) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  w->Check3->setChecked(true);
  w->Check6->setChecked(true);
  w->Text1->setText("202403");
  w->Command1_Click();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 6);
  auto click = [&](int row, int col) {
    g.setRow(row);
    g.setCol(col);
    w->MSFlexGrid1_Click();
  };
  click(3, 2);
  EXPECT_TRUE(w->Command10->isVisibleTo(w.get()));
  EXPECT_EQ(g.CellBackColor(3, 2), QColor(192, 192, 255));
  click(4, 4);  // [4] has no list: the highlight moves, the button goes
  EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));
  EXPECT_EQ(g.CellBackColor(4, 27), QColor(192, 192, 255));
  EXPECT_NE(g.CellBackColor(3, 2), QColor(192, 192, 255));
  click(5, 2);  // the 合计 line: no button, the highlight stays
  EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));
  EXPECT_EQ(g.CellBackColor(4, 2), QColor(192, 192, 255));
  click(3, 5);
  EXPECT_TRUE(w->Command10->isVisibleTo(w.get()));
  w->MSFlexGrid1_Scroll();
  EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));

  const FlexGrid& d = *w->MSFlexGrid2;
  // One fixed heading row and the fixed column of the line numbers.
  EXPECT_EQ(d.FixedRows(), 1);
  EXPECT_EQ(d.FixedCols(), 1);
  auto drill = [&](int row, int col) {
    click(row, col);
    w->Command10_Click();
    return d.Rows();
  };
  // Every drill-down column lists, and its 合计 line adds up what it lists.
  for (int c = 2; c <= 27; ++c) {
    if (!有明细(c)) continue;
    drill(3, c);
    ASSERT_TRUE(w->Picture1->isVisibleTo(w.get())) << c;
    const int last = d.Rows() - 1;
    EXPECT_EQ(d.TextMatrix(last, 1), "合计") << c;
    EXPECT_EQ(d.TextMatrix(last, 0), QString::number(last)) << c;
    Money sum;
    for (int r = 1; r < last; ++r) sum += Money::parse(d.TextMatrix(r, 5)).value();
    EXPECT_EQ(d.TextMatrix(last, 5), sum.toString2()) << "[" << c << "]";
  }
  // The month box as it stands at the click: December's rows of office 01
  // under a March cell.
  w->Text1->setText("202312");
  ASSERT_EQ(drill(3, 2), 3);
  EXPECT_EQ(d.TextMatrix(1, 3), "202312");
  EXPECT_EQ(d.TextMatrix(2, 5), "30.00");
  EXPECT_EQ(g.TextMatrix(3, 2), "300.00");
  w->Text1->setText("202403");
  // [5] of office 01: HT3's December 30, then the opening item.
  ASSERT_EQ(drill(3, 5), 4);
  EXPECT_EQ(d.TextMatrix(1, 1), "丙公司座落 丙公司");
  EXPECT_EQ(d.TextMatrix(1, 3), "202312");
  EXPECT_EQ(d.TextMatrix(1, 5), "30.00");
  EXPECT_EQ(d.TextMatrix(2, 3), "期初");
  EXPECT_EQ(d.TextMatrix(2, 5), "60.00");
  EXPECT_EQ(d.TextMatrix(3, 5), "90.00");
  // The bar ends on the opening items' count: one opening line.
  EXPECT_EQ(w->ProgressBar1->maximum(), 1);
  EXPECT_EQ(w->ProgressBar1->value(), 1);
  EXPECT_EQ(d.CellBackColor(2, 2), QColor(208, 218, 250));
  EXPECT_NE(d.CellBackColor(1, 2), QColor(208, 218, 250));
  EXPECT_EQ(w->panelText(7), "正在列表从数据库获得的数据,稍等...");
  // The scope frames wait for the left panel's label.
  EXPECT_FALSE(w->Frame4->isEnabled());
  EXPECT_FALSE(w->Frame5->isEnabled());
  EXPECT_FALSE(w->Frame7->isEnabled());
  QApplication::processEvents();
  saveScreenshot(w.get(), "monthly_b_drill_down");

  // Dragged by the mouse on the panel, by whole pixels, without limits.
  const QPoint before = w->Picture1->pos();
  w->Picture1_MouseDown(QPoint(10, 10));
  w->Picture1_MouseMove(QPoint(30, 40));
  w->Picture1_MouseUp();
  w->Picture1_MouseMove(QPoint(90, 90));
  EXPECT_EQ(w->Picture1->pos(), before + QPoint(20, 30));

  w->Command12_Click();
  EXPECT_FALSE(w->Picture1->isVisibleTo(w.get()));
  EXPECT_FALSE(w->Frame4->isEnabled());
  w->Label6_Click();
  EXPECT_TRUE(w->Frame4->isEnabled());
  EXPECT_TRUE(w->Frame7->isEnabled());

  // A new run offers nothing until a line is clicked.
  w->Command1_Click();
  EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));
  EXPECT_EQ(w->上次选中行, 0);

  click(3, 5);
  w->Command10_Click();
  // The list goes to the export dialog modally, every column offered with
  // the detail grid's own width, titled 详细列表 on the sheet " 详细列表".
  catalog::registerWindows();
  const 导出对话框所见 x = 打开导出对话框([&] { w->Command11_Click(); });
  ASSERT_TRUE(x.seen);
  EXPECT_TRUE(x.modal);
  EXPECT_EQ(x.title, "详细列表");
  EXPECT_EQ(x.sheet, " 详细列表");
  EXPECT_EQ(x.tag, "统计日期：2028-02-29");
  ASSERT_EQ(x.cols, d.Cols());
  for (int c = 0; c < d.Cols(); ++c) {
    EXPECT_EQ(x.ticks[c], "√") << c;
    EXPECT_EQ(x.widths[c], d.ColWidth(c)) << c;
  }
}

// A run whose statements bring no rows leaves the progress bar as the run
// before left it.
TEST_F(MonthlyBWindow, RunWithoutRowsLeavesTheProgressBar) {
  auto w = openAfterMarchRun();
  // The last pass was the opening balances': one item of 500.
  EXPECT_EQ(w->ProgressBar1->maximum(), 500);
  EXPECT_EQ(w->ProgressBar1->value(), 1);
  // Daily charges of the parking item only: no contract rows, no opening items.
  w->Check6->setChecked(false);
  for (int i = 0; i < w->TreeView2->topLevelItemCount(); ++i) {
    QTreeWidgetItem* category = w->TreeView2->topLevelItem(i);
    for (int k = 0; k < category->childCount(); ++k)
      if (category->child(k)->data(0, Qt::UserRole).toString() == "X06")
        category->child(k)->setCheckState(0, Qt::Checked);
  }
  ASSERT_EQ(w->当前选择().收费项目, QStringList{"06"});
  w->Command1_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 6);  // the two offices and the 合计
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(5, 2), "0.00");
  EXPECT_EQ(w->panelText(7), "统计完成");
  EXPECT_EQ(w->ProgressBar1->maximum(), 500);
  EXPECT_EQ(w->ProgressBar1->value(), 1);
}

// The progress bar of a cell's list: the receivable rows set it, and the
// opening items, when the cell has any, set it again to their own count.
TEST_F(MonthlyBWindow, DrillDownProgressEndsOnTheOpeningItems) {
  auto w = openAfterMarchRun();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.TextMatrix(3, 28), "01");
  const FlexGrid& d = *w->MSFlexGrid2;
  auto drill = [&](int col) {
    g.setRow(3);
    g.setCol(col);
    w->MSFlexGrid1_Click();
    w->Command10_Click();
  };
  // [2] of office 01: HT1's and HT2's March rows, no opening items.
  drill(2);
  ASSERT_EQ(d.Rows(), 4);
  EXPECT_EQ(w->ProgressBar1->maximum(), 2);
  EXPECT_EQ(w->ProgressBar1->value(), 2);
  // [9]: no receivable row, the opening item's 10.00 received in March.
  drill(9);
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_EQ(d.TextMatrix(1, 3), "期初");
  EXPECT_EQ(d.TextMatrix(1, 5), "10.00");
  EXPECT_EQ(w->ProgressBar1->maximum(), 1);
  EXPECT_EQ(w->ProgressBar1->value(), 1);
  // [2] again, then [15]: a second opening item of office 01 makes two
  // opening lines after no receivable row.
  const qint64 qc = t.db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, '25', '02', 'ZZ')",
                                  {ids.a101}, "QC_ID");
  t.db().exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '5', ?)",
              {qc, report_b_fixture::day(2024, 2, 3)});
  drill(2);
  EXPECT_EQ(w->ProgressBar1->maximum(), 2);
  drill(15);
  ASSERT_EQ(d.Rows(), 4);
  EXPECT_EQ(d.TextMatrix(1, 3), "期初");
  EXPECT_EQ(d.TextMatrix(2, 3), "期初");
  EXPECT_EQ(d.TextMatrix(3, 5), "15.00");
  EXPECT_EQ(w->ProgressBar1->maximum(), 2);
  EXPECT_EQ(w->ProgressBar1->value(), 2);
}

// The charge kind at the click decides: after a parking run by office,
// daily charges chosen before the first cell list give the office's
// receivable rows and its opening items.
TEST_F(MonthlyBWindow, DrillDownAfterParkingRunTakesTheKindAtTheClick) {
  auto w = open();
  w->Check3->setChecked(true);
  w->Check6->setChecked(true);
  w->Text1->setText("202403");
  w->Option3[1]->setChecked(true);
  ASSERT_TRUE(w->Option4[0]->isChecked());
  w->Command1_Click();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.TextMatrix(3, 28), "01");
  EXPECT_EQ(g.TextMatrix(3, 9), "0.00");  // no old arrears among the parking rows
  w->Option3[0]->setChecked(true);
  g.setRow(3);
  g.setCol(9);
  w->MSFlexGrid1_Click();
  w->Command10_Click();
  const FlexGrid& d = *w->MSFlexGrid2;
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_EQ(d.TextMatrix(1, 3), "期初");
  EXPECT_EQ(d.TextMatrix(1, 5), "10.00");
  EXPECT_EQ(d.TextMatrix(2, 5), "10.00");
}

// A row the list cannot read is told in its own words; the detail grid
// draws again and the cursor is back.
TEST_F(MonthlyBWindow, FailedDrillDownIsReported) {
  auto w = open();
  w->Check3->setChecked(true);
  w->Check6->setChecked(true);
  w->Text1->setText("202403");
  w->Command1_Click();
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE 合同编号 = 'HT1'");
  w->MSFlexGrid1->setRow(3);
  w->MSFlexGrid1->setCol(2);
  w->MSFlexGrid1_Click();
  MsgBoxScript boxes;
  boxes.expect("应收记录的金额为空，无法统计");
  w->Command10_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->MSFlexGrid2->Redraw());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(w->Picture1->isVisibleTo(w.get()));
  EXPECT_TRUE(w->Frame4->isEnabled());
}

// A list that fails while its rows are read keeps the lines read before the
// failing row, without a 合计 line; the listing shown before is gone. A
// listing's column widths follow its lines, not the headings or the 合计.
TEST_F(MonthlyBWindow, FailedDrillDownKeepsTheLinesReadBeforeIt) {
  auto w = openAfterMarchRun();
  w->show();
  QApplication::processEvents();
  FlexGrid& d = *w->MSFlexGrid2;
  const int firstWidth = d.ColWidth(2);
  user::clickCell(w->MSFlexGrid1, 3, 2);
  ASSERT_TRUE(w->Command10->isVisible());
  user::click(w->Command10);
  const int shown = d.Rows();
  ASSERT_GT(shown, 2);
  EXPECT_EQ(d.TextMatrix(shown - 1, 1), "合计");
  // Column 2 (建筑面积) holds areas no wider than its heading's first width.
  EXPECT_EQ(d.ColWidth(2), firstWidth);
  user::click(w->Command12);
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE 合同编号 = 'HT1'");
  user::clickCell(w->MSFlexGrid1, 3, 2);
  ASSERT_TRUE(w->Command10->isVisible());
  MsgBoxScript boxes;
  boxes.expect("应收记录的金额为空，无法统计");
  user::click(w->Command10);
  EXPECT_TRUE(boxes.done());
  EXPECT_LT(d.Rows(), shown - 1);
  EXPECT_NE(d.TextMatrix(d.Rows() - 1, 1), "合计");
  for (int r = 1; r < d.Rows(); ++r) EXPECT_FALSE(d.TextMatrix(r, 5).isEmpty()) << r;
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_EQ(w->panelText(7), "正在列表从数据库获得的数据,稍等...");
}

TEST_F(MonthlyBWindow, ClosingDropsTheScratchTablesDanjuAndQcb) {
  auto w = open();
  t.db().exec("CREATE TABLE Danju (ID int)");
  t.db().exec("CREATE TABLE QCB (ID int)");
  MsgBoxScript none;  // no box: the tables exist and go
  ASSERT_TRUE(w->closeWindow());
  EXPECT_TRUE(none.done());
  QStringList tables;
  for (Query q = t.db().query(t.db().dialect().listTablesSql()); q.next();) tables << q.text(0).toLower();
  EXPECT_FALSE(tables.contains("danju"));
  EXPECT_FALSE(tables.contains("qcb"));
  EXPECT_TRUE(tables.contains("wyzj"));
  // Closing again with neither table there says nothing either.
  auto again = open();
  ASSERT_TRUE(again->closeWindow());
  EXPECT_TRUE(none.done());
}
