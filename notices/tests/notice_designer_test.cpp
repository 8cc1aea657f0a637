// The layout designer: loading a format from rows or files, placing, picking,
// dragging with the mouse, menus on deleted elements, and saving.
#include <gtest/gtest.h>

#include <QFile>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/session.h"
#include "notices/notice_designer_window.h"
#include "notices/notices.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

using namespace notices;

namespace {

// A press with the left button on `w` at `from`, a move to `to` and the
// release there, all sent to `w` itself.
void dragWithin(QWidget* w, QPointF from, QPointF to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class NoticeDesigner : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    登录测试用户();
    t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('01', '租金', '租金'), ('03', '空调费', '能耗费')");
    t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('库存格式', 1, 210, 140)");
    t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('文件格式', 0)");
    t.db().exec(
        "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
        "sDataType) VALUES ('库存格式', '合同编号', 1, -1, 20, 30, 0, 0, '宋体', 9, 'T'), "
        "('库存格式', '线0', 3, -1, 10, 20, 110, 20, NULL, NULL, NULL), "
        "('库存格式', '标志', 99, -1, 5, 5, 0, 0, NULL, NULL, 'logo.bmp')");
    textfile::writeText(纸张文件(settings::dataDir(), "文件格式"), "180,90\r\n");
    textfile::writeText(布局文件(settings::dataDir(), "文件格式"),
                        "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n坏行,1\r\n线0,3,-1,.0,50.0,100.0,50.0,,,\r\n");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k版面设计窗口)) register_windows(reg);
    w = dynamic_cast<frm付款通知单格式设置*>(reg.get(k版面设计窗口));
    ASSERT_NE(w, nullptr);
    w->弹出菜单 = false;
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
    // The format's files go with the test that wrote them.
    QFile::remove(纸张文件(settings::dataDir(), "文件格式"));
    QFile::remove(布局文件(settings::dataDir(), "文件格式"));
  }
  // Closes the window and opens it again, as a user would, so that it lists
  // the formats anew.
  void reopen() {
    windowRegistry().closeAll();
    w = dynamic_cast<frm付款通知单格式设置*>(windowRegistry().get(k版面设计窗口));
    ASSERT_NE(w, nullptr);
    w->弹出菜单 = false;
    ASSERT_EQ(windowRegistry().show(w, OpenHow::Front), w);
  }
  void load(const QString& name) {
    const auto found = w->List8->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Choosing an entry runs the list's click; the entry already current
    // is clicked again.
    if (w->List8->currentItem() != found.first()) w->List8->setCurrentItem(found.first());
    else w->List8_Click();
  }
  // A mouse press, move and release on the page, in millimetres.
  void mouse(QEvent::Type type, double x, double y, Qt::MouseButton b = Qt::LeftButton,
             Qt::KeyboardModifiers m = Qt::NoModifier) {
    const double s = w->picPrint->logicalDpiX() / 25.4;
    const QPointF at(x * s, y * s);
    QMouseEvent e(type, at, w->picPrint->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : b,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : b, m);
    QApplication::sendEvent(w->picPrint, &e);
  }

  TestDatabase t;
  frm付款通知单格式设置* w = nullptr;
};

// Opening and activating the designer redraws its grid; the window keeps the
// size it has (the older designer built on it maximises itself).
TEST(NoticeDesignerWindow, ActivationLeavesTheWindowItsSize) {
  TestDatabase t;
  数据库连接 = t.db();
  登录测试用户();
  for (const bool older : {false, true}) {
    QMdiArea area;
    area.resize(1200, 800);
    设计器参数 p = 付款设计器参数();
    if (older) p.激活最大化 = true;
    auto* designer = new frm付款通知单格式设置(nullptr, p);
    designer->Form_Load();
    QMdiSubWindow* sub = area.addSubWindow(designer);
    area.show();
    sub->show();
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    ASSERT_EQ(area.activeSubWindow(), sub);
    EXPECT_EQ(sub->isMaximized(), older) << older;
  }
  数据库连接 = Database();
}

TEST_F(NoticeDesigner, LoadsFromRowsOrFile) {
  EXPECT_EQ(w->List8->count(), 2);
  load("库存格式");
  EXPECT_EQ(w->Text1->text(), "库存格式");
  EXPECT_EQ(w->Text3[0]->text(), "210");
  EXPECT_EQ(w->Text3[1]->text(), "140");
  EXPECT_EQ(w->页.列表[k单据字段].size(), 1u);
  ASSERT_EQ(w->List4->count(), 1);
  EXPECT_EQ(w->List4->item(0)->text(), "线1");
  EXPECT_EQ(w->List3->count(), 6);
  ASSERT_EQ(w->List7->count(), 2);  // the display names, not the item names
  EXPECT_EQ(QStringList({w->List7->item(0)->text(), w->List7->item(1)->text()}).join(","), "租金,能耗费");
  EXPECT_EQ(w->List9->count(), 23);
  // The window keeps every row it read, in reading order, the picture too.
  {
    QStringList read;
    for (const 通知单元素信息& r : w->通知单元素数组) read << r.sFieldName + "/" + QString::number(r.iIndex);
    EXPECT_EQ(read.join(","), "合同编号/1,线0/3,标志/99");
  }
  // A hidden row is read as well, neither shown nor listed.
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1) VALUES "
      "('库存格式', '座落', 1, 0, 1, 2, 0, 0)");
  load("库存格式");
  ASSERT_EQ(w->通知单元素数组.size(), 4u);
  EXPECT_EQ(w->通知单元素数组[1].sFieldName, "座落");
  EXPECT_EQ(w->通知单元素数组[1].iYesNo, 0);
  EXPECT_EQ(w->通知单元素数组[1].sFontName, "");  // NULL read as empty
  EXPECT_EQ(w->通知单元素数组[1].dFontsize, 0);
  EXPECT_EQ(w->页.列表[k单据字段].size(), 1u);

  MsgBoxScript boxes;
  boxes.expect("文件格式Print.INI 第 2 行不是完整的版面元素，未载入。", vbOK, "系统提示");
  load("文件格式");
  EXPECT_TRUE(boxes.done());
  // From the file: its elements, the bad line left out; the rows are gone.
  ASSERT_EQ(w->通知单元素数组.size(), 2u);
  EXPECT_EQ(w->通知单元素数组[0].sFieldName, "客户名称");
  EXPECT_EQ(w->通知单元素数组[1].sFieldName, "线0");
  EXPECT_EQ(w->Text3[0]->text(), "180");
  EXPECT_EQ(w->List3->count(), 20);
  EXPECT_EQ(w->List7->item(0)->text(), "00 无");
  ASSERT_EQ(w->页.列表[k单据字段].size(), 1u);
  EXPECT_EQ(w->页.列表[k单据字段][0].标题, "客户名称");
  ASSERT_EQ(w->页.列表[k线].size(), 1u);  // the line after the bad one is in its place
  EXPECT_EQ(w->页.列表[k线][0].y1, 50);
}

// A total stands by its right edge. From a layout line its width is measured
// in the template's 9 pt before its stored font is applied; from the format's
// rows in the font it was stored with. Saved unchanged, it keeps its edge.
TEST_F(NoticeDesigner, ALoadedTotalIsPlacedByItsRightEdge) {
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('合计文件', 0)");
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('合计库存', 0, 210, 140)");
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
      "sDataType) VALUES ('合计库存', '合计金额', 7, -1, 150, 30, 0, 0, '宋体', 20, 'C')");
  textfile::writeText(纸张文件(settings::dataDir(), "合计文件"), "210,140\r\n");
  textfile::writeText(布局文件(settings::dataDir(), "合计文件"), "合计金额,7,-1,150.0,30.0,0,0,宋体,20,C\r\n");
  reopen();
  const double small = 量文字("合计金额", "宋体", 9).width(), large = 量文字("合计金额", "宋体", 20).width();
  ASSERT_GT(large, small + 1);  // the two fonts give the total two widths

  struct Case {
    QString format;
    double left;
  } cases[] = {{"合计文件", 150 - small}, {"合计库存", 150 - large}};
  for (const Case& c : cases) {
    user::click(w->Command9);
    const auto found = w->List8->findItems(c.format, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    user::clickRow(w->List8, w->List8->row(found.first()));
    ASSERT_EQ(w->Text1->text(), c.format);
    ASSERT_EQ(w->页.列表[k合计字段].size(), 1u) << c.format.toStdString();
    const 版面元素& e = w->页.列表[k合计字段][0];
    EXPECT_NEAR(e.左, c.left, 1e-6) << c.format.toStdString();
    EXPECT_EQ(e.字号, 20);
    EXPECT_NEAR(e.宽, large, 1e-6);
    EXPECT_EQ(e.标记, "C");
  }

  // Loaded from its line and saved as it stands, the total keeps dx 150.
  user::click(w->Command9);
  user::clickRow(w->List8, w->List8->row(w->List8->findItems("合计文件", Qt::MatchExactly).first()));
  MsgBoxScript boxes;
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());
  EXPECT_DOUBLE_EQ(t.db().scalar("SELECT dx FROM 通知单类型设置 WHERE 类型名称 = '合计文件'").toDouble(), 150);
  QFile::remove(纸张文件(settings::dataDir(), "合计文件"));
  QFile::remove(布局文件(settings::dataDir(), "合计文件"));
}

TEST_F(NoticeDesigner, APaperSizeThatIsNoSizeIsSaidAndShownAt100By100) {
  textfile::writeText(纸张文件(settings::dataDir(), "文件格式"), "2147483648,2147483648\r\n");
  t.db().exec("UPDATE 通知单类型 SET 纸宽 = -210, 纸长 = 297 WHERE 类型名称 = '库存格式'");
  for (const QString name : {"文件格式", "库存格式"}) {
    SCOPED_TRACE(name.toStdString());
    MsgBoxScript boxes;
    boxes.expect("纸张的宽和长须是大于 0 的毫米数，请先在“打印纸张设置”中设置纸张尺寸！", vbOK, "系统提示");
    if (name == "文件格式") boxes.expect("文件格式Print.INI 第 2 行不是完整的版面元素，未载入。", vbOK, "系统提示");
    load(name);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(w->Text3[0]->text(), "100");
    EXPECT_EQ(w->Text3[1]->text(), "100");
    EXPECT_EQ(w->页.页宽, 100);
    EXPECT_EQ(w->页.页长, 100);
  }
}

