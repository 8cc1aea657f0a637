// The receipt panel's invoice choices: invoice kind, write-off mode, buyer
// kind, the tax-item settings that refresh the lines' tax data, and the
// charge-item trees of the chosen office.
#include <QTreeWidget>
#include <utility>
#include <vector>

#include "collection/tests/posting_fixture.h"
#include "invoicing/invoicing.h"
#include "invoicing/tax_item_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"

namespace {

class FrontDeskHandoff : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    if (!windowRegistry().has("frm开票项目设置New")) invoicing::register_windows(windowRegistry());
    t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('31', '全电发票(普通发票)', 0)");
    t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('32', '全电发票(专用发票)', 0)");
    fee = row("合同编号", "HT1", "02", Clock::today().toString("yyyyMM"), "500.00");
  }
  void TearDown() override {
    if (QWidget* tw = windowRegistry().instance("frm开票项目设置New")) delete tw;
    FrontDeskWindowFixture::TearDown();
  }
  void tickFee() {
    const int r = gridRow(fee);
    ASSERT_GT(r, 0);
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_Click();
  }
  qint64 fee = 0;
};

}  // namespace

TEST_F(FrontDeskHandoff, BuyerKindTicksThePublicInstitutionBox) {
  open();
  EXPECT_EQ(w->Combo11->currentText(), "单位");
  EXPECT_TRUE(w->Check9->isChecked());
  w->Combo11->setCurrentIndex(1);
  EXPECT_FALSE(w->Check9->isChecked());
  EXPECT_TRUE(w->Check9->isEnabled());
  w->Combo11->setCurrentIndex(0);
  EXPECT_TRUE(w->Check9->isChecked());
}

TEST_F(FrontDeskHandoff, PickingTheSameBuyerKindAgainSetsThePublicInstitutionBoxAgain) {
  open();
  tickFee();
  w->Command27_Click();
  ASSERT_TRUE(user::reachable(w->Combo11));
  ASSERT_EQ(w->Combo11->currentText(), "单位");
  ASSERT_FALSE(w->Check9->isEnabled());
  // Picking 单位, the entry already shown, is a pick all the same: the box
  // becomes usable and stays ticked.
  user::choose(w->Combo11, "单位");
  ASSERT_TRUE(w->Check9->isEnabled());
  EXPECT_TRUE(w->Check9->isChecked());
  // The cashier unticks 事业单位, then picks 单位 again: the pick ticks it
  // again, though the entry did not change.
  user::click(w->Check9);
  ASSERT_FALSE(w->Check9->isChecked());
  user::choose(w->Combo11, "单位");
  EXPECT_TRUE(w->Check9->isChecked());
  // 个人 picked again over a box ticked by hand unticks it again.
  user::choose(w->Combo11, "个人");
  EXPECT_FALSE(w->Check9->isChecked());
  user::click(w->Check9);
  ASSERT_TRUE(w->Check9->isChecked());
  user::choose(w->Combo11, "个人");
  EXPECT_FALSE(w->Check9->isChecked());
}

TEST_F(FrontDeskHandoff, InvoiceKindChoosesTheReceiptTypeAndPrintingOptions) {
  open();
  tickFee();
  w->Command27_Click();
  w->Option2[1]->setChecked(true);
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Option6->setChecked(true);
  // 全电发票: the first e-invoice type, 专票, nothing to print.
  w->Option2[0]->setChecked(true);
  EXPECT_EQ(w->Combo2->currentText(), "31 全电发票(普通发票)");
  EXPECT_TRUE(w->Option7->isChecked());
  EXPECT_FALSE(w->Check6->isChecked());
  EXPECT_FALSE(w->Check6->isEnabled());
  // 纸质发票 gives the printing options back.
  w->Option2[1]->setChecked(true);
  EXPECT_TRUE(w->Check6->isEnabled());
  EXPECT_TRUE(w->Check2->isEnabled());
  saveScreenshot(w, "front_desk_invoice_choices");
}

