// The meter binding window as a clerk uses it: choosing an office, clicking
// meters, taking a contract unit for an unbound meter and saving, ending and
// deleting a binding, and the refusals on the way.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

#include "energy/energy.h"
#include "energy/meter_binding_window.h"
#include "energy/meter_register.h"
#include "energy/tests/binding_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/mouse.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

using namespace energy;

namespace {

class BindingWindow : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    meter("E1", 1);
    meter("E2S5", 1);  // bound below; its number holds an "S"
    meter("E3", 1);
    db.exec("UPDATE 电表设置 SET 属性 = NULL WHERE 电表编号 = 'E3'");
    meter("E4", 1, {}, "01", "电表", false);
    db.exec("UPDATE 电表设置 SET 单价测算 = 2, 初始数 = 860.5, 安装日期 = '2024-03-05 00:00:00', 属性 = '0002' "
            "WHERE 电表编号 = 'E1'");
    u101 = unit(A, "101");
    u102 = unit(A, "102");
    hz = contract("HT-01", "晴廊咖啡");
    link(hz, u101);
    link(hz, u102);
    const qint64 plain = contract("HT-02", QString());
    u201 = unit(B, "201");
    link(plain, u201);
    bound = binding("E2S5", u201, "HT-02");
    db.exec("UPDATE 单元表具设置 SET 固定单价 = 0.8765 WHERE 设置ID = ?", {bound});
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm单元对应表具设置")) energy::register_windows(reg);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    BindingFixture::TearDown();
  }
  frm单元对应表具设置* open() {
    auto* w = dynamic_cast<frm单元对应表具设置*>(windowRegistry().get("frm单元对应表具设置"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    return w;
  }
  // The window on the kind 电表 and the first office.
  frm单元对应表具设置* openOffice() {
    frm单元对应表具设置* w = open();
    w->Combo1->setCurrentIndex(w->Combo1->findText("电表"));
    w->Combo2->setCurrentIndex(0);
    return w;
  }
  QTreeWidgetItem* node(frm单元对应表具设置* w, const QString& textStart) {
    for (QTreeWidgetItem* n : w->节点())
      if (n->text(0).startsWith(textStart)) return n;
    return nullptr;
  }
  void click(frm单元对应表具设置* w, const QString& textStart) {
    QTreeWidgetItem* n = node(w, textStart);
    ASSERT_NE(n, nullptr) << textStart.toStdString();
    w->TreeView1->setCurrentItem(n);
    w->TreeView1_NodeClick(n);
  }
  QStringList texts(frm单元对应表具设置* w) {
    QStringList out;
    for (QTreeWidgetItem* n : w->节点()) out << n->text(0);
    return out;
  }
  QString enabled(frm单元对应表具设置* w) {
    QString s;
    for (QPushButton* b : {w->Command1, w->Command2, w->Command8, w->Command9})
      if (b->isEnabled()) s += b->text() + " ";
    return s.trimmed();
  }
  qint64 u101 = 0, u102 = 0, u201 = 0, hz = 0, bound = 0;
  // Types a start month for the bound meter and saves: the month check refuses
  // it, the stored month stays and the focus goes back to the box.
  void expectStartMonthRefused(const QString& typed) {
    MsgBoxScript boxes;
    frm单元对应表具设置* w = open();
    const QString before = dbvalue::text(db.scalar("SELECT 起始年月 FROM 单元表具设置 WHERE 设置ID = ?", {bound}));
    user::OnlyUser only;
    user::choose(w->Combo1, "电表", Qt::MatchExactly);
    user::choose(w->Combo2, "01 ");
    user::clickNode(w->TreeView1, node(w, "E2S5→"));
    user::type(w->Text1[1], typed);
    ASSERT_EQ(w->Text1[1]->text(), typed);
    boxes.expect("起始年月输入格式错误,请重新输入! 格式为YYYYMM", vbOK, "系统提示");
    user::click(w->Command8);
    EXPECT_EQ(dbvalue::text(db.scalar("SELECT 起始年月 FROM 单元表具设置 WHERE 设置ID = ?", {bound})), before);
    EXPECT_EQ(QApplication::focusWidget(), w->Text1[1]);
    EXPECT_TRUE(boxes.done());
  }

};

}  // namespace

