/*
 * Drives the building editor window against a test database and checks what it shows, which
 * message boxes it raises and what ends up in 楼表. A fixture fills four buildings in two offices
 * and points the global connection and user names at them, and a test then opens the window, fills
 * its boxes, triggers a command and compares rows, list entries and button captions. Message boxes
 * are scripted or recorded through MsgBoxScript, so a test also proves that a save stayed silent.
 * The caption of Command3 serves throughout as the sign of the state: 取消新增 while adding, 新增楼域
 * otherwise. One test without the fixture checks the date parser alone.
 */
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/catalog.h"
#include "common/session.h"
#include "property/building_editor_window.h"
#include "property/tests/window_checks.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

using namespace property;

namespace {

// The box indexes recur in the tests: Text1 holds 0 the number, 1 the area, 2 the start date, 3
// the end date and 4 the remark, while txtDZ[i] and txtZ[i] belong to columns 地址 and 字 numbered i
// + 1.
class BuildingEditorTest : public ::testing::Test {
 protected:
  // The window works on globals, so they are set before a test opens it. The four rows cover the
  // cases the list must tell apart: a1 and a2 are current buildings of office 01, a4 is a
  // terminated one there, and b1 belongs to office 02.
  void SetUp() override {
    db_ = std::make_unique<TestDatabase>();
    数据库连接 = db();
    设置程序名("qinglang");
    当前姓名 = "张明";
    当前部门名称 = "商管一部";
    当前岗位名称 = "部门经理";
    a1 = add("01", "A1", "晴廊路", "1号", nullptr);
    a2 = add("01", "A2", "晴廊路", "2号", nullptr);
    a4 = add("01", "A4", "晴廊路", "4号", "2023-12-31 00:00:00");
    b1 = add("02", "B1", "广场路", "1号", nullptr);
  }
  // The window is destroyed before the global connection is replaced by an empty one, so it does
  // not outlive the database it was opened on.
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
  }
  Database& db() { return db_->db(); }
  // Returns the new L_ID. A null ended is bound as an empty QVariant and so stored as NULL, which
  // marks a building that has not been terminated.
  qint64 add(const char* office, const char* number, const char* dz, const char* z, const char* ended) {
    return db().insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 终止日期) VALUES (?, ?, ?, ?, "
                       "'2020-01-01 00:00:00', ?)",
                       {QString(office), QString(number), QString(dz), QString(z),
                        ended ? QVariant(QString(ended)) : QVariant()},
                       "L_ID");
  }
  // Opens the editor as the property source window does, for office 01.
  void open(const QString& scope = {}) {
    // The list, the office and the scope are handed over before Form_Load, as the load has to find
    // them in place. The list holds a1 and a2 only; a4 and b1 can appear only through a reload.
    w = std::make_unique<frm楼域信息编辑>();
    w->setBuildings({{"晴廊路1号", a1}, {"晴廊路2号", a2}});
    w->setCombo1Tag("01");
    w->Tag = scope;
    w->Form_Load();
  }
  QStringList items() const {
    QStringList out;
    for (int i = 0; i < w->Combo1->count(); ++i) out << w->Combo1->itemText(i);
    return out;
  }
  int count(const QString& sql, const QVariantList& p = {}) { return int(dbvalue::integer(db().scalar(sql, p))); }
  // Fills just what a save requires: a number, one address pair and a start date. The other boxes
  // keep their content, so a test that saves repeatedly must clear them itself.
  void fillNew(const QString& number) {
    w->setText1(0, number);
    w->txtDZ[0]->setText("晴廊路");
    w->txtZ[0]->setText("9号");
    w->setText1(2, "2024-03-01");
  }

  // Declared before the window: members are destroyed in reverse order, so the database outlives
  // the window even without TearDown.
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<frm楼域信息编辑> w;
  qint64 a1 = 0, a2 = 0, a4 = 0, b1 = 0;
};

}  // namespace

