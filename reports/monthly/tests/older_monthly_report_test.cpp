#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>
#include <optional>

#include "app/catalog.h"
#include "common/print_output.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_source.h"
#include "reports/monthly/older_monthly_report_window.h"
#include "reports/monthly/tests/work_table.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/window_registry.h"

using namespace reports::monthly;
using namespace report_fixture;

namespace {

// A receivable group of one row: billing month, amount and the months of
// its dates (paid, correction, settlement, adjustment, refund).
应收分组 row(const QString& cny, const QString& amount, const QString& paid = {}, const QString& bd = {},
             const QString& jz = {}, const QString& tz = {}, const QString& tk = {}) {
  应收分组 g;
  g.ZJ_CNY = cny;
  g.金额 = Money::parse(amount).value();
  g.收款月 = paid;
  g.补打月 = bd;
  g.结账月 = jz;
  g.调整月 = tz;
  g.退款月 = tk;
  return g;
}

QStringList texts(const 月报行& r) {
  QStringList out;
  for (int c = 0; c < 列数; ++c) out << r.文本(c);
  return out;
}

// The figures one group gives row month M, by column; columns not named are 0.
using 期望 = std::map<int, QString>;

void expectFigures(const 应收分组& g, int M, const 期望& want, const std::string& label, bool 较早规则 = false) {
  const 月份数字 f = 计算月份({g}, M, 较早规则);
  for (int c = 历年欠; c < 列数; ++c) {
    if (c == 应收合计 || c == 实收合计 || c == 应收余额 || c == 收缴率) continue;
    const auto it = want.find(c);
    EXPECT_EQ(f[c].toString2(), it == want.end() ? "0.00" : it->second) << label << " column " << c;
  }
}

}  // namespace

