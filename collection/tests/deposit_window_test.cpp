// The deposit window on a small office: the office list, the contract tree by
// building (running, overdue, terminated and other-type contracts, building
// scope), the tree search and the office locator, and a contract's open
// deposits together with those of the contracts it renewed, looping chains
// included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTreeWidgetItemIterator>

#include "collection/collection.h"
#include "collection/deposit.h"
#include "collection/deposit_window.h"
#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/screenshot.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

// An invalid date becomes a null variant of string type, which is bound as SQL NULL. Callers pass
// {} for a contract that was not terminated.
QVariant day(const QDate& d) { return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(QMetaType::fromType<QString>()); }

// One user, 1001 of department D01, with four offices, three buildings and five contracts. gtest
// builds a new fixture for each test, so a test may change or delete these rows freely.
class DepositWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    // The global connection has to point at the test database before open() creates a window.
    数据库连接 = db;
    登录测试用户();
    设置程序名("qinglang");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    // Office 02 is commercial but has no department, office 03 has a department but is not
    // commercial. 01 and 11 have both.
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '晴廊工坊', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '晴廊公寓', 0, 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('11', '晴廊中心二期', 1, 'D01')");
    for (const char* o : {"01", "02", "03", "11"})
      db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {QString(o)});
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1009', '赵敏')");
    // The post codes run against the staff numbers: 1009 holds P01, so 赵敏 comes before 张明 in the
    // payee list, which neither staff number nor order of entry would give.
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P02', 'D01', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P01', 'D01', '1009')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转账')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('01', '租金', '日常收费', '6001')");
    // The name is stored with blanks around it to show that the grid trims it.
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('31', ' 租赁押金 ', '押金', '2241')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('32', '装修押金', '押金', '2242')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('02', '物业合同')");
    // Only this building has a 字1; the tree joins it to the address as 晴廊路88号A座, while the others
    // show the address alone.
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路88号', 'A座')", {}, "L_ID");
    楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'B', '晴廊路9号')", {}, "L_ID");
    楼C = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'C', '晴廊路7号')", {}, "L_ID");
    // Building C is left out of the user's scope, so contract HT9, which lies only there, must not
    // appear in the tree.
    for (qint64 l : {楼A, 楼B}) db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {l});
    const QDate today = Clock::today();
    // The end dates sit on the edge of being overdue: HT1 ends tomorrow and is still running, HT2
    // ends today and is already marked 已超期.
    contract("HT1", "星河公司", today.addDays(1), {}, "01", {楼A});
    contract("HT2", "云海", today, {}, "02", {楼A, 楼B});
    contract("HT3", "旧租户", today, today.addDays(-9), "01", {楼A});
    // Terminated like HT3 but of type 02. The tree lists a terminated contract of type 01 only,
    // whereas the running HT2 is listed although it is of type 02.
    contract("HT4", "旧物业", today, today.addDays(-9), "02", {楼A});
    contract("HT9", "楼外", today.addDays(9), {}, "01", {楼C});
  }
  void TearDown() override {
    // Windows go first, while the connection they were opened with still exists; the global handle
    // is dropped next, and the member t is destroyed last.
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  // Adds a contract with one room in each building given, so it appears once under each of them.
  // With no buildings it is in no tree and can be reached only as a predecessor through renewed,
  // which is stored as NULL when empty.
  void contract(const QString& no, const QString& who, const QDate& end, const QDate& stopped, const QString& type,
                const std::vector<qint64>& buildings, const QString& renewed = {}) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, "
        "合同中止日期, 续签原合同编号) VALUES (?, '01', ?, ?, ?, 88.5, 12000, ?, ?, ?, ?)",
        {no, type, who, "座落" + no, day(QDate(2025, 1, 1)), day(end), day(stopped),
         renewed.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(renewed)});
    for (qint64 l : buildings) {
      const qint64 s = t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {l, no}, "S_ID");
      t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, s});
    }
  }
  // Adds one row to WYZJ and returns its ZJ_ID. Without extra the row is open: it has no
  // collection, settlement or adjustment date and no receipt number.
  qint64 receivable(const QString& no, const QString& item, const QString& month, const QVariant& amount,
                    const QString& extra = {}, const QVariant& extraValue = {}) {
    QString cols = "合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 日期范围, 备注";
    QString marks = "?, ?, ?, ?, ?, ?";
    QVariantList p{no, item, month, amount, "从" + month, "备" + item};
    // A column name cannot be a bound parameter, so extra is joined into the SQL text while its
    // value is bound. Name, mark and value are appended together, which keeps the three lists
    // aligned.
    if (!extra.isEmpty()) {
      cols += ", " + extra;
      marks += ", ?";
      p << extraValue;
    }
    return t.db().insert("INSERT INTO WYZJ (" + cols + ") VALUES (" + marks + ")", p, "ZJ_ID");
  }
  // Registers the windows on first use only, then fetches and shows this one. Calling it after
  // closeAll() loads the window afresh, which tests use to have its lists read again.
  frm押金处理* open() {
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm押金处理")) collection::register_windows(reg);
    auto* w = dynamic_cast<frm押金处理*>(reg.get("frm押金处理"));
    EXPECT_NE(w, nullptr);
    reg.show(w, OpenHow::Front);
    return w;
  }
  // Walks the tree from top to bottom, each parent before its children, and includes the children
  // of collapsed nodes.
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
  // Finds a node by key, for example HHT1L5 for contract HT1 under the building with L_ID 5. A
  // contract in two buildings has two nodes, so the building is part of the key. Returns null if
  // the tree has no such node.
  static QTreeWidgetItem* node(frm押金处理* w, const QString& key) {
    for (QTreeWidgetItem* n : w->树节点())
      if (frm押金处理::节点键(n) == key) return n;
    return nullptr;
  }
  static QStringList column(FlexGrid* g, int c) {
    QStringList out;
    // Starts at 1 because row 0 is the header; a grid without data has Rows() == 1 and gives an
    // empty list.
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
  }

  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  // Declared after fixedDay_, so the day is already fixed when the database is made and stays
  // fixed until it is gone.
  TestDatabase t;
  qint64 楼A = 0, 楼B = 0, 楼C = 0;
};

TEST_F(DepositWindow, OpensWithCommercialOfficesAndAnEmptyTree) {
  auto* w = open();
  EXPECT_EQ(w->windowTitle(), "押金处理");
  // Being commercial decides the list: 02 is offered even without a department, and 03 is missing.
  EXPECT_EQ(items(w->Combo3), (QStringList{"01 晴廊中心", "02 晴廊工坊", "11 晴廊中心二期"}));
  // No office is preselected, which is why the tree below is still empty.
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 0);
  EXPECT_EQ(items(w->Combo1), (QStringList{"现金", "转账"}));
  EXPECT_EQ(w->Combo1->currentIndex(), 0);
  EXPECT_EQ(w->DTPicker1->date(), Clock::today());
  // The department is known before any office is chosen.
  EXPECT_EQ(w->管理处部门代号, "D01");
  EXPECT_EQ(w->MSFlexGrid1->Cols(), 10);
  // Columns 8 and 9 carry the item code and the ZJ_ID of each row. They are hidden by zero width
  // rather than left out, since the row's identity is read from them.
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(8), 0);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(9), 0);
  EXPECT_FALSE(w->Frame5->isVisibleTo(w));
}

