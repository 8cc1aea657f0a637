// The older notice layout designer, kept in files only: the formats of the
// department, loading a format's files, the file lines it saves, new names,
// the element-file text panel and what the element commands do after a
// deletion.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>

#include "tests/support/books_check.h"
#include "app/catalog.h"
#include "common/session.h"
#include "notices/legacy_designer.h"
#include "notices/legacy_designer_window.h"
#include "notices/notices.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"

using namespace notices;

namespace {

class LegacyDesigner : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    数据库连接 = t.db();
    登录测试用户();
    t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('02', '管理费', '物业费'), ('01', '租金', '租金'), "
                "('03', '空调费', '物业费')");
    // 显示格式 and 单项格式 are the department's; 别部格式 another's; 旧格式 the
    // department's by an assignment that has ended.
    t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('显示格式', 1), ('单项格式', 0), ('别部格式', 0), "
                "('旧格式', 0)");
    auto id = [&](const char* name) {
      return t.db().scalar("SELECT ID FROM 通知单类型 WHERE 类型名称 = ?", {QString(name)});
    };
    t.db().exec("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 现行部门代号) VALUES (?, 'D01', 'D01'), "
                "(?, 'D01', 'D01'), (?, 'D02', 'D02')",
                {id("显示格式"), id("单项格式"), id("别部格式")});
    t.db().exec("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 终止日期) VALUES (?, 'D01', '2023-12-31')",
                {id("旧格式")});
    open();
  }
  void TearDown() override {
    MsgBoxScript discard;  // an unsaved page is left unsaved
    discard.allowUnexpected();
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  void open() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a window closed before
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k收款版面设计窗口)) register_windows(reg);
    w = dynamic_cast<frm收款通知单格式设置*>(reg.get(k收款版面设计窗口));
    ASSERT_NE(w, nullptr);
    w->弹出菜单 = false;
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
    w->程序目录 = dir.path();
  }
  QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }
  void write(const QString& file, const QString& text) { ASSERT_TRUE(textfile::writeText(path(file), text)); }
  QString read(const QString& file) const { return textfile::readText(path(file)); }
  void load(const QString& name) {
    const auto found = w->List8->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // Choosing an entry runs the list's click; the entry already current
    // is clicked again.
    if (w->List8->currentItem() != found.first()) w->List8->setCurrentItem(found.first());
    else w->List8_Click();
  }
  qint64 rows(const QString& name) {
    return dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = ?", {name}));
  }
  static bool isOpen() {
    const ChildWindow* i = windowRegistry().instance(k收款版面设计窗口);
    return i && i->isVisible();
  }
  void save() { w->Toolbar1_ButtonClick("SAVE"); }
  // A toolbar button clicked.
  void key(const QString& name) {
    QAction* a = nullptr;
    for (QAction* x : w->Toolbar1->actions())
      if (x->objectName() == name) a = x;
    ASSERT_NE(a, nullptr) << name.toStdString();
    user::click(qobject_cast<QAbstractButton*>(w->Toolbar1->widgetForAction(a)));
  }
  // A button of a tool panel clicked by its caption.
  void press(QWidget* panel, const QString& caption) {
    QPushButton* b = nullptr;
    for (auto* x : panel->findChildren<QPushButton*>())
      if (x->text() == caption) b = x;
    ASSERT_NE(b, nullptr) << caption.toStdString();
    user::click(b);
  }
  // Lines typed over the text of a text box, each but the last followed by
  // Enter (an empty last line: the text ends with a line break).
  void typeLines(QPlainTextEdit* box, const QStringList& lines) {
    user::type(box, lines.value(0));
    for (qsizetype i = 1; i < lines.size(); ++i) {
      user::press(Qt::Key_Return, "\r");
      if (!lines[i].isEmpty()) user::typeKeys(lines[i]);
    }
  }
  // 单项格式 loaded, a total at left 50 and a total in capitals at left 10
  // added by the toolbar.
  std::pair<quint64, quint64> totalAndWords() {
    load("单项格式");
    key("HJ");
    const quint64 total = w->当前元素;
    key("DX");
    const quint64 words = w->当前元素;
    w->页.查找(words)->左 = 10;
    w->页.查找(total)->左 = 50;
    return {total, words};
  }
  // Where a panel stands among its siblings, front-most highest.
  static qsizetype stackIndex(QWidget* panel) { return panel->parentWidget()->children().indexOf(panel); }

  TestDatabase t;
  QTemporaryDir dir;
  frm收款通知单格式设置* w = nullptr;
};

TEST_F(LegacyDesigner, OpensWithTheFormatsOfTheDepartment) {
  EXPECT_EQ(w->windowTitle(), "收款通知单格式设置");
  // An assignment is read by its department alone, ended or not.
  ASSERT_EQ(w->List8->count(), 3);
  EXPECT_EQ(w->List8->item(0)->text(), "显示格式");
  EXPECT_EQ(w->List8->item(0)->data(Qt::UserRole).toInt(), -1);
  EXPECT_EQ(w->List8->item(1)->text(), "单项格式");
  EXPECT_EQ(w->List8->item(1)->data(Qt::UserRole).toInt(), 0);
  EXPECT_EQ(w->List8->item(2)->text(), "旧格式");
  EXPECT_EQ(w->List1->count(), 12);
  EXPECT_EQ(w->List2->count(), 3);
  EXPECT_FALSE(w->List8->isVisible());
  EXPECT_EQ(w->Command9->text(), "选择");
  w->Command9_Click();
  EXPECT_TRUE(w->List8->isVisible());
  EXPECT_EQ(w->Command9->text(), "隐藏");
  // No button adds a barcode.
  for (QAction* a : w->Toolbar1->actions()) EXPECT_NE(a->objectName(), "Bar");

  windowRegistry().closeAll();
  专项审核权限 = true;
  open();
  EXPECT_EQ(w->List8->count(), 4);
}

TEST_F(LegacyDesigner, LoadingAFormatWithoutFilesCreatesThePaperFile) {
  w->Command9_Click();
  load("单项格式");
  EXPECT_EQ(w->Text1->text(), "单项格式");
  EXPECT_EQ(w->Text3[0]->text(), "100");
  EXPECT_EQ(w->Text3[1]->text(), "100");
  EXPECT_EQ(w->页.页宽, 100);
  EXPECT_EQ(w->页.页长, 100);
  EXPECT_EQ(read("单项格式.INI"), "100,100\r\n");
  EXPECT_FALSE(QFile::exists(path("单项格式Print.INI")));
  EXPECT_TRUE(w->格式元素表.empty());
  EXPECT_FALSE(w->List8->isVisible());
  EXPECT_EQ(w->Command9->text(), "选择");
}

// The format list loads a format on a click, on a click of the format
// already current and on the arrow keys.
TEST_F(LegacyDesigner, TheFormatListLoadsOnAClickAndOnTheArrowKeys) {
  user::click(w->Command9);
  // Taking the focus chooses no format.
  w->List8->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_TRUE(w->List8->isVisible());
  user::clickRow(w->List8, 1);
  EXPECT_EQ(w->Text1->text(), "单项格式");
  EXPECT_FALSE(w->List8->isVisible());
  w->Text1->setText("改过的名");
  user::click(w->Command9);
  user::clickRow(w->List8, 1);
  EXPECT_EQ(w->Text1->text(), "单项格式");
  EXPECT_FALSE(w->List8->isVisible());
  user::click(w->Command9);
  ASSERT_TRUE(w->List8->isVisible());
  w->List8->setFocus(Qt::TabFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text1->text(), "旧格式");
  EXPECT_FALSE(w->List8->isVisible());
  EXPECT_EQ(w->Command9->text(), "选择");
  EXPECT_TRUE(QFile::exists(path("旧格式.INI")));
}

