// The rules of payment notices: the notice-month rule, the end month, which
// rows a notice bills, one notice per contract also between workstations,
// parking groups, deleting, and the check for missing receivables.
#include <gtest/gtest.h>

#include <QMutex>
#include <set>

#include "tests/support/books_check.h"
#include "notices/payment_notices.h"
#include "notices/tests/payment_notice_fixture.h"
#include "tests/support/concurrent.h"

using namespace notices;
using payment_notice_fixture::NoticeFixture;

namespace {

// The months on which a notice falls due depend on the month of year alone: starting at the start
// month, steps of the interval wrap around December, and the year plays no part. From 4 in steps
// of 10 the walk goes 4, 2, 12, 10, 8, 6, so February and December are due while March and
// November are not.
TEST(PaymentNoticeRules, DueMonths) {
  struct Case {
    // The start may be a bare month such as 3 or a year and month such as 200603. In the second
    // form just the 03 counts, which is why 200712 is due from 200603 in steps of 3 and 200701 is
    // not.
    qint64 start, interval;
    QString month;
    bool due;
  };
  // An interval of 0 leaves the start month as the one due month of a year. The three malformed
  // texts name July, which both 1/3 and 7/12 would reach, so their refusal comes from the form of
  // the text and not from the month.
  const Case cases[] = {
      {3, 3, "200503", true},   {3, 3, "200506", true},   {3, 3, "200509", true},   {3, 3, "200512", true},
      {3, 3, "200504", false},  {200603, 3, "200712", true}, {200603, 3, "200701", false},
      {12, 1, "200512", true},  {12, 1, "200601", true},  {12, 1, "200607", true},
      {4, 10, "200602", true},  {4, 10, "200612", true},  {4, 10, "200603", false}, {4, 10, "200611", false},
      {5, 0, "200505", true},   {5, 0, "200605", true},   {5, 0, "200506", false},
      // Only a text of the year and the month of year matches.
      {1, 3, "20060701", false}, {7, 12, "2006 07", false}, {7, 12, "07", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(应打印(c.start, c.interval, c.month), c.due) << c.start << "/" << c.interval << " " << c.month.toStdString();
  // 5 and 12 share no divisor, so steps of 5 from January pass through the whole year before they
  // repeat: 1, 6, 11, 4, 9, 2, 7, 12, 5, 10, 3, 8.
  for (int m = 1; m <= 12; ++m)
    EXPECT_TRUE(应打印(1, 5, QString("2006%1").arg(m, 2, 10, QChar('0')))) << "1/5 month " << m;
}

// The start month counts as the first of the months, so the end is start plus count minus one:
// 200612 with 25 months ends 24 months later, in 200812. A count of 0 is treated like 1 and ends
// in the start month.
TEST(PaymentNoticeRules, EndMonthIsCalendarArithmetic) {
  const std::pair<std::pair<const char*, int>, const char*> cases[] = {
      {{"200511", 3}, "200601"}, {{"200512", 12}, "200611"}, {{"200606", 20}, "200801"},
      {{"200601", 1}, "200601"}, {{"200601", 0}, "200601"},  {{"200612", 25}, "200812"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(通知截止月(in.first, in.second), out) << in.first << "+" << in.second;
}

// Lease notices use a cruder sum than 通知截止月: the count minus one is added to the month as a plain
// number, and a month part above 12 is carried into the next year a single time. 200511 + 2 =
// 200513 becomes 200601, but 200606 + 19 = 200625 becomes 200713, where the calendar gives 200801.
// Up to a year the two agree; swapping one function for the other changes which rows long segments
// bill.
TEST(PaymentNoticeRules, LeaseEndMonthIsCorrectedOnce) {
  // No month at all (0) gives an empty window.
  const std::pair<std::pair<const char*, int>, const char*> cases[] = {
      {{"200511", 3}, "200601"}, {{"200512", 12}, "200611"}, {{"200606", 20}, "200713"}, {{"200601", 1}, "200601"},
      {{"200512", 1}, "200512"}, {{"200512", 2}, "200601"},  {{"200601", 0}, "200600"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(租赁通知截止月(in.first, in.second), out) << in.first << "+" << in.second;
}

// A valid month is exactly six digits ending in 01 to 12. Length matters as much as range: 2005111
// begins with a good month and is still refused.
TEST(PaymentNoticeRules, MonthTexts) {
  for (const char* ok : {"200511", "199901", "202412"}) EXPECT_TRUE(有效月份(ok)) << ok;
  for (const char* bad : {"20051", "200513", "200500", "2005-1", "", "2005111"}) EXPECT_FALSE(有效月份(bad)) << bad;
}

// The capitals carry the size of the amount without its minus, so a credit reads like a charge
// here and the sign has to be taken from the numeric columns. Zero, and an amount too small to
// fill one fen such as 0.004, give an empty text instead of a written zero.
TEST(PaymentNoticeRules, CapitalsDropTheSign) {
  EXPECT_EQ(通知大写(Money::parseOrZero("-1234.50")), "壹仟贰佰叁拾肆圆伍角");
  EXPECT_EQ(通知大写(Money::parseOrZero("100")), "壹佰圆整");
  EXPECT_EQ(通知大写(Money()), "");
  EXPECT_EQ(通知大写(Money::parseOrZero("0.004")), "");
}

// 应打印合同 picks the segments of one office whose item is on the format, whose dates take in the
// month and whose notice rule is due in it. The segments below fail one condition at a time, with
// June 2006 as the month asked for.
TEST_F(NoticeFixture, DueSegmentsOfTheOfficeFormatAndMonth) {
  contract("C1", "甲", {室A1});
  contract("C2", "乙", {室A2});
  contract("C9", "外", {室B1}, "2030-12-31", {}, "02");
  // Due because 3 plus 3 is 6; the year 2005 in the start month does not matter.
  const qint64 due = segment("C1", "01", "2005-01-01", "2006-12-31", "200503", 3);
  segment("C1", "02", "2005-01-01", "2006-12-31", "4", 1);         // every month
  segment("C2", "01", "2005-01-01", "2006-12-31", "200504", 3);    // not in 200506? 4,7,10,1: no
  // Both notice settings are left open here. The result fills them in: the start becomes the month
  // asked for, 200606, and the count becomes 1, so a segment without a rule is due in any month
  // its dates cover.
  const qint64 blank = segment("C2", "02", "2005-01-01", "2006-12-31", "", QVariant());
  segment("C2", "01", "2005-01-01", "", "", 1);                    // no end date: never due
  segment("C2", "01", "2006-07-01", "2006-12-31", "", 1);          // starts after the month
  segment("C1", "03", "2005-01-01", "2006-12-31", "", 1);          // item not on the format
  segment("C9", "01", "2005-01-01", "2006-12-31", "", 1);          // other office
  // The result comes ordered by contract, which the index checks below rely on: C1 with items 01
  // and 02, then the blank segment of C2.
  const auto list = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金", "02 管理费"}), "200606");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].ID, due);
  EXPECT_EQ(list[0].通知单打印月份数, 3);
  EXPECT_EQ(list[1].合同编号, "C1");
  EXPECT_EQ(list[2].ID, blank);
  EXPECT_EQ(list[2].通知单打印起始月份, "200606");
  EXPECT_EQ(list[2].通知单打印月份数, 1);
  // By display name: 物业费 names item 02.
  const auto byName = 应打印合同(t.db(), "01", 项目筛选::从列表(true, {"物业费"}), "200606");
  ASSERT_EQ(byName.size(), 2u);
  for (const auto& e : byName) EXPECT_EQ(e.收费项目代号, "02");
}

// Shows row by row what decides whether a lease notice takes a receivable: contract, item, the
// segment's month window, and the state of the row. Both the total and the set of stamped row IDs
// are compared, so a row billed but not stamped, or stamped but not billed, fails the test.
TEST_F(NoticeFixture, RowsANoticeBills) {
  contract("C1", "甲", {室A1});
  contract("C2", "乙", {室A2});
  // Its window runs from 200511 to 200601. The next segment of the same item ends at 200512, so
  // the rows of November and December fall into both windows and must still be counted once.
  segment("C1", "01", "2005-01-01", "2007-12-31", "200511", 3);
  segment("C1", "01", "2005-01-01", "2007-12-31", "200511", 2);  // overlaps the first
  segment("C1", "02", "2005-01-01", "2007-12-31", "", 1);
  const char* paid = "ZJ_SKRQ = '2005-12-01 00:00:00'";
  // A receipt number alone does not close a row. The payment date ZJ_SKRQ does, as the two receipt
  // cases in the table show.
  const char* preIssued = "发票号码 = '0007', 票据入库单编号 = 'RK1'";  // its payment not yet confirmed
  struct Case {
    const char* what;
    QString contract, item, month, amount;
    const char* state;  // SET clause of the row's state, or nullptr for a plain open row
    // noticed puts the row on another notice beforehand; taken is the outcome expected of the run.
    bool noticed, taken;
  };
  // The rows marked as taken come to 100 + 200 + 400 + 25 + 3 = 728. A row of 200510 stays out
  // although it is still open: a lease notice does not collect arrears from before its month.
  const Case cases[] = {
      {"in the month", "C1", "01", "200511", "100", nullptr, false, true},
      {"inside the window", "C1", "01", "200512", "200", nullptr, false, true},
      {"end month of the longer segment", "C1", "01", "200601", "400", nullptr, false, true},
      {"after the end month", "C1", "01", "200602", "800", nullptr, false, false},
      {"before the month", "C1", "01", "200510", "1600", nullptr, false, false},
      {"paid", "C1", "01", "200512", "3200", paid, false, false},
      {"already noticed", "C1", "01", "200511", "6400", nullptr, true, false},
      {"other item", "C1", "03", "200511", "12800", nullptr, false, false},
      {"second segment, its own window", "C1", "02", "200511", "25", nullptr, false, true},
      {"second segment, after its window", "C1", "02", "200512", "50", nullptr, false, false},
      {"other contract", "C2", "01", "200511", "99", nullptr, false, false},
      {"on a pre-issued receipt, unpaid", "C1", "01", "200512", "3", preIssued, false, true},
      {"on a receipt and paid", "C1", "01", "200512", "5", "ZJ_SKRQ = '2005-12-01 00:00:00', 发票号码 = '0008'", false,
       false},
      {"settled", "C1", "01", "200512", "7", "ZJ_JZRQ = '2005-11-30 00:00:00'", false, false},
      {"adjusted", "C1", "01", "200512", "9", "ZJ_TZRQ = '2005-11-30 00:00:00'", false, false},
  };
  std::set<qint64> expected;
  Money total;
  for (const Case& c : cases) {
    const qint64 id = row(c.contract, c.item, c.month, c.amount);
    if (c.state) t.db().exec(QString("UPDATE WYZJ SET ") + c.state + " WHERE ZJ_ID = ?", {id});
    // 999 belongs to no notice in the table; a filled 收费通知ID is by itself enough to keep the row
    // off a new notice.
    if (c.noticed) t.db().exec("UPDATE WYZJ SET 收费通知ID = 999 WHERE ZJ_ID = ?", {id});
    if (c.taken) {
      expected.insert(id);
      total += Money::parseOrZero(c.amount);
    }
  }
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金", "02 管理费"}), "200511");
  ASSERT_EQ(due.size(), 3u);
  // The generation date is passed in, so the 生成日期 read back below does not depend on the day the
  // test runs.
  const auto notice = 生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"}, QDate(2005, 11, 3));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->合计, total);
  std::set<qint64> stamped;
  // Reads the stamps from the table instead of trusting the returned figures; 收费通知ID is the link
  // that ties a receivable to its notice.
  Query q = t.db().query("SELECT ZJ_ID FROM WYZJ WHERE 收费通知ID = ?", {notice->ID});
  while (q.next()) stamped.insert(q.integer("ZJ_ID"));
  EXPECT_EQ(stamped, expected);
  Query n = t.db().query("SELECT 合同编号, 单据年月, 本月应收, 合计金额, 大写, 生成日期, 格式, 通用格式 FROM 收费通知单信息");
  ASSERT_TRUE(n.next());
  EXPECT_EQ(n.text("合同编号"), "C1");
  EXPECT_EQ(n.text("单据年月"), "200511");
  EXPECT_EQ(n.money("本月应收"), total);
  EXPECT_EQ(n.money("合计金额"), total);
  EXPECT_EQ(n.text("大写"), 通知大写(total));
  EXPECT_EQ(n.date("生成日期"), QDate(2005, 11, 3));
  EXPECT_EQ(n.text("通用格式"), "租赁通知单");
  // A second run (or the contract's node under another building) finds
  // nothing left.
  EXPECT_FALSE(生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
}

// Applies 租赁通知截止月 to real rows. The receivable of 200801 would be billed if the end month were
// worked out by the calendar, because 20 months from 200606 reach exactly that month.
TEST_F(NoticeFixture, EndMonthMovesIntoTheNextYearOnce) {
  contract("C1", "甲", {室A1});
  segment("C1", "01", "2006-01-01", "2008-12-31", "200606", 20);
  const qint64 inside = row("C1", "01", "200712", "10");
  const qint64 beyond = row("C1", "01", "200801", "10");
  row("C1", "01", "200606", "10");
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200606");
  const auto notice = 生成租赁通知(t.db(), "C1", due, "200606", {"租赁通知单", false});
  ASSERT_TRUE(notice);
  // 200606 + 20 − 1 = 200625, moved once to 200713: the rows up to 200712.
  EXPECT_EQ(notice->行数, 2);
  EXPECT_EQ(notice->合计.toString2(), "20.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 收费通知ID IS NOT NULL", {inside}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 收费通知ID IS NULL", {beyond}), 1);
}

// A lease notice is written whatever its sum, so rows of 100 and -100 still give a notice, with
// total 0 and empty capitals. Parking notices differ: there a sum of 0 gives no notice.
TEST_F(NoticeFixture, ZeroAndNegativeTotalsAreWritten) {
  contract("C1", "甲", {室A1});
  contract("C2", "乙", {室A2});
  segment("C1", "01", "2005-01-01", "2007-12-31", "", 1);
  segment("C2", "01", "2005-01-01", "2007-12-31", "", 1);
  row("C1", "01", "200511", "100");
  row("C1", "01", "200511", "-100");
  row("C2", "01", "200511", "-20.5");
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200511");
  const auto zero = 生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"});
  const auto negative = 生成租赁通知(t.db(), "C2", due, "200511", {"租赁通知单"});
  ASSERT_TRUE(zero && negative);
  EXPECT_TRUE(zero->合计.isZero());
  EXPECT_EQ(t.db().scalar("SELECT 大写 FROM 收费通知单信息 WHERE ID = ?", {zero->ID}).toString(), "");
  EXPECT_EQ(negative->合计, Money::parseOrZero("-20.5"));
  // The stored total is -20.5 while the capitals read twenty yuan and five jiao, without a sign.
  EXPECT_EQ(t.db().scalar("SELECT 大写 FROM 收费通知单信息 WHERE ID = ?", {negative->ID}).toString(), "贰拾圆伍角");
}

TEST_F(NoticeFixture, RowsWithoutAnyAmountGiveNoNotice) {
  // A contract whose rows all lack an amount sums to nothing: no notice, and
  // its rows stay open; one amount among them is enough for a notice over all.
  contract("C1", "甲", {室A1});
  contract("C2", "乙", {室A2});
  segment("C1", "01", "2005-01-01", "2007-12-31", "", 1);
  segment("C2", "01", "2005-01-01", "2007-12-31", "", 1);
  const qint64 blank1 = row("C1", "01", "200511", "1");
  const qint64 blank2 = row("C2", "01", "200511", "1");
  const qint64 priced = row("C2", "01", "200511", "30");
  // NULL is not the same as 0 here. Rows of 0 in total would yield a notice, rows without an
  // amount do not, so the amounts are cleared in the table after the rows exist.
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_ID IN (?, ?)", {blank1, blank2});
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200511");
  // The form taking a list of contracts returns pairs of contract number and notice, and leaves
  // out a contract that got none; the size of the result is therefore the number of notices
  // written.
  const auto out = 生成租赁通知(t.db(), {"C1", "C2"}, due, "200511", {"租赁通知单", false});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, "C2");
  EXPECT_EQ(out[0].second.合计.toString2(), "30.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 收费通知ID IS NULL", {blank1}), 1);
  // The row without an amount is stamped together with the priced one. It adds nothing to the
  // 30.00 but is on the notice and no longer waits for one.
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?) AND 收费通知ID = ?", {blank2, priced, out[0].second.ID}),
      2);
}

// Two workstations compete for the same twelve rows. Whichever comes second has to find them
// stamped and return nothing, without a second notice, a split of the rows or a database error.
TEST_F(NoticeFixture, TwoWorkstationsGenerateOneNotice) {
  contract("C1", "甲", {室A1});
  // With the start month blank the window begins at the month asked for, so 200601 and 12 months
  // reach 200601 + 11 = 200612 and take in the twelve rows below.
  segment("C1", "01", "2005-01-01", "2007-12-31", "", 12);
  constexpr int kRows = 12;
  for (int i = 1; i <= kRows; ++i) row("C1", "01", QString("2006%1").arg(i, 2, 10, QChar('0')), "100");
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200601");
  QMutex lock;
  int written = 0;
  // Three rounds on two workstations make six calls, of which exactly one may return a notice. The
  // lock guards the counter and is taken after the generation, so it does not line the database
  // work up and hide a clash.
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (int round = 0; round < 3; ++round)
      if (生成租赁通知(db, "C1", due, "200601", {"租赁通知单"})) {
        QMutexLocker l(&lock);
        ++written;
      }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(written, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  // count reads the first value of its query as a number, here the ID of the single notice instead
  // of a count.
  const qint64 id = count("SELECT ID FROM 收费通知单信息");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?", {id}), kRows);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 本月应收 FROM 收费通知单信息")), Money::fromInt(100 * kRows));
  EXPECT_BOOKS_BALANCE(t.db());
}

// Two workstations running the notices of the same three contracts at once:
// each contract gets one notice, whichever workstation wrote it, and each
// row is stamped with its own contract's notice.
TEST_F(NoticeFixture, TwoWorkstationsRunningTheSameContractsWriteEachNoticeOnce) {
  const QStringList contracts{"C1", "C2", "C3"};
  constexpr int kRows = 6;
  for (const QString& c : contracts) {
    contract(c, "甲" + c, {室A1});
    segment(c, "01", "2005-01-01", "2007-12-31", "", 12);
    for (int i = 1; i <= kRows; ++i) row(c, "01", QString("2006%1").arg(i, 2, 10, QChar('0')), "100");
  }
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200601");
  QMutex lock;
  int written = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    const auto out = 生成租赁通知(db, contracts, due, "200601", {"租赁通知单"});
    // Taken after the generation has returned, so that the two runs really overlap. Each adds the
    // notices it wrote itself; the split may be 3 and 0 or 1 and 2, but the sum must be 3.
    QMutexLocker l(&lock);
    written += int(out.size());
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(written, 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 3);
  for (const QString& c : contracts) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = ?", {c}), 1);
    // The join asks for the contract on both sides, the row's and the notice's. A row stamped with
    // the notice of a neighbouring contract would drop out and leave fewer than six.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ w INNER JOIN 收费通知单信息 n ON n.ID = w.收费通知ID "
                    "WHERE w.合同编号 = ? AND n.合同编号 = ?",
                    {c, c}),
              kRows);
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

// Writing a notice and stamping its rows must succeed or fail together. A notice kept without its
// stamps would leave the rows open to be billed again, so an error in the stamping has to undo the
// notice as well and reach the caller as DbError.
TEST_F(NoticeFixture, AFailingStampLeavesNoNotice) {
  contract("C1", "甲", {室A1});
  segment("C1", "01", "2005-01-01", "2007-12-31", "", 1);
  row("C1", "01", "200511", "100");
  // The two engines need different trigger syntax: PostgreSQL wants a separate trigger function,
  // SQLite takes the body inline.
  const bool pg = t.engine() == Engine::Postgres;
  if (pg) {
    t.db().exec("CREATE OR REPLACE FUNCTION ql_refuse_stamp() RETURNS trigger AS $$ BEGIN "
                "RAISE EXCEPTION 'stamp refused'; END $$ LANGUAGE plpgsql");
    t.db().exec("CREATE TRIGGER ql_refuse_stamp BEFORE UPDATE ON WYZJ FOR EACH ROW EXECUTE FUNCTION ql_refuse_stamp()");
  } else {
    // ABORT in SQLite undoes the failing statement but keeps earlier ones of the same transaction.
    // The notice inserted before the stamp therefore disappears only if the generation rolls back
    // itself.
    t.db().exec("CREATE TRIGGER ql_refuse_stamp BEFORE UPDATE ON WYZJ BEGIN SELECT RAISE(ABORT, 'stamp refused'); END");
  }
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200511");
  EXPECT_THROW(生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"}), DbError);
  // PostgreSQL needs the table name to drop a trigger, and the function can go only after the
  // trigger that depends on it.
  t.db().exec("DROP TRIGGER ql_refuse_stamp" + QString(pg ? " ON WYZJ" : ""));
  if (pg) t.db().exec("DROP FUNCTION ql_refuse_stamp()");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 0);
}

// Deleting a notice also clears its stamps; otherwise the rows would point to a notice that is
// gone and could not be billed again.
TEST_F(NoticeFixture, DeletingFreesTheRows) {
  contract("C1", "甲", {室A1});
  segment("C1", "01", "2005-01-01", "2007-12-31", "", 1);
  row("C1", "01", "200511", "100");
  row("C1", "01", "200511", "50");
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200511");
  const auto notice = 生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"});
  ASSERT_TRUE(notice);
  EXPECT_TRUE(删除通知(t.db(), notice->ID));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 0);
  // The return value tells whether a notice was there to delete, so repeating the call gives false
  // and no error.
  EXPECT_FALSE(删除通知(t.db(), notice->ID));
  // Billable again.
  EXPECT_TRUE(生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"}));
}

// 读取待通知合同 supplies the contracts of one building that have an open row up to and including the
// month. This is wider than what a notice bills: C1 is offered for its row of 200510, which a
// window beginning at 200511 would not take.
TEST_F(NoticeFixture, ContractsWaitingForANotice) {
  contract("C1", "甲", {室A1, 室B1});  // two buildings
  contract("C2", "乙", {室A2}, "2005-06-30", "2005-09-30");
  contract("C3", "丙", {室A2});
  row("C1", "01", "200510", "100");   // an earlier month is enough
  row("C2", "02", "200511", "10");
  row("C3", "01", "200512", "10");    // after the month: no node
  contract("C4", "丁", {室A2});
  const qint64 pre = row("C4", "01", "200511", "10");  // only on a pre-issued receipt, still unpaid
  t.db().exec("UPDATE WYZJ SET 发票号码 = '0007', 票据入库单编号 = 'RK1' WHERE ZJ_ID = ?", {pre});
  contract("C5", "戊", {室A2});
  const qint64 settled = row("C5", "01", "200511", "10");  // settled: no node
  t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2005-11-30 00:00:00' WHERE ZJ_ID = ?", {settled});
  const 项目筛选 items = 项目筛选::从列表(false, {"01 租金", "02 管理费"});
  // A null last argument means no restriction to due contracts. C3 falls out for its later month
  // and C5 for its settled row, which leaves C1, C2 and C4; C2 comes back flagged as terminated,
  // since its second date lies before the month.
  const auto a = 读取待通知合同(t.db(), 楼A, items, "200511", nullptr);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].合同编号, "C1");
  EXPECT_FALSE(a[0].已中止);
  EXPECT_EQ(a[1].合同编号, "C2");
  EXPECT_TRUE(a[1].已中止);
  EXPECT_EQ(a[2].合同编号, "C4");
  // C1 holds rooms in both buildings and is returned for each of them, so the same contract can be
  // ticked twice.
  EXPECT_EQ(读取待通知合同(t.db(), 楼B, items, "200511", nullptr).size(), 1u);
  // A list given by pointer narrows the result to the contracts named in it; C1 and C4 still have
  // open rows but are left out.
  const QStringList due{"C2"};
  const auto only = 读取待通知合同(t.db(), 楼A, items, "200511", &due);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].合同编号, "C2");
}

