// The amount a segment is due up to the end of its settlement, for the three
// kinds of segment, both billing days, with and without a free count, with
// the termination inside the segment, on its end, before it and after it;
// every other kind priced by its flags; the counts that cannot be read.
#include <gtest/gtest.h>

#include "billing/receivable_generation.h"
#include "contracts/closeout/closeout.h"
#include "contracts/closeout/renewal.h"
#include "tests/support/test_database.h"

namespace {

using closeout::结账截至日期;
using closeout::截至应收;

enum class Kind { 月份, 天数, 面积 };

billing::收费时段 segment(Kind k, int billingDay, bool freeOne) {
  billing::收费时段 s;
  s.ID = 1;
  s.收费项目代号 = "01";
  s.收费项目名称 = "租金";
  s.计费日期 = billingDay;
  s.计费间隔 = 1;
  s.起始日期 = billingDay == 1 ? QDate(2023, 1, 1) : QDate(2023, 1, 15);
  s.终止日期 = billingDay == 1 ? QDate(2023, 3, 31) : QDate(2023, 4, 14);
  switch (k) {
    case Kind::月份: s.固定金额 = Money::fromInt(1000); break;
    case Kind::天数: s.按天计费 = true; s.固定金额 = Money::fromInt(10); break;
    case Kind::面积: s.按天计费 = true; s.按面积 = true; s.单价 = Money::fromInt(2); break;
  }
  if (freeOne) s.减免天数 = "1";
  return s;
}

enum class When { 之内, 终止日, 之前, 之后 };

QDate termination(int billingDay, When w) {
  switch (w) {
    case When::之内: return billingDay == 1 ? QDate(2023, 2, 10) : QDate(2023, 2, 24);
    case When::终止日: return billingDay == 1 ? QDate(2023, 3, 31) : QDate(2023, 4, 14);
    case When::之前: return billingDay == 1 ? QDate(2022, 12, 20) : QDate(2023, 1, 5);
    case When::之后: return billingDay == 1 ? QDate(2023, 4, 20) : QDate(2023, 5, 4);
  }
  return {};
}

struct Case {
  Kind kind;
  int billingDay;
  bool freeOne;
  When when;
  const char* due;  // the last segment of its item
};

// Periods counted by hand: billing-day-1 segments run 2023-01-01..03-31
// (90 days), billing-day-15 ones 2023-01-15..04-14 (90 days). Inside means
// 41 days, or 1 + 1 months on the 1st and 1 month on the 15th; after means
// 110 days, or 3 + 1 months on the 1st and 4 on the 15th. The free count 1
// takes one period off: a day, or a month.
const Case kCases[] = {
    {Kind::月份, 1, false, When::之内, "2000.00"},   {Kind::月份, 1, false, When::终止日, "3000.00"},
    {Kind::月份, 1, false, When::之前, "0.00"},      {Kind::月份, 1, false, When::之后, "4000.00"},
    {Kind::月份, 1, true, When::之内, "1000.00"},    {Kind::月份, 1, true, When::终止日, "2000.00"},
    {Kind::月份, 1, true, When::之前, "0.00"},       {Kind::月份, 1, true, When::之后, "3000.00"},
    {Kind::月份, 15, false, When::之内, "1000.00"},  {Kind::月份, 15, false, When::终止日, "3000.00"},
    {Kind::月份, 15, false, When::之前, "0.00"},     {Kind::月份, 15, false, When::之后, "4000.00"},
    {Kind::月份, 15, true, When::之内, "0.00"},      {Kind::月份, 15, true, When::终止日, "2000.00"},
    {Kind::月份, 15, true, When::之前, "0.00"},      {Kind::月份, 15, true, When::之后, "3000.00"},
    {Kind::天数, 1, false, When::之内, "410.00"},    {Kind::天数, 1, false, When::终止日, "900.00"},
    {Kind::天数, 1, false, When::之前, "0.00"},      {Kind::天数, 1, false, When::之后, "1100.00"},
    {Kind::天数, 1, true, When::之内, "400.00"},     {Kind::天数, 1, true, When::终止日, "890.00"},
    {Kind::天数, 1, true, When::之前, "0.00"},       {Kind::天数, 1, true, When::之后, "1090.00"},
    {Kind::天数, 15, false, When::之内, "410.00"},   {Kind::天数, 15, false, When::终止日, "900.00"},
    {Kind::天数, 15, false, When::之前, "0.00"},     {Kind::天数, 15, false, When::之后, "1100.00"},
    {Kind::天数, 15, true, When::之内, "400.00"},    {Kind::天数, 15, true, When::终止日, "890.00"},
    {Kind::天数, 15, true, When::之前, "0.00"},      {Kind::天数, 15, true, When::之后, "1090.00"},
    {Kind::面积, 1, false, When::之内, "8200.00"},   {Kind::面积, 1, false, When::终止日, "18000.00"},
    {Kind::面积, 1, false, When::之前, "0.00"},      {Kind::面积, 1, false, When::之后, "22000.00"},
    {Kind::面积, 1, true, When::之内, "8000.00"},    {Kind::面积, 1, true, When::终止日, "17800.00"},
    {Kind::面积, 1, true, When::之前, "0.00"},       {Kind::面积, 1, true, When::之后, "21800.00"},
    {Kind::面积, 15, false, When::之内, "8200.00"},  {Kind::面积, 15, false, When::终止日, "18000.00"},
    {Kind::面积, 15, false, When::之前, "0.00"},     {Kind::面积, 15, false, When::之后, "22000.00"},
    {Kind::面积, 15, true, When::之内, "8000.00"},   {Kind::面积, 15, true, When::终止日, "17800.00"},
    {Kind::面积, 15, true, When::之前, "0.00"},      {Kind::面积, 15, true, When::之后, "21800.00"},
};

TEST(SettlementAmount, DueUpToTheTerminationForEveryKindBillingDayAndFreeMonth) {
  const Money area = Money::fromInt(100);
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " day " << c.billingDay << " free " << c.freeOne << " when "
                                      << int(c.when));
    const billing::收费时段 s = segment(c.kind, c.billingDay, c.freeOne);
    const QDate end = 结账截至日期(s, termination(c.billingDay, c.when), true);
    EXPECT_EQ(截至应收(s, end, area).value_or(Money::fromInt(-1)).toString2(), c.due);
    // A segment that is not its item's last stops at the earlier of its own
    // end and the termination: after the end it is due exactly its total.
    const QDate notLast = 结账截至日期(s, termination(c.billingDay, c.when), false);
    EXPECT_LE(notLast, s.终止日期);
    if (c.when == When::之后 || c.when == When::终止日)
      EXPECT_EQ(截至应收(s, notLast, area), closeout::时段总金额(s, area));
    else
      EXPECT_EQ(截至应收(s, notLast, area).value_or(Money::fromInt(-1)).toString2(), c.due);
  }
}

