// The unit editor window on a small office: tree, modes, save and delete,
// status choice, the equipment grid, the status history and the details.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include "common/session.h"
#include "property/property.h"
#include "property/unit_editor_window.h"
#include "property/unit_parts.h"
#include "property/unit_records.h"
#include "property/tests/window_checks.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/db/schema.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace property;

namespace {

void type(QWidget* w, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}
void enter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w, &press);
}
void clickCell(FlexGrid* g, int row, int col) {
  g->setRow(row);
  g->setCol(col);
  Q_EMIT g->Click();
}

class UnitEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    a1 = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A1', '晴廊路', '1号')", {}, "L_ID");
    a2 = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A2', '晴廊路', '2号')", {}, "L_ID");
    u101 = unit(a1, "101", "1", "50", "2024-01-01 00:00:00", "可出租");
    u102 = unit(a1, "102", "1", "60", "2024-01-01 00:00:00", "业主自用");
    ended = db.insert("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 结束日期) VALUES (?, '103', '1', 30, '2023-01-01 00:00:00')",
                      {a1}, "S_ID");
    db.exec("INSERT INTO 业主信息 (业主编号, 业主姓名) VALUES ('Y001', '张三')");
    db.exec("INSERT INTO 业主产业 (业主编号, S_ID) VALUES ('Y001', ?)", {u101});
    w = new frm单元信息编辑;
    w->TreeView1Tag = "01";
    w->Tag = QString("%1,%2").arg(a1).arg(a2);
    w->Form_Load();
    w->show();
  }
  void TearDown() override {
    delete w;
    数据库连接 = Database();
  }

  qint64 unit(qint64 building, const char* name, const char* floor, const char* area, const char* from,
              const char* status) {
    const qint64 id = t.db().insert(
        "INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, ?, ?, ?)",
        {building, QString(name), QString(floor), QString(area), QString(from)}, "S_ID");
    t.db().exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)", {id, QString(from), QString(status)});
    return id;
  }
  void click(const QString& key) {
    QTreeWidgetItem* n = w->节点(key);
    ASSERT_TRUE(n) << key.toStdString();
    w->TreeView1->setCurrentItem(n);  // as the mouse does before the click is reported
    Q_EMIT w->TreeView1->itemClicked(n, 0);
  }
  Money area(qint64 id) {
    Query q = t.db().query("SELECT 建筑面积 FROM 室表 WHERE S_ID = ?", {id});
    return q.next() ? q.money("建筑面积") : Money();
  }
  int count(const QString& sql, const QVariantList& p = {}) { return int(dbvalue::integer(t.db().scalar(sql, p))); }
  QString L(qint64 id) { return "L" + QString::number(id); }
  QString D(qint64 id) { return "D" + QString::number(id); }

  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  qint64 a1 = 0, a2 = 0, u101 = 0, u102 = 0, ended = 0;
  frm单元信息编辑* w = nullptr;
};

TEST_F(UnitEditor, TreeListsBuildingsWithTheirCurrentUnits) {
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  QTreeWidgetItem* b = w->TreeView1->topLevelItem(0);
  EXPECT_EQ(b->text(0), "晴廊路1号");
  EXPECT_EQ(frm单元信息编辑::节点键(b), L(a1));
  ASSERT_EQ(b->childCount(), 2);  // the ended unit is left out
  EXPECT_EQ(b->child(0)->text(0), "101");
  EXPECT_EQ(frm单元信息编辑::节点键(b->child(1)), D(u102));
  EXPECT_EQ(w->TreeView1->topLevelItem(1)->childCount(), 0);
  for (QPushButton* c : {w->Command1, w->Command2, w->Command3, w->Command4, w->Command5}) EXPECT_FALSE(c->isEnabled());

  // Without a building scope the tree stays empty.
  frm单元信息编辑 none;
  none.TreeView1Tag = "01";
  none.Tag = "";
  none.Form_Load();
  EXPECT_EQ(none.TreeView1->topLevelItemCount(), 0);
  EXPECT_FALSE(none.Command2->isEnabled());
}