TEST_F(NoticeDesigner, ToolbarNeedsAFormat) {
  MsgBoxScript boxes;
  for (const QString key : {"SAVE", "Exit", "PR", "HJ"}) {
    boxes.expect("请先选择通知单格式！", vbOK, "系统提示");
    w->Toolbar1_ButtonClick(key);
  }
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->页.列表[k合计字段].size(), 0u);
}

TEST_F(NoticeDesigner, PlaceDragGroupAndSave) {
  load("库存格式");
  MsgBoxScript boxes;
  // The toolbar: fourteen buttons and three separators, none adding a barcode.
  QStringList keys;
  for (QAction* a : w->Toolbar1->actions()) keys << (a->isSeparator() ? "|" : a->objectName());
  EXPECT_EQ(keys.join(","), "ZhiZhang,Caption,Line,Fields,Item,Inf,HJ,DX,DYRQ,|,SAVE,PR,|,Change,|,Exit,mxQD");
  w->Toolbar1_ButtonClick("HJ");
  w->Toolbar1_ButtonClick("Caption");
  ASSERT_TRUE(w->Text2->isVisible());
  w->Text2->setText("客户联");
  w->Text2_Change();
  EXPECT_EQ(w->当前()->标题, "客户联");
  EXPECT_EQ(w->当前()->标记, "文字1");
  w->List2->setCurrentRow(3);
  w->放置字段(k管理处信息, w->List2, "T");
  EXPECT_EQ(w->当前()->标题, "收款单位");
  boxes.expect("请设置对应打印格式");
  w->List1->setCurrentRow(1);
  w->放置字段(k单据字段, w->List1, {});
  EXPECT_TRUE(w->PicType->isVisible());
  EXPECT_EQ(w->List5->item(5)->text(), "C\t货币");  // code, a tab, the name
  w->List5->setCurrentRow(6);  // L4
  w->Command6_Click();
  EXPECT_EQ(w->当前()->标记, "L4");

  // Drag the stored document field by 20 mm to the right with the mouse.
  const 版面元素 field = w->页.列表[k单据字段][0];
  ASSERT_EQ(field.标题, "合同编号");
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  EXPECT_EQ(w->当前元素, field.uid);
  EXPECT_TRUE(w->选择标记可见);
  mouse(QEvent::MouseMove, field.左 + 21, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 21, field.上 + 1);
  EXPECT_NEAR(w->页.查找(field.uid)->左, 40, 0.3);

  // Shift-pick two elements, drag a third: the group moves with it.
  const 版面元素 total = w->页.列表[k合计字段][0];
  const 版面元素 office = w->页.列表[k管理处信息][0];
  mouse(QEvent::MouseButtonPress, total.左 + 1, total.上 + 1, Qt::LeftButton, Qt::ShiftModifier);
  mouse(QEvent::MouseButtonRelease, total.左 + 1, total.上 + 1);
  w->picPrint_Click();  // a click on the page empties the group again
  EXPECT_TRUE(w->选中元素组.empty());
  w->元素按下(total.uid, Qt::LeftButton, Qt::ShiftModifier, total.左 + 1, total.上 + 1);
  w->元素按下(office.uid, Qt::LeftButton, Qt::ControlModifier, office.左 + 1, office.上 + 1);
  EXPECT_EQ(w->选中元素组.size(), 2u);
  w->元素按下(field.uid, Qt::LeftButton, Qt::NoModifier, 41, field.上 + 1);
  w->元素移动(44, field.上 + 3);
  w->松开();
  EXPECT_NEAR(w->页.查找(total.uid)->左, total.左 + 3, 1e-6);
  EXPECT_NEAR(w->页.查找(office.uid)->上, office.上 + 2, 1e-6);

  // Right press on a group member opens 格式; on a free text 右键 with 编辑文字.
  w->元素按下(total.uid, Qt::RightButton, Qt::NoModifier, total.左, total.上);
  EXPECT_EQ(w->上次菜单, w->格式);
  const quint64 text = w->页.列表[k文字][0].uid;
  w->元素按下(text, Qt::RightButton, Qt::NoModifier, 0, 0);
  EXPECT_EQ(w->上次菜单, w->右键);
  EXPECT_TRUE(w->编辑文字->isEnabled());
  EXPECT_FALSE(w->设置类型->isEnabled());

  // Delete a group member, then every command on it does nothing.
  w->元素按下(office.uid, Qt::RightButton, Qt::NoModifier, 0, 0);
  w->删除_Click();
  EXPECT_EQ(w->当前元素, 0u);
  for (auto* a : {w->编辑文字, w->设置字体, w->设置类型, w->设置对应项目, w->删除, w->左对齐, w->下对齐}) a->trigger();
  w->PicType->hide();
  w->PicDyXm->hide();
  w->元素移动(50, 50);
  w->Text2->setText("x");
  w->Text2_Change();

  // Lines: drawn, picked on the page, reshaped by the end handle.
  w->Command5_Click(0);
  ASSERT_EQ(w->List4->count(), 2);
  EXPECT_EQ(w->List4->item(1)->text(), "线2");
  mouse(QEvent::MouseButtonPress, 60, 20.9);
  mouse(QEvent::MouseButtonRelease, 60, 20.9);
  EXPECT_TRUE(w->线手柄可见);
  mouse(QEvent::MouseButtonPress, 110, 20);
  mouse(QEvent::MouseMove, 120, 30);
  mouse(QEvent::MouseButtonRelease, 120, 30);
  EXPECT_NEAR(w->页.列表[k线][0].x2, 120, 1e-6);
  EXPECT_NEAR(w->页.列表[k线][0].y2, 30, 1e-6);
  EXPECT_EQ(w->页.列表[k线][0].x1, 10);

  saveScreenshot(w, "notice_designer");
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型设置 WHERE 类型名称 = '库存格式'")), 7);
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 99"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 3 AND dX1 = 120 AND dY1 = 30"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 4 AND sFieldName = '文字0' AND sDataType = '客户联'"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 1 AND sDataType = 'L4'"));
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 2"));
}

TEST_F(NoticeDesigner, TheOpenEditorTypesIntoTheElementPressedLast) {
  load("库存格式");
  w->Toolbar1_ButtonClick("Caption");
  ASSERT_TRUE(w->Text2->isVisible());
  const quint64 text = w->当前元素;
  // The editor covers the free text exactly, and keeps its width as the text
  // grows.
  auto covers = [&](quint64 uid) {
    const 版面元素* e = w->页.查找(uid);
    const double s = w->picPrint->logicalDpiX() / 25.4;
    return w->Text2->geometry() ==
           QRect(int(e->左 * s), int(e->上 * s), int(std::lround(e->宽 * s)), int(std::lround(e->高 * s)));
  };
  EXPECT_TRUE(covers(text));
  w->Text2->setText("客户联");
  w->Text2_Change();
  EXPECT_EQ(w->Text2->width(), int(std::lround(w->页.查找(text)->宽 * w->picPrint->logicalDpiX() / 25.4)));

  // Pressing another element leaves the editor open; the next keystroke puts
  // the editor's whole text into that element, the free text keeps its own.
  const 版面元素 field = w->页.列表[k单据字段][0];
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  EXPECT_EQ(w->picPrint->cursor().shape(), Qt::SizeAllCursor);
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  EXPECT_EQ(w->picPrint->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(w->Text2->isVisible());
  w->Text2->setText("客户联2");
  w->Text2_Change();
  EXPECT_EQ(w->页.查找(field.uid)->标题, "客户联2");
  EXPECT_EQ(w->页.查找(text)->标题, "客户联");

  // Coming back into the editor selects its whole text, so the next key
  // replaces it.
  w->Text2->setCursorPosition(1);
  ASSERT_FALSE(w->Text2->hasSelectedText());
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(w->Text2, &in);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->Text2->selectedText(), "客户联2");

  // A click on the bare page ends the editing.
  mouse(QEvent::MouseButtonPress, 200, 130);
  mouse(QEvent::MouseButtonRelease, 200, 130);
  EXPECT_FALSE(w->Text2->isVisible());
}

// Panels opened one after the other lie at one place, the newer in front; a
// press on the one behind moves it by its strip but leaves it behind.
TEST_F(NoticeDesigner, PressingAPanelLeavesItWhereItStandsInTheStack) {
  load("库存格式");
  w->Toolbar1_ButtonClick("Inf");
  w->Toolbar1_ButtonClick("Fields");
  ASSERT_TRUE(w->PicGLC->isVisible() && w->PicDanju->isVisible());
  ASSERT_EQ(w->PicGLC->pos(), w->PicDanju->pos());
  const auto stack = [&](QWidget* p) { return p->parentWidget()->children().indexOf(p); };
  ASSERT_LT(stack(w->PicGLC), stack(w->PicDanju));
  // The strip of the wider panel beyond the narrower one's right edge.
  ASSERT_GT(w->PicGLC->width(), w->PicDanju->width());
  const QPointF at(w->PicDanju->width() + 2, 3);
  const QPoint before = w->PicGLC->pos();
  QMouseEvent press(QEvent::MouseButtonPress, at, w->PicGLC->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w->PicGLC, &press);
  const QPointF to = at + QPointF(10, 6);
  QMouseEvent move(QEvent::MouseMove, to, w->PicGLC->mapToGlobal(to), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w->PicGLC, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, w->PicGLC->mapToGlobal(to), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w->PicGLC, &release);
  EXPECT_EQ(w->PicGLC->pos(), before + QPoint(10, 6));
  EXPECT_LT(stack(w->PicGLC), stack(w->PicDanju));
  // A press and drag on the title text itself does not move the panel.
  QLabel* title = w->PicDanju->findChild<QLabel*>("Label10");
  ASSERT_NE(title, nullptr);
  const QPoint still = w->PicDanju->pos();
  dragWithin(title, QPointF(2, 2), QPointF(20, 12));
  EXPECT_EQ(w->PicDanju->pos(), still);
}