TEST(SettlementAmount, TheTotalCountsTwelveMonthsForATwelveMonthSegment) {
  billing::收费时段 s;
  s.固定金额 = Money::fromInt(1000);
  s.计费日期 = 15;
  s.计费间隔 = 1;
  s.起始日期 = QDate(2023, 1, 15);
  s.终止日期 = QDate(2024, 1, 14);
  EXPECT_EQ(closeout::时段总金额(s, Money())->toString2(), "12000.00");
  EXPECT_EQ(截至应收(s, s.终止日期, Money())->toString2(), "12000.00");
  // On the 1st the months count one more: a calendar year is twelve.
  s.计费日期 = 1;
  s.起始日期 = QDate(2023, 1, 1);
  s.终止日期 = QDate(2023, 12, 31);
  EXPECT_EQ(closeout::时段总金额(s, Money())->toString2(), "12000.00");
  EXPECT_EQ(截至应收(s, s.终止日期, Money())->toString2(), "12000.00");
}

// The settlement's figures: count × rate, the rate of an area segment being
// the unit price × the contract area whatever else it is billed by, the
// total of a segment with a fixed amount counting that amount.
TEST(SettlementAmount, EveryKindIsPricedByItsFlags) {
  enum Flag { 按天 = 1, 面积 = 2, 数量 = 4, 抄见 = 8 };
  struct Figure {
    const char* name;
    QDate start, end;
    int billingDay, flags;
    const char *price, *fixed, *free;
    QDate termination;
    const char* area;
    const char* due;
    const char* total;
  };
  const QDate s1(2025, 11, 14), e1(2027, 7, 7), t1(2026, 10, 20);
  const Figure figures[] = {
      // 200 per m² a month on 40 m² from 2025-11-14, terminated 2026-10-20:
      // 11 + 1 months due, 20 + 1 months in the whole segment.
      {"per m² a month", s1, e1, 1, 面积, "200", "8000", "", t1, "40", "96000.00", "168000.00"},
      {"per m² a month, billing on the 15th", s1, e1, 15, 面积, "200", "8000", "", t1, "40", "88000.00", "160000.00"},
      {"area by quantity with a fixed amount", s1, e1, 1, 面积 | 数量, "50", "300", "", t1, "40", "24000.00", "6300.00"},
      {"by quantity with a fixed amount", s1, e1, 1, 数量, "3", "300", "", t1, "40", "3600.00", "6300.00"},
      {"by meter reading with a fixed amount", s1, e1, 1, 抄见, "1.2", "150", "", t1, "40", "1800.00", "3150.00"},
      // 2023-03-01 to 03-31: 31 days, with 减免天数 5: 26.
      {"per day", {2023, 3, 1}, {2023, 3, 31}, 1, 按天, "0", "10", "", {2023, 3, 31}, "0", "310.00", "310.00"},
      {"per day, 5 days free", {2023, 3, 1}, {2023, 3, 31}, 1, 按天, "0", "10", "5", {2023, 3, 31}, "0", "260.00",
       "260.00"},
      // (31 − 1) × 2 × 100.
      {"per day by area, 1 day free", {2023, 1, 1}, {2023, 1, 31}, 1, 按天 | 面积, "2", "0", "1", {2023, 1, 31}, "100",
       "6000.00", "6000.00"},
      // On the 1st from 2023-01-01 to 06-15: 6 months.
      {"monthly on the 1st", {2023, 1, 1}, {2023, 12, 31}, 1, 0, "0", "5000", "", {2023, 6, 15}, "0", "30000.00",
       "60000.00"},
      // On the 15th from 2023-01-15 to 07-14: 6 months, and to 07-20 still 6.
      {"monthly on the 15th, to the 14th", {2023, 1, 15}, {2024, 1, 14}, 15, 0, "0", "1000", "", {2023, 7, 14}, "0",
       "6000.00", "12000.00"},
      {"monthly on the 15th, to the 20th", {2023, 1, 15}, {2024, 1, 14}, 15, 0, "0", "1000", "", {2023, 7, 20}, "0",
       "6000.00", "12000.00"},
      // 减免天数 2 on a monthly segment: two months fewer; the free entries
      // of several months are added up.
      {"monthly, 2 free", {2023, 1, 1}, {2023, 12, 31}, 1, 0, "0", "5000", "2", {2023, 6, 15}, "0", "20000.00",
       "50000.00"},
      {"monthly, free entries 1, 0 and 2", {2023, 1, 1}, {2023, 12, 31}, 1, 0, "0", "5000", "1,0,2", {2023, 6, 15}, "0",
       "15000.00", "45000.00"},
      {"terminated the day before the start", {2023, 3, 1}, {2023, 3, 31}, 1, 按天, "0", "10", "", {2023, 2, 28}, "0",
       "0.00", "310.00"},
      {"free count beyond the periods", {2023, 1, 1}, {2023, 3, 31}, 1, 0, "0", "1000", "5", {2023, 2, 10}, "0", "0.00",
       "0.00"},
  };
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    billing::收费时段 s;
    s.收费项目代号 = "01";
    s.计费间隔 = 1;
    s.起始日期 = f.start;
    s.终止日期 = f.end;
    s.计费日期 = f.billingDay;
    s.按天计费 = f.flags & 按天;
    s.按面积 = f.flags & 面积;
    s.按数量 = f.flags & 数量;
    s.按抄见数 = f.flags & 抄见;
    s.单价 = *Money::parse(f.price);
    s.固定金额 = *Money::parse(f.fixed);
    s.减免天数 = f.free;
    const Money area = *Money::parse(f.area);
    const std::optional<Money> due = 截至应收(s, 结账截至日期(s, f.termination, true), area);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->toString2(), f.due);
    EXPECT_EQ(closeout::时段总金额(s, area).value_or(Money::fromInt(-1)).toString2(), f.total);
  }
}

