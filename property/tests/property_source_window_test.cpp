#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>

#include "common/session.h"
#include "property/property.h"
#include "property/property_source_window.h"
#include "property/unit_editor_window.h"
#include "property/building_editor_window.h"
#include "property/tests/unit_fixture.h"
#include "property/unit_split_merge.h"
#include "property/tests/window_checks.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

using namespace property;
using namespace unit_fixture;

namespace {

class PropertySourceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场", true, false);
    office(db, "03", "晴廊公寓", false);
    attribute(db, "业主属性", "S-1", "大业主", 255);
    attribute(db, "业主属性", "S-2", "小业主", 65280);
    owner(db, "Y1", "业主甲", "S-1");
    customer(db, "K1", "晴廊贸易有限公司");
    a1 = building(db, "01", "A1", "晴廊路88号A座");
    a2 = building(db, "01", "A2", "晴廊路88号B座");
    scope(db, "1001", a1);
    scope(db, "1001", a2);
    u101 = lettable("101", "1", "30", "Y1");
    u102 = lettable("102", "1", "25.5", "Y1");
    lettable("103", "1", "12.5");
    const qint32 let = lettable("104", "1", "40");
    tenant(db, let, "K1");
    lettable("201", "2", "30");
    const qint32 other = unit(db, a2, "B101", "1", "50");
    status(db, other, "可出租");
  }

  qint32 lettable(const QString& number, const QString& floor, const QString& area, const QString& ownerCode = {}) {
    const qint32 u = unit(t.db(), a1, number, floor, area);
    status(t.db(), u, "可出租");
    if (!ownerCode.isEmpty()) holding(t.db(), u, ownerCode);
    return u;
  }

  void open() {
    w = new frm房源信息;
    w->resize(1016, 660);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    delete w;
    数据库连接 = Database();
  }

  // The cell of a unit on the map.
  QPoint cellOf(const QString& number) const {
    FlexGrid* g = w->MSFlexGrid1;
    for (int r = 0; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c)
        if (!g->MergeRow(r) && g->TextMatrix(r, c) == number) return {c, r};
    return {-1, -1};
  }
  QColor colourOf(const QString& number) const {
    const QPoint p = cellOf(number);
    return w->MSFlexGrid1->CellBackColor(p.y(), p.x());
  }
  void click(const QString& number) {
    const QPoint p = cellOf(number);
    ASSERT_GE(p.x(), 0) << number.toStdString();
    w->MSFlexGrid1->setRow(p.y());
    w->MSFlexGrid1->setCol(p.x());
    w->MSFlexGrid1_Click();
  }
  void key(QWidget* to, int qtKey, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(to, &e);
  }
  // Types a cell of the split list and presses Enter.
  void typeSplit(const QString& text) {
    w->Text4->setText(text);
    key(w->Text4, Qt::Key_Return, "\r");
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }

  TestDatabase t;
  frm房源信息* w = nullptr;
  qint32 a1 = 0, a2 = 0, u101 = 0, u102 = 0;
};

}  // namespace