TEST_F(NoticeDesigner, SavingUnderANewNameAndChargeItems) {
  MsgBoxScript boxes;
  boxes.expect("文件格式Print.INI 第 2 行不是完整的版面元素，未载入。", vbOK, "系统提示");
  load("文件格式");
  w->List3->setCurrentRow(2);
  w->放置字段(k收费项目字段, w->List3, {});
  w->List7->setCurrentRow(1);
  w->Command7_Click();
  EXPECT_EQ(w->当前()->标题, "本月应收_01 租金");
  EXPECT_EQ(w->当前()->标记, "01 租金");
  w->设置对应项目_Click();  // a tag that begins with 01 selects no entry
  EXPECT_EQ(w->List7->currentRow(), -1);
  w->List7->setCurrentRow(0);  // 00 无 unties it
  w->Command7_Click();
  EXPECT_EQ(w->当前()->标题, "本月应收");
  EXPECT_EQ(w->当前()->标记, "");

  w->Text1->setText("新格式");
  w->Text3[0]->setText("0");
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(t.db().scalar("SELECT 按显示名 FROM 通知单类型 WHERE 类型名称 = '新格式'").isNull());
  EXPECT_EQ(t.db().scalar("SELECT 纸宽 FROM 通知单类型 WHERE 类型名称 = '新格式'").toDouble(), 210);
  EXPECT_EQ(w->List8->findItems("新格式", Qt::MatchExactly).size(), 1);

  // A format another workstation stored after the list was read: the save
  // updates its row and lists it once, with its own display-name flag.
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('别处格式', 1)");
  w->Text1->setText("别处格式");
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '别处格式'")), 1);
  const auto listed = w->List8->findItems("别处格式", Qt::MatchExactly);
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed.first()->data(Qt::UserRole).toInt(), 1);
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");  // listed now: not appended again
  EXPECT_EQ(w->List8->findItems("别处格式", Qt::MatchExactly).size(), 1);
}

// A save after moving one element writes every other element back exactly
// as stored: a total in a font other than the template's keeps its right
// edge, a barcode its font, a line its ends.
TEST_F(NoticeDesigner, SavingAfterMovingOneElementKeepsTheOthersAsStored) {
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('存档格式', 1, 210, 140)");
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
      "sDataType) VALUES ('存档格式', '文字0', 4, -1, 80, 8, 0, 0, '宋体', 12, '客户联'), "
      "('存档格式', '合计金额', 7, -1, 190, 100.5, 0, 0, '黑体', 14, 'C'), "
      "('存档格式', '大写金额', 8, -1, 30, 100.5, 0, 0, '楷体', 10.5, 'T'), "
      "('存档格式', '客户名称', 1, -1, 12.3, 20.7, 0, 0, '仿宋', 11, 'T'), "
      // A barcode is stored with its picture's font (ABarcodeIsStoredWithItsPicturesFont).
      "('存档格式', '条码', 9, -1, 150.2, 5.1, 0, 0, '宋体', 9, NULL), "
      "('存档格式', '线0', 3, -1, 10.1, 95.3, 199.9, 95.3, NULL, NULL, NULL)");
  const QString rows =
      "SELECT sFieldName, iIndex, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType FROM 通知单类型设置 "
      "WHERE 类型名称 = '存档格式' AND sFieldName <> '文字0' ORDER BY iIndex, sFieldName";
  auto read = [&] {  // one line per element, each value as a number and as text
    QStringList out;
    Query q = t.db().query(rows);
    while (q.next()) {
      QStringList row;
      for (const char* c : {"sFieldName", "iIndex", "dx", "dy", "dX1", "dY1", "sFontName", "dFontsize", "sDataType"})
        row << (q.isNull(c) ? QString("NULL") : QString::number(q.value(c).toDouble(), 'g', 12) + "|" + q.text(c));
      out << row.join(", ");
    }
    return out.join("\n").toStdString();
  };
  const std::string before = read();
  ASSERT_EQ(std::count(before.begin(), before.end(), '\n'), 4);
  ASSERT_NO_FATAL_FAILURE(reopen());
  load("存档格式");
  ASSERT_EQ(w->页.列表[k文字].size(), 1u);
  const 版面元素 caption = w->页.列表[k文字][0];
  ASSERT_EQ(caption.标题, "客户联");

  // Drag 客户联 by 10 mm to the right and 5 mm down with the mouse.
  mouse(QEvent::MouseButtonPress, caption.左 + 1, caption.上 + 1);
  ASSERT_EQ(w->当前元素, caption.uid);
  mouse(QEvent::MouseMove, caption.左 + 11, caption.上 + 6);
  mouse(QEvent::MouseButtonRelease, caption.左 + 11, caption.上 + 6);
  MsgBoxScript boxes;
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());

  EXPECT_EQ(read(), before);
  Query moved = t.db().query("SELECT dx, dy FROM 通知单类型设置 WHERE 类型名称 = '存档格式' AND sFieldName = '文字0'");
  ASSERT_TRUE(moved.next());
  EXPECT_NEAR(moved.value("dx").toDouble(), 90, 0.15);
  EXPECT_NEAR(moved.value("dy").toDouble(), 13, 0.15);

  // Loaded again and saved untouched, nothing changes either.
  load("存档格式");
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(read(), before);
}

// 设置字体 takes the chosen name and size alone, for a barcode as for a label;
// a cancelled dialog leaves the font as it was.
TEST_F(NoticeDesigner, SetFontTakesNameAndSizeAlsoForABarcode) {
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('条码格式', 1, 210, 140)");
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
      "sDataType) VALUES ('条码格式', '条码', 9, -1, 150, 5, 0, 0, NULL, NULL, 'T'), "
      "('条码格式', '客户名称', 1, -1, 12, 20, 0, 0, '宋体', 9, 'T')");
  ASSERT_NO_FATAL_FAILURE(reopen());
  load("条码格式");
  ASSERT_EQ(w->页.列表[k条码].size(), 1u);
  ASSERT_EQ(w->页.列表[k单据字段].size(), 1u);
  const 版面元素 bar = w->页.列表[k条码][0];
  const 版面元素 field = w->页.列表[k单据字段][0];

  const auto dialog = frm付款通知单格式设置::字体对话框;
  std::optional<QFont> answer;
  frm付款通知单格式设置::字体对话框 = [&](const QFont&) { return answer; };
  QFont chosen("黑体");
  chosen.setPointSizeF(12);
  chosen.setBold(true);
  chosen.setItalic(true);

  w->元素按下(bar.uid, Qt::RightButton, Qt::NoModifier, bar.左 + 1, bar.上 + 1);
  w->松开();
  ASSERT_TRUE(w->设置字体->isEnabled());
  answer = std::nullopt;  // cancelled
  w->设置字体->trigger();
  EXPECT_EQ(w->页.查找(bar.uid)->字体, bar.字体);
  answer = chosen;
  w->设置字体->trigger();
  EXPECT_EQ(w->页.查找(bar.uid)->字体, "黑体");
  EXPECT_EQ(w->页.查找(bar.uid)->字号, 12);
  EXPECT_EQ(w->页.查找(bar.uid)->宽, bar.宽);  // the picture keeps its size

  w->元素按下(field.uid, Qt::RightButton, Qt::NoModifier, field.左 + 1, field.上 + 1);
  w->松开();
  w->设置字体->trigger();
  frm付款通知单格式设置::字体对话框 = dialog;

  MsgBoxScript boxes;
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_TRUE(boxes.done());
  for (const char* name : {"条码", "客户名称"}) {
    SCOPED_TRACE(name);
    Query q =
        t.db().query("SELECT sFontName, dFontsize FROM 通知单类型设置 WHERE 类型名称 = '条码格式' AND sFieldName = ?",
                     {QString::fromUtf8(name)});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("sFontName"), "黑体");
    EXPECT_EQ(q.value("dFontsize").toDouble(), 12);
  }
}

}  // namespace

// The layout export to the files: the paper texts as typed, one line per
// element in kind order, and a format added for a name List8 does not list.
TEST_F(NoticeDesigner, TheLayoutExportWritesBothFilesAndAddsANewFormat) {
  load("库存格式");
  w->Text1->setText("导出格式");
  w->Text3[0]->setText("185.5");
  w->Text3[1]->setText("99");
  MsgBoxScript boxes;
  w->保存数据();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(textfile::readLines(纸张文件(settings::dataDir(), "导出格式")), QStringList{"185.5,99"});
  EXPECT_EQ(textfile::readLines(布局文件(settings::dataDir(), "导出格式")),
            (QStringList{"合同编号,1,-1,20.0,30.0,0,0,宋体,9,T", "线0,3,-1,10.0,20.0,110.0,20.0,,,"}));
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '导出格式'")), 1);
  EXPECT_EQ(w->List8->findItems("导出格式", Qt::MatchExactly).size(), 1);
  // Exported again: the files are replaced and no second format is added.
  w->Text3[0]->setText("200");
  w->保存数据();
  EXPECT_EQ(textfile::readLines(纸张文件(settings::dataDir(), "导出格式")), QStringList{"200,99"});
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '导出格式'")), 1);
  EXPECT_EQ(w->List8->findItems("导出格式", Qt::MatchExactly).size(), 1);
  // A name that cannot be a file name is refused before anything is written.
  w->Text1->setText("坏/名");
  boxes.expect("通知单格式名称不能含有 \\ / : * ? \" < > | 等字符！");
  w->保存数据();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '坏/名'")), 0);
}