TEST_F(BindingWindow, OpensWithListsAndAnEmptyTree) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = open();
  EXPECT_EQ(w->Caption(), "对应表具设置");
  EXPECT_EQ(w->Combo1->currentText(), "水表");
  ASSERT_EQ(w->Combo2->count(), 2);
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_EQ(texts(w), QStringList({"水表"}));
  QStringList items;
  for (int i = 0; i < w->Combo3->count(); ++i) items << w->Combo3->itemText(i);
  EXPECT_EQ(items, QStringList({"04 电费", "05 水费", "10 代收电费附加"}));
  EXPECT_EQ(w->Combo4->count(), 3);
  EXPECT_EQ(enabled(w), "");
  EXPECT_EQ(w->Text1[5]->text(), "1");
  EXPECT_EQ(w->panelText(5), "部门经理 张明");  // the post, then the name
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_TRUE(w->Option2[0]->isChecked());
  EXPECT_FALSE(w->Picture1->isVisible() || w->Picture2->isVisible() || w->List1->isVisible());
  EXPECT_TRUE(boxes.done());
}

TEST_F(BindingWindow, BindsAnUnboundMeterToAContractUnit) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  EXPECT_EQ(texts(w), QStringList({"电表", "E1", "E3", "E4", "E2S5→HT-02"}));
  click(w, "E1");
  EXPECT_EQ(enabled(w), "合同设置");
  EXPECT_EQ(w->Text4->text(), "E1");
  EXPECT_EQ(w->Text3->text(), "0002 商铺用电[租户用]");
  EXPECT_EQ(w->Text1[0]->text(), "860.5");
  EXPECT_EQ(w->Text1[1]->text(), "202403");
  EXPECT_EQ(w->Text1[2]->text(), "2.0000");  // the price calculation mode
  EXPECT_EQ(w->Text6->toPlainText(), "");

  w->Command1_Click();
  ASSERT_TRUE(w->Picture1->isVisible());
  ASSERT_EQ(w->TreeView3->topLevelItemCount(), 2);
  QTreeWidgetItem* c = w->TreeView3->topLevelItem(0);
  EXPECT_EQ(c->text(0), "HT-01【晴廊咖啡】");
  ASSERT_EQ(c->childCount(), 2);
  EXPECT_EQ(w->TreeView3->topLevelItem(1)->child(0)->text(0), "晴廊路8号B座201室<E2S5>");
  boxes.expect("请选择合同对应的单元!");
  w->TreeView3->setCurrentItem(c);
  w->Command4_Click();
  w->TreeView3->setCurrentItem(c->child(1));
  w->Command4_Click();
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_EQ(w->Text6->toPlainText(), "→HT-01【晴廊咖啡】\n晴廊路8号A座102室<无关联表具>");
  EXPECT_EQ(enabled(w), "合同设置 保存关联");  // the meter may still take another unit

  boxes.expect("请设置对应收费项目");
  w->Command8_Click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置").toInt(), 1);
  w->Combo3->setCurrentIndex(0);
  w->Combo4->setCurrentIndex(0);
  w->Text1[2]->setText("0");
  boxes.expect("请输入固定单价!");
  w->Command8_Click();
  w->Text1[2]->setText("1.2345");
  w->Text1[5]->setText("0");
  boxes.expect("倍率不能为 0 , 如果无倍率,即默认为 1 ");
  w->Command8_Click();
  EXPECT_EQ(w->Text1[5]->text(), "1");
  w->Command8_Click();
  EXPECT_TRUE(boxes.done());
  Query q = db.query("SELECT * FROM 单元表具设置 WHERE 表具编号 = 'E1'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("单元ID"), u102);
  EXPECT_EQ(q.text("合同编号"), "HT-01");
  EXPECT_EQ(q.money("固定单价"), Money::fromRaw(12345));
  EXPECT_EQ(q.text("项目ID"), "04");
  EXPECT_FALSE(q.next());
  EXPECT_EQ(texts(w), QStringList({"电表", "E1→HT-01【晴廊咖啡】", "E3", "E4", "E2S5→HT-02"}));
  // The panel keeps its values; saving again changes the same row.
  w->Text1_7->setPlainText("二次保存");
  w->Command8_Click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'E1'").toInt(), 1);
  EXPECT_EQ(column("SELECT 备注 FROM 单元表具设置 WHERE 表具编号 = 'E1'").toString(), "二次保存");
  // A remark of blanks is kept as typed; only an empty box stores NULL.
  w->Text1_7->setPlainText("  ");
  w->Command8_Click();
  EXPECT_EQ(column("SELECT 备注 FROM 单元表具设置 WHERE 表具编号 = 'E1'").toString(), "  ");
  w->Text1_7->clear();
  w->Command8_Click();
  EXPECT_TRUE(column("SELECT 备注 FROM 单元表具设置 WHERE 表具编号 = 'E1'").isNull());
  saveScreenshot(w, "meter-binding-saved");
}