// The office list: the department's offices, then the commercial offices
// granted to the user (one the department has too is listed again); with the
// special right every commercial office and no granted one.
TEST_F(PropertySourceWindow, TheOfficeListAppendsTheGrantedOffices) {
  Database& db = t.db();
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D07' WHERE GYD_DH IN ('01', '02')");
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '晴廊仓库', 0, 'D07')");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES (?, 'D07', '东区部', '02', 'dede')",
          {当前工号});
  const auto items = [this] {
    QStringList out;
    for (int i = 0; i < w->Combo1->count(); ++i) out << w->Combo1->itemText(i);
    return out;
  };
  open();
  EXPECT_EQ(items(), (QStringList{"01 晴廊中心", "01 晴廊中心", "02 晴廊广场"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  delete w;
  w = nullptr;
  专项审核权限 = true;
  open();
  EXPECT_EQ(items(), (QStringList{"01 晴廊中心", "02 晴廊广场"}));
  专项审核权限 = false;
}

TEST_F(PropertySourceWindow, OpensWithOfficesAndLegendAndBuildsTheMap) {
  open();
  ASSERT_EQ(w->Combo1->count(), 1);
  EXPECT_EQ(w->Combo1->itemText(0), "01 晴廊中心");
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 0);
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_EQ(w->panelText(1), "张明");
  EXPECT_EQ(w->panelText(3), "商管一部");
  EXPECT_EQ(w->楼域范围列表, QString("%1,%2").arg(a1).arg(a2));
  ASSERT_EQ(w->Picture8.size(), 3u);
  EXPECT_EQ(w->Label3[1]->text(), "大业主");
  EXPECT_EQ(w->yanse("S-2"), "65280");
  EXPECT_EQ(w->yanse("S-9"), QString::number(0x80000005LL));
  EXPECT_GT(w->Picture8[1]->x(), w->Label3[0]->x());

  w->Combo1->setCurrentIndex(0);
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  FlexGrid* g = w->MSFlexGrid1;
  // A1: header, floor 1, floor 2; A2: header, floor 1.
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->TextMatrix(0, 0), "晴廊路88号A座");
  EXPECT_EQ(g->CellBackColor(0, 0), 楼宇标题颜色());
  EXPECT_TRUE(g->MergeRow(0));
  EXPECT_EQ(g->RowData(3), a2);
  EXPECT_EQ(g->RowHeight(0), 300);
  EXPECT_EQ(g->RowHeight(1), 650 / 15 * 15);  // whole pixels
  EXPECT_EQ(colourOf("101"), 状况颜色(单元状况::未出租));
  EXPECT_EQ(colourOf("104"), 状况颜色(单元状况::已出租));
  EXPECT_EQ(w->楼宇数组.size(), 2u);

  w->Check2->setChecked(true);
  EXPECT_FALSE(w->Picture3->isHidden());
  EXPECT_TRUE(w->Picture9->isHidden());
  EXPECT_EQ(colourOf("101"), QColor(255, 0, 0));
  EXPECT_EQ(colourOf("103"), QColor(255, 255, 255));
  EXPECT_EQ(w->单元格数组.size(), 1u);
  w->Check2->setChecked(false);

  // What a person sees: a cell for every current unit of the buildings in
  // scope, coloured by its situation, each caption whole.
  for (const char* n : {"101", "102", "103", "104", "201", "B101"}) EXPECT_NE(cellOf(n).x(), -1) << n;
  EXPECT_TRUE(w->MSFlexGrid1->isVisible());
  EXPECT_GT(w->MSFlexGrid1->height(), 200);
  EXPECT_EQ(window_checks::clippedCaptions(w), "");
  saveScreenshot(w, "property_source_window");
}

TEST_F(PropertySourceWindow, SpecialAuditListsEveryCommercialOffice) {
  专项审核权限 = true;
  open();
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(1), "02 晴廊广场");
}

TEST_F(PropertySourceWindow, UserWithoutBuildingScopeGetsAnEmptyMap) {
  t.db().exec("DELETE FROM 楼域范围设置");
  open();
  w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 0);
  EXPECT_EQ(w->楼宇数组.size(), 1u);
  EXPECT_TRUE(w->Command3->isEnabled());
}

