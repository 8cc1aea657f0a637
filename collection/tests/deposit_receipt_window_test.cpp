// The deposit receipt window: opened from the front desk, its office list of
// every property kind, the contract tree of a commercial office (only running,
// approved leases; overdue marked), the owner tree of any other office (units
// without owner refused), what choosing a payer fills in, an office without
// department clearing the payer, the searches, and the check for deposit items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include "collection/collection.h"
#include "collection/deposit_receipt_window.h"
#include "collection/front_desk_window.h"
#include "common/print_output.h"
#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

QVariant day(const QDate& d) { return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(QMetaType::fromType<QString>()); }

class DepositReceiptWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '晴廊公寓', 0, 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES ('04', '旧处', 1, 'D01', "
            "'2020-01-01 00:00:00')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('05', '别部', 1, 'D05')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('12', '晴廊无部门', 0)");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1009', '赵敏')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P02', 'D01', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P01', 'D01', '1009')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转账')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('10', '押金收据', '收据', 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('9', '收款收据', '收据', 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('11', '定额收据', '收据', 1)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('01', '增值税发票', '发票', 0)");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('31', '租赁押金', '押金', '2241')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('02', '物业合同')");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, 税号, 账号) VALUES ('K1', '星河公司', 'TAX1', NULL)");
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路88号', 'A座')", {}, "L_ID");
    const QDate today = Clock::today();
    contract("HT1", "星河公司", "K1", today, {}, "01", true);
    contract("HT2", "云海", "", today.addDays(1), {}, "01", true);
    contract("HT3", "在审", "", today.addDays(1), {}, "01", false);
    contract("HT4", "已止", "", today.addDays(1), today.addDays(-2), "01", true);
    contract("HT5", "物业", "", today.addDays(1), {}, "02", true);
    楼R = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('03', '1', '公寓1号楼')", {}, "L_ID");
    const qint64 s101 = db.insert("INSERT INTO 室表 (L_ID, 室, 字, 房屋性质) VALUES (?, '101', '室', '住宅')", {楼R}, "S_ID");
    db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '102')", {楼R}, "S_ID");
    业主 = db.insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '王一', '新进户')", {s101}, "ZH_ID");
    db.insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '旧主', '迁出')", {s101}, "ZH_ID");
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  void contract(const QString& no, const QString& who, const QString& customer, const QDate& end, const QDate& stopped,
                const QString& type, bool approved) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 客户编号, 座落, 终止日期, 合同中止日期, 流转结束日期, 流转通过) "
        "VALUES (?, '01', ?, ?, ?, ?, ?, ?, ?, ?)",
        {no, type, who, customer, "座落" + no, day(end), day(stopped), day(approved ? QDate(2025, 1, 1) : QDate()),
         approved ? 1 : 0});
    const qint64 s = t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {楼A, no}, "S_ID");
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, s});
  }
  frm押金收款处理* open() {
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm押金收款处理")) collection::register_windows(reg);
    auto* w = dynamic_cast<frm押金收款处理*>(reg.get("frm押金收款处理"));
    EXPECT_NE(w, nullptr);
    reg.show(w, OpenHow::Front);
    return w;
  }
  static QStringList texts(QTreeWidget* tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << (*it)->text(0);
    return out;
  }
  static QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  static QTreeWidgetItem* node(frm押金收款处理* w, const QString& text) {
    for (QTreeWidgetItem* n : w->树节点())
      if (n->text(0) == text) return n;
    return nullptr;
  }
  // A click on a tree node, as a person makes it: its group opened first.
  static void clickNode(frm押金收款处理* w, const QString& text) {
    QTreeWidgetItem* n = node(w, text);
    ASSERT_NE(n, nullptr) << text.toStdString();
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
    w->TreeView1->scrollToItem(n);
    sendClick(w->TreeView1->viewport(), w->TreeView1->visualItemRect(n).center());
  }

  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  qint64 楼A = 0, 楼R = 0, 业主 = 0;
};