// The end-date box takes a typed date as it takes a picked one; the save
// leaves the binding current.
TEST_F(BindingWindow, TheEndDateBoxTakesTypingAndIsNotSaved) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  user::clickNode(w->TreeView1, node(w, "E2S5"));
  ASSERT_TRUE(w->Command8->isEnabled());
  w->Combo3->setCurrentIndex(0);
  user::type(w->Text1[6], "2024-06-30");
  EXPECT_EQ(w->Text1[6]->text(), "2024-06-30");
  user::click(w->Command8);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(column("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {bound}).isNull());
  EXPECT_EQ(w->Text1[6]->text(), "2024-06-30");
}

TEST_F(BindingWindow, RefusesTheUnitSelectionWithoutScopeOrAttribute) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  click(w, "E3");
  boxes.expect("表具【E3】的属性未设置，不能与单元关联！\r\n请去进行表具设置!");
  w->Command1_Click();
  EXPECT_FALSE(w->Picture1->isVisible());
  db.exec("DELETE FROM 楼域范围设置");
  windowRegistry().closeAll();
  w = openOffice();
  click(w, "E1");
  boxes.expect("未设置登陆用户对应楼域范围，请设置对应楼域范围！");
  w->Command1_Click();
  EXPECT_FALSE(w->Picture1->isVisible());
  // Without scope no unit of a bound meter is loaded, and the window stays usable.
  click(w, "E2S5");
  EXPECT_EQ(node(w, "E2S5")->childCount(), 0);
  EXPECT_EQ(enabled(w), "终止关联 保存关联");
  EXPECT_TRUE(boxes.done());
}

TEST_F(BindingWindow, BoundMeterLoadsItsUnitOnceAndShowsFourDecimals) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  click(w, "E1");
  EXPECT_FALSE(w->查找表具节点());  // no unit node carries E1
  click(w, "E2S5");
  QTreeWidgetItem* n = node(w, "E2S5");
  EXPECT_EQ(n->data(0, Qt::UserRole).toString(), QString("DE2S5S%1").arg(bound));
  ASSERT_EQ(n->childCount(), 1);
  EXPECT_TRUE(w->查找表具节点());  // its unit node carries E2S5
  click(w, "E2S5");
  EXPECT_EQ(n->childCount(), 1);
  EXPECT_EQ(w->选定合同编号(), "HT-02");
  EXPECT_EQ(w->选定单元ID(), u201);
  EXPECT_EQ(w->选定设置ID(), bound);
  EXPECT_EQ(w->Text6->toPlainText(), "→HT-02\n晴廊路8号B座201室");
  EXPECT_EQ(w->Text1[2]->text(), "0.8765");
  EXPECT_EQ(enabled(w), "终止关联 保存关联");
  w->TreeView1_NodeClick(n->child(0));
  EXPECT_EQ(w->表具编号(), "E2S5");
  EXPECT_EQ(enabled(w), "终止关联 保存关联");
  w->Command8_Click();
  EXPECT_EQ(Money::fromVariant(column("SELECT 固定单价 FROM 单元表具设置 WHERE 设置ID = ?", {bound})), Money::fromRaw(8765));
  // A meter not in use enables nothing.
  click(w, "E4");
  EXPECT_EQ(enabled(w), "");
  EXPECT_TRUE(boxes.done());
}

