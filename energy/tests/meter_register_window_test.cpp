// The meter register windows as a clerk uses them: lists, the tree, a
// clicked meter, adding and saving, choosing and cancelling a parent, the
// second window's ticks and question, and the kind and attribute windows.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "energy/energy.h"
#include "energy/meter_attribute_window.h"
#include "energy/meter_kind_window.h"
#include "energy/meter_register_window.h"
#include "energy/tests/meter_fixture.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"

using namespace energy;

namespace {

class MeterWindow : public MeterFixture {
 protected:
  void SetUp() override {
    MeterFixture::SetUp();
    attribute("0001", 1, "电表", "总表");
    attribute("0002", 2, "电表", "商铺", true);
    meter("M9", 1);
    meter("M10", 1, {}, "01", "电表", true, "总表");
    meter("S1", 2, "M9", "01", "电表", true, "楼层");
    meter("S2", 3, "S1");
    meter("O1", 1, {}, "02");
    db.exec("UPDATE 电表设置 SET 安装日期 = '2024-03-05 00:00:00', 固定补贴数 = 12.5, 按耗量 = 1, 倍率 = NULL, "
            "状态 = NULL WHERE 电表编号 = 'M10'");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm表具设置")) energy::register_windows(reg);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    MeterFixture::TearDown();
  }
  template <class W>
  W* open(const QString& name) {
    auto* w = dynamic_cast<W*>(windowRegistry().get(name));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    return w;
  }
  // Kind 电表, office 01.
  void choose(表具设置窗口* w, const QString& kind = "电表", int office = 0) {
    w->Combo4->setCurrentIndex(w->Combo4->findText(kind));
    w->Combo1->setCurrentIndex(office);
  }
  void click(表具设置窗口* w, const QString& no) {
    QTreeWidgetItem* n = no.isEmpty() ? w->TreeView1->topLevelItem(0) : w->表具节点(no);
    ASSERT_NE(n, nullptr) << no.toStdString();
    w->TreeView1->setCurrentItem(n);
    w->TreeView1_NodeClick(n);
  }
  QStringList nodes(表具设置窗口* w) {
    QStringList out;
    QTreeWidgetItem* root = w->TreeView1->topLevelItem(0);
    out << root->text(0);
    for (int i = 0; i < root->childCount(); ++i) out << root->child(i)->text(0);
    return out;
  }
  void pickAttribute(表具设置窗口* w, int row) {
    w->Command3_Click();
    w->List1->setCurrentRow(row);
    w->List1_Click();
  }
};

}  // namespace

TEST_F(MeterWindow, OpensWithKindsOfficesAndTheTreeOfAnOffice) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  EXPECT_EQ(w->Caption(), "表具设置");
  EXPECT_EQ(w->Combo4->currentText(), "水表");  // by name: 水 before 电
  ASSERT_EQ(w->Combo1->count(), 2);             // commercial offices only
  EXPECT_EQ(w->Combo1->itemText(0), "01 晴廊中心");
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(nodes(w), QStringList({"水表"}));
  EXPECT_FALSE(w->Command1->isEnabled());
  choose(w);
  EXPECT_EQ(nodes(w), QStringList({"电表", "M10 总表", "M9", "S1 楼层", "S2"}));
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(w->Command1->text(), "添加");
  saveScreenshot(w, "meter_register_window");
  EXPECT_TRUE(boxes.done());
}

// The procedure that hides the parent field with its label, which nothing
// in either window calls.
TEST_F(MeterWindow, TheParentFieldHidesAndShowsWithItsLabel) {
  MsgBoxScript boxes;
  for (const char* name : {"frm表具设置", "frm表具设置New"}) {
    auto* w = open<表具设置窗口>(name);
    EXPECT_TRUE(w->Text2->isVisibleTo(w) && w->Label1_10->isVisibleTo(w)) << name;
    w->显示上级表具(true);
    EXPECT_FALSE(w->Text2->isVisibleTo(w) || w->Label1_10->isVisibleTo(w)) << name;
    w->显示上级表具(false);
    EXPECT_TRUE(w->Text2->isVisibleTo(w) && w->Label1_10->isVisibleTo(w)) << name;
  }
  EXPECT_TRUE(boxes.done());
}

