// Several payers on one collection (the merge panels and the customer's
// contracts dialog) and the collection status of a payer.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <map>

#include "collection/collection.h"
#include "collection/front_desk.h"
#include "collection/front_desk_window.h"
#include "collection/tests/front_desk_user.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

class FrontDeskMerge : public posting_fixture::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    collection::register_windows(registry);
    t.db().exec("UPDATE 合同信息 SET 合同状态 = '履行中' WHERE 合同编号 IN ('HT1', 'HT2')");
    // A second current lease contract of 星河公司.
    t.db().exec(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 客户编号, 座落, 起租日期, 流转结束日期, 流转通过, 合同状态) "
        "VALUES ('HT7', '01', '01', '星河公司', 'K1', '[A座]102室', '2025-01-01 00:00:00', '2024-01-01 00:00:00', 1, '履行中')");
    t.db().exec("UPDATE 合同信息 SET 起租日期 = '2024-01-01 00:00:00' WHERE 合同编号 = 'HT1'");
  }
  void TearDown() override {
    delete w;
    PostingFixture::TearDown();
  }
  QString month(int offset) const { return Clock::today().addMonths(offset).toString("yyyyMM"); }
  std::vector<qint64> ids(const std::vector<应收行>& rows) {
    std::vector<qint64> out;
    for (const 应收行& r : rows) out.push_back(r.ZJ_ID);
    return out;
  }
  void load() {
    w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
  }
  // The window opened and office 01 chosen as a cashier chooses it.
  void openByHand() {
    load();
    front_desk_user::choose(w->Combo3, "01 ");
  }
  void open(bool numbers = false) {
    load();
    for (int i = 0; i < w->Combo3->count(); ++i)
      if (w->Combo3->itemText(i).startsWith("01 ")) w->Combo3->setCurrentIndex(i);
    if (numbers) w->Option5->setChecked(true);
    QApplication::processEvents();
  }
  QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItem* n : w->节点顺序(tree))
      if (n->data(0, Qt::UserRole).toString() == key) return n;
    return nullptr;
  }
  void clickContract(const QString& no) {
    QTreeWidgetItem* n = node(w->TreeView4, "H" + no + "L" + QString::number(楼A));
    ASSERT_NE(n, nullptr) << no.toStdString();
    w->TreeView4->setCurrentItem(n);
    w->TreeView4_NodeClick(n);
  }
  std::vector<qint64> listed() {
    std::vector<qint64> out;
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) out.push_back(w->MSFlexGrid1->TextMatrix(r, 10).toLongLong());
    return out;
  }
  void tick(qint64 id) {
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 10).toLongLong() == id) {
        w->MSFlexGrid1->setRow(r);
        w->MSFlexGrid1->setCol(2);
        w->MSFlexGrid1_Click();
        return;
      }
    ADD_FAILURE() << "row " << id << " not listed";
  }

  WindowRegistry registry;
  Frm前台收款处理* w = nullptr;
};

// Only open rows of the contracts come together: settled, collected,
// adjusted, refunded, pre-issued rows and rows of an owner account stay out;
// a contract given twice is read once.
TEST_F(FrontDeskMerge, SeveralContractsGatherOnlyTheirOpenRows) {
  {
    const qint64 a1 = row("合同编号", "HT1", "02", month(-1), "500.00");
    const qint64 a2 = row("合同编号", "HT1", "01", month(0), "1000.00");
    const qint64 b1 = row("合同编号", "HT2", "01", month(-2), "800.00");
    for (const char* state : {"paid", "settled", "adjusted", "pre-issued", "refunded"})
      row("合同编号", "HT1", "01", month(-3), "1.00", state);
    row("合同编号", "HT3", "01", month(-1), "9.00");
    const qint64 ownerRow = row("合同编号", "HT2", "02", month(-1), "7.00");
    t.db().exec("UPDATE WYZJ SET ZH_ID = ? WHERE ZJ_ID = ?", {甲, ownerRow});

    EXPECT_EQ(ids(读取合同合并应收(t.db(), {"HT1", "HT2", "HT1"}, 合并排序::项目名称)),
              (std::vector<qint64>{a1, b1, a2}));  // 物业管理费 before 租金, months ascending
    EXPECT_EQ(ids(读取合同合并应收(t.db(), {"HT1", "HT2"}, 合并排序::项目代号)), (std::vector<qint64>{b1, a2, a1}));
    EXPECT_EQ(ids(读取合同合并应收(t.db(), {"HT1", "HT2"}, 合并排序::应收年月)), (std::vector<qint64>{b1, a1, a2}));
    const auto rows = 读取合同合并应收(t.db(), {"HT2"}, 合并排序::应收年月);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].备注, "晴廊路88号102 HT2 云海");
    EXPECT_TRUE(读取合同合并应收(t.db(), {}, 合并排序::应收年月).empty());
  }
}