TEST_F(BindingWindow, EndsThenDeletesTheBinding) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  click(w, "E2S5");
  w->Command2_Click();
  ASSERT_TRUE(w->Picture2->isVisible());
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_EQ(w->Text2->toPlainText(), "→HT-02\n晴廊路8号B座201室");
  // A day before the start month (202401) ends it without a question.
  w->DTPicker1->setDate(QDate(2023, 12, 31));
  w->Command10_Click();
  EXPECT_FALSE(w->Picture2->isVisible());
  EXPECT_TRUE(w->Frame1->isEnabled());
  EXPECT_EQ(dbvalue::date(column("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {bound})), QDate(2023, 12, 31));
  // Listed unbound again at once, ready for a new binding.
  EXPECT_EQ(texts(w), QStringList({"电表", "E1", "E3", "E4", "E2S5"}));

  w->Option1[1]->setChecked(true);
  EXPECT_EQ(texts(w), QStringList({"已终止关联电表", "E2S5→HT-02"}));
  click(w, "E2S5");
  EXPECT_EQ(enabled(w), "删除关联");
  EXPECT_EQ(w->Text1[6]->text(), "2023-12-31");
  db.exec("INSERT INTO 单元抄表信息 (设置ID, 合同编号, 年月, 表具编号) VALUES (?, 'HT-02', '202402', 'E2S5')", {bound});
  boxes.expect("您确定删除 E2S5→HT-02关联设置?", vbYes);
  boxes.expect("该表具关联已有抄表记录，不能删除！");
  w->Command9_Click();
  db.exec("DELETE FROM 单元抄表信息");
  boxes.expect("您确定删除 E2S5→HT-02关联设置?", vbNo);
  w->Command9_Click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置").toInt(), 1);
  boxes.expect("您确定删除 E2S5→HT-02关联设置?", vbYes);
  w->Command9_Click();
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置").toInt(), 0);
  EXPECT_EQ(texts(w), QStringList({"已终止关联电表"}));
  EXPECT_TRUE(boxes.done());
}

// The delete question names the node clicked, or the node above it when the
// clicked node's key holds an "L" (as a unit node's does), whatever the meter.
TEST_F(BindingWindow, DeleteQuestionNamesTheNodeAboveAKeyWithAnL) {
  MsgBoxScript boxes;
  meter("EL7", 1);
  binding("EL7", u102, "HT-01", "2024-02-29");
  frm单元对应表具设置* w = openOffice();
  user::click(w->Option1[1]);
  ASSERT_EQ(texts(w), QStringList({"已终止关联电表", "EL7→HT-01【晴廊咖啡】"}));
  user::clickNode(w->TreeView1, node(w, "EL7"));
  ASSERT_TRUE(w->Command9->isEnabled());
  boxes.expect("您确定删除 已终止关联电表关联设置?", vbNo);
  user::click(w->Command9);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'EL7'").toInt(), 1);
}

// An ended binding of a terminated contract: the panel's contract line keeps
// the node's whole text after the arrow, from the binding node and from its
// unit node alike.
TEST_F(BindingWindow, AnEndedBindingOfATerminatedContractShowsItsTextWhole) {
  meter("E9", 1);
  const qint64 gone = contract("HT-09", "晴廊花店", true, "2024-03-31");
  link(gone, u101);
  binding("E9", u101, "HT-09", "2024-03-31");
  frm单元对应表具设置* w = openOffice();
  user::click(w->Option1[1]);
  ASSERT_EQ(texts(w), QStringList({"已终止关联电表", "E9→HT-09【晴廊花店】合同已中止"}));
  user::clickNode(w->TreeView1, node(w, "E9"));
  EXPECT_EQ(w->Text6->toPlainText(), "→HT-09【晴廊花店】合同已中止\n晴廊路8号A座101室");
  EXPECT_EQ(enabled(w), "删除关联");
  user::clickNode(w->TreeView1, node(w, "晴廊路8号A座101室"));
  EXPECT_EQ(w->Text6->toPlainText(), "→HT-09【晴廊花店】合同已中止\n晴廊路8号A座101室");
  EXPECT_EQ(enabled(w), "删除关联");
}

TEST_F(BindingWindow, LocatorsFindOfficesAndNodes) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = open();
  w->Combo1->setCurrentIndex(w->Combo1->findText("电表"));
  w->Text13->setText("广场");
  w->Command27->click();
  EXPECT_EQ(w->Combo2->currentText(), "02 晴廊广场");
  boxes.expect("定位结束！");
  w->Command27->click();
  w->Combo2->setCurrentIndex(0);
  w->Text5->setText(" HT-02 ");
  w->Command7_Click();
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), "E2S5→HT-02");
  EXPECT_EQ(w->Command7->text(), "下一个");
  EXPECT_EQ(w->选定合同编号(), "HT-02");
  // A change of view rebuilds the tree; the locator goes on after its last hit.
  w->Option1[1]->setChecked(true);
  w->Option1[0]->setChecked(true);
  EXPECT_EQ(w->Command7->text(), "下一个");
  boxes.expect("表具或合同定位结束！");
  w->Command7_Click();
  EXPECT_EQ(w->Command7->text(), "查找");
  w->Text5->setText("无此表");
  boxes.expect("未能定位到您所查询的表具或合同信息！");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done());
}