// The list's total of a segment the generator prices is what the generator
// bills for it: a year of 5,000 a month is 60,000 whether it bills on the
// 1st or on the 15th, a year from the 15th to the 14th twelve months.
TEST(SettlementAmount, TheListTotalIsTheSumOfTheRowsTheGeneratorBills) {
  struct Total {
    QDate start, end;
    int billingDay;
    const char* fixed;
    int rows;
    const char* total;
  };
  const Total totals[] = {
      {{2023, 1, 1}, {2023, 12, 31}, 1, "5000", 12, "60000.00"},
      {{2023, 1, 1}, {2023, 12, 31}, 15, "5000", 12, "60000.00"},
      {{2023, 1, 15}, {2024, 1, 14}, 15, "1000", 12, "12000.00"},
      {{2023, 1, 15}, {2023, 12, 31}, 15, "1000", 12, "12000.00"},
  };
  for (const Total& t : totals) {
    SCOPED_TRACE(::testing::Message() << t.start.toString("yyyy-MM-dd").toStdString() << " day " << t.billingDay);
    billing::收费时段 s;
    s.收费项目代号 = "01";
    s.计费间隔 = 1;
    s.起始日期 = t.start;
    s.终止日期 = t.end;
    s.计费日期 = t.billingDay;
    s.固定金额 = *Money::parse(t.fixed);
    const std::vector<billing::应收行> rows = billing::时段应收行(s, Money(), 2);
    Money billed;
    for (const billing::应收行& r : rows) billed += *r.金额;
    EXPECT_EQ(int(rows.size()), t.rows);
    EXPECT_EQ(billed.toString2(), t.total);
    EXPECT_EQ(closeout::时段总金额(s, Money()).value_or(Money::fromInt(-1)).toString2(), t.total);
    // Settled to its own end, the segment is due what it billed.
    EXPECT_EQ(截至应收(s, t.end, Money()).value_or(Money::fromInt(-1)).toString2(), t.total);
  }
}