// Three tests of the older copy set the settlement month's number against
// the billing month's leading number; the newer reading compares the month
// texts. Billing month texts that are not six digits tell the two apart.
TEST(OlderMonthlyMatrix, SettlementMonthByNumberAgainstTheBillingMonth) {
  struct Case {
    std::string label;
    应收分组 g;
    期望 older, newer;
  };
  const std::vector<Case> cases = {
      // Earlier-year class, paid in the month, no correction date: billed
      // (9) before its settlement month 202401 by number, not by text.
      {"A paid only", row("9", "100", "202605", {}, "202401", "202604"),
       {{历年欠, "100.00"}, {收历年, "100.00"}, {溢收, "100.00"}},
       {{收历年, "100.00"}, {溢收, "100.00"}}},
      // Both the paid and the correction date set: the texts decide in both.
      {"A paid and corrected", row("9", "100", "202605", "202605", "202401", "202604"),
       {{收历年, "100.00"}, {溢收, "100.00"}, {补打调整, "100.00"}},
       {{收历年, "100.00"}, {溢收, "100.00"}, {补打调整, "100.00"}}},
      // Current-year class, paid before the month: settled (202602) at or
      // before the billing month 202603 by number, after it by text; both
      // copies measure it by number.
      {"C3 paid before M", row("+202603", "100", "202604", {}, "202602", "202604"), {{溢收, "100.00"}},
       {{溢收, "100.00"}}},
      // The same row paid in the month: the texts decide in both.
      {"C3 paid in M", row("+202603", "100", "202605", {}, "202602", "202604"),
       {{当年欠, "100.00"}, {收当年, "100.00"}}, {{当年欠, "100.00"}, {收当年, "100.00"}}},
      // The row month's own row paid before it, settled 202605 and adjusted
      // by M: by number it is settled, not brought in from the advances, and
      // by text no overpayment either.
      {"C2 paid before M", row("+202605", "100", "202604", {}, "202605", "202605"),
       {{当月应收, "100.00"}}, {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      // A later row (its number 2026049 after M) whose text sorts before the
      // adjustment month 202605: the older copy's adjustment rule takes it
      // off 结账调整.
      {"C1 adjusted in M", row("2026049", "100", "202605", {}, "202601", "202605"),
       {{预收, "100.00"}, {溢收, "100.00"}, {结账调整, "-100.00"}}, {{预收, "100.00"}, {溢收, "100.00"}}},
  };
  for (const Case& c : cases) {
    expectFigures(c.g, 202605, c.older, c.label + " (older)", true);
    expectFigures(c.g, 202605, c.newer, c.label + " (newer)", false);
  }
}

// Rows billed for the row month itself (May 2026), 100.00 each, by their
// dates: which figures of the month they feed in the older copy.
TEST(OlderMonthlyMatrix, RowsBilledInTheRowMonth) {
  struct Case {
    std::string label;
    应收分组 g;
    期望 want;
  };
  const QString C = "202605";
  const 期望 due{{当月应收, "100.00"}};
  const std::vector<Case> cases = {
      {"not paid", row(C, "100"), due},
      {"paid in May", row(C, "100", "202605"), {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"paid in April", row(C, "100", "202604"), {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      {"paid in June", row(C, "100", "202606"), due},
      {"paid and refunded in May", row(C, "100", "202605", {}, {}, {}, "202605"),
       {{当月应收, "100.00"}, {收当月, "100.00"}, {退款, "100.00"}}},
      {"paid in May, refunded in June", row(C, "100", "202605", {}, {}, {}, "202606"),
       {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"settled in April", row(C, "100", {}, {}, "202604"), {}},
      {"settled in May", row(C, "100", {}, {}, "202605"), {}},
      {"settled in June", row(C, "100", {}, {}, "202606"), due},
      {"settled in April, adjusted in June", row(C, "100", {}, {}, "202604", "202606"), due},
      {"settled in April, adjusted in May", row(C, "100", {}, {}, "202604", "202605"), {}},
      {"paid in May, settled April, adjusted May", row(C, "100", "202605", {}, "202604", "202605"),
       {{收当月, "100.00"}, {溢收, "100.00"}}},
      {"the same refunded in May", row(C, "100", "202605", {}, "202604", "202605", "202605"),
       {{收当月, "100.00"}, {退款, "100.00"}}},
      {"the same refunded in July", row(C, "100", "202605", {}, "202604", "202605", "202607"),
       {{收当月, "100.00"}, {溢收, "100.00"}}},
      {"paid March, settled April, adjusted May", row(C, "100", "202603", {}, "202604", "202605"),
       {{溢收, "100.00"}}},
      {"paid March, settled May, adjusted May", row(C, "100", "202603", {}, "202605", "202605"), {{溢收, "100.00"}}},
      {"paid March, settled June, adjusted May", row(C, "100", "202603", {}, "202606", "202605"),
       {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      {"paid March, settled April, adjusted June", row(C, "100", "202603", {}, "202604", "202606"),
       {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      {"paid March, settled April, not adjusted", row(C, "100", "202603", {}, "202604"), {{预收转入, "100.00"}}},
      {"paid May, corrected June", row(C, "100", "202605", "202606"), {{收当月, "100.00"}}},
      {"paid May, corrected May", row(C, "100", "202605", "202605"), {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"paid May, corrected April", row(C, "100", "202605", "202604"), {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"empty amount", row(C, "0", "202605", "202605", "202604", "202605", "202605"), {}},
  };
  for (const Case& c : cases) expectFigures(c.g, 202605, c.want, c.label, true);
}

// One row of each of the five classes for row month 202605.
TEST(OlderMonthlyMatrix, FiveClassesInOneMonth) {
  const std::vector<应收分组> groups = {
      row("202403", "100", "202605"),  // A: billed before last year, paid in the month
      row("202508", "200"),            // B: last year, unpaid
      row("202602", "300", "202605"),  // C3: earlier this year, paid in the month
      row("202605", "400", "202604"),  // C2: the month itself, paid before it
      row("202607", "500", "202605"),  // C1: later, paid in the month
  };
  const auto rows = 月报矩阵(groups, {202605});
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(texts((*rows)[0]),
            (QStringList{"1", "202605", "100.00", "200.00", "300.00", "400.00", "1000.00", "100.00", "0.00", "300.00",
                         "0.00", "500.00", "900.00", "400.00", "200.00", "500.00", "80.00", "0.00", "0.00", "0.00",
                         "0.00"}));
  // As a one-month report the closing row carries the month's balances.
  const 月报行& total = (*rows)[1];
  EXPECT_EQ(total.文本(年月), "结余/合计");
  EXPECT_EQ(total.文本(历年欠), "0.00");
  EXPECT_EQ(total.文本(上年欠), "200.00");
  EXPECT_EQ(total.文本(当年欠), "0.00");
  EXPECT_EQ(total.文本(应收余额), "200.00");
  EXPECT_EQ(total.文本(应收合计), "200.00");
  EXPECT_EQ(total.文本(收缴率), "");

  // Over 202604 to 202605 the summed columns of the closing row are the sums
  // of both month rows.
  const auto two = 月报矩阵(groups, 月份序列(202604, 202605));
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 3u);
  for (int c : {当月应收, 收历年, 收上年欠, 收当年, 收当月, 预收, 实收合计, 预收转入, 退款, 结账调整, 补打调整})
    EXPECT_EQ(*(*two)[2].值[c], *(*two)[0].值[c] + *(*two)[1].值[c]) << c;
}

// Rows billed before last year (row month 202605, billed 202403, a = 100).
TEST(OlderMonthlyMatrix, EarlierYearsRules) {
  struct Case { const char* label; 应收分组 g; 期望 want; };
  const std::vector<Case> cases = {
      {"unpaid", row("202403", "100"), {{历年欠, "100.00"}}},
      {"paid in May", row("202403", "100", "202605"), {{历年欠, "100.00"}, {收历年, "100.00"}}},
      {"paid in April", row("202403", "100", "202604"), {}},
      {"paid in June", row("202403", "100", "202606"), {{历年欠, "100.00"}}},
      {"settled, not adjusted", row("202403", "100", {}, {}, "202406"), {}},
      {"settled after billing, adjusted April", row("202403", "100", {}, {}, "202406", "202604"), {{历年欠, "100.00"}}},
      {"settled before billing, adjusted June", row("202403", "100", {}, {}, "202401", "202606"), {{历年欠, "100.00"}}},
      {"settled before billing, adjusted April", row("202403", "100", {}, {}, "202401", "202604"), {}},
      // The adjustment month itself still counts as owed.
      {"paid June, adjusted May", row("202403", "100", "202606", {}, "202401", "202605"),
       {{历年欠, "100.00"}, {结账调整, "-100.00"}}},
      {"paid and adjusted May", row("202403", "100", "202605", {}, "202401", "202605"),
       {{历年欠, "100.00"}, {收历年, "100.00"}, {溢收, "100.00"}, {结账调整, "-100.00"}}},
      {"paid March, adjusted April, refunded June", row("202403", "100", "202603", {}, "202401", "202604", "202606"),
       {{溢收, "100.00"}}},
      {"paid March, adjusted April, refunded May", row("202403", "100", "202603", {}, "202401", "202604", "202605"),
       {{退款, "100.00"}}},
      {"paid and refunded May", row("202403", "100", "202605", {}, {}, {}, "202605"),
       {{历年欠, "100.00"}, {收历年, "100.00"}, {退款, "100.00"}}},
      {"correction May", row("202403", "100", {}, "202605"), {{历年欠, "100.00"}, {补打调整, "100.00"}}},
      {"correction April", row("202403", "100", {}, "202604"), {{历年欠, "100.00"}}},
      {"correction June", row("202403", "100", {}, "202606"), {}},
      // Adjusted in the month without a paid date: owed, never subtracted.
      {"unpaid, adjusted May", row("202403", "100", {}, {}, "202401", "202605"), {{历年欠, "100.00"}}},
  };
  for (const Case& c : cases) expectFigures(c.g, 202605, c.want, c.label);
  // January: December two years back is an earlier year, January last year is not.
  expectFigures(row("202412", "100"), 202601, {{历年欠, "100.00"}}, "Jan, 202412");
  expectFigures(row("202501", "100"), 202601, {{上年欠, "100.00"}}, "Jan, 202501");
}

// Rows billed after the row month (row month 202605, a = 100).
TEST(OlderMonthlyMatrix, LaterMonthsRules) {
  struct Case { const char* label; 应收分组 g; 期望 want; };
  const std::vector<Case> cases = {
      {"July paid May", row("202607", "100", "202605"), {{预收, "100.00"}, {预收余额, "100.00"}}},
      {"June paid April", row("202606", "100", "202604"), {{预收余额, "100.00"}}},
      {"June paid June", row("202606", "100", "202606"), {}},
      {"June unpaid", row("202606", "100"), {}},
      {"June paid and refunded May", row("202606", "100", "202605", {}, {}, {}, "202605"), {{退款, "100.00"}}},
      {"June paid May refunded June", row("202606", "100", "202605", {}, {}, {}, "202606"),
       {{预收, "100.00"}, {预收余额, "100.00"}}},
      {"June paid May refunded April", row("202606", "100", "202605", {}, {}, {}, "202604"), {}},
      {"settled March adjusted May", row("202606", "100", "202605", {}, "202603", "202605"),
       {{预收, "100.00"}, {溢收, "100.00"}}},
      {"adjusted July, refunded April", row("202606", "100", "202605", {}, "202603", "202607", "202604"),
       {{预收, "100.00"}, {预收余额, "100.00"}}},
      {"overpaid, refunded April", row("202606", "100", "202605", {}, "202603", "202605", "202604"), {{预收, "100.00"}}},
      {"settled August", row("202606", "100", "202605", {}, "202608", "202605"), {{预收, "100.00"}, {预收余额, "100.00"}}},
      {"correction May", row("202606", "100", {}, "202605"), {{补打调整, "100.00"}}},
      {"unpaid, adjusted May", row("202606", "100", {}, {}, "202603", "202605"), {}},
  };
  for (const Case& c : cases) expectFigures(c.g, 202605, c.want, c.label);
  expectFigures(row("202701", "100", "202612"), 202612, {{预收, "100.00"}, {预收余额, "100.00"}}, "across the year");
}

// Rows of the month itself feed no correction figure.
TEST(OlderMonthlyMatrix, MonthRowsHaveNoCorrectionRule) {
  expectFigures(row("202605", "100", {}, "202605"), 202605, {{当月应收, "100.00"}}, "correction in the month");
  expectFigures(row("202605", "100", {}, "202606"), 202605, {}, "correction later");
}

// Rows billed last year (202508), earlier this year (202602) and in the row
// month itself, each against row month 202605 under this copy's own rules.
TEST(OlderMonthlyMatrix, LastYearCurrentYearAndMonthRules) {
  struct Case { const char* label; 应收分组 g; 期望 want; };
  const std::vector<Case> lastYear = {
      {"unpaid", row("202508", "100"), {{上年欠, "100.00"}}},
      {"paid May", row("202508", "100", "202605"), {{上年欠, "100.00"}, {收上年欠, "100.00"}}},
      {"paid April", row("202508", "100", "202604"), {}},
      {"paid April, refunded May", row("202508", "100", "202604", {}, {}, {}, "202605"), {{退款, "100.00"}}},
      {"settled, not adjusted", row("202508", "100", {}, {}, "202503"), {}},
      {"settled after billing, adjusted May", row("202508", "100", {}, {}, "202509", "202605"), {{上年欠, "100.00"}}},
      {"settled before billing, adjusted June", row("202508", "100", {}, {}, "202507", "202606"), {{上年欠, "100.00"}}},
      {"settled before billing, adjusted May", row("202508", "100", {}, {}, "202507", "202605"), {}},
      {"paid and adjusted May", row("202508", "100", "202605", {}, "202507", "202605"),
       {{收上年欠, "100.00"}, {溢收, "100.00"}, {结账调整, "-100.00"}}},
      {"paid, adjusted and refunded May", row("202508", "100", "202605", {}, "202507", "202605", "202605"),
       {{收上年欠, "100.00"}, {退款, "100.00"}, {结账调整, "-100.00"}}},
      {"paid June, adjusted May", row("202508", "100", "202606", {}, "202507", "202605"), {{结账调整, "-100.00"}}},
      {"paid March, settled after billing", row("202508", "100", "202603", {}, "202509", "202604"), {}},
      {"correction May", row("202508", "100", {}, "202605"), {{上年欠, "100.00"}, {补打调整, "100.00"}}},
      {"paid May, correction June", row("202508", "100", "202605", "202606"), {{收上年欠, "100.00"}}},
  };
  for (const Case& c : lastYear) expectFigures(c.g, 202605, c.want, std::string("B ") + c.label, true);
  // January: December of last year is last year's, January of this year the month's own.
  expectFigures(row("202512", "100"), 202601, {{上年欠, "100.00"}}, "B Jan, 202512", true);
  expectFigures(row("202601", "100"), 202601, {{当月应收, "100.00"}}, "Jan, 202601", true);
  expectFigures(row("202501", "100"), 202612, {{上年欠, "100.00"}}, "B Dec, 202501", true);

  const std::vector<Case> currentYear = {
      {"unpaid", row("202602", "100"), {{当年欠, "100.00"}}},
      {"paid May", row("202602", "100", "202605"), {{当年欠, "100.00"}, {收当年, "100.00"}}},
      {"paid June", row("202602", "100", "202606"), {{当年欠, "100.00"}}},
      {"settled after billing, adjusted April", row("202602", "100", {}, {}, "202603", "202604"), {{当年欠, "100.00"}}},
      {"settled before billing, adjusted April", row("202602", "100", {}, {}, "202601", "202604"), {}},
      {"paid and adjusted May", row("202602", "100", "202605", {}, "202601", "202605"),
       {{收当年, "100.00"}, {溢收, "100.00"}, {结账调整, "-100.00"}}},
      {"paid May, settled after billing, adjusted May", row("202602", "100", "202605", {}, "202603", "202605"),
       {{当年欠, "100.00"}, {收当年, "100.00"}}},
      {"paid March, adjusted April, refunded June", row("202602", "100", "202603", {}, "202601", "202604", "202606"),
       {{溢收, "100.00"}}},
      {"paid March, adjusted April, refunded May", row("202602", "100", "202603", {}, "202601", "202604", "202605"),
       {{退款, "100.00"}}},
      {"unpaid, refunded May", row("202602", "100", {}, {}, {}, {}, "202605"), {{当年欠, "100.00"}, {退款, "100.00"}}},
      {"correction June", row("202602", "100", {}, "202606"), {}},
  };
  for (const Case& c : currentYear) expectFigures(c.g, 202605, c.want, std::string("C3 ") + c.label, true);
  // A billing text between last December and this January is in no class.
  expectFigures(row("202513", "100", "202605"), 202605, {}, "no class, 202513", true);
  expectFigures(row("202600", "100"), 202601, {}, "no class, 202600", true);

  const std::vector<Case> month = {
      {"unpaid", row("202605", "100"), {{当月应收, "100.00"}}},
      {"paid May", row("202605", "100", "202605"), {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"paid April", row("202605", "100", "202604"), {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      {"paid June", row("202605", "100", "202606"), {{当月应收, "100.00"}}},
      {"settled May, not adjusted", row("202605", "100", {}, {}, "202605"), {}},
      {"settled June, not adjusted", row("202605", "100", {}, {}, "202606"), {{当月应收, "100.00"}}},
      {"settled April, adjusted June", row("202605", "100", {}, {}, "202604", "202606"), {{当月应收, "100.00"}}},
      {"paid and adjusted May", row("202605", "100", "202605", {}, "202604", "202605"),
       {{收当月, "100.00"}, {溢收, "100.00"}}},
      {"paid, adjusted and refunded May", row("202605", "100", "202605", {}, "202604", "202605", "202605"),
       {{收当月, "100.00"}, {退款, "100.00"}}},
      {"paid March, settled May, adjusted May", row("202605", "100", "202603", {}, "202605", "202605"),
       {{溢收, "100.00"}}},
      {"paid March, settled June, adjusted May", row("202605", "100", "202603", {}, "202606", "202605"),
       {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      {"paid March, settled April, not adjusted", row("202605", "100", "202603", {}, "202604"), {{预收转入, "100.00"}}},
      {"paid May, correction June", row("202605", "100", "202605", "202606"), {{收当月, "100.00"}}},
  };
  for (const Case& c : month) expectFigures(c.g, 202605, c.want, std::string("C2 ") + c.label, true);
}

// Rows billed before last year (202403) and in the row month itself (202605)
// against row month 202605 under this copy's rules: the cases with refunds,
// settlements and corrections beside the ones above, and an empty amount.
TEST(OlderMonthlyMatrix, EarlierYearAndMonthRowsWithRefundsAndSettlements) {
  struct Case { const char* label; 应收分组 g; 期望 want; };
  const std::vector<Case> cases = {
      {"A paid March, refunded May", row("202403", "100", "202603", {}, {}, {}, "202605"), {{退款, "100.00"}}},
      {"A unpaid, refunded May", row("202403", "100", {}, {}, {}, {}, "202605"),
       {{历年欠, "100.00"}, {退款, "100.00"}}},
      {"A paid June, settled, adjusted May, corrected May", row("202403", "100", "202606", "202605", "202401", "202605"),
       {{历年欠, "100.00"}, {结账调整, "-100.00"}, {补打调整, "100.00"}}},
      {"A settled after billing, adjusted April, paid May", row("202403", "100", "202605", {}, "202406", "202604"),
       {{历年欠, "100.00"}, {收历年, "100.00"}}},
      {"A empty amount", row("202403", "0", "202605", "202605", "202401", "202605", "202605"), {}},
      {"C2 paid and refunded May", row("202605", "100", "202605", {}, {}, {}, "202605"),
       {{当月应收, "100.00"}, {收当月, "100.00"}, {退款, "100.00"}}},
      {"C2 paid May, refunded June", row("202605", "100", "202605", {}, {}, {}, "202606"),
       {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"C2 unpaid, settled April, not adjusted", row("202605", "100", {}, {}, "202604"), {}},
      {"C2 unpaid, settled April, adjusted May", row("202605", "100", {}, {}, "202604", "202605"), {}},
      {"C2 paid and adjusted May, refunded July", row("202605", "100", "202605", {}, "202604", "202605", "202607"),
       {{收当月, "100.00"}, {溢收, "100.00"}}},
      {"C2 paid March, settled April, adjusted May", row("202605", "100", "202603", {}, "202604", "202605"),
       {{溢收, "100.00"}}},
      {"C2 paid March, settled April, adjusted June", row("202605", "100", "202603", {}, "202604", "202606"),
       {{当月应收, "100.00"}, {预收转入, "100.00"}}},
      {"C2 paid May, correction May", row("202605", "100", "202605", "202605"),
       {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"C2 paid May, correction April", row("202605", "100", "202605", "202604"),
       {{当月应收, "100.00"}, {收当月, "100.00"}}},
      {"C2 empty amount", row("202605", "0", "202603", {}, "202604", "202605", "202605"), {}},
  };
  for (const Case& c : cases) expectFigures(c.g, 202605, c.want, c.label, true);
}

namespace {

// One building of two units with owner accounts, their opening items and
// receipts against them, and owner receivable rows.
class OwnerUnitReport : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    L = building(db, "01", "A", "中心A座");
    u1 = unit(db, L, "101");
    u2 = unit(db, L, "102");
    item(db, "101", "租金", "租赁");
    item(db, "10", "管理费", "物业");
    o1 = owner(u1, "新进户");
    o2 = owner(u2, QVariant());  // no remark
    // Opening items of 1000.00 (owner 1) with 300.00 received in April and
    // 200.00 in May; owner 2's item of another nature stays out.
    const qint64 q1 = opening(o1, "101", "0001", "1000");
    receipt(q1, "300", QDate(2026, 4, 12));
    receipt(q1, "200", QDate(2026, 5, 3));
    opening(o2, "101", "0002", "500");
    // An item whose code shares its first two characters.
    opening(o1, "10", "0001", "70");
    // Owner receivable rows: 202605 rent of both owners.
    ownerRow(o1, "101", "0001", "202605", "80", QDate(2026, 5, 20));
    ownerRow(o2, "101", "0001", "202605", "40", {});
  }

  qint64 owner(qint64 unit, const QVariant& remark) {
    return t.db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '业主', ?)", {unit, remark}, "ZH_ID");
  }
  qint64 opening(qint64 zh, const QString& lx, const QString& nature, const QString& amount) {
    return t.db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, ?, ?, ?)",
                         {zh, amount, lx, nature}, "QC_ID");
  }
  void receipt(qint64 qc, const QString& amount, const QDate& day) {
    t.db().exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, ?, ?)", {qc, amount, QDateTime(day, QTime(9, 0))});
  }
  void ownerRow(qint64 zh, const QString& lx, const QString& nature, const QString& cny, const QString& amount,
                const QDate& paid) {
    t.db().exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, FWXZ_DH, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)",
                {zh, lx, nature, cny, amount, paid.isValid() ? QVariant(QDateTime(paid, QTime(10, 0))) : QVariant()});
  }

  TestDatabase t;
  qint64 L = 0, u1 = 0, u2 = 0, o1 = 0, o2 = 0;
};

}  // namespace

TEST_F(OwnerUnitReport, OpeningLessEarlierReceiptsAndTheMonthsReceipts) {
  单元统计范围 s;
  s.楼 = L;
  s.全部单元 = true;
  s.房屋性质 = {"0001"};
  s.收费项目 = {"101"};
  const auto f = 业主期初数字(t.db(), s, {202604, 202605, 202606});
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0][历年欠].toString2(), "1000.00");
  EXPECT_EQ(f[0][收历年].toString2(), "300.00");
  EXPECT_EQ(f[1][历年欠].toString2(), "700.00");
  EXPECT_EQ(f[1][收历年].toString2(), "200.00");
  EXPECT_EQ(f[2][历年欠].toString2(), "500.00");
  EXPECT_EQ(f[2][收历年].toString2(), "0.00");
  // The whole code counts: "10" is another item, not the first two characters of "101".
  s.收费项目 = {"10"};
  EXPECT_EQ(业主期初数字(t.db(), s, {202605})[0][历年欠].toString2(), "70.00");
  // Ticked units instead of the whole building; the other nature counts when chosen.
  s.收费项目 = {"101"};
  s.全部单元 = false;
  s.单元 = {u2};
  s.房屋性质 = {"0001", "0002"};
  EXPECT_EQ(业主期初数字(t.db(), s, {202605})[0][历年欠].toString2(), "500.00");
}

TEST_F(OwnerUnitReport, ReceivablesOfEveryOwnerWhateverTheRemark) {
  单元统计范围 s;
  s.楼 = L;
  s.全部单元 = true;
  s.房屋性质 = {"0001"};
  s.收费项目 = {"101"};
  const auto groups = 读取业主应收分组(t.db(), s);
  Money sum;
  for (const 应收分组& g : groups) sum += g.金额;
  EXPECT_EQ(sum.toString2(), "120.00");  // 80 of the new owner and 40 of the owner without remark
  const auto rows = 月报矩阵(groups, {202605}, {}, 业主期初数字(t.db(), s, {202605}));
  ASSERT_TRUE(rows);
  const 月报行& may = (*rows)[0];
  EXPECT_EQ(may.文本(历年欠), "700.00");
  EXPECT_EQ(may.文本(收历年), "200.00");
  EXPECT_EQ(may.文本(当月应收), "120.00");
  EXPECT_EQ(may.文本(收当月), "80.00");
  EXPECT_EQ(may.文本(应收合计), "820.00");
}

// Owner amounts without any receivable row in scope: the month rows show
// the opening balance and the month's receipts alone, and no closing row is
// made.
TEST_F(OwnerUnitReport, OpeningAmountsAloneFillOnlyTheirTwoColumns) {
  单元统计范围 s;
  s.楼 = L;
  s.全部单元 = true;
  s.房屋性质 = {"0001"};
  s.收费项目 = {"10"};  // the opening item of 70.00, no receivable rows
  const std::vector<int> months{202605, 202606};
  ASSERT_TRUE(读取业主应收分组(t.db(), s).empty());
  const auto rows = 月报矩阵({}, months, {}, 业主期初数字(t.db(), s, months));
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  for (const 月报行& r : *rows) {
    EXPECT_EQ(r.文本(历年欠), "70.00");
    EXPECT_EQ(r.文本(收历年), "0.00");
    for (int c = 上年欠; c < 列数; ++c) {
      if (c == 收历年) continue;
      EXPECT_EQ(r.文本(c), "") << c;
    }
  }
  EXPECT_EQ((*rows)[1].月份, "202606");
}

namespace {

class OlderMonthlyWindow : public OwnerUnitReport {
 protected:
  void SetUp() override {
    OwnerUnitReport::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    w = static_cast<Frm月报表*>(windowRegistry().get("Frm月报表"));
    ASSERT_NE(w, nullptr);
    w->Form_Load();
  }
  void TearDown() override {
    delete w;
    数据库连接 = Database();
  }
  Frm月报表* w = nullptr;
};

}  // namespace

TEST_F(OlderMonthlyWindow, OpensByNameInItsOwnLayout) {
  EXPECT_EQ(w->objectName(), "Frm月报表");
  EXPECT_EQ(w->windowTitle(), "月报表");
  EXPECT_EQ(w->Grd单元->TextMatrix(0, 0).trimmed(), "序1");
  EXPECT_EQ(w->Grd楼->TextMatrix(0, 0).trimmed(), "序2");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 0).trimmed(), "序3");
  // The unit grid's 收缴率 heading carries one blank more, so it starts wider.
  EXPECT_EQ(w->Grd单元->TextMatrix(0, 收缴率).trimmed(), "收缴率");
  EXPECT_GT(w->Grd单元->ColWidth(收缴率), w->Grd楼->ColWidth(收缴率));
  EXPECT_EQ(w->Grd楼->ColWidth(收缴率), w->MSFlexGrid1->ColWidth(收缴率));
  EXPECT_EQ(w->Grd单元->ColWidth(溢收), w->Grd楼->ColWidth(溢收));
  // The months and buttons stand under the charge items.
  ASSERT_NE(w->Picture1, nullptr);
  EXPECT_EQ(w->Picture1->parentWidget(), w->Frame1);
  EXPECT_EQ(w->cmd统计->parentWidget(), w->Picture1);
  EXPECT_EQ(w->txtNY[0]->parentWidget(), w->Picture1);
  EXPECT_GT(w->Picture1->y(), w->List3->y() + w->List3->height() - 1);
  // The newer window keeps its own layout and name.
  Frm月报表New newer;
  EXPECT_EQ(newer.objectName(), "Frm月报表New");
  EXPECT_EQ(newer.MSFlexGrid1->TextMatrix(0, 0).trimmed(), "序");
  EXPECT_EQ(newer.Picture1, nullptr);
}

TEST_F(OlderMonthlyWindow, ControlsFollowTheWindowsSizeInTwips) {
  w->show();
  // An inside of 12000 by 7650 twips (800 by 510 pixels) above the status bar.
  w->resize(800, 510 + w->height() - w->body()->height());
  QApplication::processEvents();
  ASSERT_EQ(w->body()->size(), QSize(800, 510));
  const auto px = [](int twips) { return twips / 15; };
  EXPECT_EQ(w->txt标题->width(), 800 - px(990) - px(50));
  EXPECT_EQ(w->SSTab1->height(), 510 - px(435));
  EXPECT_EQ(w->SSTab1->width(), 800 - px(2500));
  EXPECT_EQ(w->Frame1->x(), 800 - px(2430));
  EXPECT_EQ(w->Frame1->height(), 510 - px(420));
  const int tabH = w->SSTab1->height(), tabW = w->SSTab1->width();
  // Every page's grid, also those of the pages not shown; a height that
  // would run past its page (whose tabs are taller here) ends at its bottom.
  const auto height = [](QWidget* control, int wanted) {
    return std::min(wanted, control->parentWidget()->height() - control->y());
  };
  for (FlexGrid* g : {w->Grd单元, w->Grd楼, w->MSFlexGrid1}) {
    EXPECT_EQ(g->height(), height(g, tabH - px(480))) << g->objectName().toStdString();
    EXPECT_GT(g->height(), tabH - px(480) - 12) << g->objectName().toStdString();
    EXPECT_EQ(g->width(), tabW - px(2940) - px(150)) << g->objectName().toStdString();
  }
  EXPECT_EQ(w->lst单元->height(), height(w->lst单元, tabH - px(2400)));
  EXPECT_EQ(w->lst楼->height(), height(w->lst楼, tabH - px(1650)));
  EXPECT_EQ(w->List1->height(), height(w->List1, tabH - px(480)));
}

TEST_F(OlderMonthlyWindow, UnitPageRefusedByTheRunButTheUnitReportWorks) {
  w->List3->item(0)->setCheckState(Qt::Checked);  // 10 管理费
  {
    MsgBoxScript boxes;
    boxes.expect("商用物业无法按单元进行统计！", vbOK, "系统提示");
    w->cmd统计_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Grd单元->Rows(), 1);
  }
  // No building chosen: nothing happens, silently.
  EXPECT_FALSE(w->按单元统计({"0001"}));
  w->cbo小区[0]->setCurrentIndex(0);
  w->cbo楼->setCurrentIndex(0);
  ASSERT_EQ(w->lst单元->count(), 3);
  {
    MsgBoxScript boxes;
    boxes.expect("请确定室号", vbOK, "月报表");
    EXPECT_FALSE(w->按单元统计({"0001"}));
    EXPECT_TRUE(boxes.done());
  }
  w->lst单元->item(0)->setCheckState(Qt::Checked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选定房屋性质", vbOK, 程序名());
    EXPECT_FALSE(w->按单元统计({}));
    EXPECT_TRUE(boxes.done());
  }
  w->List3->item(0)->setCheckState(Qt::Unchecked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目", vbOK, 程序名());
    EXPECT_FALSE(w->按单元统计({"0001"}));
    EXPECT_TRUE(boxes.done());
  }
  w->List3->item(1)->setCheckState(Qt::Checked);  // 101 租金
  w->txtNY[0]->setText("202604");
  w->txtNY[1]->setText("202605");
  EXPECT_TRUE(w->按单元统计({"0001"}));
  ASSERT_EQ(w->Grd单元->Rows(), 4);
  EXPECT_EQ(w->Grd单元->TextMatrix(1, 历年欠), "1000.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 历年欠), "700.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 收历年), "200.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 当月应收), "120.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(3, 年月), "结余/合计");
  saveScreenshot(w, "older_monthly_report_units");
}

// The unit report names its work table by its start before any check, copies
// the owners' receivable rows into it and leaves the matrix to drop it; a
// table the matrix finds empty stays.
TEST_F(OlderMonthlyWindow, UnitReportCopiesIntoItsWorkTable) {
  FixedClock clock(QDateTime(QDate(2024, 1, 31), QTime(10, 19, 3)));
  const QString name = "ZJTJ_20240131101903";
  auto exists = [](const QString& table) { return 工作表存在(数据库连接, table); };
  // No building chosen: a silent stop, with the run's name formed.
  EXPECT_FALSE(w->按单元统计({"0001"}));
  EXPECT_EQ(w->工作表名, name);
  w->cbo小区[0]->setCurrentIndex(0);
  w->cbo楼->setCurrentIndex(0);
  w->lst单元->item(0)->setCheckState(Qt::Checked);
  w->List3->item(1)->setCheckState(Qt::Checked);  // 101 租金
  w->txtNY[0]->setText("202604");
  w->txtNY[1]->setText("202605");
  w->工作表名.clear();
  EXPECT_TRUE(w->按单元统计({"0001"}));
  EXPECT_EQ(w->工作表名, name);
  EXPECT_FALSE(exists(name));
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 历年欠), "700.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 当月应收), "120.00");
  // Without receivable rows: the owners' amounts alone, and the
  // empty table is left.
  t.db().exec("DELETE FROM WYZJ");
  EXPECT_TRUE(w->按单元统计({"0001"}));
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 历年欠), "700.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 收历年), "200.00");
  EXPECT_EQ(w->Grd单元->TextMatrix(2, 当月应收), "");
  EXPECT_TRUE(exists(name));
}

TEST_F(OlderMonthlyWindow, BuildingPageRefusalsInItsOwnWords) {
  w->SSTab1->setCurrentIndex(1);
  w->cbo小区[1]->setCurrentIndex(0);
  ASSERT_GE(w->lst楼->count(), 2);
  w->List3->item(0)->setCheckState(Qt::Checked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择楼号", vbOK, "月报表");
    w->cmd统计_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Grd楼->Rows(), 1);
  // A refused run still reports its elapsed time.
  EXPECT_TRUE(w->panelText(6).startsWith("统计完成!耗时")) << w->panelText(6).toStdString();
  EXPECT_TRUE(w->panelText(6).endsWith("秒"));
  w->setPanelText(6, QString());
  w->lst楼->item(1)->setCheckState(Qt::Checked);
  w->List3->item(0)->setCheckState(Qt::Unchecked);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目", vbOK, 程序名());
    w->cmd统计_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Grd楼->Rows(), 1);
  EXPECT_TRUE(w->panelText(6).startsWith("统计完成!耗时")) << w->panelText(6).toStdString();
}

TEST_F(OlderMonthlyWindow, ProjectPageRefusalStillReportsTheTime) {
  w->SSTab1->setCurrentIndex(2);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目！", vbOK, "系统提示");
    w->cmd统计_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w->panelText(6).startsWith("统计完成!耗时")) << w->panelText(6).toStdString();
  EXPECT_TRUE(w->panelText(6).endsWith("秒"));
}

