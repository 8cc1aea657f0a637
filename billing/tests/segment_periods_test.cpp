// The billing intervals and rows of a charge segment: the worked cases of
// the three priced ways of charging, the first month on its own, waived
// months and days by calendar month, billing days past a month's end, leap
// years, rounding, and the segment amount agreeing with the rows.
#include <gtest/gtest.h>

#include "billing/segment_periods.h"

using namespace billing;

namespace {

// Dates must be written as yyyy-MM-dd; any other text gives an invalid QDate instead of an error.
QDate d(const char* text) { return QDate::fromString(text, "yyyy-MM-dd"); }
// The parse result is dereferenced unchecked, so the text passed here has to be a valid amount.
Money m(const char* text) { return *Money::parse(text); }

// The cases fill this by position (from, to, interval, day, firstMonth, freeMonths, freeDays,
// mode, amount), so a field inserted in the middle would shift the values of the longer cases.
// Cases that stop early get a monthly interval, billing day 1, no waivers and the fixed standard
// per interval.
struct Seg {
  const char* from;
  const char* to;
  int interval = 1;
  int day = 1;
  bool firstMonth = false;
  const char* freeMonths = "";
  const char* freeDays = "";
  收费方式类别 mode = 收费方式类别::固定每间隔;
  const char* amount = "0";  // the standard, or the unit price of the area mode
};

收费时段 segment(const Seg& c) {
  收费时段 s;
  s.ID = 1;
  s.起始日期 = d(c.from);
  s.终止日期 = d(c.to);
  s.计费间隔 = c.interval;
  s.计费日期 = c.day;
  s.首月独立 = c.firstMonth;
  s.减免月份 = c.freeMonths;
  s.减免天数 = c.freeDays;
  // The mode is spread over four flags, the reverse of what 类别() reads back. 面积按天 sets both 按天计费
  // and 按面积, 面积按数量 sets 按面积 alone, and 固定每间隔 leaves all four false.
  s.按天计费 = c.mode == 收费方式类别::固定按天 || c.mode == 收费方式类别::面积按天;
  s.按面积 = c.mode == 收费方式类别::面积按天 || c.mode == 收费方式类别::面积按数量;
  s.按抄见数 = c.mode == 收费方式类别::按抄见数;
  s.按数量 = c.mode == 收费方式类别::按实际数量;
  // Only the area-per-day mode reads its price from 单价; the other modes get the amount as 固定金额,
  // even those that are expected to stay unpriced.
  if (c.mode == 收费方式类别::面积按天)
    s.单价 = m(c.amount);
  else
    s.固定金额 = m(c.amount);
  return s;
}

// "起..止:counted" for each interval.
QStringList intervals(const 收费时段& s) {
  // A trailing * marks an interval flagged 首月. The year is left out, so in cases that cross a year
  // the order of the list has to show which January is meant.
  QStringList out;
  for (const 计费区间& r : 计费区间表(s))
    out << r.起.toString("MM-dd") + ".." + r.止.toString("MM-dd") + ":" + QString::number(r.计费天数) +
               (r.首月 ? "*" : "");
  return out;
}

struct WalkCase {
  const char* name;
  Seg seg;
  QStringList expected;
};

TEST(SegmentPeriods, IntervalsAsTheWalkCountsThem) {
  // An interval ends the day before a billing day. Starting 03-05 with billing day 15, the first
  // one runs to 04-14: 27 days of March and 14 of April make 41. A waiver takes its days off the
  // interval holding that month, and 0 waives the whole month: 02-15..05-14 has 89 days, less 10
  // is 79, while January to March 2023 has 90, less all 28 of February is 62. With April listed
  // twice at 2 days each, 30 becomes 26, but March in a first month of its own loses only its
  // first entry: 19 - 3 = 16.
  const std::vector<WalkCase> cases{
      {"monthly from mid-month, July waived whole",
       {"2023-03-20", "2023-12-31", 1, 1, false, "7", "0"},
       {"03-20..03-31:12", "04-01..04-30:30", "05-01..05-31:31", "06-01..06-30:30", "07-01..07-31:0",
        "08-01..08-31:31", "09-01..09-30:30", "10-01..10-31:31", "11-01..11-30:30", "12-01..12-31:31"}},
      {"first month of its own, quarterly, February waives 10 days",
       {"2023-01-15", "2023-06-14", 3, 15, true, "2", "10"},
       {"01-15..02-14:31*", "02-15..05-14:79", "05-15..06-14:31"}},
      {"before the billing day and ending before it: nothing", {"2023-03-05", "2023-03-20", 1, 25}, {}},
      {"a first month of its own never runs past the end",
       {"2023-03-05", "2023-03-20", 1, 25, true},
       {"03-05..03-20:16*"}},
      {"a start before the billing day gives a longer first interval",
       {"2023-03-05", "2023-05-31", 1, 15},
       {"03-05..04-14:41", "04-15..05-14:30", "05-15..05-31:17"}},
      {"shorter than one interval", {"2023-03-20", "2023-03-31", 1, 1}, {"03-20..03-31:12"}},
      {"billing day 31 falls on the last day of shorter months",
       {"2023-03-31", "2023-06-30", 1, 31},
       {"03-31..04-29:30", "04-30..05-30:31", "05-31..06-29:30", "06-30..06-30:1"}},
      {"a whole waived month takes its own days, not the interval's first month's",
       {"2023-01-01", "2023-06-30", 3, 1, false, "2", "0"},
       {"01-01..03-31:62", "04-01..06-30:91"}},
      {"February of a leap year has 29 days",
       {"2024-01-01", "2024-03-31", 3, 1, false, "2", "0"},
       {"01-01..03-31:62"}},
      {"a December that is a whole interval is waived too",
       {"2023-11-01", "2024-02-29", 1, 1, false, "12", "5"},
       {"11-01..11-30:30", "12-01..12-31:26", "01-01..01-31:31", "02-01..02-29:29"}},
      {"a waived December inside an interval crossing the year",
       {"2023-11-01", "2024-04-30", 3, 1, false, "12", "0"},
       {"11-01..01-31:61", "02-01..04-30:90"}},
      {"month numbers compare as numbers: 03 and 3 alike",
       {"2023-03-10", "2023-05-31", 1, 1, true, "03,4", "5,0"},
       {"03-10..03-31:17*", "04-01..04-30:0", "05-01..05-31:31"}},
      {"a month listed twice: once in the first month, twice in whole and last intervals",
       {"2023-03-13", "2023-05-20", 1, 1, true, "3,4,3,5,4,5", "3,2,4,1,2,1"},
       {"03-13..03-31:16*", "04-01..04-30:26", "05-01..05-20:18"}},
      {"a billing day of the first month's own month counts for the last interval",
       {"2023-03-01", "2023-03-31", 3, 1},
       {"03-01..03-31:31"}},
  };
  // Whole lists are compared, so a missing or extra interval fails as well as a wrong count.
  // EXPECT lets the remaining cases run, and the name tells which one broke.
  for (const WalkCase& c : cases) EXPECT_EQ(intervals(segment(c.seg)), c.expected) << c.name;
}

TEST(SegmentPeriods, RowsOfTheFixedModesAndTheirTotals) {
  // Fixed per interval: the full standard on short rows; July has no row.
  收费时段 monthly = segment({"2023-03-20", "2023-12-31", 1, 1, false, "7", "0", 收费方式类别::固定每间隔, "5000"});
  // The padding checks that the description is trimmed before it is appended to the price text.
  monthly.说明 = "  租金  ";
  const std::vector<应收行> rows = 时段应收行(monthly, Money(), 0);
  // March to December gives ten intervals, and July, with 0 counted days, drops out. The assertion
  // has to stop the test here because front() and rows[4] are read below.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows.front().收费年月, QString("202303"));
  EXPECT_EQ(rows.front().日期范围, QString("从2023-03-20至2023-03-31止"));
  EXPECT_EQ(rows.front().费用说明, QString("每月5000.00 租金"));
  EXPECT_EQ(rows.front().区间.计费天数, 12);
  for (const 应收行& r : rows) EXPECT_EQ(r.金额, m("5000"));
  // Index 4 is the first row after the gap: March, April, May and June come before it, then
  // August.
  EXPECT_EQ(rows[4].收费年月, QString("202308"));
  // In this mode the quantity is the number of rows, 9, and the amount is 9 × 5000.
  EXPECT_EQ(时段金额(monthly, Money(), 0).金额, m("45000"));
  EXPECT_EQ(时段金额(monthly, Money(), 0).数量, 9);

  // Fixed per day, quarterly with a first month of its own.
  const 收费时段 daily =
      segment({"2023-01-15", "2023-06-14", 3, 15, true, "2", "10", 收费方式类别::固定按天, "30"});
  const std::vector<应收行> dr = 时段应收行(daily, Money(), 2);
  ASSERT_EQ(dr.size(), 3u);
  // Each row is counted days × 30: 31, 79 and 31 days give 930, 2370 and 930. The segment quantity
  // is here the sum of the days, 141, not the number of rows.
  EXPECT_EQ(dr[0].金额, m("930"));
  EXPECT_EQ(dr[1].金额, m("2370"));
  EXPECT_EQ(dr[2].金额, m("930"));
  // The blank after the day count stays although this segment has no 说明 to follow it.
  EXPECT_EQ(dr[1].费用说明, QString("30.00×79 "));
  EXPECT_TRUE(dr[0].区间.首月);
  EXPECT_EQ(时段金额(daily, Money(), 2).金额, m("4230"));
  EXPECT_EQ(时段金额(daily, Money(), 2).数量, 141);
}

TEST(SegmentPeriods, EachRowIsRoundedHalfAwayFromZeroToThePrecision) {
  // 31 days × 10.25 is 317.75, which lands exactly on a half at one decimal and so shows which way
  // a tie goes.
  const 收费时段 s = segment({"2023-03-01", "2023-03-31", 1, 1, false, "", "", 收费方式类别::固定按天, "10.25"});
  const struct {
    int p;
    const char* amount;
  } cases[] = {{0, "318"}, {1, "317.8"}, {2, "317.75"}};
  for (const auto& c : cases) {
    const std::vector<应收行> rows = 时段应收行(s, Money(), c.p);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].金额, m(c.amount)) << c.p;
  }
}