// 合并收费 starts the list with the chosen contract, clicks in the tree add
// contracts (a repeat is refused), 确定 lists the open rows of all of them,
// and one 收款确定 records them on one receipt.
TEST_F(FrontDeskMerge, ContractsGatheredOnThePanelAreCollectedOnOneReceipt) {
  const qint64 a = row("合同编号", "HT1", "01", month(-1), "1000.00");
  const qint64 b = row("合同编号", "HT2", "02", month(-1), "500.00");
  const qint64 c = row("合同编号", "HT2", "01", month(0), "300.00");
  row("合同编号", "HT2", "01", month(-2), "99.00", "settled");
  open();
  clickContract("HT1");
  EXPECT_EQ(listed(), (std::vector<qint64>{a}));
  w->Command222_Click();
  ASSERT_TRUE(w->Picture3->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  ASSERT_EQ(w->List5->count(), 1);
  EXPECT_EQ(w->List5->item(0)->text(), "HT1 星河公司");
  clickContract("HT2");
  EXPECT_EQ(w->List5->count(), 2);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1) << "a click while gathering lists nothing";
  {
    MsgBoxScript boxes;
    boxes.expect("列表中已存在相同的合同信息，请重新选择！");
    clickContract("HT2");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->List5->count(), 2);
  w->Command12_Click();
  EXPECT_FALSE(w->Picture3->isVisible());
  EXPECT_EQ(listed(), (std::vector<qint64>{b, a, c}));
  // Item and amount as stored.
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 2), "租金");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "1000");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "500");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 7), "晴廊路88号102 HT2 云海");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 7), "[A座]101室 HT1 星河公司");
  // Item bands: 物业管理费 shaded, 租金 plain.
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 2), QColor(249, 243, 214));
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(2, 2), QColor(249, 243, 214));
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(3, 2), QColor(249, 243, 214));
  saveScreenshot(w, "front_desk_merge_listed");

  tick(a);
  tick(b);
  tick(c);
  EXPECT_EQ(w->Text1[0]->text(), "1800.00");
  w->Command27_Click();
  w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Check6->setChecked(true);
  w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
  w->DTPicker2->setDate(w->DTPicker1->date());
  w->中台推送开关 = false;  // the office does not push here
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("不开具票据收款处理完成！");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND 票据入库单编号 = 'RK1' AND ZJ_SKRQ IS NOT NULL "
                  "AND ZJ_ID IN (?, ?, ?)",
                  {a, b, c}),
            3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 入库单编号 = 'RK1' AND 收款日期 IS NOT NULL"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

TEST_F(FrontDeskMerge, PanelButtonsFlipAndAnEmptyListDoesNothing) {
  open();
  clickContract("HT1");
  w->Command222_Click();
  w->List5->clear();
  w->Command12_Click();
  EXPECT_TRUE(w->Picture3->isVisible()) << "确定 with an empty list leaves the panel open";
  w->Command13_Click();  // nothing selected: nothing happens
  w->Command222_Click();
  EXPECT_FALSE(w->Picture3->isVisible());
  w->Command222_Click();
  EXPECT_EQ(w->List5->count(), 1);
  w->List5->setCurrentRow(0);
  w->Command13_Click();
  EXPECT_EQ(w->List5->count(), 0);
  w->Command14_Click();
  EXPECT_FALSE(w->Picture3->isVisible());
}