// The attribute list takes an entry as its click does also on the arrow
// keys and on a click of the entry already current.
TEST_F(MeterWindow, TheAttributeListTakesAnEntryOnArrowKeysAndOnTheCurrentEntry) {
  MsgBoxScript boxes;
  for (const char* name : {"frm表具设置", "frm表具设置New"}) {
    auto* w = open<表具设置窗口>(name);
    w->show();
    user::choose(w->Combo4, "电表", Qt::MatchExactly);
    user::choose(w->Combo1, "01");
    user::click(w->Command1);
    for (int row : {0, 1}) {
      user::click(w->Command3);
      ASSERT_TRUE(w->List1->isVisible()) << name;
      ASSERT_EQ(w->List1->count(), 2) << name;
      w->List1->setFocus(Qt::TabFocusReason);
      user::press(Qt::Key_Down);
      EXPECT_FALSE(w->List1->isVisible()) << name << " " << row;
      EXPECT_EQ(w->Text1[3]->text(), w->List1->item(row)->text()) << name << " " << row;
    }
    // The entry already current, clicked again, is taken too.
    user::click(w->Command1);  // adding cancelled
    user::clickNode(w->TreeView1, w->表具节点("M9"));
    ASSERT_EQ(w->Text1[0]->text(), "M9") << name;
    ASSERT_EQ(w->Text1[3]->text(), w->List1->item(0)->text()) << name;
    user::click(w->Command3);
    ASSERT_EQ(w->List1->currentRow(), 1) << name;
    user::clickRow(w->List1, 1);
    EXPECT_EQ(w->Text1[3]->text(), w->List1->item(1)->text()) << name;
    EXPECT_FALSE(w->List1->isVisible()) << name;
  }
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(MeterWindow, WithoutKindsTheTreeStaysEmpty) {
  MsgBoxScript boxes;
  db.exec("DELETE FROM 表具类型列表");
  auto* w = open<frm表具设置>("frm表具设置");
  EXPECT_EQ(w->Combo4->count(), 0);
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);  // no kind chosen: not even a root
  EXPECT_TRUE(boxes.done());
}

// Enter in the reason box moves on, as in every box of the panel; the
// reason gets no new line.
// The readings and the subsidy take digits, backspace and one decimal point
// as they are typed; any other typed character is dropped, Ctrl+V's too.
TEST_F(MeterWindow, TheNumberBoxesTakeDigitsAndOnePointOnly) {
  MsgBoxScript boxes;
  QApplication::clipboard()->setText("9x");
  for (const char* name : {"frm表具设置", "frm表具设置New"}) {
    auto* w = open<表具设置窗口>(name);
    w->show();
    user::choose(w->Combo4, "电表", Qt::MatchExactly);
    user::choose(w->Combo1, "01");
    user::click(w->Command1);
    for (int i : {5, 6, 7}) {
      QLineEdit* box = w->Text1[size_t(i)];
      box->selectAll();
      box->setFocus(Qt::MouseFocusReason);
      user::typeKeys("1a.2.3-");
      EXPECT_EQ(box->text(), "1.23") << name << " " << i;
      user::press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
      EXPECT_EQ(box->text(), "1.23") << name << " " << i;
      user::press(Qt::Key_Backspace, QStringLiteral("\b"));
      EXPECT_EQ(box->text(), "1.2") << name << " " << i;
    }
    // The multiplier takes every key.
    QLineEdit* rate = w->Text1[12];
    rate->selectAll();
    rate->setFocus(Qt::MouseFocusReason);
    user::typeKeys("2a");
    EXPECT_EQ(rate->text(), "2a") << name;
    user::press(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(rate->text(), "2a9x") << name;
    user::click(w->Command1);  // adding cancelled
  }
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(MeterWindow, EnterInTheReasonBoxMovesTheFocusOn) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  choose(w);
  click(w, "M9");
  w->activateWindow();
  w->Text1_11->setFocus();
  w->Text1_11->setPlainText("拆除");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w->Text1_11, &enter);
  EXPECT_EQ(w->Text1_11->toPlainText(), "拆除");
  EXPECT_NE(QApplication::focusWidget(), w->Text1_11);
  EXPECT_TRUE(boxes.done());
}

