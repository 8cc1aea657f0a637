/*
 * Operates the department grant window through its own controls and compares the lists, trees and
 * message boxes with the rows in the database. The usual path is to choose a scenario, search for
 * an employee, pick a result, tick departments and press the grant or remove button. The scenario
 * has to come first, because the search refuses without one and choosing one empties the employee
 * box. Expected messages are queued in a MsgBoxScript before the click that shows them. Further
 * tests cover the member panel, opening through the window registry, the layout, and writes the
 * database refuses.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

#include "app/catalog.h"
#include "common/department_grants_window.h"
#include "common/tests/caption_fit.h"
#include "common/tests/organisation_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

namespace {

// Shared by the search, the grant button and the member panel, which each refuse until a scenario
// is chosen.
const QString kNoScenario = "请选择授权部门应用场景！";

// Gives each test a loaded, visible window on top of the organisation data, with helpers that turn
// lists and trees into text for comparison.
class GrantWindow : public OrganisationFixture {
 protected:
  void SetUp() override {
    // The test data must be in place before the window is loaded, because Form_Load fills the
    // trees from it.
    OrganisationFixture::SetUp();
    w = std::make_unique<frm授权部门设置>();
    w->Form_Load();
    w->markLoaded();
    // A child of a hidden window reports isVisible() as false, so the visibility checks in the
    // tests depend on this call.
    w->show();
  }
  void TearDown() override {
    // The window works with the fixture's database, so it is destroyed before that is torn down.
    w.reset();
    OrganisationFixture::TearDown();
  }
  // Chooses the scenario and picks an employee through the quick search.
  void pick(int scenario, const QString& search, int row = 1) {
    // Must precede the text: choosing a scenario empties Text1. Index 0 is "01 人事管理" and index 1
    // is "02 dede".
    w->Combo1->setCurrentIndex(scenario);
    w->Text1->setText(search);
    w->Command7->click();
    // A failure here leaves only this helper, and the calling test goes on without a picked
    // employee. Row 0 holds the headings, so the default row 1 is the first match.
    ASSERT_TRUE(w->MSFlexGrid2->isVisible());
    w->MSFlexGrid2->setRow(row);
    w->MSFlexGrid2_DblClick();
  }
  static QStringList texts(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  // Walks the tree depth first and indents by two blanks per level, so D121 below D12 below D1
  // appears as "    D121 运营一组". One list comparison thus checks order and nesting together. The
  // std::function lets the lambda call itself.
  static QStringList keys(QTreeWidget* t) {
    QStringList out;
    std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* n, const QString& indent) {
      out << indent + n->text(0);
      for (int i = 0; i < n->childCount(); ++i) walk(n->child(i), indent + "  ");
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i) walk(t->topLevelItem(i), "");
    return out;
  }
  void tick(const QString& code, bool on = true) {
    // Nodes are keyed by "$" and the department code. The check below stops a test that ticks a
    // department the tree does not offer.
    QTreeWidgetItem* n = frm授权部门设置::node(w->TreeView2, "$" + code);
    ASSERT_NE(n, nullptr) << code.toStdString();
    // Changing the state raises the tree's item-changed signal just as a user's tick would, so the
    // window can carry it on to the branch.
    n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }
  // True only when both buttons are enabled; a test that expects false is therefore satisfied if
  // just one of them is off.
  bool actionsEnabled() const { return w->Command1->isEnabled() && w->Command2->isEnabled(); }

  std::unique_ptr<frm授权部门设置> w;
};

}  // namespace

TEST_F(GrantWindow, LoadsWithBothTreesTheScenariosAndNoChoice) {
  EXPECT_EQ(w->Caption(), "员工授权部门设置");
  EXPECT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(0), "01 人事管理");
  EXPECT_EQ(w->Combo1->itemText(1), "02 dede");
  // -1 means that no entry is selected; the window must not preselect a scenario.
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  const QStringList tree = {"D1 总部", "  D11 招商部", "  D12 运营部", "    D121 运营一组", "D2 财务部"};
  EXPECT_EQ(keys(w->TreeView1), tree);
  EXPECT_EQ(keys(w->TreeView2), tree);
  EXPECT_TRUE(w->TreeView2->topLevelItem(0)->isExpanded());
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->data(0, Qt::UserRole).toString(), "$D1");
  EXPECT_FALSE(w->MSFlexGrid2->isVisible());
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(0, 1), "工号");
  // Column 4 carries the department code. Zero width hides it from the user, while TextMatrix can
  // still read it.
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(4), 0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 3), "岗位");
  EXPECT_EQ(w->panelText(0), "操作员");
  EXPECT_EQ(w->panelText(1), "管理员");
  EXPECT_EQ(w->panelText(3), "总部");
  EXPECT_EQ(w->panelText(5), "系统管理");
  // The program's face at nine points, on the window and its controls.
  for (QWidget* c :
       {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(w->Text1), static_cast<QWidget*>(w->TreeView2)}) {
    EXPECT_EQ(c->font().family(), QApplication::font().family()) << c->objectName().toStdString();
    EXPECT_EQ(c->font().pointSize(), 9) << c->objectName().toStdString();
  }
}

TEST_F(GrantWindow, SearchShowsResultsInCodeOrderAndTogglesTheList) {
  MsgBoxScript boxes;
  // No scenario yet.
  boxes.expect(kNoScenario, vbOK, "系统提示");
  w->Text1->setText("张三");
  w->Command7->click();
  EXPECT_FALSE(w->MSFlexGrid2->isVisible());

  db().exec("UPDATE 员工档案 SET 姓名 = '张三' WHERE 工号 = '99'");
  w->Combo1->setCurrentIndex(1);
  EXPECT_EQ(w->Text1->text(), "");  // choosing a scenario empties the box
  w->Text1->setText("张三");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // sendEvent delivers the key at once, so the result list can be checked on the next line.
  QApplication::sendEvent(w->Text1, &enter);  // Enter searches too
  ASSERT_TRUE(w->MSFlexGrid2->isVisible());
  // One heading row and three matches. 99 leads because its code is shorter than 101 and 102.
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "99");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 1), "101");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 1), "102");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 0), "3");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 3), "财务\r\n部");  // as stored; only the trees strip it
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 4), "D2");
  // QRect::bottom() is the last row inside the box. With top 33 and height 25 that is 57, so the
  // list starts at 59 and one pixel row stays free between them.
  EXPECT_EQ(w->MSFlexGrid2->y(), w->Text1->geometry().bottom() + 2);
  EXPECT_FALSE(actionsEnabled());
  // A second successful search hides the list again.
  w->Command7->click();
  EXPECT_FALSE(w->MSFlexGrid2->isVisible());
  // The buttons are off while the result list is open and come back when it closes, even though
  // nobody was picked.
  EXPECT_TRUE(actionsEnabled());
  // No match.
  boxes.expect("无此员工姓名或工号!", vbOK, "系统提示");
  w->Text1->setText("无名");
  w->Command7->click();
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_TRUE(boxes.done());
}

TEST_F(GrantWindow, GrantingWritesTicketLeavesOnlyAndSkipsDepartmentsHeldInTheOtherScenario) {
  MsgBoxScript boxes;
  pick(1, "101");
  EXPECT_EQ(w->Text1->text(), "101 张三");
  EXPECT_FALSE(w->MSFlexGrid2->isVisible());
  // List3 shows the departments of the employee's own posts; the same departments are taken out of
  // TreeView2.
  EXPECT_EQ(texts(w->List3), QStringList({"D11 招商部"}));
  // The employee's own department is not offered.
  EXPECT_EQ(keys(w->TreeView2), QStringList({"D1 总部", "  D12 运营部", "    D121 运营一组", "D2 财务部"}));
  // Ticking a parent ticks its branch; only the leaf is granted.
  tick("D12");
  EXPECT_EQ(frm授权部门设置::node(w->TreeView2, "$D121")->checkState(0), Qt::Checked);
  w->Command1->click();
  // D12 is ticked too but has a child in the tree, so it is not stored; only D121 at the end of
  // the branch is.
  EXPECT_EQ(grants(), QStringList({"101/D121/02"}));
  EXPECT_EQ(texts(w->List2), QStringList({"D121 运营一组"}));
  EXPECT_EQ(w->List2->currentRow(), 0);
  // Pressing again writes nothing more.
  w->Command1->click();
  EXPECT_EQ(grants().size(), 1);
  // The name is written without its line break.
  tick("D12", false);
  tick("D2");
  w->Command1->click();
  EXPECT_EQ(db().scalar("SELECT 部门名称 FROM 授权部门 WHERE 部门代号 = 'D2'").toString(), "财务部");

  // Under the other scenario the same departments are skipped without a word.
  pick(0, "101");
  // The two grants exist, but under 02; List2 shows only those of the chosen scenario.
  EXPECT_TRUE(texts(w->List2).isEmpty());
  w->Check1->setChecked(true);  // every node
  w->Command1->click();
  // With D11 removed from the tree, its leaves are D121 and D2. Both are already held under 02, so
  // ticking everything still leaves nothing to write.
  EXPECT_EQ(grants("应用编号 = '01'"), QStringList({}));
  EXPECT_EQ(grants(), QStringList({"101/D121/02", "101/D2/02"}));
  EXPECT_TRUE(boxes.done());
}

TEST_F(GrantWindow, GrantingRefusesWithoutScenarioEmployeeOrTick) {
  MsgBoxScript boxes;
  boxes.expect(kNoScenario, vbOK, "系统提示");
  w->Command1->click();
  w->Combo1->setCurrentIndex(1);
  boxes.expect("请选择授权员工！", vbOK, "系统提示");
  // Blanks alone count as no employee.
  w->Text1->setText("   ");
  w->Command1->click();
  boxes.expect("请勾选要授权的部门！", vbOK, "系统提示");
  // Typed text is enough to get past the employee check, so the missing tick is what gets reported
  // here.
  w->Text1->setText("101");
  w->Command1->click();
  // Ticked, but the box holds no picked employee: it is emptied, nothing written.
  tick("D2");
  w->Command1->click();
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_TRUE(grants().isEmpty());
  ASSERT_TRUE(boxes.done());
  // Three messages for four refusals: the last one only empties the box, without a word.
  EXPECT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
}

TEST_F(GrantWindow, RemovingAsksFirstAndDeletesOnlyTheChosenScenario) {
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('101', 'D2', '财务部', '02', 'dede')");
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('101', 'D12', '运营部', '02', 'dede')");
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('101', 'D121', '运营一组', '01', '人事管理')");
  MsgBoxScript boxes;
  pick(1, "101");
  // Only the two rows of scenario 02 are listed, the shorter code first; D121 under 01 stays out.
  EXPECT_EQ(texts(w->List2), QStringList({"D2 财务部", "D12 运营部"}));
  boxes.expect("请勾选要移除的部门！", vbOK, "系统提示");
  // Nothing is ticked yet, so the refusal comes before any question.
  w->Command2->click();
  // Check2 ticks every entry; answering No keeps them.
  w->Check2->setChecked(true);
  EXPECT_EQ(w->List2->item(1)->checkState(), Qt::Checked);
  boxes.expect("确认要移除勾选的已授权部门吗？", vbNo, "系统提示");
  w->Command2->click();
  EXPECT_EQ(grants().size(), 3);
  EXPECT_EQ(boxes.calls().back().buttonSet(), vbYesNo);
  EXPECT_EQ(boxes.calls().back().icon(), vbQuestion);
  boxes.expect("确认要移除勾选的已授权部门吗？", vbYes, "系统提示");
  w->Command2->click();
  // Both rows of 02 are gone, while the same employee's row under 01 is kept.
  EXPECT_EQ(grants(), QStringList({"101/D121/01"}));
  EXPECT_TRUE(texts(w->List2).isEmpty());
  // With List2 empty, Check2 unticks itself.
  w->Check2->setChecked(false);
  // A check box signals only a real change, which is why it is unticked first.
  w->Check2->setChecked(true);
  EXPECT_FALSE(w->Check2->isChecked());

  // Switching the scenario empties the employee: the question comes first.
  pick(0, "101");
  w->List2->item(0)->setCheckState(Qt::Checked);
  // The switch empties Text1 but leaves List2 and its tick, so the removal gets as far as the
  // question and fails on the missing employee only after Yes.
  w->Combo1->setCurrentIndex(1);
  boxes.expect("确认要移除勾选的已授权部门吗？", vbYes, "系统提示");
  boxes.expect("请选择员工！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_EQ(grants(), QStringList({"101/D121/01"}));
  EXPECT_TRUE(boxes.done());
}

// Choosing a scenario from the list empties the employee, also when the
// scenario chosen is the one already shown; the lists keep what they show.
TEST_F(GrantWindow, ChoosingTheSameScenarioAgainEmptiesTheEmployee) {
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('101', 'D2', '财务部', '02', 'dede')");
  MsgBoxScript boxes;
  pick(1, "101");
  ASSERT_EQ(w->Text1->text(), "101 张三");
  // setCurrentIndex with the current index emits no change, so the test has to choose the entry
  // the way a user does.
  user::choose(w->Combo1, "02 dede");
  EXPECT_EQ(w->Combo1->currentIndex(), 1);
  EXPECT_EQ(w->Text1->text(), "");
  // D2 and D11 stay listed although they belong to the employee who was just cleared.
  EXPECT_EQ(texts(w->List2), QStringList({"D2 财务部"}));
  EXPECT_EQ(texts(w->List3), QStringList({"D11 招商部"}));
  // Granting now asks for an employee.
  tick("D2");
  boxes.expect("请选择授权员工！", vbOK, "系统提示");
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(GrantWindow, AnEmployeeWithoutPostsCannotBeGranted) {
  MsgBoxScript boxes;
  pick(1, "101");
  const QStringList before = keys(w->TreeView2);
  boxes.expect("员工【1000 李四】没有岗位，不能授权部门！", vbOK);
  pick(1, "李四");
  EXPECT_TRUE(boxes.done());
  // Compares the whole value, so an icon flag added to the message would fail it as well.
  EXPECT_EQ(boxes.calls().back().buttons, vbOKOnly);
  EXPECT_TRUE(boxes.calls().back().title.isEmpty() || boxes.calls().back().title == msgbox::applicationTitle());
  EXPECT_EQ(w->List3->count(), 0);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  // The tree still has the shape left by 101, without D11; an employee who is refused does not
  // rebuild it.
  EXPECT_EQ(keys(w->TreeView2), before);
}

TEST_F(GrantWindow, MemberPanelListsADepartmentsStaffAndPicks) {
  MsgBoxScript boxes;
  boxes.expect(kNoScenario, vbOK, "系统提示");
  w->Command4->click();
  EXPECT_FALSE(w->Picture1->isVisible());
  w->Combo1->setCurrentIndex(1);
  w->Command4->click();
  ASSERT_TRUE(w->Picture1->isVisible());
  EXPECT_FALSE(actionsEnabled());
  QTreeWidgetItem* d12 = frm授权部门设置::node(w->TreeView1, "$D12");
  ASSERT_NE(d12, nullptr);
  // Calls the click handler directly, which spares the test from working out a mouse position in
  // the tree.
  w->TreeView1_NodeClick(d12);
  EXPECT_EQ(d12->background(0).color(), QColor(0, 192, 192));
  // Every other node takes the window background colour.
  QTreeWidgetItem* d1 = frm授权部门设置::node(w->TreeView1, "$D1");
  ASSERT_NE(d1, nullptr);
  EXPECT_EQ(d1->background(0).color(), w->TreeView1->palette().color(QPalette::Base));
  // One heading row and the two current members of D12, 99 and 1000.
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "99");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "运营经理");
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  w->Command5->click();  // picks row 1
  EXPECT_EQ(w->Text1->text(), "99 王五");
  // Picking closes the panel by itself and switches the action buttons back on; the second opening
  // further down is closed without a pick.
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_TRUE(actionsEnabled());
  EXPECT_EQ(texts(w->List3), QStringList({"D12 运营部", "D121 运营一组"}));
  // D12 and everything below it are the employee's own.
  EXPECT_EQ(keys(w->TreeView2), QStringList({"D1 总部", "  D11 招商部", "D2 财务部"}));
  // Closing the panel with 关闭 enables the buttons again.
  w->Command4->click();
  EXPECT_FALSE(actionsEnabled());
  w->Command6->click();
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_TRUE(actionsEnabled());
  EXPECT_TRUE(boxes.done());
}

TEST_F(GrantWindow, OpensFromTheRegistryWithEveryCaptionReadable) {
  // The fixture's own window goes first, so the one opened through the registry is the only one on
  // the database.
  w.reset();
  // The registry opens windows by name, so the names have to be registered beforehand.
  catalog::registerWindows();
  ChildWindow* opened = windowRegistry().open("frm授权部门设置");
  ASSERT_NE(opened, nullptr);
  auto* win = dynamic_cast<frm授权部门设置*>(opened);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(windowRegistry().open("frm授权部门设置"), opened);  // one instance
  MsgBoxScript boxes;
  win->Combo1->setCurrentIndex(1);
  win->Text1->setText("101");
  win->Command7->click();
  // No row is set here: the pick acts on the row that the search left current.
  win->MSFlexGrid2_DblClick();
  // Inserted after the employee was picked, so D2 can appear in List2 below only if granting D121
  // reads the list from the database again.
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('101', 'D2', '财务部', '02', 'dede')");
  frm授权部门设置::node(win->TreeView2, "$D121")->setCheckState(0, Qt::Checked);
  win->Command1->click();
  win->TreeView2->expandAll();
  EXPECT_EQ(texts(win->List2), QStringList({"D2 财务部", "D121 运营一组"}));
  EXPECT_EQ(win->body()->size(), QSize(870, 575));
  // Every caption shows in full, also in the member panel, and no control
  // leaves the window.
  win->Command4->click();
  ASSERT_TRUE(win->Picture1->isVisible());
  // Lets pending layout work finish, so the geometries measured below are final.
  QApplication::processEvents();
  EXPECT_EQ(caption_fit::clippedCaptions(win), QStringList());
  // Only direct children, because geometry() is relative to the parent and is compared with the
  // rectangle of the body itself.
  for (QWidget* c : win->body()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c->isVisibleTo(win)) { EXPECT_TRUE(win->body()->rect().contains(c->geometry())) << c->objectName().toStdString(); }
  // The buttons keep their order from left to right and top to bottom.
  EXPECT_LT(win->Command4->geometry().right(), win->Command7->x());
  EXPECT_LT(win->Command1->geometry().bottom(), win->Command2->y());
  saveScreenshot(win, "department_grants_window");
  win->Command3->click();
  // Closing the window schedules its deletion; this runs the deferred deletes now. win and opened
  // must not be used afterwards.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windowRegistry().instance("frm授权部门设置"), nullptr);
}

// Every control keeps the place and size its design gives in twips: no
// caption widens a button or a label beyond it.
TEST_F(GrantWindow, ControlsKeepTheirDesignedPlacesAndSizes) {
  // Position and size are kept in twips, and the comparison below divides by 15 to get pixels.
  // Text1 at 1725, 495 with 2505 by 375 becomes 115, 33 with 167 by 25.
  struct Place {
    QWidget* control;
    int left, top, width, height;
  };
  for (const Place& p : {Place{w->Label2, 240, 105, 1440, 255}, Place{w->Label1[1], 600, 540, 1080, 255},
                         Place{w->Text1, 1725, 495, 2505, 375}, Place{w->Command4, 3930, 525, 270, 375},
                         Place{w->Command7, 4230, 510, 1050, 345}, Place{w->Label1[2], 150, 885, 1440, 255},
                         Place{w->Check2, 4980, 900, 750, 255}, Place{w->List2, 45, 1170, 5775, 6300},
                         Place{w->Label1[3], 210, 7500, 1620, 255}, Place{w->List3, 45, 7770, 5775, 795},
                         Place{w->Command1, 5955, 2145, 1095, 345}, Place{w->Command2, 5955, 3435, 1095, 345},
                         Place{w->Command3, 5955, 7185, 1095, 345}, Place{w->Label1[0], 7335, 75, 720, 255},
                         Place{w->Check1, 12090, 75, 720, 255}, Place{w->TreeView2, 7185, 345, 5775, 8205},
                         Place{w->Picture1, 1095, 1155, 4815, 7050}, Place{w->Label3, 90, 60, 720, 255},
                         Place{w->TreeView1, 45, 360, 4650, 3855}, Place{w->MSFlexGrid1, 45, 4230, 4695, 2340},
                         Place{w->Command5, 285, 6630, 1005, 345}, Place{w->Command6, 3360, 6645, 1005, 345}})
    EXPECT_EQ(p.control->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15))
        << p.control->objectName().toStdString();
  // The combo box is checked for position and width only; its height is left out of the
  // comparison.
  EXPECT_EQ(w->Combo1->geometry().topLeft(), QPoint(1725 / 15, 60 / 15));
  EXPECT_EQ(w->Combo1->width(), 2490 / 15);
}

// A grant that keeps meeting another workstation's, or that the database
// refuses, is reported in words; nothing is written.
TEST_F(GrantWindow, AGrantThatCannotBeWrittenIsReportedInWords) {
  const bool pg = db().engine() == Engine::Postgres;
  struct Case {
    const char* name;
    const char* sqliteRaise;  // the error a trigger raises on every insert
    const char* pgRaise;
    const char* message;  // the start of the message
  } const cases[] = {
      {"conflict every time", "UNIQUE constraint failed: 授权部门.部门代号",
       "RAISE EXCEPTION USING ERRCODE = 'unique_violation', MESSAGE = 'duplicate key value'",
       "其他用户正在同时修改该员工的授权部门，本次授权未能完成，请稍后再试！"},
      {"refused", "refused", "RAISE EXCEPTION 'refused'", "授权未能完成："},
  };
  // Both cases fail on each insert and differ only in the error. A uniqueness violation must be
  // explained as another user's simultaneous change, while other refusals get the general opening.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (pg) {
      db().exec(QString("CREATE OR REPLACE FUNCTION refuse_grant() RETURNS trigger AS $$ BEGIN %1; END $$ "
                        "LANGUAGE plpgsql")
                    .arg(c.pgRaise));
      db().exec("CREATE TRIGGER refuse_grant BEFORE INSERT ON 授权部门 FOR EACH ROW EXECUTE FUNCTION refuse_grant()");
    } else {
      db().exec(QString("CREATE TRIGGER refuse_grant BEFORE INSERT ON 授权部门 BEGIN SELECT RAISE(ABORT, '%1'); END")
                    .arg(c.sqliteRaise));
    }
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    pick(1, "101");
    tick("D2");
    w->Command1->click();
    // A fatal check, because the lines below index this call; it also shows that picking and
    // ticking raised no message of their own.
    ASSERT_EQ(boxes.calls().size(), 1u);
    const QString text = boxes.calls()[0].text;
    EXPECT_TRUE(text.startsWith(QString(c.message))) << text.toStdString();
    EXPECT_FALSE(text.contains("错误号")) << text.toStdString();
    EXPECT_EQ(boxes.calls()[0].title, "系统提示");
    EXPECT_TRUE(grants().isEmpty());
    EXPECT_TRUE(texts(w->List2).isEmpty());
    // The next round creates a trigger of the same name, so this one must go first. On PostgreSQL
    // the function can stay, since the next round replaces it, and it is dropped after the loop.
    db().exec(pg ? "DROP TRIGGER refuse_grant ON 授权部门" : "DROP TRIGGER refuse_grant");
  }
  if (pg) db().exec("DROP FUNCTION refuse_grant()");
}