// 删除 takes away the entry the user selected, and only that: once it is
// gone no entry is selected, so a second 删除 takes nothing.
TEST_F(FrontDeskMerge, DeleteTakesTheSelectedEntryOnly) {
  openByHand();
  front_desk_user::clickNode(w->TreeView4, node(w->TreeView4, "H" + QString("HT1") + "L" + QString::number(楼A)));
  front_desk_user::click(w->Command222);
  ASSERT_TRUE(w->Picture3->isVisible());
  front_desk_user::clickNode(w->TreeView4, node(w->TreeView4, "H" + QString("HT2") + "L" + QString::number(楼A)));
  ASSERT_EQ(w->List5->count(), 2);
  const QString last = w->List5->item(1)->text();
  front_desk_user::click(w->Command13);
  EXPECT_EQ(w->List5->count(), 2) << "nothing selected: nothing taken";
  front_desk_user::clickRow(w->List5, 0);
  front_desk_user::click(w->Command13);
  ASSERT_EQ(w->List5->count(), 1);
  EXPECT_EQ(w->List5->item(0)->text(), last);
  front_desk_user::click(w->Command13);
  EXPECT_EQ(w->List5->count(), 1) << "the entry that moved up was not selected";

  // The parking panel's 删除 the same way.
  front_desk_user::click(w->Command14);
  front_desk_user::click(w->Option3[1]);
  front_desk_user::clickNode(w->TreeView2, node(w->TreeView2, "D" + QString::number(登记1)));
  front_desk_user::click(w->Command26);
  ASSERT_TRUE(w->Picture5->isVisible());
  front_desk_user::clickNode(w->TreeView2, node(w->TreeView2, "D" + QString::number(登记2)));
  ASSERT_EQ(w->List1->count(), 2);
  front_desk_user::clickRow(w->List1, 0);
  front_desk_user::click(w->Command24);
  ASSERT_EQ(w->List1->count(), 1);
  front_desk_user::click(w->Command24);
  EXPECT_EQ(w->List1->count(), 1);
}

// 多业户收费: owners clicked in the owners' tree are gathered and listed
// together; a building still opens while the panel is shown. An owner
// clicked twice stands twice in the list, and its rows are listed once.
TEST_F(FrontDeskMerge, OwnersGatheredOnThePanelListTheirRows) {
  const qint64 x = row("ZH_ID", 甲, "02", month(-1), "100.00");
  const qint64 y = row("ZH_ID", 乙, "02", month(-2), "200.00");
  row("ZH_ID", 乙, "02", month(-3), "300.00", "settled");
  open();
  w->Option3[0]->setChecked(true);
  auto clickNode = [this](const QString& key) {
    QTreeWidgetItem* n = node(w->TreeView1, key);
    ASSERT_NE(n, nullptr) << key.toStdString();
    w->TreeView1->setCurrentItem(n);
    w->TreeView1_NodeClick(n);
  };
  clickNode("$" + QString::number(楼A));
  const QString 甲key = "@" + QString::number(室A101) + " " + QString::number(甲);
  const QString 乙key = "@" + QString::number(室A1001) + " " + QString::number(乙);
  EXPECT_FALSE(w->Command11->isEnabled());
  clickNode(甲key);
  EXPECT_TRUE(w->Command11->isEnabled());
  EXPECT_EQ(listed(), (std::vector<qint64>{x}));
  w->Command11_Click();
  ASSERT_EQ(w->List5->count(), 1);
  clickNode(乙key);
  {
    MsgBoxScript boxes;  // no question: a repeat is added
    clickNode(甲key);
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->List5->count(), 3);
  EXPECT_EQ(w->List5->item(2)->text(), w->List5->item(0)->text());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1) << "a click while gathering lists nothing";
  w->Command12_Click();
  std::vector<qint64> got = listed();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<qint64>{x, y}));
}

