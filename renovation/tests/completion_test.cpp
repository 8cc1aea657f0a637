// Finishing units and registrations: the rows written, the open count, the
// fee question, and the panel as the clerk uses it.
#include <QLabel>
#include <array>

#include "common/session.h"
#include "renovation/completion.h"
#include "renovation/registration_records.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

namespace {

// Sets up two registrations so that every check can also show what must stay untouched: reg holds
// units 101 and 102, other holds only 103.
class Completion : public RenovationFixture {
 protected:
  qint64 u1 = 0, u2 = 0, u3 = 0, reg = 0, other = 0;
  void SetUp() override {
    RenovationFixture::SetUp();
    u1 = unit(A, "101");
    u2 = unit(A, "102");
    u3 = unit(A, "103");
    reg = registration({}, {u1, u2});
    other = registration({}, {u3});
    // Without a WHERE clause this marks every unit, so a null mark later proves that finishing
    // cleared it, and a remaining one that the unit was left alone.
    db.exec("UPDATE 室表 SET 装修日期 = '2025-03-01 00:00:00'");
  }
  // Gives the ID of the line joining a registration and a unit. 完工单元 takes these line IDs, not the
  // unit IDs that mark() takes.
  qint64 row(qint64 registration, qint64 unit) {
    return db.scalar("SELECT ID FROM 装修登记单元 WHERE 登记ID = ? AND 单元ID = ?", {registration, unit}).toLongLong();
  }
  QVariant finishedOn(qint64 r) { return db.scalar("SELECT 完工日期 FROM 装修登记单元 WHERE ID = ?", {r}); }
  QVariant mark(qint64 unit) { return db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {unit}); }
  // A settled value of 0 makes the fee count as open for 未结费用数; 1 makes it count as dealt with.
  void fee(qint64 registration, int settled) {
    db.exec("INSERT INTO 装修收款 (装修ID, 收费项目, 金额, 处理结束) VALUES (?, '押金', 100, ?)", {registration, settled});
  }
};

TEST_F(Completion, FinishesTheTickedUnitsAndCountsTheOpenOnes) {
  const QDate picked(2024, 12, 31);  // a past date is written as picked
  // The result is the number of units still open in the registration: two lines less the one
  // finished here leaves 1.
  EXPECT_EQ(完工单元(db, reg, {row(reg, u1)}, picked), 1);
  EXPECT_EQ(dbvalue::date(finishedOn(row(reg, u1))), picked);
  EXPECT_TRUE(mark(u1).isNull());
  EXPECT_TRUE(finishedOn(row(reg, u2)).isNull());
  EXPECT_FALSE(mark(u2).isNull());
  // Nothing ticked: nothing written, the count as it stands.
  EXPECT_EQ(完工单元(db, reg, {}, picked), 1);
  EXPECT_FALSE(mark(u2).isNull());
  EXPECT_EQ(完工单元(db, reg, {row(reg, u2)}, QDate(2025, 4, 2)), 0);
  EXPECT_TRUE(mark(u2).isNull());
  // Confirming a finished line again writes the newly picked date.
  EXPECT_EQ(完工单元(db, reg, {row(reg, u1)}, QDate(2025, 4, 3)), 0);
  EXPECT_EQ(dbvalue::date(finishedOn(row(reg, u1))), QDate(2025, 4, 3));
}

TEST_F(Completion, ALineOfAnotherRegistrationFinishesNothing) {
  // The line belongs to other, so nothing is written, and the result is still the count for reg,
  // whose two units are both open.
  EXPECT_EQ(完工单元(db, reg, {row(other, u3)}, QDate(2025, 4, 2)), 2);
  EXPECT_TRUE(finishedOn(row(other, u3)).isNull());
  EXPECT_FALSE(mark(u3).isNull());
}

TEST_F(Completion, ARegistrationEndsOnlyWithNoUnitOpen) {
  const QDate today(2025, 5, 1);
  EXPECT_FALSE(结束登记(db, reg, today));
  EXPECT_TRUE(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {reg}).isNull());
  完工单元(db, reg, {row(reg, u1), row(reg, u2)}, QDate(2025, 4, 2));
  EXPECT_TRUE(结束登记(db, reg, today));
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {reg})), today);
  EXPECT_TRUE(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {other}).isNull());
  // An ID without a registration has no open unit either, yet the answer must be false: an open
  // count of zero alone is not enough to report an ending.
  EXPECT_FALSE(结束登记(db, 999999, today));
}