TEST_F(BuildingEditorTest, OpensInAddingStateWithTheOpenersList) {
  open();
  EXPECT_EQ(w->Caption(), "楼域信息编辑");
  EXPECT_EQ(items(), QStringList({"晴廊路1号", "晴廊路2号"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->Command3->text(), "取消新增");
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_TRUE(w->Command13->isHidden());
  EXPECT_EQ(w->panelText(1), "张明");
  EXPECT_EQ(w->panelText(3), "商管一部");
  EXPECT_EQ(w->panelText(5), "部门经理");

  // What a person sees: a loaded building in the stored date form, every
  // caption whole.
  w->show();
  // Choosing an entry loads its row into the boxes. The stored 2020-01-01 00:00:00 shows without a
  // time because it is midnight.
  w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(w->Text1(0), "A1");
  EXPECT_EQ(w->Text1(2), "2020-01-01");
  EXPECT_EQ(window_checks::clippedCaptions(w.get()), "");
  saveScreenshot(w.get(), "building_editor");
}

TEST_F(BuildingEditorTest, InputIsBoundedByTheColumns) {
  open();
  struct Box { QLineEdit* box; QString column; };
  const std::vector<Box> boxes = {{w->Text1Line[0], "楼编号"}, {w->txtDZ[0], "地址1"},   {w->txtZ[3], "字4"},
                                  {w->txtDZ_ENG[2], "地址3_ENG"}, {w->txtZ_ENG[1], "字2_ENG"}};
  for (const Box& b : boxes) {
    // A length of 0 would mean the column was not found or has no limit, and the comparison that
    // follows would then prove little.
    EXPECT_GT(columnLength("楼表", b.column), 0) << b.column.toStdString();
    EXPECT_EQ(b.box->maxLength(), columnLength("楼表", b.column)) << b.column.toStdString();
  }
  // The area box takes digits, a sign and one point only.
  {
    // Of the six keys, x raises the first message and the second point raises the other; both are
    // dropped, which leaves 1, 2, point and 5, that is 12.5.
    MsgBoxScript script;
    script.expect("只能输入数字和小数点");
    script.expect("小数点已经存在");
    for (const char* key : {"1", "2", "x", ".", "5", "."}) {
      // The key code is 0, so the character reaches the box only through the event's text.
      QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
      QApplication::sendEvent(w->Text1Line[1], &e);
    }
    EXPECT_TRUE(script.done());
  }
  EXPECT_EQ(w->Text1(1), "12.5");
  w->setText1(1, {});
  // A remark longer than its column is not cut: it is refused where it is
  // written, after the number check, in the error box, and nothing is stored.
  const QString tooLong(columnLength("楼表", "备注") + 1, QChar(u'注'));
  // The remark is one character longer than the column, the shortest text that must be refused.
  const QString refused = QString("13 备注最多%1个字，请删减后再保存！").arg(columnLength("楼表", "备注"));
  // B1 is taken by office 02. With the overlong remark also in place, only the message about the
  // number may appear, which shows that this check comes first.
  fillNew("B1");
  w->setText1(4, tooLong);
  {
    MsgBoxScript script;
    script.expect("B1编号已经被使用，请输入新的编号");
    w->Command1_Click();
    EXPECT_TRUE(script.done());
  }
  // A8 is unused, so the save now gets past the number check and reaches the refusal of the
  // remark.
  fillNew("A8");
  w->setText1(4, tooLong);
  MsgBoxScript script;
  script.expect(refused, vbOK, "qinglang");
  w->Command1_Click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE 楼编号 = 'A8'"), 0);
  EXPECT_EQ(w->Text1(4), tooLong);
}

TEST_F(BuildingEditorTest, SaveChecksStopBeforeWriting) {
  struct Case {
    const char* number;
    const char* dz1;
    const char* z1;
    const char* start;
    QString message;
  };
  // Each row breaks one rule and is otherwise acceptable, so its message names the check that
  // stopped it. A number of blanks counts as missing, and a 字 without an address does not make a
  // valid pair.
  const Case cases[] = {
      {"  ", "晴廊路", "", "2024-03-01", "请输入楼域编号"},
      {"A9", "", "9号", "2024-03-01", "至少填写一种地址栏和字号栏!"},  // only 字 filled
      {"A9", "晴廊路", "", "2024-02-30", "请输入正确的开始日期"},
      {"A9", "晴廊路", "", "", "请输入正确的开始日期"},
      {"B1", "晴廊路", "", "2024-03-01", "B1编号已经被使用，请输入新的编号"},  // another office's number
      {"A4", "晴廊路", "", "2024-03-01", "A4编号已经被使用，请输入新的编号"},  // a terminated building's
  };
  open();
  // The count is compared after all the cases, so a row written by any one of them would show.
  const int before = count("SELECT COUNT(*) FROM 楼表");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    w->setText1(0, c.number);
    w->txtDZ[0]->setText(c.dz1);
    w->txtZ[0]->setText(c.z1);
    w->setText1(2, c.start);
    MsgBoxScript boxes;
    boxes.expect(c.message);
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
    EXPECT_EQ(boxes.calls()[0].icon(), 0);
    EXPECT_EQ(w->Command3->text(), "取消新增");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表"), before);
}

TEST_F(BuildingEditorTest, AddingStoresTheRowAndSelectsIt) {
  open();
  fillNew("A5");
  w->txtDZ[1]->setText("  ");  // blanks count as filled and are kept
  w->txtDZ_ENG[0]->setText("Qinglang Rd");
  w->setText1(1, "1200.5");
  w->setText1(4, "新楼");
  // Nothing is expected here; the script only records, and the empty call list at the end proves
  // that the save raised no box.
  MsgBoxScript boxes;
  w->Command1_Click();
  Query q = db().query("SELECT * FROM 楼表 WHERE 楼编号 = 'A5'");
  ASSERT_TRUE(q.next());
  const qint64 id = q.integer("L_ID");
  EXPECT_EQ(q.text("管理处"), "01");
  EXPECT_EQ(q.text("地址2"), "  ");
  EXPECT_TRUE(q.isNull("字2"));  // an empty box writes NULL
  EXPECT_TRUE(q.isNull("终止日期"));
  EXPECT_EQ(q.text("地址1_ENG"), "Qinglang Rd");
  EXPECT_EQ(q.money("建筑面积"), Money::parse("1200.5").value());
  EXPECT_EQ(q.date("开始日期"), QDate(2024, 3, 1));
  EXPECT_EQ(q.text("备注"), "新楼");
  // The new building is chosen in the list; the window is in editing state.
  EXPECT_EQ(items(), QStringList({"晴廊路1号", "晴廊路2号", "晴廊路9号  "}));
  // The caption joins the address parts in order: 晴廊路, 9号 and then the two blanks typed into the
  // second address box. The entry comes third, after the two that were handed over.
  EXPECT_EQ(w->Combo1->currentIndex(), 2);
  EXPECT_EQ(w->Combo1->currentData().toLongLong(), id);
  EXPECT_EQ(w->Command3->text(), "新增楼域");
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(w->Text1(1), "1200.5");
  EXPECT_EQ(w->Text1(2), "2024-03-01");
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(BuildingEditorTest, EditingRewritesTheChosenBuilding) {
  open();
  w->Combo1->setCurrentIndex(1);  // loads A2
  EXPECT_EQ(w->Text1(0), "A2");
  EXPECT_EQ(w->txtDZ[0]->text(), "晴廊路");
  EXPECT_EQ(w->Text1(2), "2020-01-01");
  EXPECT_EQ(w->Command3->text(), "新增楼域");
  // A number used elsewhere is accepted when editing.
  w->setText1(0, "B1");
  w->txtZ[0]->setText("2-1号");
  w->setText1(3, "2024/6/30");
  MsgBoxScript boxes;
  w->Command1_Click();
  // Read back by L_ID, because after the edit two rows carry the number B1.
  Query q = db().query("SELECT 管理处, 楼编号, 字1, 终止日期 FROM 楼表 WHERE L_ID = ?", {a2});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("管理处"), "01");
  EXPECT_EQ(q.text("楼编号"), "B1");
  EXPECT_EQ(q.text("字1"), "2-1号");
  EXPECT_EQ(q.date("终止日期"), QDate(2024, 6, 30));
  EXPECT_EQ(items(), QStringList({"晴廊路1号", "晴廊路2-1号"}));
  EXPECT_TRUE(boxes.calls().empty());

  // A building deleted by someone else meanwhile: the save stops silently,
  // before a value the column would refuse is looked at.
  db().exec("DELETE FROM 楼表 WHERE L_ID = ?", {a2});
  w->setText1(0, "A2");
  w->setText1(1, "一千");
  w->Command1_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE L_ID = ?", {a2}), 0);
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(BuildingEditorTest, ValuesTheColumnRefusesShowTheErrorAndStoreNothing) {
  open();
  const int before = count("SELECT COUNT(*) FROM 楼表");
  // Index 1 is the area and 3 the end date, so a text that is no number and a date with month 13
  // are tried in turn.
  for (const auto& [box, text] : std::vector<std::pair<int, QString>>{{1, "一千"}, {3, "2024-13-01"}}) {
    fillNew("A7");
    // A refused save keeps its boxes. Without this the 一千 of the first pass would still be there
    // in the second, and the area could be refused instead of the date.
    w->setText1(1, "");
    w->setText1(box, text);
    MsgBoxScript boxes;
    // Only the start of the message and the offending text in it are fixed, so the box is let
    // through here and examined afterwards.
    boxes.allowUnexpected();
    w->Command1_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("13 ")) << boxes.calls()[0].text.toStdString();
    EXPECT_TRUE(boxes.calls()[0].text.contains(text));
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_EQ(boxes.calls()[0].title, "qinglang");
    EXPECT_EQ(w->Command3->text(), "取消新增");  // still adding, boxes kept
    EXPECT_EQ(w->Text1(0), "A7");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表"), before);
}

TEST_F(BuildingEditorTest, DeleteIsRefusedWhileTheBuildingHasUnits) {
  open();
  // The unit ended in 2022 and still blocks the deletion: having any unit row is enough, whatever
  // its end date.
  db().exec("INSERT INTO 室表 (L_ID, 室, 结束日期) VALUES (?, '101', '2022-01-01 00:00:00')", {a1});  // an ended unit
  db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {a1});
  w->Combo1->setCurrentIndex(0);
  MsgBoxScript boxes;
  boxes.expect("A1晴廊路1号 已经设置了单元，不能删除");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE L_ID = ?", {a1}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼域范围设置 WHERE L_ID = ?", {a1}), 1);
  EXPECT_EQ(items().size(), 2);
  // Refused inside the deleting transaction too.
  EXPECT_EQ(删除楼域(db(), a1), 楼域引用::单元);
  // Called directly, without the window's own check in front, the function still reports the units
  // and leaves the row in place.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE L_ID = ?", {a1}), 1);
}

