// The front-desk window as a cashier uses it: an office chosen, payers
// clicked in the three trees, rows ticked one by one and all due at once,
// the order changed, payers found by keyword and offices by the locator.
#include <QApplication>

#include "collection/collection.h"
#include "collection/front_desk_window.h"
#include "collection/tests/front_desk_fixture.h"
#include "collection/tests/front_desk_user.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace front_desk_fixture;

namespace {

const QColor kShade(249, 243, 214);

class FrontDeskWindow : public FrontDeskFixture {
 protected:
  void SetUp() override {
    FrontDeskFixture::SetUp();
    collection::register_windows(registry);
  }
  void TearDown() override {
    delete w;
    FrontDeskFixture::TearDown();
  }
  void open() {
    w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
  }
  void chooseOffice(const QString& code) {
    for (int i = 0; i < w->Combo3->count(); ++i)
      if (w->Combo3->itemText(i).startsWith(code + " ")) w->Combo3->setCurrentIndex(i);
    QApplication::processEvents();
  }
  QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItem* n : w->节点顺序(tree))
      if (n->data(0, Qt::UserRole).toString() == key) return n;
    return nullptr;
  }
  void click(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem* n = node(tree, key);
    ASSERT_NE(n, nullptr) << key.toStdString();
    tree->setCurrentItem(n);
    if (tree == w->TreeView1) w->TreeView1_NodeClick(n);
    if (tree == w->TreeView2) w->TreeView2_NodeClick(n);
    if (tree == w->TreeView4) w->TreeView4_NodeClick(n);
  }
  QStringList column(int col) {
    QStringList out;
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) out << w->MSFlexGrid1->TextMatrix(r, col);
    return out;
  }
  void tick(int row) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_Click();
  }
  QStringList ticked() {
    QStringList out;
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->已勾选(r)) out << w->MSFlexGrid1->TextMatrix(r, 3);
    return out;
  }
  QString month(int offset) const { return Clock::today().addMonths(offset).toString("yyyyMM"); }

  WindowRegistry registry;
  Frm前台收款处理* w = nullptr;
};

TEST_F(FrontDeskWindow, OpensWithTheOfficeListAndLoadsTheChosenOfficesLists) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('1', '收据', 0)");
  t.db().exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('银行')");
  t.db().exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {楼B});
  open();
  EXPECT_EQ(w->windowTitle(), QString("日常收款处理"));
  QStringList offices;
  for (int i = 0; i < w->Combo3->count(); ++i) offices << w->Combo3->itemText(i);
  EXPECT_EQ(offices, QStringList({"01 晴廊中心", "02 晴廊广场", "04 晴廊工坊", "07 晴廊公寓"}));
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_EQ(w->管理处部门代号, QString("D01"));
  // The window opens on the first method; the fixed-value panel keeps cash.
  EXPECT_EQ(w->Combo1->currentText(), QString("银行"));
  EXPECT_EQ(w->Combo10->currentText(), QString("现金"));
  EXPECT_EQ(w->用户楼域范围, QString::number(楼B));
  EXPECT_TRUE(w->TreeView4->isVisible());
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 0);
  EXPECT_EQ(w->MSFlexGrid1->Cols(), 11);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(9), 0);
  EXPECT_EQ(w->panelText(0), QString("操作员"));
  EXPECT_EQ(w->panelText(6), QString());

  chooseOffice("01");
  EXPECT_TRUE(w->中台推送开关);
  EXPECT_EQ(w->Combo2->count(), 2);
  EXPECT_EQ(w->Combo2->itemText(0), QString("1 收据"));
  EXPECT_EQ(w->Combo2->itemText(1), QString("不记录票据信息"));
  EXPECT_EQ(w->Combo6->currentText(), QString("张明"));
  EXPECT_EQ(w->Combo7->currentText(), QString("张明"));
  EXPECT_EQ(w->Label1_59->text(), QString("合同关键字"));
  // The scope keeps building B only in the contract tree.
  ASSERT_EQ(w->TreeView4->topLevelItemCount(), 1);
  EXPECT_EQ(w->TreeView4->topLevelItem(0)->text(0), QString("晴廊路9号"));
  EXPECT_TRUE(w->TreeView4->topLevelItem(0)->isExpanded());

  MsgBoxScript boxes;
  boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  chooseOffice("04");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->管理处部门代号, QString());
  EXPECT_FALSE(w->中台推送开关);
  saveScreenshot(w, "front_desk_open");
}