// The by-building unit tree, which the panel does not reach: unit nodes
// keyed "$" + unit + " " + contract under buildings keyed "*" + building; its
// node click puts the unit into the Tag of Frame1 (the panel's meter) and
// the contract into the Tag of Command9, and any other node resets them.
TEST_F(BindingWindow, ByBuildingUnitTreeAndItsNodeClick) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = open();
  w->装入楼宇单元树("01");
  EXPECT_FALSE(w->TreeView3->isVisibleTo(w));
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 2);
  QTreeWidgetItem* a = w->TreeView2->topLevelItem(0);
  EXPECT_EQ(a->text(0), "晴廊路8号A座");
  EXPECT_EQ(a->data(0, Qt::UserRole).toString(), "*" + QString::number(A));
  ASSERT_EQ(a->childCount(), 2);
  QTreeWidgetItem* unit = a->child(1);
  EXPECT_EQ(unit->text(0), "102【HT-01 晴廊咖啡】");
  EXPECT_EQ(unit->data(0, Qt::UserRole).toString(), "$" + QString::number(u102) + " HT-01");
  w->TreeView2_NodeClick(unit);
  EXPECT_EQ(w->表具编号(), QString::number(u102));
  EXPECT_EQ(w->Command9->property("Tag").toString(), "HT-01");
  w->TreeView2_NodeClick(a);
  EXPECT_EQ(w->表具编号(), "0");
  EXPECT_TRUE(w->Command9->property("Tag").toString().isEmpty());
  // The contract variant fills the contract tree by building.
  w->装入楼宇合同树("01");
  ASSERT_EQ(w->TreeView3->topLevelItemCount(), 2);
  QTreeWidgetItem* b = w->TreeView3->topLevelItem(1);
  ASSERT_EQ(b->childCount(), 1);
  EXPECT_EQ(b->child(0)->text(0), "HT-02【】");
  EXPECT_EQ(b->child(0)->data(0, Qt::UserRole).toString(), "$HT-02L" + QString::number(B));
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(BindingWindow, AUnitLinkedTwiceEndsTheContractTreeWithItsError) {
  MsgBoxScript boxes;
  const qint64 old = contract("HT-00", "旧租户", true, "2024-02-29");
  link(old, u101);
  link(old, u102);
  link(old, u102, "2023-12-31");  // the same unit a second time
  frm单元对应表具设置* w = openOffice();
  click(w, "E1");
  w->Command1_Click();
  ASSERT_TRUE(w->Picture1->isVisible());
  boxes.expect("合同对应单元出错！\r\n错误号：35602，错误描述：关键字在集合中不唯一", vbOK, "系统提示");
  w->Option2[1]->click();
  EXPECT_TRUE(boxes.done());
  // The nodes added before the second one stay.
  ASSERT_EQ(w->TreeView3->topLevelItemCount(), 1);
  QTreeWidgetItem* c = w->TreeView3->topLevelItem(0);
  EXPECT_EQ(c->text(0), "HT-00【旧租户】");
  ASSERT_EQ(c->childCount(), 2);
  EXPECT_EQ(c->child(1)->text(0), "晴廊路8号A座102室<无关联表具>");
}