TEST_F(UnitEditor, NewUnitChecksStopBeforeAnythingIsWritten) {
  struct Case {
    int option;  // -1 none
    const char *area, *date, *name, *floor;
    QStringList boxes;  // texts in order; a question is answered Yes
  };
  const QString ask = "确认该单元是晴廊路1号中的单元？";
  const std::vector<Case> cases = {
      {-1, "50", "2024-05-01", "105", "1", {"尚未确定单元的属性，请选择单元属性！"}},
      {0, "   ", "2024-05-01", "105", "1", {"请输入单元面积！"}},
      {0, "50", "", "105", "1", {"请输入设置日期！"}},
      {0, "50", "2024-13-01", "105", "1", {"请输入设置日期！"}},
      {0, "50", "2024-05-01", "", "1", {"请输入单元名！"}},
      {0, "50", "2024-05-01", "A5", "", {ask, "请输入层次！"}},
      // Areas the column cannot hold are refused, never rounded or wrapped.
      {0, "5.12345", "2024-05-01", "105", "1", {"单元面积最多四位小数，请重新输入！"}},
      {0, "9999999999999999", "2024-05-01", "105", "1", {"单元面积超出了可以保存的范围，请重新输入！"}},
      {0, "５０", "2024-05-01", "105", "1", {"单元面积必须是数字，请重新输入！"}},
      {0, "50", "2024-05-01", "101", "1", {ask, "在晴廊路1号已经存在101编号的单元，请输入不同的单元编号"}},
  };
  for (const Case& c : cases) {
    click(L(a1));
    if (c.option >= 0) w->Option1[c.option]->setChecked(true);
    w->Text1[1]->setText(c.name);
    w->Text1[2]->setText(c.floor);
    w->Text1[3]->setText(c.area);
    w->Text1[4]->setText(c.date);
    MsgBoxScript boxes;
    for (const QString& text : c.boxes) boxes.expect(text, text == ask ? vbYes : vbOK);
    w->Command2->click();
    EXPECT_TRUE(boxes.done()) << c.boxes.join("/").toStdString();
    EXPECT_EQ(boxes.texts(), c.boxes);
    if (!boxes.calls().empty() && c.boxes.first() == "请输入单元面积！") {
      EXPECT_EQ(boxes.calls()[0].title, "提示");
      EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    }
  }
  // Answering No to the question stops too.
  click(L(a1));
  w->Option1[0]->setChecked(true);
  w->Text1[1]->setText("105");
  w->Text1[3]->setText("50");
  MsgBoxScript boxes;
  boxes.expect(ask, vbNo);
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态"), 2);
}

// A name or floor of blanks is a name or floor: the new unit is saved with
// them as typed.
TEST_F(UnitEditor, ANewUnitNamedWithBlanksIsSavedAsTyped) {
  click(L(a2));
  w->Option1[0]->setChecked(true);
  w->Text1[1]->setText("  ");
  w->Text1[2]->setText(" ");
  w->Text1[3]->setText("20");
  w->Text1[4]->setText("2024-05-01");
  MsgBoxScript boxes;
  boxes.expect("确认该单元是晴廊路2号中的单元？", vbYes);
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  Query q = t.db().query("SELECT S_ID, 室, 层次 FROM 室表 WHERE L_ID = ?", {a2});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("室"), "  ");
  EXPECT_EQ(q.text("层次"), " ");
  EXPECT_EQ(w->当前单元ID, q.integer("S_ID"));
  EXPECT_EQ(w->Command1->text(), "新增单元");
}

// The area is taken as typed, a negative one too: only what is no number is
// refused. A new unit and a change both store it.
TEST_F(UnitEditor, ANegativeAreaIsStoredAsTyped) {
  user::clickNode(w->TreeView1, w->节点(L(a2)));
  user::click(w->Option1[0]);
  user::type(w->Text1[1], "201");
  user::type(w->Text1[3], "-12.5");
  {
    MsgBoxScript boxes;
    boxes.expect("确认该单元是晴廊路2号中的单元？", vbYes);
    user::click(w->Command2);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.texts(), QStringList({"确认该单元是晴廊路2号中的单元？"}));
  }
  const qint64 id = dbvalue::integer(t.db().scalar("SELECT S_ID FROM 室表 WHERE L_ID = ? AND 室 = '201'", {a2}));
  ASSERT_GT(id, 0);
  EXPECT_EQ(area(id), *Money::parse("-12.5"));

  user::type(w->Text1[3], "-3");
  MsgBoxScript none;
  user::click(w->Command2);
  EXPECT_TRUE(none.calls().empty());
  EXPECT_EQ(area(id), *Money::parse("-3"));
  // Two signs are no number.
  user::type(w->Text1[3], "--3");
  MsgBoxScript refused;
  refused.expect("单元面积必须是数字，请重新输入！", vbOK, "提示");
  user::click(w->Command2);
  EXPECT_TRUE(refused.done());
  EXPECT_EQ(area(id), *Money::parse("-3"));
}