TEST_F(MeterWindow, AClickedMeterIsShownAndASubsidyByConsumptionShowsNoFixedAmount) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  choose(w);
  click(w, "S1");
  click(w, "M10");
  EXPECT_EQ(w->Text1[0]->text(), "M10");
  EXPECT_EQ(w->Text1[3]->text(), "0001 总表");
  EXPECT_EQ(w->Text1[4]->text(), "2024-03-05");
  // After a meter without 按耗量 the hidden box becomes ticked: no fixed amount.
  EXPECT_EQ(w->Text1[6]->text(), "0");
  // Right after a meter with 按耗量 set the box stays ticked: the stored amount.
  click(w, "M10");
  EXPECT_EQ(w->Text1[6]->text(), "12.50");
  EXPECT_EQ(w->Text1[12]->text(), "1");
  EXPECT_EQ(w->Text1[9]->text(), "停止使用");
  EXPECT_TRUE(w->Text1[0]->isReadOnly());
  EXPECT_TRUE(w->Option1[0]->isEnabled());
  w->Text1[1]->setText("总表(改)");
  w->Command2_Click();
  const 表具记录 r = *读取表具(db, "M10");
  EXPECT_EQ(r.固定补贴数->toString2(), "12.50");
  EXPECT_EQ(r.器具名称, "总表(改)");
  EXPECT_EQ(r.按耗量, std::optional<bool>(true));
  // A sub-meter's measurement is not chosen on its own.
  click(w, "S2");
  EXPECT_EQ(w->Text2->text(), "S1");
  EXPECT_FALSE(w->Option1[1]->isEnabled());
  // Adding after it keeps the options as they were.
  w->Command1_Click();
  EXPECT_FALSE(w->Option1[0]->isEnabled());
  EXPECT_FALSE(w->Option1[1]->isEnabled());
  w->Command1_Click();
  // Readings the row holds none of show empty boxes, not 0.
  db.exec("UPDATE 电表设置 SET 初始数 = NULL, 谷时初始数 = NULL WHERE 电表编号 = 'O1'");
  click(w, "S1");
  EXPECT_EQ(w->Text1[5]->text(), "0");
  w->Combo1->setCurrentIndex(1);
  click(w, "O1");
  EXPECT_EQ(w->Text1[5]->text(), "");
  EXPECT_EQ(w->Text1[7]->text(), "");
  w->Combo1->setCurrentIndex(0);
  // Deleted by another workstation: the window stays and says so.
  db.exec("DELETE FROM 电表设置 WHERE 电表编号 = 'M9'");
  click(w, "M9");
  EXPECT_EQ(w->Text1[0]->text(), "");
  EXPECT_EQ(w->状态信息(), "表具【M9】已不存在，请重新选择");
  EXPECT_TRUE(boxes.done());
}