// The layout follows the window's inner size W × H (the body above the
// status bar); 1 px = 15 twips, so the rules' 30, 45 and 40 twips are 2, 3
// and 2 px.
TEST_F(DepositReceiptWindow, ThePanelsFollowTheWindowsSize) {
  auto* w = open();
  for (const QSize size : {QSize(1280, 760), QSize(1600, 1000), QSize(1024, 700)}) {
    w->resize(size);
    QApplication::processEvents();
    const int W = w->body()->width(), H = w->body()->height();
    SCOPED_TRACE(QString("%1×%2").arg(W).arg(H).toStdString());
    ASSERT_LT(H, size.height()) << "the status bar lies below the body";
    const QRect title = w->Picture5->geometry(), left = w->Picture1->geometry(), main = w->Picture2->geometry(),
                bar = w->Picture3->geometry(), tree = w->TreeView1->geometry(), search = w->Picture9->geometry(),
                receipt = w->Picture4->geometry();
    EXPECT_EQ(title, QRect(0, 0, W, title.height()));
    EXPECT_EQ(left, QRect(0, title.height(), left.width(), H - title.height()));
    EXPECT_EQ(main, QRect(left.width(), title.height(), W - left.width() - 2, H - title.height() - bar.height()));
    EXPECT_EQ(bar, QRect(main.left(), title.height() + main.height(), W - left.width() - 2, bar.height()));
    EXPECT_EQ(bar.bottom(), H - 1);
    EXPECT_EQ(tree.height(), H - title.height() - tree.top() - 3 - search.height());
    EXPECT_EQ(search.topLeft(), QPoint(2, tree.bottom() + 1));
    EXPECT_EQ(search.bottom(), left.height() - 4);
    EXPECT_EQ(receipt.topLeft(), QPoint(0, (main.height() - receipt.height()) / 2));
    const QRect progress = w->ProgressBar1->geometry();
    EXPECT_EQ(progress.width(), bar.width() - 2 * progress.left());
    EXPECT_EQ(w->Command1->x(), (bar.width() - w->Command1->width()) / 2);
    EXPECT_EQ(w->Picture6->geometry(), QRect(0, 0, W, H));
    saveScreenshot(w, QString("deposit_receipt_window_%1").arg(size.width()));
  }
  // Too low for the main panel: its height stays, and the rules after it
  // still run.
  const int mainHeight = w->Picture2->height();
  w->resize(1100, w->Picture5->height() + w->Picture3->height() + 10);
  QApplication::processEvents();
  EXPECT_EQ(w->Picture2->height(), mainHeight);
  EXPECT_EQ(w->Picture2->width(), w->body()->width() - w->Picture1->width() - 2);
  EXPECT_EQ(w->Picture3->width(), w->body()->width() - w->Picture1->width() - 2);
  EXPECT_EQ(w->Command1->x(), (w->Picture3->width() - w->Command1->width()) / 2);
  EXPECT_EQ(w->Picture6->geometry(), w->body()->rect());
}