TEST_F(BindingWindow, EnterInTheRemarkBoxKeepsItsLineBreakAndMovesOn) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  click(w, "E2S5");
  w->activateWindow();
  w->Text1_7->setFocus();
  w->Text1_7->setPlainText("备用");
  w->Text1_7->moveCursor(QTextCursor::End);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w->Text1_7, &enter);
  EXPECT_EQ(w->Text1_7->toPlainText(), "备用\n");
  EXPECT_EQ(w->window()->focusWidget(), w->Text1[8]);
  // In the end-date box Enter stays.
  w->Text1[6]->setFocus();
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w->Text1[6], &again);
  EXPECT_EQ(w->window()->focusWidget(), w->Text1[6]);
  EXPECT_TRUE(boxes.done());
}

TEST_F(BindingWindow, TheNodeLocatorTakesUnitNodesInTheOrderTheyWereLoaded) {
  MsgBoxScript boxes;
  binding("E1", u101, "HT-01");
  frm单元对应表具设置* w = openOffice();
  // E2S5 is listed after E1, but its unit is loaded first.
  click(w, "E2S5");
  click(w, "E1");
  ASSERT_EQ(texts(w), QStringList({"电表", "E1→HT-01【晴廊咖啡】", "E3", "E4", "E2S5→HT-02", "晴廊路8号B座201室",
                                   "晴廊路8号A座101室"}));
  w->Text5->setText("室");
  w->Command7_Click();
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), "晴廊路8号B座201室");
  EXPECT_EQ(w->表具编号(), "E2S5");
  w->Command7_Click();
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), "晴廊路8号A座101室");
  EXPECT_EQ(w->表具编号(), "E1");
  boxes.expect("表具或合同定位结束！");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done());
}

// A hyphen passes the box's key filter: the text reaches the month check.
TEST_F(BindingWindow, AStartMonthTypedWithAHyphenReachesTheMonthCheck) { expectStartMonthRefused("2013-5"); }

// Blanks are no empty box: they are refused as no month, not as missing.
TEST_F(BindingWindow, AStartMonthOfBlanksIsRefusedAsNoMonth) { expectStartMonthRefused("  "); }

TEST_F(BindingWindow, ABoundMeterGoneFromTheRegisterLeavesThePanelCleared) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = open();
  user::OnlyUser only;
  user::choose(w->Combo1, "电表", Qt::MatchExactly);
  user::choose(w->Combo2, "01 ");
  user::clickNode(w->TreeView1, node(w, "E2S5→"));
  ASSERT_EQ(w->Text4->text(), "E2S5");
  // Another workstation takes the meter out of the register meanwhile.
  db.exec("DELETE FROM 电表设置 WHERE 电表编号 = 'E2S5'");
  user::clickNode(w->TreeView1, node(w, "E2S5→"));
  EXPECT_EQ(w->Text4->text(), "");
  EXPECT_EQ(w->Text1[0]->text(), "");
  EXPECT_EQ(w->Text1[2]->text(), "");
  EXPECT_EQ(w->Text1[5]->text(), "1");
  EXPECT_TRUE(boxes.done());
}

