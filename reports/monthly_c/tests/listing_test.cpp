/*
 * Checks, without a database or window, which receivable rows the listing behind a report cell
 * takes and which amount it shows for them. A table gives a row's months and the expected answer;
 * one test builds an 应收行 from each entry and asks 明细入列, with June 2026 as the report month. A
 * second test pins the amount kind of each listed column through 明细金额种类. The two answers are
 * independent: the first depends on column, row and month, the second on the column alone.
 */
#include <gtest/gtest.h>

#include "reports/monthly_c/report_c_run.h"

using namespace reports::monthly_c;

namespace {

// One receivable row in report month June 2026: its billing month, the
// months of its dates ("" when not set), and whether the listing of the
// column takes it. Several take rows that the cell counts otherwise.
struct ListingCase {
  // Printed when the case fails, so it has to tell the entry apart from its neighbours.
  const char* what;
  int column;
  const char* cny;
  // The position alone gives a month its meaning: {"", "", "", "202604", "202607"} is a row paid
  // in April and refunded in July.
  std::array<const char*, 5> months;  // correction, settlement, adjustment, paid, refund
  bool listed = false;
};

// Neighbouring entries often differ in one date to pin a boundary. For [16], a payment in 202604
// refunded in 202606 is out, while the same payment refunded in 202607 is in, because the refund
// comes after the report month. Without a billing month, [2], [5], [8], [9] and [17] refuse the
// row, but [3], [16] and [18] still take it, since they test other dates.
const std::vector<ListingCase> kListingCases = {
    {"[2] billed in the month, corrected after it", 2, "202606", {"202607", "", "", "", ""}, true},
    {"[2] billed in May", 2, "202605", {"", "", "", "", ""}, false},
    {"[3] corrected in the month", 3, "202603", {"202606", "", "", "", ""}, true},
    {"[3] not corrected", 3, "202606", {"", "", "", "", ""}, false},
    {"[5] last year, open", 5, "202512", {"", "", "", "", ""}, true},
    {"[5] last year, paid last year", 5, "202512", {"", "", "", "202511", ""}, false},
    {"[5] last year, corrected after the month", 5, "202512", {"202607", "", "", "", ""}, false},
    {"[5] last year, settled in the month", 5, "202512", {"", "202606", "", "", ""}, true},
    {"[5] last year, adjusted last year, settled before it", 5, "202512", {"", "202511", "202512", "", ""}, false},
    {"[7] billed and paid in the month", 7, "202606", {"", "", "", "202606", ""}, true},
    {"[8] this year, paid in the month", 8, "202603", {"", "", "", "202606", ""}, true},
    {"[8] this year, paid in the month, refunded in it", 8, "202603", {"", "", "", "202606", "202606"}, true},
    {"[9] last year, paid in the month", 9, "202511", {"", "", "", "202606", ""}, true},
    {"[10] next month, paid in the month", 10, "202607", {"", "", "", "202606", ""}, true},
    {"[11] billed in May, paid in the month", 11, "202605", {"", "", "", "202606", ""}, false},
    {"[11] billed and paid in the month", 11, "202606", {"", "", "", "202606", ""}, true},
    {"[13] billed in the month, paid before", 13, "202606", {"", "", "", "202604", ""}, true},
    {"[13] billed in the month, paid in it", 13, "202606", {"", "", "", "202606", ""}, false},
    {"[14] next month, paid in the month", 14, "202607", {"", "", "", "202606", ""}, true},
    {"[14] next month, paid and refunded", 14, "202607", {"", "", "", "202605", "202606"}, true},
    {"[15] this year, paid last year", 15, "202603", {"", "", "", "202512", ""}, false},
    {"[15] this year, paid this year, refunded", 15, "202603", {"", "", "", "202604", "202605"}, true},
    {"[16] paid this year, refunded in the month", 16, "202603", {"", "", "", "202604", "202606"}, false},
    {"[16] paid this year, refunded after the month", 16, "202603", {"", "", "", "202604", "202607"}, true},
    {"[17] last year, paid this year", 17, "202510", {"", "", "", "202602", ""}, true},
    {"[18] refunded this year, billed and paid this year", 18, "202602", {"", "", "", "202602", "202603"}, true},
    {"[18] refunded last year", 18, "202502", {"", "", "", "202502", "202512"}, false},
    {"[28] as [15]: last year's row paid this year", 28, "202512", {"", "", "", "202602", ""}, false},
    {"[29] as [16]", 29, "202512", {"", "", "", "202602", ""}, true},
    {"[31] settled, adjusted, paid", 31, "202603", {"", "202603", "202605", "202604", ""}, true},
    {"[31] billed before its settlement", 31, "202602", {"", "202603", "202605", "202604", ""}, false},
    {"[31] not adjusted", 31, "202603", {"", "202603", "", "202604", ""}, false},
    {"no billing month", 9, "", {"", "", "", "202606", ""}, false},
    {"no billing month: [2]", 2, "", {"", "", "", "202606", ""}, false},
    {"no billing month: [5]", 5, "", {"", "", "", "", ""}, false},
    {"no billing month: [17]", 17, "", {"", "", "", "202602", ""}, false},
    {"no billing month: [8]", 8, "", {"", "", "", "202606", ""}, false},
    {"no billing month: [3] tests the correction only", 3, "", {"202606", "", "", "", ""}, true},
    {"no billing month: [16] tests the payment only", 16, "", {"", "", "", "202604", ""}, true},
    {"no billing month: [18] tests the refund only", 18, "", {"", "", "", "", "202603"}, true},
    {"a column without a listing", 12, "202606", {"", "", "", "202606", ""}, false},
};

TEST(MonthlyCListing, EachColumnTakesTheRowsOfItsOwnMonthTests) {
  const auto june = 报表月份::of("202606");
  // The loop dereferences june, so a month that failed to parse must end the test here.
  ASSERT_TRUE(june);
  for (const ListingCase& c : kListingCases) {
    应收行 r;
    r.CNY = c.cny;
    // The same amounts serve every case, so only the column and the months can change the outcome.
    r.金额 = *Money::parse("1130");
    r.收入 = *Money::parse("1000");
    // These five indexes must follow the order of ListingCase::months; all are plain strings, so a
    // swap would still compile.
    r.补打 = c.months[0];
    r.结账 = c.months[1];
    r.调整 = c.months[2];
    r.收款 = c.months[3];
    r.退款 = c.months[4];
    EXPECT_EQ(明细入列(c.column, r, *june), c.listed) << c.what;
  }
}

// Columns can take the same row and differ only in kind: one billed and paid in June is listed
// under both [7] and [11], and with 1130 gross and 1000 net it counts 1000 there and 130 here. The
// three loops together cover the columns in the window test's kDrillable, so a new listing column
// belongs in one of them.
TEST(MonthlyCListing, AmountKindOfEachColumn) {
  for (int c : {7, 8, 9, 15, 17, 28}) EXPECT_EQ(明细金额种类(c), 明细金额::净额) << c;
  for (int c : {11, 16, 29}) EXPECT_EQ(明细金额种类(c), 明细金额::税额) << c;
  for (int c : {2, 3, 5, 10, 13, 14, 18, 31}) EXPECT_EQ(明细金额种类(c), 明细金额::全额) << c;
}

}  // namespace