// The panels carry a 28-pixel gradient strip at their top; the paper panel
// is 2415 × 1485 twips and holds its boxes and buttons inside that size.
TEST_F(NoticeDesigner, PanelsShowTheirStripAndThePaperPanelItsDesignedSize) {
  load("库存格式");
  auto show = [&](const char* key) {
    for (QAction* a : w->Toolbar1->actions())
      if (a->objectName() == key) user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
  };
  show("ZhiZhang");
  ASSERT_TRUE(w->PicZhiZhang->isVisible());
  EXPECT_EQ(w->PicZhiZhang->size(), QSize(2415 / 15, 1485 / 15));
  for (QWidget* c : w->PicZhiZhang->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!c->isVisibleTo(w->PicZhiZhang)) continue;
    EXPECT_TRUE(w->PicZhiZhang->rect().contains(c->geometry())) << c->objectName().toStdString();
    if (c->objectName() != "Label10") {
      EXPECT_GE(c->y(), 28) << c->objectName().toStdString();
    }
  }
  // A press and drag on the caption 宽 does not move the panel.
  QLabel* caption = w->PicZhiZhang->findChild<QLabel*>("Label7(0)");
  ASSERT_NE(caption, nullptr);
  const QPoint still = w->PicZhiZhang->pos();
  dragWithin(caption, QPointF(2, 2), QPointF(30, 20));
  EXPECT_EQ(w->PicZhiZhang->pos(), still);
  show("Fields");
  ASSERT_TRUE(w->PicDanju->isVisible());
  const QImage strip = w->PicDanju->grab().toImage();
  const int x = strip.width() - 6;  // beside the title, on the bare strip
  const QColor inStrip = strip.pixelColor(x, 27), below = strip.pixelColor(x, 30);
  EXPECT_GT(inStrip.blue(), inStrip.red() + 40) << inStrip.name().toStdString();
  EXPECT_LT(std::abs(below.blue() - below.red()), 40) << below.name().toStdString();
  EXPECT_GE(w->List1->mapTo(w->PicDanju, QPoint(0, 0)).y(), 28);
}

// The paper panel's 确定 sizes the page by the numbers typed, a 0 included,
// and writes the two texts to ZhiZhang.INI as typed; a text without a
// number, a negative size or one no page can show leaves the page as it was.
TEST_F(NoticeDesigner, ThePaperPanelSizesThePageByTheNumbersTyped) {
  load("库存格式");
  QAction* paper = nullptr;
  for (QAction* a : w->Toolbar1->actions())
    if (a->objectName() == "ZhiZhang") paper = a;
  ASSERT_NE(paper, nullptr);
  QPushButton* ok = nullptr;
  for (auto* b : w->PicZhiZhang->findChildren<QPushButton*>())
    if (b->text() == "确定") ok = b;
  ASSERT_NE(ok, nullptr);
  struct Case {
    const char *width, *length;
    double 宽, 长;
  } cases[] = {
      {"241", "140", 241, 140}, {"0", "120", 0, 120},       {"宽", "100", 0, 120},
      {"-10", "100", 0, 120},   {"100", "9999999", 0, 120}, {"150.5mm", " .5", 150.5, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.width);
    user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(paper)));
    ASSERT_TRUE(w->PicZhiZhang->isVisible());
    user::type(w->Text3[0], k.width);
    user::type(w->Text3[1], k.length);
    user::click(ok);
    EXPECT_FALSE(w->PicZhiZhang->isVisible());
    EXPECT_DOUBLE_EQ(w->页.页宽, k.宽);
    EXPECT_DOUBLE_EQ(w->页.页长, k.长);
    EXPECT_EQ(textfile::readLines(QDir(settings::dataDir()).filePath("ZhiZhang.INI")),
              QStringList{QString(k.width) + "," + k.length});
  }
}

// 选择 with no entry of its list chosen places an element with an empty
// caption; a document field placed so asks for its type.
TEST_F(NoticeDesigner, ChoosingWithNothingPickedPlacesAnEmptyElement) {
  load("库存格式");
  auto button = [&](QWidget* panel, const QString& caption) {
    for (auto* b : panel->findChildren<QPushButton*>())
      if (b->text() == caption) return static_cast<QAbstractButton*>(b);
    return static_cast<QAbstractButton*>(nullptr);
  };
  auto show = [&](const char* key) {
    for (QAction* a : w->Toolbar1->actions())
      if (a->objectName() == key) user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
  };
  show("Inf");
  ASSERT_TRUE(w->PicGLC->isVisible());
  ASSERT_EQ(w->List2->currentRow(), -1);
  user::click(button(w->PicGLC, "选择"));
  ASSERT_EQ(w->页.列表[k管理处信息].size(), 1u);
  EXPECT_EQ(w->页.列表[k管理处信息][0].标题, "");
  EXPECT_EQ(w->页.列表[k管理处信息][0].标记, "T");
  EXPECT_EQ(w->当前元素, w->页.列表[k管理处信息][0].uid);
  EXPECT_TRUE(w->PicGLC->isVisible());

  show("Fields");
  ASSERT_EQ(w->List1->currentRow(), -1);
  const size_t fields = w->页.列表[k单据字段].size();
  MsgBoxScript boxes;
  boxes.expect("请设置对应打印格式");
  user::click(button(w->PicDanju, "选择"));
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(w->页.列表[k单据字段].size(), fields + 1);
  EXPECT_EQ(w->页.列表[k单据字段].back().标题, "");
  EXPECT_TRUE(w->PicType->isVisible());
}

// The type panel a new document field opens keeps the type chosen last: its
// 确定 gives the new field that type, its 取消 leaves the field untyped.
TEST_F(NoticeDesigner, TheTypePanelOfANewFieldKeepsTheTypeChosenLast) {
  load("库存格式");
  auto button = [&](QWidget* panel, const QString& caption) {
    for (auto* b : panel->findChildren<QPushButton*>())
      if (b->text() == caption) return static_cast<QAbstractButton*>(b);
    return static_cast<QAbstractButton*>(nullptr);
  };
  for (QAction* a : w->Toolbar1->actions())
    if (a->objectName() == "Fields") user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
  ASSERT_TRUE(w->PicDanju->isVisible());
  MsgBoxScript boxes;
  boxes.expect("请设置对应打印格式");
  user::clickRow(w->List1, 1);
  user::click(button(w->PicDanju, "选择"));
  ASSERT_TRUE(w->PicType->isVisible());
  user::clickRow(w->List5, 6);  // L4
  user::click(button(w->PicType, "确定"));
  const quint64 first = w->当前元素;
  EXPECT_EQ(w->页.查找(first)->标记, "L4");

  boxes.expect("请设置对应打印格式");
  user::clickRow(w->List1, 2);
  user::click(button(w->PicDanju, "选择"));
  ASSERT_TRUE(w->PicType->isVisible());
  EXPECT_EQ(w->List5->currentRow(), 6);
  user::click(button(w->PicType, "确定"));
  ASSERT_NE(w->当前元素, first);
  EXPECT_EQ(w->页.查找(w->当前元素)->标记, "L4");

  boxes.expect("请设置对应打印格式");
  user::click(button(w->PicDanju, "选择"));
  user::click(button(w->PicType, "取消"));
  EXPECT_EQ(w->页.查找(w->当前元素)->标记, "");
  EXPECT_TRUE(boxes.done());
}

// The selection marks stay around the element they were put around: a Shift
// press or a right press on another element makes that one current but
// leaves the marks where they were; a plain press and a drag take them along.
// An element added lies over those placed before it: a press where a new
// total covers an earlier total in capitals picks the new one, and the other
// way round.
TEST_F(NoticeDesigner, APressPicksTheElementAddedLastWhereElementsOverlap) {
  load("库存格式");
  auto add = [&](const char* key) {
    for (QAction* a : w->Toolbar1->actions())
      if (a->objectName() == key) user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
  };
  const double cx = w->页.页宽 / 2, cy = w->页.页长 / 2;
  add("DX");
  add("HJ");
  ASSERT_EQ(w->页.列表[k合计字段].size(), 1u);
  ASSERT_EQ(w->页.列表[k大写金额字段].size(), 1u);
  const quint64 total = w->页.列表[k合计字段].back().uid, words = w->页.列表[k大写金额字段].back().uid;
  w->当前元素 = 0;
  mouse(QEvent::MouseButtonPress, cx, cy);
  mouse(QEvent::MouseButtonRelease, cx, cy);
  EXPECT_EQ(w->当前元素, total);
  EXPECT_DOUBLE_EQ(w->页.查找(words)->左, (w->页.页宽 - w->页.查找(words)->宽) / 2);  // not dragged
  add("DX");
  const quint64 words2 = w->页.列表[k大写金额字段].back().uid;
  ASSERT_NE(words2, words);
  w->当前元素 = 0;
  mouse(QEvent::MouseButtonPress, cx, cy);
  mouse(QEvent::MouseButtonRelease, cx, cy);
  EXPECT_EQ(w->当前元素, words2);
}

TEST_F(NoticeDesigner, MarksStayWhereTheyWereUntilAPressMovesThem) {
  load("库存格式");
  for (QAction* a : w->Toolbar1->actions())
    if (a->objectName() == "HJ") user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
  ASSERT_EQ(w->页.列表[k合计字段].size(), 1u);
  const 版面元素 field = w->页.列表[k单据字段][0];
  const 版面元素 total = w->页.列表[k合计字段][0];
  auto marksAround = [&](const 版面元素& e) {
    const QRectF first = w->选择标记()[0], last = w->选择标记()[3];
    return std::abs(first.right() - e.左) < 1e-6 && std::abs(first.bottom() - e.上) < 1e-6 &&
           std::abs(last.left() - (e.左 + e.宽)) < 1e-6 && std::abs(last.top() - (e.上 + e.高)) < 1e-6;
  };
  EXPECT_TRUE(marksAround(total));  // added: current, marked

  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  EXPECT_EQ(w->当前元素, field.uid);
  EXPECT_TRUE(marksAround(field));

  mouse(QEvent::MouseButtonPress, total.左 + 1, total.上 + 1, Qt::LeftButton, Qt::ShiftModifier);
  mouse(QEvent::MouseButtonRelease, total.左 + 1, total.上 + 1, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(w->当前元素, total.uid);
  EXPECT_TRUE(marksAround(field));

  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);  // current again, marks on it
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  const 版面元素 text = [&] {
    for (QAction* a : w->Toolbar1->actions())
      if (a->objectName() == "Caption") user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
    w->Text2->hide();
    return w->页.列表[k文字].back();
  }();
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseButtonPress, text.左 + 1, text.上 + 1, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, text.左 + 1, text.上 + 1, Qt::RightButton);
  EXPECT_EQ(w->当前元素, text.uid);
  EXPECT_TRUE(marksAround(*w->页.查找(field.uid)));

  // A drag of the field takes the marks along.
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseMove, field.左 + 11, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 11, field.上 + 1);
  EXPECT_TRUE(marksAround(*w->页.查找(field.uid)));
  EXPECT_NEAR(w->页.查找(field.uid)->左, field.左 + 10, 0.3);
}

