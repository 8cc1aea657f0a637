// The front desk's payer side and receipt panel as a cashier meets them:
// what a payer click resets (the other-charges receipt, the status list),
// clicks while a merge list is open, the colours of the collection status,
// the receipt-type note and the buttons it locks, the line buttons, the
// payment method in the other-charges mode, the payer link of an
// other-charges receipt and the closing of the receipt panel.
#include <QApplication>
#include <QTreeWidgetItem>

#include "collection/collection.h"
#include "collection/front_desk_window.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/clock/clock.h"

using namespace front_desk_user;

namespace {

class FrontDeskPayerPanels : public posting_fixture::FrontDeskWindowFixture {
 protected:
  static QString month(int offset) { return Clock::today().addMonths(offset).toString("yyyyMM"); }
  QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItem* n : w->节点顺序(tree))
      if (n->data(0, Qt::UserRole).toString() == key) return n;
    return nullptr;
  }
  void clickKey(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem* n = node(tree, key);
    ASSERT_NE(n, nullptr) << key.toStdString();
    clickNode(tree, n);
  }
  // The receipt panel on paper, type 03 recorded without printing, book RK1.
  void paperReceipt() {
    click(w->Command27);
    click(w->Option2[1]);
    choose(w->Combo2, "03 收据");
    if (!w->Check6->isChecked()) click(w->Check6);
    choose(w->Combo5, "RK1");
  }
  void otherCharges() {
    paperReceipt();
    click(w->Command4);
    ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  }
  // Line 1 of an other-charges receipt: 物业管理费, 1 × 50.
  void oneLine() {
    w->MSFlexGrid2->setRow(1);
    clickCell(w->MSFlexGrid2, 1, 0);
    click(w->Command8);
    ASSERT_TRUE(w->TreeView3->isVisible());
    clickNode(w->TreeView3, node3("X02"));
    for (const auto& [col, text] : {std::pair{3, "1"}, std::pair{4, "50"}}) {
      clickCell(w->MSFlexGrid2, 1, col);
      ASSERT_TRUE(w->Text4->isVisible()) << col;
      type(w->Text4, text);
      user::press(Qt::Key_Return, "\r");
    }
    ASSERT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "50.00");
  }
  QTreeWidgetItem* node3(const QString& key) {
    for (int i = 0; i < w->TreeView3->topLevelItemCount(); ++i)
      for (int j = 0; j < w->TreeView3->topLevelItem(i)->childCount(); ++j)
        if (w->TreeView3->topLevelItem(i)->child(j)->data(0, Qt::UserRole).toString() == key)
          return w->TreeView3->topLevelItem(i)->child(j);
    return nullptr;
  }
  QString building() const { return "L" + QString::number(楼A); }
};

// A payer click ends an other-charges receipt begun (its lines go with the
// grid, without a question) and closes the receipt panel.
TEST_F(FrontDeskPayerPanels, APayerClickEndsTheOtherChargesReceipt) {
  openByHand();
  otherCharges();
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  MsgBoxScript boxes;
  clickContract("HT1");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_FALSE(w->Picture4->isVisible());
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Check4->isEnabled());
}

// The collection status list is emptied by a click in the owners' or the
// parking tree, and only hidden by one in the contract tree.
TEST_F(FrontDeskPayerPanels, OwnerClicksEmptyTheStatusListContractClicksKeepIt) {
  row("合同编号", "HT1", "01", month(-1), "1000.00");
  row("ZH_ID", 甲, "02", month(-1), "100.00");
  openByHand();
  click(w->Command20);
  ASSERT_TRUE(w->Picture6->isVisible());
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 2);
  clickContract("HT1");
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 2);

  click(w->Option3[0]);
  clickKey(w->TreeView1, "$" + QString::number(楼A));
  const QString 甲key = "@" + QString::number(室A101) + " " + QString::number(甲);
  clickKey(w->TreeView1, 甲key);
  click(w->Command20);
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 2);
  clickKey(w->TreeView1, 甲key);
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
}

