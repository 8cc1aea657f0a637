// The demo's deposits as a newcomer sees them: the renewed lease lists its own
// renewal chain and open deposit, and the deposit receipt
// book is offered with its free numbers in both windows.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "collection/collection.h"
#include "collection/deposit_receipt_window.h"
#include "collection/deposit_window.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

namespace {

// Loads the demo data into a fresh test database and opens the deposit windows on it, checking
// what the tree, grids and receipt lists offer. SetUp hands the test's database to the global
// 数据库连接 and logs in a user before a window is created. Each test then picks the office, finds a
// lease node by its key and calls the click handlers. The last test also carries out a conversion,
// and three of the four save a screenshot. Expected contract numbers and amounts come from the
// demo data, so changing that data means changing them here.
class DepositDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(catalog::loadDemo(t.db()));
    数据库连接 = t.db();
    登录测试用户();
    // The registry outlives a single test, so the windows are registered only when they are not
    // there yet.
    if (!windowRegistry().has("frm押金处理")) collection::register_windows(windowRegistry());
  }
  void TearDown() override {
    // Windows go first, while the global connection they were opened on is still set.
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  template <class W>
  W* open(const QString& name) {
    // The cast ties the registered name to the class: a name registered for another window type
    // gives null and fails the expectation.
    auto* w = dynamic_cast<W*>(windowRegistry().get(name));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    return w;
  }
  TestDatabase t;
};

TEST_F(DepositDemo, TheRenewedLeaseListsItsAndItsPredecessorsOpenDeposits) {
  auto* w = open<frm押金处理>("frm押金处理");
  ASSERT_GE(w->Combo3->findText("01 晴廊中心"), 0);
  w->Combo3->setCurrentIndex(w->Combo3->findText("01 晴廊中心"));
  QTreeWidgetItem* renewed = nullptr;
  // Matches on the start of the node key, H followed by the contract number and L. The closing L
  // keeps longer contract numbers with the same beginning out.
  for (QTreeWidgetItem* n : w->树节点())
    if (frm押金处理::节点键(n).startsWith("HHT2025-0013L")) renewed = n;
  ASSERT_NE(renewed, nullptr);
  w->TreeView4_NodeClick(renewed);
  // The renewed lease is clicked, but the field shows its predecessor's number, which proves the
  // renewal link was followed.
  EXPECT_EQ(w->Text2[4]->text(), "HT2025-0012");
  FlexGrid* g = w->MSFlexGrid1;
  // Header plus one open deposit.
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 4), "24880.00");
  w->Combo2->setCurrentIndex(w->Combo2->findText("YJ 押金收据"));
  w->Check6->setChecked(true);
  // Index 0 means the book is found and stands first, not merely somewhere in the list.
  ASSERT_EQ(w->Combo5->findText("YJ2026-01 押金收据"), 0);
  user::choose(w->Combo5, "YJ2026-01 ");
  EXPECT_EQ(w->Combo8->count(), 3);
  w->resize(1280, 760);
  saveScreenshot(w, "deposit_window");
}

TEST_F(DepositDemo, TheReceiptWindowOffersLeasesAndTheDepositBook) {
  auto* w = open<frm押金收款处理>("frm押金收款处理");
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  EXPECT_EQ(w->Label12->text(), "商用物业");
  bool found = false;
  for (QTreeWidgetItem* n : w->树节点())
    if (frm押金收款处理::节点键(n).startsWith("HHT2025-0012L")) {
      w->TreeView1_NodeClick(n);
      found = true;
      break;
    }
  ASSERT_TRUE(found);
  EXPECT_EQ(w->付款人标记(), "HT2025-0012");
  EXPECT_TRUE(w->Picture4->isEnabled());
  // Choosing the type is enough: the book and its first free number are expected to be selected
  // without further input.
  user::choose(w->Combo3, "YJ 押金收据", Qt::MatchExactly);
  EXPECT_EQ(w->Combo5->currentText(), "YJ2026-01 押金收据");
  EXPECT_EQ(w->Combo8->currentText(), "00000001");
  w->resize(1280, 760);
  saveScreenshot(w, "deposit_receipt_window");
}

}  // namespace

namespace {

// Selects the office before searching, since the tree is read only after that choice. Returns null
// when the lease is not listed, so callers must check before clicking the node.
QTreeWidgetItem* renewedLease(frm押金处理* w) {
  w->Combo3->setCurrentIndex(w->Combo3->findText("01 晴廊中心"));
  for (QTreeWidgetItem* n : w->树节点())
    if (frm押金处理::节点键(n).startsWith("HHT2025-0013L")) return n;
  return nullptr;
}

}  // namespace

// The predecessor's paid 20000.00 deposit is listed for refund and pays the
// renewed lease's open rent of the same amount.
TEST_F(DepositDemo, ThePaidDepositOfThePredecessorConvertsIntoTheRenewedLeasesRent) {
  auto* w = open<frm押金处理>("frm押金处理");
  QTreeWidgetItem* renewed = renewedLease(w);
  ASSERT_NE(renewed, nullptr);
  w->TreeView4_NodeClick(renewed);
  // Command20 lists deposits whatever their state, hence at least header, paid and open row;
  // Command2 below narrows this to the one paid deposit that can be refunded.
  w->Command20_Click();
  EXPECT_GE(w->MSFlexGrid3->Rows(), 3);  // the paid and the open deposit
  w->Command2_Click();
  FlexGrid* g4 = w->MSFlexGrid4;
  ASSERT_EQ(g4->Rows(), 2);
  // The refund grid shows the amount without decimals, while the conversion grid writes the same
  // sum as 20000.00. The search below depends on that second form.
  EXPECT_EQ(g4->TextMatrix(1, 6), "20000");
  g4->setRow(1);
  w->MSFlexGrid4_Click();
  w->Command5_Click();
  FlexGrid* g5 = w->MSFlexGrid5;
  // The row is found by its amount because the demo's record IDs are not known here. -1 stays if
  // no rent matches, and the assertion then stops the test.
  int rent = -1;
  for (int r = 1; r < g5->Rows(); ++r)
    if (g5->TextMatrix(r, 4) == "20000.00") rent = r;
  ASSERT_GT(rent, 0);
  w->Combo2->setCurrentIndex(w->Combo2->findText("不记录票据信息"));
  g5->setRow(rent);
  w->MSFlexGrid5_Click();
  w->resize(1280, 760);
  saveScreenshot(w, "deposit_conversion");
  MsgBoxScript boxes;
  // Check6 is left alone, so the question about printing follows the confirmation; answering no
  // ends the run with the conversion already written.
  boxes.expect("确定要进行转换吗？", vbYes, "提醒")
      .expect("收款记录处理完成！是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 报销单表 WHERE 报销费用类别 = '押金'").toInt(), 1);
  EXPECT_EQ(g4->TextMatrix(1, 2), "已退");
}