// The viewport follows the window: 180 twips narrower and 1185 twips lower
// than the window, never below the status bar; a window too small for one of
// the margins leaves that size as it was.
TEST_F(NoticeDesigner, TheViewportFollowsTheWindowLessItsMargins) {
  QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : static_cast<QWidget*>(w);
  QWidget* b = w->body();
  const int statusHeight = w->statusBar() ? w->statusBar()->height() : 0;
  for (const QSize size : {QSize(900, 640), QSize(1200, 760), QSize(700, 520)}) {
    frame->resize(size);
    QApplication::processEvents();
    const int top = w->Command9->geometry().bottom() + 3;
    EXPECT_EQ(w->PicBOX->geometry().topLeft(), QPoint(6, top)) << size.width();
    EXPECT_EQ(w->PicBOX->width(), b->width() - 12) << size.width();
    EXPECT_EQ(w->PicBOX->height(), std::min(b->height() + statusHeight - 79, b->height() - top)) << size.height();
    EXPECT_LE(w->PicBOX->geometry().bottom(), b->height() - 1);
  }
  // Too small for either margin: the viewport keeps its last size.
  const QSize before = w->PicBOX->size();
  frame->setMinimumSize(0, 0);
  w->setMinimumSize(0, 0);
  b->setMinimumSize(0, 0);
  b->resize(8, 8);
  w->Form_Resize();
  EXPECT_EQ(w->PicBOX->size(), before);
  // The page is placed in the viewport as it now stands: a page wider than
  // it gets the horizontal bar.
  frame->resize(700, 520);
  QApplication::processEvents();
  load("库存格式");
  EXPECT_TRUE(w->HScroll1->isVisibleTo(w->PicBOX));
  frame->resize(1600, 1000);
  QApplication::processEvents();
  EXPECT_FALSE(w->HScroll1->isVisibleTo(w->PicBOX)) << w->PicBOX->width();
}

// The selection frame and the line handles are the page's small squares
// PicFocus(0..8) and PicPoint(0..2): a press on an element shows PicFocus(0)
// to (7) around it, PicFocus(8) never shows; a press on a line shows the
// three handles on its ends and midpoint, PicPoint(0) tagged with the line's
// number, and the handles let the press through to the page, which reshapes
// the line.
TEST_F(NoticeDesigner, TheSelectionFrameAndLineHandlesAreThePagesSquares) {
  load("库存格式");
  const double s = w->picPrint->logicalDpiX() / 25.4;
  for (QWidget* m : w->PicFocus) ASSERT_NE(m, nullptr);
  for (QWidget* m : w->PicPoint) ASSERT_NE(m, nullptr);
  EXPECT_EQ(w->PicFocus[8]->objectName(), "PicFocus(8)");
  EXPECT_EQ(w->PicPoint[0]->objectName(), "PicPoint(0)");
  for (QWidget* m : w->PicFocus) EXPECT_EQ(m->parentWidget(), w->picPrint);
  const 版面元素 field = w->页.列表[k单据字段][0];
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  ASSERT_EQ(w->当前元素, field.uid);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(w->PicFocus[size_t(i)]->isVisibleTo(w->picPrint)) << i;
  EXPECT_FALSE(w->PicFocus[8]->isVisibleTo(w->picPrint));
  // 0 top-left and 3 bottom-right, outside the element's corners.
  const QRect tl = w->PicFocus[0]->geometry(), br = w->PicFocus[3]->geometry();
  EXPECT_NEAR(tl.right() + 1, field.左 * s, 1.5);
  EXPECT_NEAR(tl.bottom() + 1, field.上 * s, 1.5);
  EXPECT_NEAR(br.left(), (field.左 + field.宽) * s, 1.5);
  EXPECT_NEAR(br.top(), (field.上 + field.高) * s, 1.5);
  for (QWidget* p : w->PicPoint) EXPECT_FALSE(p->isVisibleTo(w->picPrint));

  // The line from (10, 20) to (110, 20): its handles.
  const 版面元素 line = w->页.列表[k线][0];
  mouse(QEvent::MouseButtonPress, 60, 20.9);
  mouse(QEvent::MouseButtonRelease, 60, 20.9);
  ASSERT_TRUE(w->线手柄可见);
  const QPointF ends[3] = {{10, 20}, {60, 20}, {110, 20}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(w->PicPoint[size_t(i)]->isVisibleTo(w->picPrint)) << i;
    const QPointF c = QRectF(w->PicPoint[size_t(i)]->geometry()).center();
    EXPECT_NEAR(c.x(), ends[i].x() * s, 1.5) << i;
    EXPECT_NEAR(c.y(), ends[i].y() * s, 1.5) << i;
  }
  EXPECT_EQ(w->PicPoint[0]->property("Tag").toString(), QString::number(line.编号));
  // A press on the end handle reaches the page (the square takes no mouse).
  const QPoint onEnd = w->PicPoint[2]->geometry().center();
  EXPECT_EQ(w->picPrint->childAt(onEnd), nullptr);
  mouse(QEvent::MouseButtonPress, 110, 20);
  mouse(QEvent::MouseMove, 120, 30);
  mouse(QEvent::MouseButtonRelease, 120, 30);
  ASSERT_NEAR(w->页.列表[k线][0].x2, 120, 1e-6);
  const QPointF moved = QRectF(w->PicPoint[2]->geometry()).center();
  EXPECT_NEAR(moved.x(), 120 * s, 1.5);
  EXPECT_NEAR(moved.y(), 30 * s, 1.5);
}

namespace {

// A toolbar button clicked by its key.
void clickKey(frm付款通知单格式设置* w, const QString& name) {
  QAction* a = nullptr;
  for (QAction* x : w->Toolbar1->actions())
    if (x->objectName() == name) a = x;
  ASSERT_NE(a, nullptr) << name.toStdString();
  user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
}

// A button of a tool panel clicked by its caption.
void clickPanelButton(QWidget* panel, const QString& caption) {
  QPushButton* b = nullptr;
  for (auto* x : panel->findChildren<QPushButton*>())
    if (x->text() == caption) b = x;
  ASSERT_NE(b, nullptr) << caption.toStdString();
  user::click(b);
}

// A format chosen under 通知书.
void chooseFormat(frm付款通知单格式设置* w, const QString& name) {
  user::click(w->Command9);
  const auto found = w->List8->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  user::clickRow(w->List8, w->List8->row(found.first()));
  ASSERT_EQ(w->Text1->text(), name);
}

// The files of the formats a test writes, removed when it ends.
struct FormatFiles {
  QStringList names;
  ~FormatFiles() {
    for (const QString& n : names) {
      QFile::remove(纸张文件(settings::dataDir(), n));
      QFile::remove(布局文件(settings::dataDir(), n));
    }
  }
};

}  // namespace

// Every toolbar button shows a picture and carries its name as its tool tip.
TEST_F(NoticeDesigner, TheToolbarButtonsShowPictures) {
  int buttons = 0;
  for (QAction* a : w->Toolbar1->actions()) {
    if (a->isSeparator()) continue;
    ++buttons;
    SCOPED_TRACE(a->objectName().toStdString());
    EXPECT_FALSE(a->icon().isNull());
    EXPECT_FALSE(a->toolTip().isEmpty());
    auto* b = qobject_cast<QToolButton*>(w->Toolbar1->widgetForAction(a));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
  }
  EXPECT_EQ(buttons, 14);
}

