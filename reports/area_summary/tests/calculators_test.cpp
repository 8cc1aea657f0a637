/*
 * Checks the amount calculators one receivable row at a time, without a database or a grid. A case
 * pairs a row, described by its billing month and the months of its dates, with one calculator and
 * says whether the amount is taken, left out or subtracted. The case tables go through one shared
 * check, which repeats each case with a correction month set. The last two tests look at how
 * calculators combine: receivable as collected plus outstanding, and grid column numbers leading
 * to the right amounts.
 */
#include <gtest/gtest.h>

#include "reports/area_summary/summary_calculators.h"

using namespace reports::area_summary;

namespace {

// Four decimals, so a calculator that rounded to the 分 would return 1234.57 and fail; rounding
// belongs to the adding of rows.
const Money kJe = *Money::parse("1234.5678");

// A row billed in `cny` with the months of its dates ("" when not set).
应收值 行(const QString& cny, const QString& paid = {}, const QString& refunded = {}, const QString& settled = {},
          const QString& adjusted = {}, const QString& corrected = {}) {
  // Every row carries the same amount, so the months alone decide a result. An argument left as {}
  // is a null QString, which compares equal to "".
  应收值 r;
  r.CNY = cny;
  r.ZJ_Je = kJe;
  r.收款月 = paid;
  r.退款月 = refunded;
  r.结账月 = settled;
  r.调整月 = adjusted;
  r.补打月 = corrected;
  return r;
}

using Calc = Money (*)(const 应收值&, const 统计月份&);

// One signature for the calculators of both summaries lets a table name them as plain function
// pointers. Some names exist in both namespaces, so the using-directive of the test decides which
// one is meant.
struct Case {
  const char* what;
  应收值 row;
  Calc calc;
  int sign;  // the result is sign × amount
};

// The expectations are non-fatal: one run reports every wrong case of a table, each by its `what`.
void check(const std::vector<Case>& cases, const 统计月份& m) {
  for (const Case& c : cases) {
    // A sign of 0 demands an exact zero, so a row wrongly taken fails just as a missing one does;
    // -1 is a row that lowers its cell.
    EXPECT_EQ(c.calc(c.row, m), kJe.mul(c.sign)) << c.what;
    // A correction date never changes a result.
    应收值 corrected = c.row;
    // The report month itself is set, since a calculator that did read this field would most
    // likely react to it.
    corrected.补打月 = m.S;
    EXPECT_EQ(c.calc(corrected, m), c.calc(c.row, m)) << c.what << " (corrected)";
  }
}

}  // namespace

// The day does not enter: the 17th gives the same bounds as of(2024, 6). They are six-digit texts
// whose text order is also their time order, across the year's end too: "202312" < "202401".
TEST(AreaSummaryMonth, BoundsOfTheReportMonth) {
  const 统计月份 m = 统计月份::of(QDate(2024, 6, 17));
  EXPECT_EQ(m.S, "202406");
  EXPECT_EQ(m.Y01, "202401");
  EXPECT_EQ(m.Y12, "202412");
  EXPECT_EQ(m.P12, "202312");
  EXPECT_EQ(m.N01, "202501");
  EXPECT_EQ(m.N12, "202512");
  EXPECT_EQ(m.年月文本(), "2024年06月");
  // A space and a T between date and time are both accepted, and the last second of December stays
  // in December.
  EXPECT_EQ(日期月份("2024-06-03 00:00:00"), "202406");
  EXPECT_EQ(日期月份("2024-12-31T23:59:59.000"), "202412");
  EXPECT_EQ(日期月份(""), "");
}