TEST_F(DepositReceiptWindow, OpensWithCurrentOfficesOfEveryKindAndReceiptTypes) {
  auto* w = open();
  EXPECT_EQ(w->windowTitle(), "押金收款处理");
  EXPECT_EQ(items(w->Combo1), (QStringList{"01 晴廊中心", "03 晴廊公寓"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(items(w->Combo3), (QStringList{"9 收款收据", "10 押金收据"}));
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_EQ(w->Combo2->currentText(), "现金");
  EXPECT_FALSE(w->Picture4->isEnabled());
  EXPECT_FALSE(w->Label12->isVisibleTo(w));
  EXPECT_EQ(w->DTPicker2->date(), Clock::today());
  // The receipt choice: type, book and number, each under its own label.
  QStringList labels;
  for (const QLabel* l : w->Picture4->findChildren<QLabel*>()) labels << l->text();
  for (const char* caption : {"票据类型", "票据簿", "票据编号"}) EXPECT_TRUE(labels.contains(caption)) << caption;
  EXPECT_FALSE(labels.contains("票据"));
}

TEST_F(DepositReceiptWindow, TheSpecialAuditRightListsEveryCurrentOffice) {
  专项审核权限 = true;
  auto* w = open();
  EXPECT_EQ(items(w->Combo1), (QStringList{"01 晴廊中心", "03 晴廊公寓", "05 别部", "12 晴廊无部门"}));
}

TEST_F(DepositReceiptWindow, ACommercialOfficeOffersRunningApprovedLeasesAsPayers) {
  auto* w = open();
  w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(w->Label12->text(), "商用物业");
  EXPECT_EQ(w->Label13->text(), "合同定位");
  EXPECT_EQ(texts(w->TreeView1), (QStringList{"晴廊路88号A座", "履行中合同", "HT1 星河公司 [已超期]", "HT2 云海"}));
  EXPECT_EQ(items(w->Combo6), (QStringList{"张明", "赵敏"}));
  EXPECT_EQ(w->Combo7->currentText(), "张明");
  w->TreeView1_NodeClick(node(w, "HT1 星河公司 [已超期]"));
  EXPECT_EQ(w->选定合同编号, "HT1");
  EXPECT_EQ(w->付款人标记(), "HT1");
  EXPECT_TRUE(w->Picture4->isEnabled());
  EXPECT_EQ(w->Text5[0]->text(), "星河公司 ");
  EXPECT_EQ(w->Text5[1]->text(), "TAX1");
  EXPECT_EQ(w->Text5[2]->text(), "座落HT1");
  EXPECT_EQ(w->Text5[3]->text(), "");
  EXPECT_EQ(node(w, "HT1 星河公司 [已超期]")->background(0).color(), QColor(0, 192, 192));
  // A group node clears the payer again.
  w->TreeView1_NodeClick(node(w, "履行中合同"));
  EXPECT_TRUE(w->付款人标记().isEmpty());
  EXPECT_TRUE(w->选定合同编号.isEmpty());
  EXPECT_TRUE(w->Text5[0]->text().isEmpty());
  EXPECT_FALSE(w->Picture4->isEnabled());
}

TEST_F(DepositReceiptWindow, AnotherOfficeOffersTheCurrentOwnersOfItsUnits) {
  auto* w = open();
  w->Combo1->setCurrentIndex(1);
  EXPECT_EQ(w->Label12->text(), "住宅物业");
  EXPECT_EQ(w->Label1_3->text(), "选择业户");
  EXPECT_EQ(texts(w->TreeView1), (QStringList{"公寓1号楼", "101室 王一", "102 "}));
  w->TreeView1_NodeClick(node(w, "101室 王一"));
  EXPECT_EQ(w->选定业户ID, 业主);
  EXPECT_EQ(w->付款人标记(), QString::number(业主));
  EXPECT_EQ(w->选定房屋性质, "住宅");
  EXPECT_EQ(w->Text5[0]->text(), "王一");
  EXPECT_EQ(w->Text5[2]->text(), "公寓1号楼101室");
  EXPECT_TRUE(w->Picture4->isEnabled());
  MsgBoxScript box;
  box.expect("空户头，不能收押金！", vbOK, "系统提示");
  w->TreeView1_NodeClick(node(w, "102 "));
  EXPECT_TRUE(box.done());
  EXPECT_EQ(w->选定业户ID, 0);
  EXPECT_TRUE(w->付款人标记().isEmpty());
  EXPECT_FALSE(w->Picture4->isEnabled());
  {
    // A double-click on the unit is one click on it: the refusal comes once.
    QTreeWidgetItem* unit = node(w, "102 ");
    for (QTreeWidgetItem* p = unit->parent(); p; p = p->parent()) p->setExpanded(true);
    QApplication::processEvents();
    MsgBoxScript twice;
    twice.expect("空户头，不能收押金！", vbOK, "系统提示");
    sendDoubleClick(w->TreeView1->viewport(), w->TreeView1->visualItemRect(unit).center());
    EXPECT_TRUE(twice.done());
  }
  // Enter chooses the current node as its click does: up to the owner's
  // unit and Enter.
  w->TreeView1->setFocus(Qt::MouseFocusReason);  // the double-click gave the tree the focus
  ASSERT_EQ(w->TreeView1->currentItem(), node(w, "102 "));
  user::press(Qt::Key_Up);
  ASSERT_EQ(w->TreeView1->currentItem(), node(w, "101室 王一"));
  EXPECT_EQ(w->选定业户ID, 0);  // moving on chooses nothing
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->选定业户ID, 业主);
  EXPECT_EQ(w->Text5[0]->text(), "王一");
  EXPECT_TRUE(w->Picture4->isEnabled());
}

TEST_F(DepositReceiptWindow, AnOfficeWithoutDepartmentKeepsThePayerButPostsNothing) {
  专项审核权限 = true;
  auto* w = open();
  user::choose(w->Combo1, "01 ");
  clickNode(w, "HT2 云海");
  ASSERT_EQ(w->付款人标记(), "HT2");
  MsgBoxScript box;
  box.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  user::choose(w->Combo1, "12 ");
  EXPECT_TRUE(box.done());
  EXPECT_TRUE(w->管理处部门代号.isEmpty());
  // The tree and the payer of the previous office stay.
  EXPECT_EQ(w->付款人标记(), "HT2");
  EXPECT_EQ(w->Text5[0]->text(), "云海");
  EXPECT_NE(node(w, "HT2 云海"), nullptr);
  EXPECT_TRUE(w->Picture4->isEnabled());
  box.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(), 0);
}

TEST_F(DepositReceiptWindow, TheTreeSearchFindsPayersThenEnds) {
  auto* w = open();
  w->Command8_Click();  // no office: nothing happens
  w->Combo1->setCurrentIndex(0);
  {
    MsgBoxScript box;
    box.expect("请输入定位条件！", vbOK, "系统提示");
    w->Command8_Click();
    EXPECT_TRUE(box.done());
  }
  w->Text2->setText("HT");
  w->Command8_Click();
  EXPECT_EQ(w->选定合同编号, "HT1");
  EXPECT_EQ(w->Command8->text(), "下一个");
  w->Command8_Click();
  EXPECT_EQ(w->选定合同编号, "HT2");
  {
    MsgBoxScript box;
    box.expect("定位结束！", vbOK, "系统提示");
    w->Command8_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->Command8->text(), "查询");
  EXPECT_EQ(w->查询位置, 0);
  w->Text2->setText("没有");
  MsgBoxScript box;
  box.expect("未能定位到您所查询的信息！", vbOK, "系统提示");
  w->Command8_Click();
  EXPECT_TRUE(box.done());
}

// After an office change the search goes on from the position it reached in
// the old tree: past the end of the new, smaller tree it finds nothing more
// and ends, and the next press starts at the first node again.
TEST_F(DepositReceiptWindow, TheTreeSearchGoesOnFromItsPositionInTheNewTree) {
  auto* w = open();
  user::choose(w->Combo1, "01 ");
  user::type(w->Text2, "HT");
  user::click(w->Command8);
  user::click(w->Command8);
  ASSERT_EQ(w->选定合同编号, "HT2");
  ASSERT_EQ(w->查询位置, 4);
  user::choose(w->Combo1, "03 ");
  EXPECT_TRUE(w->Text2->text().isEmpty());
  EXPECT_EQ(w->Command8->text(), "下一个");
  user::type(w->Text2, "10");
  {
    MsgBoxScript box;
    box.expect("定位结束！", vbOK, "系统提示");
    user::click(w->Command8);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->Command8->text(), "查询");
  EXPECT_EQ(w->查询位置, 0);
  EXPECT_EQ(w->选定业户ID, 0);
  EXPECT_FALSE(w->Picture4->isEnabled());
  user::click(w->Command8);
  EXPECT_EQ(w->选定业户ID, 业主);
  EXPECT_EQ(w->Command8->text(), "下一个");
  EXPECT_EQ(w->查询位置, 2);
}

TEST_F(DepositReceiptWindow, TheOfficeSearchWalksTheList) {
  auto* w = open();
  w->Text4->setText("晴廊");
  w->Command5_Click();
  EXPECT_EQ(w->Combo1->currentIndex(), 0);
  w->Command5_Click();
  EXPECT_EQ(w->Combo1->currentIndex(), 1);
  MsgBoxScript box;
  box.expect("定位结束！", vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(box.done());
  EXPECT_EQ(w->Command5->text(), "定位");
}

// The payment methods: 现金 is chosen (the last of several); without it none
// is, and the list shows no method.
TEST_F(DepositReceiptWindow, OnlyCashIsChosenAsThePaymentMethod) {
  struct Case {
    const char* name;
    QStringList methods;
    int chosen;
  };
  const Case cases[] = {
      {"no cash", {"转账", "支票"}, -1},
      {"cash last", {"转账", "现金"}, 1},
      {"cash twice", {"现金", "转账", "现金"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM 收款方式列表");
    for (const QString& m : c.methods) t.db().exec("INSERT INTO 收款方式列表 (收款方式) VALUES (?)", {m});
    auto* w = open();
    EXPECT_EQ(items(w->Combo2), c.methods);
    EXPECT_EQ(w->Combo2->currentIndex(), c.chosen);
    EXPECT_EQ(w->Combo2->currentText(), c.chosen < 0 ? QString() : c.methods[c.chosen]);
    windowRegistry().closeAll();
    QApplication::processEvents();
  }
}

TEST_F(DepositReceiptWindow, WithoutDepositItemsTheWindowSaysSoAndCloses) {
  t.db().exec("DELETE FROM SetupSFXM");
  MsgBoxScript box;
  box.expect("系统未设置收费类别为【押金】的收费项目！\n\n请先去设置收费类别为【押金】的收费项目！", vbOK, "系统提示");
  open();
  for (int i = 0; i < 5 && windowRegistry().instance("frm押金收款处理"); ++i) QApplication::processEvents();
  EXPECT_TRUE(box.done());
  EXPECT_EQ(windowRegistry().instance("frm押金收款处理"), nullptr);
}

TEST_F(DepositReceiptWindow, AFailedListReadIsSaidAndTheWindowStillLoads) {
  // The payment methods cannot be read: the box names the error, and the
  // office list, the deposit items and the rest of the window still load.
  const 表暂时不可读 gone(t.db(), "收款方式列表");
  MsgBoxScript box;
  box.expectStartingWith("错误码: ", vbOK, "系统提示");
  auto* w = open();
  EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  EXPECT_EQ(w->Combo2->count(), 0);
  EXPECT_EQ(items(w->Combo1), (QStringList{"01 晴廊中心", "03 晴廊公寓"}));
  EXPECT_EQ(texts(w->TreeView2), (QStringList{"押金项目", "31 租赁押金"}));
  w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(w->Label12->text(), "商用物业");
}

TEST_F(DepositReceiptWindow, TheFrontDeskButtonOpensTheWindow) {
  WindowRegistry& reg = windowRegistry();
  if (!reg.has("frm押金收款处理")) collection::register_windows(reg);
  auto* desk = dynamic_cast<Frm前台收款处理*>(reg.get("frm前台收款处理"));
  ASSERT_NE(desk, nullptr);
  reg.show(desk, OpenHow::Front);
  MsgBoxScript box;
  box.allowUnexpected();
  box.expect("您确定要做押金收款操作吗？", vbYes, "系统提示");
  desk->Command36_Click();
  EXPECT_TRUE(box.done());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(reg.instance("frm押金收款处理"), nullptr);
  EXPECT_EQ(reg.instance("frm前台收款处理"), nullptr);
}

TEST_F(DepositReceiptWindow, AReceiptTypeOffersTheOfficeBooksWithFreeNumbers) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R1', 'D01')");
  struct Book {
    const char* no;
    const char* type;
    const char* numberState;  // the one number's state
  };
  const Book books[] = {{"B2", "10", "free"}, {"B1", "10", "free"}, {"B3", "10", "issued"}, {"B4", "10", "voided"},
                        {"B5", "10", "department"}, {"B6", "9", "free"}};
  for (const Book& b : books) {
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {QString(b.no), QString(b.type)});
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('R1', ?)", {QString(b.no)});
    const QString state(b.numberState);
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期, 开票部门编号) VALUES (?, '0001', ?, ?, ?)",
            {QString(b.no), state == "issued" ? QVariant("2025-01-01 00:00:00") : QVariant(QMetaType::fromType<QString>()),
             state == "voided" ? QVariant("2025-01-01 00:00:00") : QVariant(QMetaType::fromType<QString>()),
             state == "department" ? QVariant("D01") : QVariant(QMetaType::fromType<QString>())});
  }
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0000')");
  auto* w = open();
  w->Combo1->setCurrentIndex(0);
  // The receipt panel opens for a payer.
  clickNode(w, "HT1 星河公司 [已超期]");
  ASSERT_TRUE(w->Picture4->isEnabled());
  user::choose(w->Combo3, w->Combo3->itemText(1), Qt::MatchExactly);  // 10 押金收据
  EXPECT_EQ(items(w->Combo5), (QStringList{"B1 押金收据", "B2 押金收据"}));
  EXPECT_EQ(w->Combo5->currentIndex(), 0);
  EXPECT_EQ(items(w->Combo8), (QStringList{"0000", "0001"}));
  EXPECT_EQ(w->Combo8->currentText(), "0000");
  {
    // A book whose numbers cannot be read: the box says so, and the numbers
    // offered before stay as they were.
    const 表暂时不可读 gone(t.db(), "票据");
    MsgBoxScript box;
    box.expectStartingWith("错误号: ", vbOK, "系统提示");
    user::choose(w->Combo5, w->Combo5->itemText(1), Qt::MatchExactly);
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_TRUE(box.calls().back().text.contains(" 错误描述: ")) << box.calls().back().text.toStdString();
    EXPECT_EQ(box.calls().back().icon(), vbInformation);
    EXPECT_EQ(items(w->Combo8), (QStringList{"0000", "0001"}));
    EXPECT_EQ(w->Combo8->currentText(), "0000");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  user::choose(w->Combo3, w->Combo3->itemText(0), Qt::MatchExactly);  // 9 收款收据
  EXPECT_EQ(items(w->Combo5), (QStringList{"B6 收款收据"}));
  // The type or the book picked again is read again: numbers and books
  // issued meanwhile are no longer offered.
  user::choose(w->Combo3, "10 押金收据", Qt::MatchExactly);
  ASSERT_EQ(items(w->Combo5), (QStringList{"B1 押金收据", "B2 押金收据"}));
  t.db().exec("UPDATE 票据 SET 开票日期 = '2025-02-01 00:00:00' WHERE 入库单编号 = 'B1' AND 票据编号 = '0000'");
  user::choose(w->Combo5, "B1 押金收据", Qt::MatchExactly);
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001"}));
  t.db().exec("UPDATE 票据 SET 开票日期 = '2025-02-01 00:00:00' WHERE 入库单编号 = 'B2'");
  user::choose(w->Combo3, "10 押金收据", Qt::MatchExactly);
  EXPECT_EQ(items(w->Combo5), (QStringList{"B1 押金收据"}));
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001"}));
  // A payer click keeps the lists but drops the choice.
  clickNode(w, "HT2 云海");
  EXPECT_EQ(w->Combo5->currentIndex(), -1);
  EXPECT_EQ(w->Combo8->currentIndex(), -1);
}

// Each department's books come as its own statement gives them: once per
// book for the department however often it was issued there, and again under
// a department that shares its books with it.
TEST_F(DepositReceiptWindow, ASharedBookIsListedUnderEachDepartmentThatHoldsIt) {
  Database& db = t.db();
  for (const char* issue : {"('R1', 'D01')", "('R2', 'D01')", "('R9', 'D09')"})
    db.exec(QString("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ") + issue);
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D09 ', 'D01')");
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '10')");
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B7', '10')");
  for (const char* row : {"('R1', 'B1')", "('R2', 'B1')", "('R9', 'B1')", "('R9', 'B7')"})
    db.exec(QString("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ") + row);
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')");
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B7', '0001')");
  auto* w = open();
  w->Combo1->setCurrentIndex(0);
  clickNode(w, "HT1 星河公司 [已超期]");
  user::choose(w->Combo3, "10 押金收据", Qt::MatchExactly);
  EXPECT_EQ(items(w->Combo5), (QStringList{"B1 押金收据", "B1 押金收据", "B7 押金收据"}));
  EXPECT_EQ(w->Combo5->currentIndex(), 0);
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001"}));
}

}  // namespace