// The building scope filters the contract tree and nothing else: a scope
// without the office's buildings leaves the tree empty without a word.
// An office list that cannot be read is reported and leaves the department's
// offices out; the granted offices that are not commercial still follow, none
// chosen, and the window still opens.
TEST_F(FrontDeskWindow, AnOfficeListThatCannotBeReadIsReported) {
  t.db().exec("DROP TABLE 职能部门对应管理项目设置");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  open();
  // The engine's description names the table; "错误号：" leads where the
  // engine gives the error a number.
  ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(boxes.texts()[0].contains("职能部门对应管理项目设置")) << boxes.texts()[0].toStdString();
  EXPECT_EQ(front_desk_user::offered(w->Combo3), QStringList({"07 晴廊公寓"}));
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
}

TEST_F(FrontDeskWindow, AScopeWithoutTheOfficesBuildingsLeavesTheContractTreeEmpty) {
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {楼B});
  t.db().exec("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('02', 'P', '晴廊路99号')");
  open();
  chooseOffice("02");
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 0);
  EXPECT_EQ(w->panelText(6), QString());
  chooseOffice("01");
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 1);
  // Without any scope every building is listed.
  t.db().exec("DELETE FROM 楼域范围设置");
  delete w;
  open();
  chooseOffice("02");
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 1);
}

TEST_F(FrontDeskWindow, AKindWithoutOfficeAsksForOneAndTreesKeepTheirFillPerOffice) {
  open();
  MsgBoxScript boxes;
  boxes.expect("请选择管理处！", vbOK, "系统提示");
  w->Option3[0]->setChecked(true);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Label5->text(), QString("收款对象:本区域业户"));
  EXPECT_FALSE(w->Picture8->isVisible());

  chooseOffice("01");
  EXPECT_EQ(w->Label1_59->text(), QString("业户关键字"));
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  const QString a = "$" + QString::number(楼A);
  click(w->TreeView1, a);  // adds the units
  const int withUnits = int(w->节点顺序(w->TreeView1).size());
  EXPECT_EQ(withUnits, 2 + 3);
  // Another kind and back: the owners' tree keeps the units the click added.
  w->Option3[1]->setChecked(true);
  EXPECT_EQ(w->TreeView2->topLevelItemCount(), 2);
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->text(0), QString("G1 地下"));
  w->Option3[0]->setChecked(true);
  EXPECT_EQ(int(w->节点顺序(w->TreeView1).size()), withUnits);
  EXPECT_EQ(w->树标记[0], QString("0"));
  // Another office refills the shown tree only.
  chooseOffice("02");
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
  EXPECT_EQ(w->树标记[0], QString("1"));
  EXPECT_EQ(w->树标记[1], QString("0"));
  // The contract tree refills on a change of display choice.
  chooseOffice("01");
  w->Option3[4]->setChecked(true);
  EXPECT_TRUE(w->Picture8->isVisible());
  QTreeWidgetItem* ht1 = node(w->TreeView4, "HHT1L" + QString::number(楼A));
  ASSERT_NE(ht1, nullptr);
  EXPECT_EQ(ht1->text(0), QString("101室 星河公司 [已超期]"));
  w->Option5->setChecked(true);
  ht1 = node(w->TreeView4, "HHT1L" + QString::number(楼A));
  ASSERT_NE(ht1, nullptr);
  EXPECT_EQ(ht1->text(0), QString("HT1 星河公司 [已超期]"));
}