// Without a ticked office the older report refuses nothing: it lays out the
// month rows, copies no receivable and reports the missing work table in its
// error box; the months stay without figures and the run is not reported
// complete.
TEST_F(OlderMonthlyWindow, ProjectPageWithoutAnOfficeShowsTheMonthsAndTheMissingTable) {
  FixedClock clock(QDateTime(QDate(2024, 1, 31), QTime(10, 19, 3)));
  w->SSTab1->setCurrentIndex(2);
  w->txtNY[0]->setText("202311");
  w->txtNY[1]->setText("202402");
  w->List3->item(0)->setCheckState(Qt::Checked);
  {
    MsgBoxScript boxes;
    boxes.expect("-2147217865 统计表ZJTJ_20240131101903不存在：没有勾选的管理项目", vbOK, 程序名());
    w->cmd统计_Click();
    EXPECT_TRUE(boxes.done());
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  }
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 6);
  const QStringList months{"202311", "202312", "202401", "202402", "202403"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r)) << r;
    EXPECT_EQ(g.TextMatrix(r, 1), months[r - 1]) << r;
    EXPECT_EQ(g.TextMatrix(r, 2), "") << r;
  }
  // The matrix's box ends the run normally, so the status line gives its time.
  EXPECT_TRUE(w->panelText(6).startsWith("统计完成!耗时")) << w->panelText(6).toStdString();
  EXPECT_TRUE(w->panelText(6).endsWith("秒"));
}

