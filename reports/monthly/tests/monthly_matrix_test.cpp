#include <gtest/gtest.h>

#include <map>

#include "reports/monthly/monthly_matrix.h"

using namespace reports::monthly;

namespace {

Money m(const char* text) { return *Money::parse(text); }

应收分组 row(const QString& cny, const char* amount, const QString& paid = {}, const QString& correction = {},
             const QString& settled = {}, const QString& adjusted = {}, const QString& refunded = {}) {
  return {cny, paid, correction, settled, adjusted, refunded, m(amount)};
}

// The figures a group changes for row month M, column → "#0.00".
std::map<int, QString> changed(const 应收分组& g, int M) {
  月份数字 f{};
  计入(f, g, M);
  std::map<int, QString> out;
  for (int c = 0; c < 列数; ++c)
    if (!f[c].isZero()) out[c] = f[c].toString2();
  return out;
}

using Changes = std::map<int, QString>;

}  // namespace

TEST(MonthlyMatrix, ClassesByBillingMonth) {
  struct Case { int M; QString C; 行类别 expected; };
  const std::vector<Case> cases = {
      {202405, "202300", 行类别::历年},     {202405, "202301", 行类别::上年},
      {202405, "202312", 行类别::上年},     {202405, "202401", 行类别::当年},
      {202405, "202404", 行类别::当年},     {202405, "202405", 行类别::当月及以后},
      {202405, "202406", 行类别::当月及以后}, {202405, "202313", 行类别::无},
      {202401, "202300", 行类别::历年},     {202401, "202301", 行类别::上年},
      {202401, "202312", 行类别::上年},     {202401, "202401", 行类别::当月及以后},
      {202401, "202400", 行类别::无},       {202401, "202402", 行类别::当月及以后},
      {202401, "202313", 行类别::无},
  };
  for (const Case& c : cases)
    EXPECT_EQ(分类(c.M, c.C), c.expected) << c.M << " " << c.C.toStdString();
}