TEST_F(LegacyDesigner, LoadingPlacesEachKindAsItsLineSays) {
  write("显示格式.INI", "210,297\r\n");
  write("显示格式Print.INI",
        "合同编号,1,-1,12.5,20.0,0,0,宋体,10.5,YYYY\r\n"
        "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n"
        "线0,3,-1,10.0,20.0,190.0,20.0,,,\r\n"
        "文字0,4,-1,60.0,6.0,0,0,宋体,14,收款通知\r\n"
        "打印日期,6,-1,150.0,10.0,0,0,宋体,9,T\r\n"
        "合计金额,7,-1,150.0,90.0,0,0,宋体,9,C\r\n"
        "合计金额,7,-1,180.0,95.0,0,0,宋体,14,C\r\n"
        "条码,9,-1,5.0,5.0,0,0,,,T\r\n"
        "明细项目名称,10,-1,15.0,60.0,0,0,宋体,9,\r\n"
        "隐藏字段,1,0,1.0,1.0,0,0,宋体,9,T\r\n"
        "未知,11,-1,1.0,1.0,0,0,宋体,9,T\r\n");
  load("显示格式");
  EXPECT_EQ(w->Text3[0]->text(), "210");
  EXPECT_EQ(w->Text3[1]->text(), "297");
  EXPECT_EQ(w->页.页宽, 210);
  EXPECT_EQ(w->页.页长, 297);
  EXPECT_EQ(w->格式元素表.size(), 11u);  // every line, the two not shown included

  ASSERT_EQ(w->页.列表[k单据字段].size(), 1u);  // 是否显示 0 stays in 格式元素表 only
  const 版面元素& field = w->页.列表[k单据字段][0];
  EXPECT_EQ(field.标题, "合同编号");
  EXPECT_DOUBLE_EQ(field.左, 12.5);
  EXPECT_DOUBLE_EQ(field.上, 20);
  EXPECT_EQ(field.字体, "宋体");
  EXPECT_DOUBLE_EQ(field.字号, 10.5);
  EXPECT_EQ(field.标记, "YYYY");
  ASSERT_EQ(w->页.列表[k线].size(), 1u);
  EXPECT_EQ(w->List4->item(0)->text(), "线1");
  EXPECT_DOUBLE_EQ(w->页.列表[k线][0].x2, 190);
  ASSERT_EQ(w->页.列表[k文字].size(), 1u);
  EXPECT_EQ(w->页.列表[k文字][0].标题, "收款通知");
  EXPECT_EQ(w->页.列表[k文字][0].标记, "文字0");
  EXPECT_EQ(w->页.列表[k打印日期字段][0].标题, 今日日期文本());
  const 版面元素& total = w->页.列表[k合计字段][0];
  EXPECT_NEAR(total.左 + total.宽, 150, 1e-9);  // kept by its right edge
  const 版面元素& large = w->页.列表[k合计字段][1];
  EXPECT_NEAR(large.左 + large.宽, 180, 1e-9);  // also in a font of its own
  EXPECT_DOUBLE_EQ(large.字号, 14);
  EXPECT_EQ(w->页.列表[k条码][0].标记, "T");
  EXPECT_DOUBLE_EQ(w->页.列表[k条码][0].左, 5);
  // At the size of this designer's template, 2475 × 345 twips.
  EXPECT_NEAR(w->页.列表[k条码][0].宽, 2475 / 56.69, 1e-9);
  EXPECT_NEAR(w->页.列表[k条码][0].高, 345 / 56.69, 1e-9);
  EXPECT_EQ(w->页.列表[k明细项目][0].标题, "明细项目名称");
  int placed = 0;
  for (const auto& list : w->页.列表) placed += int(list.size());
  EXPECT_EQ(placed, 9);
}

// The hidden kind lists hold, per kind, each element's caption with its
// number, as a load creates them and as a deletion leaves them.
TEST_F(LegacyDesigner, TheKindListsFollowTheElementsOfThePage) {
  write("显示格式.INI", "210,297\r\n");
  write("显示格式Print.INI",
        "合同编号,1,-1,12.5,20.0,0,0,宋体,10.5,YYYY\r\n"
        "客户名称,1,-1,12.5,30.0,0,0,宋体,10.5,T\r\n"
        "线0,3,-1,10.0,20.0,190.0,20.0,,,\r\n"
        "文字0,4,-1,60.0,6.0,0,0,宋体,14,收款通知\r\n"
        "打印日期,6,-1,150.0,10.0,0,0,宋体,9,T\r\n"
        "条码,9,-1,5.0,5.0,0,0,,,T\r\n"
        "隐藏字段,1,0,1.0,1.0,0,0,宋体,9,T\r\n");
  load("显示格式");
  const auto entries = [&](int k) {
    QStringList out;
    for (int i = 0; i < w->List6[size_t(k)]->count(); ++i) {
      const QListWidgetItem* it = w->List6[size_t(k)]->item(i);
      out << it->text() + "=" + QString::number(it->data(Qt::UserRole).toInt());
    }
    return out;
  };
  for (QListWidget* l : w->List6) EXPECT_FALSE(l->isVisibleTo(w));
  EXPECT_EQ(entries(0), QStringList({"合同编号=1", "客户名称=2"}));  // the hidden field has none
  EXPECT_EQ(entries(1), QStringList());
  EXPECT_EQ(entries(2), QStringList({"收款通知=1"}));  // a free text by its text
  EXPECT_EQ(entries(4), QStringList({今日日期文本() + "=1"}));
  EXPECT_EQ(entries(7), QStringList({"条码=1"}));
  for (int k : {3, 5, 6, 8}) EXPECT_EQ(entries(k), QStringList()) << k;

  // The first field deleted: the second keeps its number.
  w->元素按下(w->页.列表[k单据字段][0].uid, Qt::LeftButton, Qt::NoModifier, 0, 0);
  w->松开();
  w->删除_Click();
  EXPECT_EQ(entries(0), QStringList({"客户名称=2"}));

  // Another format loaded: nothing of the first stays.
  write("单项格式Print.INI", "合计金额,7,-1,150.0,90.0,0,0,宋体,9,C\r\n");
  load("单项格式");
  EXPECT_EQ(entries(5), QStringList({"合计金额=1"}));
  for (int k : {0, 1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(entries(k), QStringList()) << k;
}

TEST_F(LegacyDesigner, AMalformedFileIsReportedByLineAndTheRestLoads) {
  write("单项格式.INI", "宽,长\r\n");
  write("单项格式Print.INI", "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n坏行,1\r\n线0,3,-1,.0,50.0,100.0,50.0,,,\r\n");
  MsgBoxScript boxes;
  boxes.expect("单项格式.INI 不是“宽,长”两个毫米数，按 100×100 显示。\n"
               "单项格式Print.INI 第 2 行不是完整的版面元素，未载入。",
               vbOK, "系统提示");
  load("单项格式");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->页.页宽, 100);
  EXPECT_EQ(read("单项格式.INI"), "宽,长\r\n");  // left for the user to mend
  EXPECT_EQ(w->页.列表[k单据字段].size(), 1u);
  ASSERT_EQ(w->页.列表[k线].size(), 1u);
  EXPECT_EQ(w->页.列表[k线][0].y1, 50);
  // The window goes on working.
  w->Toolbar1_ButtonClick("HJ");
  EXPECT_EQ(w->页.列表[k合计字段].size(), 1u);
}

TEST_F(LegacyDesigner, PickersFollowTheFormatKind) {
  load("单项格式");
  EXPECT_EQ(w->List3->count(), 20);
  EXPECT_EQ(w->List9->count(), 0);
  ASSERT_EQ(w->List7->count(), 4);
  EXPECT_EQ(w->List7->item(0)->text(), "00 无");
  EXPECT_EQ(w->List7->item(1)->text(), "01 租金");
  EXPECT_EQ(w->List7->item(3)->text(), "03 空调费");

  load("显示格式");
  ASSERT_EQ(w->List3->count(), 4);
  EXPECT_EQ(w->List3->item(3)->text(), "日期范围");
  EXPECT_EQ(w->List9->count(), 23);
  ASSERT_EQ(w->List7->count(), 2);
  EXPECT_EQ(w->List7->item(0)->text(), "物业费");
  EXPECT_EQ(w->List7->item(1)->text(), "租金");
}

// The corresponding-item picker is emptied only once the charge items have
// been read: a read that fails leaves the entries shown before.
TEST_F(LegacyDesigner, AFailedChargeItemReadKeepsTheCorrespondingItems) {
  load("单项格式");
  ASSERT_EQ(w->List7->count(), 4);
  t.db().exec("ALTER TABLE SetupSFXM RENAME TO SetupSFXM_停用");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // the read's error box
    load("显示格式");
    EXPECT_EQ(boxes.texts().size(), 1);
  }
  t.db().exec("ALTER TABLE SetupSFXM_停用 RENAME TO SetupSFXM");
  ASSERT_EQ(w->List7->count(), 4);
  EXPECT_EQ(w->List7->item(0)->text(), "00 无");
  EXPECT_EQ(w->List7->item(3)->text(), "03 空调费");
  EXPECT_EQ(w->Text1->text(), "显示格式");
  load("显示格式");
  ASSERT_EQ(w->List7->count(), 2);
  EXPECT_EQ(w->List7->item(0)->text(), "物业费");
}