// 编辑配置文件 shows the element file of the name in Text1; its 保存 writes
// the text, less its final line break, into the element file of the format
// chosen in the list, line by line as it stands, and loads that format again.
TEST_F(NoticeDesigner, TheTextPanelSavesIntoTheFormatChosenInTheList) {
  FormatFiles files{{"甲格式", "乙格式"}};
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('甲格式', 0), ('乙格式', 0)");
  const QString dir = settings::dataDir();
  ASSERT_TRUE(textfile::writeText(纸张文件(dir, "甲格式"), "150,100\r\n"));
  ASSERT_TRUE(textfile::writeText(布局文件(dir, "甲格式"), "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n"));
  ASSERT_TRUE(textfile::writeText(纸张文件(dir, "乙格式"), "150,100\r\n"));
  ASSERT_TRUE(textfile::writeText(布局文件(dir, "乙格式"), "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n"));
  ASSERT_NO_FATAL_FAILURE(reopen());
  ASSERT_NO_FATAL_FAILURE(chooseFormat(w, "甲格式"));
  ASSERT_EQ(w->页.列表[k单据字段].size(), 1u);

  // The name typed in Text1 names the file shown; the chosen format takes it.
  user::type(w->Text1, "乙格式");
  clickKey(w, "Change");
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\n");
  clickPanelButton(w->PicTxt, "保存");
  EXPECT_EQ(textfile::readText(布局文件(dir, "甲格式")), "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n");
  EXPECT_EQ(textfile::readText(布局文件(dir, "乙格式")), "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n");
  EXPECT_EQ(w->Text1->text(), "甲格式");
  EXPECT_EQ(w->页.列表[k单据字段].size(), 0u);
  ASSERT_EQ(w->页.列表[k管理处信息].size(), 1u);

  // The lines are not looked at: a line that is no element is written as it
  // stands, and the loading says what it could not read.
  user::type(w->Text4, "区域名称,2,-1,40.0,8.0,0,0,宋体,9,T");
  user::press(Qt::Key_Return, "\r");
  user::typeKeys("坏行");
  user::press(Qt::Key_Return, "\r");
  {
    MsgBoxScript boxes;
    boxes.expect("甲格式Print.INI 第 2 行不是完整的版面元素，未载入。", vbOK, "系统提示");
    clickPanelButton(w->PicTxt, "保存");
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(textfile::readText(布局文件(dir, "甲格式")), "区域名称,2,-1,40.0,8.0,0,0,宋体,9,T\r\n坏行\r\n");
  ASSERT_EQ(w->页.列表[k管理处信息].size(), 1u);
  EXPECT_DOUBLE_EQ(w->页.列表[k管理处信息][0].左, 40);

  // With the text box empty nothing is written, and the chosen format is
  // loaded all the same: an element added since is gone.
  clickKey(w, "HJ");
  ASSERT_EQ(w->页.列表[k合计字段].size(), 1u);
  user::type(w->Text4, "");
  ASSERT_TRUE(w->Text4->toPlainText().isEmpty());
  {
    MsgBoxScript boxes;
    boxes.expect("甲格式Print.INI 第 2 行不是完整的版面元素，未载入。", vbOK, "系统提示");
    clickPanelButton(w->PicTxt, "保存");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(textfile::readText(布局文件(dir, "甲格式")), "区域名称,2,-1,40.0,8.0,0,0,宋体,9,T\r\n坏行\r\n");
  EXPECT_EQ(w->页.列表[k合计字段].size(), 0u);
  clickPanelButton(w->PicTxt, "关闭");
  EXPECT_FALSE(w->PicTxt->isVisible());
}

// The line list's click runs also when the arrow keys choose another entry:
// the handles go onto that line and the line panel closes. The first handle
// keeps the number of the line chosen last after a click on the bare page
// has hidden the handles.
TEST_F(NoticeDesigner, TheArrowKeysInTheLineListChooseALine) {
  load("库存格式");
  ASSERT_EQ(w->List4->count(), 1);
  clickKey(w, "Line");
  ASSERT_TRUE(w->PicLine->isVisible());
  clickPanelButton(w->PicLine, "划线");
  ASSERT_EQ(w->List4->count(), 2);
  EXPECT_FALSE(w->PicLine->isVisible());
  EXPECT_EQ(w->PicPoint[0]->property("Tag").toString(), "2");

  clickKey(w, "Line");
  ASSERT_TRUE(w->PicLine->isVisible());
  ASSERT_EQ(w->List4->currentRow(), 1);
  user::acting([&] { w->List4->setFocus(Qt::TabFocusReason); });  // tabbed into the list
  ASSERT_EQ(QApplication::focusWidget(), w->List4);
  user::press(Qt::Key_Up);
  EXPECT_EQ(w->List4->currentRow(), 0);
  EXPECT_EQ(w->PicPoint[0]->property("Tag").toString(), "1");
  EXPECT_FALSE(w->PicLine->isVisible());
  // The handles stand on the line from (10, 20) to (110, 20).
  const double s = w->picPrint->logicalDpiX() / 25.4;
  const QPointF ends[3] = {{10, 20}, {60, 20}, {110, 20}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(w->PicPoint[size_t(i)]->isVisibleTo(w->picPrint)) << i;
    const QPointF c = QRectF(w->PicPoint[size_t(i)]->geometry()).center();
    EXPECT_NEAR(c.x(), ends[i].x() * s, 1.5) << i;
    EXPECT_NEAR(c.y(), ends[i].y() * s, 1.5) << i;
  }

  // A click on the bare page hides the handles; the number stays.
  mouse(QEvent::MouseButtonPress, 150, 100);
  mouse(QEvent::MouseButtonRelease, 150, 100);
  for (QWidget* p : w->PicPoint) EXPECT_FALSE(p->isVisibleTo(w->picPrint));
  EXPECT_EQ(w->PicPoint[0]->property("Tag").toString(), "1");
}

// 编辑文字 gives the editor the element's caption; that change of the
// editor's text is one like a keystroke: the selection marks go round the
// element the menu acts on, though the right press had left them elsewhere.
TEST_F(NoticeDesigner, OpeningTheEditorPutsTheMarksRoundItsElement) {
  load("库存格式");
  auto marksAround = [&](quint64 uid) {
    const 版面元素* e = w->页.查找(uid);
    const QRectF first = w->选择标记()[0], last = w->选择标记()[3];
    return e && std::abs(first.right() - e->左) < 1e-6 && std::abs(first.bottom() - e->上) < 1e-6 &&
           std::abs(last.left() - (e->左 + e->宽)) < 1e-6 && std::abs(last.top() - (e->上 + e->高)) < 1e-6;
  };
  // A free text typed as 甲 and dragged 40 mm down, then a second one typed
  // as 乙乙乙 where it was added.
  clickKey(w, "Caption");
  ASSERT_TRUE(w->Text2->isVisible());
  QApplication::processEvents();
  user::typeKeys("甲");
  user::press(Qt::Key_Return, "\r");
  ASSERT_FALSE(w->Text2->isVisible());
  const quint64 first = w->当前元素;
  ASSERT_EQ(w->页.查找(first)->标题, "甲");
  {
    const 版面元素 e = *w->页.查找(first);
    mouse(QEvent::MouseButtonPress, e.左 + 1, e.上 + 1);
    mouse(QEvent::MouseMove, e.左 + 1, e.上 + 41);
    mouse(QEvent::MouseButtonRelease, e.左 + 1, e.上 + 41);
  }
  clickKey(w, "Caption");
  QApplication::processEvents();
  user::typeKeys("乙乙乙");
  user::press(Qt::Key_Return, "\r");
  ASSERT_EQ(w->页.查找(w->当前元素)->标题, "乙乙乙");
  ASSERT_EQ(w->Text2->text(), "乙乙乙");

  // The document field pressed: current and marked.
  const 版面元素 field = w->页.列表[k单据字段][0];
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  ASSERT_TRUE(marksAround(field.uid));
  // A right press on 甲 makes it current and leaves the marks.
  const 版面元素 text = *w->页.查找(first);
  mouse(QEvent::MouseButtonPress, text.左 + 1, text.上 + 1, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, text.左 + 1, text.上 + 1, Qt::RightButton);
  ASSERT_EQ(w->当前元素, first);
  ASSERT_TRUE(marksAround(field.uid));
  ASSERT_TRUE(w->编辑文字->isEnabled());
  user::acting([&] { w->编辑文字->trigger(); });
  ASSERT_TRUE(w->Text2->isVisible());
  EXPECT_EQ(w->Text2->text(), "甲");
  EXPECT_TRUE(marksAround(first));
  EXPECT_EQ(w->页.查找(first)->标题, "甲");
  for (QWidget* m : {w->PicFocus[0], w->PicFocus[7]}) EXPECT_TRUE(m->isVisibleTo(w->picPrint));
}

// 编辑配置文件 empties its editor and shows the element file of the name in
// Text1, each line ended by a line break; a name without a file leaves it
// empty. 保存 of the toolbar stores the layout and touches no file.
TEST_F(NoticeDesigner, TheLayoutFileEditorShowsTheFileOfTheNameInTheBox) {
  FormatFiles files{{"三行格式"}};
  const QString dir = settings::dataDir();
  ASSERT_TRUE(textfile::writeText(布局文件(dir, "三行格式"), "甲\r\n乙,1\r\n丙\r\n"));
  load("库存格式");
  user::type(w->Text1, "三行格式");
  clickKey(w, "Change");
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "甲\n乙,1\n丙\n");
  user::type(w->Text1, "无文件格式");
  clickKey(w, "Change");
  EXPECT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "");
  clickPanelButton(w->PicTxt, "关闭");

  const QString paper = textfile::readText(纸张文件(dir, "文件格式")), layout = textfile::readText(布局文件(dir, "文件格式"));
  {
    MsgBoxScript boxes;
    boxes.expect("文件格式Print.INI 第 2 行不是完整的版面元素，未载入。", vbOK, "系统提示");
    ASSERT_NO_FATAL_FAILURE(chooseFormat(w, "文件格式"));
    EXPECT_TRUE(boxes.done());
  }
  MsgBoxScript boxes;
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  clickKey(w, "SAVE");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE 类型名称 = '文件格式'"));
  EXPECT_EQ(textfile::readText(纸张文件(dir, "文件格式")), paper);
  EXPECT_EQ(textfile::readText(布局文件(dir, "文件格式")), layout);
}

// An element added from the toolbar takes the smallest number its kind list
// does not hold, also when that fills a gap, and its entry carries it; two
// free texts in a row are 文字1 and 文字2, both reading 请输入文字.
TEST_F(NoticeDesigner, AnAddedElementTakesTheSmallestFreeNumber) {
  load("库存格式");
  auto numbers = [&](int list) {
    QStringList out;
    for (int i = 0; i < w->List6[size_t(list)]->count(); ++i)
      out << w->List6[size_t(list)]->item(i)->data(Qt::UserRole).toString();
    return out.join(",");
  };
  // Three totals, each but the last dragged down out of the way of the next.
  std::vector<quint64> totals;
  for (const double down : {30.0, 15.0, 0.0}) {
    clickKey(w, "HJ");
    const 版面元素 e = *w->当前();
    totals.push_back(e.uid);
    if (down > 0) {
      mouse(QEvent::MouseButtonPress, e.左 + 1, e.上 + 1);
      mouse(QEvent::MouseMove, e.左 + 1, e.上 + 1 + down);
      mouse(QEvent::MouseButtonRelease, e.左 + 1, e.上 + 1 + down);
    }
  }
  EXPECT_EQ(numbers(5), "1,2,3");
  const 版面元素 second = *w->页.查找(totals[1]);
  ASSERT_EQ(second.编号, 2);
  mouse(QEvent::MouseButtonPress, second.左 + 1, second.上 + 1, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, second.左 + 1, second.上 + 1, Qt::RightButton);
  ASSERT_EQ(w->当前元素, second.uid);
  ASSERT_TRUE(w->删除->isEnabled());
  user::acting([&] { w->删除->trigger(); });
  EXPECT_EQ(numbers(5), "1,3");
  clickKey(w, "HJ");
  EXPECT_EQ(w->当前()->编号, 2);
  EXPECT_EQ(w->当前()->标题, "合计金额");
  EXPECT_EQ(w->当前()->标记, "C");
  EXPECT_EQ(numbers(5), "1,3,2");
  clickKey(w, "HJ");
  EXPECT_EQ(w->当前()->编号, 4);

  clickKey(w, "Caption");
  const quint64 first = w->当前元素;
  clickKey(w, "Caption");
  const 版面元素* a = w->页.查找(first);
  const 版面元素* b = w->当前();
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(a->标记, "文字1");
  EXPECT_EQ(b->标记, "文字2");
  EXPECT_EQ(a->标题, "请输入文字");
  EXPECT_EQ(b->标题, "请输入文字");
  EXPECT_EQ(numbers(2), "1,2");
  EXPECT_TRUE(w->Text2->isVisible());
}