// Adds one fee at a time: a settled one of reg and an open one of other both leave the count at 0,
// and only the open one of reg raises it to 1.
TEST_F(Completion, UnsettledFees) {
  EXPECT_EQ(未结费用数(db, reg), 0);
  fee(reg, 1);
  EXPECT_EQ(未结费用数(db, reg), 0);
  fee(other, 0);
  EXPECT_EQ(未结费用数(db, reg), 0);
  fee(reg, 0);
  EXPECT_EQ(未结费用数(db, reg), 1);
}

// Drives the real window on the fixture's database. The global connection is set before the window
// is fetched and shown, and the windows are closed before that connection is replaced.
class CompletionPanel : public Completion {
 protected:
  frm装修登记* w = nullptr;
  void SetUp() override {
    Completion::SetUp();
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& r = windowRegistry();
    // The registry is shared by the whole process, so the windows are registered only if an
    // earlier test has not done so.
    if (!r.has("frm装修登记")) renovation::register_windows(r);
    w = dynamic_cast<frm装修登记*>(r.get("frm装修登记"));
    ASSERT_NE(w, nullptr);
    r.show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(0);
    w->点击节点("K" + QString::number(reg));
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  // The Click signal carries no position, so the current row and column have to be set before it
  // is emitted.
  static void click(FlexGrid* g, int row) {
    g->setRow(row);
    g->setCol(1);
    Q_EMIT g->Click();
  }
  // Reads the picker at the moment of the call, so a test that changes the date must do so before
  // building the expected text.
  QString question() const { return "确认所选单元装修完工日期为：" + w->DTPicker2->date().toString("yyyy-MM-dd") + "？"; }
  static inline const QString kFeeQuestion =
      "如未进行装修相关费用处理，请先进行相关费用处理\r\n是否要继续作装修结束处理？";
};

TEST_F(CompletionPanel, TicksOnlyOpenLines) {
  // Finished directly in the database, behind the window's back; clicking the node again makes the
  // window load the new state.
  完工单元(db, reg, {row(reg, u2)}, QDate(2025, 4, 2));
  w->点击节点("K" + QString::number(reg));
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_FALSE(w->Picture5->isHidden());
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 3);  // 101 open, then 102 finished
  click(w->MSFlexGrid4, 1);
  // The picture numbers stand for the line's state: a click turns 1 (open) into 2 (ticked) and
  // back, while 4 (finished) never changes.
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 1, 1), 2);
  click(w->MSFlexGrid4, 1);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 1, 1), 1);
  click(w->MSFlexGrid4, 2);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 2, 1), 4);
  // The box ticks all open lines at once and unticks them again; the finished line keeps its 4 in
  // both directions.
  w->Check3->setChecked(true);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 1, 1), 2);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 2, 1), 4);
  w->Check3->setChecked(false);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 1, 1), 1);
  w->Command22->click();
  EXPECT_TRUE(w->Picture5->isHidden());
}

TEST_F(CompletionPanel, AnOpenUnitKeepsTheRegistrationInProgress) {
  MsgBoxScript boxes;
  w->Command3->click();
  w->DTPicker2->setDate(QDate(2025, 4, 2));
  click(w->MSFlexGrid4, 1);
  boxes.expect(question(), vbNo);
  w->Command21->click();
  EXPECT_TRUE(finishedOn(row(reg, u1)).isNull());
  // The line is not clicked again after the No, so this also shows that refusing the question
  // keeps the tick.
  boxes.expect(question(), vbYes);
  w->Command21->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(dbvalue::date(finishedOn(row(reg, u1))), QDate(2025, 4, 2));
  EXPECT_TRUE(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {reg}).isNull());
  EXPECT_FALSE(w->Picture5->isHidden());
  // Unit 102 is still open, so the registration gets no end date, the panel stays up and the node
  // stays under 装修中.
  EXPECT_EQ(w->节点("K" + QString::number(reg))->parent(), w->节点("装修中"));
}