// A year of 5,000 a month billed on the 15th from 2023-01-01: the generator
// bills twelve rows, the last from 12-15 to 12-31. Settled on or after the
// segment's end it is due all twelve; a termination inside that last
// interval leaves it out, as a month begun on the 15th is on a segment that
// starts on the 15th.
TEST(SettlementAmount, ABillingDay15YearSettledAtItsEndIsDueWhatWasBilled) {
  billing::收费时段 s;
  s.收费项目代号 = "01";
  s.计费间隔 = 1;
  s.起始日期 = QDate(2023, 1, 1);
  s.终止日期 = QDate(2023, 12, 31);
  s.计费日期 = 15;
  s.固定金额 = Money::fromInt(5000);
  const struct {
    QDate termination;
    bool last;
    const char* due;
  } cases[] = {
      {{2023, 12, 31}, true, "60000.00"},  {{2024, 1, 10}, true, "60000.00"}, {{2024, 3, 1}, false, "60000.00"},
      {{2023, 12, 20}, true, "55000.00"},  {{2023, 12, 14}, true, "55000.00"}, {{2023, 6, 30}, true, "25000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.termination.toString("yyyy-MM-dd").toStdString());
    EXPECT_EQ(截至应收(s, 结账截至日期(s, c.termination, c.last), Money()).value_or(Money::fromInt(-1)).toString2(), c.due);
  }
  // A month taken off by the free count is taken off once.
  s.减免天数 = "1";
  EXPECT_EQ(截至应收(s, s.终止日期, Money()).value_or(Money::fromInt(-1)).toString2(), "55000.00");
}

// The same year generated and collected in full: settled on its last day it
// owes nothing and is owed nothing, and the renewal's reconciliation finds
// it balanced; terminated on 12-20, inside the last interval, that interval
// is refunded.
TEST(SettlementAmount, AGeneratedAndCollectedBillingDay15YearSettlesWithoutRefund) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 合同信息 (合同编号, 对方单位, 区域代号, 起租日期, 合同生效日期, 合同中止日期, 面积) "
          "VALUES ('HT-15', '晴廊贸易', '01', '2023-01-01 00:00:00', '2023-01-01 00:00:00', '2023-12-31 00:00:00', 0)");
  const qint64 id = db.insert(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
      "按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES ('HT-15', '01', '租金', '2023-01-01 00:00:00', "
      "'2023-12-31 00:00:00', 0, 0, 0, 0, 0, 5000, 1, 15)",
      {}, "ID");
  const billing::生成结果 g = billing::生成应收帐(db, id, Money(), 2);
  ASSERT_EQ(g.状态, billing::生成状态::已生成);
  ASSERT_EQ(g.行.size(), 12u);
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2023-02-01 00:00:00' WHERE 收费时段ID = ?", {id});
  const std::vector<billing::收费时段> segments = closeout::读取结账时段(db, "HT-15");
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(closeout::时段总金额(segments[0], Money())->toString2(), "60000.00");
  for (const auto& [termination, difference] :
       {std::pair{QDate(2023, 12, 31), "0.00"}, std::pair{QDate(2023, 12, 20), "-5000.00"}}) {
    SCOPED_TRACE(termination.toString("yyyy-MM-dd").toStdString());
    const closeout::结账计算结果 r = closeout::结账计算(db, segments, termination, Money());
    ASSERT_EQ(r.行.size(), 1u);
    EXPECT_EQ(r.行[0].实收.toString2(), "60000.00");
    EXPECT_EQ(r.行[0].差额().toString2(), difference);
  }
  const closeout::核对结果 check = closeout::数据核对(db, segments, Money());
  ASSERT_EQ(check.行.size(), 1u);
  EXPECT_EQ(check.行[0].处理(Money()), "√");
}

