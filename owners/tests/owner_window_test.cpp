// The owner window as a clerk uses it: an office chosen, owners entered,
// changed, deleted and terminated through the owner panel, a holding added
// for a let unit, and charge standards entered and deleted.
#include <QApplication>
#include <tuple>

#include "owners/owner_window.h"
#include "owners/owners.h"
#include "owners/tests/owner_fixture.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/window_registry.h"

using namespace owner_fixture;

namespace {

class OwnerWindow : public OwnerFixture {
 protected:
  void SetUp() override {
    OwnerFixture::SetUp();
    收费项目数组 = {{"物业管理费", "02", 2}, {"空调费", "03", 3}};
    owners::register_windows(registry);
  }
  void TearDown() override {
    delete w;
    收费项目数组.clear();
    OwnerFixture::TearDown();
  }
  void open(const QString& office = "01") {
    w = dynamic_cast<Frm业主信息*>(registry.get("Frm业主信息"));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    w->Form_Load();
    w->show();
    for (int i = 0; i < w->Combo1->count(); ++i)
      if (w->Combo1->itemText(i).startsWith(office + " ")) w->Combo1->setCurrentIndex(i);
    QApplication::processEvents();
  }
  int rowOf(FlexGrid* g, int col, const QString& text) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, col) == text) return r;
    return -1;
  }
  void pickOwner(const QString& code) {
    const int r = rowOf(w->MSFlexGrid1, 1, code);
    ASSERT_GT(r, 0) << code.toStdString();
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1_Click();
  }
  WindowRegistry registry;
  Frm业主信息* w = nullptr;
};

TEST_F(OwnerWindow, ListsTheOfficesOwnersWithAreaAndTermination) {
  owner("Y-1", "甲");
  owner("Y-2", "乙");
  owner("Y-9", "别处", "02");
  t.db().exec("UPDATE 业主信息 SET 终止 = 1 WHERE 业主编号 = 'Y-2'");
  holding("Y-1", 室A101, "30.5", today);
  holding("Y-1", 室A102, "42", today.addDays(-30), today);  // ends today: not counted
  open();
  EXPECT_EQ(w->windowTitle(), QString("业主信息"));
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  const int a = rowOf(g, 1, "Y-1"), b = rowOf(g, 1, "Y-2");
  EXPECT_EQ(g->TextMatrix(a, 6), QString("30.5"));
  EXPECT_EQ(g->TextMatrix(b, 6), QString());
  EXPECT_EQ(g->TextMatrix(b, 7), QString("是"));
  EXPECT_EQ(g->CellForeColor(b, 2), QColor(150, 150, 150));
  EXPECT_EQ(g->ColWidth(8), 0);
  EXPECT_EQ(g->ColWidth(9), 0);
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  pickOwner("Y-2");
  for (QPushButton* x : {w->Command2, w->Command3, w->Command4, w->Command6}) EXPECT_FALSE(x->isEnabled());
  pickOwner("Y-1");
  for (QPushButton* x : {w->Command2, w->Command3, w->Command4, w->Command6}) EXPECT_TRUE(x->isEnabled());
  // The unit tree holds the office's buildings with their units.
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->text(0), QString("晴廊路88号A座"));
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->childCount(), 3);
  saveScreenshot(w, "owner_window_list");
}

// The locator finds the office already chosen and reads it again: an owner
// stored meanwhile by another workstation appears.
TEST_F(OwnerWindow, LocatorHitOnTheChosenOfficeReloadsIt) {
  owner("Y-1", "甲");
  open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  owner("Y-2", "乙");
  user::type(w->Text13, "晴廊中心");
  user::click(w->Command27);
  EXPECT_EQ(w->Combo1->currentText(), QString("01 晴廊中心"));
  EXPECT_EQ(w->Command27->text(), QString("下一个"));
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_GT(rowOf(w->MSFlexGrid1, 1, "Y-2"), 0);
}