// A refund cancels income once it falls by the report month: the March row paid in June gives 0
// when refunded in 202406 and still counts when refunded in 202407. Outstanding covers the whole
// year, so an unpaid 202411 row counts in June already.
TEST(AreaSummaryCalculators, MonthlyCollectionInJune2024) {
  using namespace 综合;
  const 统计月份 m = 统计月份::of(2024, 6);
  // The September row paid in May shows how settlement and adjustment act on 本年度预收余额. Settled in
  // 202406, it counts with an adjustment in 202407 but not with one in 202406 or with none. An
  // adjustment alone gives 0, and a settlement in 202410, after the billing month, leaves the row
  // in.
  check({
            {"March paid in June: year to date", 行("202403", "202406"), 当年累计数, 1},
            {"March paid in June: month income", 行("202403", "202406"), 月收入, 1},
            {"March paid in June: income total", 行("202403", "202406"), 收入总计, 1},
            {"March paid in June: this month", 行("202403", "202406"), 本月实收合计, 1},
            {"March paid in June: not outstanding", 行("202403", "202406"), 本年度欠收合计, 0},
            {"refunded in June: year to date", 行("202403", "202406", "202406"), 当年累计数, 0},
            {"refunded in June: month income", 行("202403", "202406", "202406"), 月收入, 0},
            {"refunded in June: income total", 行("202403", "202406", "202406"), 收入总计, 0},
            {"refunded in June: this month", 行("202403", "202406", "202406"), 本月实收合计, 0},
            {"refunded in July: year to date", 行("202403", "202406", "202407"), 当年累计数, 1},
            {"refunded in July: this month", 行("202403", "202406", "202407"), 本月实收合计, 1},
            {"September paid in May: prepaid this year", 行("202409", "202405"), 本年度预收余额, 1},
            {"September paid in May: month income", 行("202409", "202405"), 月收入, 1},
            {"September paid in May: income total", 行("202409", "202405"), 收入总计, 1},
            {"September paid in May: not year to date", 行("202409", "202405"), 当年累计数, 0},
            {"September paid in May: not this month", 行("202409", "202405"), 本月实收合计, 0},
            {"adjusted and settled in June", 行("202409", "202405", {}, "202406", "202406"), 本年度预收余额, 0},
            {"adjusted in July, settled in June", 行("202409", "202405", {}, "202406", "202407"), 本年度预收余额, 1},
            {"settled only", 行("202409", "202405", {}, "202406"), 本年度预收余额, 0},
            {"adjusted only", 行("202409", "202405", {}, {}, "202407"), 本年度预收余额, 0},
            {"billed before the settlement month", 行("202409", "202405", {}, "202410", "202406"), 本年度预收余额, 1},
            {"November never paid: outstanding", 行("202411"), 本年度欠收合计, 1},
            {"February 2025 paid in March: later years", 行("202502", "202403"), 下年度及以后预收余额, 1},
            {"February 2025 paid in March: not prepaid before", 行("202502", "202403"), 截止上年度预收余额, 0},
            {"February 2025 paid in 2023: later years", 行("202502", "202311"), 下年度及以后预收余额, 1},
            {"February 2025 paid in 2023: prepaid before", 行("202502", "202311"), 截止上年度预收余额, 1},
            {"May paid in 2023: year to date", 行("202405", "202312"), 当年累计数, 1},
            {"May paid in 2023: not prepaid before", 行("202405", "202312"), 截止上年度预收余额, 0},
            {"May paid in 2023: not prepaid this year", 行("202405", "202312"), 本年度预收余额, 0},
            {"December 2023 paid then", 行("202312", "202312"), 截止上年度实收, 1},
            {"December 2023 paid and refunded then", 行("202312", "202312", "202312"), 截止上年度实收, 0},
            {"December 2023 paid in 2024", 行("202312", "202401"), 截止上年度实收, 0},
            {"December 2023 paid in 2024: not outstanding", 行("202312", "202401"), 截止上年度欠收余额, 0},
            {"December 2023 never paid", 行("202312"), 截止上年度欠收余额, 1},
            {"November 2023 refunded, never paid", 行("202311", {}, "202312"), 截止上年度实收, -1},
            {"billed this year: nothing before", 行("202401", "202312"), 截止上年度实收, 0},
            {"2025 row: no month income", 行("202501", "202401"), 月收入, 0},
            {"2023 row: no month income", 行("202312", "202401"), 月收入, 0},
            {"paid after June: outstanding", 行("202402", "202407"), 本年度欠收合计, 1},
        },
        m);
}

TEST(AreaSummaryCalculators, MonthlyCollectionAtTheYearsEnds) {
  using namespace 综合;
  // With S and Y12 both 202412 no month is left after the report month, so the December row is not
  // prepaid although it was paid in June.
  check({
            {"December: nothing prepaid for the year", 行("202412", "202406"), 本年度预收余额, 0},
            {"December: the whole year to date", 行("202412", "202412"), 当年累计数, 1},
            {"December: January counts", 行("202401", "202402"), 当年累计数, 1},
        },
        统计月份::of(2024, 12));
  // With S and Y01 both 202501 the year to date is a single month. February must pass from it to
  // the prepaid amount; a bound off by one would count it twice or not at all.
  check({
            {"January: January counts", 行("202501", "202501"), 当年累计数, 1},
            {"January: February does not", 行("202502", "202501"), 当年累计数, 0},
            {"January: February is prepaid", 行("202502", "202501"), 本年度预收余额, 1},
        },
        统计月份::of(2025, 1));
}