// Days × unit price × area, exactly, before the one rounding.
TEST(SegmentPeriods, AreaPerDayIsExactBeforeRounding) {
  收费时段 s = segment({"2023-04-01", "2023-04-30", 1, 1, false, "", "", 收费方式类别::面积按天, "1.2345"});
  const std::vector<应收行> rows = 时段应收行(s, m("100.55"), 2);
  ASSERT_EQ(rows.size(), 1u);
  // Rounding the daily amount first would show: 1.2345 × 100.55 = 124.128975, taken as 124.13,
  // times 30 gives 3723.90.
  EXPECT_EQ(rows[0].金额, m("3723.87"));  // 30 × 1.2345 × 100.55 = 3723.86925
  EXPECT_EQ(rows[0].单价, m("1.2345"));
  EXPECT_EQ(rows[0].费用说明, QString("1.2345×100.55×30 "));
  // The area is written as the contract shows it, without added decimals.
  EXPECT_EQ(时段应收行(s, m("100"), 2).at(0).费用说明, QString("1.2345×100×30 "));
  // 0.0005 × 1 × 1 at 分 is a half of a tenth of a cent: 0.00, not 0.01.
  s.单价 = m("0.0005");
  // Both ends of a segment count, so equal dates make one day and addDays(2) below makes three.
  s.终止日期 = s.起始日期;
  EXPECT_EQ(时段应收行(s, m("1"), 2).at(0).金额, Money());
  // 3 days × 0.0005 × 3.33 = 0.004995: rounds to 0.00 at 分, exactly.
  s.终止日期 = s.起始日期.addDays(2);
  EXPECT_EQ(时段应收行(s, m("3.33"), 2).at(0).金额, Money());
  EXPECT_EQ(时段应收行(s, m("3.34"), 2).at(0).金额, m("0.01"));  // 0.00501
}