TEST_F(BindingWindow, ChargeItemsThatCannotBeReadEndTheirListsAtTheErrorBox) {
  MsgBoxScript boxes;
  db.exec("DROP TABLE SetupSFXM");
  boxes.expectStartingWith("错误编号: ", vbOK, "系统提示");
  frm单元对应表具设置* w = open();
  EXPECT_EQ(w->Combo3->count(), 0);
  EXPECT_EQ(w->Combo5->count(), 0);
  EXPECT_EQ(w->Combo4->count(), 0);
  EXPECT_EQ(w->Caption(), "对应表具设置");  // the window is open all the same
  EXPECT_TRUE(boxes.done());
}

// The chosen kind's picture is shown through 计量器具图片.jpg, written whole
// from the stored bytes; a kind without one empties the picture box.
TEST_F(BindingWindow, TheKindsPictureIsShownThroughThePictureFile) {
  const QByteArray green = 单色图片(Qt::green);
  db.exec("UPDATE 表具类型列表 SET 图片 = ? WHERE 表具类型 = '电表'", {green});
  QFile::remove(计量器具图片文件());
  MsgBoxScript boxes;
  frm单元对应表具设置* w = open();
  EXPECT_TRUE(w->Image1->pixmap().isNull());  // 水表 has no picture
  user::choose(w->Combo1, "电表", Qt::MatchExactly);
  EXPECT_FALSE(w->Image1->pixmap().isNull());
  QFile f(计量器具图片文件());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), green);
  user::choose(w->Combo1, "水表", Qt::MatchExactly);
  EXPECT_TRUE(w->Image1->pixmap().isNull());
  EXPECT_TRUE(boxes.done());
}

// The unit display of the panel, which nothing in the window calls: the
// binding found by unit, or by contract with unit 0, fills the panel; the
// attribute shows by name with its code in the Tag of the attribute box.
TEST_F(BindingWindow, AUnitsBindingFillsThePanelByUnitOrByContract) {
  MsgBoxScript boxes;
  db.exec(
      "UPDATE 单元表具设置 SET 收附加费 = 1, 附加费费率 = 0.05, 附加费项目ID = '10', 处理流程 = 2, 分摊 = 1, "
      "固定补贴金额 = NULL, 备注 = '北墙', 终止日期 = '2024-05-31 00:00:00' WHERE 设置ID = ?",
      {bound});
  frm单元对应表具设置* w = openOffice();
  w->Text1[3]->setText("7");
  w->显示单元关联(u201, "E2S5", QString());
  EXPECT_EQ(w->Text4->text(), "E2S5");
  EXPECT_EQ(w->Text3->text(), "商铺用电[租户用]");
  EXPECT_EQ(w->Text3->property("Tag").toString(), "0002");
  EXPECT_EQ(w->Text1[0]->text(), "100");
  EXPECT_EQ(w->Text1[1]->text(), "202401");
  EXPECT_EQ(w->Combo3->currentText(), "04 电费");
  EXPECT_EQ(w->Combo4->currentIndex(), 2);
  EXPECT_EQ(w->Text1[2]->text(), "0.877");
  EXPECT_EQ(w->Text1[3]->text(), "7.00");  // no subsidy stored: the box's own amount
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_EQ(w->Text1[4]->text(), "0.05");
  EXPECT_EQ(w->Combo5->currentText(), "10 代收电费附加");
  EXPECT_TRUE(w->Check3->isChecked());
  EXPECT_EQ(w->Text1[6]->text(), "2024-05-31");  // in view 0 too
  EXPECT_EQ(w->Text1_7->toPlainText(), "北墙");

  // By contract; a binding with no attribute code, and one that is not found.
  db.exec("UPDATE 单元表具设置 SET 表具属性编号 = NULL, 附加费项目ID = NULL WHERE 设置ID = ?", {bound});
  w->显示单元关联(0, "E2S5", "HT-02");
  EXPECT_EQ(w->Text3->text(), "");
  EXPECT_EQ(w->Text3->property("Tag").toString(), "0000");
  EXPECT_EQ(w->Combo5->currentIndex(), -1);
  w->Text4->setText("kept");
  w->显示单元关联(0, "E2S5", "HT-99");
  EXPECT_EQ(w->Text4->text(), "kept");
  EXPECT_TRUE(boxes.done());
}

