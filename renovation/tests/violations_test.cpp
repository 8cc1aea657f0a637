// Violations: the state line, the close checks, saving only what is open,
// the department's names, and the window as the clerk uses it.
#include <QApplication>
#include <QTimer>

#include "common/session.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "renovation/violation_window.h"
#include "renovation/violations.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

namespace {

class Violations : public RenovationFixture {
 protected:
  qint64 reg = 0, quiet = 0;
  void SetUp() override {
    RenovationFixture::SetUp();
    reg = registration(Reg{}, {unit(A, "101")});
    quiet = registration(Reg{}, {unit(A, "102")});
  }
  qint64 violation(const QDate& found, const QString& kind, const QVariant& submitted = {},
                   const QVariant& closed = {}) {
    return db.insert(
        "INSERT INTO 装修违章记录 (登记ID, 发现日期, 违章性质, 违章情况, 现场处置, 提交日期, 处理结束日期, 处理情况) "
        "VALUES (?, ?, ?, '擅自改动承重墙', '责令停工', ?, ?, ?)",
        {reg, dbvalue::stored(found), kind, submitted, closed, closed.isNull() ? QVariant() : QVariant("处理结束")});
  }
};

TEST_F(Violations, StateTexts) {
  const QDate today(2025, 6, 15);
  struct Case {
    const char* what;
    QDate found, submitted, closed;
    QString text;
    QColor colour;
  };
  const std::vector<Case> cases = {
      {"found today", today, {}, {}, "此违章尚未处理，至今已近0天", QColor(255, 0, 0)},
      {"found three days ahead", today.addDays(3), {}, {}, "此违章尚未处理，至今已近-3天", QColor(255, 0, 0)},
      {"submitted yesterday", today.addDays(-10), today.addDays(-1), {},
       "此违章已经在2025-06-14上报上级处理，处理还未结束，至今已经10天", QColor(255, 0, 255)},
      {"closed after submitting", today.addDays(-10), today.addDays(-1), today.addDays(-2),
       "此违章已经在2025-06-13处理结束", QColor(0, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    违章记录 v;
    v.发现日期 = c.found;
    v.提交日期 = c.submitted;
    v.处理结束日期 = c.closed;
    const 违章状态 s = 违章状态文本(v, today);
    EXPECT_EQ(s.文本, c.text);
    EXPECT_EQ(s.颜色, c.colour);
  }
}

TEST_F(Violations, CloseChecksInOrder) {
  EXPECT_EQ(检查结束违章("", ""), "请输入处理情况或处理结果");
  EXPECT_EQ(检查结束违章("罚款", ""), "请输入或选择处理人");
  EXPECT_EQ(检查结束违章(" ", " "), "");  // blanks count as filled
}

TEST_F(Violations, AnEmptyNewViolationSavedAndClosed) {
  const qint64 id = 新增违章(db, reg, 违章录入{QDate(2025, 6, 1), {}, {}, {}, {}, {}, {}, {}});
  Query q = db.query("SELECT * FROM 装修违章记录 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  for (const char* column : {"法规依据", "处理意见", "处理人"}) EXPECT_TRUE(q.isNull(column)) << column;
  for (const char* column : {"报告人", "违章性质", "违章情况", "现场处置"}) {
    EXPECT_FALSE(q.isNull(column)) << column;
    EXPECT_EQ(q.text(column), "") << column;
  }
  违章录入 edit{QDate(2025, 6, 2), "李四", "私拉电线", "情况", "依据", "处置", "", ""};
  EXPECT_TRUE(保存违章(db, id, edit));
  EXPECT_TRUE(结束违章(db, id, QDate(2025, 5, 30), "整改完毕", "王五"));  // any day, also before the discovery
  const auto v = 读取违章记录(db, id);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->处理情况, "处理结束");
  EXPECT_EQ(v->处理结束日期, QDate(2025, 5, 30));
  EXPECT_EQ(v->违章性质, "私拉电线");
  // A plain save never reaches a closed violation: its settlement stays.
  EXPECT_FALSE(保存违章(db, id, edit));
  EXPECT_EQ(读取违章记录(db, id)->处理意见, "整改完毕");
  EXPECT_EQ(读取违章记录(db, id)->处理人, "王五");
  // Closed once more (by another workstation that still showed it open), the
  // first close stands with its settlement and handler.
  EXPECT_FALSE(结束违章(db, id, QDate(2025, 6, 3), "罚款已交", "赵六"));
  const auto again = 读取违章记录(db, id);
  EXPECT_EQ(again->处理结束日期, QDate(2025, 5, 30));
  EXPECT_EQ(again->处理意见, "整改完毕");
  EXPECT_EQ(again->处理人, "王五");
  EXPECT_FALSE(结束违章(db, id + 1000, QDate(2025, 6, 3), "罚款已交", "赵六"));  // no such violation
}

TEST_F(Violations, ListedLatestFirstAndNamesOncePerPost) {
  const qint64 older = violation(QDate(2025, 5, 1), "A");
  const qint64 newer = violation(QDate(2025, 6, 1), "B");
  const auto listed = 读取违章(db, reg);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].ID, newer);
  EXPECT_EQ(listed[1].ID, older);
  EXPECT_TRUE(读取违章(db, quiet).empty());
  db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('2001', '赵六')");
  db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('2002', '钱七')");
  db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P1', 'D01', '2001')");
  db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P2', 'D01', '2001')");
  db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P3', 'D02', '2002')");
  EXPECT_EQ(部门员工姓名(db, "D01"), (std::vector<QString>{"赵六", "赵六"}));
}

class ViolationWindow : public Violations {
 protected:
  void SetUp() override {
    Violations::SetUp();
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& r = windowRegistry();
    if (!r.has("frm装修违章处理")) renovation::register_windows(r);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  frm装修违章处理* open(qint64 registration) {
    auto* w = dynamic_cast<frm装修违章处理*>(windowRegistry().get("frm装修违章处理"));
    EXPECT_NE(w, nullptr);
    w->Tag = QString::number(registration);
    windowRegistry().show(w, OpenHow::Front);
    return w;
  }
  static void click(FlexGrid* g, int row) {
    g->setRow(row);
    g->setCol(1);
    Q_EMIT g->Click();
  }
};

TEST_F(ViolationWindow, NoViolationsStartsANewOne) {
  MsgBoxScript boxes;
  frm装修违章处理* w = open(quiet);
  EXPECT_TRUE(w->DTPicker1->calendarPopup());
  EXPECT_TRUE(w->DTPicker2->calendarPopup());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Command4->text(), "取消新增违章记录");
  w->Command4->click();  // cancelling with no rows changes nothing
  EXPECT_EQ(w->Command4->text(), "取消新增违章记录");
  ASSERT_TRUE(w->Command5->isEnabled());
  w->Combo2->setEditText("私拉电线");
  w->Text1->setPlainText("走廊私拉电线");
  w->Command5->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "私拉电线");
  // The date shows whole.
  EXPECT_LE(w->MSFlexGrid1->fontMetrics().horizontalAdvance(w->MSFlexGrid1->TextMatrix(1, 1)) * FlexGrid::kTwipsPerPixel,
            w->MSFlexGrid1->ColWidth(1));
  EXPECT_EQ(w->Command4->text(), "新违章记录");
  EXPECT_EQ(db.scalar("SELECT 登记ID FROM 装修违章记录").toLongLong(), quiet);
}