namespace {

// The deposit item lines: the item tree, picking an item with its account,
// the cell editor's Enter working out amounts, the item check and the total.
class DepositItemLinesWindow : public DepositReceiptWindow {
 protected:
  void SetUp() override {
    DepositReceiptWindow::SetUp();
    t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('30', '装修押金', '押金', '2299')");
    t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('02', '租金', '日常收费', '6001')");
    t.db().exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2241', '其他应付款-押金')");
  }
  void pick(frm押金收款处理* w, int row, const QString& nodeText) {
    w->MSFlexGrid2->setRow(row);
    w->MSFlexGrid2->setCol(0);
    w->MSFlexGrid2_Click();
    w->Command2_Click();
    for (QTreeWidgetItemIterator it(w->TreeView2); *it; ++it)
      if ((*it)->text(0) == nodeText) w->TreeView2_NodeClick(*it);
    w->TreeView2_DblClick();
  }
  qint64 count(const QString& sql) { return t.db().scalar(sql).toLongLong(); }
  // The deposit receipt book B1 handed to department D01, with these blank
  // numbers.
  void 押金收据簿(const QStringList& numbers) {
    Database& db = t.db();
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R1', 'D01')");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '10')");
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('R1', 'B1')");
    for (const QString& n : numbers) db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {n});
  }
  // Contract HT1 as the payer, on a deposit receipt of book B1.
  void 星河公司押金收据(frm押金收款处理* w) {
    w->Combo1->setCurrentIndex(0);
    w->TreeView1_NodeClick(node(w, "HT1 星河公司 [已超期]"));
    user::choose(w->Combo3, w->Combo3->itemText(1), Qt::MatchExactly);
  }
  // Line `row`: the item picked and its deposit typed.
  void 押金行(frm押金收款处理* w, int row, const QString& item, const QString& amount) {
    pick(w, row, item);
    w->MSFlexGrid2->setCol(5);
    w->MSFlexGrid2_Click();
    type(w, amount);
  }
  static void type(frm押金收款处理* w, const QString& text) {
    w->Text3->setText(text);
    w->Text3_KeyPress(13);
  }
};

}  // namespace