// A ticked node opens a group. With merging on, later nodes with the same owner and the same
// customer code join it whether ticked or not; both must match, and an empty code matches just
// another empty one.
TEST(ParkingGroups, PerRegistrationAndMerged) {
  const std::vector<车位节点> nodes = {
      {1, "王五", "K1", false},  // before the ticked one: neither billed nor removed
      {2, "王五", "K1", true},
      {3, "王五", "K1", false},  // same customer, later: merged
      {4, "王五", "K2", false},  // same name, another customer: not merged
      {5, "李四", "", true},
      {6, "李四", "", false},    // no code, same name: merged
      {7, "李四", "K3", false},
      {8, "张三", "K1", false},  // same customer code, another owner: not merged
  };
  const auto single = 停车分组(nodes, false);
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[0].登记ID, std::vector<qint64>{2});
  EXPECT_EQ(single[1].登记ID, std::vector<qint64>{5});
  const auto merged = 停车分组(nodes, true);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].登记ID, (std::vector<qint64>{2, 3}));
  // 节点 holds positions in the input counted from 0, not registration IDs: positions 1 and 2 are
  // the registrations 2 and 3.
  EXPECT_EQ(merged[0].节点, (std::vector<int>{1, 2}));
  EXPECT_EQ(merged[0].客户编号, "K1");
  EXPECT_EQ(merged[1].登记ID, (std::vector<qint64>{5, 6}));
  EXPECT_EQ(merged[1].客户编号, "");
}