TEST_F(PropertySourceWindow, PickingRulesAreaSumAndMarks) {
  open();
  w->Combo1->setCurrentIndex(0);
  MsgBoxScript boxes;
  click("104");  // let: nothing
  EXPECT_EQ(w->选择数(), 0);
  click("101");
  EXPECT_EQ(w->选择数(), 1);
  EXPECT_EQ(w->panelText(6), "所选面积合计：30.00");
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Combo1->isEnabled());
  EXPECT_EQ(w->所选楼域, a1);
  EXPECT_EQ(w->所选业主, "Y1");
  EXPECT_EQ(w->Picture7[1]->geometry().topLeft(),
            w->MSFlexGrid1->mapTo(w->body(), w->MSFlexGrid1->cellRect(cellOf("101").y(), cellOf("101").x()).topLeft()));

  boxes.expect("两个不同业主的产业，不能合并");
  click("103");
  boxes.expect("两个不同楼域的单元，不能合并");
  click("B101");
  EXPECT_EQ(w->选择数(), 1);
  click("102");
  EXPECT_EQ(w->选择数(), 2);
  EXPECT_EQ(w->panelText(6), "所选面积合计：55.50");
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Command5->isEnabled());
  EXPECT_TRUE(boxes.done());

  // The information panel of a mark, then removing the first mark.
  w->Picture7_MouseUp(2, Qt::RightButton);
  EXPECT_FALSE(w->Picture4->isHidden());
  EXPECT_EQ(w->Label4[6]->text(), "102");
  EXPECT_EQ(w->Label4[4]->text(), "单元可出租");
  EXPECT_EQ(w->Label4[5]->text(), "【客户编号】  ");
  // The area as a plain number; the unit mark stands right after it.
  EXPECT_EQ(w->Label4[0]->text(), "25.5");
  EXPECT_GE(w->面积单位M->x(), w->Label4[0]->x() + w->Label4[0]->fontMetrics().horizontalAdvance("25.5"));
  EXPECT_EQ(window_checks::clippedCaptions(w->Picture4), "");
  w->Label6_MouseUp(1, Qt::LeftButton);
  EXPECT_TRUE(w->Picture4->isHidden());
  ASSERT_EQ(w->选择数(), 1);
  EXPECT_EQ(w->Label6[1]->text(), "102");
  EXPECT_EQ(w->panelText(6), "所选面积合计：25.50");
  EXPECT_TRUE(w->Command1->isEnabled());
  w->Picture7_MouseUp(1, Qt::LeftButton);
  EXPECT_EQ(w->选择数(), 0);
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Combo1->isEnabled());  // the office list stays as it was
  EXPECT_EQ(w->panelText(6), "所选面积合计：0.00");

  // With owner-attribute colours nothing can be picked.
  w->Check2->setChecked(true);
  click("101");
  EXPECT_EQ(w->选择数(), 0);
}

TEST_F(PropertySourceWindow, SplitPanelChecksAndWrites) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("201");
  w->Command1_Click();
  EXPECT_FALSE(w->Picture6->isHidden());
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  EXPECT_EQ(w->Text2[0]->text(), "201");
  EXPECT_EQ(w->Text2[1]->text(), "30");
  EXPECT_EQ(w->Text3[0]->text(), "0.00");
  // The fourth, untitled column (it takes the new ids) is there at its heading's width.
  {
    FlexGrid headings;
    headings.setFont(w->MSFlexGrid3->font());
    headings.setFormatString(w->MSFlexGrid3->FormatString());
    ASSERT_EQ(w->MSFlexGrid3->Cols(), 4);
    EXPECT_GT(w->MSFlexGrid3->ColWidth(3), 0);
    EXPECT_EQ(w->MSFlexGrid3->ColWidth(3), headings.ColWidth(3));
  }

  MsgBoxScript boxes;
  typeSplit("201A");
  typeSplit("15");
  boxes.expect("拆分至少有两个单元");
  w->Command10_Click();
  typeSplit("201B");
  typeSplit("10");
  EXPECT_EQ(w->Text3[0]->text(), "25.00");
  EXPECT_EQ(w->Label1_17->text(), "剩余面积：5.00");
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 4);
  // The open panel as a person sees it: whole captions, the typed rows.
  EXPECT_EQ(w->MSFlexGrid3->RowTexts(2).mid(1, 2), QStringList({"201B", "10"}));
  EXPECT_EQ(window_checks::clippedCaptions(w->Picture6), "");
  saveScreenshot(w, "property_source_window_split");
  // Letters are refused in the area column.
  w->MSFlexGrid3->setRow(2);
  w->MSFlexGrid3->setCol(2);
  w->MSFlexGrid3_Click();
  boxes.expect("只能输入数字和小数点");
  key(w->Text4, Qt::Key_A, "a");
  EXPECT_EQ(w->Text4->text(), "10");

  const QString question = "拆分后的面积合计与需拆分单元的面积不同，请核对\n\n请确认是否要继续进行下去？";
  boxes.expect(question, vbNo);
  w->Command10_Click();
  EXPECT_FALSE(w->Picture6->isHidden());
  // A plain question: Yes and No, no icon.
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_EQ(boxes.calls().back().buttonSet(), vbYesNo);
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  boxes.expect(question, vbYes).expect("拆分日期非法");
  w->Text3[1]->setText("2024-02-30");
  w->Command10_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表"), 6);
  // Blanks are not an emptied box: no date either.
  boxes.expect(question, vbYes).expect("拆分日期非法");
  w->Text3[1]->setText("  ");
  w->Command10_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表"), 6);

  w->Text3[1]->setText("");
  boxes.expect(question, vbYes);
  w->Command10_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture6->isHidden());
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_TRUE(w->Combo1->isEnabled());
  EXPECT_EQ(w->选择数(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 IN ('201A', '201B') AND 层次 = '2' AND L_ID = ?", {a1}), 2);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 3).toLongLong(),
            dbvalue::integer(t.db().scalar("SELECT S_ID FROM 室表 WHERE 室 = '201A'")));
  // The split is dated today: the map shows the new units in place of the old.
  EXPECT_EQ(cellOf("201").x(), -1);
  EXPECT_EQ(colourOf("201B"), 状况颜色(单元状况::未出租));
}