// The item bands of the 确定 listing flip wherever a row's item differs from
// the row above, an empty item included: 甲's 物业管理费 shaded, 乙's row of
// an item without a name plain, 乙's 物业管理费 shaded again.
TEST_F(FrontDeskMerge, ItemBandsOfTheMergedListFlipAtAnEmptyItem) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('09', '', '6009')");
  const qint64 x = row("ZH_ID", 甲, "02", month(-1), "100.00");
  const qint64 blank = row("ZH_ID", 乙, "09", month(-2), "20.00");
  const qint64 y = row("ZH_ID", 乙, "02", month(-1), "200.00");
  openByHand();
  front_desk_user::click(w->Option3[0]);
  front_desk_user::clickNode(w->TreeView1, node(w->TreeView1, "$" + QString::number(楼A)));
  front_desk_user::clickNode(w->TreeView1,
                             node(w->TreeView1, "@" + QString::number(室A101) + " " + QString::number(甲)));
  front_desk_user::click(w->Command11);
  // The panel covers the receivables frame.
  EXPECT_EQ(w->Picture3->geometry(),
            QRect(w->Frame3->mapTo(w->Picture3->parentWidget(), QPoint(0, 0)), w->Frame3->size()));
  front_desk_user::clickNode(w->TreeView1,
                             node(w->TreeView1, "@" + QString::number(室A1001) + " " + QString::number(乙)));
  ASSERT_EQ(w->List5->count(), 2);
  front_desk_user::click(w->Command12);
  ASSERT_EQ(listed(), (std::vector<qint64>{x, blank, y}));
  const QColor band(249, 243, 214);
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 2), band);
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(2, 2), band) << "an empty item after 物业管理费 starts a plain band";
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(3, 2), band);
}

// Parking registrations gathered on their panel are listed together.
TEST_F(FrontDeskMerge, RegistrationsGatherTheirOpenRows) {
  const qint64 r1 = row("DJ_ID", 登记1, "06", month(-1), "300");
  const qint64 r2 = row("DJ_ID", 登记2, "06", month(-1), "200");
  row("DJ_ID", 登记2, "06", month(-2), "200", "settled");
  open();
  w->Option3[1]->setChecked(true);
  QTreeWidgetItem* n1 = node(w->TreeView2, "D" + QString::number(登记1));
  QTreeWidgetItem* n2 = node(w->TreeView2, "D" + QString::number(登记2));
  ASSERT_TRUE(n1 && n2);
  w->TreeView2->setCurrentItem(n1);
  n1->setSelected(true);
  w->TreeView2_NodeClick(n1);
  w->Command26_Click();
  ASSERT_EQ(w->List1->count(), 1);
  w->TreeView2_NodeClick(n2);
  {
    MsgBoxScript boxes;
    boxes.expect("列表中已存在相同的车位登记信息，请重新选择");
    w->TreeView2_NodeClick(n1);
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->List1->count(), 2);
  w->Command25_Click();
  EXPECT_FALSE(w->Picture5->isVisible());
  std::vector<qint64> got = listed();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<qint64>{r1, r2}));
}

// A customer with two current contracts: clicking one opens the dialog with
// it ticked; ticking the other lists both; unticking all empties the grid.
TEST_F(FrontDeskMerge, TheCustomersContractsDialogListsTheTickedContracts) {
  const qint64 a = row("合同编号", "HT1", "01", month(-1), "1000.00");
  const qint64 b = row("合同编号", "HT7", "01", month(1), "700.00");
  row("合同编号", "HT7", "01", month(-5), "5.00", "settled");
  open(true);
  clickContract("HT1");
  ASSERT_NE(w->合同合并, nullptr);
  Frm前台收款合同合并* d = w->合同合并;
  ASSERT_TRUE(d->isVisible());
  ASSERT_EQ(d->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(d->MSFlexGrid2->TextMatrix(1, 2), "HT7");  // newest start first
  EXPECT_EQ(d->MSFlexGrid2->TextMatrix(2, 2), "HT1");
  EXPECT_TRUE(d->已勾选(2));
  EXPECT_FALSE(d->已勾选(1));
  EXPECT_EQ(listed(), (std::vector<qint64>{a}));
  // Ten columns: the contract, its term, its units, area, amount and status.
  QStringList headings, shown;
  for (int c = 0; c < d->MSFlexGrid2->Cols(); ++c) {
    headings << d->MSFlexGrid2->TextMatrix(0, c).trimmed();
    shown << d->MSFlexGrid2->TextMatrix(2, c);
  }
  EXPECT_EQ(headings, QStringList({"序", "选", "合同编号", "合同名称", "合同起始日期", "合同终止日期", "承租单元",
                                   "租赁面积", "合同总金额", "合同状态"}));
  Query c = t.db().query("SELECT 合同名称, 起租日期, 终止日期, 座落, 面积, 合同金额, 合同状态 FROM 合同信息 WHERE 合同编号 = 'HT1'");
  ASSERT_TRUE(c.next());
  EXPECT_EQ(shown.mid(2), QStringList({"HT1", c.text("合同名称"), c.date("起租日期").toString("yyyy-MM-dd"),
                                       c.date("终止日期").toString("yyyy-MM-dd"), c.text("座落"),
                                       c.isNull("面积") ? QString() : Money::fromVariant(c.value("面积")).toPlainString(),
                                       c.isNull("合同金额") ? QString("0.00") : c.money("合同金额").toString2(),
                                       c.text("合同状态")}));
  EXPECT_EQ(d->findChild<QLabel*>("Label2")->text(), "承租方：");
  saveScreenshot(d, "front_desk_customer_contracts");
  d->MSFlexGrid2->setRow(1);
  d->MSFlexGrid2->setCol(5);
  d->MSFlexGrid2_Click();
  EXPECT_EQ(listed(), (std::vector<qint64>{a, b}));
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 2), QColor(249, 243, 214)) << "due";
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(2, 2), QColor(249, 243, 214)) << "not due yet";
  d->Check1->setChecked(true);
  EXPECT_EQ(listed().size(), 2u);
  d->Check1->setChecked(false);
  EXPECT_TRUE(listed().empty());
  d->close();
  // A customer with a single contract in the group gets no dialog.
  clickContract("HT2");
  EXPECT_TRUE(w->合同合并 == nullptr || !w->合同合并->isVisible());
}