// The due amount of segments billed once a quarter and of segments with
// free months (减免月份 with 减免天数, 0 a whole month), against what the
// generator bills: settled to the segment's own end it is due exactly the
// generator's rows; cut inside an interval, the interval's served months
// (a begun month on the 1st) are each a third of the quarter, and a per-day
// segment counts its served days less the free days of those months.
TEST(SettlementAmount, QuartersAndFreeMonthsAreDueWhatTheGeneratorBills) {
  enum Mode { 每间隔, 按天, 面积按天 };
  struct Due {
    const char* name;
    Mode mode;
    QDate start, end;
    int interval, billingDay;
    const char *rate, *freeMonths, *freeDays;
    QDate cut;
    const char* due;
  };
  const QDate q0(2025, 1, 1), q1(2029, 12, 31);
  const QDate y0(2023, 1, 1), y1(2023, 12, 31);
  const Due cases[] = {
      // 2,000 a quarter for five years: 20 rows, 40,000.
      {"quarterly, at its end", 每间隔, q0, q1, 3, 1, "2000", "", "", q1, "40000.00"},
      {"quarterly, at a quarter's end", 每间隔, q0, q1, 3, 1, "2000", "", "", {2025, 6, 30}, "4000.00"},
      {"quarterly, first day of a quarter", 每间隔, q0, q1, 3, 1, "2000", "", "", {2025, 4, 1}, "2666.67"},
      {"quarterly, inside its second month", 每间隔, q0, q1, 3, 1, "2000", "", "", {2025, 5, 10}, "3333.33"},
      {"quarterly, inside its last month", 每间隔, q0, q1, 3, 1, "2000", "", "", {2025, 6, 1}, "4000.00"},
      {"quarterly, before its start", 每间隔, q0, q1, 3, 1, "2000", "", "", {2024, 12, 31}, "0.00"},
      {"quarterly, run on past its end", 每间隔, q0, q1, 3, 1, "2000", "", "", {2030, 2, 10}, "41333.33"},
      // From the 15th: quarters 01-15..04-14, 04-15..07-14, ...; the month
      // difference counts inside a quarter, as it does for a month.
      {"quarterly on the 15th, at its end", 每间隔, {2025, 1, 15}, {2026, 1, 14}, 3, 15, "2000", "", "", {2026, 1, 14},
       "8000.00"},
      {"quarterly on the 15th, same month", 每间隔, {2025, 1, 15}, {2026, 1, 14}, 3, 15, "2000", "", "", {2025, 4, 20},
       "2000.00"},
      {"quarterly on the 15th, next month", 每间隔, {2025, 1, 15}, {2026, 1, 14}, 3, 15, "2000", "", "", {2025, 5, 20},
       "2666.67"},
      // March free: eleven months are billed, and March is charged back
      // neither at the end nor when the settlement stops in it.
      {"March free, at its end", 每间隔, y0, y1, 1, 1, "5000", "3", "0", y1, "55000.00"},
      {"March free, stopped in March", 每间隔, y0, y1, 1, 1, "5000", "3", "0", {2023, 3, 10}, "10000.00"},
      {"March free, stopped in April", 每间隔, y0, y1, 1, 1, "5000", "3", "0", {2023, 4, 10}, "15000.00"},
      // On the 15th March is owned by the interval from 03-15, which it
      // fills: that interval is not billed, nor is June's.
      {"March and June free, on the 15th", 每间隔, y0, y1, 1, 15, "5000", "3,6", "0,0", y1, "50000.00"},
      // Ten days of March free: the generator bills March whole (a month
      // with days left counts once), so nothing comes off a year; stopped
      // before the free days are used up, March is not due.
      {"ten days of March free, at its end", 每间隔, y0, y1, 1, 1, "5000", "3", "10", y1, "60000.00"},
      {"ten days of March free, stopped on 03-05", 每间隔, y0, y1, 1, 1, "5000", "3", "10", {2023, 3, 5}, "10000.00"},
      {"ten days of March free, stopped on 03-20", 每间隔, y0, y1, 1, 1, "5000", "3", "10", {2023, 3, 20}, "15000.00"},
      {"a quarter with its first month free", 每间隔, q0, q1, 3, 1, "2000", "1", "0", q1, "40000.00"},
      // Per day: the free days come off the served days.
      {"per day, ten days of March free", 按天, y0, y1, 1, 1, "10", "3", "10", y1, "3550.00"},
      {"per day, ten days of March free, 03-15", 按天, y0, y1, 1, 1, "10", "3", "10", {2023, 3, 15}, "640.00"},
      {"per day, ten days of March free, 03-05", 按天, y0, y1, 1, 1, "10", "3", "10", {2023, 3, 5}, "590.00"},
      {"per day, March free", 按天, y0, y1, 1, 1, "10", "3", "0", y1, "3340.00"},
      {"per day by area, March free, 03-31", 面积按天, y0, y1, 1, 1, "2", "3", "0", {2023, 3, 31}, "11800.00"},
      // 90 − 10 days of the first quarter and 40 of the second, × 2 × 100.
      {"per day by area, quarterly, ten days free", 面积按天, y0, y1, 3, 1, "2", "2", "10", {2023, 5, 10}, "24000.00"},
  };
  const Money area = Money::fromInt(100);
  for (const Due& c : cases) {
    SCOPED_TRACE(c.name);
    billing::收费时段 s;
    s.收费项目代号 = "02";
    s.起始日期 = c.start;
    s.终止日期 = c.end;
    s.计费间隔 = c.interval;
    s.计费日期 = c.billingDay;
    s.按天计费 = c.mode != 每间隔;
    s.按面积 = c.mode == 面积按天;
    (c.mode == 面积按天 ? s.单价 : s.固定金额) = *Money::parse(c.rate);
    s.减免月份 = c.freeMonths;
    s.减免天数 = c.freeDays;
    ASSERT_EQ(billing::检查时段(s), billing::时段问题::无);
    EXPECT_EQ(截至应收(s, c.cut, area).value_or(Money::fromInt(-1)).toString2(), c.due);
    // Settled to its own end the segment is due what the generator bills.
    Money billed;
    for (const billing::应收行& r : billing::时段应收行(s, area, 2)) billed += *r.金额;
    EXPECT_EQ(截至应收(s, s.终止日期, area), billed);
    EXPECT_EQ(closeout::时段总金额(s, area), billed);
  }
}