// A unit without an area shows an empty 面积 box, not 0.
TEST_F(UnitEditor, AUnitWithoutAreaShowsAnEmptyBox) {
  const qint64 id = t.db().insert(
      "INSERT INTO 室表 (L_ID, 室, 层次, 开始日期) VALUES (?, '201', '2', '2024-01-01 00:00:00')", {a2}, "S_ID");
  w->Form_Load();
  click(D(id));
  EXPECT_EQ(w->Text1[1]->text(), "201");
  EXPECT_EQ(w->Text1[3]->text(), "");
  // The save then asks for the area.
  w->Option1[0]->setChecked(true);
  MsgBoxScript boxes;
  boxes.expect("请输入单元面积！");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(UnitEditor, NewUnitSavedThenDeletedWithItsOwnRows) {
  click(L(a1));
  EXPECT_EQ(w->Command1->text(), "取消新增");
  EXPECT_EQ(w->Text1[0]->text(), "晴廊路1号");
  EXPECT_EQ(w->Text1[4]->text(), Clock::today().toString("yyyy-MM-dd"));
  w->Text1[1]->setText("1203");
  EXPECT_EQ(w->Text1[2]->text(), "12");
  w->Text1[3]->setText("66.5");
  w->Text1[4]->setText("2024/5/1");
  w->Option1[2]->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("确认该单元是晴廊路1号中的单元？", vbYes);
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  const qint64 id = dbvalue::integer(t.db().scalar("SELECT S_ID FROM 室表 WHERE 室 = '1203'"));
  ASSERT_GT(id, 0);
  EXPECT_EQ(单元状态在日(t.db(), id, QDate(2024, 5, 1)), QStringList({"保留用房"}));
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 层次 FROM 室表 WHERE S_ID = ?", {id})), "12");
  QTreeWidgetItem* node = w->节点(D(id));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->parent(), w->节点(L(a1)));
  EXPECT_EQ(w->TreeView1->currentItem(), node);
  EXPECT_EQ(w->Command1->text(), "新增单元");
  EXPECT_EQ(w->当前单元ID, id);
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_TRUE(w->Frame1->isEnabled());
  EXPECT_TRUE(w->Command5->isEnabled());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 0), ">");

  // Its own status row, equipment and details do not keep it, and they stay
  // in their tables when it goes.
  保存设施设备(t.db(), id, {{0, "E1", "空调", "", "", "1", ""}});
  保存单元详细(t.db(), id, {{0, "朝向", "南", ""}});
  {
    MsgBoxScript boxes;
    boxes.expect("确定要删除该单元吗？", vbNo, "删除提醒");
    w->Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE S_ID = ?", {id}), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("确定要删除该单元吗？", vbYes, "删除提醒");
    boxes.expect("单元已经删除！");
    w->Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE S_ID = ?", {id}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元设施设备 WHERE 单元ID = ?", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室详细 WHERE S_ID = ?", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态"), 3);
  EXPECT_EQ(w->节点(D(id)), nullptr);
  EXPECT_EQ(w->TreeView1->currentItem(), w->节点(L(a1)));
  EXPECT_EQ(w->当前单元ID, 0);
  // With no current unit, neither save nor delete touches anything.
  MsgBoxScript quiet;
  w->Command3->click();
  w->Command2->click();
  EXPECT_TRUE(quiet.calls().empty());
}

TEST_F(UnitEditor, DeleteRefusedForAUnitOnAContract) {
  t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (1, ?)", {u102});
  click(D(u102));
  MsgBoxScript boxes;
  boxes.expect("将要删除的单元已经登记过，无法删除！");
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE S_ID = ?", {u102}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u102}), 1);
}

// The window showed a unit that another workstation has split since: the
// delete and the change refuse it and touch nothing.
TEST_F(UnitEditor, AUnitEndedMeanwhileIsNeitherDeletedNorChanged) {
  click(D(u102));
  t.db().exec("UPDATE 室表 SET 结束日期 = '2024-06-01 00:00:00' WHERE S_ID = ?", {u102});
  {
    MsgBoxScript boxes;
    boxes.expect("确定要删除该单元吗？", vbYes, "删除提醒");
    boxes.expect("将要删除的单元已经被拆分、合并或删除，请重新选择单元！");
    w->Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表 WHERE S_ID = ?", {u102}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u102}), 1);
  w->Option1[0]->setChecked(true);
  w->Text1[4]->setText("2024-07-01");
  {
    MsgBoxScript boxes;
    boxes.expect("该单元已经被拆分、合并或删除，请重新选择单元！");
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u102}), 1);
}

TEST_F(UnitEditor, LoadedUnitAndAStatusChange) {
  click(D(u101));
  EXPECT_EQ(w->Text1[0]->text(), "晴廊路1号");
  EXPECT_EQ(w->Text1[1]->text(), "101");
  EXPECT_EQ(w->Text1[2]->text(), "1");
  EXPECT_EQ(w->Text1[3]->text(), "50");
  EXPECT_EQ(w->Text1[4]->text(), "2024-01-01");
  EXPECT_EQ(w->Text1[7]->text(), "张三");
  EXPECT_EQ(w->业主编号, "Y001");
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_EQ(w->Frame2Tag, "可出租");
  EXPECT_EQ(w->Command1->text(), "新增单元");
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command5->isEnabled());

  // Another status empties the date; the loaded one again does not bring it back.
  w->Option1[1]->setChecked(true);
  EXPECT_EQ(w->Text1[4]->text(), "");
  w->Option1[0]->setChecked(true);
  EXPECT_EQ(w->Text1[4]->text(), "");
  w->Option1[1]->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("请输入设置日期！");
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  // Renaming to the name of the building's ended unit is refused.
  w->Text1[4]->setText("2024/3/1");
  w->Text1[1]->setText("103");
  {
    MsgBoxScript boxes;
    boxes.expect("在晴廊路1号已经存在103编号的其它单元，请输入不同的单元编号");
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  w->Text1[1]->setText("101A");
  MsgBoxScript none;
  w->Command2->click();
  EXPECT_TRUE(none.calls().empty());
  EXPECT_EQ(w->节点(D(u101))->text(0), "101A");
  EXPECT_EQ(单元状态在日(t.db(), u101, QDate(2024, 2, 29)), QStringList({"可出租"}));
  EXPECT_EQ(单元状态在日(t.db(), u101, QDate(2024, 3, 1)), QStringList({"自用"}));
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 业主编号 FROM 室表 WHERE S_ID = ?", {u101})), "Y001");

  // A status outside the three options selects none, and choosing one keeps the date.
  click(D(u102));
  for (QRadioButton* o : w->Option1) EXPECT_FALSE(o->isChecked());
  EXPECT_EQ(w->Text1[7]->text(), "");
  w->Option1[1]->setChecked(true);
  EXPECT_EQ(w->Text1[4]->text(), "2024-01-01");
}