// The older copy copies its run into a work table named by the run's start,
// as the newer one does, and drops it when the matrix is done.
TEST_F(OlderMonthlyWindow, ARunCopiesIntoItsWorkTableAndDropsIt) {
  FixedClock clock(QDateTime(QDate(2024, 1, 31), QTime(10, 19, 3)));
  auto exists = [](const QString& table) { return 工作表存在(数据库连接, table); };
  // A table left under the run's name goes before the copy.
  t.db().exec("CREATE TABLE ZJTJ_20240131101903 (ZJ_je NUMERIC)");
  // A receivable in scope, so that the run makes its figures.
  contract(t.db(), "HT-1", "甲公司", "01", {u1});
  receivable(t.db(), "HT-1", w->List3->item(0)->text().section(' ', 0, 0), "202312", "100");
  w->SSTab1->setCurrentIndex(2);
  w->txtNY[0]->setText("202311");
  w->txtNY[1]->setText("202402");
  w->List3->item(0)->setCheckState(Qt::Checked);
  ASSERT_GT(w->List1->count(), 0);
  w->List1->item(0)->setCheckState(Qt::Checked);
  MsgBoxScript boxes;
  w->cmd统计_Click();
  EXPECT_EQ(w->工作表名, "ZJTJ_20240131101903");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 当月应收), "100.00");
  EXPECT_FALSE(exists("ZJTJ_20240131101903"));
}