TEST_F(DepositItemLinesWindow, PickAnItemAndTypeTheLine) {
  auto* w = open();
  EXPECT_EQ(texts(w->TreeView2), (QStringList{"押金项目", "30 装修押金", "31 租赁押金"}));
  FlexGrid* g = w->MSFlexGrid2;
  EXPECT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->Cols(), 12);
  pick(w, 1, "31 租赁押金");
  EXPECT_EQ(g->TextMatrix(1, 0), "租赁押金");
  EXPECT_EQ(g->TextMatrix(1, 9), "其他应付款-押金");
  EXPECT_EQ(g->TextMatrix(1, 10), "2241");
  EXPECT_EQ(g->TextMatrix(1, 11), "31");
  EXPECT_EQ(g->Col(), 1);  // the editor opens on 摘要
  EXPECT_FALSE(w->Command2->isVisibleTo(w));
  type(w, "A座押金");
  type(w, "项");
  type(w, "2");
  type(w, "12.5");
  EXPECT_EQ(g->TextMatrix(1, 4), "12.50");
  EXPECT_EQ(g->TextMatrix(1, 5), "25.00");
  EXPECT_EQ(w->Text1_1->text(), "25.00");
  type(w, "100");  // the amount: unit price follows
  EXPECT_EQ(g->TextMatrix(1, 4), "50.00");
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 1);
  // A number on a line without an item: the item button instead.
  type(w, "x");
  type(w, "");
  MsgBoxScript boxes;
  boxes.expect("请先选择押金收费项目！", vbOK, "系统提示");
  type(w, "3");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(g->Col(), 0);
  EXPECT_TRUE(w->Command2->isVisibleTo(w));
  EXPECT_FALSE(w->Text3->isVisibleTo(w));
  // The item column of line 4 goes to the first empty line.
  g->setRow(4);
  g->setCol(0);
  w->MSFlexGrid2_Click();
  EXPECT_EQ(g->Row(), 2);
  // An item without an account, picked over a line that held one, leaves
  // neither that item's code nor its account behind.
  pick(w, 1, "30 装修押金");
  EXPECT_EQ(g->TextMatrix(1, 0), "装修押金");
  EXPECT_EQ(g->TextMatrix(1, 9), "");
  EXPECT_EQ(g->TextMatrix(1, 10), "");
  EXPECT_EQ(g->TextMatrix(1, 11), "");
  // 税率 and 税额 open nothing.
  g->setRow(1);
  g->setCol(6);
  w->MSFlexGrid2_Click();
  EXPECT_FALSE(w->Text3->isVisibleTo(w));
}