TEST_F(FrontDeskHandoff, WriteOffModeNeedsALineAndEndsWithTheInvoiceKind) {
  open();
  w->Command27_Click();
  MsgBoxScript boxes;
  boxes.expect("没有选择已开票据销账项目！", vbOK, "系统提示");
  w->Check8->setChecked(true);
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Check8->isChecked());
  EXPECT_TRUE(w->Picture14->isHidden());
  tickFee();
  w->Option2[1]->setChecked(true);
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Check6->setChecked(true);  // 无需打印票据 lists the books
  w->Combo5->setCurrentIndex(0);
  const int books = w->Combo5->count();
  ASSERT_GT(books, 0);
  w->Check8->setChecked(true);
  // The book list keeps its entries, none chosen, and cannot be used.
  EXPECT_EQ(w->Combo5->count(), books);
  EXPECT_EQ(w->Combo5->currentIndex(), -1);
  EXPECT_FALSE(w->Combo5->isEnabled());
  EXPECT_EQ(w->Combo8->currentIndex(), -1);
  EXPECT_FALSE(w->Combo8->isEnabled());
  EXPECT_FALSE(w->Picture14->isHidden());
  EXPECT_EQ(w->Text17[0]->text(), "全电发票");
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Check6->isChecked());
  EXPECT_TRUE(w->Option2[1]->isChecked());
  // Choosing an invoice kind leaves the mode.
  w->Option2[0]->setChecked(true);
  EXPECT_FALSE(w->Check8->isChecked());
  EXPECT_TRUE(w->Picture14->isHidden());
  EXPECT_TRUE(w->Command16->isEnabled());
}

TEST_F(FrontDeskHandoff, PrintWithoutAReceiptTypeAsksForOne) {
  open();
  tickFee();
  w->Command27_Click();
  // Leaving the write-off mode chooses no receipt type and enables 票据打印.
  w->Check8->setChecked(true);
  w->Check8->setChecked(false);
  ASSERT_EQ(w->Combo2->currentIndex(), -1);
  ASSERT_TRUE(w->Command16->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("请选择票据类型！", vbOK, "系统提示");
  w->Command16->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {fee}).toInt(), 0);
}

TEST_F(FrontDeskHandoff, TaxItemSettingsRefreshEachLinesTaxData) {
  open();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  // Without lines the settings window opens for the office, not modal (the
  // front desk goes on at once), and nothing else changes.
  w->Command27_Click();
  w->Command22_Click();
  auto* settings = dynamic_cast<frm开票项目设置New*>(windowRegistry().instance("frm开票项目设置New"));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Combo1_Tag, "01");
  EXPECT_FALSE(settings->isModal());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);

  tickFee();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "28.30");
  // The lines take the item's settings as they stand when the button is pressed.
  t.db().exec("UPDATE 税控盘收费项目设置 SET 税率 = 9, SKDH = '304099', SKXM = '新物业服务', 应税科目 = '222109' "
              "WHERE 管理处 = '01' AND DH = '02'");
  w->Command22_Click();
  FlexGrid* g = w->MSFlexGrid2;
  EXPECT_EQ(g->TextMatrix(1, 6), "0.09");
  EXPECT_EQ(g->TextMatrix(1, 7), "41.28");  // 500 × 9 / 109
  EXPECT_EQ(g->TextMatrix(1, 11), "222109");
  EXPECT_EQ(g->TextMatrix(1, 12), "304099");
  EXPECT_EQ(g->TextMatrix(1, 13), "新物业服务");
  EXPECT_EQ(g->TextMatrix(1, 15), "458.72");
  EXPECT_EQ(w->Text1[3]->text(), "41.28");
  EXPECT_EQ(w->Text1[2]->text(), "458.72");
  // A change saved later, with the settings window still open, reaches the
  // lines only at the next press.
  t.db().exec("UPDATE 税控盘收费项目设置 SET 税率 = 13 WHERE 管理处 = '01' AND DH = '02'");
  EXPECT_EQ(g->TextMatrix(1, 6), "0.09");
  w->Command22_Click();
  EXPECT_EQ(g->TextMatrix(1, 6), "0.13");
  EXPECT_EQ(g->TextMatrix(1, 7), "57.52");  // 500 × 13 / 113
}

namespace {

// The keys of a tree in tree order, each item key followed by its tag:
// "LA租赁", "X01=0", …
QStringList treeKeys(QTreeWidget* tree) {
  QStringList out;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* category = tree->topLevelItem(i);
    out << category->data(0, Qt::UserRole).toString();
    for (int j = 0; j < category->childCount(); ++j) {
      QTreeWidgetItem* item = category->child(j);
      QString key = item->data(0, Qt::UserRole).toString();
      if (tree->objectName() == "TreeView5") key += "=" + item->data(0, Qt::UserRole + 1).toString();
      out << key;
    }
  }
  return out;
}

}  // namespace