TEST_F(MeterWindow, AddingAMeterUnderALevelTwoMeter) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  choose(w);
  click(w, "M10");  // 按耗量 set: a new meter takes it over
  w->Command1_Click();
  EXPECT_EQ(w->Command1->text(), "取消添加");
  EXPECT_EQ(w->Text1[12]->text(), "1");
  EXPECT_EQ(w->Text1[9]->text(), "正在使用");
  w->Text1[0]->setText("N1");
  pickAttribute(w, 1);
  EXPECT_EQ(w->Text1[3]->text(), "0002 商铺[租户用]");
  click(w, "S1");
  EXPECT_EQ(w->Text2->text(), "S1");
  EXPECT_EQ(w->状态信息(), "上级表：S1 楼层");
  w->Text1[4]->setText("2024/3/5");
  w->Text1[12]->setText("abc");
  w->Option1[1]->setChecked(true);
  w->Combo5->setCurrentIndex(2);
  w->Command2_Click();
  const 表具记录 r = *读取表具(db, "N1");
  EXPECT_EQ(r.类型, std::optional<int>(3));
  EXPECT_EQ(r.对应总表, "S1");
  EXPECT_EQ(r.安装日期, QDate(2024, 3, 5));
  EXPECT_EQ(r.倍率.toPlainString(), "1");
  EXPECT_EQ(r.按耗量, std::optional<bool>(true));
  EXPECT_EQ(r.分时电表, std::optional<bool>(false));  // a sub-meter
  EXPECT_EQ(r.单价测算, std::optional<int>(0));
  EXPECT_EQ(r.管理处, "01");
  EXPECT_EQ(r.种类, "电表");
  EXPECT_EQ(w->Command1->text(), "添加");
  EXPECT_FALSE(w->添加调整中());
  EXPECT_EQ(w->TreeView1->currentItem(), w->表具节点("N1"));
  EXPECT_EQ(w->Text1[0]->text(), "N1");
  // The same number again, and the checks of a save.
  w->Command1_Click();
  w->Text1[0]->setText("O1");  // in another office
  pickAttribute(w, 0);
  boxes.expect("[O1] 编号已经存在，请输入新的编号。", vbOK, "系统提示");
  w->Command2_Click();
  w->Text1[0]->setText("N2");
  w->Text1[12]->setText("-2");
  boxes.expect("倍率必须大于0，默认值为1 !", vbOK, "系统提示");
  w->Command2_Click();
  w->Text1[12]->setText("1.5");
  w->Text1[4]->setText("2024-13-40");
  boxes.expect("安装日期设置非法，请重新设定！", vbOK, "系统提示");
  w->Command2_Click();
  // Blanks alone in a date box are no date.
  w->Text1[4]->setText("   ");
  boxes.expect("安装日期设置非法，请重新设定！", vbOK, "系统提示");
  w->Command2_Click();
  w->Text1[4]->clear();
  w->Text1[10]->setText(" ");
  boxes.expect("停用日期设置非法，请重新设定！", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_FALSE(读取表具(db, "N2").has_value());
  w->Text1[10]->clear();
  w->Text1[4]->setText("2024-13-40");
  w->Text1[0]->setText("  ");
  boxes.expect("表具编号不能为空，请输入！", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_FALSE(读取表具(db, "N2").has_value());
  // Only trailing blanks leave the number.
  w->Text1[0]->setText(" N2  ");
  w->Text1[4]->clear();
  w->Command2_Click();
  EXPECT_TRUE(读取表具(db, " N2").has_value());
  EXPECT_EQ(w->Text1[0]->text(), " N2");
  EXPECT_EQ(w->状态信息(), "就绪");
  EXPECT_TRUE(boxes.done());
}

TEST_F(MeterWindow, AWriteThatCannotBeMadeShowsTheSavesErrorBox) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  choose(w);
  click(w, "M9");
  const std::optional<Money> before = 读取表具(db, "M9")->初始数;
  // A pasted reading that is not a number.
  w->Text1[5]->setText("12a");
  boxes.expect("错误编号: 13 错误描述:类型不匹配：初始数不能取值“12a”", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(w->状态信息(), "存在错误！");
  EXPECT_EQ(读取表具(db, "M9")->初始数, before);
  // Another workstation deleted the meter shown.
  w->Text1[5]->setText("12");
  db.exec("DELETE FROM 电表设置 WHERE 电表编号 = 'M9'");
  boxes.expect("错误编号: 3021 错误描述:找不到表具【M9】的记录，它可能已被删除", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(w->状态信息(), "存在错误！");
  EXPECT_FALSE(读取表具(db, "M9").has_value());
  EXPECT_TRUE(boxes.done());
}

TEST_F(MeterWindow, ParentChoiceRefusalsAndCancellingTheAdjustment) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  choose(w);
  click(w, "M9");
  w->Command10_Click();
  EXPECT_EQ(w->Command10->text(), "取消调整");
  boxes.expect("上级表具号非法,请重新选择表具!", vbOK, "系统提示");
  click(w, "M9");
  boxes.expect("上级表具号非法:【S2】是【M9】的下级表具,请重新选择表具!", vbOK, "系统提示");
  click(w, "S2");
  EXPECT_EQ(w->Text2->text(), "");
  click(w, "M10");
  EXPECT_EQ(w->Text2->text(), "M10");
  w->Command2_Click();
  EXPECT_EQ(parentOf("M9"), "M10");
  EXPECT_EQ(level("M9"), 2);
  EXPECT_EQ(level("S1"), 3);
  EXPECT_EQ(level("S2"), 4);
  // Cancelling puts the stored parent back, so a save keeps it.
  click(w, "S1");
  w->Command10_Click();
  click(w, "");
  EXPECT_EQ(w->Text2->text(), "");
  EXPECT_EQ(w->状态信息(), "无上级表");
  w->Command10_Click();
  EXPECT_EQ(w->Text2->text(), "M9");
  w->Command2_Click();
  EXPECT_EQ(parentOf("S1"), "M9");
  EXPECT_EQ(level("S1"), 3);
  // Delete: refused while a sub-meter hangs under it.
  click(w, "S1");
  boxes.expect("是否删除编号为【 S1】的计量器具?", vbYes, "系统提示");
  boxes.expect("编号为【S1】的计量器具有下级计量器具,\r\n请先删除全部下级器具,然后删除上级计量器具!", vbOK, "系统提示");
  w->Command4_Click();
  click(w, "S2");
  boxes.expect("是否删除编号为【 S2】的计量器具?", vbYes, "系统提示");
  w->Command4_Click();
  EXPECT_FALSE(读取表具(db, "S2").has_value());
  EXPECT_EQ(w->表具节点("S2"), nullptr);
  EXPECT_TRUE(boxes.done());
}

// While a parent is being chosen, a double-click on a refused meter is one
// click on it: the refusal comes once. Enter chooses the current node as a
// click does.
TEST_F(MeterWindow, ADoubleClickOnARefusedParentRefusesOnceAndEnterChoosesANode) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  w->show();
  user::choose(w->Combo4, "电表", Qt::MatchExactly);
  user::choose(w->Combo1, "01");
  user::clickNode(w->TreeView1, w->表具节点("M9"));
  ASSERT_EQ(w->Text1[0]->text(), "M9");
  user::click(w->Command10);
  ASSERT_EQ(w->Command10->text(), "取消调整");
  QTreeWidgetItem* m9 = w->表具节点("M9");
  w->TreeView1->scrollToItem(m9);
  QApplication::processEvents();
  boxes.expect("上级表具号非法,请重新选择表具!", vbOK, "系统提示");
  sendDoubleClick(w->TreeView1->viewport(), w->TreeView1->visualItemRect(m9).center());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Text2->text(), "");
  // From the keyboard: up to M10 (the node above M9) and Enter.
  w->TreeView1->setFocus(Qt::MouseFocusReason);  // the double-click gave the tree the focus
  ASSERT_EQ(w->TreeView1->currentItem(), m9);
  user::press(Qt::Key_Up);
  ASSERT_EQ(w->TreeView1->currentItem(), w->表具节点("M10"));
  EXPECT_EQ(w->Text2->text(), "");  // moving on chooses nothing
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->Text2->text(), "M10");
  EXPECT_EQ(w->状态信息(), "上级表：M10 总表");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A delete answered No leaves the meter; a new meter whose parent was
