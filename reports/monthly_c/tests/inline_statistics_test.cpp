#include <gtest/gtest.h>

#include <map>

#include "reports/monthly_c/report_c.h"
#include "reports/monthly_c/tests/fixture.h"

using namespace reports::monthly_c;
using namespace monthly_c_test;

namespace {

// The six rows, an advance, a settled row taken back in the month, a row
// corrected in the month for a later month, and an old row paid last year
// and refunded in the month.
std::vector<Row> fixture() {
  auto rows = sixRows("G", "G");
  rows.push_back({"G", "202609", "1130", "1000", "2026-06-12"});                          // advance
  rows.push_back({"G", "202603", "565", "500", "", "", "2026-02-10", "2026-06-15"});      // settled, adjusted
  rows.push_back({"G", "202608", "1130", "1000", "", "", "", "", "2026-06-20"});          // corrected
  rows.push_back({"G", "202511", "1060", "1000", "2025-12-20", "2026-06-18"});            // old, refunded
  return rows;
}

// The older procedure against the current one on the same rows: the columns
// where they are known to differ, and equal figures everywhere else.
TEST(MonthlyCInlineStatistics, DiffersFromTheCurrentAccumulationOnlyWhereExpected) {
  TestDatabase t;
  insertRows(t.db(), fixture());
  报表表格 inlineGrid, current;
  统计(t.db(), kByContract, june(), inlineGrid);
  current.添加("G", "名G");
  统计New(t.db(), kByContract, june(), current);
  ASSERT_EQ(inlineGrid.行数(), 1);
  const 报表行& a = inlineGrid.行(0);
  const 报表行& b = current.行(0);
  EXPECT_EQ(a.名称, "名G");
  EXPECT_EQ(a.键, "G");
  // column: {统计, 统计New}
  const std::map<int, std::pair<const char*, const char*>> differences = {
      {4, {"1469.00", "2034.00"}},   // the settled row taken back from the year's receivable too
      {6, {"3871.00", "3306.00"}},   // ... and the corrected later month counted in [6] alone
      {10, {"1000.00", "1130.00"}},  // the advance net instead of gross
      {12, {"2200.00", "1537.00"}},  // nets only; the old refund not taken from it
      {16, {"506.00", "441.00"}},    // the refunded row keeps its tax
      {20, {"88.50%", "63.91%"}},    {22, {"33.58%", "39.32%"}}, {23, {"5.17%", "6.05%"}},
      {24, {"38.75%", "45.37%"}},    {25, {"169.00", "734.00"}}, {27, {"1241.00", "1806.00"}},
      {28, {"", "2500.00"}},         {29, {"", "381.00"}},       {30, {"", "2881.00"}},
      {31, {"", "0.00"}},            {32, {"", "-800.00"}},      {33, {"", "130.00"}},
  };
  for (int c = 2; c <= 33; ++c) {
    const auto it = differences.find(c);
    if (it == differences.end()) {
      EXPECT_EQ(a.文本(c), b.文本(c)) << "[" << c << "]";
      EXPECT_FALSE(a.文本(c).isEmpty()) << "[" << c << "]";
    } else {
      EXPECT_EQ(a.文本(c), QString::fromUtf8(it->second.first)) << "统计 [" << c << "]";
      EXPECT_EQ(b.文本(c), QString::fromUtf8(it->second.second)) << "统计New [" << c << "]";
    }
  }
  // the common figures, worked by hand
  for (const auto& [c, text] : std::vector<std::pair<int, const char*>>{
           {2, "1469.00"}, {3, "-565.00"}, {5, "1272.00"}, {9, "-800.00"}, {11, "337.00"}, {18, "1000.00"}})
    EXPECT_EQ(a.文本(c), QString::fromUtf8(text)) << "[" << c << "]";
}

// One line per run of rows of a key, appended after the grid's lines, each
// step written at two decimals; a failure leaves the grid as it was.
TEST(MonthlyCInlineStatistics, LinePerRunOfAKey) {
  TestDatabase t;
  insertRows(t.db(), {{"K1", "202606", "100", "100"},
                      {"K2", "202606", "200", "200"},
                      {"K1", "202606", "300", "300"},
                      {"K1", "202606", "5", "5"},
                      {"K4", "202606", "0.004", "0.004"},
                      {"K4", "202606", "0.004", "0.004"},
                      {"K4", "202606", "0.004", "0.004"}});
  报表表格 grid;
  统计(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 4);
  // Every step is written at two decimals: three 0.004 leave 0.00.
  EXPECT_EQ(grid.行(3).文本(2), "0.00");
  EXPECT_EQ(grid.行(3).文本(4), "0.00");
  EXPECT_EQ(grid.行(0).文本(2), "100.00");
  EXPECT_EQ(grid.行(1).文本(2), "200.00");
  EXPECT_EQ(grid.行(2).键, "K1");
  EXPECT_EQ(grid.行(2).文本(2), "305.00");
  EXPECT_EQ(grid.行(2).文本(19), "0.00%");
  EXPECT_EQ(grid.行(2).文本(28), "");
  EXPECT_THROW(统计(t.db(), {QString(kByContract.sql).replace("ZJ_JE,", "NULL AS ZJ_JE,"), {}}, june(), grid),
               报表错误);
  EXPECT_EQ(grid.行数(), 4);
}

// A first group whose key is empty opens a line of its own, like any other:
// its rows are not added into the heading rows, and the next key gets the
// next line.
TEST(MonthlyCInlineStatistics, AnEmptyFirstKeyHasALineOfItsOwn) {
  TestDatabase t;
  insertRows(t.db(), {{"", "202606", "100", "100"}, {"", "202605", "40", "40"}, {"K1", "202606", "300", "300"}});
  报表表格 grid;
  统计(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 2);
  EXPECT_EQ(grid.行(0).键, "");
  EXPECT_EQ(grid.行(0).名称, "名");
  EXPECT_EQ(grid.行(0).文本(2), "100.00");
  EXPECT_EQ(grid.行(0).文本(4), "140.00");
  EXPECT_EQ(grid.行(1).键, "K1");
  EXPECT_EQ(grid.行(1).文本(2), "300.00");
  EXPECT_EQ(grid.行(1).文本(4), "300.00");
}

}  // namespace