// A building without units goes alone: the building-scope rows that name it
// stay, as every employee's scope does until it is saved again.
TEST_F(BuildingEditorTest, DeleteLeavesTheBuildingsScopeRows) {
  open();
  for (const char* code : {"1001", "1002"})
    db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES (?, ?)", {QString(code), a2});
  w->Combo1->setCurrentIndex(1);
  MsgBoxScript boxes;
  boxes.expect("A2晴廊路2号", vbYes);
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE L_ID = ?", {a2}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼域范围设置 WHERE L_ID = ?", {a2}), 2);
  EXPECT_EQ(items(), QStringList({"晴廊路1号"}));
}

// An address box of blanks alone is an address part: the save goes through
// and stores the blanks.
TEST_F(BuildingEditorTest, AnAddressOfBlanksOnlyIsSavedAsTyped) {
  open();
  w->setText1(0, "A9");
  // Index 2 is the column 地址3. The first address pair stays empty and is stored as NULL, so any
  // one of the address boxes can satisfy the check.
  w->txtDZ[2]->setText("   ");
  w->setText1(2, "2024-03-01");
  MsgBoxScript boxes;
  w->Command1_Click();
  EXPECT_TRUE(boxes.calls().empty());
  Query q = db().query("SELECT 地址1, 地址3 FROM 楼表 WHERE 楼编号 = 'A9'");
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.isNull("地址1"));
  EXPECT_EQ(q.text("地址3"), "   ");
  EXPECT_EQ(w->Combo1->currentText(), "   ");
  EXPECT_EQ(w->Command3->text(), "新增楼域");
}