// Items without a display name stand under no entry of a display-name
// format's picker: loading such a format says which; a per-item format lists
// them as it lists every item.
TEST_F(LegacyDesigner, ItemsWithoutADisplayNameAreNamedWhenADisplayNameFormatLoads) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('05', '停车费', NULL), ('04', '水费', '')");
  {
    MsgBoxScript boxes;
    boxes.expect("收费项目 04 水费、05 停车费 没有显示名称，对应项目中没有它们。", vbOK, "系统提示");
    load("显示格式");
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->List7->count(), 2);
  EXPECT_EQ(w->List7->item(0)->text(), "物业费");
  EXPECT_EQ(w->List7->item(1)->text(), "租金");
  EXPECT_TRUE(w->List8->isHidden());
  EXPECT_EQ(w->Command9->text(), "选择");
  {
    MsgBoxScript none;  // any box fails the test
    load("单项格式");
  }
  ASSERT_EQ(w->List7->count(), 6);
  EXPECT_EQ(w->List7->item(4)->text(), "04 水费");
  EXPECT_EQ(w->List7->item(5)->text(), "05 停车费");
}

// 划线(n) draws line n, lists 线n with n as its data and chooses it: the
// line's handles show and the line panel closes. The panel's 划线 takes the
// smallest number its list does not hold.
TEST_F(LegacyDesigner, DrawingLineNListsAndChoosesIt) {
  load("单项格式");
  w->Toolbar1_ButtonClick("Line");
  ASSERT_TRUE(w->PicLine->isVisible());
  w->划线(3);
  ASSERT_EQ(w->List4->count(), 1);
  EXPECT_EQ(w->List4->item(0)->text(), "线3");
  EXPECT_EQ(w->List4->item(0)->data(Qt::UserRole).toInt(), 3);
  EXPECT_EQ(w->List4->currentRow(), 0);
  ASSERT_EQ(w->页.列表[k线].size(), 1u);
  EXPECT_EQ(w->页.列表[k线][0].编号, 3);
  EXPECT_EQ(w->选中线, w->页.列表[k线][0].uid);
  EXPECT_TRUE(w->线手柄可见);
  EXPECT_FALSE(w->PicLine->isVisible());
  w->Toolbar1_ButtonClick("Line");
  w->Command5_Click(0);  // 1 is free
  w->Command5_Click(0);  // then 2
  QStringList entries;
  for (int i = 0; i < w->List4->count(); ++i) entries << w->List4->item(i)->text();
  EXPECT_EQ(entries.join(","), "线3,线1,线2");
  EXPECT_EQ(w->List4->currentItem()->text(), "线2");
}

TEST_F(LegacyDesigner, SavesTheLinesOfTheFileFormat) {
  load("单项格式");
  w->Text3[0]->setText("210");
  w->Text3[1]->setText("297");
  // Three lines and three free texts; the first of each is deleted.
  for (int i = 0; i < 3; ++i) w->Command5_Click(0);
  w->List4->setCurrentRow(0);
  w->Command5_Click(1);
  版面元素& l = w->页.列表[k线][0];
  l.x1 = 10, l.y1 = 20, l.x2 = 190, l.y2 = 20;
  for (int i = 0; i < 3; ++i) w->Toolbar1_ButtonClick("Caption");
  w->Text2->hide();
  w->元素按下(w->页.列表[k文字][0].uid, Qt::RightButton, Qt::NoModifier, 0, 0);
  w->删除_Click();
  w->页.列表[k文字][0].标题 = "收款人";
  w->页.列表[k文字][1].标题 = "a,b";  // written quoted, read back as it was

  w->List1->setCurrentRow(1);
  MsgBoxScript boxes;
  boxes.expect("请设置对应打印格式");
  w->放置字段(k单据字段, w->List1, {});
  // The type list pads each code to seven characters before its name.
  ASSERT_EQ(w->List5->count(), 9);
  EXPECT_EQ(w->List5->item(5)->text(), "C      货币");
  EXPECT_EQ(w->List5->item(8)->text(), "XZ     房屋性质");
  w->List5->setCurrentRow(6);
  w->Command6_Click();
  EXPECT_EQ(w->页.列表[k单据字段][0].标记, "L4");
  w->PicType->hide();
  版面元素& field = w->页.列表[k单据字段][0];
  field.左 = 12.34, field.上 = 5, field.字体 = "宋体", field.字号 = 10.5, field.标记 = "T";
  w->Toolbar1_ButtonClick("HJ");
  版面元素& total = w->页.列表[k合计字段][0];
  total.左 = 100, total.上 = .5, total.宽 = 20;
  save();
  EXPECT_TRUE(boxes.done());  // no message after a save

  EXPECT_EQ(read("单项格式.INI"), "210,297\r\n");
  const QStringList lines = read("单项格式Print.INI").split("\r\n");
  ASSERT_EQ(lines.size(), 7) << read("单项格式Print.INI").toStdString();
  EXPECT_EQ(lines[0], "合同编号,1,-1,12.3,5.0,0,0,宋体,10.5,T");
  EXPECT_EQ(lines[1], "线0,3,-1,10.0,20.0,190.0,20.0,,,");
  EXPECT_TRUE(lines[2].startsWith("线1,3,-1,"));
  EXPECT_TRUE(lines[3].startsWith("文字0,4,-1,")) << lines[3].toStdString();
  EXPECT_TRUE(lines[3].endsWith(",收款人"));
  EXPECT_TRUE(lines[4].startsWith("文字1,4,-1,"));
  EXPECT_TRUE(lines[4].endsWith(",\"a,b\""));
  EXPECT_TRUE(lines[5].startsWith("合计金额,7,-1,120.0,.5,0,0,宋体,9,C")) << lines[5].toStdString();
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(rows("单项格式"), 1);

  // Loaded again, the page saves the same lines.
  const std::vector<通知单元素信息> before = w->页.记录();
  load("单项格式");
  EXPECT_EQ(w->页.列表[k文字][1].标题, "a,b");
  const std::vector<通知单元素信息> after = w->页.记录();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(布局文件行(after[i]), 布局文件行(before[i])) << i;
  }
}

TEST_F(LegacyDesigner, LinesTheDesignerDoesNotShowStayInTheFile) {
  write("单项格式Print.INI", "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n备用,1,0,3.0,3.0,0,0,宋体,9,T\r\n");
  load("单项格式");
  w->页.列表[k单据字段][0].左 = 20;
  save();
  EXPECT_EQ(read("单项格式Print.INI"), "客户名称,1,-1,20.0,10.0,0,0,宋体,9,T\r\n备用,1,0,3.0,3.0,0,0,宋体,9,T\r\n");
}