TEST_F(OlderMonthlyWindow, PrintFontAndCompletionOnlyForAPrintMade) {
  EXPECT_EQ(w->报表字体.family(), "微软雅黑");
  EXPECT_EQ(w->报表字体.pointSize(), 9);
  int printed = 0;
  w->打印器 = [&](FlexGrid& grid, const 报表打印参数& p) {
    ++printed;
    EXPECT_EQ(&grid, w->Grd楼);
    EXPECT_EQ(p.BodyFontName, "微软雅黑");
    EXPECT_FLOAT_EQ(p.BodyFontSize, 9);
    return false;  // the printer failed
  };
  w->SSTab1->setCurrentIndex(1);
  // No current charge item: the title cannot be formed, nothing is printed.
  {
    MsgBoxScript boxes;
    boxes.expect(errorBoxText("%1 %2", 5, "无效的过程调用或参数"), vbOK, 程序名());
    w->cmd打印_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(w->panelText(6), "");  // a print that was refused is not reported done
  w->setPanelText(6, QString());
  w->List3->setCurrentRow(0);
  w->cmd打印_Click();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(w->panelText(6), "");  // nor one the printer failed
  w->打印器 = [&](FlexGrid&, const 报表打印参数&) { return ++printed > 0; };
  w->cmd打印_Click();
  EXPECT_EQ(printed, 2);
  EXPECT_EQ(w->panelText(6), "输出到打印机完成");
}

// The office lists: the department's commercial offices, then the
// commercial offices granted to the clerk, an office that is both listed
// twice; with the special review right every commercial office once and no
// granted one.
TEST(OlderMonthlyOffices, TheDepartmentsThenTheGrantedCommercialOffices) {
  TestDatabase t;
  Database& db = t.db();
  office(db, "Q1", "一");
  office(db, "Q2", "二");
  office(db, "Q3", "三", "");
  office(db, "Q4", "四", "");
  db.exec("UPDATE 设置管理处 SET 商用物业 = 0 WHERE GYD_DH = 'Q4'");
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'G1' WHERE GYD_DH IN ('Q2', 'Q3', 'Q4')");
  db.exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号) VALUES ('1001', 'dede', 'G1')");
  登录测试用户();
  数据库连接 = db;
  struct Case {
    bool special;
    QStringList lines;
  };
  // The granted offices come by the length of their code, then by name
  // (三 U+4E09 before 二 U+4E8C).
  for (const Case& k : {Case{false, {"Q1 一", "Q2 二", "Q3 三", "Q2 二"}}, Case{true, {"Q1 一", "Q2 二", "Q3 三"}}}) {
    专项审核权限 = k.special;
    Frm月报表 w;
    w.Form_Load();
    QStringList list1, picker0, picker1;
    for (int i = 0; i < w.List1->count(); ++i) list1 << w.List1->item(i)->text();
    for (int i = 0; i < w.cbo小区[0]->count(); ++i) picker0 << w.cbo小区[0]->itemText(i);
    for (int i = 0; i < w.cbo小区[1]->count(); ++i) picker1 << w.cbo小区[1]->itemText(i);
    EXPECT_EQ(list1, k.lines) << k.special;
    EXPECT_EQ(picker0, k.lines) << k.special;
    EXPECT_EQ(picker1, k.lines) << k.special;
    EXPECT_EQ(w.cbo小区[0]->currentIndex(), -1);
  }
  专项审核权限 = false;
  数据库连接 = Database();
}