TEST_F(PropertySourceWindow, SplitRefusesANumberStillInUse) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("103");
  w->Command1_Click();
  MsgBoxScript boxes;
  for (const char* s : {"103", "6", "103B", "6.5"}) typeSplit(s);
  boxes.expect("103编号已经存在，请输入其他的单元编号");
  w->Command10_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Picture6->isHidden());
  w->Command11_Click();
  EXPECT_TRUE(w->Picture6->isHidden());
  EXPECT_EQ(w->选择数(), 1);  // the pick stays
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
}

// Another workstation split the picked unit after this window showed it:
// the split is refused with a message, the panel closes and the map shows
// what is stored; nothing is doubled.
TEST_F(PropertySourceWindow, ASplitFromAStaleMapIsRefused) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("201");
  w->Command1_Click();
  for (const char* s : {"201A", "15", "201B", "15"}) typeSplit(s);
  单元拆分 other;
  other.楼域 = a1;
  other.旧单元ID = qint32(dbvalue::integer(t.db().scalar("SELECT S_ID FROM 室表 WHERE 室 = '201'")));
  other.旧室 = "201";
  other.层次 = "2";
  other.拆分日期 = today();
  other.新单元 = {{"201X", Money::fromInt(15)}, {"201Y", Money::fromInt(15)}};
  ASSERT_EQ(执行单元拆分(t.db(), other).size(), 2u);
  MsgBoxScript boxes;
  boxes.expect("201单元已经被拆分、合并或删除，请重新选择单元");
  w->Command10_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture6->isHidden());
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_EQ(w->选择数(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 IN ('201A', '201B')"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 LIKE '201%' AND 结束日期 IS NULL"), 2);
  EXPECT_NE(cellOf("201X").x(), -1);
}

// A list that names a number twice is split as typed: each row becomes a
// unit of its own.
TEST_F(PropertySourceWindow, ASplitListNamingANumberTwiceGivesTwoUnits) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("201");
  user::click(w->Command1);
  for (const char* s : {"201A", "15", "201A", "15"}) typeSplit(s);
  MsgBoxScript boxes;
  user::click(w->Command10);
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_TRUE(w->Picture6->isHidden());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 = '201A' AND 结束日期 IS NULL"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 = '201' AND 结束日期 IS NOT NULL"), 1);
}

TEST_F(PropertySourceWindow, PanelInputIsBoundedByTheColumns) {
  open();
  EXPECT_EQ(w->Text1[0]->maxLength(), columnLength("室表", "室"));
  EXPECT_EQ(w->Text1[1]->maxLength(), columnLength("室表", "层次"));
  MsgBoxScript boxes;
  // The merge's area box filters no key.
  w->Text1[2]->clear();
  for (const char* k : {"3", "a", "0", ".", "."}) key(w->Text1[2], 0, k);
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_EQ(w->Text1[2]->text(), "3a0..");
  // The split list's number cell takes what 室 holds; its area cell any length of digits.
  w->Combo1->setCurrentIndex(0);
  click("201");
  w->Command1_Click();
  EXPECT_EQ(w->MSFlexGrid3->Col(), 1);
  EXPECT_EQ(w->Text4->maxLength(), columnLength("室表", "室"));
  typeSplit("201A");
  EXPECT_EQ(w->MSFlexGrid3->Col(), 2);
  EXPECT_GT(w->Text4->maxLength(), columnLength("室表", "室"));
}