TEST(SegmentPeriods, UnpricedModesGiveRowsWithoutAmounts) {
  for (收费方式类别 k : {收费方式类别::按抄见数, 收费方式类别::面积按数量, 收费方式类别::按实际数量}) {
    const 收费时段 s = segment({"2023-03-01", "2023-05-31", 1, 1, false, "", "", k, "0"});
    const std::vector<应收行> rows = 时段应收行(s, m("50"), 2);
    ASSERT_EQ(rows.size(), 3u) << 收费方式文本(k).toStdString();
    // The amount is absent, not zero, while the segment total still comes out as a plain zero with
    // quantity 0.
    EXPECT_FALSE(rows[0].金额.has_value());
    EXPECT_EQ(时段金额(s, m("50"), 2).金额, Money());
    EXPECT_EQ(时段金额(s, m("50"), 2).数量, 0);
  }
}

TEST(SegmentPeriods, TheFlagsNameTheWayOfCharging) {
  // One object is changed step by step, so the order of the statements matters: each expectation
  // depends on the flags left set by the ones before it.
  收费时段 s;
  EXPECT_EQ(收费方式文本(s.类别()), QString("每月按固定标准收费"));
  s.按天计费 = true;
  EXPECT_EQ(收费方式文本(s.类别()), QString("每一个计费间隔按固定标准×实际天数收费"));
  s.按面积 = true;
  EXPECT_EQ(收费方式文本(s.类别()), QString("每一个计费间隔按单价×租赁面积×实际天数收费"));
  s.按天计费 = false;
  EXPECT_EQ(收费方式文本(s.类别()), QString("按租赁面积×单价×数量收费"));
  // 按面积 is still set at this point, so the text shows that the meter reading flag wins over it.
  s.按抄见数 = true;  // tested first
  EXPECT_EQ(收费方式文本(s.类别()), QString("按抄见数×单价收费"));
}

