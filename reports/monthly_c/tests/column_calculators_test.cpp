/*
 * Checks report C's column calculators one by one against a table of receivable rows. Each entry
 * becomes one row and one report month, and the test runs the whole calculator list over it,
 * comparing every result with the entry's map, where a missing name stands for 0. A calculator
 * that counts a row it should leave out therefore fails just like one that gives a wrong amount.
 * No database is involved, and the entries do not depend on each other.
 */
#include <gtest/gtest.h>

#include <map>

#include "reports/monthly_c/report_c.h"

using namespace reports::monthly_c;

namespace {

// One receivable row of 1130.00 with tax (1000.00 net unless given) and the
// months of its dates, and every calculator that gives it a non-zero amount
// for the report month; every other calculator must give 0.
struct Case {
  const char* what;
  const char* month;
  const char* cny;
  // The table fills these by position and they are all texts, so two dates in the wrong order
  // still compile. An empty text is a date that is not set.
  const char* bd = "";  // correction
  const char* jz = "";  // settlement
  const char* tz = "";  // adjustment
  const char* sk = "";  // paid
  const char* tk = "";  // refund
  // Keyed by the calculator's 名称. An empty map says that no calculator may count the row.
  std::map<std::string, const char*> expected;
  // Stands last so that entries can leave it out. The entry without a net amount passes 0, and so
  // expects the whole 1130 as tax and nothing in the net columns.
  const char* net = "1000";
};

// Whole amounts appear as 1130, net ones as 1000 and tax as 130. The billing year picks the
// arrears column: for June 2026, 202512 is 去年旧欠, 202412 前年旧欠 and 202312 前年前旧欠. Opposite effects
// can meet in one calculator: a correction in the month gives 当月调整 1130, the adjustment of a
// settled row -1130, and the entry with both expects nothing. In January the year begins with the
// report month, so a December bill is already last year's: corrected in the month it stays in
// 去年旧欠应收 and gives no 当月调整, unlike a March bill corrected in June.
const std::vector<Case> kCases = {
    // report month June 2026
    {"billed in the month, unpaid", "202606", "202606", "", "", "", "", "",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}}},
    {"billed and paid in the month", "202606", "202606", "", "", "", "202606", "",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}, {"收当月", "1000"}, {"当月税额", "130"}, {"当年累计数", "1000"},
      {"当年累计税额", "130"}, {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"billed, paid and refunded in the month", "202606", "202606", "", "", "", "202606", "202606",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}, {"收当月", "1000"}, {"当月税额", "130"}}},
    {"billed in March, paid and refunded in the month", "202606", "202603", "", "", "", "202606", "202606",
     {{"当年累计应收", "1130"}, {"当月税额", "130"}}},
    {"billed in March, paid in the month", "202606", "202603", "", "", "", "202606", "",
     {{"当年累计应收", "1130"}, {"收当年", "1000"}, {"当月税额", "130"}, {"当年累计数", "1000"}, {"当年累计税额", "130"},
      {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"billed last year, unpaid", "202606", "202512", "", "", "", "", "", {{"去年旧欠应收", "1130"}}},
    {"billed last year, paid in the month", "202606", "202512", "", "", "", "202606", "",
     {{"去年旧欠应收", "1130"}, {"收去年旧欠", "1000"}, {"当月税额", "130"}, {"当年累计税额", "130"},
      {"去年旧欠累计", "1000"}, {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"billed the year before last, paid in March", "202606", "202412", "", "", "", "202603", "",
     {{"前年旧欠应收", "1130"}, {"前年旧欠累计", "1000"}, {"当年累计税额", "130"}, {"账面累计实收", "1000"},
      {"账面累计实收税额", "130"}}},
    {"billed earlier still, paid in the month", "202606", "202312", "", "", "", "202606", "",
     {{"前年前旧欠应收", "1130"}, {"收前年前旧欠", "1000"}, {"当月税额", "130"}, {"前年前旧欠累计", "1000"},
      {"当年累计税额", "130"}, {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"billed and paid last year, refunded in April", "202606", "202512", "", "", "", "202511", "202604",
     {{"旧欠退款累计", "1000"}, {"账面累计实收", "-1000"}, {"账面累计实收税额", "-130"}}},
    {"billed after the month, paid in it", "202606", "202608", "", "", "", "202606", "",
     {{"预收", "1130"}, {"当月税额", "130"}, {"预收余额", "1130"}, {"当年累计税额", "130"}, {"账面累计实收", "1000"},
      {"账面累计实收税额", "130"}}},
    {"billed after the month, paid and refunded in it", "202606", "202608", "", "", "", "202606", "202606",
     {{"当月税额", "130"}}},
    {"billed in the month, paid before", "202606", "202606", "", "", "", "202605", "",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}, {"预收转入", "1130"}, {"当年累计数", "1000"},
      {"当年累计税额", "130"}, {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"billed in the month, paid before, refunded in it", "202606", "202606", "", "", "", "202605", "202606",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}, {"预收转入", "1130"}}},
    {"billed in the month, paid and refunded before", "202606", "202606", "", "", "", "202604", "202605",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}}},
    {"billed in March, corrected in the month", "202606", "202603", "202606", "", "", "", "",
     {{"当月调整", "1130"}, {"当年累计应收", "1130"}}},
    {"billed in March, corrected after the month", "202606", "202603", "202607", "", "", "", "", {}},
    {"billed last year, corrected after the month", "202606", "202512", "202607", "", "", "", "", {}},
    {"billed in March, settled in February, adjusted in the month", "202606", "202603", "", "202602", "202606", "", "",
     {{"当月调整", "-1130"}}},
    {"as before, corrected in the month too", "202606", "202603", "202606", "202602", "202606", "", "", {}},
    {"settlement date only, paid in the month", "202606", "202606", "", "202605", "", "202606", "",
     {{"收当月", "1000"}, {"当月税额", "130"}, {"当年累计数", "1000"}, {"当年累计税额", "130"},
      {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"adjustment date only", "202606", "202606", "", "", "202605", "", "", {}},
    {"settled, adjusted after the month", "202606", "202606", "", "202605", "202607", "", "",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}}},
    {"settled after its billing month, adjusted before the month", "202606", "202603", "", "202604", "202605", "", "",
     {{"当年累计应收", "1130"}}},
    {"settled, adjusted, paid in April: overpaid", "202606", "202605", "", "202605", "202606", "202604", "",
     {{"当月调整", "-1130"}, {"当年累计数", "1000"}, {"当年累计税额", "130"}, {"账面累计实收", "1000"},
      {"账面累计实收税额", "130"}, {"溢收累计", "1130"}}},
    {"overpaid but refunded in the month", "202606", "202605", "", "202605", "202606", "202604", "202606",
     {{"当月调整", "-1130"}, {"收当年", "-1000"}}},
    {"no net amount, paid in the month", "202606", "202606", "", "", "", "202606", "",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}, {"当月税额", "1130"}, {"当年累计税额", "1130"},
      {"账面累计实收税额", "1130"}},
     "0"},
    // report month January 2026
    {"January: billed and paid in the month", "202601", "202601", "", "", "", "202601", "",
     {{"当月应收", "1130"}, {"当年累计应收", "1130"}, {"收当月", "1000"}, {"当月税额", "130"}, {"当年累计数", "1000"},
      {"当年累计税额", "130"}, {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"January: billed in December, paid in the month", "202601", "202512", "", "", "", "202601", "",
     {{"去年旧欠应收", "1130"}, {"收去年旧欠", "1000"}, {"当月税额", "130"}, {"去年旧欠累计", "1000"},
      {"当年累计税额", "130"}, {"账面累计实收", "1000"}, {"账面累计实收税额", "130"}}},
    {"January: billed in December, corrected in the month", "202601", "202512", "202601", "", "", "", "",
     {{"去年旧欠应收", "1130"}}},
    {"January: billed in February, paid in the month", "202601", "202602", "", "", "", "202601", "",
     {{"预收", "1130"}, {"当月税额", "130"}, {"预收余额", "1130"}, {"当年累计税额", "130"}, {"账面累计实收", "1000"},
      {"账面累计实收税额", "130"}}},
    {"January: billed two years back, paid and refunded in the month", "202601", "202412", "", "", "", "202601",
     "202601", {{"前年旧欠应收", "1130"}, {"当月税额", "130"}}},
    {"January: billed and paid long ago, refunded in the month", "202601", "202311", "", "", "", "202512", "202601",
     {{"旧欠退款累计", "1000"}, {"收前年前旧欠", "-1000"}, {"账面累计实收", "-1000"}, {"账面累计实收税额", "-130"}}},
    {"January: billed in December, settled, adjusted in the month", "202601", "202512", "", "202512", "202601", "",
     "", {}},
};

TEST(MonthlyCCalculators, EveryCalculatorForEachKindOfRow) {
  for (const Case& c : kCases) {
    // The results of 报表月份::of and Money::parse are dereferenced unchecked, so every month and
    // amount in the table has to be valid.
    const 报表月份 m = *报表月份::of(c.month);
    // Filled by position in the member order of 应收行: amount and net, then correction, settlement,
    // adjustment, payment and refund. Reordering the dates there would put months under the wrong
    // date without a compile error.
    应收行 r{c.cny, *Money::parse("1130"), *Money::parse(c.net), c.bd, c.jz, c.tz, c.sk, c.tk};
    for (const 计算器& calc : 全部计算器()) {
      const auto it = c.expected.find(calc.名称);
      // For the unpaid bill of the month, 当月应收 and 当年累计应收 want 1130 and every other calculator
      // wants the default Money, zero.
      const Money want = it == c.expected.end() ? Money() : *Money::parse(it->second);
      // Compared as text, so a mismatch prints both amounts beside the entry and the calculator.
      EXPECT_EQ(calc.算(r, m).toString4().toStdString(), want.toString4().toStdString()) << c.what << ": " << calc.名称;
    }
    // Guards the table itself. A misspelled name is never looked up above, so the calculator it
    // meant is held to 0; if that calculator wrongly gave 0, the entry would pass unnoticed
    // without this loop.
    for (const auto& [name, value] : c.expected) {
      bool known = false;
      for (const 计算器& calc : 全部计算器()) known = known || name == calc.名称;
      EXPECT_TRUE(known) << c.what << ": no calculator " << name;
    }
  }
}

}  // namespace
