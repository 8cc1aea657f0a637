#include <gtest/gtest.h>

#include "demo/demo_data.h"
#include "reports/monthly_c/report_c.h"
#include "reports/monthly_c/report_c_run.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_c;

namespace {

// The June 2026 report over the demo's VAT receivables of HT2025-0001's
// 空调费 and the opening balances under the demo's neighbourhood committee.
TEST(MonthlyCDemo, JuneReportOnTheDemoData) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  const 报表语句 st{
      "SELECT 合同编号 AS BZ, 合同编号 AS DZ, ZJ_CNY, ZJ_JE, 收入, ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, ZJ_TKRQ "
      "FROM WYZJ WHERE 合同编号 = ? AND 业主编号 = ? AND ZJ_LX = ? AND ZH_ID IS NOT NULL",
      {"HT2025-0001", "YZ0001", "03"}};
  报表表格 grid;
  grid.添加("HT2025-0001", "HT2025-0001 晴廊贸易有限公司");
  统计New(t.db(), st, *报表月份::of("202606"), grid);
  ASSERT_EQ(grid.行数(), 1);
  const std::vector<std::pair<int, const char*>> cells = {
      {2, "1469.00"},  {3, "565.00"},   {4, "3164.00"},  {5, "2332.00"},  {6, "5496.00"},  {7, "1000.00"},
      {9, "1200.00"},  {10, "1130.00"}, {11, "397.00"},  {12, "3597.00"}, {13, "339.00"},  {14, "2260.00"},
      {15, "1300.00"}, {16, "501.00"},  {17, "1200.00"}, {28, "4500.00"}, {29, "501.00"},  {33, "130.00"}};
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

// The window's run on the demo data for June 2026: the parking registrations
// and the space owner by holder, two contracts of one building by unit, the
// ended item's June collection by item.
TEST(MonthlyCDemo, WindowRunsOnTheDemoData) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  报表选择 s;
  s.统计年月 = "202606";
  Query items = t.db().query("SELECT DH FROM SetupSFXM ORDER BY DH");
  while (items.next()) s.收费项目 << items.text("DH");
  // Parking of 晴廊广场 by holder over both garages.
  s.管理处 = {"02"};
  s.种类 = 收费种类::停车;
  s.车位分组 = 停车分组::车主;
  s.车库 = {"G1", "G2"};
  ASSERT_FALSE(检查选择(s, {}));
  reports::monthly_c::报表结果 r = reports::monthly_c::运行报表(t.db(), s);
  QStringList names;
  for (const 报表行& l : r.表格.全部()) names << l.名称;
  EXPECT_TRUE(names.filter("非固定").size() == 1) << names.join(" / ").toStdString();
  EXPECT_TRUE(names.filter("陈刚").filter("[产权人]").size() == 1) << names.join(" / ").toStdString();
  const int owner = int(std::find_if(names.begin(), names.end(), [](const QString& n) { return n.contains("陈刚"); }) -
                        names.begin());
  EXPECT_EQ(r.表格.行(owner).文本(7), "150.00");
  // Daily charges of 晴廊中心 by unit: each contract under its own first unit.
  s.管理处 = {"01"};
  s.种类 = 收费种类::日常;
  s.日常分组 = 报表分组::单元;
  s.楼室.clear();
  for (const char* contract : {"HT2025-0001", "HT2026-0601"})
    s.楼室 << t.db()
                 .scalar("SELECT MIN(hu.单元ID) FROM 合同单元信息 hu INNER JOIN 合同信息 h ON h.ID = hu.合同ID "
                         "WHERE h.合同编号 = ?", {QString(contract)})
                 .toString();
  r = reports::monthly_c::运行报表(t.db(), s);
  ASSERT_EQ(r.表格.行数(), 2);
  EXPECT_NE(r.表格.行(0).键, r.表格.行(1).键);
  EXPECT_TRUE(r.表格.行(1).名称.endsWith("晴廊广告有限公司") || r.表格.行(0).名称.endsWith("晴廊广告有限公司"));
  // By item the ended 旧宣传费 has its line, with June's collection of old arrears.
  s.日常分组 = 报表分组::项目;
  r = reports::monthly_c::运行报表(t.db(), s);
  const int ended = r.表格.查找("11");
  ASSERT_GE(ended, 0);
  EXPECT_EQ(r.表格.行(ended).名称, "[11] 旧宣传费 ");
  EXPECT_EQ(r.表格.行(ended).文本(9), "300.00");
}

}  // namespace