TEST_F(LegacyDesigner, ANewNameGetsOneRowBeforeItsFiles) {
  load("单项格式");
  w->Toolbar1_ButtonClick("DX");
  w->Text1->setText("新收款格式");
  save();
  EXPECT_TRUE(QFile::exists(path("新收款格式Print.INI")));
  EXPECT_EQ(read("新收款格式.INI"), "100,100\r\n");
  EXPECT_EQ(rows("新收款格式"), 1);
  EXPECT_TRUE(t.db().scalar("SELECT 按显示名 FROM 通知单类型 WHERE 类型名称 = '新收款格式'").isNull());
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM 通知单使用部门设置 u JOIN 通知单类型 t ON t.ID = u.通知单类型ID "
                             "WHERE t.类型名称 = '新收款格式'"));
  EXPECT_EQ(w->List8->findItems("新收款格式", Qt::MatchExactly).size(), 1);
  save();  // the format it now is: no question, no second row
  EXPECT_EQ(rows("新收款格式"), 1);
  EXPECT_EQ(w->List8->findItems("新收款格式", Qt::MatchExactly).size(), 1);

  // The row comes first: an element file that cannot be written leaves the
  // row and the listed name, and the paper file written before it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("坏格式Print.INI"));
  user::type(w->Text1, "坏格式");
  {
    MsgBoxScript boxes;
    boxes.expect("无法写入 坏格式Print.INI，版面未保存。", vbOK, "系统提示");
    key("SAVE");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(rows("坏格式"), 1);
  EXPECT_EQ(w->List8->findItems("坏格式", Qt::MatchExactly).size(), 1);
  EXPECT_EQ(read("坏格式.INI"), "100,100\r\n");
  // The paper file goes before the element file: when it cannot be written
  // the element file is not written either.
  ASSERT_TRUE(QDir(dir.path()).mkdir("坏纸张.INI"));
  user::type(w->Text1, "坏纸张");
  {
    MsgBoxScript boxes;
    boxes.expect("无法写入 坏纸张.INI，纸张尺寸未保存。", vbOK, "系统提示");
    key("SAVE");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(rows("坏纸张"), 1);
  EXPECT_FALSE(QFile::exists(path("坏纸张Print.INI")));
}

// A name the format list holds writes no row, also when the format's row has
// gone from the database since the window opened.
TEST_F(LegacyDesigner, ANameTheListHoldsWritesNoRow) {
  load("单项格式");
  key("HJ");
  t.db().exec("DELETE FROM 通知单使用部门设置 WHERE 通知单类型ID IN (SELECT ID FROM 通知单类型 WHERE 类型名称 = '单项格式')");
  t.db().exec("DELETE FROM 通知单类型 WHERE 类型名称 = '单项格式'");
  MsgBoxScript none;
  key("SAVE");
  EXPECT_TRUE(none.done());
  EXPECT_EQ(rows("单项格式"), 0);
  EXPECT_TRUE(read("单项格式Print.INI").startsWith("合计金额,7,-1,"));
  EXPECT_EQ(w->List8->findItems("单项格式", Qt::MatchExactly).size(), 1);
}

TEST_F(LegacyDesigner, NamesThatCannotNameAFileAreRefused) {
  load("单项格式");
  struct Case {
    QString name, message;
  };
  const std::vector<Case> cases = {
      {"", "请输入通知单格式名称！"},
      {"a/b", "通知单格式名称不能含有 \\ / : * ? \" < > | 等字符！"},
      {"格式?", "通知单格式名称不能含有 \\ / : * ? \" < > | 等字符！"},
  };
  for (const Case& c : cases) {
    w->Text1->setText(c.name);
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK, "系统提示");
    save();
    EXPECT_TRUE(boxes.done()) << c.name.toStdString();
    EXPECT_EQ(rows(c.name), 0) << c.name.toStdString();
  }
  EXPECT_FALSE(QFile::exists(path(".INI")));
  EXPECT_FALSE(QFile::exists(path("Print.INI")));
  EXPECT_EQ(w->List8->count(), 3);
}

// The name is taken as typed: one that differs from a listed format only by
// a blank or a point at an end is a format of its own, with its own files
// (the name is followed by ".INI" or "Print.INI") and its own row.
TEST_F(LegacyDesigner, ANameWithABlankOrPointAtAnEndIsANewFormat) {
  load("单项格式");
  key("DX");
  for (const QString& name : {QString("单项格式 "), QString(" 单项格式"), QString("单项格式."), QString("  ")}) {
    user::type(w->Text1, name);
    MsgBoxScript boxes;
    key("SAVE");
    EXPECT_TRUE(boxes.calls().empty()) << name.toStdString() << boxes.texts().join("|").toStdString();
    EXPECT_EQ(rows(name), 1) << name.toStdString();
    EXPECT_EQ(w->List8->findItems(name, Qt::MatchExactly).size(), 1) << name.toStdString();
    EXPECT_EQ(read(name + ".INI"), "100,100\r\n") << name.toStdString();
    EXPECT_TRUE(read(name + "Print.INI").startsWith("合计金额(大写),8,-1,")) << name.toStdString();
  }
  EXPECT_EQ(rows("单项格式"), 1);
  // Chosen in the list, such a format loads from its own files.
  load("单项格式 ");
  EXPECT_EQ(w->Text1->text(), "单项格式 ");
  EXPECT_EQ(w->页.列表[k大写金额字段].size(), 1u);
}

TEST_F(LegacyDesigner, PaperTextsAreSavedAsTyped) {
  load("单项格式");
  w->Text3[0]->setText("0");
  w->Text3[1]->setText("长");
  save();  // no question, no refusal: the printers refuse such a size later
  EXPECT_EQ(read("单项格式.INI"), "0,长\r\n");
  // Blanks typed around a number stay in the file.
  w->Text3[0]->setText(" 210 ");
  w->Text3[1]->setText("297 ");
  save();
  EXPECT_EQ(read("单项格式.INI"), " 210 ,297 \r\n");
  w->Text3[0]->setText("0");
  w->Text3[1]->setText("长");
  EXPECT_TRUE(QFile::exists(path("单项格式Print.INI")));
  // Confirming them leaves the page at the size it had.
  w->Command1_Click();
  EXPECT_EQ(w->页.页宽, 100);
  EXPECT_EQ(w->页.页长, 100);
}

TEST_F(LegacyDesigner, SavingUnderAnExistingNameReplacesItsFilesWithoutAsking) {
  write("显示格式Print.INI", "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n");
  write("显示格式.INI", "180,90\r\n");
  load("单项格式");
  w->Toolbar1_ButtonClick("HJ");
  for (const QString name : {"显示格式", "别部格式"}) {
    w->Text1->setText(name);
    MsgBoxScript none;  // any box fails the test
    save();
    EXPECT_TRUE(none.done()) << name.toStdString();
    EXPECT_TRUE(read(name + "Print.INI").startsWith("合计金额,7,-1,")) << name.toStdString();
    EXPECT_EQ(read(name + ".INI"), "100,100\r\n");
    EXPECT_EQ(rows(name), 1) << name.toStdString();
  }
}