TEST_F(DepositWindow, AFailedListReadIsSaidAndTheWindowStillLoads) {
  // Neither list can be read: each failure is said in its box, and the rest
  // of the window (the date, the building scope, the receipt types) loads.
  const 表暂时不可读 offices(t.db(), "设置管理处"), methods(t.db(), "收款方式列表");
  MsgBoxScript box;
  // One box for each unreadable list: the first failure must not stop the second read.
  box.expectStartingWith("错误号：").expectStartingWith("错误号：");
  auto* w = open();
  EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  EXPECT_EQ(w->Combo3->count(), 0);
  EXPECT_EQ(w->Combo1->count(), 0);
  EXPECT_EQ(w->DTPicker1->date(), Clock::today());
  EXPECT_EQ(w->Combo2->currentText(), "税控发票");
}

TEST_F(DepositWindow, AnOfficeShowsItsBuildingsInScopeWithRunningAndTerminatedContracts) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  // HT2 stands under both of its buildings. HT4 and HT9 are missing, and 晴廊路9号 keeps its 已中止合同
  // heading although nothing is below it.
  EXPECT_EQ(texts(w->TreeView4),
            (QStringList{"晴廊路88号A座", "履行中合同", "HT1 星河公司", "HT2 云海 [已超期]", "已中止合同", "HT3 旧租户",
                         "晴廊路9号", "履行中合同", "HT2 云海 [已超期]", "已中止合同"}));
  ASSERT_NE(node(w, QString("HHT2L%1").arg(楼B)), nullptr);
  // Only the first building is opened.
  EXPECT_TRUE(w->TreeView4->topLevelItem(0)->isExpanded());
  EXPECT_FALSE(w->TreeView4->topLevelItem(1)->isExpanded());
  // The user's own name is taken as payee and drawer.
  EXPECT_EQ(items(w->Combo7), (QStringList{"赵敏", "张明"}));
  EXPECT_EQ(w->Combo7->currentText(), "张明");
  EXPECT_EQ(w->Combo6->currentText(), "张明");
}

TEST_F(DepositWindow, AnOfficeWithoutDepartmentIsToldAndKeepsTheTree) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  const QStringList before = texts(w->TreeView4);
  MsgBoxScript box;
  box.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  // Entry 1 is office 02, the one without a department.
  w->Combo3->setCurrentIndex(1);
  EXPECT_TRUE(box.done());
  EXPECT_EQ(texts(w->TreeView4), before);
  // The tree still shows the earlier office, but the department code is emptied, so it no longer
  // belongs to that tree.
  EXPECT_TRUE(w->管理处部门代号.isEmpty());
}

TEST_F(DepositWindow, WithoutBuildingScopeNoBuildingIsListed) {
  // A user with no scope rows sees no building at all; an empty scope does not mean every
  // building.
  t.db().exec("DELETE FROM 楼域范围设置");
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 0);
}

TEST_F(DepositWindow, AContractShowsItsOwnAndItsPredecessorsOpenDeposits) {
  // The chain is HT1, HT5, HT0, HT-GONE. The last number has no contract row, so the walk has to
  // end there and still report it.
  contract("HT0", "最老", QDate(2024, 12, 31), QDate(2024, 12, 31), "01", {}, "HT-GONE");
  contract("HT5", "前约", QDate(2025, 12, 31), QDate(2025, 12, 31), "01", {}, "HT0");
  t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = 'HT5' WHERE 合同编号 = 'HT1'");
  const qint64 own = receivable("HT1", "31", "202601", 5000);
  receivable("HT1", "01", "202601", 8000);                                    // not a deposit
  receivable("HT1", "32", "202602", 1200, "ZJ_SKRQ", day(QDate(2026, 2, 1)));  // collected
  receivable("HT1", "32", "202603", 1300, "ZJ_JZRQ", day(QDate(2026, 3, 1)));  // settled
  receivable("HT1", "32", "202604", 1400, "ZJ_TZRQ", day(QDate(2026, 4, 1)));  // adjusted
  // A receipt number alone does not make a deposit collected: the row has no ZJ_SKRQ and is still
  // listed.
  const qint64 numbered = receivable("HT5", "32", "202501", 300.5, "发票号码", "0007");
  // An amount of NULL must show as an empty cell and not as 0.00.
  const qint64 oldest = receivable("HT0", "31", "202401", QVariant(QMetaType::fromType<QString>()));
  receivable("HT2", "31", "202601", 99);  // another contract
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->TreeView4_NodeClick(node(w, QString("HHT1L%1").arg(楼A)));
  EXPECT_EQ(w->Text2[10]->text(), "HT1");
  EXPECT_EQ(w->Text2[11]->text(), "星河公司");
  EXPECT_EQ(w->Text2[12]->text(), "座落HT1");
  EXPECT_EQ(w->Text2[0]->text(), "88.5");
  EXPECT_EQ(w->Text2[1]->text(), "12000");
  EXPECT_EQ(w->Text2[2]->text(), "2025-01-01");
  // Nearest predecessor first, without the contract itself; Text2[4] shows the same list joined by
  // commas.
  EXPECT_EQ(w->原合同列表, (QStringList{"HT5", "HT0", "HT-GONE"}));
  EXPECT_EQ(w->Text2[4]->text(), "HT5,HT0,HT-GONE");
  FlexGrid* g = w->MSFlexGrid1;
  // The header and three rows: of the eight receivables, one each of HT1, HT5 and HT0 is an open
  // deposit.
  ASSERT_EQ(g->Rows(), 4);
  // The hidden ids prove which rows were read, which item and month alone would leave open.
  EXPECT_EQ(column(g, 9), (QStringList{QString::number(own), QString::number(numbered), QString::number(oldest)}));
  // The item name is trimmed and then followed by two blanks, and the amount always has two
  // decimals: 5000 reads 5000.00.
  EXPECT_EQ(g->RowTexts(1), (QStringList{"1", "", "租赁押金  ", "202601", "5000.00", "2241", "…", "从202601备31", "31",
                                         QString::number(own)}));
  EXPECT_EQ(g->TextMatrix(2, 4), "300.50");
  EXPECT_EQ(g->TextMatrix(3, 4), "");
  EXPECT_EQ(column(g, 0), (QStringList{"1", "2", "3"}));
  // Column 1 has no text; its state is drawn as a picture.
  EXPECT_FALSE(g->CellPicture(1, 1).isNull());
}