// The unit is taken by 确定 only: Enter or a double-click on a unit node of
// the contract tree leaves the panel open and the binding panel as it was.
TEST_F(BindingWindow, OnlyConfirmTakesTheChosenContractUnit) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = open();
  user::OnlyUser only;
  user::choose(w->Combo1, "电表", Qt::MatchExactly);
  user::choose(w->Combo2, "01 ");
  user::clickNode(w->TreeView1, node(w, "E1"));
  user::click(w->Command1);
  ASSERT_TRUE(w->Picture1->isVisible());
  QTreeWidgetItem* unit102 = w->TreeView3->topLevelItem(0)->child(1);
  ASSERT_NE(unit102, nullptr);
  user::clickNode(w->TreeView3, unit102);
  user::press(Qt::Key_Return, "\r");
  {
    // The second press of a double-click on the same node.
    user::clickNode(w->TreeView3, unit102);
    sendSecondPress(w->TreeView3->viewport(), w->TreeView3->visualItemRect(unit102).center());
  }
  EXPECT_TRUE(w->Picture1->isVisible());
  EXPECT_EQ(w->Text6->toPlainText(), "");
  EXPECT_EQ(enabled(w), "合同设置");
  user::click(w->Command4);
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_EQ(w->Text6->toPlainText(), "→HT-01【晴廊咖啡】\n晴廊路8号A座102室<无关联表具>");
  EXPECT_EQ(enabled(w), "合同设置 保存关联");
  EXPECT_TRUE(boxes.done());
}

// The attribute list takes an entry as the classic list box does: a click,
// also on the entry already chosen, and each arrow key copy the entry into
// the attribute box and close the list.
TEST_F(BindingWindow, TheAttributeListTakesAClickOrAnArrowKey) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  click(w, "E1");
  ASSERT_EQ(w->List1->count(), 2);
  user::click(w->Command12);
  ASSERT_TRUE(w->List1->isVisible());
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text3->text(), "0001 总表");
  EXPECT_FALSE(w->List1->isVisible());

  user::click(w->Command12);
  ASSERT_TRUE(w->List1->isVisible());
  w->List1->setFocus();
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text3->text(), "0002 商铺用电[租户用]");
  EXPECT_FALSE(w->List1->isVisible());

  user::click(w->Command12);
  w->List1->setFocus();
  user::press(Qt::Key_Up);
  EXPECT_EQ(w->Text3->text(), "0001 总表");
  EXPECT_FALSE(w->List1->isVisible());

  // The entry already chosen, clicked again, is taken again.
  click(w, "E1");
  EXPECT_EQ(w->Text3->text(), "0002 商铺用电[租户用]");
  user::click(w->Command12);
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text3->text(), "0001 总表");
  EXPECT_FALSE(w->List1->isVisible());
  EXPECT_TRUE(boxes.done());
}

// The end-date calendar opens above its box, left edges level, inside the
// window; a second press closes it.
TEST_F(BindingWindow, TheEndDateCalendarOpensAboveItsBox) {
  MsgBoxScript boxes;
  frm单元对应表具设置* w = openOffice();
  click(w, "E2S5");
  user::click(w->Command6);
  ASSERT_TRUE(w->MonthView1->isVisible());
  QWidget* body = w->MonthView1->parentWidget();
  const QPoint box = w->Text1[6]->mapTo(body, QPoint(0, 0));
  EXPECT_EQ(w->MonthView1->x(), box.x());
  EXPECT_EQ(w->MonthView1->y() + w->MonthView1->height(), box.y());
  EXPECT_LE(w->MonthView1->x() + w->MonthView1->width(), body->width());
  user::click(w->Command6);
  EXPECT_FALSE(w->MonthView1->isVisible());
  EXPECT_TRUE(boxes.done());
}
