/*
 * Runs a set of calculators over hand-written receivable rows and checks the amount that each one
 * returns. The rows give dates as stored text; the main test turns each into a year-month with
 * 日期月, fills one 应收参数 and passes it with the parsed 报表月份 to each listed calculator. The two
 * smaller tests cover those conversions on their own, since the main test relies on both.
 */
#include <gtest/gtest.h>

#include <map>

#include "reports/monthly_b/column_calculators.h"

using namespace reports::monthly_b;

namespace {

using Calc = Money (*)(const 应收参数&, const 报表月份&);

// Pairs each function with the name used in Case::gives. The name is the lookup key, so it must
// match the spelling there exactly, and a calculator missing from this list is not checked. The
// list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::pair<QString, Calc>>& calculators() {
  using namespace 计算;
  static const std::vector<std::pair<QString, Calc>> all = {
      {"当月调整", 当月调整},       {"当月应收", 当月应收},       {"当年累计应收", 当年累计应收},
      {"前年前旧欠应收", 前年前旧欠应收}, {"前年旧欠应收", 前年旧欠应收}, {"去年旧欠应收", 去年旧欠应收},
      {"收当月", 收当月},           {"收当年", 收当年},           {"收前年前旧欠", 收前年前旧欠},
      {"收前年旧欠", 收前年旧欠},   {"收去年旧欠", 收去年旧欠},   {"预收", 预收},
      {"预收转入", 预收转入},       {"预收余额", 预收余额},       {"当年累计数", 当年累计数},
      {"前年前旧欠累计", 前年前旧欠累计}, {"前年旧欠累计", 前年旧欠累计}, {"去年旧欠累计", 去年旧欠累计},
      {"旧欠退款累计", 旧欠退款累计}, {"账面累计实收", 账面累计实收}, {"溢收累计", 溢收累计},
  };
  return all;
}

// Rows are filled by position and the five dates share one type, so two swapped dates still
// compile and describe another row. They go to R, S, A, P and K in the order declared.
struct Case {
  const char* what;
  const char* month;  // report month
  const char* cny;
  // dates as stored, empty when not set
  const char* bd;
  const char* jz;
  const char* tz;
  const char* sk;
  const char* tk;
  // calculators giving the amount; a leading '-' for minus the amount;
  // every calculator not named gives 0
  std::vector<const char*> gives;
};

// Neighbouring rows often differ in one date, which shows what that date decides. Settled
// 2024-02-29 and paid in March, a 202403 row counts as collected but not as 当月应收; unpaid but
// adjusted 2024-04-10, it is due again; paid and adjusted 2024-03-10, it also gives 溢收累计.
const std::vector<Case> kCases = {
    {"billed in the month, unpaid", "202403", "202403", "", "", "", "", "", {"当月应收", "当年累计应收"}},
    {"billed and paid in the month", "202403", "202403", "", "", "", "2024-03-15 00:00:00", "",
     {"当月应收", "当年累计应收", "收当月", "当年累计数", "账面累计实收"}},
    {"billed in the month, paid the month before", "202403", "202403", "", "", "", "2024-02-20 00:00:00", "",
     {"当月应收", "当年累计应收", "预收转入", "当年累计数", "账面累计实收"}},
    {"billed later, paid in the month", "202403", "202405", "", "", "", "2024-03-02 00:00:00", "",
     {"预收", "预收余额", "账面累计实收"}},
    {"earlier this year, paid January, refunded in the month", "202403", "202402", "", "", "", "2024-01-10 00:00:00",
     "2024-03-05 00:00:00", {"当年累计应收", "-收当年"}},
    {"earlier this year, paid and refunded in the month", "202403", "202402", "", "", "", "2024-03-01 00:00:00",
     "2024-03-20 00:00:00", {"当年累计应收"}},
    {"earlier this year, paid in the month", "202403", "202401", "", "", "", "2024-03-01 00:00:00", "",
     {"当年累计应收", "收当年", "当年累计数", "账面累计实收"}},
    {"last year, unpaid", "202403", "202311", "", "", "", "", "", {"去年旧欠应收"}},
    {"year before last, unpaid", "202403", "202212", "", "", "", "", "", {"前年旧欠应收"}},
    {"older, unpaid", "202403", "202112", "", "", "", "", "", {"前年前旧欠应收"}},
    {"last year, paid last year", "202403", "202311", "", "", "", "2023-12-01 00:00:00", "", {}},
    {"year before last, paid in the month", "202403", "202201", "", "", "", "2024-03-09 00:00:00", "",
     {"前年旧欠应收", "收前年旧欠", "前年旧欠累计", "账面累计实收"}},
    {"older, paid in February", "202403", "202012", "", "", "", "2024-02-09 00:00:00", "",
     {"前年前旧欠应收", "前年前旧欠累计", "账面累计实收"}},
    {"last year, paid February, refunded in the month", "202403", "202311", "", "", "", "2024-02-01 00:00:00",
     "2024-03-01 00:00:00", {"去年旧欠应收", "-收去年旧欠"}},
    {"last year, paid last year, refunded February", "202403", "202310", "", "", "", "2023-12-05 00:00:00",
     "2024-02-03 00:00:00", {"旧欠退款累计", "-账面累计实收"}},
    {"later month, paid earlier and refunded in the month", "202403", "202406", "", "", "", "2024-02-01 00:00:00",
     "2024-03-11 00:00:00", {"-预收", "-账面累计实收", "账面累计实收"}},
    {"only an adjustment date", "202403", "202403", "", "", "2024-03-10 00:00:00", "", "", {}},
    {"only a settlement date, paid in the month", "202403", "202403", "", "2024-02-29 00:00:00", "",
     "2024-03-15 00:00:00", "", {"收当月", "当年累计数", "账面累计实收"}},
    {"settled before, adjusted after the month: still due", "202403", "202403", "", "2024-02-29 00:00:00",
     "2024-04-10 00:00:00", "", "", {"当月应收", "当年累计应收"}},
    {"settled before, adjusted in the month, paid: overpaid", "202403", "202403", "", "2024-02-29 00:00:00",
     "2024-03-10 00:00:00", "2024-03-15 00:00:00", "", {"收当月", "当年累计数", "账面累计实收", "溢收累计"}},
    {"adjusted in the month, settled in January", "202403", "202402", "", "2024-01-31 00:00:00",
     "2024-03-05 00:00:00", "", "", {"-当月调整"}},
    {"correction in the month", "202403", "202402", "2024-03-08 00:00:00", "", "", "", "",
     {"当月调整", "当年累计应收"}},
    {"correction after the month", "202403", "202403", "2024-04-08 00:00:00", "", "", "", "", {}},
    {"January: billed and paid in the month", "202401", "202401", "", "", "", "2024-01-05 00:00:00", "",
     {"当月应收", "当年累计应收", "收当月", "当年累计数", "账面累计实收"}},
    {"January: correction of December", "202401", "202312", "2024-01-05 00:00:00", "", "", "", "",
     {"去年旧欠应收"}},
    {"January: year before last is 2022", "202401", "202212", "", "", "", "", "", {"前年旧欠应收"}},
};