// chosen and then the root is stored top-level at level 1.
TEST_F(MeterWindow, ADeleteAnsweredNoKeepsTheMeterAndTheRootMakesANewMeterTopLevel) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置>("frm表具设置");
  w->show();
  user::choose(w->Combo4, "电表", Qt::MatchExactly);
  user::choose(w->Combo1, "01");
  user::clickNode(w->TreeView1, w->表具节点("S2"));
  ASSERT_EQ(w->Text1[0]->text(), "S2");
  boxes.expect("是否删除编号为【 S2】的计量器具?", vbNo, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(boxes.calls().back().buttonSet(), vbYesNo);
  EXPECT_TRUE(读取表具(db, "S2").has_value());
  EXPECT_NE(w->表具节点("S2"), nullptr);
  EXPECT_EQ(w->Text1[0]->text(), "S2");

  user::click(w->Command1);
  user::type(w->Text1[0], "N7");
  user::click(w->Command3);
  user::clickRow(w->List1, 0);
  user::clickNode(w->TreeView1, w->表具节点("S1"));
  EXPECT_EQ(w->Text2->text(), "S1");
  EXPECT_EQ(w->状态信息(), "上级表：S1 楼层");
  user::clickNode(w->TreeView1, w->TreeView1->topLevelItem(0));
  EXPECT_EQ(w->Text2->text(), "");
  EXPECT_EQ(w->状态信息(), "无上级表");
  user::click(w->Command2);
  const std::optional<表具记录> r = 读取表具(db, "N7");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->对应总表, "");
  EXPECT_EQ(r->类型, std::optional<int>(1));
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(MeterWindow, TheSecondWindowChoosesOneParentByTicks) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置New>("frm表具设置New");
  EXPECT_EQ(w->panelText(1), "张明");
  EXPECT_EQ(w->panelText(5), "部门经理");
  EXPECT_EQ(w->Text1[12]->text(), "1");
  choose(w);
  click(w, "M9");
  w->Command10_Click();
  EXPECT_EQ(w->状态信息(), "请在表具列表中勾选上级表具");
  boxes.expect("上级表具号非法:【S1】是【M9】的下级表具,请重新选择表具!", vbOK, "系统提示");
  w->表具节点("S1")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w->表具节点("S1")->checkState(0), Qt::Unchecked);
  boxes.expect("上级表具号非法,请重新选择表具!", vbOK, "系统提示");
  w->表具节点("M9")->setCheckState(0, Qt::Checked);
  w->表具节点("M10")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w->Text2->text(), "M10");
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);  // the root does not count
  EXPECT_EQ(w->Text2->text(), "M10");
  boxes.expect("您确定要保存调整的上级表具吗？", vbNo, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(parentOf("M9"), "");
  boxes.expect("您确定要保存调整的上级表具吗？", vbYes, "系统提示");
  w->Combo5->setCurrentIndex(1);
  w->Command2_Click();
  EXPECT_EQ(parentOf("M9"), "M10");
  EXPECT_EQ(level("M9"), 2);
  EXPECT_EQ(level("S1"), 3);
  EXPECT_EQ(level("S2"), 4);
  EXPECT_EQ(读取表具(db, "M9")->单价测算方式, "不计契约电费测算");
  EXPECT_EQ(w->Command10->text(), "调整上级表具");
  EXPECT_FALSE(w->表具节点("M9")->data(0, Qt::CheckStateRole).isValid());
  // The root ticked alone: S1 (level 3) to the top, S2 follows.
  click(w, "S1");
  w->Command10_Click();
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w->Text2->text(), "");
  boxes.expect("您确定要保存调整的上级表具吗？", vbYes, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(level("S1"), 1);
  EXPECT_EQ(level("S2"), 2);
  // Two ticks: the second is taken back.
  click(w, "S2");
  w->Command10_Click();
  w->表具节点("M10")->setCheckState(0, Qt::Checked);
  boxes.expect("一个表具只能有一个上级表具，请只勾选一个表具！", vbOK, "系统提示");
  w->表具节点("M9")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w->表具节点("M9")->checkState(0), Qt::Unchecked);
  EXPECT_EQ(w->Text2->text(), "M10");
  saveScreenshot(w, "meter_register_new_window");
  // A multiplier of 0 is refused here.
  w->Text1[12]->setText("0");
  boxes.expect("您确定要保存调整的上级表具吗？", vbYes, "系统提示");
  boxes.expect("倍率必须大于0，默认值为1 ！", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(parentOf("S2"), "S1");
  EXPECT_TRUE(boxes.done());
}