// Segments generated and collected in full, quarterly or with free months:
// settled on their last day they owe nothing and are owed nothing, and the
// renewal reconciliation finds them balanced; the quarterly one stopped
// inside its last quarter refunds the months not served.
TEST(SettlementAmount, GeneratedAndCollectedQuartersAndFreeMonthsSettleBalanced) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 合同信息 (合同编号, 对方单位, 区域代号, 起租日期, 合同生效日期, 合同中止日期, 面积) "
          "VALUES ('HT-Q', '晴廊贸易', '01', '2025-01-01 00:00:00', '2025-01-01 00:00:00', '2026-12-31 00:00:00', 0)");
  struct Segment {
    const char *item, *fixed;
    int interval, perDay;
    const char *freeMonths, *freeDays;
    int rows;
    const char* billed;
  };
  const Segment plan[] = {
      {"01", "5000", 1, 0, "3", "0", 22, "110000.00"},   // March free in both years
      {"02", "2000", 3, 0, "", "", 8, "16000.00"},       // a quarter
      {"03", "5000", 1, 0, "3", "10", 24, "120000.00"},  // ten days of March free
      {"04", "10", 1, 1, "3", "10", 24, "7100.00"},      // per day: 730 days less 20
  };
  for (const Segment& p : plan) {
    SCOPED_TRACE(p.item);
    const qint64 id = db.insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期) VALUES ('HT-Q', ?, '费用', '2025-01-01 00:00:00', "
        "'2026-12-31 00:00:00', ?, 0, 0, 0, 0, ?, ?, ?, ?, 1)",
        {p.item, p.perDay, QVariant::fromValue(*Money::parse(p.fixed)), p.freeMonths, p.freeDays, p.interval}, "ID");
    const billing::生成结果 g = billing::生成应收帐(db, id, Money(), 2);
    ASSERT_EQ(g.状态, billing::生成状态::已生成);
    EXPECT_EQ(int(g.行.size()), p.rows);
    EXPECT_EQ(g.合计.toString2(), p.billed);
  }
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2025-01-05 00:00:00' WHERE 合同编号 = 'HT-Q'");
  const std::vector<billing::收费时段> segments = closeout::读取结账时段(db, "HT-Q");
  ASSERT_EQ(segments.size(), 4u);
  const closeout::结账计算结果 atEnd = closeout::结账计算(db, segments, QDate(2026, 12, 31), Money());
  ASSERT_EQ(atEnd.行.size(), 4u);
  for (const closeout::结账行& r : atEnd.行) {
    SCOPED_TRACE(r.项目代号.toStdString());
    EXPECT_EQ(r.应收, r.生成应收);
    EXPECT_EQ(r.差额().toString2(), "0.00");
    EXPECT_EQ(r.处理(), closeout::处理方式::无);
  }
  const closeout::核对结果 check = closeout::数据核对(db, segments, Money());
  ASSERT_EQ(check.行.size(), 4u);
  for (const closeout::核对行& r : check.行) EXPECT_EQ(r.处理(Money()), "√") << r.项目代号.toStdString();
  // Stopped on 2026-11-10: the quarter from 10-01 is due two months of
  // three, its third month refunded.
  const closeout::结账计算结果 inside = closeout::结账计算(db, segments, QDate(2026, 11, 10), Money());
  ASSERT_EQ(inside.行.size(), 4u);
  EXPECT_EQ(inside.行[1].应收.toString2(), "15333.33");
  EXPECT_EQ(inside.行[1].差额().toString2(), "-666.67");
  EXPECT_EQ(inside.行[1].处理(), closeout::处理方式::退款);
}