// A deposit whose item has no name shows an empty 项目 cell, not two blanks.
TEST_F(DepositWindow, ADepositOfAnItemWithoutNameShowsAnEmptyItemCell) {
  // The name is NULL, so the two blanks that normally follow a name must not be added to nothing.
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('33', NULL, '押金', '2243')");
  receivable("HT1", "33", "202601", 700);
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::clickNode(w->TreeView4, node(w, QString("HHT1L%1").arg(楼A)));
  FlexGrid* g = w->MSFlexGrid1;
  // The missing name must not drop the deposit from the list either.
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 2), "");
  EXPECT_EQ(g->TextMatrix(1, 4), "700.00");
  EXPECT_EQ(g->TextMatrix(1, 5), "2243");
}

TEST_F(DepositWindow, AFailedContractReadIsSaidInAPlainBox) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  QTreeWidgetItem* contractNode = node(w, QString("HHT1L%1").arg(楼A));
  ASSERT_NE(contractNode, nullptr);
  // An item under a collapsed parent has no visible rectangle, and a click at its centre would
  // miss it.
  contractNode->parent()->setExpanded(true);
  // Hidden only after the tree has been filled, so that the failure falls on the contract read of
  // the click and not on the tree.
  const 表暂时不可读 gone(t.db(), "合同信息");
  MsgBoxScript box;
  // The empty prefix accepts any text; what the box said is checked below through calls().
  box.expectStartingWith("");
  QTreeWidget* tree = w->TreeView4;
  tree->scrollToItem(contractNode);
  // The viewport receives the mouse events of an item view, and visualItemRect is given in its
  // coordinates.
  sendClick(tree->viewport(), tree->visualItemRect(contractNode).center());
  ASSERT_TRUE(box.done());
  // The error's own description, not the numbered form of the other boxes.
  EXPECT_FALSE(box.calls().back().text.startsWith("错误号")) << box.calls().back().text.toStdString();
  EXPECT_TRUE(box.calls().back().text.contains("合同信息")) << box.calls().back().text.toStdString();
  EXPECT_EQ(box.calls().back().icon(), 0);
  // The header alone: a failed read leaves no deposits behind.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

TEST_F(DepositWindow, ALoopingRenewalChainEnds) {
  // HT1 renewed HT7, which names HT1 again (data entered elsewhere).
  contract("HT7", "循环", QDate(2025, 12, 31), QDate(2025, 12, 31), "01", {}, "HT1");
  t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = 'HT7' WHERE 合同编号 = 'HT1'");
  // From HT1 the walk adds HT7, then meets HT1 again and stops. The starting contract is never
  // part of its own list.
  EXPECT_EQ(collection::续签原合同链(t.db(), "HT1"), QStringList{"HT7"});
  // The shortest loop, a contract that names itself, gives an empty chain.
  t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = 'HT7' WHERE 合同编号 = 'HT7'");
  EXPECT_EQ(collection::续签原合同链(t.db(), "HT7"), QStringList{});
  EXPECT_EQ(collection::续签原合同链(t.db(), "HT2"), QStringList{});
  receivable("HT7", "31", "202501", 10);
  receivable("HT1", "31", "202601", 20);
  // One row of each contract. This read takes the chain from its caller and does not follow the
  // renewals itself.
  EXPECT_EQ(collection::读取未收押金(t.db(), "HT1", {"HT7"}).size(), 2u);
}

TEST_F(DepositWindow, ABuildingNodeEmptiesTheGridsButKeepsTheContractBoxes) {
  // HT1 gets a predecessor, so that there is a list and a text for the building click to empty.
  t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = 'HT3' WHERE 合同编号 = 'HT1'");
  receivable("HT1", "31", "202601", 5000);
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->TreeView4_NodeClick(node(w, QString("HHT1L%1").arg(楼A)));
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  // This key has no leading H, so it stands for no contract.
  w->TreeView4_NodeClick(node(w, QString("L%1 LX").arg(楼A)));
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w->原合同列表.isEmpty());
  EXPECT_TRUE(w->Text2[4]->text().isEmpty());
  EXPECT_TRUE(w->Text1[0]->text().isEmpty());
  // The contract boxes go on showing HT1 even though the deposits and predecessors are gone.
  EXPECT_EQ(w->Text2[10]->text(), "HT1");
}

TEST_F(DepositWindow, TheTreeSearchWalksTheMatchesAndEnds) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  // The blanks around the name are trimmed; no node text contains them.
  w->Text13->setText(" 云海 ");
  w->Command21_Click();
  EXPECT_EQ(w->Command21->text(), "下一个");
  // The search follows the order of the tree, so HT2 under building A comes before the same
  // contract under building B.
  EXPECT_EQ(frm押金处理::节点键(w->TreeView4->currentItem()), QString("HHT2L%1").arg(楼A));
  // A match is also loaded as if its node had been clicked.
  EXPECT_EQ(w->Text2[10]->text(), "HT2");
  EXPECT_TRUE(w->TreeView4->currentItem()->font(0).bold());
  w->Command21_Click();
  EXPECT_EQ(frm押金处理::节点键(w->TreeView4->currentItem()), QString("HHT2L%1").arg(楼B));
  // The mark moves along: the previous match loses its bold type when the next one is found.
  EXPECT_FALSE(node(w, QString("HHT2L%1").arg(楼A))->font(0).bold());
  {
    MsgBoxScript box;
    // After at least one match the third click says 查询结束; a search that never matched gets the
    // other message below. The title is the program name set in SetUp.
    box.expect("查询结束！", vbOK, "qinglang");
    w->Command21_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->Command21->text(), "查询");
  // Back at 0, so the next click begins a new search from the first node.
  EXPECT_EQ(w->查询位置, 0);
  EXPECT_EQ(node(w, QString("HHT2L%1").arg(楼B))->background(0).color(), QColor(Qt::white));
  w->Text13->setText("无此客户");
  MsgBoxScript box;
  box.expect("未能定位到您所查询的客户信息！", vbOK, "qinglang");
  w->Command21_Click();
  EXPECT_TRUE(box.done());
  EXPECT_EQ(w->Command21->text(), "查询");

  // An empty (or blank) search text is contained in every node: the first is found.
  w->Text13->setText("  ");
  w->Command21_Click();
  EXPECT_EQ(w->Command21->text(), "下一个");
  // The first node is a building, so the search is not limited to contracts.
  EXPECT_EQ(w->TreeView4->currentItem(), w->TreeView4->topLevelItem(0));
}