// An office read again when its owners or its buildings cannot be read keeps
// the list or the tree it showed; the owners are shown anew even when only
// the buildings fail.
TEST_F(OwnerWindow, AnOfficeThatCannotBeReadAgainKeepsItsListAndTree) {
  owner("Y-1", "甲");
  open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  owner("Y-2", "乙");
  {
    表暂时不可读 gone(t.db(), "业主信息");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    sendClick(w->Text13, w->Text13->rect().center());
    user::type(w->Text13, "晴廊中心");
    user::click(w->Command27);
    EXPECT_FALSE(boxes.calls().empty()) << "the failed read is reported";
  }
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), QString("Y-1"));
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 2);
  {
    表暂时不可读 gone(t.db(), "楼表");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    sendClick(w->Text13, w->Text13->rect().center());
    user::type(w->Text13, "晴廊中心");
    user::click(w->Command27);
    EXPECT_FALSE(boxes.calls().empty()) << "the failed read is reported";
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->childCount(), 3);
}

// Every entry of the charge items is offered, the empty one the list holds
// when no item is current included.
TEST_F(OwnerWindow, ChargeItemBoxOffersEveryEntry) {
  收费项目数组 = {{}};
  open();
  ASSERT_EQ(w->Combo3->count(), 1);
  EXPECT_EQ(w->Combo3->itemText(0), QString(" "));
  delete w;
  w = nullptr;
  收费项目数组 = {{" 物业管理费 ", " 02", 2}, {"空调费", "03", 3}};
  open();
  ASSERT_EQ(w->Combo3->count(), 2);
  EXPECT_EQ(w->Combo3->itemText(0), QString("02 物业管理费"));
  EXPECT_EQ(w->Combo3->itemText(1), QString("03 空调费"));
}

// The department tree nests the current departments under their latest
// parent, in their display order; one under an ended parent is left out with
// its sub-departments, and one whose parent rows carry no start date has no
// parent. The nodes are added collapsed.
TEST_F(OwnerWindow, DepartmentTreeNestsCurrentDepartmentsCollapsed) {
  Database& db = t.db();
  db.exec("DELETE FROM 职能部门new");
  db.exec("DELETE FROM 上级部门new");
  const std::vector<std::pair<const char*, int>> departments = {{"A", 3},  {"A1", 2},  {"A2", 1},
                                                                {"B1", 4}, {"B11", 5}, {"C", 6}};
  for (const auto& [d, order] : departments)
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 显示协调位置) VALUES (?, ?, ?)",
            {QString(d), "部门" + QString(d), order});
  db.exec(
      "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期) VALUES ('B', '部门B', '2026-01-01 00:00:00')");
  const auto parent = [&](const char* d, const char* p, const QVariant& from) {
    db.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES (?, ?, ?)",
            {QString(d), QString(p), from});
  };
  parent("A1", "B", "2020-01-01 00:00:00");
  parent("A1", "A", "2024-01-01 00:00:00");  // the latest parent counts
  parent("A2", "A", "2020-01-01 00:00:00");
  parent("B1", "B", "2020-01-01 00:00:00");
  parent("B11", "B1", "2020-01-01 00:00:00");
  parent("C", "A", QVariant(QMetaType::fromType<QString>()));
  open();
  QTreeWidget* tree = w->TreeView2;
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* a = tree->topLevelItem(0);
  EXPECT_EQ(a->text(0), QString("A 部门A"));
  EXPECT_EQ(a->data(0, Qt::UserRole).toString(), QString("$A"));
  ASSERT_EQ(a->childCount(), 2);
  EXPECT_EQ(a->child(0)->text(0), QString("A2 部门A2")) << "display order, not the code";
  EXPECT_EQ(a->child(1)->text(0), QString("A1 部门A1"));
  EXPECT_FALSE(a->isExpanded());
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QString("C 部门C"));
}