// The item is taken by a double click anywhere in the tree: beside the nodes
// it is the item clicked last; with no item clicked since the tree opened,
// nothing.
TEST_F(DepositItemLinesWindow, ADoubleClickBesideTheNodesTakesTheItemClickedLast) {
  auto* w = open();
  星河公司押金收据(w);
  FlexGrid* g = w->MSFlexGrid2;
  user::clickCell(g, 1, 0);
  ASSERT_TRUE(user::reachable(w->Command2));
  user::click(w->Command2);
  ASSERT_TRUE(w->TreeView2->isVisible());
  QWidget* vp = w->TreeView2->viewport();
  QTreeWidgetItem* last = w->TreeView2->topLevelItem(0)->child(1);
  const QPoint beside(vp->width() / 2, w->TreeView2->visualItemRect(last).bottom() + 20);
  ASSERT_LT(beside.y(), vp->height());
  ASSERT_EQ(w->TreeView2->itemAt(beside), nullptr);
  auto doubleClick = [&] { sendDoubleClick(vp, beside); };
  doubleClick();
  EXPECT_EQ(g->TextMatrix(1, 0), "");
  EXPECT_TRUE(w->TreeView2->isVisible());
  user::clickNode(w->TreeView2, last);
  ASSERT_EQ(last->text(0), "31 租赁押金");
  doubleClick();
  EXPECT_EQ(g->TextMatrix(1, 0), "租赁押金");
  EXPECT_EQ(g->TextMatrix(1, 11), "31");
  EXPECT_FALSE(w->TreeView2->isVisible());
  EXPECT_EQ(g->Col(), 1);
}