TEST_F(DepositWindow, ASearchPositionBeyondANewTreeStartsAgain) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->Text13->setText("云海");
  w->Command21_Click();
  // The tree of office 01 has ten nodes. A position of 99 must lead back to the start instead of
  // reading past the end.
  w->查询位置 = 99;  // as left by a larger tree of another office
  w->Command21_Click();
  EXPECT_EQ(frm押金处理::节点键(w->TreeView4->currentItem()), QString("HHT2L%1").arg(楼A));
}

TEST_F(DepositWindow, TheOfficeLocatorFindsEachMatchThenEnds) {
  auto* w = open();
  {
    MsgBoxScript box;
    // With no keyword there is nothing to look for; the box comes up and no office is chosen.
    box.expect("请输入项目关键字！", vbOK, "系统提示");
    w->Command27_Click();
    EXPECT_TRUE(box.done());
  }
  w->Text4->setText("中心");
  w->Command27_Click();
  // 中心 occurs in the names of 01 and 11, so 02 between them has to be skipped.
  EXPECT_EQ(w->Combo3->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->Command27->text(), "下一个");
  // Locating an office has the same effect as choosing it: its tree is loaded.
  EXPECT_GT(w->TreeView4->topLevelItemCount(), 0);
  w->Command27_Click();
  EXPECT_EQ(w->Combo3->currentText(), "11 晴廊中心二期");
  {
    MsgBoxScript box;
    box.expect("定位结束！", vbOK, "系统提示");
    w->Command27_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->Command27->text(), "定位");
  // Starts a new round, so that the button reads 下一个 again before the click in the box resets it.
  w->Command27_Click();
  // A click in the office keyword box empties it and ends the round. The tree search box does not
  // do this.
  w->Text4_Click();
  EXPECT_TRUE(w->Text4->text().isEmpty());
  EXPECT_EQ(w->Command27->text(), "定位");
}

TEST_F(DepositWindow, TheReceiptPanelTogglesWithItsButton) {
  auto* w = open();
  w->Command17_Click();
  // isVisibleTo(w) asks about the panel itself, whether or not the window is on the screen.
  EXPECT_TRUE(w->Frame5->isVisibleTo(w));
  EXPECT_EQ(w->Command17->text(), "关闭票据信息");
  w->Command17_Click();
  EXPECT_FALSE(w->Frame5->isVisibleTo(w));
  EXPECT_EQ(w->Command17->text(), "票据信息");
}

TEST_F(DepositWindow, GrantedCommercialOfficesFollowTheDepartmentsOnesUnlessEveryOfficeIsShown) {
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('07', '晴廊北区', 1, 'D07')");
  // Granted with its department but not commercial, so it must stay out.
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '晴廊北苑', 0, 'D07')");
  // The second grant is for the user's own department, which makes its offices come up twice.
  for (const char* d : {"D07", "D01"})
    t.db().exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号, 部门名称) VALUES ('1001', 'dede', ?, '部')",
                {QString(d)});
  auto* w = open();
  // The first three are the usual list. The grants follow by department code, D01 with 01 and 11
  // and then D07 with 07, although D07 was entered first; repeated offices are not removed.
  EXPECT_EQ(items(w->Combo3), (QStringList{"01 晴廊中心", "02 晴廊工坊", "11 晴廊中心二期", "01 晴廊中心",
                                           "11 晴廊中心二期", "07 晴廊北区"}));
  // The office list is read when the window loads, so the right set next is seen only by a new
  // window.
  windowRegistry().closeAll();
  专项审核权限 = true;
  w = open();
  // The flag is global and would carry over into later tests, so it is cleared as soon as the
  // window has read it.
  专项审核权限 = false;
  // With the right to every office each one appears once, in code order, and the grants add
  // nothing.
  EXPECT_EQ(items(w->Combo3), (QStringList{"01 晴廊中心", "02 晴廊工坊", "07 晴廊北区", "11 晴廊中心二期"}));
}

TEST_F(DepositWindow, AnOfficeWhoseDepartmentIsBlanksIsNotRefused) {
  // Two blanks are not the same as no department: only an empty code is refused.
  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = '  ' WHERE GYD_DH = '02'");
  auto* w = open();
  MsgBoxScript box;  // no box is expected
  user::choose(w->Combo3, "02 ");
  EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  // The code is kept as stored, blanks included.
  EXPECT_EQ(w->管理处部门代号, "  ");
}

TEST_F(DepositWindow, AClickInTheSearchBoxKeepsItsTextAndTheSearchGoesOn) {
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::type(w->Text13, "云海");
  user::click(w->Command21);
  ASSERT_EQ(frm押金处理::节点键(w->TreeView4->currentItem()), QString("HHT2L%1").arg(楼A));
  // A real mouse event, so that whatever the window ties to a click in this box would run.
  sendClick(w->Text13, w->Text13->rect().center());
  EXPECT_EQ(w->Text13->text(), "云海");
  EXPECT_EQ(w->Command21->text(), "下一个");
  user::click(w->Command21);
  // On from the last match, not from the first node again.
  EXPECT_EQ(frm押金处理::节点键(w->TreeView4->currentItem()), QString("HHT2L%1").arg(楼B));
}

TEST_F(DepositWindow, ANodeClickKeepsTheReceiptTotalAndTheReceiptPanel) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别) VALUES ('02', '收款收据', '收据')");
  receivable("HT1", "31", "202601", 5000);
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::clickNode(w->TreeView4, node(w, QString("HHT1L%1").arg(楼A)));
  // Clicking the cell in column 1 ticks the deposit, which puts its amount into the receipt total.
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->Text1[1]->text(), "5000.00");
  user::click(w->Command17);
  user::clickNode(w->TreeView4, node(w, QString("L%1").arg(楼A)));
  // The receipt lines and Text1[0] are emptied, while the total in Text1[1] keeps its 5000.00.
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_TRUE(w->Text1[0]->text().isEmpty());
  EXPECT_EQ(w->Text1[1]->text(), "5000.00");
  EXPECT_TRUE(w->Frame5->isVisibleTo(w));
  EXPECT_EQ(w->Command17->text(), "关闭票据信息");
}

// Whether what a person sees at the middle of a control is that control or
// part of the panel lying over it.
QWidget* shownAt(frm押金处理* w, QWidget* c) {
  // Layout and show events still waiting would leave old positions, so they are handled first.
  QApplication::processEvents();
  // childAt returns the innermost visible child at that point, whichever panel it belongs to, or
  // null if there is none. The centre is mapped because the controls lie in different frames.
  return w->body()->childAt(c->mapTo(w->body(), c->rect().center()));
}
// True if the panel itself or something inside it is seen there. It tests one point, the centre,
// so a control covered only at its edge does not count.
bool coveredBy(frm押金处理* w, QWidget* c, QWidget* panel) {
  QWidget* seen = shownAt(w, c);
  return seen && (seen == panel || panel->isAncestorOf(seen));
}
// The opposite check: the control itself or a part of it, such as the viewport of a grid, is seen
// at its centre.
bool inView(frm押金处理* w, QWidget* c) {
  QWidget* seen = shownAt(w, c);
  return seen && (seen == c || c->isAncestorOf(seen));
}

