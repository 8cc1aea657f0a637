// Choosing another office at the front desk: the rows listed, the receipt
// lines and the panels opened for the office left go with it, so nothing of
// one office is collected on a receipt of another office's department.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTreeWidgetItem>

#include "collection/tests/posting_fixture.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/clock/clock.h"

namespace {

using namespace front_desk_user;

class FrontDeskOfficeChange : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    // Office 02 works for department D02 here.
    t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D02' WHERE GYD_DH = '02'");
    const QString now = Clock::today().toString("yyyyMM");
    rent = row("合同编号", "HT1", "01", now, "1000.00");
    fee = row("合同编号", "HT1", "02", now, "500.00");
  }
  qint64 rent = 0, fee = 0;
};

}  // namespace

TEST_F(FrontDeskOfficeChange, AnotherOfficeClearsTheRowsLinesAndPanelsOfTheOfficeLeft) {
  openByHand();
  ASSERT_GT(gridRow(rent), 0);
  tickByHand(rent);
  tickByHand(fee);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  click(w->Command27);
  ASSERT_TRUE(reachable(w->Command1));

  choose(w->Combo3, "02 ");
  EXPECT_EQ(w->管理处部门代号, "D02");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->日常收费处理中);
  EXPECT_FALSE(w->Picture4->isVisible());
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(Money::parseOrZero(w->Text1[size_t(i)]->text()).isZero()) << i;

  // The receipt panel opened again has nothing of office 01 to collect.
  click(w->Command27);
  MsgBoxScript boxes;
  boxes.expect("没有选择任何收费项目，请至少选择一个收费项目！", vbOK, "系统提示");
  click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL OR 发票号码 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1);  // RK1 0002 of the stock
}

// The other-charges receipt begun for office 01 is left with it: the window
// is back in the daily mode with its receivables grid usable.
TEST_F(FrontDeskOfficeChange, AnotherOfficeLeavesTheOtherChargesReceiptBegun) {
  openByHand();
  click(w->Command27);
  click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  ASSERT_TRUE(reachable(w->Picture1));
  ASSERT_FALSE(w->MSFlexGrid1->isEnabled());

  choose(w->Combo3, "02 ");
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_FALSE(w->Picture4->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_FALSE(w->Check4->isEnabled());

  // Back at office 01 the contract's rows are listed and can be ticked.
  choose(w->Combo3, "01 ");
  clickContract("HT1");
  tickByHand(rent);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
}

// Picking the office that is already chosen changes office all the same:
// the payer and the rows listed for it go, the tree is filled again.
TEST_F(FrontDeskOfficeChange, TheChosenOfficePickedAgainChangesOfficeAgain) {
  openByHand();
  ASSERT_EQ(w->Text2[10]->text(), "HT1");
  ASSERT_GT(gridRow(rent), 0);
  choose(w->Combo3, "01 ");
  EXPECT_EQ(w->Combo3->currentText().left(3), "01 ");
  EXPECT_EQ(w->Text2[10]->text(), "");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  // The tree is still there to choose the payer again.
  clickContract("HT1");
  EXPECT_GT(gridRow(rent), 0);
}

// The office locator landing on the office already chosen is a pick too.
TEST_F(FrontDeskOfficeChange, TheLocatorLandingOnTheChosenOfficeChangesOfficeAgain) {
  openByHand();
  ASSERT_EQ(w->Text2[10]->text(), "HT1");
  type(w->Text11, "01");
  click(w->Command28);
  EXPECT_EQ(w->Command28->text(), "下一个");
  EXPECT_EQ(w->Combo3->currentText().left(3), "01 ");
  EXPECT_EQ(w->Text2[10]->text(), "");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// A payer found in office 01's tree, then office 02 chosen: the search
// starts over at the first node, finds nothing, and the position it
// recorded lies past the nodes now shown. It reports that and keeps its
// state; it does not claim to have ended a search it cannot clear.
TEST_F(FrontDeskOfficeChange, APayerSearchPositionPastTheTreeNowShownIsReportedAndKept) {
  openByHand();
  QString keyword;
  for (QTreeWidgetItem* n : w->节点顺序(w->TreeView4))
    if (n->data(0, Qt::UserRole).toString().startsWith("HHT1L")) keyword = n->text(0);
  ASSERT_FALSE(keyword.isEmpty());
  type(w->Text13, keyword);
  click(w->Command21);
  ASSERT_EQ(w->Command21->text(), "下一个");
  const int found = w->客户查询位置;
  ASSERT_GT(found, 0);

  choose(w->Combo3, "02 ");
  EXPECT_EQ(w->Command21->text(), "查询");
  ASSERT_LT(int(w->节点顺序(w->TreeView4).size()), found);
  MsgBoxScript boxes;
  boxes.expect("9 下标越界", vbOK, QCoreApplication::applicationName());
  click(w->Command21);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->客户查询位置, found);
  EXPECT_EQ(w->Command21->text(), "查询");
}