// 返回 and the close box unload the dialog, Esc leaves it open: the next
// contract click makes a new one, with 选择全部合同 unticked and only the
// clicked contract ticked.
TEST_F(FrontDeskMerge, TheContractsDialogIsUnloadedByItsReturnAndItsCloseBox) {
  const qint64 a = row("合同编号", "HT1", "01", month(-1), "1000.00");
  row("合同编号", "HT7", "01", month(-1), "700.00");
  openByHand();
  front_desk_user::click(w->Option5);
  auto clickHT1 = [this] {
    front_desk_user::clickNode(w->TreeView4, node(w->TreeView4, "HHT1L" + QString::number(楼A)));
  };
  for (const bool byReturn : {true, false}) {
    clickHT1();
    QPointer<Frm前台收款合同合并> d(w->合同合并);
    ASSERT_FALSE(d.isNull());
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->Check1->isChecked());
    EXPECT_EQ(listed(), (std::vector<qint64>{a}));
    front_desk_user::click(d->Check1);
    EXPECT_EQ(listed().size(), 2u);
    user::press(Qt::Key_Escape);
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(d->isVisible()) << "Esc does not end the dialog";
    if (byReturn) front_desk_user::click(d->Command4);
    else user::acting([&] { d->close(); });
    EXPECT_EQ(w->合同合并, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull()) << (byReturn ? "返回" : "the close box") << " unloads the dialog";
    EXPECT_EQ(listed().size(), 2u) << "the rows of the contracts ticked last stay listed";
  }
}

// The dialog shown again after its contracts are gone hides itself when it
// becomes active.
TEST_F(FrontDeskMerge, TheContractsDialogActivatedWithoutContractsHidesItself) {
  row("合同编号", "HT1", "01", month(-1), "1000.00");
  open(true);
  clickContract("HT1");
  Frm前台收款合同合并* d = w->合同合并;
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->isVisible());
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(d, &activate);
  EXPECT_TRUE(d->isVisible()) << "with its contracts it stays";
  d->close();
  clickContract("HT2");  // one contract in the group: the grid is cut, no dialog
  d = w->合同合并;
  ASSERT_NE(d, nullptr);
  ASSERT_FALSE(d->isVisible());
  ASSERT_EQ(d->MSFlexGrid2->Rows(), 1);
  d->show();
  QApplication::sendEvent(d, &activate);
  EXPECT_FALSE(d->isVisible());
}