TEST_F(DepositWindow, TheStatusListLiesOverTheDepositListAndTheCollectionFrame) {
  receivable("HT1", "31", "202601", 5000);
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::clickNode(w->TreeView4, node(w, QString("HHT1L%1").arg(楼A)));
  user::click(w->Command17);
  // The receipt panel has to be open and uncovered first, or finding it covered later would prove
  // nothing.
  ASSERT_TRUE(inView(w, w->MSFlexGrid2));
  user::click(w->Command20);
  EXPECT_TRUE(w->Frame8->isVisibleTo(w));
  // Neither 收款确定 nor the receipt lines can be reached under it; the
  // panels below stay as they were, only covered.
  for (QWidget* covered : std::initializer_list<QWidget*>{w->Frame3, w->Frame4, w->Frame5}) {
    EXPECT_TRUE(covered->isVisibleTo(w)) << covered->objectName().toStdString();
    // Comparing the rectangles adds what the centre checks miss: no edge of the lower panels
    // sticks out.
    EXPECT_TRUE(w->Frame8->geometry().contains(covered->geometry())) << covered->objectName().toStdString();
  }
  for (QWidget* under : std::initializer_list<QWidget*>{w->Command1, w->MSFlexGrid2, w->MSFlexGrid1, w->Combo1})
    EXPECT_TRUE(coveredBy(w, under, w->Frame8)) << under->objectName().toStdString();
  EXPECT_TRUE(inView(w, w->MSFlexGrid3));
  EXPECT_TRUE(inView(w, w->Command19));
  saveScreenshot(w, "deposit_status_list");
  user::click(w->Command19);
  saveScreenshot(w, "deposit_receipt_panel");
  EXPECT_FALSE(w->Frame8->isVisibleTo(w));
  // Closing the list uncovers the same panels, with the receipt panel still open as it was.
  for (QWidget* shown : std::initializer_list<QWidget*>{w->Command1, w->MSFlexGrid2, w->Command20})
    EXPECT_TRUE(inView(w, shown)) << shown->objectName().toStdString();
}

TEST_F(DepositWindow, TheRefundPanelLeavesTheCollectionFrameInViewOnlyWhileConverting) {
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::clickNode(w->TreeView4, node(w, QString("HHT1L%1").arg(楼A)));
  // The button lies in the collection frame, so the refund panel covers the very button that
  // opened it.
  ASSERT_EQ(w->Command2->parentWidget(), w->Frame4);
  user::click(w->Command2);
  EXPECT_TRUE(w->Frame1->isVisibleTo(w));
  // For refunds alone the panel takes the full area of the status list, down over the collection
  // frame.
  EXPECT_EQ(w->Frame1->geometry(), w->Frame8->geometry());
  for (QWidget* under : std::initializer_list<QWidget*>{w->MSFlexGrid1, w->Command1, w->Combo1})
    EXPECT_TRUE(coveredBy(w, under, w->Frame1)) << under->objectName().toStdString();
  user::click(w->Command5);  // 押金转换: payment method, date and receipt are chosen below
  // While converting it shrinks to the deposit list's frame, which leaves the payment controls
  // below it free to use.
  EXPECT_EQ(w->Frame1->geometry(), w->Frame3->geometry());
  for (QWidget* shown : std::initializer_list<QWidget*>{w->Combo1, w->DTPicker1, w->Combo2, w->Check6, w->Command17})
    EXPECT_TRUE(inView(w, shown)) << shown->objectName().toStdString();
  EXPECT_TRUE(coveredBy(w, w->MSFlexGrid1, w->Frame1));
  EXPECT_TRUE(inView(w, w->MSFlexGrid5));
  EXPECT_TRUE(inView(w, w->Command7));
  // Both buttons are in view again while converting, so they are disabled instead of covered.
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  user::click(w->Command5);  // 取消转换
  EXPECT_EQ(w->Frame1->geometry(), w->Frame8->geometry());
  // Cancelling also gives the paid deposits their full height back, since the panel for the
  // receivables is hidden again.
  EXPECT_EQ(w->MSFlexGrid4->size(), w->MSFlexGrid3->size());
  EXPECT_FALSE(w->Picture1->isVisibleTo(w));
  EXPECT_TRUE(coveredBy(w, w->Command1, w->Frame1));
  EXPECT_TRUE(w->Command2->isEnabled());
  user::click(w->Command3);
  EXPECT_FALSE(w->Frame1->isVisibleTo(w));
  EXPECT_TRUE(inView(w, w->MSFlexGrid1));
  EXPECT_TRUE(inView(w, w->Command1));
  // Closing must enable 收款确定 again, or no deposit could be collected afterwards.
  EXPECT_TRUE(w->Command1->isEnabled());
}