// Here 截止上年度实收 takes payments up to the report month, so December 2023 paid in March 2024 counts.
// The monthly calculator of the same name leaves out a row paid after 2023.
TEST(AreaSummaryCalculators, ContractPositionInMarch2024) {
  using namespace 明细;
  const 统计月份 m = 统计月份::of(2024, 3);
  const 应收值 march = 行("202403", "202403");
  const 应收值 april = 行("202404", "202402");
  // Paid before Y01, so it is prepaid but no cash of 2024. Refunded in 202312 the row would leave
  // 以前年度预收下年度; refunded in 202401 it stays, as the last two cases show.
  const 应收值 june = 行("202406", "202311");
  const 应收值 jan25 = 行("202501", "202403");
  // One month past N12 = 202512, where next year's amounts end and the later years begin.
  const 应收值 jan26 = 行("202601", "202403");
  // This summary keeps payment and refund as two amounts: both calculators give 1 for this row,
  // and the cash column takes their difference.
  const 应收值 feb = 行("202402", "202401", "202402");
  // 当年尚可收 is stricter than 截止日欠收: an unpaid row settled in 202402 stays outstanding but is not
  // still due. An adjustment alone has that effect too, even in 202410, after the report month. A
  // refund without a payment counts in 累计退款数 but not in 截止日退款.
  check({
            {"March paid: to-date receivable", march, 截止日合同应收, 1},
            {"March paid: collected", march, 截止日实收, 1},
            {"March paid: year receivable", march, 当年合同可收, 1},
            {"March paid: cash", march, 累计实收数, 1},
            {"March paid: not outstanding", march, 截止日欠收, 0},
            {"March paid: not still due", march, 当年尚可收, 0},
            {"March paid: not prepaid", march, 截止日后预收, 0},
            {"April paid in February: prepaid", april, 截止日后预收, 1},
            {"April paid in February: year receivable", april, 当年合同可收, 1},
            {"April paid in February: cash", april, 累计实收数, 1},
            {"April paid in February: not to date", april, 截止日合同应收, 0},
            {"June paid in 2023: prepaid before", june, 以前年度预收下年度, 1},
            {"June paid in 2023: prepaid", june, 截止日后预收, 1},
            {"June paid in 2023: year receivable", june, 当年合同可收, 1},
            {"June paid in 2023: no cash this year", june, 累计实收数, 0},
            {"December 2023 unpaid: receivable", 行("202312"), 截止上年度应收, 1},
            {"December 2023 unpaid: outstanding", 行("202312"), 截止上年度欠收, 1},
            {"paid in April: still outstanding", 行("202312", "202404"), 截止上年度欠收, 1},
            {"paid in April: not collected", 行("202312", "202404"), 截止日收以前年度, 0},
            {"paid in March: collected", 行("202312", "202403"), 截止上年度实收, 1},
            {"paid in March: collected this year", 行("202312", "202403"), 截止日收以前年度, 1},
            {"paid in March, refunded: not collected this year", 行("202312", "202403", "202403"), 截止日收以前年度, 0},
            {"January 2025: next year's prepaid", jan25, 下年度预收, 1},
            {"January 2025: next year's receivable", jan25, 下年度预计可收, 1},
            {"January 2025: cash", jan25, 累计实收数, 1},
            {"January 2026: later prepaid", jan26, 以后年度预收, 1},
            {"January 2026: not next year", jan26, 下年度预计可收, 0},
            {"refunded February: collected", feb, 截止日实收, 1},
            {"refunded February: refund", feb, 截止日退款, 1},
            {"refunded February: cash", feb, 累计实收数, 1},
            {"refunded February: cash refund", feb, 累计退款数, 1},
            {"refund without payment: cash refund", 行("202402", {}, "202402"), 累计退款数, 1},
            {"refund without payment: no refund", 行("202402", {}, "202402"), 截止日退款, 0},
            {"settled unpaid: outstanding", 行("202402", {}, {}, "202402"), 截止日欠收, 1},
            {"settled unpaid: not still due", 行("202402", {}, {}, "202402"), 当年尚可收, 0},
            {"adjusted later: not still due", 行("202409", {}, {}, {}, "202410"), 当年尚可收, 0},
            {"refunded before the year: not prepaid before", 行("202406", "202311", "202312"), 以前年度预收下年度, 0},
            {"refunded in the year: still prepaid before", 行("202406", "202311", "202401"), 以前年度预收下年度, 1},
        },
        m);
}