// The print title is the current charge-item line without its first two
// characters, trimmed, and "月表报": a line of two characters gives the
// suffix alone, a longer code keeps its rest; a shorter line forms no title
// and prints nothing. The sub-title names the print title box as typed,
// also when it is empty, and the front page's grid is printed.
TEST_F(OlderMonthlyWindow, PrintTitleFromTheCurrentItemLineAndTheSubTitle) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('', ''), ('1', '')");
  w->Form_Load();
  w->resize(1000, 640);
  w->show();
  QApplication::processEvents();
  ASSERT_GE(w->List3->count(), 4);
  ASSERT_EQ(w->List3->item(0)->text(), " ");
  ASSERT_EQ(w->List3->item(1)->text(), "1 ");
  ASSERT_EQ(w->List3->item(3)->text(), "101 租金");
  user::clickTab(w->SSTab1, 1);
  std::vector<报表打印参数> seen;
  std::vector<FlexGrid*> grids;
  w->打印器 = [&](FlexGrid& g, const 报表打印参数& p) {
    seen.push_back(p);
    grids.push_back(&g);
    return true;
  };
  user::clickRow(w->List3, 0);
  {
    MsgBoxScript boxes;
    boxes.expect(errorBoxText("%1 %2", 5, "无效的过程调用或参数"), vbOK, 程序名());
    user::click(w->cmd打印);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(seen.empty());
  user::clickRow(w->List3, 1);
  user::click(w->cmd打印);
  user::clickRow(w->List3, 3);
  user::type(w->txt标题, "东区 ");
  user::clickTab(w->SSTab1, 2);
  user::click(w->cmd打印);
  ASSERT_EQ(seen.size(), 2u);
  const QString dates = " 统计日期：" + w->txtNY[0]->text() + " - " + w->txtNY[1]->text();
  EXPECT_EQ(seen[0].ReportTitle, "月表报");
  EXPECT_EQ(seen[0].SubTitle, "统计范围： 统计性质：按楼统计" + dates);
  EXPECT_EQ(grids[0], w->Grd楼);
  EXPECT_EQ(seen[1].ReportTitle, "1 租金月表报");
  EXPECT_EQ(seen[1].SubTitle, "统计范围：东区  统计性质：按管理项目统计" + dates);
  EXPECT_EQ(grids[1], w->MSFlexGrid1);
  for (const 报表打印参数& p : seen) {
    EXPECT_TRUE(p.LineAboveLast);
    EXPECT_TRUE(p.RowLines);
    EXPECT_FLOAT_EQ(p.SampleWidth, float(QFontMetrics(QFont("微软雅黑", 9)).horizontalAdvance("测试123") * 15));
    EXPECT_FLOAT_EQ(p.CellGap, p.SampleWidth / 9);
  }
  EXPECT_EQ(w->panelText(6), "输出到打印机完成");
}

// The font dialog gives the print font its name and size, nothing else: a
// bold choice prints in the plain font of that name and size, and
// the sample text is measured in it. A cancelled dialog changes nothing.
TEST_F(OlderMonthlyWindow, TheFontDialogSetsThePrintFontsNameAndSizeOnly) {
  w->resize(1000, 640);
  w->show();
  // A family the workstation holds in a bold style.
  QString family;
  for (const QString& f : QFontDatabase::families())
    for (const QString& style : QFontDatabase::styles(f))
      if (family.isEmpty() && QFontDatabase::bold(f, style)) family = f;
  ASSERT_FALSE(family.isEmpty());
  QFont picked;
  print_output::setDialogRunner([&](QDialog& d) {
    auto* f = qobject_cast<QFontDialog*>(&d);
    if (!f) return int(QDialog::Rejected);
    QFont choice(family, 14);
    choice.setBold(true);
    f->setCurrentFont(choice);
    f->accept();
    picked = f->selectedFont();
    return int(QDialog::Accepted);
  });
  user::click(w->Command1);
  print_output::setDialogRunner({});
  ASSERT_EQ(picked.pointSize(), 14);
  ASSERT_TRUE(picked.bold());  // the dialog gave more than a name and a size
  EXPECT_EQ(w->报表字体.family(), picked.family());
  EXPECT_EQ(w->报表字体.pointSize(), 14);
  EXPECT_FALSE(w->报表字体.bold());
  std::optional<报表打印参数> printed;
  w->打印器 = [&](FlexGrid&, const 报表打印参数& p) {
    printed = p;
    return true;
  };
  user::clickRow(w->List3, 0);
  user::click(w->cmd打印);
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(printed->BodyFontName, picked.family());
  EXPECT_FLOAT_EQ(printed->BodyFontSize, 14);
  const QFont plain(picked.family(), 14);
  EXPECT_FLOAT_EQ(printed->SampleWidth, float(QFontMetrics(plain).horizontalAdvance("测试123") * 15));
  // Cancelled: the print font stays.
  print_output::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
  user::click(w->Command1);
  print_output::setDialogRunner({});
  EXPECT_EQ(w->报表字体.family(), picked.family());
  EXPECT_EQ(w->报表字体.pointSize(), 14);
}

// A month box selects its whole month when it takes the focus; a click into
// the box that has the focus places the cursor and selects nothing.
TEST_F(OlderMonthlyWindow, AMonthBoxSelectsItsMonthOnlyWhenItTakesTheFocus) {
  w->resize(1000, 640);
  w->show();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
  QLineEdit* box = w->txtNY[0];
  box->setText("20240");
  box->deselect();
  w->txtNY[1]->setFocus();  // the focus stands elsewhere
  QApplication::processEvents();
  ASSERT_FALSE(box->hasFocus());
  const QPoint inside(4, box->height() / 2);
  box->setFocus(Qt::MouseFocusReason);  // what the platform's press does before the box sees it
  sendClick(box, inside);
  ASSERT_TRUE(box->hasFocus());
  EXPECT_EQ(box->selectedText(), "20240");
  sendClick(box, inside);
  EXPECT_TRUE(box->selectedText().isEmpty());
  EXPECT_EQ(box->cursorPosition(), 0);
  // Typing now goes in where the cursor stands.
  user::typeKeys("1");
  EXPECT_EQ(box->text(), "120240");
}

// The month boxes take a text of any length: one of seven characters is
// not cut to a month but refused by the run's check, the focus in its box.
TEST_F(OlderMonthlyWindow, ALongerMonthTextIsRefusedNotCut) {
  w->resize(1000, 640);
  w->show();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
  user::clickTab(w->SSTab1, 2);
  user::type(w->txtNY[0], "2024011");
  user::type(w->txtNY[1], "202402");
  EXPECT_EQ(w->txtNY[0]->text(), "2024011");
  MsgBoxScript boxes;
  boxes.expect("非法年月设置", vbOK, "月报表");
  user::click(w->cmd统计);
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->txtNY[0]->hasFocus());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->panelText(6), "");
}

// The report window fills the work area whenever it becomes active; the
// older copy is left at its size.
TEST_F(OlderMonthlyWindow, OnlyTheNewerWindowMaximisesWhenActivated) {
  QMdiArea area;
  area.resize(1400, 900);
  auto* newer = new Frm月报表New;
  QMdiSubWindow* newerSub = area.addSubWindow(newer);
  newer->Form_Load();
  auto* older = new Frm月报表;
  QMdiSubWindow* olderSub = area.addSubWindow(older);
  older->Form_Load();
  area.show();
  for (QMdiSubWindow* sub : {newerSub, olderSub}) {
    for (QMdiSubWindow* other : {newerSub, olderSub}) other->showNormal();
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
  }
  area.setActiveSubWindow(olderSub);
  QApplication::processEvents();
  EXPECT_FALSE(olderSub->isMaximized());
  area.setActiveSubWindow(newerSub);
  QApplication::processEvents();
  EXPECT_TRUE(newerSub->isMaximized());
}

// A receivable row without billing month stops the older report's matrix:
// its own box (the run-time error's number and text), the month rows keep
// only their months and no closing row is written; the newer report reads
// such a row as billed before every year and reports as before.
TEST_F(OlderMonthlyWindow, ARowWithoutBillingMonthStopsTheOlderMatrixInItsOwnBox) {
  contract(t.db(), "HT-1", "甲公司", "01", {u1});
  receivable(t.db(), "HT-1", "101", "202605", "100");
  receivable(t.db(), "HT-1", "101", QString(), "7");
  auto run = [&](Frm月报表New& win) {
    win.SSTab1->setCurrentIndex(1);
    win.cbo小区[1]->setCurrentIndex(0);
    win.lst楼->item(1)->setCheckState(Qt::Checked);
    win.List3->item(1)->setCheckState(Qt::Checked);  // 101 租金
    win.txtNY[0]->setText("202604");
    win.txtNY[1]->setText("202605");
    win.cmd统计->click();
  };
  {
    MsgBoxScript boxes;
    boxes.expect("94 无效使用 Null", vbOK, 程序名());
    run(*w);
    EXPECT_TRUE(boxes.done());
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  }
  const FlexGrid& g = *w->Grd楼;
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 1), "202604");
  EXPECT_EQ(g.TextMatrix(2, 1), "202605");
  EXPECT_EQ(g.TextMatrix(3, 1), "202606");
  for (int r = 1; r <= 3; ++r)
    for (int c = 历年欠; c < 列数; ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r << " " << c;
  // The stopped run leaves its work table; the newer window's run of the
  // same second would meet it.
  EXPECT_TRUE(工作表存在(数据库连接, w->工作表名));
  删除工作表(t.db(), w->工作表名);

  Frm月报表New newer;
  newer.Form_Load();
  {
    MsgBoxScript boxes;
    run(newer);
    EXPECT_TRUE(boxes.done());
  }
  const FlexGrid& n = *newer.Grd楼;
  ASSERT_EQ(n.Rows(), 4);
  EXPECT_EQ(n.TextMatrix(2, 当月应收), "100.00");
  EXPECT_EQ(n.TextMatrix(2, 历年欠), "7.00");
  EXPECT_EQ(n.TextMatrix(3, 年月), "结余/合计");
}