// The owner list ends 4 px short of the right edge and 3 px above the
// toolbar, and 退出 stands 186 px short of the right edge, at any width.
TEST_F(OwnerWindow, ListAndExitButtonFollowTheWindowsWidth) {
  open();
  for (int width : {1000, 1400}) {
    SCOPED_TRACE(width);
    w->resize(width, 700);
    QApplication::processEvents();
    QWidget* b = w->MSFlexGrid1->parentWidget();
    const QRect list = w->MSFlexGrid1->geometry();
    EXPECT_EQ(b->width() - list.right() - 1, 4);
    EXPECT_EQ(w->Picture1->geometry().top() - list.bottom() - 1, 3);
    EXPECT_EQ(b->width() - w->Command5->mapTo(b, QPoint(0, 0)).x(), 186);
  }
}

TEST_F(OwnerWindow, OwnerEnteredChangedTerminatedAndDeleted) {
  owner("Y-1", "甲");
  open();
  MsgBoxScript boxes;
  w->Command1->click();
  EXPECT_TRUE(w->Picture4->isVisible());
  EXPECT_EQ(w->Label1[34]->text(), QString("新增业主信息"));
  EXPECT_EQ(w->Text1[0]->text(), QString("<保存时自动生成>"));
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  boxes.expect("请输入业主名称");
  w->Command8->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture4->isVisible());
  w->Text1[1]->setText("丙");
  w->Text1[2]->setText("0571-1");
  w->Command8->click();
  EXPECT_FALSE(w->Picture4->isVisible());
  const int r = rowOf(w->MSFlexGrid1, 1, "C-00001");
  ASSERT_GT(r, 0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(r, 2), QString("丙"));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(r, 3), QString("0571-1"));

  // A change goes to the row shown, whatever the code box says.
  w->MSFlexGrid1->setRow(r);
  w->MSFlexGrid1_Click();
  w->Command2->click();
  EXPECT_EQ(w->Text1[1]->text(), QString("丙"));
  w->Text1[0]->setText("Y-1");
  w->Text1[1]->setText("丙改");
  w->Command8->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 业主编号 = 'C-00001' AND 业主姓名 = '丙改'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 业主编号 = 'Y-1' AND 业主姓名 = '甲'"), 1);

  // 甲 has an open holding: neither terminated nor deleted.
  holding("Y-1", 室A101, "30", today.addDays(31));
  pickOwner("Y-1");
  boxes.expect("甲的产业未全部终止或删除，不能终止该业主！");
  w->Command4->click();
  boxes.expect("甲的产业未全部终止或删除，业主不能删除！");
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  // 丙 has a receivable on a receipt not yet paid: refused before the question.
  t.db().exec("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_JE, 发票号码) VALUES ('C-00001', '02', 10, 'FP1')");
  pickOwner("C-00001");
  boxes.expect("丙改已经建立应收帐并有收款记录，业主不能删除！");
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 业主编号 = 'C-00001'"), 1);
  boxes.expect("确认要终止丙改？", vbYes);
  w->Command4->click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(rowOf(w->MSFlexGrid1, 1, "C-00001"), 7), QString("是"));
  EXPECT_FALSE(w->Command3->isEnabled());
  t.db().exec("DELETE FROM WYZJ");
  t.db().exec("UPDATE 业主信息 SET 终止 = NULL WHERE 业主编号 = 'C-00001'");
  w->Combo1_Click();  // the office read again
  pickOwner("C-00001");
  boxes.expect("确认要删除丙改？", vbYes);
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(rowOf(w->MSFlexGrid1, 1, "C-00001"), -1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 业主编号 = 'C-00001'"), 0);
}