TEST_F(CompletionPanel, TheFeeQuestionThenTheRegistrationEnds) {
  fee(reg, 0);
  MsgBoxScript boxes;
  w->Command3->click();
  w->Check3->setChecked(true);
  // The order matters: the units are written after the first Yes, before the fee question. A No to
  // the second therefore leaves both units finished and only the registration open.
  boxes.expect(question(), vbYes).expect(kFeeQuestion, vbNo);
  w->Command21->click();
  EXPECT_FALSE(finishedOn(row(reg, u2)).isNull());
  EXPECT_TRUE(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {reg}).isNull());
  // Asked again later, even with nothing ticked.
  w->点击节点("K" + QString::number(reg));
  w->Command3->click();
  boxes.expect(question(), vbYes).expect(kFeeQuestion, vbYes);
  w->Command21->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {reg})), Clock::today());
  QTreeWidgetItem* node = w->节点("K" + QString::number(reg));
  ASSERT_NE(node, nullptr);
  // Ending the registration moves its node from 装修中 to 装修结束; the node is looked up again after the
  // change instead of being kept from before.
  EXPECT_EQ(node->parent(), w->节点("装修结束"));
  EXPECT_TRUE(w->Picture5->isHidden());
}

TEST_F(CompletionPanel, SettledFeesAskNothing) {
  // A fee row exists but is settled, so the date question is the only box expected before the
  // registration ends.
  fee(reg, 1);
  MsgBoxScript boxes;
  w->Command3->click();
  w->Check3->setChecked(true);
  boxes.expect(question(), vbYes);
  w->Command21->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(db.scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {reg}).isNull());
}

// The panel offers the units of the registration shown, also when the last
// registration loaded was another.
TEST_F(CompletionPanel, ThePanelListsTheShownRegistrationsUnits) {
  w->点击节点("K" + QString::number(other));
  w->Text1[0]->setProperty("tag", QString::number(reg));  // as a save leaves it
  w->Command3->click();
  // A heading row plus units 101 and 102 of reg, the registration named in the tag; the single
  // unit of other would give only two rows. Column 5 holds the unit's ID.
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 5), QString::number(u1));
}

}  // namespace

// The tick cells show the pictures of the window's four hidden holders:
// Image1 an open line, Image2 a ticked one, Image4 a finished one.
TEST_F(CompletionPanel, TheTickCellsShowThePicturesOfTheFourHiddenHolders) {
  // Five slots let the index equal the number in the holder's name; slot 0 stays null.
  std::array<QLabel*, 5> holder{};
  for (int i = 1; i <= 4; ++i) {
    holder[size_t(i)] = w->findChild<QLabel*>("Image" + QString::number(i));
    ASSERT_NE(holder[size_t(i)], nullptr) << i;
    EXPECT_TRUE(holder[size_t(i)]->isHidden()) << i;
    EXPECT_EQ(holder[size_t(i)]->pixmap().size(), QSize(13, 12)) << i;
  }
  // All pairs must differ, or the comparisons below could not tell one state from another.
  for (int i = 1; i <= 4; ++i)
    for (int j = i + 1; j <= 4; ++j)
      EXPECT_NE(holder[size_t(i)]->pixmap().cacheKey(), holder[size_t(j)]->pixmap().cacheKey()) << i << j;
  完工单元(db, reg, {row(reg, u2)}, QDate(2025, 4, 2));
  w->点击节点("K" + QString::number(reg));
  user::click(w->Command3);
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 3);  // 101 open, then 102 finished
  // Copies of a QPixmap share their cache key until one is changed, so equal keys mean the cell
  // shows the holder's own picture, not merely a similar one.
  const auto shows = [&](int r) { return w->MSFlexGrid4->CellPicture(r, 1).cacheKey(); };
  EXPECT_EQ(shows(1), holder[1]->pixmap().cacheKey());
  EXPECT_EQ(shows(2), holder[4]->pixmap().cacheKey());
  user::clickCell(w->MSFlexGrid4, 1, 1);
  EXPECT_EQ(shows(1), holder[2]->pixmap().cacheKey());
  user::clickCell(w->MSFlexGrid4, 2, 1);
  EXPECT_EQ(shows(2), holder[4]->pixmap().cacheKey());
}