TEST_F(PropertySourceWindow, MergePanelChecksAndWrites) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("101");
  click("102");
  w->Command5_Click();
  EXPECT_FALSE(w->Picture5->isHidden());
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 1), "25.5");
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(2), 0);
  EXPECT_EQ(w->Text1[2]->text(), "55.50");
  EXPECT_EQ(w->Text1[4]->text(), "业主甲");
  // The floor box is the user's to fill (empty at the first opening); the
  // date in the stored form.
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_EQ(w->Text1[3]->text(), today().toString("yyyy-MM-dd"));
  w->Text1[1]->setText("1");
  EXPECT_EQ(window_checks::clippedCaptions(w->Picture5), "");
  saveScreenshot(w, "property_source_window_merge");
  w->Text1_5->setPlainText("打通为一间");
  EXPECT_FALSE(w->Check1->isChecked());  // not ticked at the first opening
  user::click(w->Check1);

  MsgBoxScript boxes;
  w->Text1[0]->setText("  ");
  boxes.expect("请输入新的单元编号");
  w->Command6_Click();
  w->Text1[0]->setText("101");
  boxes.expect("101编号已经存在，请输入其他的单元编号");
  w->Command6_Click();
  w->Text1[0]->setText("101-102");
  w->Text1[3]->setText("");
  boxes.expect("请输入合法的设置日期");
  w->Command6_Click();
  w->Text1[3]->setText(today().toString("yyyy-MM-dd"));
  w->Text1[2]->setText(".");
  boxes.expect("面积必须是数字，请重新输入！");
  w->Command6_Click();
  w->Text1[2]->setText("99999999999999999");
  boxes.expect("面积超出了可以保存的范围，请重新输入！");
  w->Command6_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表"), 6);
  w->Text1[2]->setText("55.50");
  w->Command6_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture5->isHidden());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 = '101-102' AND 业主编号 = 'Y1' AND 结束日期 IS NULL "
                  "AND 层次 = '1' AND 备注 = '打通为一间'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE S_ID IN (?, ?) AND 结束日期 IS NOT NULL", {u101, u102}), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主产业 WHERE 备注 = '原101、102 合并而成'"), 1);
  EXPECT_EQ(colourOf("101-102"), 状况颜色(单元状况::未出租));
  EXPECT_EQ(cellOf("101").x(), -1);
  // On the floor of the units it replaced: the row of 103, not a row of its own.
  EXPECT_EQ(cellOf("101-102").y(), cellOf("103").y());
  // The boxes keep what they held for the next merge.
  EXPECT_EQ(w->Text1[0]->text(), "101-102");
  EXPECT_EQ(w->Text1[1]->text(), "1");
  user::clickCell(w->MSFlexGrid1, cellOf("103").y(), cellOf("103").x());
  user::clickCell(w->MSFlexGrid1, cellOf("201").y(), cellOf("201").x());
  user::click(w->Command5);
  ASSERT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->Text1[0]->text(), "101-102");
  EXPECT_EQ(w->Text1[1]->text(), "1");
  EXPECT_EQ(w->Text1_5->toPlainText(), "打通为一间");
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_EQ(w->Text1[2]->text(), "42.50");
  EXPECT_EQ(w->Text1[4]->text(), "");
}

// The merge's area typed as the user likes: letters are kept in the box and
// 确定 refuses the text as no area, writing nothing and leaving the panel open.
TEST_F(PropertySourceWindow, AMergeAreaThatIsNoNumberIsRefusedAtConfirmation) {
  open();
  user::choose(w->Combo1, w->Combo1->itemText(0));
  user::clickCell(w->MSFlexGrid1, cellOf("101").y(), cellOf("101").x());
  user::clickCell(w->MSFlexGrid1, cellOf("102").y(), cellOf("102").x());
  user::click(w->Command5);
  ASSERT_TRUE(w->Picture5->isVisible());
  MsgBoxScript boxes;
  user::type(w->Text1[0], "101-102");
  user::type(w->Text1[2], "5O.5");
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_EQ(w->Text1[2]->text(), "5O.5");
  boxes.expect("面积必须是数字，请重新输入！");
  user::click(w->Command6);
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(w->Text1[2]->text(), "5O.5");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 室 = '101-102'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 结束日期 IS NOT NULL"), 0);
}