// Follows parking notices from the waiting registrations through grouping and generation to the
// garage's list. Unlike lease notices they have no segments or month windows: open rows of the
// format's items are billed up to and including the month, arrears included.
TEST_F(NoticeFixture, ParkingNotices) {
  t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下车库')");
  const auto reg = [&](const QString& space, const QString& owner, const QVariant& code) {
    return t.db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 客户编号) "
                         "VALUES ('01', 'G1', ?, ?, '沪A1', ?)",
                         {space, owner, code}, "登记ID");
  };
  const qint64 r1 = reg("001", "王五", "K1");
  const qint64 r2 = reg("002", "王五", "K1");
  const qint64 r3 = reg("003", "李四", QVariant());
  const qint64 r4 = reg("004", "赵六", "K4");
  const auto prow = [&](qint64 r, const QString& item, const QString& month, const QString& amount) {
    return t.db().insert("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, ?, ?)",
                         {r, item, month, amount}, "ZJ_ID");
  };
  prow(r1, "06", "200509", "150");  // arrears of an earlier month
  prow(r1, "06", "200511", "150");
  prow(r1, "06", "200512", "150");  // after the month
  prow(r1, "01", "200511", "999");  // not an item of the format
  prow(r2, "06", "200511", "150");
  prow(r3, "06", "200511", "80");
  prow(r4, "06", "200511", "50");
  prow(r4, "06", "200511", "-50");  // sums to 0: no notice
  // A registration whose rows are paid, adjusted or on a notice already:
  // nothing of it waits.
  const qint64 r5 = reg("005", "钱七", "K5");
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2005-11-03 00:00:00' WHERE ZJ_ID = ?", {prow(r5, "06", "200511", "70")});
  t.db().exec("UPDATE WYZJ SET ZJ_TZRQ = '2005-11-04 00:00:00' WHERE ZJ_ID = ?", {prow(r5, "06", "200510", "70")});
  t.db().exec("UPDATE WYZJ SET 收费通知ID = 999 WHERE ZJ_ID = ?", {prow(r5, "06", "200509", "70")});
  const 项目筛选 items = 项目筛选::从列表(false, {"06 停车费"});
  // r4 is among the four although its rows cancel out. Waiting is decided row by row; the sum is
  // looked at when the notice is generated.
  const auto waiting = 读取待通知车位(t.db(), "01", items, "200511");
  ASSERT_EQ(waiting.size(), 4u);
  for (const auto& w : waiting) EXPECT_NE(w.登记ID, r5);
  EXPECT_EQ(waiting[0].车库名, "地下车库");

  std::vector<车位节点> nodes;
  for (const auto& w : waiting) nodes.push_back({w.登记ID, w.车主姓名, w.客户编号, true});
  // r2 loses its tick and still lands on r1's notice through the merge, being a later node with
  // the same owner and code. That leaves three groups: r1 with r2, r3, and r4.
  nodes[1].勾选 = false;
  const auto groups = 停车分组(nodes, true);
  ASSERT_EQ(groups.size(), 3u);
  const auto a = 生成停车通知(t.db(), groups[0], "01", items, "200511", {"停车通知单"});
  ASSERT_TRUE(a);
  // 150 of September and 150 of November from r1 plus 150 from r2; the December row and the 999 of
  // item 01 stay out.
  EXPECT_EQ(a->合计, Money::fromInt(450));
  EXPECT_EQ(a->行数, 3);
  const auto b = 生成停车通知(t.db(), groups[1], "01", items, "200511", {"停车通知单"});
  ASSERT_TRUE(b);
  // A missing customer code is stored as NULL and not as an empty text, while the list further
  // down reads it back as empty.
  EXPECT_TRUE(t.db().scalar("SELECT 客户编号 FROM 收费通知单信息 WHERE ID = ?", {b->ID}).isNull());
  EXPECT_EQ(t.db().scalar("SELECT 车主 FROM 收费通知单信息 WHERE ID = ?", {b->ID}).toString(), "李四");
  EXPECT_EQ(t.db().scalar("SELECT 车库区域 FROM 收费通知单信息 WHERE ID = ?", {b->ID}).toString(), "01");
  EXPECT_FALSE(生成停车通知(t.db(), groups[2], "01", items, "200511", {"停车通知单"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  // Three rows of the first notice and one of the second. The row set to 999 by hand is excluded,
  // and r4's two rows remain open because no notice was written for them.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL AND 收费通知ID <> 999"), 4);

  // The garage list: by customer code, and by name for the one without.
  const auto list = 读取停车通知列表(t.db(), "01", "G1", "200511");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].显示座落, "王五");
  EXPECT_EQ(list[1].显示座落, "李四");
  EXPECT_EQ(list[1].r.客户编号, "");
}