TEST_F(UnitEditor, InputIsBoundedByTheColumns) {
  EXPECT_EQ(w->Text1[1]->maxLength(), columnLength("室表", "室"));
  EXPECT_EQ(w->Text1[2]->maxLength(), columnLength("室表", "层次"));
  EXPECT_GT(columnLength("室表", "室"), 0);
  click(D(u101));
  w->Text1[3]->clear();
  {
    MsgBoxScript boxes;
    boxes.expect("只能输入数字和小数点");
    type(w->Text1[3], "12a.5");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text1[3]->text(), "12.5");
  // The in-cell editor of the equipment list takes what each column holds.
  struct Cell { int col; QString column; };
  for (const Cell& c : {Cell{1, "编号"}, Cell{2, "名称"}, Cell{3, "规格"}, Cell{6, "备注"}}) {
    clickCell(w->MSFlexGrid1, 1, c.col);
    EXPECT_EQ(w->Text2->maxLength(), columnLength("单元设施设备", c.column)) << c.column.toStdString();
  }
  // 数量 takes every key: what is no number is reported at the save.
  clickCell(w->MSFlexGrid1, 1, 5);
  w->Text2->clear();
  {
    MsgBoxScript boxes;
    type(w->Text2, "2x");
    EXPECT_TRUE(boxes.calls().empty());
  }
  EXPECT_EQ(w->Text2->text(), "2x");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), "2x");
  // A remark longer than its column is refused with a message, not cut.
  w->Option1[0]->setChecked(true);
  w->Text1[4]->setText("2024-05-01");
  w->Text1[3]->setText("50");
  w->Text1_6->setPlainText(QString(columnLength("室表", "备注") + 1, QChar(u'备')));
  {
    MsgBoxScript boxes;
    boxes.expect(QString("备注最多%1个字，请删减后再保存！").arg(columnLength("室表", "备注")), vbOK, "提示");
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(dbvalue::text(t.db().scalar("SELECT 备注 FROM 室表 WHERE S_ID = ?", {u101})).isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u101}), 1);
}

TEST_F(UnitEditor, NewUnitModeTogglesAndFloorFollowsNumericNames) {
  click(D(u101));
  w->Command1->click();
  EXPECT_EQ(w->Command1->text(), "取消新增");
  EXPECT_EQ(w->Text1[0]->text(), "晴廊路1号");
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_TRUE(w->Text1[5]->isReadOnly());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_EQ(w->当前单元ID, 0);
  struct Case { const char* name; const char* floor; };
  for (const Case& c : {Case{"1203", "12"}, Case{"12", "1"}, Case{"305", "3"}, Case{"A12", "3"}}) {
    w->Text1[1]->setText(c.name);
    EXPECT_EQ(w->Text1[2]->text(), c.floor) << c.name;
  }
  w->Command1->click();
  EXPECT_EQ(w->Command1->text(), "新增单元");
  EXPECT_FALSE(w->Text1[5]->isReadOnly());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_EQ(w->Text1[1]->text(), "");
}

// Only a name that is a number gives the floor: "inf" and "nan" are names.
TEST_F(UnitEditor, TypedNameGivesTheFloorOnlyWhenItIsANumber) {
  user::clickNode(w->TreeView1, w->节点(L(a2)));
  ASSERT_EQ(w->Command1->text(), "取消新增");
  struct Case { const char* name; const char* floor; };
  for (const Case& c : {Case{"305", "3"}, Case{"inf", "3"}, Case{"1203", "12"}, Case{"nan", "12"},
                        Case{"Inf", "12"}, Case{"12", "1"}, Case{"A12", "1"}}) {
    user::type(w->Text1[1], c.name);
    EXPECT_EQ(w->Text1[2]->text(), c.floor) << c.name;
  }
}