TEST_F(BuildingEditorTest, DeleteAsksAndRemovesTheBuilding) {
  open();
  w->Combo1->setCurrentIndex(1);
  {
    // The same question is answered No first and Yes afterwards; the row must survive the first
    // answer and be gone after the second.
    MsgBoxScript boxes;
    boxes.expect("A2晴廊路2号", vbNo);
    w->Command4_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls()[0].buttonSet(), vbYesNo);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE L_ID = ?", {a2}), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("A2晴廊路2号", vbYes);
    w->Command4_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE L_ID = ?", {a2}), 0);
  EXPECT_EQ(items(), QStringList({"晴廊路1号"}));
  // After a deletion the window is neither adding nor editing: no entry is chosen, the boxes are
  // empty, and both saving and deleting are disabled.
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->Text1(0), "");
  EXPECT_EQ(w->txtDZ[0]->text(), "");
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(w->Command3->text(), "新增楼域");
  // From idle, 新增楼域 enters adding again; 取消新增 leaves it.
  w->Command3_Click();
  EXPECT_EQ(w->Command3->text(), "取消新增");
  EXPECT_TRUE(w->Command1->isEnabled());
  w->Command3_Click();
  EXPECT_EQ(w->Command3->text(), "新增楼域");
  EXPECT_FALSE(w->Command1->isEnabled());
}