// 取消新增 ends adding only: a parent adjustment begun while adding stays on
// with its check boxes. The top-level list and its button stay hidden.
TEST_F(MeterWindow, TheSecondWindowCancelsAddingOnly) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置New>("frm表具设置New");
  choose(w);
  ASSERT_NE(w->Command13, nullptr);
  EXPECT_FALSE(w->Command13->isVisible());
  EXPECT_FALSE(w->Picture1->isVisible());
  click(w, "S1");
  w->Command1->click();
  EXPECT_EQ(w->Command1->text(), "取消新增");
  w->Command10->click();
  EXPECT_EQ(w->Command10->text(), "取消调整");
  w->Command1->click();
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_EQ(w->Command10->text(), "取消调整");
  EXPECT_TRUE(w->表具节点("M10")->data(0, Qt::CheckStateRole).isValid());
  EXPECT_EQ(w->Text1[0]->text(), "S1");  // the meter shown again
  // The adjustment goes on: a tick still chooses the parent, and it is saved.
  w->表具节点("M10")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w->Text2->text(), "M10");
  boxes.expect("您确定要保存调整的上级表具吗？", vbYes, "系统提示");
  w->Command2->click();
  EXPECT_EQ(parentOf("S1"), "M10");
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_TRUE(boxes.done());
}

// Only a new kind's name is tested against the list. A rename may take
// another kind's name and changes the kind's row alone; a deletion asks and
// leaves the meters and attributes of the kind in place.
TEST_F(MeterWindow, KindWindowTestsOnlyNewNamesAndTouchesOnlyTheKindsRow) {
  MsgBoxScript boxes;
  auto* w = open<frm表具类型设置>("frm表具类型设置");
  user::OnlyUser only;
  ASSERT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->Text1_0->text(), w->List1->item(0)->text());  // the first kind is shown
  const auto row = [&](const char* kind) {
    return w->List1->row(w->List1->findItems(kind, Qt::MatchExactly).value(0));
  };
  user::click(w->Command1);
  user::type(w->Text1_0, " 水表 ");
  boxes.expect("计量器具类型【水表】已存在", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_EQ(w->List1->currentItem()->text(), "水表");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表"), 2);
  // 水表 renamed to the name 电表 has: accepted, nothing else changes.
  user::type(w->Text1_0, "电表");
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表 WHERE 表具类型 = '电表'"), 2);
  EXPECT_EQ(w->List1->findItems("电表", Qt::MatchExactly).size(), 2);
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  // The first 电表 renamed: its meters and attributes keep the old name.
  user::clickRow(w->List1, 0);
  user::type(w->Text1_0, "电能表");
  user::click(w->Command2);
  EXPECT_EQ(w->List1->item(0)->text(), "电能表");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 种类 = '电能表'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 种类 = '电表'"), 5);
  // Deleted though meters and attributes carry its former name.
  user::clickRow(w->List1, row("电能表"));
  boxes.expect("计量器具类型【电能表】的将被删除，您确定吗？", vbYes, "系统提示");
  user::click(w->Command3);
  EXPECT_EQ(w->List1->count(), 1);
  EXPECT_EQ(w->Text1_0->text(), "电表");  // the entry now at the position is selected
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 种类 = '电表'"), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置"), 2);
  // No answers the question: nothing is deleted.
  boxes.expect("计量器具类型【电表】的将被删除，您确定吗？", vbNo, "系统提示");
  user::click(w->Command3);
  EXPECT_EQ(w->List1->count(), 1);
  EXPECT_TRUE(boxes.done());
}

TEST_F(MeterWindow, AStoredPictureThatCannotBeShownIsKeptBySavingItsKind) {
  const QByteArray stored("not a picture at all");
  db.exec("UPDATE 表具类型列表 SET 图片 = ? WHERE 表具类型 = '水表'", {stored});
  MsgBoxScript boxes;
  auto* w = open<frm表具类型设置>("frm表具类型设置");
  user::OnlyUser only;
  const QList<QListWidgetItem*> water = w->List1->findItems("水表", Qt::MatchExactly);
  ASSERT_EQ(water.size(), 1);
  user::clickRow(w->List1, w->List1->row(water[0]));
  EXPECT_TRUE(w->Image1->pixmap().isNull());
  user::click(w->Command2);
  EXPECT_EQ(db.scalar("SELECT 图片 FROM 表具类型列表 WHERE 表具类型 = '水表'").toByteArray(), stored);
  EXPECT_TRUE(boxes.done());
}