TEST_F(ViolationWindow, SaveIsOffUntilAViolationIsLoaded) {
  MsgBoxScript boxes;
  const qint64 older = violation(Clock::today().addDays(-2), "A");
  violation(Clock::today(), "B");
  frm装修违章处理* w = open(reg);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->Command4->text(), "新违章记录");
  EXPECT_FALSE(w->Command5->isEnabled());  // nothing loaded: nothing to overwrite
  EXPECT_FALSE(w->Command7->isEnabled());
  click(w->MSFlexGrid1, 2);
  EXPECT_EQ(w->Combo2->currentText(), "A");
  EXPECT_EQ(w->Label3->text(), "此违章尚未处理，至今已近2天");
  ASSERT_TRUE(w->Command5->isEnabled());
  w->Text4->setPlainText("装修管理规定第5条");
  w->Command5->click();
  EXPECT_EQ(读取违章记录(db, older)->法规依据, "装修管理规定第5条");
  EXPECT_EQ(读取违章记录(db, older)->违章性质, "A");
  // Closing: both checks, then the row.
  boxes.expect("请输入处理情况或处理结果");
  w->Command7->click();
  w->Text3->setPlainText("已恢复原状");
  w->Combo3->setEditText("");
  boxes.expect("请输入或选择处理人");
  w->Command7->click();
  w->Combo3->setEditText("张明");
  w->Command7->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 5), "处理结束");
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Command7->isEnabled());
  EXPECT_EQ(读取违章记录(db, older)->处理人, "张明");
  // Loaded again it is closed: green, nothing to save.
  click(w->MSFlexGrid1, 2);
  EXPECT_EQ(w->Label3->text(), "此违章已经在" + Clock::today().toString("yyyy-MM-dd") + "处理结束");
  EXPECT_FALSE(w->DTPicker2->isEnabled());
  EXPECT_FALSE(w->Command5->isEnabled());
  // A new entry keeps the picked names and empties the texts.
  w->Command4->click();
  EXPECT_EQ(w->Text3->toPlainText(), "");
  EXPECT_EQ(w->Combo3->currentText(), "张明");
  EXPECT_TRUE(w->Command5->isEnabled());
}