// The layout follows the window's inner size (the body above the status
// bar); 1 px = 15 twips, so the rules' 60, 190, 40, 90 and 45 twips are 4,
// 12, 2, 6 and 3 px.
TEST_F(DepositWindow, ThePanelsFollowTheWindowsSize) {
  auto* w = open();
  // Larger and then smaller than the start, so the layout is shown to shrink as well as grow.
  for (const QSize size : {QSize(1280, 760), QSize(1600, 1000), QSize(1010, 600)}) {
    w->resize(size);
    QApplication::processEvents();
    // Every rule is measured from the body; the window's own height includes the status bar.
    const int W = w->body()->width(), H = w->body()->height();
    ASSERT_LT(H, size.height()) << "the status bar lies below the body";
    const QRect tree = w->TreeView4->geometry(), f10 = w->Frame10->geometry(), f4 = w->Frame4->geometry(),
                f3 = w->Frame3->geometry(), f5 = w->Frame5->geometry(), f8 = w->Frame8->geometry(),
                bar = w->Picture4->geometry();
    SCOPED_TRACE(QString("%1×%2").arg(W).arg(H).toStdString());
    EXPECT_EQ(tree.width(), W - f10.width() - 4);
    // The twips are cut to whole pixels and not rounded: 190 / 15 = 12.67 counts as 12, and 40 /
    // 15 = 2.67 as the 2 used below.
    EXPECT_EQ(tree.height(), H - w->Combo1->height() - bar.height() - 12);
    // QRect::right() is left + width - 1, hence the + 1 wherever an edge is compared with a width
    // or a position.
    EXPECT_EQ(w->Combo3->geometry().right() + 1, tree.width());
    EXPECT_EQ(f10.left(), tree.right() + 1 + 2);
    EXPECT_EQ(f10.top(), w->Combo3->y());
    EXPECT_LE(f10.right(), W - 1);
    // The right side is built from the bottom up: Frame4 stands 4 px above the foot, and the other
    // frames take their place from its top.
    EXPECT_EQ(f4.topLeft(), QPoint(f10.left(), H - f4.height() - 4));
    EXPECT_EQ(f5.topLeft(), QPoint(f10.left(), f4.top() - f5.height() - 4));
    EXPECT_EQ(f3.left(), f10.left());
    EXPECT_EQ(f3.width(), f10.width());
    // Frame3 ends on the same line as Frame5, 4 px above Frame4, so the open receipt panel lies
    // over the lower part of the deposit list.
    EXPECT_EQ(f3.bottom() + 1, f4.top() - 4);
    EXPECT_GT(f3.top(), f10.bottom());
    const QRect g1 = w->MSFlexGrid1->geometry();
    EXPECT_EQ(g1.bottom() + 1, f3.height() - 6);
    EXPECT_EQ(g1.right() + 1, f3.width() - 3);
    // The search bar sits directly under the tree and shares its width, so the two must be resized
    // together.
    EXPECT_EQ(bar, QRect(tree.left(), tree.bottom() + 1, tree.width(), bar.height()));
    EXPECT_LE(bar.bottom(), H - 1);
    EXPECT_EQ(w->Command21->x(), w->Text13->geometry().right() + 1);
    EXPECT_EQ(w->Command21->geometry().right() + 1, bar.width());
    // From the top of Frame3 to 4 px above the foot, which is what makes this panel cover Frame3,
    // Frame4 and Frame5 together.
    EXPECT_EQ(f8, QRect(f3.left(), f3.top(), f3.width(), H - f3.top() - 4));
    const QRect g3 = w->MSFlexGrid3->geometry();
    EXPECT_EQ(g3.right() + 1, f8.width() - 3);
    EXPECT_EQ(g3.bottom() + 1, f8.height() - 6);
    EXPECT_EQ(w->Frame1->geometry(), f8);
    EXPECT_EQ(w->MSFlexGrid4->size(), g3.size());
    saveScreenshot(w, QString("deposit_window_%1").arg(size.width()));
  }
  // Too narrow for the tree: its width stays, and the rules after it still
  // run.
  const int treeWidth = w->TreeView4->width();
  // The window becomes narrower than Frame10, so W - f10.width() - 4 would be negative, about
  // -104, and cannot be used as a width.
  w->resize(w->Frame10->width() - 100, 700);
  QApplication::processEvents();
  EXPECT_EQ(w->TreeView4->width(), treeWidth);
  // The height and the frames on the right still follow the new size, which shows that skipping
  // the width does not end the layout.
  EXPECT_EQ(w->TreeView4->height(), w->body()->height() - w->Combo1->height() - w->Picture4->height() - 12);
  EXPECT_EQ(w->Frame4->y(), w->body()->height() - w->Frame4->height() - 4);
  EXPECT_EQ(w->Frame8->height(), w->body()->height() - w->Frame8->y() - 4);
}

// Converting lays the refund panel over the deposit list alone: the paid
// deposits in its upper half, the receivables to pay below them; another
// size keeps that arrangement.
TEST_F(DepositWindow, TheConversionPanelSharesTheRefundPanelWithThePaidDeposits) {
  // A collected deposit to convert, and in the next line an open rent of the same amount that it
  // could pay.
  receivable("HT1", "31", "202601", 5000, "ZJ_SKRQ", day(QDate(2026, 1, 5)));
  receivable("HT1", "01", "202603", 5000);
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::clickNode(w->TreeView4, node(w, QString("HHT1L%1").arg(楼A)));
  user::click(w->Command2);
  user::click(w->Command5);
  // The sizes change after converting has begun, so the resize rules must know about the divided
  // panel and not restore the undivided one.
  for (const QSize size : {QSize(1280, 760), QSize(1100, 640)}) {
    w->resize(size);
    QApplication::processEvents();
    SCOPED_TRACE(size.width());
    const QRect f1 = w->Frame1->geometry(), g4 = w->MSFlexGrid4->geometry(), p1 = w->Picture1->geometry();
    EXPECT_EQ(f1, w->Frame3->geometry());
    EXPECT_EQ(g4.height(), (f1.height() - w->Command3->height()) / 2 - 33);
    // The receivables start where the paid deposits end and reach down to 6 px above the panel's
    // foot, with no gap between the two.
    EXPECT_EQ(p1, QRect(g4.left(), g4.bottom() + 1, g4.width(), f1.height() - (g4.bottom() + 1) - 6));
    // The receivables' grid across the panel, down to its foot.
    const QRect g5 = w->MSFlexGrid5->geometry();
    EXPECT_EQ(g5.right() + 1, p1.width());
    EXPECT_EQ(g5.bottom() + 1, p1.height());
    EXPECT_GT(g5.top(), w->Command7->geometry().bottom());
    // The header and the open rent; the deposit is already collected and is not among the
    // receivables.
    ASSERT_EQ(w->MSFlexGrid5->Rows(), 2);
    EXPECT_TRUE(inView(w, w->Command1));
  }
}

// Receipt books: a tax-control type, a receipt type, a receipt type that
// does not print every field; books issued to D01 (one written off) and one
// issued to D09, which shares its books with D01.
class DepositWindowBooks : public DepositWindow {
 protected:
  void SetUp() override {
    // The offices, the user and department D01 have to exist before books can be issued to them.
    DepositWindow::SetUp();
    Database& db = t.db();
    // The five figures are 税控, 摘要, 项目, 单价 and 数量. Type 03 has no 摘要, and that alone keeps its
    // books from being offered.
    const char* types[] = {
        "('01', '增值税发票', '发票', 1, 1, 1, 1, 1)", "('02', '收款收据', '收据', 0, 1, 1, 1, 1)",
        "('03', '简易收据', '收据', 0, 0, 1, 1, 1)"};
    for (const char* v : types)
      db.exec(QString("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控, 摘要, 项目, 单价, 数量) VALUES ") + v);
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R1', 'D01')");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R9', 'D09')");
    // The code is stored with blanks around it while the issue record has D09 without them; the
    // book A05 must be found all the same.
    db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D09 ', 'D01')");
    book("B01", "01", "R1", false);
    // Tax control is kept on the book as well as on the type, and book() does not set it.
    db.exec("UPDATE 票据入库单 SET 税控 = 1 WHERE 入库单编号 = 'B01'");
    book("B02", "02", "R1", false);
    book("B03", "03", "R1", false);
    book("B04", "02", "R1", true);
    // A05 would come before B02 by number, so finding it after B02 shows that the department's own
    // books go first.
    book("A05", "02", "R9", false);
    // 0002 is entered before 0001 to show that the numbers are sorted. The issued 0000 and the
    // voided 0003 must not be offered.
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B02', '0002')");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B02', '0001')");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('B02', '0000', '2025-01-01 00:00:00')");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 作废日期) VALUES ('B02', '0003', '2025-01-01 00:00:00')");
  }
  // Enters a book in stock and issues it under the given record. A book counts as written off once
  // its issue row has a 核销日期.
  void book(const QString& no, const QString& type, const QString& issue, bool writtenOff) {
    t.db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {no, type});
    t.db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期) VALUES (?, ?, ?)",
                {issue, no, writtenOff ? QVariant("2025-01-01 00:00:00") : QVariant(QMetaType::fromType<QString>())});
  }
};