// The editor takes a text of any length: a long summary reaches its cell whole.
TEST_F(DepositItemLinesWindow, TheEditorKeepsALongTextWhole) {
  auto* w = open();
  FlexGrid* g = w->MSFlexGrid2;
  pick(w, 1, "31 租赁押金");
  ASSERT_EQ(g->Col(), 1);
  const QString summary = QString("A座押金").repeated(30);  // 150 characters
  type(w, summary);
  EXPECT_EQ(g->TextMatrix(1, 1), summary);
  EXPECT_EQ(g->Col(), 2);
}

TEST_F(DepositItemLinesWindow, EnterInTheLastAmountClosesTheEditorAndANewPayerEmptiesTheLines) {
  auto* w = open();
  FlexGrid* g = w->MSFlexGrid2;
  pick(w, 1, "31 租赁押金");
  g->setRow(4);
  g->setCol(0);
  w->MSFlexGrid2_Click();
  ASSERT_EQ(g->Row(), 2);
  w->TreeView2_Tag = "31 租赁押金";
  g->setRow(4);
  w->TreeView2_DblClick();
  g->setCol(5);
  w->MSFlexGrid2_Click();
  type(w, "-20");
  EXPECT_FALSE(w->Text3->isVisibleTo(w));
  EXPECT_EQ(g->TextMatrix(4, 3), "1");
  EXPECT_EQ(w->Text1_1->text(), "-20.00");
  // Choosing an office keeps the lines typed and empties only the total.
  w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(g->TextMatrix(4, 5), "-20.00");
  EXPECT_EQ(g->TextMatrix(4, 3), "1");
  EXPECT_EQ(w->Text1_1->text(), "");
  // A payer chosen in the tree empties them.
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0).startsWith("HT1")) w->TreeView1_NodeClick(*it);
  EXPECT_EQ(g->TextMatrix(1, 0), "");
  EXPECT_EQ(g->TextMatrix(4, 5), "");
  EXPECT_EQ(w->Text1_1->text(), "");
}

TEST_F(DepositItemLinesWindow, ConfirmChecksThenPostsWithoutPrint) {
  押金收据簿({"0001", "0002"});
  auto* w = open();
  MsgBoxScript boxes;
  w->Combo1->setCurrentIndex(0);
  boxes.expect("您没有选择押金收款的合同！", vbOK, "系统提示");
  w->Command4_Click();
  w->TreeView1_NodeClick(node(w, "HT1 星河公司 [已超期]"));
  boxes.expect("请选择票据类型！", vbOK, "系统提示");
  w->Command4_Click();
  user::choose(w->Combo3, w->Combo3->itemText(1), Qt::MatchExactly);  // 10 押金收据: book B1, number 0001
  ASSERT_EQ(w->Combo8->currentText(), "0001");
  boxes.expect("请添加押金项目！", vbOK, "系统提示");
  w->Command4_Click();
  pick(w, 1, "31 租赁押金");
  w->MSFlexGrid2->setCol(5);
  w->MSFlexGrid2_Click();
  type(w, "5000");
  boxes.expect("您确定要打印押金收据吗？", vbNo, "系统提示");
  w->Command4_Click();
  EXPECT_FALSE(w->Picture6->isVisibleTo(w));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  w->Check6->setChecked(true);
  boxes.expect("您确定不需要打印押金收据吗？", vbNo, "系统提示");
  w->Command4_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  boxes.expect("您确定不需要打印押金收据吗？", vbYes, "系统提示").expect("押金收款处理完成！", vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'HT1' AND ZJ_LX = '31' AND ZJ_JE = 5000 AND 发票号码 = '0001' "
                  "AND 票据入库单编号 = 'B1' AND ZJ_SKRQ IS NOT NULL"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 开票日期 IS NOT NULL AND 金额 = 5000"), 1);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "");
  EXPECT_EQ(w->Text1_1->text(), "");
  EXPECT_EQ(w->Text5[0]->text(), "星河公司 ");  // the payer stays
  boxes.expect("请选择票据簿！", vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A posting the database refuses: the box gives the error's number, a blank
// and its description (information icon, the program's name as title), and
// the lines stay for another try.
TEST_F(DepositItemLinesWindow, AFailedPostingShowsTheErrorNumberAndKeepsTheLines) {
  // SQLite's refusal carries a number (PostgreSQL's is a code of letters and
  // digits, shown as the description alone: the posting test covers it).
  if (t.db().engine() != Engine::SQLite) GTEST_SKIP();
  押金收据簿({"0001"});
  auto* w = open();
  星河公司押金收据(w);
  押金行(w, 1, "31 租赁押金", "1000");
  t.db().exec("CREATE TRIGGER 拒绝押金 BEFORE INSERT ON WYZJ BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
  int number = -1;
  QString description;
  try {
    t.db().exec("INSERT INTO WYZJ (ZJ_JE) VALUES (1)");
  } catch (const DbError& e) {
    number = e.number();
    description = e.description();
  }
  ASSERT_GT(number, 0);
  MsgBoxScript boxes;
  user::click(w->Check6);
  boxes.expect("您确定不需要打印押金收据吗？", vbYes, "系统提示")
      .expect(QString::number(number) + " " + description, vbOK, QCoreApplication::applicationName());
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].icon(), vbInformation);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 0);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "1000.00");
  EXPECT_EQ(w->Combo8->currentText(), "0001");
}