TEST_F(LegacyDesigner, PickersPanelsAndPressesAsTheOlderDesignerDoes) {
  load("单项格式");
  // The paper panel has only 确定.
  QStringList paperButtons;
  for (auto* b : w->PicZhiZhang->findChildren<QPushButton*>()) paperButtons << b->text();
  EXPECT_EQ(paperButtons, QStringList{"确定"});

  // A picker with nothing chosen adds an element with an empty caption.
  w->Toolbar1_ButtonClick("Inf");
  w->List2->setCurrentRow(-1);
  w->放置字段(k管理处信息, w->List2, "T");
  ASSERT_EQ(w->页.列表[k管理处信息].size(), 1u);
  EXPECT_EQ(w->页.列表[k管理处信息][0].标题, "");
  EXPECT_EQ(w->页.列表[k管理处信息][0].标记, "T");

  // The type panel with no entry chosen empties the tag.
  {
    MsgBoxScript boxes;
    boxes.expect("请设置对应打印格式");
    w->List1->setCurrentRow(1);
    w->放置字段(k单据字段, w->List1, {});
    EXPECT_TRUE(boxes.done());
  }
  w->List5->setCurrentRow(5);
  w->Command6_Click();
  EXPECT_EQ(w->当前()->标记, "C");
  w->PicType->show();
  w->List5->setCurrentRow(-1);
  w->Command6_Click();
  EXPECT_EQ(w->当前()->标记, "");
  EXPECT_FALSE(w->PicType->isVisible());

  // The detail-list and text panels stay where they are; the others move.
  auto drag = [](QWidget* panel) {
    const QPoint before = panel->pos();
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    const QPointF to(45, 25);
    QMouseEvent move(QEvent::MouseMove, to, panel->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, panel->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    return panel->pos() - before;
  };
  for (QWidget* p : {static_cast<QWidget*>(w->picmxQD), static_cast<QWidget*>(w->PicTxt)}) {
    p->show();
    EXPECT_EQ(drag(p), QPoint(0, 0)) << p->objectName().toStdString();
  }
  w->PicLine->show();
  EXPECT_EQ(drag(w->PicLine), QPoint(40, 20));
}

TEST_F(LegacyDesigner, ARightPressSetsOnlyTheMenuItemsOfItsKind) {
  load("单项格式");
  auto place = [&](int kind, QListWidget* list) {
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // the type prompt of a document field
    list->setCurrentRow(0);
    w->放置字段(kind, list, {});
    return w->当前元素;
  };
  const quint64 field = place(k单据字段, w->List1);
  const quint64 office = place(k管理处信息, w->List2);
  const quint64 item = place(k收费项目字段, w->List3);
  w->PicType->hide();

  w->元素按下(field, Qt::RightButton, Qt::NoModifier, 0, 0);
  EXPECT_FALSE(w->设置对应项目->isVisible());
  EXPECT_TRUE(w->设置类型->isEnabled());
  EXPECT_FALSE(w->编辑文字->isEnabled());
  // An office field disables the item but leaves it hidden as it was.
  w->元素按下(office, Qt::RightButton, Qt::NoModifier, 0, 0);
  EXPECT_FALSE(w->设置对应项目->isVisible());
  EXPECT_FALSE(w->设置对应项目->isEnabled());
  EXPECT_FALSE(w->设置类型->isEnabled());
  EXPECT_EQ(w->当前元素, field);  // the menu acts on the element made current before
  // A charge-item field shows and enables it again.
  w->元素按下(item, Qt::RightButton, Qt::NoModifier, 0, 0);
  EXPECT_TRUE(w->设置对应项目->isVisible());
  EXPECT_TRUE(w->设置对应项目->isEnabled());
  // A total sets neither: the item keeps what the charge-item field gave it.
  w->Toolbar1_ButtonClick("HJ");
  const quint64 total = w->当前元素;
  w->元素按下(total, Qt::RightButton, Qt::NoModifier, 0, 0);
  EXPECT_TRUE(w->设置对应项目->isVisible());
  EXPECT_TRUE(w->设置对应项目->isEnabled());
  EXPECT_FALSE(w->设置类型->isEnabled());
}

// A right press on the page: on a label outside the group the menu is the
// element menu and the current element stays the one made current before
// (a document field's press makes it current); on a member of the group it
// is the alignment menu, for the member pressed.
TEST_F(LegacyDesigner, ARightPressOnTheUngroupedLabelLeavesTheCurrentElement) {
  load("单项格式");
  w->Toolbar1_ButtonClick("HJ");
  const quint64 total = w->当前元素;
  w->Toolbar1_ButtonClick("DX");
  const quint64 words = w->当前元素;
  {
    MsgBoxScript boxes;
    boxes.expect("请设置对应打印格式");
    w->List1->setCurrentRow(1);
    w->放置字段(k单据字段, w->List1, {});
  }
  const quint64 field = w->当前元素;
  w->PicType->hide();
  // Apart, so that each press finds its own element.
  w->页.查找(total)->左 = 10, w->页.查找(total)->上 = 10;
  w->页.查找(words)->左 = 10, w->页.查找(words)->上 = 40;
  w->页.查找(field)->左 = 10, w->页.查找(field)->上 = 70;
  const auto press = [&](quint64 id, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) {
    const 版面元素& e = *w->页.查找(id);
    const double s = w->picPrint->logicalDpiX() / 25.4;
    const QPointF at((e.左 + 1) * s, (e.上 + 1) * s);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->picPrint->mapToGlobal(at), b, b, m);
    QApplication::sendEvent(w->picPrint, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->picPrint->mapToGlobal(at), b, Qt::NoButton, m);
    QApplication::sendEvent(w->picPrint, &up);
  };
  press(total, Qt::LeftButton);
  ASSERT_EQ(w->当前元素, total);
  press(words, Qt::RightButton);
  EXPECT_EQ(w->上次菜单, w->右键);
  EXPECT_EQ(w->当前元素, total);
  press(field, Qt::RightButton);
  EXPECT_EQ(w->当前元素, field);
  // A member of the group becomes current for the alignment menu.
  press(words, Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_TRUE(w->页.查找(words)->加框);
  press(words, Qt::RightButton);
  EXPECT_EQ(w->上次菜单, w->格式);
  EXPECT_EQ(w->当前元素, words);
}

TEST_F(LegacyDesigner, AModifierPressLeavesTheCurrentElementAndAGroupDragSkipsItsNamesakes) {
  load("单项格式");
  w->Toolbar1_ButtonClick("HJ");
  const quint64 a = w->当前元素;
  w->Toolbar1_ButtonClick("HJ");
  const quint64 b = w->当前元素;  // another total, captioned as the first
  w->Toolbar1_ButtonClick("DX");
  const quint64 words = w->当前元素;
  ASSERT_NE(w->页.查找(a)->标题, w->页.查找(words)->标题);
  ASSERT_EQ(w->页.查找(a)->标题, w->页.查找(b)->标题);

  for (auto mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    w->picPrint_Click();
    w->当前元素 = words;
    w->元素按下(a, Qt::LeftButton, mod, 0, 0);
    EXPECT_EQ(w->当前元素, words);  // joined the group, not made current
    EXPECT_TRUE(w->页.查找(a)->加框);
  }
  w->元素按下(words, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  ASSERT_EQ(w->选中元素组.size(), 2u);

  // Dragging b moves the group's members, except those captioned as b.
  const double aLeft = w->页.查找(a)->左, wordsLeft = w->页.查找(words)->左;
  const 版面元素 bAt = *w->页.查找(b);
  w->元素按下(b, Qt::LeftButton, Qt::NoModifier, bAt.左 + 1, bAt.上 + 1);
  EXPECT_EQ(w->当前元素, b);
  w->元素移动(bAt.左 + 6, bAt.上 + 1);
  w->松开();
  EXPECT_NEAR(w->页.查找(b)->左, bAt.左 + 5, 1e-6);
  EXPECT_NEAR(w->页.查找(words)->左, wordsLeft + 5, 1e-6);
  EXPECT_NEAR(w->页.查找(a)->左, aLeft, 1e-6);

  // A document field becomes current even with a modifier.
  {
    MsgBoxScript boxes;
    boxes.expect("请设置对应打印格式");
    w->List1->setCurrentRow(1);
    w->放置字段(k单据字段, w->List1, {});
  }
  const quint64 field = w->当前元素;
  w->当前元素 = words;
  w->元素按下(field, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  EXPECT_EQ(w->当前元素, field);
}

TEST_F(LegacyDesigner, PaperPanelAppliesTheSizeAndWritesZhiZhang) {
  load("单项格式");
  w->Toolbar1_ButtonClick("ZhiZhang");
  EXPECT_TRUE(w->PicZhiZhang->isVisible());
  w->Text3[0]->setText("241");
  w->Text3[1]->setText("140");
  w->Command1_Click();
  EXPECT_FALSE(w->PicZhiZhang->isVisible());
  EXPECT_EQ(w->页.页宽, 241);
  EXPECT_EQ(w->页.页长, 140);
  EXPECT_EQ(read("ZhiZhang.INI"), "241,140\r\n");

  // Typed texts as the panel reads them: a leading number, 0 included; a
  // text without one, or a negative size, leaves the page as it was.
  struct Case {
    const char *width, *length;
    double 宽, 长;
  } cases[] = {
      {"0", "0", 0, 0}, {"210mm", "297", 210, 297}, {" 150.5", ".5", 150.5, 0.5},
      {"宽", "100", 150.5, 0.5}, {"-10", "100", 150.5, 0.5}, {"100", "9999999", 150.5, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.width);
    key("ZhiZhang");
    ASSERT_TRUE(w->PicZhiZhang->isVisible());
    user::type(w->Text3[0], k.width);
    user::type(w->Text3[1], k.length);
    press(w->PicZhiZhang, "确定");
    EXPECT_FALSE(w->PicZhiZhang->isVisible());
    EXPECT_DOUBLE_EQ(w->页.页宽, k.宽);
    EXPECT_DOUBLE_EQ(w->页.页长, k.长);
    EXPECT_EQ(read("ZhiZhang.INI"), QString(k.width) + "," + k.length + "\r\n");
  }
}

// The type panel after a document field keeps the type chosen last, so 确定
// gives the new field that type; 设置类型 finds the element's type and shows
// the panel where it stands, or brings it to the front when the type is not
// listed.
TEST_F(LegacyDesigner, TheTypePanelKeepsItsChoiceAndItsPlace) {
  load("单项格式");
  key("Fields");
  MsgBoxScript boxes;
  user::clickRow(w->List1, 1);
  boxes.expect("请设置对应打印格式");
  press(w->PicDanju, "选择");
  ASSERT_TRUE(boxes.done());
  ASSERT_TRUE(w->PicType->isVisible());
  user::clickRow(w->List5, 5);  // C 货币
  saveScreenshot(w, "legacy_designer_type_panel");
  press(w->PicType, "确定");
  EXPECT_EQ(w->当前()->标记, "C");
  const quint64 first = w->当前元素;
  user::clickRow(w->List1, 2);
  boxes.expect("请设置对应打印格式");
  press(w->PicDanju, "选择");
  ASSERT_TRUE(boxes.done());
  ASSERT_NE(w->当前元素, first);
  EXPECT_EQ(w->List5->currentRow(), 5);
  press(w->PicType, "确定");
  EXPECT_EQ(w->当前()->标记, "C");

  // 设置类型 on a field of a listed type: PicType stays behind the panel
  // shown over it; on a type the list lacks it comes to the front.
  key("Item");
  ASSERT_GT(stackIndex(w->PicXM), stackIndex(w->PicType));
  w->元素按下(w->当前元素, Qt::RightButton, Qt::NoModifier, 0, 0);  // the menu of a document field
  ASSERT_TRUE(w->设置类型->isEnabled());
  w->设置类型->trigger();
  EXPECT_TRUE(w->PicType->isVisible());
  EXPECT_EQ(w->List5->currentRow(), 5);
  EXPECT_LT(stackIndex(w->PicType), stackIndex(w->PicXM));
  press(w->PicType, "确定");
  w->页.查找(w->当前元素)->标记 = "c";  // a type in lower case is not listed
  w->元素按下(w->当前元素, Qt::RightButton, Qt::NoModifier, 0, 0);
  w->设置类型->trigger();
  EXPECT_EQ(w->List5->currentRow(), -1);
  EXPECT_GT(stackIndex(w->PicType), stackIndex(w->PicXM));
}

// Dragging a panel moves it and leaves its place among the panels.
TEST_F(LegacyDesigner, ADraggedPanelStaysBehindThePanelsOverIt) {
  key("Line");
  key("Fields");
  ASSERT_GT(stackIndex(w->PicDanju), stackIndex(w->PicLine));
  const QPoint before = w->PicLine->pos();
  const QPointF at(5, 5), to(25, 15);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->PicLine->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w->PicLine, &press);
  QMouseEvent move(QEvent::MouseMove, to, w->PicLine->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->PicLine, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, w->PicLine->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w->PicLine, &release);
  EXPECT_EQ(w->PicLine->pos() - before, QPoint(20, 10));
  EXPECT_GT(stackIndex(w->PicDanju), stackIndex(w->PicLine));
}

// The element-file panel of a format without an element file keeps what it
// showed; with no format named it shows the file Print.INI.
TEST_F(LegacyDesigner, TheTextPanelKeepsItsTextWhenTheFormatHasNoFile) {
  write("显示格式Print.INI", "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n");
  load("显示格式");
  key("Change");
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\n");
  key("Change");
  ASSERT_FALSE(w->PicTxt->isVisible());
  load("单项格式");  // no element file
  key("Change");
  EXPECT_EQ(w->Text4->toPlainText(), "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\n");
  key("Change");
  write("Print.INI", "联系电话,2,-1,40.0,14.0,0,0,宋体,9,T\r\n");
  user::type(w->Text1, "");
  key("Change");
  EXPECT_EQ(w->Text4->toPlainText(), "联系电话,2,-1,40.0,14.0,0,0,宋体,9,T\n");
}

// An alignment with nothing picked changes nothing, a drag under way
// included; with a group it aligns and ends the drag.
TEST_F(LegacyDesigner, AlignmentWithoutAGroupLeavesTheDrag) {
  const auto [total, words] = totalAndWords();
  w->元素按下(words, Qt::LeftButton, Qt::NoModifier, 11, w->页.查找(words)->上 + 1);  // pressed, not released
  ASSERT_TRUE(w->拖动中);
  w->左对齐->trigger();
  EXPECT_TRUE(w->拖动中);
  EXPECT_DOUBLE_EQ(w->页.查找(total)->左, 50);
  w->松开();
  w->元素按下(total, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  w->元素按下(words, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  w->当前元素 = words;
  w->元素按下(words, Qt::LeftButton, Qt::NoModifier, 11, w->页.查找(words)->上 + 1);
  ASSERT_TRUE(w->拖动中);
  w->左对齐->trigger();
  EXPECT_FALSE(w->拖动中);
  EXPECT_DOUBLE_EQ(w->页.查找(total)->左, 10);
}

// The window's resize gives the viewport the window's width less 180 twips
// and its height less 1185; the element menus are pop-ups, not a menu bar.
TEST_F(LegacyDesigner, TheViewportFollowsTheWindowsSize) {
  EXPECT_FALSE(w->menuBar->isVisible());
  for (const QSize size : {QSize(1000, 680), QSize(1300, 760)}) {
    w->resize(size);
    QCoreApplication::processEvents();
    QWidget* b = w->body();
    const int H = b->height() + w->statusBar()->height();
    EXPECT_EQ(w->PicBOX->width(), b->width() - 180 / 15);
    EXPECT_EQ(w->PicBOX->x(), 90 / 15);
    EXPECT_GT(w->PicBOX->y(), w->Text1->geometry().bottom());
    EXPECT_EQ(w->PicBOX->height(), std::min(H - 1185 / 15, b->height() - w->PicBOX->y()));
    EXPECT_LE(w->PicBOX->geometry().bottom(), b->height());
    // The page is laid out in the viewport: the scroll bar at its right edge.
    EXPECT_EQ(w->VScroll1->x() + w->VScroll1->width(), w->PicBOX->width());
  }
}

// A page at most the viewport's width less 7 mm is centred without a scroll
// bar; a wider one stands at the left edge and scrolls in whole millimetres
// up to page width − viewport width + 7. The same holds for the heights.
TEST_F(LegacyDesigner, AFittingPageIsCentredAndAWiderOneScrollsSevenMillimetresInside) {
  w->resize(1000, 680);
  QCoreApplication::processEvents();
  const double s = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 25.4;
  const double W = w->PicBOX->width() / s, H = w->PicBOX->height() / s;
  ASSERT_GT(W, 60);
  ASSERT_GT(H, 60);
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{int(std::floor(W - 7)), int(std::ceil(H - 7)) + 3},
                       Case{int(std::ceil(W - 7)) + 40, int(std::floor(H - 7))}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    write("单项格式.INI", QString("%1,%2\r\n").arg(c.width).arg(c.height));
    load("单项格式");
    const bool wide = c.width > W - 7, tall = c.height > H - 7;
    ASSERT_NE(wide, tall);
    EXPECT_EQ(w->HScroll1->isVisible(), wide);
    EXPECT_EQ(w->VScroll1->isVisible(), tall);
    QScrollBar* bar = wide ? w->HScroll1 : w->VScroll1;
    const double page = wide ? c.width : c.height, view = wide ? W : H;
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), int(std::lround(page - view + 7)));
    EXPECT_EQ(bar->value(), 0);
    // The scrolling side starts at 0; the other is centred.
    if (wide) {
      EXPECT_EQ(w->picPrint->x(), 0);
      EXPECT_EQ(w->picPrint->y(), int((H - c.height) / 2 * s));
    } else {
      EXPECT_EQ(w->picPrint->y(), 0);
      EXPECT_EQ(w->picPrint->x(), int((W - c.width) / 2 * s));
    }
    // Scrolled to its end: the page's far edge 7 mm inside the viewport.
    ASSERT_GE(bar->maximum(), 3);
    bar->setValue(bar->maximum());
    EXPECT_EQ(wide ? w->picPrint->x() : w->picPrint->y(), int(-bar->maximum() * s));
  }
}

// The status bar's first panel is as wide as the window less 5975 twips: a
// wider window widens it alone, a narrower one narrows it.
TEST_F(LegacyDesigner, TheFirstStatusPanelIsTheWindowLess5975Twips) {
  const auto widths = [&] {
    QCoreApplication::processEvents();
    if (QLayout* l = w->statusBar()->layout()) l->activate();
    std::vector<int> out;
    for (QLabel* l : w->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      out.push_back(l->width());
    return out;
  };
  w->resize(1000, 680);
  const std::vector<int> before = widths();
  ASSERT_EQ(before.size(), 9u);
  EXPECT_EQ(before[0], w->body()->width() - twips::px(5975));
  for (size_t i = 1; i < before.size(); ++i) EXPECT_GT(before[0], before[i]) << i;
  w->resize(1200, 680);
  const std::vector<int> after = widths();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0], w->body()->width() - twips::px(5975));
  EXPECT_EQ(after[0] - before[0], 200);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
  // The window can be made narrow again.
  w->resize(700, 680);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->width(), 700);
  EXPECT_EQ(widths()[0], w->body()->width() - twips::px(5975));
}