// The status rows take the legend colours: due and collected, due and not
// collected, not due and collected, not due and not collected.
TEST_F(FrontDeskPayerPanels, TheStatusRowsTakeTheLegendColours) {
  row("合同编号", "HT1", "01", month(-2), "1.00", "paid");
  row("合同编号", "HT1", "01", month(-1), "2.00");
  row("合同编号", "HT1", "01", month(1), "3.00", "paid");
  row("合同编号", "HT1", "01", month(2), "4.00");
  openByHand();
  click(w->Command20);
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 5);
  const QColor expected[] = {QColor(254, 240, 216), QColor(255, 192, 192), QColor(192, 255, 255),
                             QColor(255, 255, 255)};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(g->TextMatrix(r, 4), QString("%1.00").arg(r));
    EXPECT_EQ(g->CellBackColor(r, 1), expected[r - 1]) << r;
    EXPECT_EQ(g->CellBackColor(r, 12), expected[r - 1]) << r;
  }
}

// While the parking list is open a registration already listed is refused
// under the program's name, and an owned space lists its rows as usual.
TEST_F(FrontDeskPayerPanels, TheParkingListRefusesARepeatAndLeavesOwnedSpacesToTheirRows) {
  const qint64 owned = row("CW_ID", 产权1, "06", month(-1), "150.00");
  openByHand();
  click(w->Option3[1]);
  clickKey(w->TreeView2, "D" + QString::number(登记1));
  click(w->Command26);
  ASSERT_TRUE(w->Picture5->isVisible());
  ASSERT_EQ(w->List1->count(), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("列表中已存在相同的车位登记信息，请重新选择", vbOK, QCoreApplication::applicationName());
    clickKey(w->TreeView2, "D" + QString::number(登记1));
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->List1->count(), 1);
  clickKey(w->TreeView2, "Q" + QString::number(产权1));
  EXPECT_EQ(w->List1->count(), 1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 10).toLongLong(), owned);
  EXPECT_EQ(w->Text2_Tag[9], "产权");
}

// While the contract list is open a click on a building leaves the contract
// panel as it was.
TEST_F(FrontDeskPayerPanels, TheContractListKeepsThePanelOnABuildingClick) {
  openByHand();
  click(w->Command222);
  ASSERT_TRUE(w->Picture3->isVisible());
  clickKey(w->TreeView4, building());
  EXPECT_EQ(w->Text2[10]->text(), "HT1");
  EXPECT_EQ(w->Text2[11]->text(), "星河公司");
  click(w->Command14);
  clickKey(w->TreeView4, building());
  EXPECT_EQ(w->Text2[10]->text(), "");
  EXPECT_EQ(w->Text2[11]->text(), "");
}

// A receipt-type note stays until another note replaces it; a change of type
// locks the books, 票据数据保存 and 采用定额发票, which 无需打印票据 opens again.
TEST_F(FrontDeskPayerPanels, TheReceiptTypeNoteStaysAndTheBooksFollowNoPrinting) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('04', '机打收据', 0)");
  t.db().exec("INSERT INTO 票据税控机 (对应票据类型, 使用单位, 行数) VALUES ('04', 'D01', 5)");
  openByHand();
  paperReceipt();
  ASSERT_FALSE(w->Label1_25->isHidden());
  EXPECT_EQ(w->Label1_25->text(), "【注】未设置票据打印软件，只能用无需打印票据模式处理。");
  EXPECT_TRUE(w->Command7->isEnabled());
  EXPECT_TRUE(w->Check3->isEnabled());
  choose(w->Combo2, "04 机打收据");
  EXPECT_EQ(w->票据行数, 5);
  EXPECT_FALSE(w->Label1_25->isHidden());
  EXPECT_EQ(w->Label1_25->text(), "【注】未设置票据打印软件，只能用无需打印票据模式处理。");
  EXPECT_FALSE(w->Check6->isChecked());
  EXPECT_FALSE(w->Command7->isEnabled());
  EXPECT_FALSE(w->Check3->isEnabled());
  EXPECT_FALSE(w->Combo5->isEnabled());
  click(w->Check6);
  EXPECT_TRUE(w->Command7->isEnabled());
  EXPECT_TRUE(w->Combo5->isEnabled());
  click(w->Check6);
  EXPECT_FALSE(w->Command7->isEnabled());
  // The note is the collection-status panel's title.
  click(w->Image4);
  click(w->Command20);
  ASSERT_TRUE(w->Picture6->isVisible());
  EXPECT_TRUE(w->Label1_25->isVisible());
  EXPECT_EQ(w->Label1_25->text(), "【注】未设置票据打印软件，只能用无需打印票据模式处理。");
}