TEST(MonthlyMatrix, EarlierYearRows) {
  struct Case { 应收分组 g; int M; Changes expected; };
  const std::vector<Case> cases = {
      // Paid in May of Y: owed up to May, collected in May, nothing after.
      {row("202211", "500", "202405"), 202405, {{历年欠, "500.00"}, {收历年, "500.00"}}},
      {row("202211", "500", "202405"), 202404, {{历年欠, "500.00"}}},
      {row("202211", "500", "202405"), 202406, {}},
      // A settled row adjusted in the row month is still owed here (not in
      // the last-year and current-year classes).
      {row("202201", "70", {}, {}, "202201", "202405"), 202405, {{历年欠, "70.00"}}},
      // Settled without adjustment: never owed.
      {row("202201", "70", {}, {}, "202201"), 202405, {}},
      // Paid and adjusted in M, billed at/after settlement: overpaid and taken
      // back from the settlement.
      {row("202201", "90", "202405", {}, "202112", "202405"), 202405,
       {{历年欠, "90.00"}, {收历年, "90.00"}, {溢收, "90.00"}, {结账调整, "-90.00"}}},
      // A correction row of a later month is not owed yet; in its month it is.
      {row("202210", "40", {}, "202406"), 202405, {}},
      {row("202210", "40", {}, "202406"), 202406, {{历年欠, "40.00"}, {补打调整, "40.00"}}},
      // A refund in M counts whether or not the row is paid.
      {row("202210", "30", {}, {}, {}, {}, "202405"), 202405, {{历年欠, "30.00"}, {退款, "30.00"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(changed(c.g, c.M), c.expected) << c.g.ZJ_CNY.toStdString() << " " << c.M;
}

TEST(MonthlyMatrix, LastYearRows) {
  struct Case { 应收分组 g; int M; Changes expected; };
  const std::vector<Case> cases = {
      {row("202306", "1200", "202403"), 202403, {{上年欠, "1200.00"}, {收上年欠, "1200.00"}}},
      {row("202306", "1200", "202403"), 202402, {{上年欠, "1200.00"}}},
      {row("202306", "1200", "202403"), 202404, {}},
      {row("202311", "500", "202403", {}, "202310", "202403"), 202403,
       {{收上年欠, "500.00"}, {溢收, "500.00"}, {结账调整, "-500.00"}}},
      // Adjusted after M: still owed.
      {row("202311", "500", "202403", {}, "202310", "202403"), 202402, {{上年欠, "500.00"}}},
      // Billed before its settlement month: owed whatever the adjustment.
      {row("202309", "60", {}, {}, "202310", "202401"), 202403, {{上年欠, "60.00"}}},
      // An empty amount moves nothing.
      {{"202306", "202403", {}, {}, {}, {}, Money()}, 202403, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(changed(c.g, c.M), c.expected) << c.g.ZJ_CNY.toStdString() << " " << c.M;
}

// A row billed for August of last year, seen from May: which of its dates
// move it into which figure of the month.
TEST(MonthlyMatrix, LastYearRowsByTheirDates) {
  struct Case { 应收分组 g; int M; Changes expected; };
  const QString C = "202508";
  const int M = 202605;
  const std::vector<Case> cases = {
      {row("202512", "100"), 202601, {{上年欠, "100.00"}}},
      {row("202501", "100"), 202612, {{上年欠, "100.00"}}},
      {row(C, "100"), M, {{上年欠, "100.00"}}},
      {row(C, "100", "202605"), M, {{上年欠, "100.00"}, {收上年欠, "100.00"}}},
      {row(C, "100", "202604"), M, {}},
      {row(C, "100", "202606"), M, {{上年欠, "100.00"}}},
      {row(C, "100", "202605", {}, {}, {}, "202605"), M, {{上年欠, "100.00"}, {收上年欠, "100.00"}, {退款, "100.00"}}},
      {row(C, "100", "202604", {}, {}, {}, "202605"), M, {{退款, "100.00"}}},
      {row(C, "100", {}, {}, "202603"), M, {}},
      {row(C, "100", {}, {}, "202509", "202605"), M, {{上年欠, "100.00"}}},
      {row(C, "100", {}, {}, "202507", "202606"), M, {{上年欠, "100.00"}}},
      {row(C, "100", {}, {}, "202507", "202605"), M, {}},
      {row(C, "100", "202605", {}, "202507", "202605"), M,
       {{收上年欠, "100.00"}, {溢收, "100.00"}, {结账调整, "-100.00"}}},
      {row(C, "100", "202605", {}, "202507", "202605", "202605"), M,
       {{收上年欠, "100.00"}, {退款, "100.00"}, {结账调整, "-100.00"}}},
      {row(C, "100", "202606", {}, "202507", "202605"), M, {{结账调整, "-100.00"}}},
      {row(C, "100", "202603", {}, "202507", "202604", "202606"), M, {{溢收, "100.00"}}},
      {row(C, "100", "202603", {}, "202507", "202604", "202605"), M, {{退款, "100.00"}}},
      {row(C, "100", "202603", {}, "202509", "202604"), M, {}},
      {row(C, "100", {}, "202605"), M, {{上年欠, "100.00"}, {补打调整, "100.00"}}},
      {row(C, "100", {}, "202606"), M, {}},
      {row(C, "100", {}, "202603"), M, {{上年欠, "100.00"}}},
      {row(C, "100", "202605", "202606"), M, {{收上年欠, "100.00"}}},
  };
  for (const Case& c : cases)
    for (bool older : {false, true}) {
      月份数字 f{};
      计入(f, c.g, c.M, older);
      Changes got;
      for (int col = 0; col < 列数; ++col)
        if (!f[col].isZero()) got[col] = f[col].toString2();
      EXPECT_EQ(got, c.expected) << c.g.ZJ_CNY.toStdString() << " " << c.M << " older " << older;
    }
}

TEST(MonthlyMatrix, MonthAndLaterRows) {
  struct Case { 应收分组 g; int M; Changes expected; };
  const std::vector<Case> cases = {
      {row("202403", "1000", "202403"), 202403, {{当月应收, "1000.00"}, {收当月, "1000.00"}}},
      {row("202405", "500", "202403"), 202403, {{预收, "500.00"}, {预收余额, "500.00"}}},
      {row("202405", "500", "202403"), 202404, {{预收余额, "500.00"}}},
      {row("202405", "500", "202403"), 202405, {{当月应收, "500.00"}, {预收转入, "500.00"}}},
      {row("202406", "800", "202401", {}, "202403", "202403"), 202402, {{预收余额, "800.00"}}},
      {row("202406", "800", "202401", {}, "202403", "202403"), 202403, {{溢收, "800.00"}}},
      {row("202406", "800", "202401", {}, "202403", "202403", "202403"), 202403, {{退款, "800.00"}}},
      {row("202406", "120", {}, "202403"), 202403, {{补打调整, "120.00"}}},
      {row("202403", "120", {}, "202403"), 202403, {{当月应收, "120.00"}}},
      {row("202403", "300", {}, "202404"), 202403, {}},
      // Paid later: only the month's receivable.
      {row("202403", "75", "202405"), 202403, {{当月应收, "75.00"}}},
      // A later ordinary row paid and refunded in M: only the refund.
      {row("202405", "45", "202403", {}, {}, {}, "202403"), 202403, {{退款, "45.00"}}},
      // Settled after M: the refund is not consulted.
      {row("202406", "35", "202403", {}, "202402", "202405", "202403"), 202403,
       {{预收, "35.00"}, {预收余额, "35.00"}, {退款, "35.00"}}},
      // The row month paid in M and settled by M: collected and overpaid,
      // out of the month's receivable.
      {row("202403", "60", "202403", {}, "202403", "202403"), 202403, {{收当月, "60.00"}, {溢收, "60.00"}}},
      // Paid before M, settled and refunded by M: neither brought in nor
      // overpaid, only the refund of M.
      {row("202403", "100", "202401", {}, "202402", "202403", "202403"), 202403, {{退款, "100.00"}}},
      // Billed before its settlement month: an ordinary row.
      {row("202403", "90", "202402", {}, "202405", "202403"), 202403, {{当月应收, "90.00"}, {预收转入, "90.00"}}},
      // January: every row of January or later is of this class.
      {row("202401", "20", "202401"), 202401, {{当月应收, "20.00"}, {收当月, "20.00"}}},
      // A month 13 of the year before counts nowhere.
      {row("202313", "20", "202403", {}, {}, {}, "202403"), 202403, {}},
      // Unpaid later row without a refund or correction in M.
      {row("202405", "20", {}, "202406", {}, {}, "202406"), 202403, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(changed(c.g, c.M), c.expected) << c.g.ZJ_CNY.toStdString() << " " << c.M;
}

TEST(MonthlyMatrix, CurrentYearRows) {
  struct Case { 应收分组 g; int M; Changes expected; };
  const std::vector<Case> cases = {
      {row("202402", "1500", "202405"), 202405, {{当年欠, "1500.00"}, {收当年, "1500.00"}}},
      {row("202402", "1500", "202405"), 202403, {{当年欠, "1500.00"}}},
      {row("202402", "1500", "202405"), 202404, {{当年欠, "1500.00"}}},
      {row("202402", "1500", "202405"), 202406, {}},
      {row("202402", "1500", "202405"), 202402, {{当月应收, "1500.00"}}},
      {row("202403", "800", "202405", {}, "202402", "202405"), 202405,
       {{收当年, "800.00"}, {溢收, "800.00"}, {结账调整, "-800.00"}}},
      {row("202404", "60", {}, "202405"), 202405, {{当年欠, "60.00"}, {补打调整, "60.00"}}},
      {row("202404", "60", {}, "202405"), 202406, {{当年欠, "60.00"}}},
      {row("202403", "60", {}, "202406"), 202405, {}},
      // Unpaid, adjusted in M: neither owed nor taken from the settlement.
      {row("202403", "25", {}, {}, "202402", "202405"), 202405, {}},
      // January of the year is the first current-year month.
      {row("202401", "10"), 202405, {{当年欠, "10.00"}}},
      // Paid after M: owed, not collected, no overpayment.
      {row("202402", "10", "202406"), 202405, {{当年欠, "10.00"}}},
      // Settled without an adjustment: never owed.
      {row("202402", "10", {}, {}, "202403"), 202405, {}},
      {row("202402", "10", "202405", {}, "202403"), 202405, {{收当年, "10.00"}}},
      // Billed before its settlement month: owed whatever the adjustment month.
      {row("202402", "10", {}, {}, "202403", "202404"), 202405, {{当年欠, "10.00"}}},
      // Billed at or after its settlement month, adjusted after M: owed.
      {row("202403", "10", {}, {}, "202402", "202406"), 202405, {{当年欠, "10.00"}}},
      // Paid before M and settled and adjusted by then: an overpayment,
      // unless refunded in or before M.
      {row("202403", "10", "202404", {}, "202402", "202404"), 202405, {{溢收, "10.00"}}},
      {row("202403", "10", "202404", {}, "202402", "202404", "202405"), 202405, {{退款, "10.00"}}},
      {row("202403", "10", "202404", {}, "202402", "202404", "202406"), 202405, {{溢收, "10.00"}}},
      // A refund in M counts whatever the other dates.
      {row("202402", "10", "202403", {}, {}, {}, "202405"), 202405, {{退款, "10.00"}}},
      // Paid before M: the billing month is set against the settlement
      // month by number (202403 is not before 202402, though its text
      // "+202403" sorts before "202402"); paid in M: by text.
      {row("+202403", "10", "202404", {}, "202402", "202404"), 202405, {{溢收, "10.00"}}},
      {row("+202403", "10", "202405", {}, "202402", "202404"), 202405, {{当年欠, "10.00"}, {收当年, "10.00"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(changed(c.g, c.M), c.expected) << c.g.ZJ_CNY.toStdString() << " " << c.M;
}

TEST(MonthlyMatrix, MonthFiguresAndClosingRow) {
  月份数字 a{}, b{};
  auto set = [](月份数字& f, std::initializer_list<std::pair<int, const char*>> values) {
    for (const auto& [c, v] : values) f[c] = m(v);
  };
  set(a, {{历年欠, "1800"}, {上年欠, "1000"}, {当月应收, "2000"}, {收历年, "300"}, {收上年欠, "200"}, {收当月, "1400"},
          {预收, "150"}, {预收转入, "100"}, {预收余额, "650"}, {溢收, "50"}});
  set(b, {{历年欠, "1500"}, {上年欠, "800"}, {当年欠, "500"}, {当月应收, "2000"}, {收历年, "300"}, {收上年欠, "200"},
          {收当年, "100"}, {收当月, "1500"}, {预收, "400"}, {预收转入, "250"}, {预收余额, "900"}, {溢收, "50"},
          {结账调整, "-120"}, {补打调整, "30"}});
  std::vector<月报行> rows = {月份行(1, 202404, a), 月份行(2, 202405, b)};
  rows.push_back(合计行(3, rows));
  const std::vector<QStringList> expected = {
      {"1", "202404", "1800.00", "1000.00", "0.00", "2000.00", "4800.00", "300.00", "200.00", "0.00", "1400.00",
       "150.00", "2050.00", "100.00", "2800.00", "650.00", "41.67", "50.00", "0.00", "0.00", "0.00"},
      {"2", "202405", "1500.00", "800.00", "500.00", "2000.00", "4800.00", "300.00", "200.00", "100.00", "1500.00",
       "400.00", "2500.00", "250.00", "2450.00", "900.00", "48.96", "50.00", "0.00", "-120.00", "30.00"},
      {"3", "结余/合计", "1200.00", "600.00", "650.00", "4000.00", "2450.00", "600.00", "400.00", "100.00", "2900.00",
       "550.00", "4550.00", "350.00", "2450.00", "900.00", "", "50.00", "0.00", "-120.00", "30.00"},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 列数; ++c)
      EXPECT_EQ(rows[r].文本(c), expected[r][c]) << "row " << r << " column " << c;
}

// Derived cells come from the two-decimal values shown, not from the
// four-decimal figures; a receivable that shows 0.00 leaves the rate empty.
TEST(MonthlyMatrix, DerivedCellsUseTheShownValues) {
  月份数字 f{};
  f[历年欠] = Money::fromRaw(50);  // 0.005 shows 0.01
  f[上年欠] = Money::fromRaw(50);
  f[收历年] = Money::fromRaw(50);
  const 月报行 r = 月份行(1, 202405, f);
  EXPECT_EQ(r.文本(历年欠), "0.01");
  EXPECT_EQ(r.文本(应收合计), "0.02");
  EXPECT_EQ(r.文本(实收合计), "0.01");
  EXPECT_EQ(r.文本(应收余额), "0.01");
  EXPECT_EQ(r.文本(收缴率), "50.00");
  月份数字 z{};
  z[历年欠] = Money::fromRaw(40);  // 0.004 shows 0.00
  z[收历年] = m("10");
  const 月报行 zr = 月份行(1, 202405, z);
  EXPECT_EQ(zr.文本(应收合计), "0.00");
  EXPECT_EQ(zr.文本(收缴率), "");
  // Above 100 and below 0 as computed.
  EXPECT_EQ(收缴率值(m("3"), m("10"), Money(), Money())->toString2(), "333.33");
  EXPECT_EQ(收缴率值(m("3"), m("-1"), Money(), Money())->toString2(), "-33.33");
}

TEST(MonthlyMatrix, MonthRanges) {
  EXPECT_EQ(月份序列(202411, 202502), std::vector<int>({202411, 202412, 202501, 202502}));
  EXPECT_EQ(下一月(202502), 202503);
  EXPECT_EQ(月份序列(202410, 202412), std::vector<int>({202410, 202411, 202412}));
  EXPECT_EQ(下一月(202412), 202501);
  EXPECT_EQ(月份序列(202405, 202405), std::vector<int>({202405}));
  EXPECT_EQ(月份序列(202301, 202412).size(), 24u);
  for (const char* bad : {"20240", "2024051", "202413", "202400", "2024a5", "000000", "000013", "", "-20405"})
    EXPECT_FALSE(年月有效(bad)) << bad;
  // A year of "0000" is a year like any other.
  for (const char* good : {"202412", "202401", "000101", "000005", "000001", "000012"})
    EXPECT_TRUE(年月有效(good)) << good;
}

// Summing rows first gives what the rows give one by one.
TEST(MonthlyMatrix, SummedGroupsEqualSingleRows) {
  const 应收分组 one = row("202403", "10.25", "202402");
  std::vector<应收分组> twice = {one, one};
  应收分组 summed = one;
  summed.金额 = m("20.50");
  for (int M : {202402, 202403, 202404})
    EXPECT_EQ(计算月份(twice, M), 计算月份({summed}, M)) << M;
  EXPECT_FALSE(月报矩阵({}, {202403}).has_value());
  int last = -1;
  const auto rows = 月报矩阵({one}, {202402, 202403}, [&](int v) { last = v; });
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 3u);
  EXPECT_EQ(last, 100);
}

// The progress bar starts again for each month row, moves with every
// receivable walked, is full when the walk ends and then shows the share of
// the month rows made.
TEST(MonthlyMatrix, ProgressMovesWithTheWalkOfEachMonthRow) {
  const std::vector<应收分组> groups = {row("202403", "1"), row("202402", "2"), row("202401", "3")};
  std::vector<int> seen;
  const auto rows = 月报矩阵(groups, {202402, 202403}, [&](int v) { seen.push_back(v); });
  ASSERT_TRUE(rows);
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 33, 66, 100, 50, 0, 0, 33, 66, 100, 100}));
}