TEST_F(OwnerWindow, BlankCodeAndNameAreSavedAsTyped) {
  owner("Y-1", "甲");
  open();
  MsgBoxScript boxes;
  w->Command1->click();
  w->Check1->click();  // a typed code
  ASSERT_FALSE(w->Check1->isChecked());
  // The code differs from Y-1 only by a trailing blank: it is in use.
  w->Text1[0]->setText("Y-1 ");
  w->Text1[1]->setText("乙");
  boxes.expect("您输入的业主编号已经被使用，请输入新的编号！");
  w->Command8->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture4->isVisible());
  // Blanks only are a code and a name; the contact keeps its blank.
  w->Text1[0]->setText("  ");
  w->Text1[1]->setText("  ");
  w->Text1[3]->setText(" ");
  w->Command8->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Picture4->isVisible());
  Query q = t.db().query("SELECT 业主姓名, 联系电话, 联系人 FROM 业主信息 WHERE 业主编号 = '  '");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("业主姓名"), "  ");
  EXPECT_TRUE(q.isNull("联系电话"));
  EXPECT_EQ(q.text("联系人"), " ");
}

TEST_F(OwnerWindow, HoldingOfALetUnitIsSavedWithoutTouchingItsStatus) {
  owner("Y-1", "甲");
  status(室A102, "可出租", QDate(2024, 1, 1));
  tenant("晴廊贸易", 室A102, today.addDays(-10));
  open();
  pickOwner("Y-1");
  w->Command6->click();
  EXPECT_TRUE(w->Picture2->isVisible());
  EXPECT_EQ(w->Command10->text(), QString("取消新增"));  // no holding yet
  w->Command21_Click();
  QTreeWidgetItem* a = w->TreeView1->topLevelItem(0);
  w->TreeView1_NodeClick(a->child(1));  // 102
  EXPECT_EQ(w->Text2[1]->text(), QString("102"));
  EXPECT_EQ(w->Text2[2]->text(), QString("42"));
  EXPECT_TRUE(w->Check2->isChecked());
  w->Text2[3]->setText("2024-05-01");
  EXPECT_EQ(w->Text2[7]->text(), QString("2024-05-01"));
  w->Check2->setChecked(false);
  MsgBoxScript boxes;
  boxes.expect("所选房产目前有租赁客户 晴廊贸易，暂不能修改成不可出租状态。");
  w->Command11->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->Label1[20]->text(), QString("总面积：42"));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(rowOf(w->MSFlexGrid1, 1, "Y-1"), 6), QString("42"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE 业主编号 = 'Y-1' AND 说明 = '新进户'"), 1);
  // The same unit picked again is already listed.
  w->Command10->click();
  w->Command21->click();
  w->TreeView1_NodeClick(a->child(1));
  EXPECT_EQ(w->Label1[21]->text(), QString("已经在列表中"));
  // Closing the holdings panel leaves the unit tree and its message as they
  // are; opening it again keeps the message until the next pick.
  ASSERT_TRUE(w->Picture5->isVisible());
  w->Command12->click();
  EXPECT_FALSE(w->Picture2->isVisible());
  EXPECT_TRUE(w->Picture5->isVisible());
  w->Command6->click();
  EXPECT_EQ(w->Label1[21]->text(), QString("已经在列表中"));
}

// A unit whose open holding belongs to an owner without a name cannot be
// picked: the pick names the holder (with no name) and fills nothing.
TEST_F(OwnerWindow, AUnitHeldByANamelessOwnerIsNotOffered) {
  owner("Y-1", "甲");
  owner("Y-3", "");
  t.db().exec("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期) VALUES ('Y-3', ?, 42, ?)",
              {室A102, day(QDate(2024, 1, 1))});
  open();
  user::clickCell(w->MSFlexGrid1, rowOf(w->MSFlexGrid1, 1, "Y-1"), 2);
  user::click(w->Command6);
  ASSERT_EQ(w->Command10->text(), QString("取消新增"));
  user::click(w->Command21);
  ASSERT_TRUE(w->Picture5->isVisible());
  user::clickNode(w->TreeView1, w->TreeView1->topLevelItem(0)->child(1));  // 102
  EXPECT_EQ(w->Label1[21]->text(), QString("目前产权人："));
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(w->Text2[1]->text(), QString());
  EXPECT_EQ(w->Text2[2]->text(), QString());
}