// An amount the figures cannot hold stops the matrix at the month it meets
// it: the months before keep their rows, no closing row is made.
TEST(OlderMonthlyMatrix, AnOverflowKeepsTheMonthsComputedBeforeIt) {
  const QString half = Money::fromRaw(Money::kMaxRaw / 2 + 10000).rounded(2).toPlainString();
  const std::vector<应收分组> groups = {row("202605", half), row("202606", half)};
  try {
    (void)月报矩阵(groups, 月份序列(202605, 202607));
    FAIL() << "no failure";
  } catch (const 月报矩阵失败& e) {
    EXPECT_EQ(e.错误号, 6);
    EXPECT_EQ(e.说明, "溢出");
    ASSERT_EQ(e.已算.size(), 1u);
    EXPECT_EQ(e.已算[0].月份, "202605");
    EXPECT_EQ(e.已算[0].文本(当月应收), Money::parse(half)->rounded(2).toString2());
  }
  // With amounts given per month (the unit report's owners), the months
  // after the failure keep those amounts alone.
  std::vector<月份数字> given(3);
  for (auto& f : given) f[历年欠] = *Money::parse("12.5"), f[收历年] = *Money::parse("2");
  try {
    (void)月报矩阵(groups, 月份序列(202605, 202607), {}, given);
    FAIL() << "no failure";
  } catch (const 月报矩阵失败& e) {
    ASSERT_EQ(e.已算.size(), 3u);
    EXPECT_FALSE(e.已算[0].仅起始值);
    EXPECT_EQ(e.已算[0].文本(当月应收), Money::parse(half)->rounded(2).toString2());
    for (size_t i = 1; i < 3; ++i) {
      EXPECT_TRUE(e.已算[i].仅起始值);
      EXPECT_EQ(e.已算[i].月份, QString::number(202605 + int(i)));
      EXPECT_EQ(e.已算[i].文本(历年欠), "12.50");
      EXPECT_EQ(e.已算[i].文本(收历年), "2.00");
      EXPECT_EQ(e.已算[i].文本(当月应收), "");
    }
  }
  // Without NULL billing months the flag changes nothing.
  const auto ok = 月报矩阵({row("202605", "1")}, {202605}, {}, {}, true);
  ASSERT_TRUE(ok);
  EXPECT_EQ((*ok)[0].文本(当月应收), "1.00");
}

// The unit report writes the owners' amounts into 历年欠 and 收历年 of each
// month before the matrix runs: months the matrix does not reach keep them.
TEST_F(OlderMonthlyWindow, MonthsTheMatrixDoesNotReachKeepTheOwnersAmounts) {
  w->cbo小区[0]->setCurrentIndex(0);
  w->cbo楼->setCurrentIndex(0);
  w->lst单元->item(0)->setCheckState(Qt::Checked);
  w->txtNY[0]->setText("202604");
  w->txtNY[1]->setText("202605");
  FlexGrid& g = *w->Grd单元;
  struct Case {
    const char* name;
    QString cny;  // of an extra owner receivable row; "-" for none
    QString box;  // the matrix's box, empty for none
  };
  const Case cases[] = {
      {"no receivable row", "-", ""},
      {"a row without billing month", QString(), "94 无效使用 Null"},
  };
  opening(o1, "10", "0001", "123456789012.00");
  w->List3->item(0)->setCheckState(Qt::Checked);  // 10 管理费 alone
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run in a second of its own: an empty run leaves its work table.
    FixedClock clock(QDateTime(QDate(2024, 1, 31), QTime(10, 19, int(&c - cases))));
    if (c.cny != "-")
      t.db().exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, FWXZ_DH, ZJ_CNY, ZJ_JE) VALUES (?, '10', '0001', ?, 5)",
                  {o1, c.cny.isNull() ? QVariant() : QVariant(c.cny)});
    MsgBoxScript boxes;
    if (!c.box.isEmpty()) boxes.expect(c.box, vbOK, 程序名());
    EXPECT_EQ(w->按单元统计({"0001"}), c.box.isEmpty());
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(g.Rows(), 4);
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(g.TextMatrix(r, 历年欠), "123456789082.00") << r;  // with the item of 70.00
      EXPECT_EQ(g.TextMatrix(r, 收历年), "0.00") << r;
      for (int col = 上年欠; col < 列数; ++col) {
        if (col == 收历年) continue;
        EXPECT_EQ(g.TextMatrix(r, col), "") << r << " " << col;
      }
    }
    EXPECT_EQ(g.TextMatrix(3, 年月), "202606");
  }
}

// The two matrix procedures read the months from the rows their builder laid
// out (not from the month boxes) and differ in the widths and the bar: 统计
// fits every month row, 小区统计 only the closing row and ends the bar full.
TEST_F(OlderMonthlyWindow, TheTwoMatrixProceduresFillTheLaidOutMonths) {
  auto layOut = [](FlexGrid& g) {
    g.setRows(1);
    g.AddItem({"1", "202404"});
    g.AddItem({"2", "202405"});
    g.AddItem({"3", "202406"});
    g.AddItem({"4", "202407"});  // the trailing row
    for (int c = 0; c < g.Cols(); ++c) g.setColWidth(c, 2000);
  };
  w->报表字体.setPointSize(20);
  w->txtNY[0]->setText("201001");  // the boxes are not read
  w->txtNY[1]->setText("201001");
  // Two rows whose month figures cancel out in the closing row: a width that
  // fits them comes from the month rows alone.
  const Frm月报表::月报输入 input{{row("202405", "123456789.50", "202405"), row("202406", "-123456789.50", "202406")},
                                  {}};
  FlexGrid& building = *w->Grd楼;
  layOut(building);
  w->ProgressBar1->setValue(40);
  ASSERT_TRUE(w->统计(building, input));
  EXPECT_EQ(building.TextMatrix(1, 当月应收), "0.00");
  EXPECT_EQ(building.TextMatrix(2, 当月应收), "123456789.50");
  EXPECT_EQ(building.TextMatrix(2, 收当月), "123456789.50");
  EXPECT_EQ(building.TextMatrix(3, 当月应收), "-123456789.50");
  EXPECT_EQ(building.TextMatrix(4, 年月), "结余/合计");
  EXPECT_EQ(building.TextMatrix(4, 当月应收), "0.00");
  EXPECT_EQ(w->ProgressBar1->value(), 40);  // 统计 leaves the bar alone
  const int fitted = building.ColWidth(当月应收);

  FlexGrid& office = *w->MSFlexGrid1;
  layOut(office);
  const int before = office.ColWidth(当月应收);
  ASSERT_TRUE(w->小区统计(office, input));
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(office.RowTexts(r).mid(1), building.RowTexts(r).mid(1)) << r;
  EXPECT_EQ(w->ProgressBar1->value(), 100);
  const QFontMetrics fm(w->报表字体);
  EXPECT_GE(fitted, fm.horizontalAdvance("123456789.50") * FlexGrid::kTwipsPerPixel);
  EXPECT_GT(fm.horizontalAdvance("-123456789.50") * FlexGrid::kTwipsPerPixel, before);
  EXPECT_EQ(office.ColWidth(当月应收), before);  // "0.00" of the closing row fits already
  EXPECT_GE(office.ColWidth(年月), fm.horizontalAdvance("结余/合计") * FlexGrid::kTwipsPerPixel);

  // Nothing read: the laid-out rows stay as they are.
  layOut(office);
  ASSERT_TRUE(w->小区统计(office, {}));
  EXPECT_EQ(office.TextMatrix(2, 当月应收), "");
  EXPECT_EQ(office.TextMatrix(4, 年月), "202407");
}