// The alignment menu's two spacing items are there, never shown, and move
// nothing when triggered.
TEST_F(LegacyDesigner, TheSpacingItemsOfTheAlignmentMenuAreHiddenAndDoNothing) {
  const auto [total, words] = totalAndWords();
  w->元素按下(total, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  w->元素按下(words, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  QStringList seen;
  for (const char* caption : {"相同水平距离", "相同垂直距离"}) {
    auto* a = w->格式->findChild<QAction*>(QString::fromUtf8(caption));
    ASSERT_NE(a, nullptr) << caption;
    seen << a->text();
    EXPECT_FALSE(a->isVisible());
    a->trigger();
  }
  EXPECT_EQ(seen, (QStringList{"相同水平距离", "相同垂直距离"}));
  EXPECT_DOUBLE_EQ(w->页.查找(words)->左, 10);
  EXPECT_DOUBLE_EQ(w->页.查找(total)->左, 50);
}

// The in-place editor selects its whole text each time it gets the focus,
// so the next key typed replaces it.
TEST_F(LegacyDesigner, TheTextEditorSelectsItsWholeTextWhenTheFocusComesBack) {
  w->Toolbar1_ButtonClick("Caption");
  ASSERT_TRUE(w->Text2->isVisibleTo(w));
  w->Text2->setText("客户联");
  w->Text2_Change();
  w->Text2->setCursorPosition(1);
  ASSERT_FALSE(w->Text2->hasSelectedText());
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(w->Text2, &in);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->Text2->selectedText(), "客户联");
}

// A failure while the window reads its formats ends the load without a
// message; the window opens with its pickers.
TEST_F(LegacyDesigner, AFailedLoadEndsSilently) {
  windowRegistry().closeAll();
  t.db().exec("DROP TABLE 通知单使用部门设置");
  MsgBoxScript none;  // any box fails the test
  open();
  EXPECT_TRUE(none.done());
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(w->List8->count(), 0);
  EXPECT_EQ(w->List1->count(), 12);
}

TEST_F(LegacyDesigner, ToolbarKeysTogglePanelsWhereTheyWereLeft) {
  w->Toolbar1_ButtonClick("Fields");
  ASSERT_TRUE(w->PicDanju->isVisible());
  w->PicDanju->move(20, 30);
  w->Toolbar1_ButtonClick("Fields");
  EXPECT_FALSE(w->PicDanju->isVisible());
  w->Toolbar1_ButtonClick("Fields");
  EXPECT_TRUE(w->PicDanju->isVisible());
  EXPECT_EQ(w->PicDanju->pos(), QPoint(20, 30));
  // Without a format chosen the toolbar adds all the same; 预览 does nothing.
  w->Toolbar1_ButtonClick("PR");
  w->Toolbar1_ButtonClick("HJ");
  w->Toolbar1_ButtonClick("HJ");
  ASSERT_EQ(w->页.列表[k合计字段].size(), 2u);
  EXPECT_EQ(w->页.列表[k合计字段][1].编号, 2);
  EXPECT_EQ(w->当前元素, w->页.列表[k合计字段][1].uid);
  w->Toolbar1_ButtonClick("DYRQ");
  EXPECT_EQ(w->当前()->标题, 今日日期文本());
  EXPECT_EQ(w->当前()->标记, "T");
}

// 文字输入 adds free text 1, tagged 文字1, with the in-place editor open over
// it and its text selected: what is typed replaces it, Enter takes it. The
// hidden registry keeps the text the element was added with.
TEST_F(LegacyDesigner, AFreeTextTypedOverKeepsItsRegistryEntry) {
  key("Caption");
  const 版面元素* e = w->当前();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->类别, k文字);
  EXPECT_EQ(e->编号, 1);
  EXPECT_EQ(e->标记, "文字1");
  ASSERT_TRUE(w->Text2->isVisible());
  EXPECT_EQ(w->Text2->selectedText(), "请输入文字");
  EXPECT_EQ(QApplication::focusWidget(), w->Text2);
  QApplication::processEvents();  // the editor has taken the focus before a key is typed
  EXPECT_EQ(w->Text2->selectedText(), "请输入文字");
  user::typeKeys("收款人");
  user::press(Qt::Key_Return, "\r");
  EXPECT_FALSE(w->Text2->isVisible());
  EXPECT_EQ(w->当前()->标题, "收款人");
  ASSERT_EQ(w->List6[2]->count(), 1);
  EXPECT_EQ(w->List6[2]->item(0)->text(), "请输入文字");
  EXPECT_EQ(w->List6[2]->item(0)->data(Qt::UserRole).toInt(), 1);
}