TEST_F(BuildingEditorTest, ReloadFollowsTheTagsAndTheTerminatedBox) {
  open();
  // Toggling the box rebuilds the list from the database. The scope is empty here, so the office
  // alone decides: a4 joins the list and b1 of office 02 stays out.
  w->Check1->setChecked(true);  // every building of office 01, terminated too
  EXPECT_EQ(items(), QStringList({"晴廊路1号", "晴廊路2号", "晴廊路4号"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  w->Check1->setChecked(false);
  EXPECT_EQ(items(), QStringList({"晴廊路1号", "晴廊路2号"}));
  // With a scope set, a building must be in it and in the office too: a1 drops out because it is
  // not named, and b1 because it belongs to office 02.
  w->Tag = QString::number(a2) + "," + QString::number(a4) + "," + QString::number(b1);
  w->Check1->setChecked(true);
  EXPECT_EQ(items(), QStringList({"晴廊路2号", "晴廊路4号"}));
  EXPECT_EQ(w->Command3->text(), "取消新增");  // buttons untouched
}

TEST_F(BuildingEditorTest, TheOpenerHandsOverOfficeScopeAndList) {
  catalog::registerWindows();
  // This window comes from the opener's function and is not held by the fixture's w, so the test
  // has to close it itself.
  frm楼域信息编辑* e = 准备楼域信息编辑("02", QString::number(b1), {{"广场路1号", b1}});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Combo1Tag(), "02");
  EXPECT_EQ(e->Tag, QString::number(b1));
  EXPECT_EQ(e->Combo1->count(), 1);
  EXPECT_EQ(e->Combo1->currentIndex(), -1);
  e->Form_Load();
  e->setText1(0, "B5");
  e->txtDZ[0]->setText("广场路");
  e->setText1(2, "20240301");
  e->Command1_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 楼表 WHERE 楼编号 = 'B5' AND 管理处 = '02'"), 1);
  // QPointer turns null when its object is destroyed, which lets the test see the deletion without
  // touching a dangling pointer.
  QPointer<frm楼域信息编辑> guard(e);
  EXPECT_TRUE(e->closeWindow());
  // A deferred deletion waits for an event loop, and none runs in the test, so the pending event
  // is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

// Needs no fixture, since the parser works on the text alone.
TEST(BuildingDates, TypedDatesAndTheirDisplay) {
  struct Case {
    const char* text;
    QDateTime expected;
  };
  // An invalid QDateTime marks a text that must be refused. Separators may be dashes, slashes or
  // absent, but a day that does not exist, a missing day and plain words give no value.
  const Case cases[] = {
      {"2024-03-01", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
      {"2024/3/1", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
      {"20240301", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
      {"2024-03-01 08:30", QDateTime(QDate(2024, 3, 1), QTime(8, 30))},
      {"2024-02-30", QDateTime()},
      {"2024-3", QDateTime()},
      {"明天", QDateTime()},
  };
  for (const Case& c : cases) {
    const auto d = 解析日期文本(c.text);
    EXPECT_EQ(d.has_value(), c.expected.isValid()) << c.text;
    if (d) { EXPECT_EQ(*d, c.expected) << c.text; }
  }
}

// A date-time is stored as typed, its time of day included, and shown with
// its time when it has one.
TEST_F(BuildingEditorTest, DatesKeepTheirTimeOfDay) {
  // One date has a time of day and the other is midnight, so both display forms are seen on the
  // same building.
  db().exec("UPDATE 楼表 SET 开始日期 = '2020-01-05 08:30:00', 终止日期 = '2030-02-01 00:00:00' WHERE L_ID = ?", {a1});
  open();
  w->show();
  user::choose(w->Combo1, "晴廊路1号");
  EXPECT_EQ(w->Text1(2), "2020-01-05 08:30:00");
  EXPECT_EQ(w->Text1(3), "2030-02-01");
  // Typed without seconds, the time is stored as 09:15:00 and later shown that way.
  user::type(w->Text1Line[2], "2021/3/4 09:15");
  user::type(w->Text1Line[3], "2031-01-01 18:00:05");
  MsgBoxScript boxes;
  user::click(w->Command1);
  EXPECT_TRUE(boxes.calls().empty());
  Query q = db().query("SELECT 开始日期, 终止日期 FROM 楼表 WHERE L_ID = ?", {a1});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.dateTime("开始日期"), QDateTime(QDate(2021, 3, 4), QTime(9, 15)));
  EXPECT_EQ(q.dateTime("终止日期"), QDateTime(QDate(2031, 1, 1), QTime(18, 0, 5)));
  // Leaving the building and returning reloads the boxes, so what is compared next comes from the
  // database and not from the typing.
  user::choose(w->Combo1, "晴廊路2号");
  user::choose(w->Combo1, "晴廊路1号");
  EXPECT_EQ(w->Text1(2), "2021-03-04 09:15:00");
  EXPECT_EQ(w->Text1(3), "2031-01-01 18:00:05");
}

// The area is written as the column takes it: a negative number is a
// number; what is no number shows the error box and stores nothing.
TEST_F(BuildingEditorTest, TheAreaIsWrittenAsANumberOrRefused) {
  struct Case {
    const char* typed;
    std::optional<Money> stored;  // nullopt: refused
  };
  // The last two contain only characters the box accepts, so they can be typed; it is the save
  // that finds they are no number.
  const Case cases[] = {
      {"-12.5", Money::parse("-12.5")},
      {"0", Money::parse("0")},
      {"1200.25", Money::parse("1200.25")},
      {"--5", std::nullopt},
      {"-", std::nullopt},
  };
  open();
  w->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    user::choose(w->Combo1, "晴廊路1号");
    // The area is reset to 7 directly in the table, a value no case types. A refused save must
    // leave the 7, and an accepted one must replace it.
    db().exec("UPDATE 楼表 SET 建筑面积 = 7 WHERE L_ID = ?", {a1});
    user::type(w->Text1Line[1], c.typed);
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command1);
    const QVariant v = db().scalar("SELECT 建筑面积 FROM 楼表 WHERE L_ID = ?", {a1});
    if (c.stored) {
      EXPECT_TRUE(boxes.calls().empty());
      EXPECT_EQ(Money::fromVariant(v), *c.stored);
    } else {
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_TRUE(boxes.calls()[0].text.startsWith("13 ")) << boxes.calls()[0].text.toStdString();
      EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
      EXPECT_EQ(Money::fromVariant(v), Money::parse("7"));
      // The refused text stays in the box, so the user can correct it.
      EXPECT_EQ(w->Text1(1), c.typed);
    }
  }
}