// In the other-charges mode a payment method chosen leaves 收款确定 locked.
TEST_F(FrontDeskPayerPanels, AMethodChosenForOtherChargesKeepsTheConfirmationLocked) {
  openByHand();
  otherCharges();
  ASSERT_FALSE(w->Command1->isEnabled());
  choose(w->Combo1, "微信支付");
  choose(w->Combo1, "现金");
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command10->isEnabled());
}

// 添加其它项目 adds a free line and offers the item picker on it; 删行 of a
// free line hides the picker.
TEST_F(FrontDeskPayerPanels, AnAddedLineOffersTheItemPicker) {
  const qint64 rent = row("合同编号", "HT1", "01", month(-1), "1000.00");
  openByHand();
  tickByHand(rent);
  click(w->Command27);
  click(w->Option2[1]);
  click(w->Command2);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->Row(), 2);
  EXPECT_TRUE(w->Command8->isVisible());
  MsgBoxScript boxes;
  boxes.expect("您确定要删除第 2 数据吗？", vbYes, "系统提示");
  click(w->Command15[1]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_FALSE(w->Command8->isVisible());
}

// 删行 asks first and refuses a line built from ticked rows only after Yes;
// 增行 adds nothing while the last line is still empty, and past seven rows
// (heading included) it is refused.
TEST_F(FrontDeskPayerPanels, TheLineButtonsKeepBuiltLinesAndTheLineLimit) {
  const qint64 rent = row("合同编号", "HT1", "01", month(-1), "1000.00");
  openByHand();
  tickByHand(rent);
  click(w->Command27);
  click(w->Option2[1]);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 2);
  // 添加其它项目 adds the first free line; 增行 on it, still empty, adds none.
  click(w->Command2);
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->RowData(2), 0);
  click(w->Command15[0]);
  EXPECT_EQ(g->Rows(), 3);

  // The built line: asked, and refused only after Yes.
  clickCell(g, 1, 1);
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要删除第 1 数据吗？", vbNo, "系统提示");
    click(w->Command15[1]);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(g->Rows(), 3);
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要删除第 1 数据吗？", vbYes, "系统提示")
        .expect("日常收费项目，不能删除数据！", vbOK, "系统提示");
    click(w->Command15[1]);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 5), "1000.00");

  // Free lines filled in one by one up to seven rows, heading included; the
  // next 增行 is refused.
  for (int r = 2; r <= 7; ++r) {
    clickCell(g, r, 1);
    ASSERT_TRUE(w->Text4->isVisible()) << r;
    type(w->Text4, "摘要" + QString::number(r));
    user::press(Qt::Key_Return, "\r");
    ASSERT_EQ(g->TextMatrix(r, 1), "摘要" + QString::number(r));
    if (r == 7) break;
    click(w->Command15[0]);
    ASSERT_EQ(g->Rows(), r + 2);
  }
  ASSERT_EQ(g->Rows(), 8);
  MsgBoxScript boxes;
  boxes.expect("税控发票只能输入：7行数据！", vbOK, "系统提示");
  click(w->Command15[0]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(g->Rows(), 8);
}