// The contract position summary offers the year's and the month's
// collections as the monthly collection summary counts them; no column uses
// them.
TEST(AreaSummaryCalculators, ContractPositionOffersTheYearsAndTheMonthsCollections) {
  using namespace 明细;
  const 统计月份 m = 统计月份::of(2024, 3);
  // Unlike 截止日实收, 本月实收合计 drops a refunded row: paid and refunded in March gives 0.
  check({{"March paid: collected this year", 行("202403", "202403"), 当年累计数, 1},
         {"March paid: collected this month", 行("202403", "202403"), 本月实收合计, 1},
         {"April paid in February: not this year's", 行("202404", "202402"), 当年累计数, 0},
         {"April paid in February: not this month's", 行("202404", "202402"), 本月实收合计, 0},
         {"refunded in March: not collected", 行("202402", "202403", "202403"), 本月实收合计, 0}},
        m);
}

TEST(AreaSummaryCalculators, ContractPositionAtTheYearsEnds) {
  using namespace 明细;
  check({{"December: nothing prepaid after", 行("202412", "202406"), 截止日后预收, 0}}, 统计月份::of(2024, 12));
  // Both rows are unpaid, so the billing month alone decides, and only 202501 lies in the
  // one-month range.
  check({
            {"January: January to date", 行("202501"), 截止日合同应收, 1},
            {"January: February not", 行("202502"), 截止日合同应收, 0},
        },
        统计月份::of(2025, 1));
}

// Contract receivable splits into collected and outstanding, before the year
// and up to the report month, for every kind of row.
TEST(AreaSummaryCalculators, ReceivableSplitsIntoCollectedAndOutstanding) {
  using namespace 明细;
  const std::vector<应收值> rows{行("202312"),           行("202312", "202404"), 行("202312", "202403", "202403"),
                                 行("202402", "202401", "202402"), 行("202403", {}, {}, "202403", "202403"),
                                 行("202301", "202212"), 行("202404", "202403"), 行("202401", {}, "202402")};
  // A row can change sides with the month: 202312 paid in 202404 is outstanding in March 2024 and
  // collected in December. In January 2025 every row belongs to an earlier year, so the first
  // equation carries the check.
  for (const 统计月份& m : {统计月份::of(2024, 3), 统计月份::of(2024, 12), 统计月份::of(2025, 1)}) {
    for (const 应收值& r : rows) {
      // The grid labels columns 4 and 11 with these two equations. The failure text gives only the
      // billing month, which several rows share.
      EXPECT_EQ(截止上年度应收(r, m), 截止上年度实收(r, m) + 截止上年度欠收(r, m)) << r.CNY.toStdString();
      EXPECT_EQ(截止日合同应收(r, m), 截止日实收(r, m) + 截止日欠收(r, m)) << r.CNY.toStdString();
    }
  }
}

TEST(AreaSummaryCalculators, ColumnsFollowTheirCalculators) {
  const 统计月份 m = 统计月份::of(2024, 6);
  const 应收值 r = 行("202403", "202406");
  // A month's column is 4 + month, so March is column 7 and the other eleven must stay zero.
  for (int col = 5; col <= 16; ++col)
    EXPECT_EQ(列金额(报表::综合月明细, col, r, m), col == 7 ? kJe : Money()) << col;
  EXPECT_EQ(列金额(报表::综合月明细, 17, r, m), 综合::当年累计数(r, m));
  EXPECT_EQ(列金额(报表::综合月明细, 22, r, m), kJe);
  const 应收值 refunded = 行("202402", "202401", "202402");
  // Column 6 is cash less refunds: 1 - 1 = 0 here, 1 - 0 for the payment alone and 0 - 1 for the
  // refund alone.
  EXPECT_EQ(列金额(报表::明细汇总, 6, refunded, m), Money());
  EXPECT_EQ(列金额(报表::明细汇总, 6, 行("202402", "202401"), m), kJe);
  EXPECT_EQ(列金额(报表::明细汇总, 6, 行("202402", {}, "202402"), m), -kJe);
  // Column 18 is the hidden key column, one past the last amount column, and takes no amount.
  EXPECT_EQ(列金额(报表::明细汇总, 18, r, m), Money());
}