TEST_F(UnitEditor, EquipmentGridEditAndSave) {
  click(D(u101));
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 1);
  EXPECT_TRUE(w->Text2->isVisible());
  EXPECT_EQ(g->TextMatrix(1, 0), ">");
  EXPECT_EQ(w->Text2->geometry().topLeft(), g->mapTo(w->Frame1, g->cellRect(1, 1).topLeft()));
  type(w->Text2, "E1");
  EXPECT_EQ(g->TextMatrix(1, 1), "E1");  // typing goes straight into the cell
  for (const char* s : {"空调", "KFR-35", "格力", "2"}) {
    enter(w->Text2);
    type(w->Text2, s);
  }
  EXPECT_EQ(g->Rows(), 3);  // a 编号 on the entry line added a new entry line
  // Saving now stores the typed line; the new last line is the entry line.
  w->Command4->click();
  auto rows = 读取设施设备(t.db(), u101);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].编号, "E1");
  EXPECT_EQ(rows[0].型号, "格力");
  EXPECT_EQ(rows[0].数量, "2");
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(2, 0), ">");
  EXPECT_EQ(w->编辑行, 0);
  // The saved line shows its row id in the last, unlabelled column.
  ASSERT_EQ(g->Cols(), 8);
  EXPECT_EQ(g->TextMatrix(0, 7), "");
  EXPECT_EQ(g->TextMatrix(1, 7), QString::number(rows[0].ID));
  EXPECT_GT(g->ColWidth(7), 0);
  EXPECT_EQ(g->TextMatrix(2, 7), "");

  // A line with a name but no 编号 cannot be left.
  clickCell(g, 2, 2);
  type(w->Text2, "灯");
  MsgBoxScript boxes;
  boxes.expect("请输入设备编号");
  clickCell(g, 1, 3);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->编辑行, 2);
  EXPECT_EQ(w->编辑列, 1);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_TRUE(w->Text2->isVisible());

  // With a 编号 the line can be left, and it becomes a line to save.
  type(w->Text2, "E2");
  clickCell(g, 1, 5);
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(2, 0), "2");
  EXPECT_EQ(g->TextMatrix(1, 0), ">");
  // The quantity cell takes what is typed, straight into the cell, without
  // a word; a quantity that is no number is reported at the save and
  // nothing is written.
  w->Text2->clear();
  {
    MsgBoxScript keys;
    type(w->Text2, "两台");
    EXPECT_TRUE(keys.calls().empty());
  }
  EXPECT_EQ(w->Text2->text(), "两台");
  EXPECT_EQ(g->TextMatrix(1, 5), "两台");
  MsgBoxScript bad;
  bad.expect("第1行的数量“两台”不是数字，请输入正确的数量！");
  w->Command4->click();
  EXPECT_TRUE(bad.done());
  EXPECT_EQ(读取设施设备(t.db(), u101).size(), 1u);
  EXPECT_EQ(读取设施设备(t.db(), u101)[0].数量, "2");
  // Corrected, both lines are saved.
  clickCell(g, 1, 5);
  w->Text2->clear();
  type(w->Text2, "3");
  w->Command4->click();
  rows = 读取设施设备(t.db(), u101);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].数量, "3");
  EXPECT_EQ(rows[1].编号, "E2");
  EXPECT_EQ(rows[1].名称, "灯");
}

// The list is emptied only once its read has succeeded: a save whose
// refill cannot read keeps the lines shown, the typed ones included.
TEST_F(UnitEditor, AnEquipmentListThatCannotBeReadAgainKeepsItsLines) {
  click(D(u101));
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 2);
  type(w->Text2, "灯");
  {
    表暂时不可读 gone(t.db(), "单元设施设备");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command4);
    EXPECT_EQ(boxes.calls().size(), 1u) << "the failed read is reported";
  }
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), ">");
  EXPECT_EQ(g->TextMatrix(1, 2), "灯");
  // Readable again, the save refills the list: the entry line alone.
  user::click(w->Command4);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 2), "");
  EXPECT_TRUE(读取设施设备(t.db(), u101).empty());
}

// The line a 编号 on the entry line adds is empty, its 序 too; Enter from
// 备注 goes on to the 编号 cell of the last line.
TEST_F(UnitEditor, TheAddedEntryLineIsEmptyAndEnterFromTheRemarkGoesToIt) {
  click(D(u101));
  FlexGrid* g = w->MSFlexGrid1;
  clickCell(g, 1, 1);
  type(w->Text2, "E1");
  enter(w->Text2);
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->RowTexts(2), QStringList(g->Cols(), QString()));
  EXPECT_EQ(g->TextMatrix(1, 0), ">");
  for (int c = 2; c < 6; ++c) enter(w->Text2);
  EXPECT_EQ(w->编辑列, 6);
  type(w->Text2, "备");
  enter(w->Text2);
  EXPECT_EQ(w->编辑行, 2);
  EXPECT_EQ(w->编辑列, 1);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->TextMatrix(2, 0), ">");
  EXPECT_EQ(g->TextMatrix(1, 6), "备");
}