// 编辑配置文件 shows the element file of the name typed in Text1; 保存
// writes the panel's text, line by line as it stands, into the element file
// of the format chosen in the list, and loads that format again.
TEST_F(LegacyDesigner, TheTextPanelSavesIntoTheFormatChosenInTheList) {
  write("显示格式Print.INI", "区域名称,2,-1,30.0,8.0,0,0,宋体,9,T\r\n");
  write("单项格式Print.INI", "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n");
  load("显示格式");
  user::type(w->Text1, "单项格式");
  key("Change");
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\n");
  // Saved straight away: the typed name's lines go to the chosen format.
  press(w->PicTxt, "保存");
  EXPECT_EQ(read("显示格式Print.INI"), "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n");
  EXPECT_EQ(read("单项格式Print.INI"), "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n");
  EXPECT_EQ(w->Text1->text(), "显示格式");
  EXPECT_EQ(w->页.列表[k单据字段].size(), 1u);
  EXPECT_EQ(w->页.列表[k管理处信息].size(), 0u);
  EXPECT_TRUE(w->PicTxt->isVisible());

  // A text whose last line break was taken away is written whole, followed
  // by one CR LF.
  typeLines(w->Text4, {"区域名称,2,-1,40.0,8.0,0,0,宋体,9,T", "联系电话,2,-1,40.0,14.0,0,0,宋体,9,T"});
  press(w->PicTxt, "保存");
  EXPECT_EQ(read("显示格式Print.INI"), "区域名称,2,-1,40.0,8.0,0,0,宋体,9,T\r\n联系电话,2,-1,40.0,14.0,0,0,宋体,9,T\r\n");
  EXPECT_EQ(w->页.列表[k管理处信息].size(), 2u);

  // With the text box empty nothing is written, and the chosen format is
  // loaded all the same: an element added since is gone.
  key("HJ");
  ASSERT_EQ(w->页.列表[k合计字段].size(), 1u);
  user::type(w->Text4, "");
  ASSERT_TRUE(w->Text4->toPlainText().isEmpty());
  press(w->PicTxt, "保存");
  EXPECT_TRUE(read("显示格式Print.INI").contains("联系电话,2,-1,40.0,14.0"));
  EXPECT_EQ(w->页.列表[k合计字段].size(), 0u);
  EXPECT_EQ(w->页.列表[k管理处信息].size(), 2u);

  // The lines are not looked at: lines that are no elements are written as
  // they stand.
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // what the loading says of the lines it cannot read
    typeLines(w->Text4, {"区域名称,2,-1,40.0,8.0,0,0,宋体,9,T", "坏行", "", "联系电话,2"});
    press(w->PicTxt, "保存");
  }
  EXPECT_EQ(read("显示格式Print.INI"), "区域名称,2,-1,40.0,8.0,0,0,宋体,9,T\r\n坏行\r\n\r\n联系电话,2\r\n");
  press(w->PicTxt, "退出");
  EXPECT_FALSE(w->PicTxt->isVisible());
}

// With no format chosen in the list, 保存 of the text panel has no file to
// write: nothing is written and the page stays.
TEST_F(LegacyDesigner, TheTextPanelWithoutAChosenFormatWritesNothing) {
  write("单项格式Print.INI", "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n");
  ASSERT_EQ(w->List8->currentRow(), -1);
  user::type(w->Text1, "单项格式");
  key("Change");
  ASSERT_TRUE(w->PicTxt->isVisible());
  key("HJ");
  typeLines(w->Text4, {"客户名称,1,-1,50.0,10.0,0,0,宋体,9,T", ""});
  press(w->PicTxt, "保存");
  EXPECT_EQ(read("单项格式Print.INI"), "客户名称,1,-1,10.0,10.0,0,0,宋体,9,T\r\n");
  EXPECT_FALSE(QFile::exists(path("Print.INI")));
  EXPECT_EQ(w->页.列表[k合计字段].size(), 1u);
}