TEST_F(NoticeFixture, LeaseNoticeList) {
  contract("C1", "甲", {室A1});
  segment("C1", "01", "2005-01-01", "2007-12-31", "", 1);
  row("C1", "01", "200511", "1234.5");
  const auto due = 应打印合同(t.db(), "01", 项目筛选::从列表(false, {"01 租金"}), "200511");
  ASSERT_TRUE(生成租赁通知(t.db(), "C1", due, "200511", {"租赁通知单"}));
  // The list selects by 通用格式, so a notice whose 格式 has since changed must still turn up under its
  // general format.
  t.db().exec("UPDATE 收费通知单信息 SET 格式 = '旧格式'");
  const auto list = 读取租赁通知列表(t.db(), "01", "200511", "租赁通知单", "晴廊路88号A座");
  ASSERT_EQ(list.size(), 1u);
  // The stored 座落 starts with the building's address in brackets; the list shows the part after
  // it, as the address is already the filter.
  EXPECT_EQ(list[0].显示座落, "C1");
  EXPECT_EQ(list[0].r.座落, "[晴廊路88号A座]C1");
  ASSERT_TRUE(list[0].本月应收.has_value());
  EXPECT_EQ(list[0].本月应收->toString2(), "1234.50");
  EXPECT_EQ(list[0].r.面积, 80);
  EXPECT_TRUE(读取租赁通知列表(t.db(), "01", "200512", "租赁通知单", "晴廊路88号A座").empty());
  EXPECT_TRUE(读取租赁通知列表(t.db(), "01", "200511", "租赁通知单", "晴廊路9号B座").empty());
}