TEST_F(UnitEditor, StatusHistoryPanel) {
  click(D(u101));
  w->Command7->click();
  ASSERT_EQ(w->Grid2->Rows(), 3);
  EXPECT_EQ(w->Grid2->TextMatrix(1, 1), "101");
  EXPECT_EQ(w->Grid2->TextMatrix(1, 2), "可出租");
  EXPECT_EQ(w->Grid2->TextMatrix(1, 3), "2024-01-01");
  EXPECT_EQ(w->Frame3->geometry(), w->Frame1->geometry());
  // The empty last line adds a row.
  clickCell(w->Grid2, 2, 1);
  w->Combo1->setCurrentIndex(w->Combo1->findText("保留用房"));
  w->Text3->setText("2024/6/1");
  // A text that is no date, and blanks (neither empty nor a date).
  for (const char* end : {"下月", "  "}) {
    w->Text4->setText(end);
    MsgBoxScript boxes;
    boxes.expect("终止日期格式不正确，请输入正确的终止日期！");
    w->Command9->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Grid2->Rows(), 3);
  w->Text4->setText("");
  {
    MsgBoxScript boxes;
    boxes.expect("新增信息成功！");
    w->Command9->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->Grid2->Rows(), 4);
  // Both rows are open now; changing the first ends it.
  clickCell(w->Grid2, 1, 1);
  EXPECT_EQ(w->Combo1->currentText(), "可出租");
  EXPECT_EQ(w->Text3->text(), "2024-01-01");
  w->Text4->setText("2024/6/1");
  {
    MsgBoxScript boxes;
    boxes.expect("修改信息保存成功！");
    w->Command9->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(单元状态在日(t.db(), u101, QDate(2024, 5, 31)), QStringList({"可出租"}));
  EXPECT_EQ(单元状态在日(t.db(), u101, QDate(2024, 6, 1)), QStringList({"保留用房"}));
  // No status chosen: nothing happens.
  clickCell(w->Grid2, 3, 1);
  MsgBoxScript quiet;
  w->Command9->click();
  EXPECT_TRUE(quiet.calls().empty());
}

// A row whose status is none of the three leaves the choice as it was, and
// a save writes the chosen one; a save without 设置日期 writes nothing; a
// delete asks first and only a row line can be deleted.
TEST_F(UnitEditor, StatusHistoryChoiceRefusalAndDelete) {
  auto status = [&] {
    return dbvalue::text(t.db().scalar("SELECT 状态 FROM 单元出租状态 WHERE 单元ID = ?", {u102}));
  };
  click(D(u102));
  w->Command7->click();
  ASSERT_EQ(w->Grid2->Rows(), 3);  // the 业主自用 row and the empty line
  EXPECT_EQ(w->Grid2->TextMatrix(1, 2), "业主自用");
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  w->Combo1->setCurrentIndex(w->Combo1->findText("自用"));
  clickCell(w->Grid2, 1, 1);
  EXPECT_EQ(w->Combo1->currentText(), "自用");
  EXPECT_EQ(w->Text3->text(), "2024-01-01");
  EXPECT_EQ(w->Text4->text(), "");

  w->Text3->setText("");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入设置日期！");
    w->Command9->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(status(), "业主自用");
  EXPECT_EQ(w->Combo1->currentText(), "自用");
  EXPECT_EQ(w->Grid2->Rows(), 3);

  w->Text3->setText("2024-01-01");
  {
    MsgBoxScript boxes;
    boxes.expect("修改信息保存成功！");
    w->Command9->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(status(), "自用");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u102}), 1);

  // The empty line holds no row: nothing to delete.
  clickCell(w->Grid2, 2, 1);
  {
    MsgBoxScript quiet;
    w->Command8->click();
    EXPECT_TRUE(quiet.calls().empty());
  }
  clickCell(w->Grid2, 1, 1);
  {
    MsgBoxScript boxes;
    boxes.expect("删除变更记录将会影响出租率，确定要删除变更记录吗？", vbNo, "提醒");
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_EQ(boxes.calls()[0].buttonSet(), vbYesNo);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u102}), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("删除变更记录将会影响出租率，确定要删除变更记录吗？", vbYes, "提醒");
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  // The only row gone: the unit has no status on any day.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {u102}), 0);
  EXPECT_TRUE(单元状态在日(t.db(), u102, QDate(2024, 6, 1)).isEmpty());
  EXPECT_EQ(w->Grid2->Rows(), 2);
  // After the refill no line is chosen.
  MsgBoxScript quiet;
  w->Command8->click();
  EXPECT_TRUE(quiet.calls().empty());
}

// A history that cannot be read again keeps the lines it showed.
TEST_F(UnitEditor, AStatusHistoryThatCannotBeReadAgainKeepsItsLines) {
  click(D(u101));
  user::click(w->Command7);
  ASSERT_EQ(w->Grid2->Rows(), 3);
  {
    表暂时不可读 gone(t.db(), "单元出租状态");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command7);
    EXPECT_EQ(boxes.calls().size(), 1u) << "the failed read is reported";
  }
  ASSERT_EQ(w->Grid2->Rows(), 3);
  EXPECT_EQ(w->Grid2->TextMatrix(1, 2), "可出租");
  EXPECT_EQ(w->Grid2->TextMatrix(1, 3), "2024-01-01");
}