// The status remark names each part the registration holds, an empty plate
// included; the exchange shows when its date and number are recorded, an
// empty number included.
TEST_F(FrontDeskMerge, StatusRemarkAndExchangeShowTheRecordedParts) {
  const qint64 a = row("ZH_ID", 甲, "02", month(-1), "100.00");
  const qint64 b = row("ZH_ID", 甲, "02", month(-2), "200.00");
  t.db().exec("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?", {登记无牌, a});
  t.db().exec("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?", {登记1, b});
  t.db().exec("UPDATE 车位申请登记表 SET 牌照号 = '' WHERE 登记ID = ?", {登记1});
  const std::vector<收款情况行> owner = 读取收款情况(t.db(), 应收种类::业户, QString::number(甲), true);
  ASSERT_EQ(owner.size(), 2u);
  EXPECT_EQ(owner[0].备注, "车库：G1车位：002车牌：");
  EXPECT_EQ(owner[1].备注, "车库：G2车位：009");

  const qint64 paid = row("合同编号", "HT1", "01", month(-1), "1000.00", "paid");
  t.db().exec("UPDATE WYZJ SET 发票号码 = '0002', 票据入库单编号 = 'RK1' WHERE ZJ_ID = ?", {paid});
  struct Case {
    const char* date;
    const char* number;
    QString shown;
  };
  for (const Case& c : {Case{"'2026-02-03 00:00:00'", "'NH9'", "换票日期：2026/02/03 发票号码：NH9"},
                        Case{"'2026-02-03 00:00:00'", "''", "换票日期：2026/02/03 发票号码："},
                        Case{"'2026-02-03 00:00:00'", "NULL", ""}, Case{"NULL", "'NH9'", ""}}) {
    t.db().exec(QString("UPDATE 票据 SET 内换日期 = %1, 内换票据编号 = %2 WHERE 票据编号 = '0002' AND 入库单编号 = 'RK1'")
                    .arg(c.date, c.number));
    const std::vector<收款情况行> rows = 读取收款情况(t.db(), 应收种类::合同, "HT1", false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].换票信息, c.shown) << c.date << " " << c.number;
  }
}

// The status of a contract: every row neither settled nor adjusted, with
// payment, receipt, exchange and refund; colours by due and collected; the
// receipt number copied.
TEST_F(FrontDeskMerge, CollectionStatusListsPaidAndUnpaidRows) {
  const qint64 paid = row("合同编号", "HT1", "01", month(-1), "1000.00", "paid");
  t.db().exec("UPDATE WYZJ SET 收款方式 = '现金', 收款人 = '张明', 发票号码 = '0002', 票据入库单编号 = 'RK1' WHERE ZJ_ID = ?",
              {paid});
  t.db().exec("UPDATE 票据 SET 内换日期 = '2026-02-03 00:00:00', 内换票据编号 = 'NH9' WHERE 票据编号 = '0002'");
  row("合同编号", "HT1", "02", month(0), "500.00");
  row("合同编号", "HT1", "02", month(2), "500.00");
  row("合同编号", "HT1", "01", month(-4), "1.00", "settled");
  row("合同编号", "HT1", "01", month(-4), "2.00", "adjusted");
  row("合同编号", "HT1", "01", month(-6), "3.00", "refunded");
  open();
  {
    MsgBoxScript boxes;
    boxes.expect("尚未选择客户,请选择客户!");
    w->Command20_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(w->Picture6->isVisible());
  }
  clickContract("HT1");
  w->Command20_Click();
  ASSERT_TRUE(w->Picture6->isVisible());
  FlexGrid* g = w->MSFlexGrid3;
  // The panel opens ordered by month.
  EXPECT_TRUE(w->Option3[3]->isChecked());
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->TextMatrix(1, 3), month(-6));
  EXPECT_EQ(g->TextMatrix(4, 3), month(2));
  front_desk_user::click(w->Option3[2]);
  ASSERT_EQ(g->Rows(), 5);  // 物业管理费 ×2, then 租金 ×2 (by item, then month)
  EXPECT_EQ(g->TextMatrix(1, 3), month(0));
  EXPECT_EQ(g->TextMatrix(1, 1), "");
  EXPECT_EQ(g->TextMatrix(2, 3), month(2));
  EXPECT_EQ(g->RowTexts(3), (QStringList{"3", "已收", "租金", month(-6), "3.00", "2026-01-05", "", "", "00000124", "",
                                         "", "退款日期:2026/01/05", "从" + month(-6) + "起"}));
  EXPECT_EQ(g->RowTexts(4), (QStringList{"4", "已收", "租金", month(-1), "1000.00", "2026-01-05", "现金", "张明", "0002",
                                         "RK1", "换票日期：2026/02/03 发票号码：NH9", "", "从" + month(-1) + "起"}));
  // Colours: due and collected, due not collected (this month), not due.
  auto colour = [this](int i) { return w->图例[size_t(i)]->palette().color(QPalette::Window); };
  EXPECT_EQ(g->CellBackColor(4, 1), colour(3));
  EXPECT_EQ(g->CellBackColor(1, 5), colour(2));
  EXPECT_EQ(g->CellBackColor(2, 12), colour(0));
  EXPECT_NE(colour(2), colour(0));
  saveScreenshot(w, "front_desk_collection_status");
  // By month instead.
  w->Option3[3]->setChecked(true);
  EXPECT_EQ(g->TextMatrix(1, 3), month(-6));
  EXPECT_EQ(g->TextMatrix(4, 3), month(2));
  // Copying a receipt number: only the number column copies.
  g->setRow(2);
  g->setCol(2);
  QApplication::clipboard()->setText("x");
  w->MSFlexGrid3_Click();
  EXPECT_EQ(QApplication::clipboard()->text(), "x");
  g->setCol(8);
  MsgBoxScript boxes;
  boxes.expect("票据编号已复制到剪贴板！");
  w->MSFlexGrid3_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(QApplication::clipboard()->text(), "0002");
}