// The charge items of the chosen office: the fixed-value panel's tree holds
// every current item but the deposits, by category, each tagged with its
// place in the list of tax settings; the line picker only the items the
// office offers, with a category only when one of its items is offered.
// 开票项目设置 reads both again with the settings as they stand.
TEST_F(FrontDeskHandoff, ChargeItemTreesFollowTheOfficesSettings) {
  Database& db = t.db();
  for (const auto& [dh, category] : std::vector<std::pair<const char*, const char*>>{
           {"01", "A租赁"}, {"02", "B物业"}, {"04", "C能源"}, {"06", "D停车"}})
    db.exec("UPDATE SetupSFXM SET 收费类别 = ? WHERE DH = ?", {QString::fromUtf8(category), QString::fromUtf8(dh)});
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('03', '水费', 'C能源')");
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('07', '押金', '押金')");
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('11', '旧费', 'A租赁', '2020-01-01 00:00:00')");
  // Water is set up for office 01 but not offered in the picker.
  db.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示) "
          "VALUES ('01', '03', '110101', '水', 3, '222103', 0)");
  openByHand();
  MsgBoxScript boxes;
  boxes.allowUnexpected();

  const QStringList every = {"LA租赁", "X01=0", "LB物业", "X02=1", "LC能源", "X03=2", "X04=3", "LD停车", "X06=4"};
  EXPECT_EQ(treeKeys(w->TreeView5), every);
  EXPECT_EQ(treeKeys(w->TreeView3), QStringList({"LA租赁", "X01", "LB物业", "X02"}));
  // Categories show picture 8 of the window's list, items picture 7.
  for (QTreeWidget* tree : {w->TreeView5, w->TreeView3}) {
    QTreeWidgetItem* category = tree->topLevelItem(0);
    EXPECT_EQ(category->icon(0).cacheKey(), Frm前台收款处理::节点图片(8).cacheKey());
    EXPECT_EQ(category->child(0)->icon(0).cacheKey(), Frm前台收款处理::节点图片(7).cacheKey());
  }
  ASSERT_EQ(w->收费项目税控数组.size(), 5u);
  EXPECT_EQ(w->收费项目税控数组[2].DH, "03");
  EXPECT_EQ(w->收费项目税控数组[2].税率.toString2(), "3.00");
  EXPECT_EQ(w->收费项目税控数组[2].税控商品编码, "110101");
  EXPECT_EQ(w->收费项目税控数组[3].DH, "04");
  EXPECT_TRUE(w->收费项目税控数组[3].税率.isZero());
  EXPECT_TRUE(w->收费项目税控数组[3].税控商品编码.isEmpty());

  // Power offered from now on; an item picked in the fixed-value panel.
  db.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示) "
          "VALUES ('01', '04', '110102', '电', 13, '222104', 1)");
  // Other charges on a paper receipt of type 03, book RK1: the fixed-value
  // panel can be opened.
  user::click(w->Command27);
  user::click(w->Option2[1]);
  user::choose(w->Combo2, "03 收据");
  user::click(w->Check6);
  user::choose(w->Combo5, "RK1");
  user::click(w->Command4);
  user::click(w->Check3);
  ASSERT_TRUE(user::reachable(w->TreeView5));
  user::clickNode(w->TreeView5, w->TreeView5->topLevelItem(2)->child(1));
  ASSERT_NE(w->TreeView5->currentItem(), nullptr);
  user::click(w->Command22);
  EXPECT_EQ(treeKeys(w->TreeView5), every);
  EXPECT_EQ(treeKeys(w->TreeView3), QStringList({"LA租赁", "X01", "LB物业", "X02", "LC能源", "X04"}));
  EXPECT_EQ(w->收费项目税控数组[3].税率.toString2(), "13.00");
  EXPECT_EQ(w->TreeView5->currentItem(), nullptr);
  EXPECT_TRUE(w->TreeView5->selectedItems().isEmpty());

  // An office without settings: every item at rate 0, nothing to pick.
  user::click(w->Check3);
  front_desk_user::choose(w->Combo3, "02 ");
  EXPECT_EQ(treeKeys(w->TreeView5), every);
  EXPECT_EQ(w->TreeView3->topLevelItemCount(), 0);
  for (const auto& e : w->收费项目税控数组) EXPECT_TRUE(e.税率.isZero()) << e.DH.toStdString();
}