TEST_F(FrontDeskWindow, AContractClickShowsThePayerItsBuyerDataAndItsOpenRowsShadedWhenDue) {
  row("合同编号", "HT1", "02", month(1), "200");
  row("合同编号", "HT1", "01", month(0), "1000");
  row("合同编号", "HT1", "01", month(-1), "1000");
  row("合同编号", "HT1", "01", month(-2), "1000", "paid");
  row("合同编号", "HT1", "02", month(-1), "200", "pre-issued");
  row("合同编号", "HT2", "01", month(-1), "999");
  open();
  chooseOffice("01");
  click(w->TreeView4, "HHT1L" + QString::number(楼A));
  EXPECT_EQ(w->Text2[10]->text(), QString("HT1"));
  EXPECT_EQ(w->Text2[11]->text(), QString("星河公司"));
  EXPECT_EQ(w->Text2[12]->text(), QString("[A座]101室"));
  EXPECT_EQ(w->Text5[0]->text(), QString("星河公司"));
  EXPECT_EQ(w->Text5[1]->text(), QString("TAX1"));
  EXPECT_EQ(w->Text5[2]->text(), QString("[A座]101室"));  // no invoicing address: the location
  EXPECT_EQ(w->Text5[3]->text(), QString("BANK1"));
  EXPECT_EQ(w->Text1[0]->text(), QString("0"));
  EXPECT_EQ(column(3), QStringList({month(-1), month(0), month(1)}));
  EXPECT_EQ(column(2), QStringList({"租金  ", "租金  ", "物业管理费  "}));
  EXPECT_EQ(column(4), QStringList({"1000.00", "1000.00", "200.00"}));
  EXPECT_EQ(column(0), QStringList({"1", "2", "3"}));
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 2), kShade);
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(2, 10), kShade);
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(3, 2), kShade);
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(1, 1), kShade);
  EXPECT_GT(w->MSFlexGrid1->ColWidth(7), 0);

  // One by one, then every due row at once; unticking the box unticks all.
  tick(3);
  EXPECT_EQ(w->Text1[0]->text(), QString("200.00"));
  EXPECT_TRUE(w->日常收费处理中);
  w->Check1->setChecked(true);
  EXPECT_EQ(ticked(), QStringList({month(-1), month(0), month(1)}));
  EXPECT_EQ(w->Text1[0]->text(), QString("2200.00"));
  w->Check1->setChecked(false);
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(w->Text1[0]->text(), QString("0.00"));
  w->Check1->setChecked(true);
  EXPECT_EQ(ticked(), QStringList({month(-1), month(0)}));
  saveScreenshot(w, "front_desk_contract");

  // The split column refuses a ticked row and ticks nothing.
  MsgBoxScript boxes;
  boxes.expect("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分", vbOK, msgbox::applicationTitle());
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(6);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly);
  EXPECT_EQ(ticked(), QStringList({month(-1), month(0)}));
}

// A termination year reads its contracts at the first click and stays
// closed; the next click on it reads nothing and empties the contract panel.
// A contract without a location shows and keeps an empty one.
TEST_F(FrontDeskWindow, ATerminationYearAddsItsContractsClosedAndThenEmptiesThePanel) {
  contract("HT7", "K1", "星河公司", "", Clock::today(), QDate(2024, 8, 1), "01", true, {室A101});
  t.db().exec("UPDATE 合同信息 SET 座落 = NULL WHERE 合同编号 = 'HT7'");
  open();
  chooseOffice("01");
  w->Option3[4]->setChecked(true);
  ASSERT_TRUE(w->Option4->isChecked());
  const QString A = QString::number(楼A);
  click(w->TreeView4, "HHT1L" + A);
  ASSERT_EQ(w->Text2[10]->text(), QString("HT1"));
  QTreeWidgetItem* year = node(w->TreeView4, "@2024L" + A);
  ASSERT_NE(year, nullptr);
  ASSERT_EQ(year->childCount(), 0);
  click(w->TreeView4, "@2024L" + A);
  ASSERT_EQ(year->childCount(), 2);
  EXPECT_FALSE(year->isExpanded());
  EXPECT_EQ(year->child(0)->data(0, Qt::UserRole).toString(), "HHT4L" + A);
  EXPECT_EQ(year->child(0)->text(0), QString("旧约2024 星河公司"));
  EXPECT_EQ(year->child(0)->data(0, Qt::UserRole + 1).toString(), QString("旧约2024$$HT4"));
  EXPECT_EQ(year->child(1)->text(0), QString(" 星河公司"));
  EXPECT_EQ(year->child(1)->data(0, Qt::UserRole + 1).toString(), QString("$$HT7"));
  // The first click leaves the contract shown before.
  EXPECT_EQ(w->Text2[10]->text(), QString("HT1"));
  EXPECT_EQ(w->Text1[0]->text(), QString("0"));
  click(w->TreeView4, "@2024L" + A);
  EXPECT_EQ(year->childCount(), 2);
  for (int i : {10, 11, 12}) EXPECT_EQ(w->Text2[size_t(i)]->text(), QString()) << i;
  EXPECT_EQ(w->Text1[0]->text(), QString("0"));
  // A terminated contract chosen like a current one.
  click(w->TreeView4, "HHT7L" + A);
  EXPECT_EQ(w->Text2[10]->text(), QString("HT7"));
  EXPECT_EQ(w->Text2[11]->text(), QString("星河公司"));
  EXPECT_EQ(w->Text2[12]->text(), QString());
  EXPECT_EQ(w->Text5[0]->text(), QString("星河公司"));
  EXPECT_EQ(w->Text5[2]->text(), QString());
}