// Only what the count cannot read stops it; a free count on its own (no
// free months) is simply taken off.
TEST(SettlementAmount, UnreadableCountsAreNone) {
  billing::收费时段 s = segment(Kind::月份, 1, false);
  s.减免天数 = "3";
  EXPECT_EQ(截至应收(s, s.终止日期, Money())->toString2(), "0.00");
  for (const char* free : {"abc", "1,x", "-1", "1.5", "2,,1"}) {
    SCOPED_TRACE(free);
    s.减免天数 = free;
    EXPECT_FALSE(closeout::减免计数(s.减免天数).has_value());
    EXPECT_FALSE(截至应收(s, s.终止日期, Money()).has_value());
    EXPECT_FALSE(closeout::时段总金额(s, Money()).has_value());
    EXPECT_TRUE(closeout::时段无法计算文本(s).contains(free));
  }
  s = segment(Kind::天数, 1, false);
  EXPECT_FALSE(截至应收(s, QDate(), Money()).has_value());
  s.起始日期 = QDate();
  EXPECT_FALSE(截至应收(s, QDate(2023, 2, 1), Money()).has_value());
  EXPECT_EQ(closeout::减免计数(" 1, 0 ,2 "), 3);
  EXPECT_EQ(closeout::减免计数(""), 0);
  // Such a segment billed once a quarter counts its months, each a third
  // of the quarter: a year less the one free month is eleven thirds.
  s = segment(Kind::月份, 1, false);
  s.计费间隔 = 3;
  s.起始日期 = QDate(2025, 1, 1);
  s.终止日期 = QDate(2025, 12, 31);
  s.固定金额 = Money::fromInt(2000);
  s.减免天数 = "1";
  EXPECT_EQ(截至应收(s, s.终止日期, Money()).value_or(Money::fromInt(-1)).toString2(), "7333.33");
  s.减免天数.clear();
  EXPECT_EQ(截至应收(s, s.终止日期, Money()).value_or(Money::fromInt(-1)).toString2(), "8000.00");
}