// A line whose item has no account is refused before the print question,
// so no receipt is printed that the posting would not record.
TEST_F(DepositItemLinesWindow, ALineWithoutAccountIsRefusedBeforeAnyQuestion) {
  押金收据簿({"0001"});
  auto* w = open();
  星河公司押金收据(w);
  押金行(w, 1, "31 租赁押金", "1000");
  押金行(w, 2, "30 装修押金", "200");  // its account is not among the ledger accounts
  MsgBoxScript boxes;
  const QString refusal = "押金项目【装修押金】没有设置对应科目，不能收款！请重新选择押金项目！";
  boxes.expect(refusal, vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_FALSE(w->Picture6->isVisibleTo(w));
  w->Check6->setChecked(true);
  boxes.expect(refusal, vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 0);
}

TEST_F(DepositItemLinesWindow, APrintedReceiptIsPostedOnlyAfterTheCashierConfirmsIt) {
  押金收据簿({"0001"});
  QTemporaryDir dir;
  QPrinter& printer = print_output::currentPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("receipt.pdf"));
  auto* w = open();
  星河公司押金收据(w);
  押金行(w, 1, "31 租赁押金", "1000");
  MsgBoxScript boxes;
  boxes.expect("您确定要打印押金收据吗？", vbYes, "系统提示");
  w->Command4_Click();
  EXPECT_TRUE(w->Picture6->isVisibleTo(w));
  // The preview layer covers the window's inner area, the page in its middle.
  EXPECT_EQ(w->Picture6->geometry(), w->body()->rect());
  EXPECT_EQ(w->Picture7->geometry().center(), w->Picture6->rect().center());
  saveScreenshot(w, "deposit_receipt_preview");
  EXPECT_EQ(w->当前收据.编号, "0001");
  EXPECT_EQ(w->当前收据.行[0][5], "1000.00");
  EXPECT_EQ(w->当前收据.小区, "晴廊中心");
  // The buttons stand on the page's strip, from 118.8 mm down.
  ASSERT_TRUE(w->Picture7->isAncestorOf(w->Command6));
  const int stripTop = int(118.8 * w->Picture7->logicalDpiY() / 25.4 + 0.5);
  for (QPushButton* b : {w->Command7, w->Command6, w->Command3}) {
    EXPECT_GE(b->mapTo(w->Picture7, QPoint(0, 0)).y(), stripTop);
    EXPECT_LE(b->mapTo(w->Picture7, QPoint(0, b->height())).y(), w->Picture7->height());
  }
  const QString ask = "请在打印机中调整好纸张！\r\n您确定要打印押金收据吗？";
  const QString done = "押金收据打印是否成功？\r\n如果不成功，可重新打印！";
  boxes.expect(ask, vbYes, "系统提示").expect(done, vbNo, "系统提示");
  w->Command6_Click();
  EXPECT_TRUE(QFile::exists(dir.filePath("receipt.pdf")));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  EXPECT_TRUE(w->Picture6->isVisibleTo(w));
  boxes.expect(ask, vbYes, "系统提示").expect(done, vbYes, "系统提示").expect("押金收据打印完成！", vbOK, "系统提示");
  w->Command6_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND ZJ_JE = 1000"), 1);
  EXPECT_FALSE(w->Picture6->isVisibleTo(w));
  EXPECT_FALSE(w->Picture4->isEnabled());
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
}