// A unit with no room number shows the blank before its owner's name; a unit
// with two incoming owners is shown once for each; an owner whose unit has
// no house nature fills the panel with that box empty.
TEST_F(FrontDeskWindow, TheUnitsOfABuildingAsTheirOwnerRowsGiveThem) {
  const qint64 bare = t.db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, NULL, '号')", {楼B}, "S_ID");
  const qint64 丁 = owner(bare, "丁", "新进户");
  const qint64 戊 = owner(室B101, "戊", "新进户");
  const qint64 己 = owner(室B101, "己", "新进户");
  open();
  chooseOffice("01");
  w->Option3[0]->setChecked(true);
  const QString B = "$" + QString::number(楼B);
  click(w->TreeView1, B);
  QTreeWidgetItem* building = node(w->TreeView1, B);
  ASSERT_NE(building, nullptr);
  QStringList texts, keys;
  for (int i = 0; i < building->childCount(); ++i) {
    texts << building->child(i)->text(0);
    keys << building->child(i)->data(0, Qt::UserRole).toString();
  }
  EXPECT_EQ(texts, QStringList({" 丁", "101 戊", "101 己"}));
  EXPECT_EQ(keys, QStringList({"@" + QString::number(bare) + " " + QString::number(丁),
                               "@" + QString::number(室B101) + " " + QString::number(戊),
                               "@" + QString::number(室B101) + " " + QString::number(己)}));
  // A second click on the building reads nothing.
  click(w->TreeView1, B);
  EXPECT_EQ(building->childCount(), 3);
  click(w->TreeView1, "$" + QString::number(楼A));
  click(w->TreeView1, "@" + QString::number(室A1001) + " " + QString::number(乙));
  EXPECT_EQ(w->Text2[1]->text(), QString("乙"));
  EXPECT_EQ(w->Text2[2]->text(), QString());
  EXPECT_EQ(w->Text2[3]->text(), QString("139"));
  EXPECT_EQ(w->Text2[4]->text(), QString("0571"));
  EXPECT_TRUE(w->Command11->isEnabled());
  for (QLineEdit* e : w->Text5) EXPECT_EQ(e->text(), QString());
}

TEST_F(FrontDeskWindow, AChangeOfOrderShowsEveryRowUntickedAndClearsTheTotal) {
  row("合同编号", "HT1", "02", month(-2), "200");
  row("合同编号", "HT1", "01", month(-1), "1000");
  open();
  chooseOffice("01");
  click(w->TreeView4, "HHT1L" + QString::number(楼A));
  w->Check1->setChecked(true);
  EXPECT_EQ(w->Text1[0]->text(), QString("1200.00"));
  w->MSFlexGrid2->setRows(2);  // a receipt line the ticks built
  w->Option1[1]->setChecked(true);
  EXPECT_EQ(column(3), QStringList({month(-2), month(-1)}));
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(w->Text1[0]->text(), QString("0"));
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->日常收费处理中);
  EXPECT_TRUE(w->Check1->isChecked());
}

TEST_F(FrontDeskWindow, TheDueBoxMakesEachRowItPassesCurrentInTurn) {
  row("合同编号", "HT1", "01", month(-1), "100");
  row("合同编号", "HT1", "01", month(0), "200");
  row("合同编号", "HT1", "01", month(1), "400");  // not due yet
  open();
  chooseOffice("01");
  click(w->TreeView4, "HHT1L" + QString::number(楼A));
  ASSERT_EQ(column(3), QStringList({month(-1), month(0), month(1)}));
  user::clickCell(w->MSFlexGrid1, 2, 2);
  ASSERT_EQ(ticked(), QStringList({month(0)}));
  // Ticking: the due rows in turn, the one already ticked included, so the
  // last due row ends current.
  user::click(w->Check1);
  EXPECT_EQ(ticked(), QStringList({month(-1), month(0)}));
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 1);
  EXPECT_EQ(w->Text1[0]->text(), QString("300.00"));
  // Clearing: every row in turn, the unticked last one included, so it
  // ends current.
  user::click(w->Check1);
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(w->MSFlexGrid1->Row(), 3);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 1);
  EXPECT_EQ(w->Text1[0]->text(), QString("0.00"));
}