TEST(SegmentPeriods, SegmentsThatCannotBeWalkedAreNamed) {
  const struct {
    Seg seg;
    时段问题 problem;
  } cases[] = {
      {{"2023-03-01", "2023-02-28"}, 时段问题::终止早于起始},
      {{"2023-03-01", "2023-04-30", 0}, 时段问题::计费间隔无效},
      {{"2023-03-01", "2023-04-30", 1, 0}, 时段问题::计费日期无效},
      {{"2023-03-01", "2023-04-30", 1, 32}, 时段问题::计费日期无效},
      {{"2023-03-01", "2023-04-30", 1, 1, false, "13", "0"}, 时段问题::减免月份无效},
      {{"2023-03-01", "2023-04-30", 1, 1, false, "3,4", "0"}, 时段问题::减免天数无效},
      {{"2023-03-01", "2023-04-30", 1, 1, false, "", "5"}, 时段问题::减免天数无效},
      {{"2023-03-01", "2023-04-30", 1, 1, false, "3", "x"}, 时段问题::减免天数无效},
      {{"2023-03-01", "2023-04-30", 1, 1, false, "3,4", "5,0"}, 时段问题::无},
  };
  // The waiver lists must pair up one to one: "3,4" with "0" and "" with "5" differ in length, and
  // "x" is not a number. The last case is the valid counterpart, which keeps the check from
  // passing by refusing everything.
  for (const auto& c : cases) {
    const 收费时段 s = segment(c.seg);
    EXPECT_EQ(检查时段(s), c.problem) << c.seg.from << " " << c.seg.freeMonths << "/" << c.seg.freeDays;
    // A refused segment must yield no intervals at all, and each problem needs a text that can be
    // shown.
    if (c.problem != 时段问题::无) {
      EXPECT_TRUE(计费区间表(s).empty());
      EXPECT_FALSE(时段问题文本(c.problem).isEmpty());
    }
  }
  // Nothing is filled in here, so the missing dates have to be what is reported.
  收费时段 bad;
  EXPECT_EQ(检查时段(bad), 时段问题::日期无效);
}

}  // namespace