// The holdings list shows each holding's area as stored, and none where
// the holding has none.
TEST_F(OwnerWindow, HoldingsListShowsAnAreaNotStoredAsEmpty) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "40.5", QDate(2024, 1, 1));
  const qint64 none = holding("Y-1", 室A102, "0", QDate(2024, 1, 1));
  t.db().exec("UPDATE 业主产业 SET 面积 = NULL WHERE ID = ?", {none});
  open();
  pickOwner("Y-1");
  w->Command6->click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(rowOf(w->MSFlexGrid2, 2, "101"), 3), QString("40.5"));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(rowOf(w->MSFlexGrid2, 2, "102"), 3), QString());
}

// A holding's date box of blanks is no date: it is refused as one typed
// wrong, and only an empty 起始收费日期 asks for a date.
TEST_F(OwnerWindow, HoldingDatesOfBlanksAreRefusedAsNoDate) {
  owner("Y-1", "甲");
  status(室A102, "可出租", QDate(2024, 1, 1));
  const struct {
    int box;
    QString text;
    QString message;
  } cases[] = {
      {3, "  ", "购房日期非法"},  {4, " ", "分摊开始日期非法"},  {5, " ", "转让日期非法"},
      {6, " ", "停止分摊日期非法"}, {7, "   ", "起始日期非法"},   {7, "", "请输入起始日期"},
      {8, " ", "终止日期非法"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    open();
    pickOwner("Y-1");
    w->Command6->click();
    w->Command21_Click();
    w->TreeView1_NodeClick(w->TreeView1->topLevelItem(0)->child(1));  // 102
    w->Text2[7]->setText("2024-05-01");
    w->Text2[size_t(c.box)]->setText(c.text);
    MsgBoxScript boxes;
    boxes.expect(c.message);
    w->Command11->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE 业主编号 = 'Y-1' AND 说明 = '新进户'"), 0);
  }
}

TEST_F(OwnerWindow, StandardsEnteredRefusedAndDeletedWithTheirItem) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "30", QDate(2024, 1, 1));
  const qint64 zh = account("Y-1", 室A101);
  for (const char* s : {"2023-01-01 00:00:00", "2024-01-01 00:00:00"})
    t.db().exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 终止日期) VALUES (?, ?, '02', 5, ?)",
                {zh, QString(s), QString(s) == "2023-01-01 00:00:00" ? QVariant("2024-01-01 00:00:00") : QVariant()});
  t.db().exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE) VALUES (?, '2024-01-01 00:00:00', '03', 800)", {zh});
  open();
  pickOwner("Y-1");
  w->Command6->click();
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2_Click();
  w->Command7->click();
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), QString("02 物业管理费"));
  EXPECT_EQ(g->CellBackColor(1, 1), QColor(235, 253, 149));  // stopped

  MsgBoxScript boxes;
  // A new standard of 02 running into the open one, and an amount that is no number.
  w->Command16->click();
  w->Combo3->setCurrentIndex(0);
  w->Text3->setText("abc");
  // The dates are checked first; the amount where it would be written.
  w->Text5->setText("2025-13-01");
  boxes.expect("起始日期非法");
  w->Command17->click();
  w->Text5->setText("2025-01-01");
  boxes.expect("收费标准不是有效的金额");
  w->Command17->click();
  w->Text3->setText("6");
  boxes.expect("02 物业管理费在2024-01-01起已有收费标准，同一收费项目的收费期间不能重叠！");
  w->Command17->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ"), 3);

  // Deleting an 02 row removes both 02 standards from the table and the grid.
  g->setRow(2);
  w->MSFlexGrid3_Click();
  boxes.expect("确认要删除02 物业管理费收费项目？", vbYes);
  w->Command18->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ"), 1);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 1), QString("03 空调费"));
  // The remaining row keeps its number.
  EXPECT_EQ(g->TextMatrix(1, 0), QString("3"));
  // Now 02 can be entered again.
  w->Command16->click();
  w->Combo3->setCurrentIndex(0);
  w->Text3->setText("6.5");
  w->Check4->setChecked(true);
  w->Command17->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE DH = '02' AND 计算方式 = '单价*建筑面积' AND 终止日期 IS NULL"), 1);
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(2, 3), QString("是"));
  saveScreenshot(w, "owner_window_standards");
}