TEST_F(FrontDeskWindow, OwnerAndLesseeClicksListTheirRowsShadedByItemGroup) {
  row("ZH_ID", 甲, "02", month(-1), "100");
  row("ZH_ID", 甲, "02", month(0), "100");
  row("ZH_ID", 甲, "01", month(-1), "50");
  row("ZH_ID", 甲, "01", month(-1), "60", "settled");
  const qint64 lessee = row("ZL_ID", 咖啡店, "04", month(-1), "30");
  t.db().exec("UPDATE WYZJ SET ZH_ID = ? WHERE ZJ_ID = ?", {甲, lessee});
  open();
  chooseOffice("01");
  w->Option3[0]->setChecked(true);
  click(w->TreeView1, "$" + QString::number(楼A));
  EXPECT_TRUE(node(w->TreeView1, "$" + QString::number(楼A))->isExpanded());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  const QString unit = "@" + QString::number(室A101) + " " + QString::number(甲);
  click(w->TreeView1, unit);
  EXPECT_EQ(w->Text2_Tag[0], QString::number(甲));
  EXPECT_EQ(w->Text2[0]->text(), QString("晴廊路88号A座101"));
  EXPECT_EQ(w->Text2[1]->text(), QString("甲"));
  EXPECT_EQ(w->Text2[2]->text(), QString("商铺"));
  EXPECT_EQ(w->Text5[0]->text(), QString());
  EXPECT_TRUE(w->Frame1->isVisible());
  EXPECT_EQ(column(2), QStringList({"物业管理费  ", "物业管理费  ", "租金  "}));
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 1), kShade);
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(2, 10), kShade);
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(3, 1), kShade);
  // By month the groups change with every change of item.
  w->Option1[1]->setChecked(true);
  EXPECT_EQ(column(3), QStringList({month(-1), month(-1), month(0)}));
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(3, 1), w->MSFlexGrid1->CellBackColor(1, 1));

  click(w->TreeView1, "#" + QString::number(咖啡店));
  EXPECT_TRUE(w->Frame2->isVisible());
  EXPECT_FALSE(w->Frame1->isVisible());
  EXPECT_EQ(w->Text3[1]->text(), QString("咖啡店"));
  EXPECT_EQ(w->Text3[3]->text(), QString("555"));
  EXPECT_EQ(column(4), QStringList({"30.00"}));
  w->Option1[0]->setChecked(true);
  EXPECT_EQ(column(4), QStringList({"30.00"}));
}

TEST_F(FrontDeskWindow, ParkingClicksFillTheCarOwnerAndListTheSpacesRows) {
  row("DJ_ID", 登记1, "06", month(-1), "300");
  row("DJ_ID", 登记1, "06", month(1), "300");
  row("DJ_ID", 登记1, "06", month(-2), "300", "adjusted");
  row("CW_ID", 产权1, "06", month(0), "150");
  open();
  chooseOffice("01");
  w->Option3[1]->setChecked(true);
  EXPECT_EQ(w->Label1_59->text(), QString("车位关键字"));
  click(w->TreeView2, "D" + QString::number(登记1));
  EXPECT_EQ(w->Text2[5]->text(), QString("王二"));
  EXPECT_EQ(w->Text2[6]->text(), QString("G1 地下"));
  EXPECT_EQ(w->Text2[7]->text(), QString("002"));
  EXPECT_EQ(w->Text2[8]->text(), QString("浙A2"));
  EXPECT_EQ(w->Text2_Tag[5], QString::number(登记1));
  EXPECT_EQ(w->Text2_Tag[9], QString("登记"));
  EXPECT_EQ(w->Text5[0]->text(), QString("王二"));
  EXPECT_EQ(column(3), QStringList({month(-1), month(1)}));
  EXPECT_EQ(column(7), QStringList({"车库:G1 车位:002 车牌:浙A2", "车库:G1 车位:002 车牌:浙A2"}));
  EXPECT_EQ(column(8), QStringList({"1", "1"}));
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 2), kShade);
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(2, 2), kShade);

  click(w->TreeView2, "Q" + QString::number(产权1));
  EXPECT_EQ(w->Text2[5]->text(), QString("产一"));
  EXPECT_EQ(w->Text2[7]->text(), QString("011"));
  EXPECT_EQ(w->Text2_Tag[9], QString("产权"));
  EXPECT_EQ(column(4), QStringList({"150.00"}));
  // A garage click chooses no parking payer.
  click(w->TreeView2, "KG1");
  EXPECT_EQ(w->Text2_Tag[5], QString());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

TEST_F(FrontDeskWindow, ARepeatedGarageIsReportedAndTheRestOfTheTreeStillFills) {
  t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下二')");
  t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G3', '屋顶')");
  open();
  chooseOffice("01");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->Option3[1]->setChecked(true);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("以下收款对象的关键字重复，未列入：\nG1 地下二"));
  QStringList garages;
  for (int i = 0; i < w->TreeView2->topLevelItemCount(); ++i) garages << w->TreeView2->topLevelItem(i)->text(0);
  EXPECT_EQ(garages, QStringList({"G1 地下", "G2 地面", "G3 屋顶"}));
  EXPECT_NE(node(w->TreeView2, "D" + QString::number(登记1)), nullptr);
  EXPECT_EQ(w->树标记[1], QString("0"));
}

