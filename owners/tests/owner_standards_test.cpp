// Owner charge standards: overlapping periods of one item refused, other
// items and accounts free, stopping a standard, the delete of an item.
#include "owners/owner_standards.h"
#include "owners/tests/owner_fixture.h"

using namespace owners;
using namespace owner_fixture;

namespace {

// Shared builders for the charge standard tests. Both go through 保存收费标准 itself, not raw inserts,
// so the rows a test starts from have passed the same overlap check the test examines.
class OwnerStandards : public OwnerFixture {
 protected:
  // ID stays unset, which makes the save add a row; a caller sets ID to change an existing one. A
  // null until means no stop date.
  收费标准输入 standard(const QString& item, const QDate& from, const QDate& until = {}, qint64 account = 7) {
    收费标准输入 in;
    in.ZH_ID = account;
    in.DH = item;
    in.JE = Money::parseOrZero("3.5");
    in.精度 = "分";
    in.StDate = from;
    in.终止日期 = until;
    return in;
  }
  // A stored standard with a stop date: entered open, then stopped.
  qint64 stored(const QString& item, const QDate& from, const QDate& until = {}, qint64 account = 7) {
    // The stop date is left out here because a new standard is stored without one; only the second
    // save, carrying the ID, can set it. The first save is therefore checked as open-ended, so
    // earlier periods of an item must be stored before later ones.
    const 收费标准保存结果 r = 保存收费标准(t.db(), standard(item, from, {}, account));
    // EXPECT, not ASSERT: a fatal assertion returns void and would not compile in a function with
    // a result.
    EXPECT_EQ(r.状态, 收费标准保存状态::已保存);
    if (until.isValid()) {
      收费标准输入 in = standard(item, from, until, account);
      in.ID = r.ID;
      EXPECT_EQ(保存收费标准(t.db(), in).状态, 收费标准保存状态::已保存);
    }
    return r.ID;
  }
};

TEST_F(OwnerStandards, PeriodsOverlapWhenTheyShareADay) {
  // What counts is the billed months: from the start month up to, but without, the stop month. Jan
  // 1 to Mar 15 bills January and February, so it overlaps a start on Feb 20 but not one on Mar 1.
  // Mar 15 to Mar 20 bills no month at all.
  const QDate jan(2025, 1, 1), feb20(2025, 2, 20), mar(2025, 3, 1), mar15(2025, 3, 15), mar20(2025, 3, 20),
      apr(2025, 4, 1);
  struct Case {
    const char* what;
    // a0 and b0 are starts, a1 and b1 stops; a null start reaches back without limit, a null stop
    // runs on without end.
    QDate a0, a1, b0, b1;
    bool overlap;
  } cases[] = {
      {"both open-ended", jan, {}, mar, {}, true},
      {"open-ended against a later stopped one", jan, {}, mar, apr, true},
      {"stopped before the other starts", jan, mar, mar, {}, false},
      // The stop month is no longer billed: days of it shared bill nothing twice.
      {"same month, before the stop", jan, mar15, mar, {}, false},
      {"same month, from the stop", jan, mar15, mar15, {}, false},
      {"a month both bill", jan, mar15, feb20, {}, true},
      {"one stopped in its own first month bills nothing", jan, {}, mar15, mar20, false},
      {"same start", mar, apr, mar, {}, true},
      {"no start bills from the first month", {}, mar, jan, {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(期间重叠(c.a0, c.a1, c.b0, c.b1), c.overlap) << c.what;
    // The answer must not depend on which period is passed first.
    EXPECT_EQ(期间重叠(c.b0, c.b1, c.a0, c.a1), c.overlap) << c.what << " (reversed)";
  }
}

TEST_F(OwnerStandards, OverlapsOfOneItemAreRefused) {
  // Bills January and February 2025. An open-ended start in December 2024 is refused too, since it
  // runs on through both months.
  const qint64 stopped = stored("01", QDate(2025, 1, 1), QDate(2025, 3, 15));
  struct Case {
    const char* what;
    const char* item;
    QDate from;
    qint64 account;
    收费标准保存状态 expected;
  } cases[] = {
      {"new open-ended inside the stopped period", "01", QDate(2025, 2, 1), 7, 收费标准保存状态::期间重叠},
      {"new in the month before the stop month", "01", QDate(2025, 2, 28), 7, 收费标准保存状态::期间重叠},
      {"new in the stop month, before the stop", "01", QDate(2025, 3, 1), 7, 收费标准保存状态::已保存},
      {"new before the stopped one", "01", QDate(2024, 12, 1), 7, 收费标准保存状态::期间重叠},
      {"another item", "02", QDate(2025, 2, 1), 7, 收费标准保存状态::已保存},
      {"another account", "01", QDate(2025, 2, 1), 8, 收费标准保存状态::已保存},
      {"from the stop date", "01", QDate(2025, 3, 15), 7, 收费标准保存状态::已保存},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted afresh for each case, because the rows accepted for item 02 and for account 8 stay
    // in the table.
    const qint64 before = count("SELECT COUNT(*) FROM WYDJ");
    const 收费标准保存结果 r = 保存收费标准(t.db(), standard(c.item, c.from, {}, c.account));
    EXPECT_EQ(r.状态, c.expected);
    if (c.expected == 收费标准保存状态::期间重叠) {
      // A refusal also names the standard collided with.
      EXPECT_EQ(r.重叠.ID, stopped);
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ"), before);
    } else {
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ"), before + 1);
      // An accepted row of item 01 in account 7 would collide with the cases after it: one open
      // from Mar 1 would refuse the start on Mar 15. QString makes this a comparison of text, not
      // of pointers.
      if (c.item == QString("01") && c.account == 7) t.db().exec("DELETE FROM WYDJ WHERE ID = ?", {r.ID});
    }
  }
  // Two open-ended standards of one item: the second is refused.
  stored("05", QDate(2025, 1, 1));
  EXPECT_EQ(保存收费标准(t.db(), standard("05", QDate(2026, 1, 1))).状态, 收费标准保存状态::期间重叠);
}

TEST_F(OwnerStandards, ChangingAStandardChecksAgainstTheOthersOnly) {
  const qint64 first = stored("01", QDate(2025, 1, 1), QDate(2025, 7, 1));
  const qint64 second = stored("01", QDate(2025, 7, 1));
  // Moving the first one's stop past the second's start is refused.
  收费标准输入 in = standard("01", QDate(2025, 1, 1), QDate(2025, 8, 1));
  // With the ID set this is a change. The new stop adds July to the first standard, a month the
  // second already bills.
  in.ID = first;
  EXPECT_EQ(保存收费标准(t.db(), in).状态, 收费标准保存状态::期间重叠);
  // Stopping the second one is checked against the first only, not itself.
  in = standard("01", QDate(2025, 7, 1), QDate(2025, 12, 1));
  in.ID = second;
  in.按面积 = true;
  in.取舍 = "四舍五入";
  in.收费部门 = "D01";
  in.备注 = "调整";
  EXPECT_EQ(保存收费标准(t.db(), in).状态, 收费标准保存状态::已保存);
  const auto rows = 读取收费标准(t.db(), 7);
  ASSERT_EQ(rows.size(), 2u);
  // Index 1 is the second standard only as long as the earlier one is read first.
  EXPECT_EQ(rows[1].终止日期, QDate(2025, 12, 1));
  EXPECT_EQ(rows[1].计算方式, k按面积);
  EXPECT_EQ(rows[1].取舍, "四舍五入");
  EXPECT_EQ(rows[1].收费部门, "D01");
  EXPECT_EQ(rows[1].JE, Money::parseOrZero("3.5"));
  // Unticking 按面积 and emptying the department store them empty; a
  // rounding mode or precision left unchosen keeps the stored one.
  in.按面积 = false;
  in.收费部门.clear();
  in.取舍.clear();
  in.精度.clear();
  EXPECT_EQ(保存收费标准(t.db(), in).状态, 收费标准保存状态::已保存);
  // Read from the table directly, to tell NULL from an empty text.
  Query q = t.db().query("SELECT 计算方式, 收费部门, 取舍, 精度 FROM WYDJ WHERE ID = ?", {second});
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.isNull("计算方式"));
  EXPECT_TRUE(q.isNull("收费部门"));
  EXPECT_EQ(q.text("取舍"), "四舍五入");
  EXPECT_EQ(q.text("精度"), "分");
  // Gone meanwhile.
  t.db().exec("DELETE FROM WYDJ WHERE ID = ?", {second});
  // The input still carries the deleted ID; the save reports it missing and does not add a new
  // row.
  EXPECT_EQ(保存收费标准(t.db(), in).状态, 收费标准保存状态::未找到);
}

TEST_F(OwnerStandards, TheRemarkIsStoredAsTypedAndAnEmptyOneAsNull) {
  struct Case {
    const char* typed;
    bool null;
  } cases[] = {{"", true}, {"   ", false}, {" 按季 ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    收费标准输入 in = standard("01", QDate(2025, 1, 1), {}, 9);
    in.备注 = QString::fromUtf8(c.typed);
    const 收费标准保存结果 r = 保存收费标准(t.db(), in);
    ASSERT_EQ(r.状态, 收费标准保存状态::已保存);
    Query q = t.db().query("SELECT 备注 FROM WYDJ WHERE ID = ?", {r.ID});
    ASSERT_TRUE(q.next());
    // Checked apart from the text, since a NULL also reads as an empty string below.
    EXPECT_EQ(q.isNull("备注"), c.null);
    EXPECT_EQ(q.text("备注"), QString::fromUtf8(c.typed));
    // The next case saves the same item and period, which would be refused while this row exists.
    t.db().exec("DELETE FROM WYDJ WHERE ID = ?", {r.ID});
  }
}

TEST_F(OwnerStandards, NewStandardIsOpenEndedAndTakesHistroyZero) {
  // The stop date given here is dropped by the save, as the NULL below shows.
  收费标准输入 in = standard("01", QDate(2025, 1, 1), QDate(2025, 6, 1));
  const 收费标准保存结果 r = 保存收费标准(t.db(), in);
  Query q = t.db().query("SELECT * FROM WYDJ WHERE ID = ?", {r.ID});
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.isNull("终止日期"));
  EXPECT_TRUE(q.isNull("计算方式"));
  // Unchosen on a new standard gives NULL, whereas on a change it leaves the stored mode alone.
  EXPECT_TRUE(q.isNull("取舍"));
  EXPECT_EQ(q.integer("Histroy"), 0);
  EXPECT_EQ(q.text("精度"), "分");
}

TEST_F(OwnerStandards, DeletingAnItemRemovesAllItsStandardsOfTheAccount) {
  const qint64 a = stored("01", QDate(2024, 1, 1), QDate(2025, 1, 1));
  const qint64 b = stored("01", QDate(2025, 1, 1));
  const qint64 other = stored("02", QDate(2025, 1, 1));
  // Same item, other account: with the row of item 02 it shows that the delete matches on both.
  const qint64 otherAccount = stored("01", QDate(2025, 1, 1), {}, 8);
  std::vector<qint64> gone = 删除收费项目标准(t.db(), 7, "01");
  // Sorted so that the order of the returned IDs does not matter; the expected list relies on a,
  // stored first, having the lower ID.
  std::sort(gone.begin(), gone.end());
  EXPECT_EQ(gone, (std::vector<qint64>{a, b}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE ID = ?", {other}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE ID = ?", {otherAccount}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ"), 2);
}

}  // namespace