namespace {
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// A kind's picture is shown through 计量器具图片.jpg: the stored bytes are
// written to it whole and the box loads it; a loaded picture file is copied
// over it, and 保存 stores what the box shows.
TEST_F(MeterWindow, KindPicturesAreShownThroughThePictureFile) {
  const QByteArray red = 单色图片(Qt::red), blue = 单色图片(Qt::blue);
  db.exec("UPDATE 表具类型列表 SET 图片 = ? WHERE 表具类型 = '水表'", {red});
  QFile::remove(计量器具图片文件());
  MsgBoxScript boxes;
  auto* w = open<frm表具类型设置>("frm表具类型设置");
  const auto row = [&](const char* kind) {
    return w->List1->row(w->List1->findItems(kind, Qt::MatchExactly).value(0));
  };
  user::clickRow(w->List1, row("水表"));
  EXPECT_FALSE(w->Image1->pixmap().isNull());
  EXPECT_EQ(fileBytes(计量器具图片文件()), red);
  // A kind without a picture empties the box and leaves the file.
  user::clickRow(w->List1, row("电表"));
  EXPECT_TRUE(w->Image1->pixmap().isNull());
  EXPECT_EQ(fileBytes(计量器具图片文件()), red);
  // 加载图片 copies the chosen file over the picture file; 保存 stores it.
  QTemporaryDir dir;
  const QString chosen = dir.filePath("蓝.jpg");
  {
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(blue);
  }
  filedialog::setRunner([&](const filedialog::Request&) { return chosen; });
  user::clickRow(w->List1, row("水表"));
  user::click(w->Command4);
  filedialog::setRunner(nullptr);
  EXPECT_FALSE(w->Image1->pixmap().isNull());
  EXPECT_EQ(fileBytes(计量器具图片文件()), blue);
  user::click(w->Command2);
  EXPECT_EQ(db.scalar("SELECT 图片 FROM 表具类型列表 WHERE 表具类型 = '水表'").toByteArray(), blue);
  EXPECT_TRUE(boxes.done());
}

// A click on the entry that is already selected is a selection too: it ends
// adding and shows the entry again, in the kind window and in the attribute
// window alike.
TEST_F(MeterWindow, ClickingTheSelectedEntryAgainEndsAdding) {
  MsgBoxScript boxes;
  user::OnlyUser only;
  auto* kinds = open<frm表具类型设置>("frm表具类型设置");
  ASSERT_GT(kinds->List1->count(), 0);
  ASSERT_EQ(kinds->List1->currentRow(), 0);
  user::click(kinds->Command1);
  EXPECT_EQ(kinds->Command1->text(), "取消");
  EXPECT_EQ(kinds->Text1_0->text(), "");
  user::clickRow(kinds->List1, 0);
  EXPECT_EQ(kinds->Command1->text(), "新增");
  EXPECT_EQ(kinds->Text1_0->text(), kinds->List1->item(0)->text());
  EXPECT_TRUE(kinds->Command3->isEnabled());
  kinds->closeWindow();

  auto* attrs = open<frm表具属性设置>("frm表具属性设置");
  user::choose(attrs->Combo1, "电表", Qt::MatchExactly);
  ASSERT_EQ(attrs->List1->count(), 2);
  user::clickRow(attrs->List1, 1);
  EXPECT_EQ(attrs->Text1[1]->text(), "商铺");
  user::click(attrs->Command1);
  EXPECT_EQ(attrs->Command1->text(), "取消新增");
  EXPECT_EQ(attrs->Text1[0]->text(), "[自动生成]");
  user::clickRow(attrs->List1, 1);
  EXPECT_EQ(attrs->Command1->text(), "新增");
  EXPECT_EQ(attrs->Text1[0]->text(), "0002");
  EXPECT_EQ(attrs->Text1[1]->text(), "商铺");
  EXPECT_TRUE(attrs->Check1->isChecked());
  EXPECT_TRUE(attrs->Command3->isEnabled());
  EXPECT_TRUE(boxes.done());
}

// With no calculation mode chosen the second window stores the empty text
// as the mode's name, for a meter it saves and for one it adds.
TEST_F(MeterWindow, TheSecondWindowStoresAnEmptyModeNameWhenNoModeIsChosen) {
  MsgBoxScript boxes;
  auto* w = open<frm表具设置New>("frm表具设置New");
  user::OnlyUser only;
  user::choose(w->Combo4, "电表", Qt::MatchExactly);
  user::choose(w->Combo1, "01 ");
  user::clickNode(w->TreeView1, w->表具节点("S1"));
  ASSERT_EQ(w->Combo5->currentIndex(), -1);
  boxes.expect("您确定要保存表具信息吗？", vbYes, "系统提示");
  user::click(w->Command2);
  auto mode = [&](const QString& no) {
    return db.scalar("SELECT 单价测算方式 FROM 电表设置 WHERE 电表编号 = ?", {no});
  };
  EXPECT_FALSE(mode("S1").isNull());
  EXPECT_EQ(dbvalue::text(mode("S1")), "");
  // A meter without a stored mode shown, then a new one added: the mode
  // box stays as the meter shown left it.
  user::clickNode(w->TreeView1, w->表具节点("M9"));
  user::click(w->Command1);
  user::type(w->Text1[0], "N7");
  user::click(w->Command3);
  user::clickRow(w->List1, 0);
  ASSERT_EQ(w->Combo5->currentIndex(), -1);
  boxes.expect("您确定要保存表具信息吗？", vbYes, "系统提示");
  user::click(w->Command2);
  ASSERT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 电表编号 = 'N7'"), 1);
  EXPECT_FALSE(mode("N7").isNull());
  EXPECT_EQ(dbvalue::text(mode("N7")), "");
  EXPECT_TRUE(boxes.done());
}

// The attribute window: numbers run on over all kinds and step over a
// number already taken, a tenants' attribute is listed with its marker and
// chosen again after its save, a blank name is refused in a plain box, a
// change writes the name as typed, and a deletion asks first.
TEST_F(MeterWindow, TheAttributeWindowAddsChangesAndDeletesAttributes) {
  attribute("0004", 0, "电表", "另录");  // written by other means: no serial
  MsgBoxScript boxes;
  auto* w = open<frm表具属性设置>("frm表具属性设置");
  user::OnlyUser only;
  auto state = [&] {
    return QString("%1 %2%3").arg(w->Command1->text()).arg(w->Command2->isEnabled() ? "确定" : "-").arg(
        w->Command3->isEnabled() ? "删除" : "-");
  };
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->List1->count(), 0);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(state(), "新增 --");
  user::choose(w->Combo1, "水表", Qt::MatchExactly);
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(w->List1->count(), 0);
  user::click(w->Command1);
  EXPECT_EQ(state(), "取消新增 确定-");
  EXPECT_EQ(w->Text1[0]->text(), "[自动生成]");
  user::type(w->Text1[1], "  ");
  boxes.expect("请输入属性");
  user::click(w->Command2);
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  EXPECT_EQ(boxes.calls().back().buttonSet(), vbOKOnly);
  EXPECT_EQ(boxes.calls().back().title, msgbox::applicationTitle());
  EXPECT_EQ(state(), "取消新增 确定-");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 表具种类 = '水表'"), 0);