// Rates keep their four decimals: the grid shows each as stored, a row
// clicked carries it into the box, and saving the row unchanged stores it
// unchanged.
TEST_F(OwnerWindow, StandardsShowAndKeepTheirStoredRate) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "30", QDate(2024, 1, 1));
  const qint64 zh = account("Y-1", 室A101);
  t.db().exec(
      "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度) "
      "VALUES (?, '2024-01-01 00:00:00', '02', 12.3456, '单价*建筑面积', '分')",
      {zh});
  t.db().exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 精度) VALUES (?, '2024-01-01 00:00:00', '03', 0.1234, '分')",
              {zh});
  open();
  pickOwner("Y-1");
  user::click(w->Command6);
  user::clickCell(w->MSFlexGrid2, 1, 1);
  user::click(w->Command7);
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 2), QString("12.3456"));
  EXPECT_EQ(g->TextMatrix(2, 2), QString("0.1234"));

  // Each row clicked and saved unchanged.
  for (const auto& [row, item, rate] : {std::tuple{2, "03", "0.1234"}, std::tuple{1, "02", "12.3456"}}) {
    SCOPED_TRACE(item);
    user::clickCell(g, row, 1);
    EXPECT_EQ(w->Text3->text(), QString(rate));
    user::click(w->Command17);
    EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT JE FROM WYDJ WHERE DH = ?", {QString(item)})).toPlainString(),
              QString(rate));
    EXPECT_EQ(g->TextMatrix(row, 2), QString(rate));
  }
}

// A saved standard names its department as 收费部门 shows it; listed again,
// the department is the tree's node of the stored code (none for a code the
// tree does not hold).
TEST_F(OwnerWindow, SavedStandardShowsTheDepartmentAsTyped) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "30", QDate(2024, 1, 1));
  const qint64 zh = account("Y-1", 室A101);
  open();
  pickOwner("Y-1");
  user::click(w->Command6);
  user::clickCell(w->MSFlexGrid2, 1, 1);
  user::click(w->Command7);
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 1);
  ASSERT_EQ(w->Command16->text(), QString("取消新增"));
  user::choose(w->Combo3, "02");
  user::type(w->Text3, "6");
  user::type(w->Text4, "D9 外部");
  user::type(w->Text5, "2025-01-01");
  user::click(w->Command17);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 6), QString("D9 外部"));
  EXPECT_EQ(t.db().scalar("SELECT 收费部门 FROM WYDJ WHERE ZH_ID = ?", {zh}).toString(), QString("D9"));
  // Changed and saved again: the cell follows the box.
  user::clickCell(g, 1, 1);
  user::type(w->Text4, "D8 另一");
  user::click(w->Command17);
  EXPECT_EQ(g->TextMatrix(1, 6), QString("D8 另一"));

  user::click(w->Command19);
  user::clickCell(w->MSFlexGrid2, 1, 1);
  user::click(w->Command7);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 6), QString());
}