// A print date reads the day it was added until the format is loaded again.
TEST_F(NoticeDesigner, APrintDateKeepsTheDayItWasAdded) {
  FixedClock clock(QDate(2027, 3, 5));
  load("库存格式");
  clickKey(w, "DYRQ");
  const quint64 date = w->当前元素;
  EXPECT_EQ(w->当前()->标题, "2027-03-05");
  EXPECT_EQ(w->当前()->标记, "T");
  clock.set(QDateTime(QDate(2027, 3, 6), QTime(9, 0)));
  clickKey(w, "HJ");
  EXPECT_EQ(w->页.查找(date)->标题, "2027-03-05");
  MsgBoxScript boxes;
  boxes.expect("通知单设置数据已保存！", vbOK, "系统提示");
  clickKey(w, "SAVE");
  EXPECT_TRUE(boxes.done());
  ASSERT_NO_FATAL_FAILURE(chooseFormat(w, "库存格式"));
  ASSERT_EQ(w->页.列表[k打印日期字段].size(), 1u);
  EXPECT_EQ(w->页.列表[k打印日期字段][0].标题, "2027-03-06");
}

// 预览 does nothing once a format is chosen; 退出设置 closes the window at
// once, unsaved changes and all, without a question.
TEST_F(NoticeDesigner, PreviewDoesNothingAndExitClosesAtOnce) {
  load("库存格式");
  clickKey(w, "HJ");
  const auto before = w->页.记录();
  MsgBoxScript none;  // any box fails the test
  clickKey(w, "PR");
  EXPECT_EQ(w->页.记录(), before);
  for (QFrame* p : {w->PicDanju, w->PicGLC, w->PicXM, w->picmxQD, w->PicLine, w->PicType, w->PicDyXm, w->PicZhiZhang,
                    w->PicTxt})
    EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
  ASSERT_TRUE(w->isVisible());
  clickKey(w, "Exit");
  EXPECT_TRUE(none.done());
  const ChildWindow* open = windowRegistry().instance(k版面设计窗口);
  EXPECT_TRUE(!open || !open->isVisible());
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE 类型名称 = '库存格式' AND iIndex = 7"));
}