  // After 0002 comes 0003 in another kind; a name with blanks and brackets
  // is kept whole.
  user::type(w->Text1[1], "公共 [A]区");
  user::click(w->Check1);
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 编号 = '0003' AND 属性 = '公共 [A]区' AND 业户表 = 1 "
                  "AND 流水号 = 3 AND 表具种类 = '水表'"),
            1);
  ASSERT_EQ(w->List1->count(), 1);
  EXPECT_EQ(w->List1->currentRow(), 0);
  EXPECT_EQ(w->List1->item(0)->text(), "0003 公共 [A]区[租户用]");
  EXPECT_EQ(w->Text1[0]->text(), "0003");
  EXPECT_EQ(w->Text1[1]->text(), "公共 [A]区");
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_EQ(state(), "新增 确定删除");

  // The next number is taken by a row written by other means: it is
  // stepped over and the serial records the number given.
  user::click(w->Command1);
  user::type(w->Text1[1], "水泵");
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 编号 = '0005' AND 流水号 = 5 AND 业户表 = 0"), 1);
  ASSERT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->List1->currentItem()->text(), "0005 水泵");

  // A change: the tick comes off, the name is written as shown.
  user::clickRow(w->List1, 0);
  EXPECT_TRUE(w->Check1->isChecked());
  user::click(w->Check1);
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 编号 = '0003' AND 属性 = '公共 [A]区' AND 业户表 = 0"), 1);
  EXPECT_EQ(w->List1->currentItem()->text(), "0003 公共 [A]区");

  // Deleting asks with the name; No keeps the row, Yes deletes it and
  // empties the boxes, the tick box and the caption as they were.
  user::clickRow(w->List1, 1);
  boxes.expect("确认要删除水泵这个表具属性?", vbNo);
  user::click(w->Command3);
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 编号 = '0005'"), 1);
  user::click(w->Check1);
  boxes.expect("确认要删除水泵这个表具属性?", vbYes);
  user::click(w->Command3);
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 编号 = '0005'"), 0);
  EXPECT_EQ(w->List1->count(), 1);
  EXPECT_EQ(w->Text1[0]->text(), "");
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_EQ(state(), "新增 --");
  EXPECT_TRUE(boxes.done());
}

// A name that holds the tenants' marker inside is no tenants' attribute for
// that: it is shown whole, unticked, and a save without a change keeps the
// name and the flag as stored.
TEST_F(MeterWindow, AnAttributeNameHoldingTheTenantsMarkerInsideIsKeptAsStored) {
  attribute("0003", 3, "水表", "旧[租户用]表");
  MsgBoxScript boxes;
  auto* w = open<frm表具属性设置>("frm表具属性设置");
  user::OnlyUser only;
  user::choose(w->Combo1, "水表", Qt::MatchExactly);
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text1[1]->text(), "旧[租户用]表");
  EXPECT_FALSE(w->Check1->isChecked());
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 编号 = '0003' AND 属性 = '旧[租户用]表' AND 业户表 = 0"), 1);
  EXPECT_TRUE(boxes.done());
}