TEST(SettlementAmount, KindTextsAndStandards) {
  billing::收费时段 s = segment(Kind::月份, 1, false);
  EXPECT_EQ(closeout::计算方式文本(s), "月份数×收费标准");
  EXPECT_EQ(closeout::收费标准(s).toString2(), "1000.00");
  s = segment(Kind::天数, 1, false);
  EXPECT_EQ(closeout::计算方式文本(s), "租赁天数×收费标准");
  s = segment(Kind::面积, 1, false);
  EXPECT_EQ(closeout::计算方式文本(s), "租赁天数×租赁面积×收费标准");
  EXPECT_EQ(closeout::收费标准(s).toString2(), "2.00");
}

}  // namespace

// The account of a charge item: an item whose account is not in 财务科目 has
// none, an ended item keeps its own, and with no item at all the table holds
// one empty entry that no lookup finds.
TEST(SettlementAccounts, AnItemWhoseAccountExistsEndedOrNot) {
  TestDatabase t;
  Database& db = t.db();
  EXPECT_EQ(closeout::读取科目对照表(db).size(), 1u);
  EXPECT_TRUE(closeout::读取科目对照表(db).front().DH.isEmpty());
  EXPECT_TRUE(closeout::查找科目(closeout::读取科目对照表(db), "01").对应科目.isEmpty());

  db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '租金收入')");
  db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6002', '物业费收入')");
  db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '6001')");
  db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '物业费', '9999')");
  db.exec(
      "INSERT INTO SETUPSFXM (DH, XM, 对应科目, 终止日期) VALUES ('03', '旧物业费', '6002', '2020-01-01 00:00:00')");
  const std::vector<closeout::科目对照信息> table = closeout::读取科目对照表(db);
  EXPECT_EQ(table.size(), 2u);
  struct Case {
    const char* item;
    const char* code;
    const char* name;
  };
  for (const Case& c :
       {Case{"01", "6001", "租金收入"}, Case{"02", "", ""}, Case{"03", "6002", "物业费收入"}, Case{"", "", ""}}) {
    SCOPED_TRACE(c.item);
    const closeout::科目对照信息 k = closeout::查找科目(table, c.item);
    EXPECT_EQ(k.对应科目, c.code);
    EXPECT_EQ(k.科目名称, c.name);
  }
}