// Two kinds of gap are told apart for each contract and item: 收费时段未设置 when no segment covers the
// month, and 应收帐未生成 when a segment does but has no receivable. A contract terminated within the
// month is no longer checked, so C2 is reported for May and not for June.
TEST_F(NoticeFixture, ReceivablesThatMayBeMissing) {
  contract("C1", "甲", {室A1});
  contract("C10", "乙", {室A2});
  contract("C2", "丙", {室A2}, "2030-12-31", "2006-06-15");  // terminated in June
  // Ending on the last day of June is not enough to cover June: the item counts as covered in May
  // and as lacking a segment in June.
  const qint64 s1 = segment("C1", "01", "2006-01-01", "2006-06-30", "", 1);
  // The receivable is tied to its segment by s1. Its month, 200601, is not the month checked, and
  // it still keeps C1's item 01 off the May list.
  row("C1", "01", "200601", "10", s1);
  segment("C10", "01", "2006-01-01", "2006-12-31", "", 1);  // covers, no receivable
  const QStringList entries{"01 租金", "02 管理费"};
  const auto may = 应收帐可能未生成(t.db(), "01", "200605", false, entries);
  QStringList seen;
  for (const auto& m : may) seen << m.类别 + ":" + m.合同编号 + ":" + m.项目;
  // Contracts without a segment come first, then those without receivables. Within a kind C2
  // stands before C10, which a plain text order would reverse.
  EXPECT_EQ(seen, (QStringList{"收费时段未设置:C1:02 管理费", "收费时段未设置:C2:01 租金", "收费时段未设置:C2:02 管理费",
                               "收费时段未设置:C10:02 管理费", "应收帐未生成:C10:01 租金"}));
  // In June C1's segment has ended and C2 is terminated.
  const auto june = 应收帐可能未生成(t.db(), "01", "200606", false, entries);
  seen.clear();
  for (const auto& m : june) seen << m.类别 + ":" + m.合同编号 + ":" + m.项目;
  EXPECT_EQ(seen, (QStringList{"收费时段未设置:C1:01 租金", "收费时段未设置:C1:02 管理费", "收费时段未设置:C10:02 管理费",
                               "应收帐未生成:C10:01 租金"}));
}