// A unit deleted meanwhile on another workstation: its node clears the
// fields, and the buttons, the detail panel's among them, stay as they were.
TEST_F(UnitEditor, ANodeWhoseUnitIsGoneClearsTheFieldsAndKeepsTheButtons) {
  click(D(u101));
  w->Command11->click();
  w->Command12->click();
  ASSERT_EQ(w->Command12->text(), "取消新增");
  t.db().exec("DELETE FROM 单元出租状态 WHERE 单元ID = ?", {u102});
  t.db().exec("DELETE FROM 室表 WHERE S_ID = ?", {u102});
  click(D(u102));
  EXPECT_TRUE(w->Text1[1]->text().isEmpty());
  EXPECT_TRUE(w->Text1[3]->text().isEmpty());
  EXPECT_EQ(w->Text1[0]->text(), "晴廊路1号");
  EXPECT_EQ(w->当前单元ID, 0);
  EXPECT_EQ(w->Command1->text(), "新增单元");
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(w->Command12->text(), "取消新增");
  EXPECT_FALSE(w->Frame4->isVisible());
  // The loaded unit's node resets it.
  click(D(u101));
  EXPECT_EQ(w->Command12->text(), "新增");
  EXPECT_EQ(w->Text1[1]->text(), "101");
}

TEST_F(UnitEditor, DetailsPanelAndTemplate) {
  QFile::remove(详细模板路径());
  click(D(u101));
  w->Command11->click();
  EXPECT_TRUE(w->Frame4->isVisible());
  FlexGrid* g = w->MSFlexGrid2;
  EXPECT_EQ(g->Rows(), 1);
  w->Command12->click();
  EXPECT_EQ(w->Command12->text(), "取消新增");
  EXPECT_TRUE(w->Text5->isVisible());
  type(w->Text5, "朝向");
  enter(w->Text5);
  type(w->Text5, "南");
  enter(w->Text5);
  type(w->Text5, "采光好");
  enter(w->Text5);
  EXPECT_FALSE(w->Text5->isVisible());
  EXPECT_EQ(g->RowTexts(1).mid(1, 3), QStringList({"朝向", "南", "采光好"}));
  w->Command14->click();
  EXPECT_EQ(w->Command12->text(), "新增");
  auto rows = 读取单元详细(t.db(), u101);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(g->TextMatrix(1, 4), QString::number(rows[0].ID));

  // Template: saved from the list, loaded into another unit.
  {
    MsgBoxScript boxes;
    boxes.expect("确认要把当前的单元详细保存为模块？", vbYes);
    w->Command17->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(textfile::readText(详细模板路径()), "朝向\r\n");
  click(D(u102));
  EXPECT_FALSE(w->Frame4->isVisible());
  w->Command11->click();
  w->Command18->click();
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "朝向");
  EXPECT_EQ(g->TextMatrix(1, 4), "");
  w->Command14->click();
  EXPECT_EQ(读取单元详细(t.db(), u102).size(), 1u);

  // Deleting the only line leaves the heading.
  g->setRow(1);
  {
    MsgBoxScript boxes;
    boxes.expect("是否要删除朝向?", vbYes);
    w->Command15->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_TRUE(读取单元详细(t.db(), u102).empty());
  // Saving a template of an empty list leaves the file as it was.
  {
    MsgBoxScript boxes;
    boxes.expect("确认要把当前的单元详细保存为模块？", vbYes);
    w->Command17->click();
  }
  EXPECT_EQ(textfile::readText(详细模板路径()), "朝向\r\n");
}

// A cell takes the editor's text only on Enter: a click on another cell or
// a save drops what was typed. A click above the pending new line takes it
// away; deleting a line renumbers the rest.
TEST_F(UnitEditor, DetailCellsTakeTheirTextOnlyOnEnter) {
  保存单元详细(t.db(), u101, {{0, "朝向", "南", ""}, {0, "层高", "3米", ""}});
  click(D(u101));
  user::click(w->Command11);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 3);
  user::clickCell(g, 1, 2);
  ASSERT_TRUE(w->Text5->isVisible());
  EXPECT_EQ(w->Text5->text(), "南");
  user::type(w->Text5, "北");
  user::clickCell(g, 2, 1);
  EXPECT_EQ(g->TextMatrix(1, 2), "南");
  EXPECT_EQ(w->Text5->text(), "层高");
  user::type(w->Text5, "高度");
  user::click(w->Command14);
  auto rows = 读取单元详细(t.db(), u101);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].大小, "南");
  EXPECT_EQ(rows[1].名称, "层高");

  user::click(w->Command12);
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(3, 0), "3");
  EXPECT_EQ(w->Command12->text(), "取消新增");
  user::clickCell(g, 1, 1);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(w->Command12->text(), "新增");

  MsgBoxScript boxes;
  boxes.expect("是否要删除朝向?", vbYes);
  user::click(w->Command15);
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls()[0].icon(), vbExclamation);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->TextMatrix(1, 1), "层高");
  rows = 读取单元详细(t.db(), u101);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].名称, "层高");
}