TEST_F(FrontDeskWindow, PayerSearchStepsThroughTheMatchesAndStartsOverAfterTheLast) {
  open();
  chooseOffice("01");
  MsgBoxScript boxes;
  w->Text13->setText(" 星河 ");
  w->Command21_Click();
  EXPECT_EQ(w->Command21->text(), QString("下一个"));
  EXPECT_EQ(w->Text2[10]->text(), QString("HT1"));
  const int first = w->客户查询位置;
  // HT1 is the only current contract of 星河公司 in the tree.
  boxes.expect("查询结束！", vbOK, "系统提示");
  w->Command21_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Command21->text(), QString("查询"));
  EXPECT_EQ(w->客户查询位置, 0);
  w->Text13->setText("云海");
  w->Command21_Click();
  EXPECT_EQ(w->Text2[10]->text(), QString("HT2"));
  const int a = w->客户查询位置;
  w->Command21_Click();
  EXPECT_GT(w->客户查询位置, a);  // HT2 again, under building B
  EXPECT_EQ(w->Text2[10]->text(), QString("HT2"));
  EXPECT_TRUE(w->节点顺序(w->TreeView4)[size_t(w->客户查询位置 - 1)]->isSelected());
  EXPECT_FALSE(w->节点顺序(w->TreeView4)[size_t(a - 1)]->isSelected());
  boxes.expect("查询结束！", vbOK, "系统提示");
  w->Command21_Click();
  EXPECT_TRUE(boxes.done());
  w->Command21_Click();  // starts over at the first match
  EXPECT_EQ(w->客户查询位置, a);
  w->Text13_Click();
  EXPECT_EQ(w->Command21->text(), QString("查询"));
  EXPECT_EQ(w->客户查询位置, 0);
  boxes.expect("未能定位到您所查询的客户信息！", vbOK, "系统提示");
  w->Text13->setText("无此人");
  w->Command21_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_GT(first, 0);
}

TEST_F(FrontDeskWindow, PayerSearchTrimsOnlyBlanksFromItsKeyword) {
  open();
  chooseOffice("01");
  MsgBoxScript boxes;
  // Blanks around the keyword go: the contract of 星河公司 is found.
  front_desk_user::type(w->Text13, "  星河 ");
  front_desk_user::click(w->Command21);
  EXPECT_EQ(w->Command21->text(), QString("下一个"));
  EXPECT_EQ(w->Text2[10]->text(), QString("HT1"));
  // A full-width space is part of the keyword, and no node holds it.
  ASSERT_TRUE(user::reachable(w->Text13));
  sendClick(w->Text13, QPoint(2, 2));
  EXPECT_EQ(w->Command21->text(), QString("查询"));
  front_desk_user::type(w->Text13, QString(QChar(0x3000)) + "星河");
  boxes.expect("未能定位到您所查询的客户信息！", vbOK, "系统提示");
  front_desk_user::click(w->Command21);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Command21->text(), QString("查询"));
}

TEST_F(FrontDeskWindow, TheOfficeLocatorStepsThroughTheOfficeList) {
  open();
  MsgBoxScript boxes;
  boxes.expect("请输入项目关键字！", vbOK, "系统提示");
  w->Command28->click();
  EXPECT_TRUE(boxes.done());
  w->Text11->setText("晴廊");
  w->Command28->click();
  EXPECT_EQ(w->Combo3->currentText(), QString("01 晴廊中心"));
  EXPECT_EQ(w->Command28->text(), QString("下一个"));
  w->Command28->click();
  EXPECT_EQ(w->Combo3->currentText(), QString("02 晴廊广场"));
  EXPECT_EQ(w->TreeView4->topLevelItemCount(), 0);  // office 02 has no buildings
  w->Text11->setText("广场");  // nothing after the second entry holds it
  boxes.expect("定位结束！", vbOK, "系统提示");
  w->Command28->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Command28->text(), QString("定位"));
}

}  // namespace

