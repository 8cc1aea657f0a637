// The marks of app readings: comparisons against a tolerance of the distance
// times the rate (both bounds, zero or missing references, missing rates) and readings repeated
// within a month in the tenant and the upper-level grid.
#include "energy/app_reading_checks.h"

#include <gtest/gtest.h>

using namespace energy;

namespace {
std::optional<Money> rate(const char* t) {
  if (!*t) return std::nullopt;
  return 格值(t);
}
}  // namespace

TEST(AppReadingChecks, CellTextsGiveTheirLeadingNumber) {
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {{"", "0"}, {"abc", "0"}, {"12.5", "12.5"}, {"  7.25kWh", "7.25"}, {"-3.1", "-3.1"},
               {"10.", "10"}, {".5", "0.5"}, {"1.2.3", "1.2"}};
  for (const Case& c : cases) EXPECT_EQ(格值(c.text).toPlainString(), c.value) << c.text;
}

TEST(AppReadingChecks, ConsumptionWithinTheRateOfItsReference) {
  struct Case {
    const char* cur;
    const char* ref;
    const char* rate;  // "" for an office without a rate
    bool passes;
  } cases[] = {
      {"100.0", "100.0", "10.00", true},   // equal to the reference
      {"105.0", "100.0", "10.00", false},  // tolerance 0.5: 99.5 to 100.5
      {"95.0", "100.0", "10.00", false},
      {"100.1", "100.0", "99.99", false},
      {"300.0", "100.0", "100.00", true},  // tolerance 200: −100 to 300, both included
      {"-100.0", "100.0", "100.00", true},
      {"5000.0", "100.0", "250.00", true},
      {"123.4", "0", "10.00", true},  // nothing to compare with
      {"123.4", "", "", true},
      {"100.0", "100.0", "", true},  // no rate: only the reference itself
      {"100.1", "100.0", "", false},
      {"33.3", "33.3", "0.00", true},
      {"-10.0", "-10.0", "20.00", true},
      {"-12.0", "-10.0", "20.00", false},
      {"-12.0", "-10.0", "100.00", true},
      {"100.0", "100.0", "-10.00", true},  // a negative rate leaves only the reference itself
      {"100.1", "100.0", "-10.00", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(耗量在差异率内(格值(c.cur), 格值(c.ref), rate(c.rate)), c.passes)
        << c.cur << " against " << c.ref << " at " << c.rate;
}

TEST(AppReadingChecks, NormalFollowsTheAverageComparison) {
  // Same month last year fails, the average passes: normal; and the reverse.
  std::vector<抄见检查行> rows{
      {"E-1", QDate(2024, 3, 5), 格值("150"), 格值("100"), 格值("150"), 格值("5")},
      {"E-2", QDate(2024, 3, 5), 格值("150"), 格值("150"), 格值("100"), 格值("5")},
      {"E-3", QDate(2024, 3, 5), 格值("150"), Money(), Money(), std::nullopt},
  };
  for (bool tenant : {true, false}) {
    const auto m = 抄见数检查(rows, tenant);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_FALSE(m[0].同期值比较);
    EXPECT_TRUE(m[0].平均值比较);
    EXPECT_TRUE(m[0].耗量正常);
    EXPECT_TRUE(m[1].同期值比较);
    EXPECT_FALSE(m[1].平均值比较);
    EXPECT_FALSE(m[1].耗量正常);
    EXPECT_TRUE(m[2].同期值比较 && m[2].平均值比较 && m[2].耗量正常);
    for (const auto& x : m) EXPECT_FALSE(x.重复抄表);
  }
}

TEST(AppReadingChecks, RepeatsWithinTheMonthInEitherGrid) {
  const Money v = 格值("50");
  std::vector<抄见检查行> rows{
      {"E-1", QDate(2024, 3, 1), v, v, v, 格值("10")},
      {"E-2", QDate(2024, 3, 1), v, v, v, 格值("10")},   // another meter the same day
      {"E-1", QDate(2024, 3, 31), v, v, v, 格值("10")},  // E-1 again in March
      {"E-2", QDate(2024, 4, 1), v, v, v, 格值("10")},   // E-2 in another month
      {"e-1", QDate(2024, 3, 2), v, v, v, 格值("10")},   // another meter text
  };
  const bool repeated[] = {true, false, true, false, false};
  const auto tenant = 抄见数检查(rows, true);
  const auto upper = 抄见数检查(rows, false);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(tenant[i].重复抄表, repeated[i]) << i;
    EXPECT_EQ(upper[i].重复抄表, repeated[i]) << i;
    EXPECT_TRUE(upper[i].耗量正常) << i;  // the upper grid keeps the comparison's mark
    EXPECT_EQ(tenant[i].耗量正常, !repeated[i]) << i;
  }
  // A single row is never a repeat.
  EXPECT_FALSE(抄见数检查({rows[0]}, true)[0].重复抄表);
}