// The two editors open modally over the map with the office and the scope;
// while open, a unit is added as a user would, and on return the map shows it.
TEST_F(PropertySourceWindow, EditorsGetOfficeAndScopeAndTheMapIsRebuilt) {
  property::register_windows(windowRegistry());
  open();
  w->Combo1->setCurrentIndex(0);
  MsgBoxScript boxes;
  click("101");
  QStringList items;
  QList<qint64> ids;
  QString listTag, treeTag, windowTag;
  int opened = 0;
  auto whileOpen = [&](const char* name, auto inspect) {
    QTimer::singleShot(0, [&, name, inspect] {
      ChildWindow* e = windowRegistry().instance(name);
      ASSERT_NE(e, nullptr) << name;
      ++opened;
      windowTag = e->Tag;
      inspect(e);
      const qint32 b = qint32(dbvalue::integer(数据库连接.scalar("SELECT MIN(L_ID) FROM 楼表")));
      const qint32 u = unit(数据库连接, b, QString("N%1").arg(opened), "9", "8");
      status(数据库连接, u, "可出租");
      e->closeWindow();
    });
  };
  whileOpen("frm楼域信息编辑", [&](ChildWindow* e) {
    auto* editor = dynamic_cast<frm楼域信息编辑*>(e);
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < editor->Combo1->count(); ++i) {
      items << editor->Combo1->itemText(i);
      ids << editor->Combo1->itemData(i).toLongLong();
    }
    listTag = editor->Combo1Tag();
  });
  w->Command3_Click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(items, QStringList({"晴廊路88号A座", "晴廊路88号B座"}));
  EXPECT_EQ(ids, QList<qint64>({a1, a2}));
  EXPECT_EQ(listTag, "01");
  EXPECT_EQ(windowTag, w->楼域范围列表);
  EXPECT_EQ(w->选择数(), 0);
  EXPECT_NE(cellOf("N1").x(), -1);

  whileOpen("frm单元信息编辑", [&](ChildWindow* e) {
    auto* editor = dynamic_cast<frm单元信息编辑*>(e);
    ASSERT_NE(editor, nullptr);
    treeTag = editor->TreeView1Tag;
  });
  w->Command4_Click();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(treeTag, "01");
  EXPECT_EQ(windowTag, w->楼域范围列表);
  EXPECT_NE(cellOf("N2").x(), -1);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(PropertySourceWindow, OfficeLocatorStepsThroughTheList) {
  专项审核权限 = true;
  open();
  MsgBoxScript boxes;
  boxes.expect("请输入项目关键字！", vbOK, "系统提示");
  w->Command27_Click();
  w->Text13->setText("晴廊");
  w->Command27_Click();
  EXPECT_EQ(w->Combo1->currentIndex(), 0);
  EXPECT_EQ(w->Command27->text(), "下一个");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 5);  // choosing the office built its map
  w->Command27_Click();
  EXPECT_EQ(w->Combo1->currentIndex(), 1);
  boxes.expect("定位结束！", vbOK, "系统提示");
  w->Command27_Click();
  EXPECT_EQ(w->Command27->text(), "定位");
  w->Command27_Click();
  EXPECT_EQ(w->Combo1->currentIndex(), 0);
  w->Text13_Click();
  EXPECT_EQ(w->Text13->text(), "");
  EXPECT_EQ(w->Command27->text(), "定位");
  EXPECT_TRUE(boxes.done());
}

TEST_F(PropertySourceWindow, AFailingMapQueryIsShownAndTheGridStaysVisible) {
  open();
  数据库连接 = Database();  // the connection is gone
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->Combo1->setCurrentIndex(0);
  ASSERT_EQ(boxes.calls().size(), 1u);
  // The engine's account of it, without a meaningless number.
  EXPECT_FALSE(boxes.calls()[0].text.trimmed().isEmpty());
  EXPECT_FALSE(boxes.calls()[0].text.startsWith("-1")) << boxes.calls()[0].text.toStdString();
  EXPECT_FALSE(boxes.calls()[0].text.startsWith("0错误")) << boxes.calls()[0].text.toStdString();
  EXPECT_TRUE(w->MSFlexGrid1->isVisible());
  EXPECT_FALSE(w->Command3->isEnabled());
  数据库连接 = t.db();
}