// Due is the billing month compared as text with this month: this month and
// an empty month are due, next month is not; collected is the paid date.
// Each row's cells from column 1 on take the legend's colour, column 0 not.
TEST_F(FrontDeskMerge, CollectionStatusColoursByDueMonthAndPaidDate) {
  row("合同编号", "HT1", "01", "", "10.00");
  row("合同编号", "HT1", "01", month(0), "20.00");
  row("合同编号", "HT1", "01", month(1), "30.00");
  row("合同编号", "HT1", "01", month(1), "40.00", "paid");
  open();
  clickContract("HT1");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    front_desk_user::click(w->Command20);
  }
  ASSERT_TRUE(w->Picture6->isVisible());
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 5);
  auto colour = [this](int i) { return w->图例[size_t(i)]->palette().color(QPalette::Window); };
  // 0 未到期未收, 1 未到期已收, 2 到期未收, 3 到期已收
  std::map<QString, int> want{{"10.00", 2}, {"20.00", 2}, {"30.00", 0}, {"40.00", 1}};
  for (int r = 1; r < g->Rows(); ++r) {
    const QString amount = g->TextMatrix(r, 4);
    SCOPED_TRACE(amount.toStdString());
    ASSERT_TRUE(want.count(amount));
    for (int c = 1; c < g->Cols(); ++c) EXPECT_EQ(g->CellBackColor(r, c), colour(want[amount])) << c;
    EXPECT_EQ(g->TextMatrix(r, 1), amount == "40.00" ? "已收" : "");
  }
  EXPECT_NE(colour(0), colour(1));
  EXPECT_NE(colour(1), colour(2));
  // The receipt-number cell of a row without a receipt copies empty text,
  // and says so all the same.
  QApplication::clipboard()->setText("x");
  MsgBoxScript boxes;
  boxes.expect("票据编号已复制到剪贴板！", vbOK, "系统提示");
  front_desk_user::clickCell(g, 1, 8);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(QApplication::clipboard()->text(), "");
}