// A saved change of the discovery day rewrites the row's 日期 where it
// stands (the list is not sorted again); a close marks the row and stops
// saving, while the state line and the close date stay as they were until
// the violation is loaded again.
TEST_F(ViolationWindow, SavingAndClosingLeaveTheListOrderAndTheStateLine) {
  MsgBoxScript boxes;
  const QDate today = Clock::today();
  violation(today.addDays(-1), "B");
  const qint64 older = violation(today.addDays(-5), "A");
  frm装修违章处理* w = open(reg);
  w->resize(900, 700);
  QApplication::processEvents();
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  ASSERT_EQ(g->TextMatrix(2, 2), "A");
  user::clickCell(g, 2, 2);
  EXPECT_EQ(w->Label3->text(), "此违章尚未处理，至今已近5天");
  user::type(w->DTPicker1, today);
  user::click(w->Command5);
  EXPECT_EQ(g->TextMatrix(2, 1), today.toString("yyyy-MM-dd"));
  EXPECT_EQ(g->TextMatrix(2, 2), "A");
  EXPECT_EQ(g->TextMatrix(1, 2), "B");
  EXPECT_EQ(读取违章记录(db, older)->发现日期, today);
  EXPECT_EQ(w->Label3->text(), "此违章尚未处理，至今已近5天");

  const QDate closedOn = today.addDays(-7);  // any day, also before the discovery
  user::type(w->DTPicker2, closedOn);
  user::type(w->Text3, "已恢复原状");
  user::type(w->Combo3, "张明");
  user::click(w->Command7);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(g->TextMatrix(2, 5), "处理结束");
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Command7->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(w->Label3->text(), "此违章尚未处理，至今已近5天");
  EXPECT_EQ(w->DTPicker2->date(), closedOn);
  EXPECT_EQ(读取违章记录(db, older)->处理结束日期, closedOn);
  user::clickCell(g, 2, 2);
  EXPECT_EQ(w->Label3->text(), "此违章已经在" + closedOn.toString("yyyy-MM-dd") + "处理结束");
}

// A new violation saved with every box empty lands as the last row with the
// next number, whatever its day, and stores NULL only in the three columns
// that take it; a submitted one shows its submission day and the days since
// its discovery.
TEST_F(ViolationWindow, ANewViolationGoesLastAndASubmittedOneShowsItsDay) {
  MsgBoxScript boxes;
  const QDate today = Clock::today();
  violation(today, "B");
  violation(today.addDays(-10), "A", dbvalue::stored(today.addDays(-1)));
  frm装修违章处理* w = open(reg);
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  user::clickCell(g, 2, 2);
  EXPECT_EQ(w->Label3->text(), "此违章已经在" + today.addDays(-1).toString("yyyy-MM-dd") +
                                   "上报上级处理，处理还未结束，至今已经10天");
  EXPECT_TRUE(w->Command7->isEnabled());

  user::click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "取消新增违章记录");
  EXPECT_FALSE(w->DTPicker2->isEnabled());
  for (QComboBox* c : {w->Combo1, w->Combo2, w->Combo3}) {  // every box emptied
    user::type(c, "x");
    user::press(Qt::Key_Backspace);
    ASSERT_EQ(c->currentText(), "");
  }
  user::type(w->DTPicker1, today.addDays(-30));  // older than every listed one
  user::click(w->Command5);
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->TextMatrix(3, 0), "3");
  EXPECT_EQ(g->TextMatrix(3, 1), today.addDays(-30).toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Command4->text(), "新违章记录");
  EXPECT_FALSE(w->Command7->isEnabled());  // until the row is loaded from the list
  const qint64 id = g->TextMatrix(3, 6).toLongLong();
  Query q = db.query("SELECT 法规依据, 处理意见, 处理人, 报告人, 违章性质, 违章情况, 现场处置 FROM 装修违章记录 WHERE ID = ?",
                     {id});
  ASSERT_TRUE(q.next());
  for (const char* c : {"法规依据", "处理意见", "处理人"}) EXPECT_TRUE(q.isNull(c)) << c;
  for (const char* c : {"报告人", "违章性质", "违章情况", "现场处置"}) {
    EXPECT_FALSE(q.isNull(c)) << c;
    EXPECT_EQ(q.text(c), "") << c;
  }
}