TEST_F(DepositWindowBooks, TheChosenTypeDecidesTheBooksOffered) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  ASSERT_EQ(items(w->Combo2), (QStringList{"01 增值税发票", "02 收款收据", "03 简易收据", "不记录票据信息"}));
  struct Case {
    int entry;
    QStringList books;
  };
  // Each entry offers its own type's books (own department first, then the
  // shared one); a type that does not print every field offers none.
  const Case cases[] = {{0, {"B01 增值税发票"}}, {1, {"B02 收款收据", "A05 收款收据"}}, {2, {}}, {3, {}}};
  for (const Case& c : cases) {
    // The books are read when the box is ticked, so it has to be cleared and ticked again for each
    // entry.
    w->Check6->setChecked(false);
    w->Combo2->setCurrentIndex(c.entry);
    w->Check6->setChecked(true);
    EXPECT_TRUE(w->Combo5->isEnabled());
    EXPECT_EQ(items(w->Combo5), c.books) << c.entry;
    // No book is chosen in advance; the user has to pick one.
    EXPECT_EQ(w->Combo5->currentIndex(), -1);
  }
  w->Check6->setChecked(false);
  EXPECT_FALSE(w->Combo5->isEnabled());
  EXPECT_FALSE(w->Combo8->isEnabled());
}

// An office's type list: the receipt types that are not fixed-value by code,
// the formats offered to every department, the department's own formats and
// "不记录票据信息" last; another department's own format is not listed. The
// default is the entry that the first field of ZPDYPJLX.INI names exactly,
// blanks and case as written; without the file the first entry.
TEST_F(DepositWindowBooks, TheTypeListAndItsDefaultFromTheTypeFile) {
  Database& db = t.db();
  // A fixed-value type, which must be missing from the list below.
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额) VALUES ('04', '定额发票', '发票', 1)");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '收款单', 'ZD', 0)");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D02', '他部门单', 'QT', 0)");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D07', '通用单', 'TY', 1)");
  const QString path = settings::dataPath("ZPDYPJLX.INI");
  // Removes the file however the test ends; a failing ASSERT returns early and would otherwise
  // leave it for later tests.
  struct RemoveFile {
    QString path;
    ~RemoveFile() { QFile::remove(path); }
  } remove{path};
  QFile::remove(path);
  struct Case {
    const char* file;  // nullptr: no file
    const char* chosen;  // "": none
  };
  // Only the first field of the first line counts: ZD 收款单,1 gives ZD 收款单, and the second line is
  // ignored. A blank before the comma, quotation marks or lower case prevent a match, and then
  // nothing is chosen, not even the first entry.
  const Case cases[] = {{nullptr, "01 增值税发票"},
                        {"ZD 收款单,1\r\n02 收款收据\r\n", "ZD 收款单"},
                        {"02 收款收据", "02 收款收据"},
                        {"不记录票据信息\r\n", "不记录票据信息"},
                        {"zd 收款单\r\n", ""},
                        {" 02 收款收据\r\n", ""},
                        {"02 收款收据 ,1\r\n", ""},
                        {"\"02 收款收据\"\r\n", ""},
                        {"QT 他部门单\r\n", ""}};
  for (const Case& c : cases) {
    QFile::remove(path);
    if (c.file) {
      // The file object goes out of scope at the end of this block, which writes and closes the
      // file before the window reads it.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.file);
    }
    auto* w = open();
    user::choose(w->Combo3, "01 ");
    // The formats follow the types by their 编号字, TY before ZD, and QT of department D02 is left
    // out.
    ASSERT_EQ(items(w->Combo2), (QStringList{"01 增值税发票", "02 收款收据", "03 简易收据", "TY 通用单", "ZD 收款单",
                                             "不记录票据信息"}));
    EXPECT_EQ(w->Combo2->currentIndex() < 0 ? QString() : w->Combo2->currentText(), QString::fromUtf8(c.chosen))
        << (c.file ? c.file : "(no file)");
    // Without closing, the next case would get this window again instead of one that reads its own
    // file.
    windowRegistry().closeAll();
  }
}

// Ticking 无需打印票据 disables 票据打印 and enables the book and number lists;
// clearing it enables 票据打印 again and disables the lists.
TEST_F(DepositWindowBooks, TheNoPrintBoxSwapsThePrintButtonAndTheLists) {
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  // Printing is off to begin with, so the test shows that clearing the box turns it on rather than
  // restoring what was there before.
  ASSERT_FALSE(w->Command16->isEnabled());
  user::click(w->Check6);
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Combo5->isEnabled());
  EXPECT_TRUE(w->Combo8->isEnabled());
  user::click(w->Check6);
  EXPECT_TRUE(w->Command16->isEnabled());
  EXPECT_FALSE(w->Combo5->isEnabled());
  EXPECT_FALSE(w->Combo8->isEnabled());
}

// A failure while the shared books are read keeps the department's own books
// read before it; the box gives the error's number and description under the
// program's name.
TEST_F(DepositWindowBooks, AFailedReadOfTheSharedBooksKeepsTheOwnOnes) {
  auto* w = open();
  user::choose(w->Combo3, "01 ");
  user::choose(w->Combo2, "02 ");
  // Only the sharing table is hidden. The department's own books come from other tables and are
  // read before it.
  const 表暂时不可读 gone(t.db(), "票据共用设置");
  MsgBoxScript box;
  box.expectStartingWith("", vbOK, 程序名());
  user::click(w->Check6);
  ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
  EXPECT_TRUE(box.calls().back().text.contains("票据共用设置")) << box.calls().back().text.toStdString();
  EXPECT_EQ(box.calls().back().icon(), vbInformation);
  // A05 is missing because it is reached only through the sharing table.
  EXPECT_EQ(items(w->Combo5), (QStringList{"B02 收款收据"}));
}