TEST_F(PropertySourceWindow, AFailedSplitIsReportedAndLeavesThePanelOpen) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("101");
  w->Command1_Click();
  for (const char* s : {"101A", "10", "101B", "20"}) typeSplit(s);
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  {
    FailingInserts fail(t.db(), "业主产业");
    w->Command10_Click();
  }
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains("拒绝写入")) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表"), 6);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE 结束日期 IS NOT NULL"), 0);
  EXPECT_FALSE(w->Picture6->isHidden());
  EXPECT_EQ(w->选择数(), 1);
}

TEST_F(PropertySourceWindow, AResizeClosesTheMergePanelAndUnlocksTheWindow) {
  open();
  w->Combo1->setCurrentIndex(0);
  click("101");
  click("102");
  w->Command5_Click();
  EXPECT_FALSE(w->Combo1->isEnabled());
  w->resize(900, 600);
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture5->isHidden());
  EXPECT_EQ(w->选择数(), 0);
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_TRUE(w->Picture1->isEnabled());
  EXPECT_TRUE(w->Combo1->isEnabled());
  // As many columns of 700 twips as fit whole into the map width less 200 twips.
  EXPECT_EQ(w->MSFlexGrid1->Cols(), (w->MSFlexGrid1->width() * 15 - 200) / 700);
  // 关闭 ends 120 twips short of the button bar's inner right edge.
  EXPECT_EQ(w->Command8->geometry().right() + 1, w->Picture1->contentsRect().right() + 1 - 8);
}

TEST_F(PropertySourceWindow, MaximisesItselfWhenActivated) {
  QMdiArea area;
  area.resize(1200, 800);
  w = new frm房源信息;
  QMdiSubWindow* sub = area.addSubWindow(w);
  w->Form_Load();
  area.show();
  sub->showNormal();
  area.setActiveSubWindow(nullptr);
  area.setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_TRUE(sub->isMaximized());
  w = nullptr;  // the area owns it
}

// Once the map has been clicked, a notch of the wheel moves it by one row
// (and the scroll clears the picks); when the map has lost the focus the
// wheel scrolls it its own way again.
TEST_F(PropertySourceWindow, AfterAClickTheWheelMovesTheMapOneRow) {
  for (int floor = 3; floor <= 30; ++floor) lettable(QString::number(floor * 100 + 1), QString::number(floor), "20");
  open();
  user::choose(w->Combo1, "01");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_GT(g->Rows(), 25);
  const QPoint cell = cellOf("101");
  user::clickCell(g, cell.y(), cell.x());
  ASSERT_EQ(w->选择数(), 1);
  const int top = g->TopRow();
  user::wheel(g, -120);
  EXPECT_EQ(g->TopRow(), top + 1);
  EXPECT_EQ(w->选择数(), 0) << "a scrolled map keeps no picks";
  user::wheel(g, -360);
  EXPECT_EQ(g->TopRow(), top + 2) << "one row a turn, whatever its amount";
  user::wheel(g, 120);
  EXPECT_EQ(g->TopRow(), top + 1);

  user::type(w->Text13, "A");  // the map loses the focus
  EXPECT_FALSE(w->滚轮已挂接);
  g->setTopRow(1);
  user::wheel(g, -360);
  EXPECT_GT(g->TopRow(), 2) << "three notches at once are three notches of the grid's own";
}

// The remaining area is the unit's area less the total as shown, at two
// decimals: 30 less 10.005 shown as 10.01 leaves 19.99.
TEST_F(PropertySourceWindow, RemainingAreaIsTakenFromTheShownTotal) {
  open();
  user::choose(w->Combo1, "01");
  const QPoint cell = cellOf("201");
  user::clickCell(w->MSFlexGrid1, cell.y(), cell.x());
  user::click(w->Command1);
  ASSERT_FALSE(w->Picture6->isHidden());
  ASSERT_EQ(QApplication::focusWidget(), w->Text4);
  user::typeKeys("201A");
  user::press(Qt::Key_Return, "\r");
  user::typeKeys("10.005");
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 2), "10.005");
  EXPECT_EQ(w->Text3[0]->text(), "10.01");
  EXPECT_EQ(w->Label1_17->text(), "剩余面积：19.99");
  user::typeKeys("201B");
  user::press(Qt::Key_Return, "\r");
  user::typeKeys("9.994");
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->Text3[0]->text(), "20.00");
  EXPECT_EQ(w->Label1_17->text(), "剩余面积：10.00");
}