// The run does not yield before its builder: a tick still waiting in the
// window's queue when 统计 is pressed is not seen by that run.
TEST_F(OlderMonthlyWindow, TheRunTakesNoPendingMessagesBeforeItsBuilder) {
  w->SSTab1->setCurrentIndex(1);
  w->cbo小区[1]->setCurrentIndex(0);
  ASSERT_GE(w->lst楼->count(), 2);
  w->List3->item(0)->setCheckState(Qt::Checked);
  QApplication::processEvents();
  QMetaObject::invokeMethod(
      w, [this] { w->lst楼->item(1)->setCheckState(Qt::Checked); }, Qt::QueuedConnection);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择楼号", vbOK, "月报表");
    w->cmd统计->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Grd楼->Rows(), 1);
  QApplication::processEvents();
  EXPECT_EQ(w->lst楼->item(1)->checkState(), Qt::Checked);  // it lands afterwards
}

// A month row whose month is no number stops the matrix in its own box: the
// rows before it keep their figures, no closing row is made. Without any
// receivable the run ends before it reads a month.
TEST_F(OlderMonthlyWindow, AMonthThatIsNoNumberStopsTheMatrix) {
  FlexGrid& g = *w->Grd楼;
  auto layOut = [&g] {
    g.setRows(1);
    g.AddItem({"1", "202404"});
    g.AddItem({"2", "2024五"});
    g.AddItem({"3", "202406"});
    g.AddItem({"4", "202407"});
  };
  layOut();
  const Frm月报表::月报输入 input{{row("202404", "50.00")}, {}};
  {
    MsgBoxScript boxes;
    boxes.expect("13 类型不匹配", vbOK, 程序名());
    EXPECT_FALSE(w->统计(g, input));
    EXPECT_TRUE(boxes.done());
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  }
  EXPECT_EQ(g.TextMatrix(1, 当月应收), "50.00");
  EXPECT_EQ(g.TextMatrix(2, 年月), "2024五");
  EXPECT_EQ(g.TextMatrix(2, 当年欠), "");
  EXPECT_EQ(g.TextMatrix(3, 当年欠), "");
  EXPECT_EQ(g.TextMatrix(4, 年月), "202407");
  // The unit page's owner amounts stay in the rows the matrix did not reach.
  layOut();
  月份数字 owners{};
  owners[历年欠] = Money::parse("10.00").value();
  owners[收历年] = Money::parse("1.00").value();
  {
    MsgBoxScript boxes;
    boxes.expect("13 类型不匹配", vbOK, 程序名());
    EXPECT_FALSE(w->统计(g, {{row("202404", "50.00")}, {owners, owners, owners}}));
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(g.TextMatrix(1, 历年欠), "10.00");
  EXPECT_EQ(g.TextMatrix(1, 当月应收), "50.00");
  EXPECT_EQ(g.TextMatrix(2, 年月), "2024五");
  EXPECT_EQ(g.TextMatrix(2, 历年欠), "10.00");
  EXPECT_EQ(g.TextMatrix(3, 收历年), "1.00");
  EXPECT_EQ(g.TextMatrix(3, 当年欠), "");
  EXPECT_EQ(g.TextMatrix(4, 年月), "202407");
  layOut();
  MsgBoxScript none;
  EXPECT_TRUE(w->统计(g, {}));
  EXPECT_TRUE(none.calls().empty());
  EXPECT_EQ(g.TextMatrix(1, 当月应收), "");
}

// A project-page matrix that stops in its error box leaves its grid painting
// again: the cells it wrote show, not the picture of the run before.
TEST_F(OlderMonthlyWindow, AStoppedProjectMatrixLeavesItsGridPainting) {
  FlexGrid& g = *w->MSFlexGrid1;
  g.setRows(1);
  g.AddItem({"1", "202404"});
  g.AddItem({"2", "2024五"});
  g.AddItem({"3", "202406"});
  MsgBoxScript boxes;
  boxes.expect("13 类型不匹配", vbOK, 程序名());
  EXPECT_FALSE(w->小区统计(g, {{row("202404", "50.00")}, {}}));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(g.TextMatrix(1, 当月应收), "50.00");
  EXPECT_TRUE(g.Redraw());
}

// The older report measures a settlement month by number against the billing
// month where its rules do so: a row billed "9" (before every year), paid in
// the month and settled in 202401, still owed at the start of 202605 there;
// the newer report compares the month texts ("9" after "202401") and counts
// it only as received.
TEST_F(OlderMonthlyWindow, ASettlementMonthByNumberKeepsTheOlderRowOwed) {
  contract(t.db(), "HT-1", "甲公司", "01", {u1});
  receivable(t.db(), "HT-1", "101", "9", "100", QDate(2026, 5, 10), QVariant(), QDate(2024, 1, 15));
  t.db().exec("UPDATE WYZJ SET ZJ_TZRQ = ? WHERE ZJ_CNY = '9'", {QDate(2026, 4, 20)});
  auto run = [&](Frm月报表New& win) {
    win.SSTab1->setCurrentIndex(1);
    win.cbo小区[1]->setCurrentIndex(0);
    win.lst楼->item(1)->setCheckState(Qt::Checked);
    win.List3->item(1)->setCheckState(Qt::Checked);  // 101 租金
    win.txtNY[0]->setText("202605");
    win.txtNY[1]->setText("202605");
    MsgBoxScript boxes;
    win.cmd统计->click();
    EXPECT_TRUE(boxes.done());
  };
  run(*w);
  const FlexGrid& g = *w->Grd楼;
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 历年欠), "100.00");
  EXPECT_EQ(g.TextMatrix(1, 收历年), "100.00");
  EXPECT_EQ(g.TextMatrix(1, 溢收), "100.00");
  EXPECT_EQ(g.TextMatrix(2, 历年欠), "0.00");  // 100 owed less 100 received

  Frm月报表New newer;
  newer.Form_Load();
  run(newer);
  const FlexGrid& n = *newer.Grd楼;
  ASSERT_EQ(n.Rows(), 3);
  EXPECT_EQ(n.TextMatrix(1, 历年欠), "0.00");
  EXPECT_EQ(n.TextMatrix(1, 收历年), "100.00");
  EXPECT_EQ(n.TextMatrix(2, 历年欠), "-100.00");
}

// The building list's tooltip shows its current line whether the line was
// clicked or reached with the arrow keys.
TEST_F(OlderMonthlyWindow, TheBuildingListsTooltipFollowsItsCurrentLine) {
  using namespace user;
  w->show();
  clickTab(w->SSTab1, 1);
  choose(w->cbo小区[1], "01 ");
  ASSERT_EQ(w->lst楼->count(), 2);
  clickRow(w->lst楼, 1);
  EXPECT_EQ(w->lst楼->toolTip(), "中心A座");
  press(Qt::Key_Up);
  EXPECT_EQ(w->lst楼->currentRow(), 0);
  EXPECT_EQ(w->lst楼->toolTip(), "(所有)");
  // A click on the line already current shows it again.
  w->lst楼->setToolTip(QString());
  clickRow(w->lst楼, 0);
  EXPECT_EQ(w->lst楼->toolTip(), "(所有)");
}

// The older matrix drops its work table only after it made the figures: a
// table without rows, or a run stopped in the matrix's box, stays in the
// database.
TEST_F(OlderMonthlyWindow, AnEmptyOrStoppedRunLeavesItsWorkTable) {
  FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 0)));
  auto exists = [](const QString& table) { return 工作表存在(数据库连接, table); };
  contract(t.db(), "HT-1", "甲公司", "01", {u1});
  auto run = [&] {
    w->SSTab1->setCurrentIndex(1);
    w->cbo小区[1]->setCurrentIndex(0);
    w->lst楼->item(1)->setCheckState(Qt::Checked);
    w->List3->item(1)->setCheckState(Qt::Checked);  // 101 租金
    w->txtNY[0]->setText("202604");
    w->txtNY[1]->setText("202605");
    w->cmd统计->click();
  };
  // No receivable of the contract: the month rows keep their months alone.
  {
    MsgBoxScript boxes;
    run();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->工作表名, "ZJTJ20260601080000");
  EXPECT_EQ(w->Grd楼->TextMatrix(1, 历年欠), "");
  EXPECT_TRUE(exists("ZJTJ20260601080000"));
  // A row without its billing month stops the matrix.
  receivable(t.db(), "HT-1", "101", "202605", "100");
  receivable(t.db(), "HT-1", "101", QString(), "7");
  clock.set(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 1)));
  {
    MsgBoxScript boxes;
    boxes.expect("94 无效使用 Null", vbOK, 程序名());
    run();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(exists("ZJTJ20260601080001"));
  // A run that makes its figures drops its table.
  t.db().exec("DELETE FROM WYZJ WHERE ZJ_CNY IS NULL");
  clock.set(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 2)));
  {
    MsgBoxScript boxes;
    run();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Grd楼->TextMatrix(2, 当月应收), "100.00");
  EXPECT_FALSE(exists("ZJTJ20260601080002"));
  for (const char* table : {"ZJTJ20260601080000", "ZJTJ20260601080001"}) 删除工作表(t.db(), table);
}