// A barcode is dragged by any press, Shift held or not, and never joins the
// group; a right press on it makes it current with its marks, starts a drag
// and greys out 编辑文字 and 设置类型 only. The right press on a label sets
// the menu items its kind sets and leaves the others; Shift with the right
// button opens the menu and picks nothing; Alt picks like Shift; the middle
// button drags; an element may be dragged off the page.
TEST_F(NoticeDesigner, PressesOnBarcodesAndLabels) {
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('按压格式', 0, 210, 140)");
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
      "sDataType) VALUES ('按压格式', '客户名称', 1, -1, 12, 20, 0, 0, '宋体', 9, 'T'), "
      "('按压格式', '本月应收', 5, -1, 12, 60, 0, 0, '宋体', 9, NULL), "
      "('按压格式', '合计金额', 7, -1, 120, 100, 0, 0, '宋体', 9, 'C'), "
      "('按压格式', '条码', 9, -1, 150, 5, 0, 0, NULL, NULL, NULL)");
  ASSERT_NO_FATAL_FAILURE(reopen());
  load("按压格式");
  const 版面元素 field = w->页.列表[k单据字段][0], item = w->页.列表[k收费项目字段][0],
               total = w->页.列表[k合计字段][0], bar = w->页.列表[k条码][0];
  auto click = [&](const 版面元素& e, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, e.左 + 1, e.上 + 1, b, m);
    mouse(QEvent::MouseButtonRelease, e.左 + 1, e.上 + 1, b, m);
  };
  auto left = [&](const 版面元素& e) { return w->页.查找(e.uid)->左; };

  click(item, Qt::RightButton);
  EXPECT_TRUE(w->设置对应项目->isVisible() && w->设置对应项目->isEnabled());
  click(total, Qt::RightButton);  // a total leaves the item as it was
  EXPECT_TRUE(w->设置对应项目->isVisible() && w->设置对应项目->isEnabled());
  EXPECT_FALSE(w->编辑文字->isEnabled());
  EXPECT_FALSE(w->设置类型->isEnabled());
  click(field, Qt::RightButton);
  EXPECT_FALSE(w->设置对应项目->isVisible());
  EXPECT_TRUE(w->设置类型->isEnabled());
  EXPECT_TRUE(w->设置字体->isEnabled() && w->删除->isEnabled());

  // The right press on the barcode.
  mouse(QEvent::MouseButtonPress, bar.左 + 1, bar.上 + 1, Qt::RightButton);
  EXPECT_EQ(w->当前元素, bar.uid);
  EXPECT_EQ(w->上次菜单, w->右键);
  EXPECT_TRUE(w->拖动中);
  EXPECT_FALSE(w->编辑文字->isEnabled());
  EXPECT_FALSE(w->设置类型->isEnabled());
  EXPECT_FALSE(w->设置对应项目->isVisible());  // as the document field left it
  EXPECT_TRUE(w->设置字体->isEnabled() && w->删除->isEnabled());
  EXPECT_TRUE(w->PicFocus[0]->isVisibleTo(w->picPrint));
  EXPECT_NEAR(w->选择标记()[3].left(), bar.左 + bar.宽, 1e-6);
  mouse(QEvent::MouseButtonRelease, bar.左 + 1, bar.上 + 1, Qt::RightButton);
  EXPECT_FALSE(w->拖动中);

  // The field picked with Shift; a Shift press on the barcode drags it alone.
  click(field, Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_EQ(w->选中元素组, std::vector<quint64>{field.uid});
  mouse(QEvent::MouseButtonPress, bar.左 + 1, bar.上 + 1, Qt::LeftButton, Qt::ShiftModifier);
  mouse(QEvent::MouseMove, bar.左 + 11, bar.上 + 6, Qt::LeftButton, Qt::ShiftModifier);
  mouse(QEvent::MouseButtonRelease, bar.左 + 11, bar.上 + 6, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_NEAR(left(bar), bar.左 + 10, 0.3);
  EXPECT_NEAR(w->页.查找(bar.uid)->上, bar.上 + 5, 0.3);
  EXPECT_FALSE(w->页.查找(bar.uid)->加框);
  EXPECT_EQ(w->选中元素组, std::vector<quint64>{field.uid});
  EXPECT_DOUBLE_EQ(left(field), field.左);

  // Alt picks like Shift; Shift with the right button opens the menu only.
  click(item, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(w->选中元素组, (std::vector<quint64>{field.uid, item.uid}));
  EXPECT_TRUE(w->页.查找(item.uid)->加框);
  click(total, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(w->上次菜单, w->右键);
  EXPECT_EQ(w->当前元素, total.uid);
  EXPECT_EQ(w->选中元素组.size(), 2u);
  EXPECT_FALSE(w->页.查找(total.uid)->加框);

  // The middle button drags the total, and the group with it, 150 mm to the
  // left: off the page, where they stay.
  mouse(QEvent::MouseButtonPress, total.左 + 1, total.上 + 1, Qt::MiddleButton);
  mouse(QEvent::MouseMove, total.左 - 149, total.上 + 1, Qt::MiddleButton);
  mouse(QEvent::MouseButtonRelease, total.左 - 149, total.上 + 1, Qt::MiddleButton);
  EXPECT_NEAR(left(total), total.左 - 150, 0.3);
  EXPECT_LT(left(field), 0);
  EXPECT_NEAR(left(field), field.左 - 150, 0.3);
  EXPECT_NEAR(left(item), item.左 - 150, 0.3);
  EXPECT_NEAR(left(bar), bar.左 + 10, 0.3);
}

// The middle handle moves the whole line, the start handle its start alone
// (the middle handle follows, the end stays); a right press on the bare page
// picks nothing, and the click after it keeps or hides the handles as the
// last press with another button picked a line or not.
TEST_F(NoticeDesigner, TheLineHandlesMoveTheEndsOrTheWholeLine) {
  load("库存格式");
  const double s = w->picPrint->logicalDpiX() / 25.4;
  auto centre = [&](int i) { return QRectF(w->PicPoint[size_t(i)]->geometry()).center() / s; };
  auto drag = [&](QPointF from, QPointF to) {
    mouse(QEvent::MouseButtonPress, from.x(), from.y());
    mouse(QEvent::MouseMove, to.x(), to.y());
    mouse(QEvent::MouseButtonRelease, to.x(), to.y());
  };
  mouse(QEvent::MouseButtonPress, 60, 20.5);
  mouse(QEvent::MouseButtonRelease, 60, 20.5);
  ASSERT_TRUE(w->PicPoint[1]->isVisibleTo(w->picPrint));
  const 版面元素& line = w->页.列表[k线][0];

  drag({60, 20}, {65, 27});
  EXPECT_NEAR(line.x1, 15, 1e-6);
  EXPECT_NEAR(line.y1, 27, 1e-6);
  EXPECT_NEAR(line.x2, 115, 1e-6);
  EXPECT_NEAR(line.y2, 27, 1e-6);
  drag({15, 27}, {5, 40});
  EXPECT_NEAR(line.x1, 5, 1e-6);
  EXPECT_NEAR(line.y1, 40, 1e-6);
  EXPECT_NEAR(line.x2, 115, 1e-6);
  EXPECT_NEAR(line.y2, 27, 1e-6);
  EXPECT_NEAR(centre(1).x(), 60, 0.3);
  EXPECT_NEAR(centre(1).y(), 33.5, 0.3);
  EXPECT_NEAR(centre(2).x(), 115, 0.3);
  EXPECT_NEAR(centre(2).y(), 27, 0.3);

  mouse(QEvent::MouseButtonPress, 150, 100, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, 150, 100, Qt::RightButton);
  EXPECT_TRUE(w->PicPoint[0]->isVisibleTo(w->picPrint));
  mouse(QEvent::MouseButtonPress, 150, 100);
  mouse(QEvent::MouseButtonRelease, 150, 100);
  EXPECT_FALSE(w->PicPoint[0]->isVisibleTo(w->picPrint));
  // On the line with the right button: nothing picked, the handles stay hidden.
  mouse(QEvent::MouseButtonPress, 60, 33.5, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, 60, 33.5, Qt::RightButton);
  EXPECT_FALSE(w->PicPoint[0]->isVisibleTo(w->picPrint));
}

// A press just beside a handle is a press on the page: it picks the line
// it lies within 1 mm of, and a drag from there moves nothing.
TEST_F(NoticeDesigner, APressBesideAHandleIsThePages) {
  load("库存格式");
  const double s = w->picPrint->logicalDpiX() / 25.4;
  mouse(QEvent::MouseButtonPress, 60, 20.5);
  mouse(QEvent::MouseButtonRelease, 60, 20.5);
  ASSERT_TRUE(w->PicPoint[0]->isVisibleTo(w->picPrint));
  const 版面元素& line = w->页.列表[k线][0];
  ASSERT_NEAR(line.x1, 10, 1e-6);
  ASSERT_NEAR(line.y1, 20, 1e-6);
  const double y = 20 - 0.9;
  ASSERT_FALSE(w->PicPoint[0]->geometry().contains(QPointF(10 * s, y * s).toPoint()));
  mouse(QEvent::MouseButtonPress, 10, y);
  mouse(QEvent::MouseMove, 15, y + 5);
  mouse(QEvent::MouseButtonRelease, 15, y + 5);
  EXPECT_NEAR(line.x1, 10, 1e-6);
  EXPECT_NEAR(line.y1, 20, 1e-6);
  EXPECT_NEAR(line.x2, 110, 1e-6);
  EXPECT_TRUE(w->线条已选中);
  EXPECT_TRUE(w->PicPoint[0]->isVisibleTo(w->picPrint));
  // On the handle itself the drag moves the start point.
  mouse(QEvent::MouseButtonPress, 10, 20);
  mouse(QEvent::MouseMove, 15, 25);
  mouse(QEvent::MouseButtonRelease, 15, 25);
  EXPECT_NEAR(line.x1, 15, 1e-6);
  EXPECT_NEAR(line.y1, 25, 1e-6);
}

// Each keystroke in the editor is the free text's caption at once, the
// marks following its right edge; an emptied editor leaves the text empty,
// and Enter closes the editor on what was typed.
TEST_F(NoticeDesigner, TheEditorAppliesEachKeystrokeAndMayEmptyTheText) {
  load("库存格式");
  clickKey(w, "Caption");
  ASSERT_TRUE(w->Text2->isVisible());
  QApplication::processEvents();
  const quint64 text = w->当前元素;
  user::typeKeys("甲");
  const double narrow = w->页.查找(text)->宽;
  EXPECT_EQ(w->页.查找(text)->标题, "甲");
  user::typeKeys("乙丙");
  const 版面元素 wide = *w->页.查找(text);
  EXPECT_EQ(wide.标题, "甲乙丙");
  EXPECT_GT(wide.宽, narrow);
  EXPECT_NEAR(w->选择标记()[3].left(), wide.左 + wide.宽, 1e-6);
  user::press(Qt::Key_A, "a", Qt::ControlModifier);
  ASSERT_EQ(w->Text2->selectedText(), "甲乙丙");
  user::typeKeys("");  // Delete over the whole text
  EXPECT_EQ(w->页.查找(text)->标题, "");
  EXPECT_NEAR(w->选择标记()[3].left(), wide.左, 1e-6);
  ASSERT_TRUE(w->Text2->isVisible());
  user::press(Qt::Key_Return, "\r");
  EXPECT_FALSE(w->Text2->isVisible());
  EXPECT_EQ(w->页.查找(text)->标题, "");
}

// A press and release without a move leaves the element where it was, makes
// it current and marks it; a drag keeps the grab point under the pointer,
// pressed near either end of the element.
TEST_F(NoticeDesigner, APressMarksAndADragKeepsTheGrabPoint) {
  load("库存格式");
  clickKey(w, "DX");
  const 版面元素 words = *w->当前();
  ASSERT_GT(words.宽, 6);
  const 版面元素 field = w->页.列表[k单据字段][0];
  mouse(QEvent::MouseButtonPress, field.左 + 1, field.上 + 1);
  mouse(QEvent::MouseButtonRelease, field.左 + 1, field.上 + 1);
  ASSERT_EQ(w->当前元素, field.uid);

  mouse(QEvent::MouseButtonPress, words.左 + 1, words.上 + 1);
  mouse(QEvent::MouseButtonRelease, words.左 + 1, words.上 + 1);
  EXPECT_EQ(w->当前元素, words.uid);
  EXPECT_DOUBLE_EQ(w->页.查找(words.uid)->左, words.左);
  EXPECT_DOUBLE_EQ(w->页.查找(words.uid)->上, words.上);
  EXPECT_NEAR(w->选择标记()[0].right(), words.左, 1e-6);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(w->PicFocus[size_t(i)]->isVisibleTo(w->picPrint)) << i;

  for (const double grab : {1.0, words.宽 - 1}) {
    SCOPED_TRACE(grab);
    const 版面元素 before = *w->页.查找(words.uid);
    const double y = before.上 + before.高 / 2;
    mouse(QEvent::MouseButtonPress, before.左 + grab, y);
    mouse(QEvent::MouseMove, before.左 + grab + 20, y);
    mouse(QEvent::MouseButtonRelease, before.左 + grab + 20, y);
    EXPECT_NEAR(w->页.查找(words.uid)->左, before.左 + 20, 0.3);
    EXPECT_NEAR(w->页.查找(words.uid)->上, before.上, 0.3);
  }
}

// The grid: on a page of 100 × 100 mm a rule every 5 mm from 5 to 95 (none
// at 0), a tick every 10 mm across each rule, drawn in the viewport's colour
// on the white page; 网格 unticked leaves the page blank, ticked again redraws.
TEST_F(NoticeDesigner, TheGridRulesThePageEveryFiveMillimetresAndTheMenuSwitchesIt) {
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('空白格式', 0, 100, 100)");
  reopen();
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    load("空白格式");
  }
  ASSERT_DOUBLE_EQ(w->页.页宽, 100);
  ASSERT_DOUBLE_EQ(w->页.页长, 100);
  ASSERT_TRUE(w->Grid->isChecked());
  const double s = w->picPrint->logicalDpiX() / 25.4;
  const QColor white(Qt::white);
  ASSERT_NE(w->PicBOX->palette().color(QPalette::Button).rgb(), white.rgb());
  // Whether a pixel near (x, y) mm, within `rows` pixel rows, is not white.
  // A line falls on one of the two pixels either side of its exact place.
  auto drawn = [&](const QImage& img, double x, double y, int rows) {
    const int cx = int(std::lround(x * s)), cy = int(std::lround(y * s));
    for (int c = cx - 1; c <= cx + 1; ++c)
      for (int r = cy - rows; r <= cy + rows; ++r)
        if (c >= 0 && c < img.width() && r >= 0 && r < img.height() && img.pixelColor(c, r).rgb() != white.rgb())
          return true;
    return false;
  };
  auto blank = [&](const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y).rgb() != white.rgb()) return false;
    return true;
  };
  QImage page = w->picPrint->grab().toImage();
  for (int y = 5; y <= 95; y += 5) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(drawn(page, 15, y, 1));          // the rule
    EXPECT_FALSE(drawn(page, 15, y + 2.5, 2));   // nothing between two rules
    EXPECT_FALSE(drawn(page, 15, y + 0.25, 0));   // no tick off the tens
    EXPECT_TRUE(drawn(page, 10, y + 0.25, 0));    // a tick at 10 mm
    EXPECT_TRUE(drawn(page, 90, y - 0.25, 0));    // and at 90 mm
  }
  EXPECT_FALSE(drawn(page, 15, 0, 0));  // no rule at the page's top
  EXPECT_FALSE(drawn(page, 15, 2.5, 2));

  w->Grid->trigger();
  EXPECT_FALSE(w->Grid->isChecked());
  EXPECT_FALSE(w->拖动中);
  EXPECT_TRUE(blank(w->picPrint->grab().toImage()));
  w->Grid->trigger();
  EXPECT_TRUE(w->Grid->isChecked());
  page = w->picPrint->grab().toImage();
  EXPECT_TRUE(drawn(page, 15, 50, 1));
  EXPECT_TRUE(drawn(page, 50, 50.25, 0));
}

// A page wider than the viewport scrolls in whole millimetres to 7 mm past
// its far edge; the bar moves the page; a new size of the window places the
// page again at the left edge with the bar back at 0, and a page that fits
// in height is centred with no vertical bar.
TEST_F(NoticeDesigner, AScrolledPageReturnsToTheLeftEdgeWhenTheWindowIsResized) {
  QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : static_cast<QWidget*>(w);
  frame->resize(900, 640);
  QApplication::processEvents();
  const double s = w->picPrint->logicalDpiX() / 25.4;
  const double W = w->PicBOX->width() / s, H = w->PicBOX->height() / s;
  ASSERT_GT(H, 40);
  const int width = int(std::ceil(W)) + 50, height = int(std::floor(H - 7 - 20));
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('宽页格式', 0, ?, ?)", {width, height});
  reopen();
  frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : static_cast<QWidget*>(w);
  frame->resize(900, 640);
  QApplication::processEvents();
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    load("宽页格式");
  }
  const double W2 = w->PicBOX->width() / s, H2 = w->PicBOX->height() / s;
  ASSERT_TRUE(w->HScroll1->isVisibleTo(w->PicBOX));
  EXPECT_FALSE(w->VScroll1->isVisibleTo(w->PicBOX));
  EXPECT_EQ(w->HScroll1->minimum(), 0);
  EXPECT_EQ(w->HScroll1->maximum(), int(std::lround(width - W2 + 7)));
  EXPECT_EQ(w->picPrint->x(), 0);
  EXPECT_NEAR(w->picPrint->y(), (H2 - height) / 2 * s, 1);
  w->HScroll1->setValue(w->HScroll1->maximum());
  EXPECT_EQ(w->picPrint->x(), int(-w->HScroll1->maximum() * s));

  frame->resize(960, 660);
  QApplication::processEvents();
  ASSERT_TRUE(w->HScroll1->isVisibleTo(w->PicBOX));
  EXPECT_EQ(w->HScroll1->value(), 0);
  EXPECT_EQ(w->picPrint->x(), 0);
}