// What the window shows when it opens: each control of its layout with its
// caption, and the ones that start disabled, hidden or chosen.
TEST_F(FrontDeskWindow, OpensWithTheCaptionsAndStatesOfItsLayout) {
  open();
  auto caption = [](QWidget* c) -> QString {
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(c)) return g->title();
    return QString();
  };
  struct Control {
    const char* name;
    const char* caption;
  };
  const Control controls[] = {
      {"Label6(0)", "项目关键字"},
      {"Command28", "定位"},
      {"Option4", "显示座落"},
      {"Option5", "显示合同编号"},
      {"Frame7", "收款对象选择"},
      {"Option3(0)", "本区域业户"},
      {"Option3(1)", "客户停车收费"},
      {"Option3(4)", "租赁客户"},
      {"Frame1", "业户概要信息"},
      {"Command11", "多业户收费"},
      {"Frame2", "租赁户信息"},
      {"Frame9", "车主（车位产权人）信息"},
      {"Command26", "合并收费"},
      {"Frame10", "租赁客户信息"},
      {"Label3", "合同状态"},
      {"Command222", "合并收费"},
      {"Frame3", "应收列表"},
      {"Option1(0)", "按项目排序"},
      {"Option1(1)", "按应收年月排序"},
      {"Command20", "收款情况"},
      {"Frame4", "收费处理"},
      {"Label1(35)", "合计金额"},
      {"Command36", "押金收款处理"},
      {"Command27", "下一步    票据信息"},
      {"Command18", "退出日常收费"},
      {"Label1(59)", "合同关键字"},
      {"Command21", "查询"},
      // the receipt panel
      {"Label1(24)", "票据类型"},
      {"Label1(18)", "票据簿"},
      {"Label1(19)", "票据"},
      {"Label2(0)", "定位票据"},
      {"Label2(1)", "发票代码"},
      {"Label2(2)", "发票号码"},
      {"Label7(3)", "付款人"},
      {"Check9", "事业单位"},
      {"Command29", "发票抬头库"},
      {"Label7(2)", "纳税人识别号"},
      {"Check4", "开具无付款人关联信息票据"},
      {"Label7(13)", "地址、电话"},
      {"Label7(12)", "开户行及账号"},
      {"Label7(14)", "备注"},
      {"Label1(5)", "价税合计"},
      {"Label1(4)", "收入合计"},
      {"Label1(2)", "税额合计"},
      {"Label1(6)", "收款日期"},
      {"Label1(3)", "收款方式"},
      {"Option2(0)", "全电发票"},
      {"Option2(1)", "纸质发票"},
      {"Option6", "普票"},
      {"Option7", "专票"},
      {"Label1(37)", "电子发票附加信息："},
      {"Label1(36)", "移动电话号码"},
      {"Label1(32)", "邮箱地址"},
      {"Label6(3)", "开票日期"},
      {"Check2", " 预开票据"},
      {"Check6", "无需打印票据"},
      {"Check8", "已开全电发票销账"},
      {"Label6(1)", "开票人"},
      {"Label6(2)", "收款人"},
      {"Command16", "票据打印"},
      {"Command10", "扫码收款"},
      {"Command1", "收款确定"},
      {"Command39", "全电票重新请求"},
      {"Command17", "数据重新推送"},
      {"Command4", "开具其他收费项目票据"},
      {"Command22", "开票项目设置"},
      {"Command40", "开票预览"},
      {"Command2", "添加其它项目"},
      {"Command15(0)", "增行"},
      {"Command15(1)", "删行"},
      {"Command5", "新增收费项目"},
      {"Command6", "删除收费项目"},
      {"Command7", "票据数据保存"},
      {"Check3", "采用定额发票"},
      {"Check10", "是"},
      // the title library, the merge lists, the collection status and scan-to-pay
      {"Label8(1)", "抬头关键字"},
      {"Command30", "刷新抬头库"},
      {"Command31", "确定"},
      {"Command32", "新增抬头"},
      {"Command33", "编辑抬头"},
      {"Command34", "关闭"},
      {"Command35", "保存"},
      {"Command37", "删除"},
      {"Command38", "关闭"},
      {"Command12", "确定"},
      {"Command13", "删除"},
      {"Command14", "退出"},
      {"Command25", "确定"},
      {"Command24", "删除"},
      {"Command23", "退出"},
      {"Check7", "显示本客户其他收费"},
      {"Command19", "取消"},
      {"Label1(25)", "收款情况列表"},
  };
  for (const Control& c : controls) {
    auto* widget = w->findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(caption(widget), QString::fromUtf8(c.caption)) << c.name;
  }
  // The fixed-value panel, whose label numbers other panels use too.
  const Control fixedValue[] = {
      {"Label7(4)", "票据簿"}, {"Label7(5)", "票据号"}, {"Check5", "全部"}, {"Label7(6)", "收费项目"},
      {"Frame6", "定额票据开票"}, {"Label7(7)", "起始编号"}, {"Label7(8)", "张数"}, {"Label7(15)", "金额金额"},
      {"Label7(9)", "摘要"}, {"Label7(11)", "请选择收款方式"}, {"Label7(10)", "定额发票的收款方式系统自动设定为“现金”方式"},
      {"Command9", "定额发票销账"},
  };
  for (const Control& c : fixedValue) {
    auto* widget = w->Picture2->findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(caption(widget), QString::fromUtf8(c.caption)) << c.name;
  }
  // The captions of the construction-service details, the legend and the
  // scan-to-pay cover, wherever they sit in their boxes.
  auto captions = [](QWidget* box) {
    QStringList out;
    for (QLabel* l : box->findChildren<QLabel*>()) out << l->text();
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) out << b->text();
    return out;
  };
  for (const char* text : {"土地增值税项目编号", "跨地（市）标志：", "建筑服务发生地", "详细地址", "建筑项目名称"})
    EXPECT_TRUE(captions(w->Picture16).contains(QString::fromUtf8(text))) << text;
  for (const char* text : {"到期已收", "到期未收", "未到期已收", "未到期未收", "按年月排序", "按项目排序"})
    EXPECT_TRUE(captions(w->Picture6).contains(QString::fromUtf8(text))) << text;
  for (const char* text : {"条码", "金额", "扫码前请把光标置于条码框内"})
    EXPECT_TRUE(captions(w->Picture7).contains(QString::fromUtf8(text))) << text;
  for (const char* text : {"发票代码", "发票号码", "下载地址"})
    EXPECT_TRUE(captions(w->Picture14).contains(QString::fromUtf8(text))) << text;

  // Disabled when the window opens; the rest of the receipt panel's buttons
  // are not.
  for (QWidget* c : std::initializer_list<QWidget*>{w->Label1_18, w->Combo5, w->Label1_19, w->Combo8, w->Check9,
                                                    w->Check4, w->Command7, w->Command15[0], w->Command15[1],
                                                    w->Command16, w->Command10, w->Command9, w->Command11})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  for (QWidget* c : std::initializer_list<QWidget*>{w->Command1, w->Command4, w->Command2, w->Command17, w->Command22,
                                                    w->Command5, w->Command6, w->Check6, w->Check2})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  // Hidden inside their boxes until something shows them.
  EXPECT_TRUE(w->Picture2->findChild<QLabel*>("Label7(10)")->isHidden());
  for (QWidget* c : std::initializer_list<QWidget*>{w->Check5, w->Text12[2], w->Picture14, w->Picture16, w->Picture13,
                                                    w->Picture15, w->Picture1, w->TreeView3, w->Text4, w->Command8})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  for (QWidget* c : std::initializer_list<QWidget*>{w->Picture4, w->Picture2, w->Picture6, w->Picture7, w->Picture10,
                                                    w->Picture3, w->Picture5, w->Frame9})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  // Chosen when the window opens.
  EXPECT_TRUE(w->Option3[4]->isChecked());
  EXPECT_TRUE(w->Option4->isChecked());
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_TRUE(w->Option3[3]->isChecked()) << "the collection status opens ordered by month";
  EXPECT_TRUE(w->Option2[1]->isChecked());
  EXPECT_TRUE(w->Option7->isChecked());
  EXPECT_TRUE(w->Check9->isChecked());
  EXPECT_EQ(w->Combo11->currentText(), "单位");
  // The receipt types of the design, none chosen, until an office is chosen.
  EXPECT_EQ(front_desk_user::offered(w->Combo2), QStringList({"税控发票", "非税控发票", "收据", "不记录票据信息"}));
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
}

// The receipt panel keeps its design width of 10995 twips over the
// receivables frame, down to the foot of the collection frame; the status
// panel takes the frame's width and reaches to 60 twips above the client
// area's foot; both follow a resize.
TEST_F(FrontDeskWindow, TheReceiptAndStatusPanelsTakeTheirPlacesOnEveryResize) {
  open();
  for (const QSize size : {QSize(1400, 860), QSize(1700, 1000)}) {
    w->resize(size);
    QApplication::processEvents();
    const QPoint frame = w->Frame3->mapTo(w->body(), QPoint(0, 0));
    const int foot = w->Frame4->mapTo(w->body(), QPoint(0, w->Frame4->height())).y();
    EXPECT_EQ(w->Picture4->geometry(), QRect(frame.x(), frame.y(), 733, foot - frame.y())) << size.width();
    EXPECT_EQ(w->Picture6->geometry(),
              QRect(frame.x(), frame.y(), w->Frame3->width(), w->body()->height() - frame.y() - 4))
        << size.width();
    // Down past the collection frame, over the search bar.
    EXPECT_GT(w->Picture6->geometry().bottom(), w->Picture4->geometry().bottom()) << size.width();
  }
}