TEST_F(ViolationWindow, TheRegistrationWindowOpensItForItsRegistration) {
  WindowRegistry& r = windowRegistry();
  auto* reg窗口 = dynamic_cast<frm装修登记*>(r.get("frm装修登记"));
  ASSERT_NE(reg窗口, nullptr);
  r.show(reg窗口, OpenHow::Front);
  reg窗口->Combo1->setCurrentIndex(0);
  reg窗口->点击节点("K" + QString::number(reg));
  ASSERT_TRUE(reg窗口->Command16->isEnabled());
  QString seenTag;
  int rows = 0;
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<frm装修违章处理*>(r.get("frm装修违章处理"));
    seenTag = w->Tag;
    rows = w->MSFlexGrid1->Rows();
    w->Command8->click();
  });
  violation(Clock::today(), "A");
  reg窗口->Command16->click();
  EXPECT_EQ(seenTag, QString::number(reg));
  EXPECT_EQ(rows, 2);
}

// The pointer resting at height y of the kinds list, as the platform reports
// a move over it.
void pointAt(FlexGrid* g, int y) {
  QWidget* vp = g->viewport();
  const QPoint at(10, y);
  QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QApplication::processEvents();
}

int rowMiddle(FlexGrid* g, int row) { return g->viewportCellRect(row, 0).center().y(); }

TEST_F(ViolationWindow, KindsAreAddedAndEditedAndOfferedInOrder) {
  MsgBoxScript boxes;
  新增违章性质(db, "噪音扰民");
  新增违章性质(db, "私拉电线");
  db.exec("INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('其他列表', '不是违章性质')");
  frm装修违章处理* w = open(reg);
  auto offered = [w] {
    QStringList out;
    for (int i = 0; i < w->Combo2->count(); ++i) out << w->Combo2->itemText(i);
    return out;
  };
  EXPECT_EQ(offered(), (QStringList{"噪音扰民", "私拉电线"}));
  ASSERT_TRUE(w->Command9->isEnabled());
  w->Command9->click();
  EXPECT_FALSE(w->Picture3->isHidden());
  EXPECT_GE(w->MSFlexGrid2->ColWidth(0), w->MSFlexGrid2->viewport()->width() * 15 - 240);  // the kinds show whole
  EXPECT_EQ(w->Command10->text(), "取消");
  // Blanks only are refused.
  w->Text5->setText("  ");
  boxes.expect("请输入违章性质");
  w->Command11->click();
  EXPECT_EQ(读取违章性质(db).size(), 2u);
  // Added as typed, blanks kept, even when the text exists already.
  w->Text5->setText(" 噪音扰民");
  w->Command11->click();
  EXPECT_EQ(w->Command10->text(), "新增");
  ASSERT_EQ(读取违章性质(db).size(), 3u);
  EXPECT_EQ(读取违章性质(db)[2].文本, " 噪音扰民");
  EXPECT_EQ(offered(), (QStringList{"噪音扰民", "私拉电线", " 噪音扰民"}));
  // Only U+0020 counts as a blank: a full-width space is stored as typed.
  w->Command10->click();
  ASSERT_EQ(w->Command10->text(), "取消");
  w->Text5->setText("　");
  w->Command11->click();
  ASSERT_EQ(读取违章性质(db).size(), 4u);
  EXPECT_EQ(读取违章性质(db)[3].文本, "　");
  // Pointing at a row edits it.
  pointAt(w->MSFlexGrid2, rowMiddle(w->MSFlexGrid2, 1));
  EXPECT_EQ(w->Text5->text(), "私拉电线");
  EXPECT_FALSE(w->Picture8->isHidden());
  pointAt(w->MSFlexGrid2, rowMiddle(w->MSFlexGrid2, 2) + 2 * w->MSFlexGrid2->viewportCellRect(2, 0).height());  // below the last row: the selection stays
  EXPECT_EQ(w->Text5->text(), "私拉电线");
  w->Text5->setText("私拉乱接电线");
  w->Command11->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(读取违章性质(db)[1].文本, "私拉乱接电线");
  EXPECT_EQ(offered(), (QStringList{"噪音扰民", "私拉乱接电线", " 噪音扰民", "　"}));
  // Back to adding; Command9 hides the panel and resets it.
  user::click(w->Command10);
  EXPECT_EQ(w->Command10->text(), "取消");
  EXPECT_TRUE(w->Picture8->isHidden());
  EXPECT_EQ(w->Text5->text(), "");
  w->Command9->click();
  EXPECT_TRUE(w->Picture3->isHidden());
}