// The detail list is read before it is emptied: a read that fails leaves
// the lines shown, a typed value among them.
TEST_F(UnitEditor, ADetailListThatCannotBeReadAgainKeepsItsLines) {
  保存单元详细(t.db(), u101, {{0, "朝向", "南", ""}, {0, "层高", "3米", ""}});
  click(D(u101));
  user::click(w->Command11);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 3);
  user::clickCell(g, 1, 2);
  user::type(w->Text5, "北");
  enter(w->Text5);
  ASSERT_EQ(g->TextMatrix(1, 2), "北");
  {
    表暂时不可读 gone(t.db(), "室详细");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command11);
    EXPECT_EQ(boxes.calls().size(), 1u) << "the failed read is reported";
  }
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->RowTexts(1).mid(1, 2), QStringList({"朝向", "北"}));
  EXPECT_EQ(g->RowTexts(2).mid(1, 2), QStringList({"层高", "3米"}));
}

TEST_F(UnitEditor, DetailSaveFailureIsShownAndTheWindowStays) {
  设置程序名("qinglang");
  click(D(u101));
  w->Command11->click();
  w->Command12->click();
  type(w->Text5, "朝向");
  enter(w->Text5);
  t.db().exec("ALTER TABLE 室详细 RENAME TO 室详细_x");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->Command14->click();
  t.db().exec("ALTER TABLE 室详细_x RENAME TO 室详细");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "qinglang");
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_TRUE(boxes.calls()[0].text.contains(' '));
  // The list keeps the unsaved line, so the user can save again.
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "朝向");
  w->Command14->click();
  EXPECT_EQ(读取单元详细(t.db(), u101).size(), 1u);
}

TEST_F(UnitEditor, RegisteredCalendarAndWhatAPersonSees) {
  WindowRegistry registry;
  property::register_windows(registry);
  ASSERT_TRUE(registry.has("frm单元信息编辑"));
  std::unique_ptr<ChildWindow> made(registry.get("frm单元信息编辑"));
  EXPECT_TRUE(dynamic_cast<frm单元信息编辑*>(made.get()));

  click(D(u101));
  w->Command13->click();
  EXPECT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->geometry().top(), w->Text1[4]->geometry().bottom() + 1);
  Q_EMIT w->MonthView1->clicked(QDate(2024, 7, 9));
  EXPECT_EQ(w->Text1[4]->text(), "2024-07-09");
  EXPECT_FALSE(w->MonthView1->isVisible());

  // The loaded unit as a person sees it: its fields, the tree with the
  // building's current units, every caption whole; then each lower panel.
  EXPECT_EQ(w->Text1[1]->text(), "101");
  EXPECT_EQ(w->Text1[7]->text(), "张三");
  EXPECT_EQ(w->TreeView1->currentItem(), w->节点(D(u101)));
  EXPECT_EQ(w->节点(L(a1))->childCount(), 2);
  EXPECT_EQ(window_checks::clippedCaptions(w), "");
  saveScreenshot(w, "unit_editor");
  w->Command7->click();
  EXPECT_EQ(w->Grid2->TextMatrix(1, 3), "2024-01-01");
  EXPECT_EQ(window_checks::clippedCaptions(w), "");
  saveScreenshot(w, "unit_editor_status_history");
  w->Command11->click();
  EXPECT_EQ(window_checks::clippedCaptions(w), "");
  saveScreenshot(w, "unit_editor_details");
}

}  // namespace

// A remark longer than its column is said where its write would fail: the
// checks and the question of the save come first.
TEST_F(UnitEditor, ATooLongRemarkIsSaidAfterTheChecksAndTheQuestion) {
  const int length = columnLength("室表", "备注");
  const QString tooLong = QString("备注最多%1个字，请删减后再保存！").arg(length);
  const QString ask = "确认该单元是晴廊路1号中的单元？";
  struct Case {
    const char* name;
    QStringList boxes;  // in order; the question is answered Yes
  };
  const std::vector<Case> cases = {
      {"", {"请输入单元名！"}},
      {"101", {ask, "在晴廊路1号已经存在101编号的单元，请输入不同的单元编号"}},
      {"105", {ask, tooLong}},
  };
  for (const Case& c : cases) {
    click(L(a1));
    w->Option1[0]->setChecked(true);
    w->Text1[1]->setText(c.name);
    w->Text1[2]->setText("1");
    w->Text1[3]->setText("50");
    w->Text1[4]->setText("2024-05-01");
    w->Text1_6->setPlainText(QString(length + 1, QChar(u'备')));
    MsgBoxScript boxes;
    for (const QString& text : c.boxes) boxes.expect(text, text == ask ? vbYes : vbOK);
    w->Command2->click();
    EXPECT_TRUE(boxes.done()) << c.name;
    EXPECT_EQ(boxes.texts(), c.boxes) << c.name;
  }
  // Changing a unit: the number taken by another unit is said first.
  click(D(u101));
  w->Option1[0]->setChecked(true);
  w->Text1[1]->setText("102");
  w->Text1[4]->setText("2024-05-01");
  w->Text1_6->setPlainText(QString(length + 1, QChar(u'备')));
  {
    MsgBoxScript boxes;
    boxes.expect("在晴廊路1号已经存在102编号的其它单元，请输入不同的单元编号");
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().size(), 1u);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 室表"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态"), 2);
}