// A stop date asks its question at every save; a standard saved with one is
// painted at once and keeps its colour when the date is taken off again.
TEST_F(OwnerWindow, AStoppedStandardIsPaintedWhenSaved) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "30", QDate(2024, 1, 1));
  const qint64 zh = account("Y-1", 室A101);
  const qint64 id = t.db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE) VALUES (?, '2024-01-01 00:00:00', '02', 5)", {zh});
  open();
  pickOwner("Y-1");
  user::click(w->Command6);
  user::clickCell(w->MSFlexGrid2, 1, 1);
  user::click(w->Command7);
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 2);
  const QColor unpainted = g->CellBackColor(1, 1);
  ASSERT_NE(unpainted, QColor(235, 253, 149));
  user::clickCell(g, 1, 1);
  user::type(w->Text6, "2025-06-01");
  const QString question = "确认从2025-06-01起停止收取02 物业管理费费用？";
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbNo);
    user::click(w->Command17);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(t.db().scalar("SELECT 终止日期 FROM WYDJ WHERE ID = ?", {id}).isNull());
  EXPECT_EQ(g->CellBackColor(1, 1), unpainted);
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    user::click(w->Command17);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_FALSE(t.db().scalar("SELECT 终止日期 FROM WYDJ WHERE ID = ?", {id}).isNull());
  for (int c : {1, 5, 9}) EXPECT_EQ(g->CellBackColor(1, c), QColor(235, 253, 149)) << c;
  EXPECT_EQ(g->TextMatrix(1, 8), QString("2025-06-01"));
  // The stop taken off again: no question, and the row stays painted.
  user::type(w->Text6, "");
  {
    MsgBoxScript boxes;
    user::click(w->Command17);
  }
  EXPECT_TRUE(t.db().scalar("SELECT 终止日期 FROM WYDJ WHERE ID = ?", {id}).isNull());
  EXPECT_EQ(g->TextMatrix(1, 8), QString());
  EXPECT_EQ(g->CellBackColor(1, 1), QColor(235, 253, 149));
}

// Standards that cannot be read again keep the lines shown; a standard
// deleted meanwhile elsewhere leaves the grid when it is deleted here.
TEST_F(OwnerWindow, StandardsThatCannotBeReadAgainKeepTheirLines) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "30", QDate(2024, 1, 1));
  const qint64 zh = account("Y-1", 室A101);
  const qint64 id = t.db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE) VALUES (?, '2024-01-01 00:00:00', '02', 5)", {zh});
  t.db().exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE) VALUES (?, '2024-01-01 00:00:00', '03', 800)", {zh});
  open();
  pickOwner("Y-1");
  user::click(w->Command6);
  user::clickCell(w->MSFlexGrid2, 1, 1);
  user::click(w->Command7);
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 3);
  user::click(w->Command19);
  {
    表暂时不可读 gone(t.db(), "WYDJ");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::clickCell(w->MSFlexGrid2, 1, 1);
    user::click(w->Command7);
    EXPECT_FALSE(boxes.calls().empty()) << "the failed read is reported";
  }
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 1), QString("02 物业管理费"));
  EXPECT_EQ(g->TextMatrix(2, 1), QString("03 空调费"));

  user::clickCell(w->MSFlexGrid2, 1, 1);
  user::click(w->Command7);
  ASSERT_EQ(g->Rows(), 3);
  t.db().exec("DELETE FROM WYDJ WHERE ID = ?", {id});
  user::clickCell(g, 1, 1);
  MsgBoxScript boxes;
  boxes.expect("确认要删除02 物业管理费收费项目？", vbYes);
  user::click(w->Command18);
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 1), QString("03 空调费"));
  EXPECT_FALSE(w->Command17->isEnabled());
  EXPECT_FALSE(w->Command18->isEnabled());
}

}  // namespace