TEST_F(ViolationWindow, WithoutKindsThePanelOffersNothingToEdit) {
  frm装修违章处理* w = open(reg);
  EXPECT_EQ(w->Combo2->count(), 0);
  user::click(w->Command9);
  ASSERT_FALSE(w->Picture3->isHidden());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 0);
  user::click(w->Command10);  // adding mode and no row to edit: nothing happens
  EXPECT_EQ(w->Command10->text(), "取消");
  EXPECT_TRUE(w->Picture8->isHidden());
  pointAt(w->MSFlexGrid2, 5);
  pointAt(w->MSFlexGrid2, 40);
  EXPECT_EQ(w->Command10->text(), "取消");
  EXPECT_TRUE(w->Picture8->isHidden());
  EXPECT_EQ(w->Text5->text(), "");
}

TEST_F(ViolationWindow, ThePointerSelectsAKindAndAClickOnTheBarOffersDelete) {
  新增违章性质(db, "噪音扰民");
  新增违章性质(db, "私拉电线");
  frm装修违章处理* w = open(reg);
  user::click(w->Command9);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  FlexGrid* g = w->MSFlexGrid2;
  pointAt(g, rowMiddle(g, 1));
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(w->Text5->text(), "私拉电线");
  EXPECT_EQ(w->Label6->text(), "私拉电线");
  EXPECT_FALSE(w->Picture8->isHidden());
  EXPECT_EQ(w->Picture8->geometry().top(), g->viewportCellRect(1, 0).top());
  EXPECT_EQ(w->Command10->text(), "新增");
  EXPECT_FALSE(w->Command12->isEnabled());
  // Below the last row: the selection stays.
  pointAt(g, rowMiddle(g, 1) + 3 * g->viewportCellRect(1, 0).height());
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(w->Text5->text(), "私拉电线");
  // A click on the bar takes its kind and enables 删除.
  w->Text5->setText("改过的文字");
  sendClick(w->Picture8, QPoint(w->Picture8->width() - 2, 1));
  EXPECT_EQ(w->Text5->text(), "私拉电线");
  EXPECT_TRUE(w->Command12->isEnabled());
  // 新增 starts adding: bar away, box empty, 删除 off.
  user::click(w->Command10);
  EXPECT_EQ(w->Command10->text(), "取消");
  EXPECT_TRUE(w->Picture8->isHidden());
  EXPECT_EQ(w->Text5->text(), "");
  EXPECT_FALSE(w->Command12->isEnabled());
  // 取消 goes back to editing the list's current row.
  user::click(w->Command10);
  EXPECT_EQ(w->Command10->text(), "新增");
  EXPECT_EQ(w->Text5->text(), "私拉电线");
  EXPECT_FALSE(w->Picture8->isHidden());
  EXPECT_FALSE(w->Command12->isEnabled());
  // Moving to the other row selects it and replaces the text.
  pointAt(g, rowMiddle(g, 0));
  EXPECT_EQ(w->Text5->text(), "噪音扰民");
  sendClick(w->Label6, QPoint(1, 1));
  EXPECT_TRUE(w->Command12->isEnabled());
  // Closing keeps the panel as it is; 编辑常用违章性质 opens it again in
  // adding mode, whatever was selected.
  user::click(w->Command13);
  EXPECT_TRUE(w->Picture3->isHidden());
  user::click(w->Command9);
  ASSERT_FALSE(w->Picture3->isHidden());
  EXPECT_EQ(w->Command10->text(), "取消");
  EXPECT_EQ(w->Text5->text(), "");
  EXPECT_TRUE(w->Picture8->isHidden());
  EXPECT_FALSE(w->Command12->isEnabled());
  EXPECT_EQ(读取违章性质(db).size(), 2u);  // nothing was written
}

}  // namespace