// Other-charge receipts of the contract: collected, live, unexchanged
// receipts of the department, lines marked as other charges only.
TEST_F(FrontDeskMerge, OtherChargeReceiptsOfTheContract) {
  auto receipt = [this](const QString& no, const QString& extra) {
    t.db().exec("UPDATE 票据 SET 开票部门编号 = 'D01', 合同编号 = 'HT1', 收款日期 = '2026-03-01 00:00:00', 收款方式 = '现金', "
                "收款人 = '张明'" + extra + " WHERE 入库单编号 = 'RK1' AND 票据编号 = ?",
                {no});
  };
  number("RK1", "0004");
  number("RK1", "0005");
  receipt("0001", "");
  receipt("0004", ", 作废日期 = '2026-03-02 00:00:00'");
  receipt("0005", ", 被换票票据编号 = '0001'");
  auto lineOf = [this](const QString& no, const QString& item, int other) {
    t.db().exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 摘要, 单价, 数量, 金额, 收费项目代号, 非日常) "
                "VALUES (?, 'RK1', ?, '摘要', 12.5, 2, 25, '09', ?)",
                {no, item, other});
  };
  lineOf("0001", "装修押金", 1);
  lineOf("0001", "租金", 0);
  lineOf("0004", "作废的", 1);
  lineOf("0005", "换出的", 1);
  const auto rows = 读取其他收费(t.db(), "D01", "HT1", false);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].项目, "装修押金");
  EXPECT_EQ(rows[0].单价->toString2(), "12.50");
  EXPECT_EQ(rows[0].票据编号, "0001");
  EXPECT_TRUE(读取其他收费(t.db(), "D09", "HT1", false).empty());

  open();
  clickContract("HT1");
  w->Command20_Click();
  w->Check7->setChecked(true);
  EXPECT_TRUE(w->MSFlexGrid4->isVisible());
  EXPECT_FALSE(w->MSFlexGrid3->isVisible());
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 1), "已收");
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 6), "25.00");
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 4), "12.50");
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 5), "2");
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 10), "0001");
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 7), "2026-03-01");
  w->Check7->setChecked(false);
  EXPECT_TRUE(w->MSFlexGrid3->isVisible());
  // The collection date as stored, its time of day included.
  t.db().exec("UPDATE 票据 SET 收款日期 = '2026-03-01 09:30:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  front_desk_user::click(w->Check7);
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 7), "2026-03-01 09:30:00");

  // A failed read: its error, the rows shown before kept, the status list
  // left in front.
  front_desk_user::click(w->Check7);
  ASSERT_FALSE(w->Check7->isChecked());
  t.db().exec("ALTER TABLE 票据开票数据 RENAME TO 票据开票数据_暂存");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    front_desk_user::click(w->Check7);
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join("|").toStdString();
  }
  t.db().exec("ALTER TABLE 票据开票数据_暂存 RENAME TO 票据开票数据");
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 10), "0001");
  EXPECT_TRUE(w->MSFlexGrid3->isVisible());
  EXPECT_FALSE(w->MSFlexGrid4->isVisible());
}

}  // namespace

// The dialog's 选 column shows the pictures of its two hidden holders: the
// contract clicked shows Image2's ticked box, the other Image1's empty box; a
// click on the other's cell and 选择全部合同 ticked and cleared swap them.
TEST_F(FrontDeskMerge, TheContractsDialogTicksWithThePicturesOfItsHiddenHolders) {
  using namespace front_desk_user;
  row("合同编号", "HT1", "01", month(-1), "1000.00");
  row("合同编号", "HT7", "01", month(1), "700.00");
  open(true);
  clickContract("HT1");
  ASSERT_NE(w->合同合并, nullptr);
  Frm前台收款合同合并* d = w->合同合并;
  ASSERT_TRUE(d->isVisible());
  auto* empty = d->findChild<QLabel*>("Image1");
  auto* ticked = d->findChild<QLabel*>("Image2");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(ticked, nullptr);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(ticked->isHidden());
  ASSERT_NE(empty->pixmap().cacheKey(), ticked->pixmap().cacheKey());
  FlexGrid* g = d->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 3);
  ASSERT_EQ(g->TextMatrix(2, 2), "HT1");
  const auto shows = [&](int r) { return g->CellPicture(r, 1).cacheKey(); };
  EXPECT_EQ(shows(2), ticked->pixmap().cacheKey());
  EXPECT_EQ(shows(1), empty->pixmap().cacheKey());
  clickCell(g, 1, 1);
  EXPECT_EQ(shows(1), ticked->pixmap().cacheKey());
  EXPECT_TRUE(d->已勾选(1));
  click(d->Check1);
  click(d->Check1);
  EXPECT_EQ(shows(1), empty->pixmap().cacheKey());
  EXPECT_EQ(shows(2), empty->pixmap().cacheKey());
  EXPECT_EQ(listed(), std::vector<qint64>{});
  d->close();
}