// 新增 keeps what several standards share (per area, precision, department,
// start) and empties the rest; the new standard stores the precision shown
// and no rounding mode when none is chosen. An account without standards
// opens in new mode with the fields as the last account left them.
TEST_F(OwnerWindow, NewStandardKeepsTheSharedFieldsAndAnEmptyAccountOpensInNewMode) {
  owner("Y-1", "甲");
  holding("Y-1", 室A101, "30", QDate(2024, 1, 1));
  holding("Y-1", 室A102, "42", QDate(2024, 1, 1));
  const qint64 zh = account("Y-1", 室A101);
  t.db().exec(
      "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) "
      "VALUES (?, '2024-01-01 00:00:00', '02', 5, '单价*建筑面积', '角', '余数进位', 'D9', '首年')",
      {zh});
  open();
  pickOwner("Y-1");
  user::click(w->Command6);
  const int a101 = rowOf(w->MSFlexGrid2, 2, "101");
  ASSERT_GT(a101, 0);
  user::clickCell(w->MSFlexGrid2, a101, 1);
  user::click(w->Command7);
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(w->Command16->text(), QString("新增"));
  EXPECT_FALSE(w->Command17->isEnabled());
  EXPECT_FALSE(w->Command18->isEnabled());

  user::clickCell(g, 1, 1);
  EXPECT_EQ(w->Combo3->currentText(), QString("02 物业管理费"));
  EXPECT_EQ(w->Combo4->currentText(), QString("余数进位"));
  EXPECT_TRUE(w->Check4->isChecked());
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_EQ(w->Text7->text(), QString("首年"));
  for (QWidget* c : std::initializer_list<QWidget*>{w->Command17, w->Command18, w->Text6, w->Command15})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

  user::type(w->Text4, "D9 外部");
  user::click(w->Command16);
  EXPECT_EQ(w->Command16->text(), QString("取消新增"));
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_EQ(w->Combo4->currentIndex(), -1);
  EXPECT_TRUE(w->Text3->text().isEmpty());
  EXPECT_TRUE(w->Text6->text().isEmpty());
  EXPECT_TRUE(w->Text7->text().isEmpty());
  EXPECT_TRUE(w->Check4->isChecked());
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_EQ(w->Text4->text(), QString("D9 外部"));
  EXPECT_EQ(w->Text5->text(), QString("2024-01-01"));
  EXPECT_TRUE(w->Command17->isEnabled());
  for (QWidget* c : std::initializer_list<QWidget*>{w->Command18, w->Text6, w->Command15})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

  user::choose(w->Combo3, "03");
  user::type(w->Text3, "800");
  user::click(w->Check4);  // untick: a fixed amount
  user::click(w->Command17);
  Query q = t.db().query("SELECT 计算方式, 精度, 取舍, 收费部门, 终止日期, 备注 FROM WYDJ WHERE ZH_ID = ? AND DH = '03'", {zh});
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.isNull("计算方式"));
  EXPECT_EQ(q.text("精度"), QString("角"));
  EXPECT_TRUE(q.isNull("取舍"));
  EXPECT_EQ(q.text("收费部门"), QString("D9"));
  EXPECT_TRUE(q.isNull("终止日期"));
  EXPECT_TRUE(q.isNull("备注"));
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->TextMatrix(2, 1), QString("03 空调费"));
  EXPECT_EQ(w->Command16->text(), QString("新增"));

  // The other unit's account has no standard: new mode, fields as they were.
  user::click(w->Command19);
  const int a102 = rowOf(w->MSFlexGrid2, 2, "102");
  ASSERT_GT(a102, 0);
  user::clickCell(w->MSFlexGrid2, a102, 1);
  user::click(w->Command7);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(w->Command16->text(), QString("取消新增"));
  EXPECT_TRUE(w->Command17->isEnabled());
  EXPECT_FALSE(w->Command18->isEnabled());
  EXPECT_EQ(w->Combo3->currentText(), QString("03 空调费"));
  EXPECT_EQ(w->Text3->text(), QString("800"));
  EXPECT_EQ(w->Text4->text(), QString("D9 外部"));

  // Its only standard saved and deleted again: the grid keeps its heading row alone.
  user::click(w->Command17);
  ASSERT_EQ(g->Rows(), 2);
  user::clickCell(g, 1, 1);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除03 空调费收费项目？", vbYes);
    user::click(w->Command18);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_FALSE(w->Command17->isEnabled());
  EXPECT_FALSE(w->Command18->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE DH = '03'"), 1);  // the first account's
}