// A book handed out on two issue rows is offered once per row, the shared
// department's books after the department's own.
TEST_F(DepositWindowBooks, ABookIsListedOncePerIssueRow) {
  t.db().exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R2', 'D01')");
  // B02 already has an issue row under R1; this adds a second one for the same department.
  t.db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('R2', 'B02')");
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->Combo2->setCurrentIndex(1);
  w->Check6->setChecked(true);
  // Own books come first, both rows of B02, and the list does not remove the repeated one.
  EXPECT_EQ(items(w->Combo5), (QStringList{"B02 收款收据", "B02 收款收据", "A05 收款收据"}));
  user::choose(w->Combo5, w->Combo5->itemText(1), Qt::MatchExactly);
  // The numbers depend on the book alone, so the second entry of B02 does not double them.
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));
}

// The first type entry offers every tax-control book, of whatever type; the
// entry of a type further down offers only its books without tax control. It
// is the book's own flag that counts: two books of one type part here.
TEST_F(DepositWindowBooks, TheFirstEntryOffersTaxControlBooksOfEveryType) {
  // B02 and A05 are both of type 02 and now differ only in their own flag.
  t.db().exec("UPDATE 票据入库单 SET 税控 = 1 WHERE 入库单编号 = 'B02'");
  t.db().exec("UPDATE 票据入库单 SET 税控 = 0 WHERE 入库单编号 = 'A05'");
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  // Entry 0 takes B02 in although its type has no tax control, and entry 1 then keeps A05 alone.
  const std::pair<int, QStringList> cases[] = {{0, {"B01 增值税发票", "B02 收款收据"}}, {1, {"A05 收款收据"}}};
  for (const auto& [entry, books] : cases) {
    w->Check6->setChecked(false);
    w->Combo2->setCurrentIndex(entry);
    w->Check6->setChecked(true);
    EXPECT_EQ(items(w->Combo5), books) << entry;
  }
}

// Another type leaves the books and numbers read before; ticking the box
// again reads the books of the type now chosen.
TEST_F(DepositWindowBooks, ChoosingAnotherTypeKeepsTheBooksUntilTheBoxIsTickedAgain) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->Combo2->setCurrentIndex(1);
  w->Check6->setChecked(true);
  user::choose(w->Combo5, w->Combo5->itemText(0), Qt::MatchExactly);
  ASSERT_EQ(w->Combo8->currentText(), "0001");
  // Only the type changes here; neither the box nor the book is touched.
  w->Combo2->setCurrentIndex(0);
  EXPECT_EQ(items(w->Combo5), (QStringList{"B02 收款收据", "A05 收款收据"}));
  EXPECT_EQ(w->Combo5->currentIndex(), 0);
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));
  w->Check6->setChecked(false);
  w->Check6->setChecked(true);
  // Reading the books anew replaces the list, but the number list waits for a book to be picked.
  EXPECT_EQ(items(w->Combo5), (QStringList{"B01 增值税发票"}));
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));  // kept until a book is chosen
}

TEST_F(DepositWindowBooks, TheStartingEntriesOfferBooksByTaxControlAndClass) {
  // All books of type 02 become tax-controlled, B04 included, but that one stays out because it is
  // written off.
  t.db().exec("UPDATE 票据入库单 SET 税控 = 1 WHERE 票据类型编号 = '02'");
  // No office is chosen, so the type list still has its starting entries instead of those of the
  // database.
  auto* w = open();
  w->Combo2->setCurrentIndex(0);  // 税控发票: every tax-control type
  w->Check6->setChecked(true);
  EXPECT_EQ(items(w->Combo5), (QStringList{"B01 增值税发票", "B02 收款收据", "A05 收款收据"}));
  w->Check6->setChecked(false);
  w->Combo2->setCurrentIndex(2);  // 收据 without tax control
  w->Check6->setChecked(true);
  // B03 is the only receipt book left without tax control, and its type does not print every
  // field.
  EXPECT_TRUE(items(w->Combo5).isEmpty());
}

TEST_F(DepositWindowBooks, ABookOffersItsFreeNumbersInOrder) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->Combo2->setCurrentIndex(1);
  w->Check6->setChecked(true);
  user::choose(w->Combo5, w->Combo5->itemText(0), Qt::MatchExactly);
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));
  EXPECT_EQ(w->Combo8->currentIndex(), 0);
  // The entry carries the ID of the 票据 row, so the receipt can be identified without its text,
  // which is unique only within a book.
  EXPECT_EQ(w->Combo8->currentData().toLongLong(),
            dbvalue::integer(t.db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'B02' AND 票据编号 = '0001'")));
  user::choose(w->Combo5, w->Combo5->itemText(1), Qt::MatchExactly);  // a book without numbers
  // The numbers of the previous book must go, or they could be taken for those of this one.
  EXPECT_TRUE(items(w->Combo8).isEmpty());
}

// A book whose numbers cannot be read: the box gives the error's description
// alone, and the numbers offered before stay as they were.
TEST_F(DepositWindowBooks, AFailedReadOfTheNumbersKeepsTheNumbersOffered) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->Combo2->setCurrentIndex(1);
  w->Check6->setChecked(true);
  user::choose(w->Combo5, "B02 ");
  ASSERT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));
  // Not the first number, so that a list filled again would be noticed by its lost choice.
  user::choose(w->Combo8, "0002");
  {
    // Readable again at the end of this block, so the checks after it look at what the window
    // kept.
    const 表暂时不可读 gone(t.db(), "票据");
    MsgBoxScript box;
    box.expectStartingWith("", vbOK);
    user::choose(w->Combo5, "A05 ");
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_TRUE(box.calls().back().text.contains("票据")) << box.calls().back().text.toStdString();
  }
  EXPECT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));
  EXPECT_EQ(w->Combo8->currentText(), "0002");
  // The wait cursor has to be taken back on the failing path too, or the whole program would keep
  // showing it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Picking the book already chosen reads its numbers again: one issued
// meanwhile is no longer offered.
TEST_F(DepositWindowBooks, PickingTheSameBookAgainRereadsItsNumbers) {
  auto* w = open();
  w->Combo3->setCurrentIndex(0);
  w->Combo2->setCurrentIndex(1);
  w->Check6->setChecked(true);
  user::choose(w->Combo5, "B02 ");
  ASSERT_EQ(items(w->Combo8), (QStringList{"0001", "0002"}));
  // Another user issues 0001 while the window still offers it.
  t.db().exec("UPDATE 票据 SET 开票日期 = '2025-02-01 00:00:00' WHERE 入库单编号 = 'B02' AND 票据编号 = '0001'");
  // Qt does not send currentIndexChanged when the same entry is picked again, so the reread cannot
  // depend on that signal alone.
  user::choose(w->Combo5, "B02 ");
  EXPECT_EQ(items(w->Combo8), (QStringList{"0002"}));
  // The choice moves to the first number still free.
  EXPECT_EQ(w->Combo8->currentText(), "0002");
}

}  // namespace