// A display-name format: a segment of any item whose 显示名称 is the entry
// covers the entry; a segment without receivables is named by its own item.
TEST_F(NoticeFixture, ReceivablesThatMayBeMissingByDisplayName) {
  // Gives a further item the display name 物业费, so that one entry of the format stands for more
  // than one item code.
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('07', '公共管理费', '物业费', '物业')");
  contract("C2", "甲", {室A1});
  contract("C10", "乙", {室A2});
  contract("C3", "丙", {室A2}, "2030-12-31", {}, "02");  // another office
  const qint64 s = segment("C2", "07", "2006-01-01", "2006-12-31", "", 1);
  row("C2", "07", "200602", "10", s);  // a receivable of another month still counts
  segment("C10", "07", "2006-01-01", "2006-06-15", "", 1);  // ends within June: covers May only
  const QStringList entries{"租金", "物业费"};
  QStringList seen;
  for (const auto& m : 应收帐可能未生成(t.db(), "01", "200606", true, entries))
    seen << m.类别 + ":" + m.合同编号 + ":" + m.客户编号 + ":" + m.客户名称 + ":" + m.项目;
  // C2's segment of item 07 satisfies the entry 物业费, which leaves 租金 as its one gap. C10 lacks
  // both, since its segment stops in mid-June, and C3 is absent as a contract of another office.
  EXPECT_EQ(seen, (QStringList{"收费时段未设置:C2:KC2:甲:租金", "收费时段未设置:C10:KC10:乙:租金",
                               "收费时段未设置:C10:KC10:乙:物业费"}));
  seen.clear();
  for (const auto& m : 应收帐可能未生成(t.db(), "01", "200605", true, entries))
    seen << m.类别 + ":" + m.合同编号 + ":" + m.项目;
  EXPECT_EQ(seen, (QStringList{"收费时段未设置:C2:租金", "收费时段未设置:C10:租金", "应收帐未生成:C10:07 管理费"}));
}

}  // namespace