// An other-charges receipt carries the payer only without 开具无付款人关联信息
// 票据, and is saved without one when no payer is chosen; with the box ticked
// a payer must still be chosen.
TEST_F(FrontDeskPayerPanels, AnOtherChargesReceiptLinksThePayerOnlyWithoutTheNoPayerBox) {
  openByHand();
  clickKey(w->TreeView4, building());  // no contract chosen
  otherCharges();
  type(w->Text5[0], "散客");
  oneLine();
  click(w->Check4);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择合同！", vbOK, "系统提示");
    click(w->Command7);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL"),
            0);
  click(w->Check4);
  MsgBoxScript boxes;
  click(w->Command7);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q =
      t.db().query("SELECT 付款人, 合同编号, ZH_ID, 金额 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("付款人"), "散客");
  EXPECT_TRUE(q.isNull("合同编号"));
  EXPECT_TRUE(q.isNull("ZH_ID"));
  EXPECT_EQ(q.money("金额").toString2(), "50.00");
}

// A saved other-charges receipt takes its number out of the list and leaves
// no other number chosen: the next receipt's number is chosen by the cashier.
TEST_F(FrontDeskPayerPanels, ASavedOtherChargesReceiptLeavesNoNumberChosen) {
  number("RK1", "0004");
  openByHand();
  otherCharges();
  type(w->Text5[0], "散客");
  oneLine();
  ASSERT_EQ(w->Combo8->currentText(), "0001");
  MsgBoxScript boxes;
  click(w->Command7);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL"),
            1);
  ASSERT_EQ(w->Combo8->count(), 1);
  EXPECT_EQ(w->Combo8->itemText(0), "0004");
  EXPECT_EQ(w->Combo8->currentIndex(), -1);
}