TEST(MonthlyBCalculators, EveryCalculatorOnEveryRow) {
  const Money amount = Money::parseOrZero("1234.5678");
  for (const Case& c : kCases) {
    const auto month = 报表月份::of(c.month);
    // Stops the whole test, because month is dereferenced below.
    ASSERT_TRUE(month) << c.what;
    应收参数 r;
    r.CNY = c.cny;
    r.ZJ_Je = amount;
    // An unset date stays an empty string, and 2024-03-15 becomes 202403, the same form as CNY.
    r.R = 日期月(c.bd);
    r.S = 日期月(c.jz);
    r.A = 日期月(c.tz);
    r.P = 日期月(c.sk);
    r.K = 日期月(c.tk);
    std::map<QString, Money> expected;
    for (const char* g : c.gives) {
      const QString name = QString::fromUtf8(g);
      // Entries add up, so a row naming both -账面累计实收 and 账面累计实收 expects 0 there.
      if (name.startsWith('-')) expected[name.mid(1)] -= amount;
      else expected[name] += amount;
    }
    // Looking up an unnamed calculator inserts a zero, so each row also checks which calculators
    // must stay at 0.
    for (const auto& [name, calc] : calculators())
      EXPECT_EQ(calc(r, *month).raw(), expected[name].raw()) << c.what << ": " << name.toStdString();
  }
}

TEST(MonthlyBCalculators, ReportMonthIsChecked) {
  // Six characters are not enough: 2024-3 and the full-width digits are refused, as are months 00
  // and 13.
  for (const char* bad : {"", "2024", "202413", "202400", "2024-3", "２０２４０３", "20240a"})
    EXPECT_FALSE(报表月份::of(QString::fromUtf8(bad))) << bad;
  const auto m = 报表月份::of("202403");
  ASSERT_TRUE(m);
  // Januaries of the report year and the two years before it. In the rows above, 202212 lies
  // between 202201 and 202301 and is 前年旧欠应收, while 202112 lies before 202201 and is 前年前旧欠应收.
  EXPECT_EQ(m->Y01, "202401");
  EXPECT_EQ(m->Y1_01, "202301");
  EXPECT_EQ(m->Y2_01, "202201");
}

TEST(MonthlyBCalculators, MonthOfStoredDates) {
  // The separators and the time of day make no difference to the month.
  EXPECT_EQ(日期月("2024-03-15 00:00:00"), "202403");
  EXPECT_EQ(日期月("2024-03-15T08:00:00.000"), "202403");
  EXPECT_EQ(日期月("20240315"), "202403");
  EXPECT_EQ(日期月(""), "");
}

}  // namespace