TEST_F(LegacyDesigner, ExitClosesAtOnceAndWhatWasNotSavedIsGone) {
  load("单项格式");
  w->Toolbar1_ButtonClick("HJ");
  w->Text3[0]->setText("120");
  {
    MsgBoxScript none;  // any box fails the test
    w->Toolbar1_ButtonClick("Exit");
    EXPECT_TRUE(none.done());
  }
  EXPECT_FALSE(isOpen());
  EXPECT_FALSE(QFile::exists(path("单项格式Print.INI")));
  EXPECT_EQ(read("单项格式.INI"), "100,100\r\n");
}

TEST_F(LegacyDesigner, DeletedElementsAreDroppedEverywhere) {
  load("单项格式");
  // Three totals; the middle one deleted; the next one takes its number.
  for (int i = 0; i < 3; ++i) w->Toolbar1_ButtonClick("HJ");
  const quint64 second = w->页.列表[k合计字段][1].uid;
  w->元素按下(second, Qt::LeftButton, Qt::NoModifier, 0, 0);
  w->松开();
  w->删除_Click();
  EXPECT_EQ(w->当前元素, 0u);
  EXPECT_FALSE(w->选择标记可见);
  w->Toolbar1_ButtonClick("HJ");
  EXPECT_EQ(w->当前()->编号, 2);
  w->Toolbar1_ButtonClick("HJ");
  EXPECT_EQ(w->当前()->编号, 4);

  // A group member deleted, then aligning does nothing.
  w->Toolbar1_ButtonClick("DX");
  版面元素& words = *w->页.查找(w->当前元素);
  words.左 = 10;
  const quint64 wordsId = words.uid;
  const quint64 total = w->页.列表[k合计字段][0].uid;
  w->页.查找(total)->左 = 50;
  w->元素按下(total, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  w->元素按下(wordsId, Qt::LeftButton, Qt::ShiftModifier, 0, 0);
  ASSERT_EQ(w->选中元素组.size(), 2u);
  // A right press on a group member opens 格式 and makes it current; 删除
  // then removes that element, whatever kind was current before.
  w->元素按下(total, Qt::RightButton, Qt::NoModifier, 0, 0);
  EXPECT_EQ(w->上次菜单, w->格式);
  w->删除_Click();
  EXPECT_EQ(w->页.查找(total), nullptr);
  EXPECT_NE(w->页.查找(wordsId), nullptr);
  EXPECT_EQ(w->页.列表[k合计字段].size(), 3u);
  w->对齐_Click(版面::左对齐);
  EXPECT_DOUBLE_EQ(w->页.查找(wordsId)->左, 10);

  // The in-place editor closes when another element is pressed.
  w->Toolbar1_ButtonClick("Caption");
  ASSERT_TRUE(w->Text2->isVisibleTo(w));
  const quint64 text = w->当前元素;
  w->元素按下(wordsId, Qt::LeftButton, Qt::NoModifier, 0, 0);
  w->松开();
  EXPECT_FALSE(w->Text2->isVisibleTo(w));
  EXPECT_EQ(w->页.查找(wordsId)->标题, "合计金额(大写)");
  EXPECT_EQ(w->页.查找(text)->标题, "请输入文字");

  // A deleted line: its handles are hidden and no longer act.
  w->Command5_Click(0);
  ASSERT_TRUE(w->线手柄可见);
  const 版面元素 line = w->页.列表[k线][0];
  w->Toolbar1_ButtonClick("Line");
  w->List4->setCurrentRow(0);
  w->Command5_Click(1);
  EXPECT_FALSE(w->线手柄可见);
  w->手柄按下(2, line.x2, line.y2);
  w->手柄移动(line.x2 + 10, line.y2 + 10);
  w->松开();
  EXPECT_TRUE(w->页.列表[k线].empty());
  EXPECT_EQ(w->List4->count(), 0);
}

TEST_F(LegacyDesigner, OpensByNameAndShowsADesignedPage) {
  write("显示格式.INI", "200,120\r\n");
  write("显示格式Print.INI",
        "文字0,4,-1,70.0,6.0,0,0,宋体,14,收款通知单\r\n合同编号,1,-1,12.0,20.0,0,0,宋体,10,T\r\n"
        "线0,3,-1,10.0,28.0,190.0,28.0,,,\r\n收费项目名称,5,-1,15.0,32.0,0,0,宋体,9,\r\n"
        "合计金额,7,-1,180.0,100.0,0,0,宋体,10,C\r\n");
  load("显示格式");
  w->Toolbar1_ButtonClick("Item");
  saveScreenshot(w, "legacy_designer");
  EXPECT_EQ(w->页.列表[k收费项目字段].size(), 1u);
}

TEST(LegacyDesignerNames, TwoWorkstationsRegisteringTheSameNameStoreItOnce) {
  TestDatabase t;
  constexpr int kNames = 10;
  QMutex lock;
  int added = 0, known = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (int i = 0; i < kNames; ++i) {
      const bool ok = 登记格式名称(db, QString("同名格式%1").arg(i));
      QMutexLocker hold(&lock);
      ++(ok ? added : known);
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(added, kNames);
  EXPECT_EQ(known, kNames);
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 LIKE '同名格式%'")), kNames);
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace

// The demo's file-kept formats, opened as 张明 of 商管一部.
TEST(LegacyDesignerDemo, BothFormatsLoadFromTheirFilesWithoutAComplaint) {
  TestDatabase t;
  ASSERT_TRUE(catalog::loadDemo(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k收款版面设计窗口)) register_windows(reg);
  auto* w = dynamic_cast<frm收款通知单格式设置*>(reg.get(k收款版面设计窗口));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  struct Case {
    QString name;
    bool byDisplayName;
    size_t chargeFields, detailFields, lines;
  };
  for (const Case& c : {Case{"物业收款通知单", true, 5, 3, 2}, Case{"租金收款通知单", false, 4, 0, 2}}) {
    const auto found = w->List8->findItems(c.name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << c.name.toStdString();
    EXPECT_EQ(found.first()->data(Qt::UserRole).toInt() != 0, c.byDisplayName);
    MsgBoxScript boxes;  // strict: a box would fail the test
    // Choosing an entry runs the list's click; the entry already current
    // is clicked again.
    if (w->List8->currentItem() != found.first()) w->List8->setCurrentItem(found.first());
    else w->List8_Click();
    EXPECT_EQ(w->页.页宽, 210);
    EXPECT_EQ(w->页.页长, 140);
    EXPECT_EQ(w->页.列表[k收费项目字段].size(), c.chargeFields) << c.name.toStdString();
    EXPECT_EQ(w->页.列表[k明细项目].size(), c.detailFields);
    EXPECT_EQ(w->页.列表[k线].size(), c.lines);
    EXPECT_EQ(w->页.列表[k合计字段].size(), 1u);
    EXPECT_EQ(w->页.列表[k大写金额字段].size(), 1u);
    EXPECT_EQ(w->页.列表[k打印日期字段].size(), 1u);
    // The demo's lines are the lines the designer writes.
    const QStringList lines = textfile::readText(布局文件(w->程序目录, c.name)).split("\r\n", Qt::SkipEmptyParts);
    const std::vector<通知单元素信息> records = w->页.记录();
    ASSERT_EQ(size_t(lines.size()), records.size());
    QStringList written;
    for (const 通知单元素信息& r : records) written << 布局文件行(r);
    QStringList sortedLines = lines, sortedWritten = written;
    sortedLines.sort();
    sortedWritten.sort();
    EXPECT_EQ(sortedWritten.join("\n").toStdString(), sortedLines.join("\n").toStdString()) << c.name.toStdString();
    saveScreenshot(w, "legacy_designer_demo_" + c.name);
  }
  // Saved under a new name, the layout gets its row and its files.
  w->Text1->setText("演示新格式");
  w->Toolbar1_ButtonClick("SAVE");
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '演示新格式'")), 1);
  EXPECT_TRUE(QFile::exists(布局文件(w->程序目录, "演示新格式")));
  QFile::remove(布局文件(w->程序目录, "演示新格式"));
  QFile::remove(纸张文件(w->程序目录, "演示新格式"));
  windowRegistry().closeAll();
  数据库连接 = Database();
}