// A change of order before any parking space was clicked has no space to
// list: the list reports it in its error box and keeps the grid.
TEST_F(FrontDeskPayerPanels, ReorderingWithoutAParkingSpaceIsReported) {
  openByHand();
  click(w->Option3[1]);
  MsgBoxScript boxes;
  boxes.expect("没有选择车位，不能列出应收数据", vbOK);
  click(w->Option1[1]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// A user with 专项审核权限 finds 收款确定 and 开具其他收费项目票据 disabled
// when the window opens.
TEST_F(FrontDeskPayerPanels, TheAuditRightLocksTheConfirmationAndOtherCharges) {
  for (bool audit : {true, false}) {
    专项审核权限 = audit;
    w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->Form_Load();
    专项审核权限 = false;
    EXPECT_EQ(w->Command1->isEnabled(), !audit);
    EXPECT_EQ(w->Command4->isEnabled(), !audit);
    delete w;
    w = nullptr;
  }
}

// Picking the payment method already chosen runs its handling again: after
// a push that failed, 收款确定 comes back without another method chosen.
TEST_F(FrontDeskPayerPanels, PickingTheChosenPaymentMethodAgainEnablesTheConfirmation) {
  const qint64 rent = row("合同编号", "HT1", "01", month(-1), "1000.00");
  openByHand();
  tickByHand(rent);
  paperReceipt();
  w->中台推送开关 = true;  // no push address is configured: the push fails
  {
    MsgBoxScript boxes;
    boxes.expect("您确定不需要打印发票吗？", vbYes).allowUnexpected();
    click(w->Command1);
    EXPECT_TRUE(boxes.texts().join("|").contains("收款数据推送失败，请重新推送！"))
        << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID = ?", {rent}), 1);
  ASSERT_FALSE(w->Command1->isEnabled());
  choose(w->Combo1, w->Combo1->currentText(), Qt::MatchExactly);
  EXPECT_TRUE(w->Command1->isEnabled());
}

// An item the tax list does not hold (a terminated one) gets rate 0 and keeps
// the tax codes of the item looked up before.
TEST_F(FrontDeskPayerPanels, AnItemOutsideTheTaxListKeepsTheCodesLookedUpBefore) {
  t.db().exec(
      "INSERT INTO SetupSFXM (DH, XM, 对应科目, 终止日期) VALUES ('07', '旧项目', '6009', '2026-01-01 00:00:00')");
  const qint64 rent = row("合同编号", "HT1", "01", month(-1), "1090.00");
  const qint64 old = row("合同编号", "HT1", "07", month(-1), "200.00");
  openByHand();
  tickByHand(rent);
  tickByHand(old);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 12), "304050");
  EXPECT_EQ(g->TextMatrix(2, 0), "旧项目  ");
  EXPECT_EQ(g->TextMatrix(2, 6), "0.00");
  EXPECT_EQ(g->TextMatrix(2, 7), "0.00");
  EXPECT_EQ(g->TextMatrix(2, 11), "222101");
  EXPECT_EQ(g->TextMatrix(2, 12), "304050");
  EXPECT_EQ(g->TextMatrix(2, 16), "06");
}

// A receipt recorded without printing takes an empty number cell of a line
// added by hand as 0.
TEST_F(FrontDeskPayerPanels, AReceiptRecordedWithoutPrintingStoresEmptyNumberCellsAsZero) {
  const qint64 rent = row("合同编号", "HT1", "01", month(-1), "1000.00");
  openByHand();
  tickByHand(rent);
  paperReceipt();
  w->中台推送开关 = false;  // the office does not push here
  click(w->Command2);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  click(w->Command8);
  clickNode(w->TreeView3, node3("X02"));
  clickCell(w->MSFlexGrid2, 2, 5);
  ASSERT_TRUE(w->Text4->isVisible());
  type(w->Text4, "30");
  user::press(Qt::Key_Return, "\r");
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "30");
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(2, 3), "");
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("不开具票据收款处理完成！");
  click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query("SELECT 数量, 单价, 金额, 非日常 FROM 票据开票数据 WHERE 项目 = '物业管理费'");
  ASSERT_TRUE(q.next());
  EXPECT_FALSE(q.isNull("数量"));
  EXPECT_EQ(q.money("数量").toString2(), "0.00");
  EXPECT_FALSE(q.isNull("单价"));
  EXPECT_EQ(q.money("单价").toString2(), "0.00");
  EXPECT_EQ(q.money("金额").toString2(), "30.00");
  EXPECT_EQ(q.integer("非日常"), 1);
}

// A fixed-value book list that cannot be read is reported under the
// program's name, and the change of office goes on; a number list that
// cannot be read is reported and gives the pointer back.
TEST_F(FrontDeskPayerPanels, UnreadableBookListsAreReportedAndTheWindowGoesOn) {
  t.db().exec("DROP TABLE 票据领用清单");
  w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
  ASSERT_NE(w, nullptr);
  w->resize(1400, 860);
  w->Form_Load();
  w->show();
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    choose(w->Combo3, "01 ");
    ASSERT_EQ(boxes.calls().size(), 1u) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.calls()[0].title, QCoreApplication::applicationName());
  }
  EXPECT_EQ(w->Combo4->count(), 0);
  EXPECT_GT(w->TreeView4->topLevelItemCount(), 0);  // the office change went on
  EXPECT_GT(w->Combo6->count(), 0);
}

TEST_F(FrontDeskPayerPanels, AnUnreadableNumberListIsReportedAndGivesThePointerBack) {
  openByHand();
  click(w->Command27);
  click(w->Option2[1]);
  choose(w->Combo2, "03 收据");
  click(w->Check6);
  t.db().exec("DROP TABLE 票据");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  choose(w->Combo5, "RK1");
  EXPECT_EQ(boxes.calls().size(), 1u) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Combo8->count(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
