#include <gtest/gtest.h>

#include "demo/demo_data.h"
#include "reports/monthly_c/report_c.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_c;

namespace {

// The June 2026 report over the demo's VAT receivables of HT2025-0001 and
// the opening balances under the demo's neighbourhood committee.
TEST(MonthlyCDemo, JuneReportOnTheDemoData) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  const 报表语句 st{
      "SELECT 合同编号 AS BZ, 合同编号 AS DZ, ZJ_CNY, ZJ_JE, 收入, ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, ZJ_TKRQ "
      "FROM WYZJ WHERE 合同编号 = ? AND 业主编号 = ? AND ZJ_LX = ? AND ZH_ID IS NOT NULL",
      {"HT2025-0001", "YZ0001", "02"}};
  报表表格 grid;
  grid.添加("HT2025-0001", "HT2025-0001 晴廊贸易有限公司");
  统计New(t.db(), st, *报表月份::of("202606"), grid);
  ASSERT_EQ(grid.行数(), 1);
  const std::vector<std::pair<int, const char*>> cells = {
      {2, "1469.00"},  {3, "565.00"},   {4, "3164.00"},  {5, "2332.00"},  {6, "5496.00"},  {7, "1000.00"},
      {9, "200.00"},   {10, "1130.00"}, {11, "1397.00"}, {12, "3597.00"}, {13, "339.00"},  {14, "2260.00"},
      {15, "1300.00"}, {16, "1501.00"}, {17, "200.00"},  {28, "3500.00"}, {29, "1501.00"}, {33, "130.00"}};
  for (const auto& [c, text] : cells) EXPECT_EQ(grid.行(0).文本(c), QString::fromUtf8(text)) << "[" << c << "]";

  const QString committee =
      t.db().scalar("SELECT YWH_ID FROM YWH WHERE YWH_MC = ?", {"晴廊路业委会"}).toString();
  ASSERT_FALSE(committee.isEmpty());
  报表表格 opening;
  期初统计(t.db(), {报表分组::街坊, {"01"}, {"02"}, {}}, *报表月份::of("202606"), opening);
  ASSERT_EQ(opening.行数(), 1);
  EXPECT_EQ(opening.行(0).键, committee);
  EXPECT_EQ(opening.行(0).名称, "晴廊路业委会");
  EXPECT_EQ(opening.行(0).文本(5), "7150.50");
  EXPECT_EQ(opening.行(0).文本(9), "1650.50");
  EXPECT_EQ(opening.行(0).文本(17), "2350.50");
  EXPECT_EQ(opening.行(0).文本(32), "1650.50");
}

}  // namespace
