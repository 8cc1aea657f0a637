// The amount a segment is due up to the end of its settlement, for the three
// kinds of segment, both billing days, with and without a free month, with
// the termination inside the segment, on its end, before it and after it.
#include <gtest/gtest.h>

#include "contracts/closeout/closeout.h"
#include "tests/support/test_database.h"

namespace {

using closeout::结账截至日期;
using closeout::截至应收;

enum class Kind { 月份, 天数, 面积 };

billing::收费时段 segment(Kind k, int billingDay, bool freeFeb) {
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
  if (freeFeb) {
    s.减免月份 = "2";
    s.减免天数 = "0";
  }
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
  bool freeFeb;
  When when;
  const char* due;  // the last segment of its item
};

// Periods counted by hand: billing-day-1 segments run 2023-01-01..03-31
// (90 days), billing-day-15 ones 2023-01-15..04-14 (90 days). Inside means
// 41 days or two started months, after means 110 days or four started
// months. The free month is the whole of February (28 days; a monthly
// period owning February is not charged).
const Case kCases[] = {
    {Kind::月份, 1, false, When::之内, "2000.00"},   {Kind::月份, 1, false, When::终止日, "3000.00"},
    {Kind::月份, 1, false, When::之前, "0.00"},      {Kind::月份, 1, false, When::之后, "4000.00"},
    {Kind::月份, 1, true, When::之内, "1000.00"},    {Kind::月份, 1, true, When::终止日, "2000.00"},
    {Kind::月份, 1, true, When::之前, "0.00"},       {Kind::月份, 1, true, When::之后, "3000.00"},
    {Kind::月份, 15, false, When::之内, "2000.00"},  {Kind::月份, 15, false, When::终止日, "3000.00"},
    {Kind::月份, 15, false, When::之前, "0.00"},     {Kind::月份, 15, false, When::之后, "4000.00"},
    {Kind::月份, 15, true, When::之内, "1000.00"},   {Kind::月份, 15, true, When::终止日, "2000.00"},
    {Kind::月份, 15, true, When::之前, "0.00"},      {Kind::月份, 15, true, When::之后, "3000.00"},
    {Kind::天数, 1, false, When::之内, "410.00"},    {Kind::天数, 1, false, When::终止日, "900.00"},
    {Kind::天数, 1, false, When::之前, "0.00"},      {Kind::天数, 1, false, When::之后, "1100.00"},
    {Kind::天数, 1, true, When::之内, "310.00"},     {Kind::天数, 1, true, When::终止日, "620.00"},
    {Kind::天数, 1, true, When::之前, "0.00"},       {Kind::天数, 1, true, When::之后, "820.00"},
    {Kind::天数, 15, false, When::之内, "410.00"},   {Kind::天数, 15, false, When::终止日, "900.00"},
    {Kind::天数, 15, false, When::之前, "0.00"},     {Kind::天数, 15, false, When::之后, "1100.00"},
    {Kind::天数, 15, true, When::之内, "310.00"},    {Kind::天数, 15, true, When::终止日, "620.00"},
    {Kind::天数, 15, true, When::之前, "0.00"},      {Kind::天数, 15, true, When::之后, "820.00"},
    {Kind::面积, 1, false, When::之内, "8200.00"},   {Kind::面积, 1, false, When::终止日, "18000.00"},
    {Kind::面积, 1, false, When::之前, "0.00"},      {Kind::面积, 1, false, When::之后, "22000.00"},
    {Kind::面积, 1, true, When::之内, "6200.00"},    {Kind::面积, 1, true, When::终止日, "12400.00"},
    {Kind::面积, 1, true, When::之前, "0.00"},       {Kind::面积, 1, true, When::之后, "16400.00"},
    {Kind::面积, 15, false, When::之内, "8200.00"},  {Kind::面积, 15, false, When::终止日, "18000.00"},
    {Kind::面积, 15, false, When::之前, "0.00"},     {Kind::面积, 15, false, When::之后, "22000.00"},
    {Kind::面积, 15, true, When::之内, "6200.00"},   {Kind::面积, 15, true, When::终止日, "12400.00"},
    {Kind::面积, 15, true, When::之前, "0.00"},      {Kind::面积, 15, true, When::之后, "16400.00"},
};

TEST(SettlementAmount, DueUpToTheTerminationForEveryKindBillingDayAndFreeMonth) {
  const Money area = Money::fromInt(100);
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " day " << c.billingDay << " free " << c.freeFeb << " when "
                                      << int(c.when));
    const billing::收费时段 s = segment(c.kind, c.billingDay, c.freeFeb);
    const QDate end = 结账截至日期(s, termination(c.billingDay, c.when), true);
    EXPECT_EQ(截至应收(s, end, area).toString2(), c.due);
    // A segment that is not its item's last stops at the earlier of its own
    // end and the termination: after the end it is due exactly its total.
    const QDate notLast = 结账截至日期(s, termination(c.billingDay, c.when), false);
    EXPECT_LE(notLast, s.终止日期);
    if (c.when == When::之后 || c.when == When::终止日)
      EXPECT_EQ(截至应收(s, notLast, area), closeout::时段总金额(s, area));
    else
      EXPECT_EQ(截至应收(s, notLast, area).toString2(), c.due);
  }
}

TEST(SettlementAmount, TheTotalCountsTwelveMonthsForATwelveMonthSegment) {
  billing::收费时段 s;
  s.固定金额 = Money::fromInt(1000);
  s.计费日期 = 15;
  s.计费间隔 = 1;
  s.起始日期 = QDate(2023, 1, 15);
  s.终止日期 = QDate(2024, 1, 14);
  EXPECT_EQ(closeout::时段总金额(s, Money()).toString2(), "12000.00");
  EXPECT_EQ(截至应收(s, s.终止日期, Money()).toString2(), "12000.00");
  // Stored without interval or billing day: calendar months, one a month.
  s.计费日期 = 0;
  s.计费间隔 = 0;
  s.起始日期 = QDate(2023, 1, 1);
  s.终止日期 = QDate(2023, 12, 31);
  EXPECT_EQ(closeout::时段总金额(s, Money()).toString2(), "12000.00");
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
