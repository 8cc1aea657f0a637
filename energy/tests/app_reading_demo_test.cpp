// The demo's app readings of 晴廊中心's water meters this month: the normal
// reading with its photo, the doubled one, the meter read twice, the upper
// meters; off the average by any amount, every reading needs the clerk's tick,
// and importing the one ticked row writes it alone and stamps them all.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "energy/app_reading_analysis.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace energy;

TEST(AppReadingDemo, ThisMonthsWaterReadings) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  抄见分析选择 s{"01", Clock::today().toString("yyyyMM"), "水表", {}};
  Query b = db.query("SELECT L_ID FROM 楼表 WHERE 管理处 = '01' ORDER BY L_ID");
  while (b.next()) s.楼栋.emplace_back(b.integer("L_ID"), "楼");

  const auto tenant = 租户表抄见数分析(db, s);
  QStringList meters;
  for (const auto& r : tenant) meters << r.记录.表具编号;
  ASSERT_EQ(meters, QStringList({"SB-A1-101", "SB-A1-101-2", "SB-A1-101-2", "SB-A1-201"}));
  EXPECT_FALSE(tenant[0].标记.耗量正常);  // not the average itself, at a rate below 100
  EXPECT_FALSE(tenant[0].记录.图片.isEmpty());
  EXPECT_EQ(tenant[0].平均耗量->toPlainString(), "20.6");
  EXPECT_TRUE(tenant[1].标记.重复抄表 && tenant[2].标记.重复抄表);
  EXPECT_FALSE(tenant[1].标记.耗量正常);
  EXPECT_FALSE(tenant[3].标记.耗量正常);
  EXPECT_TRUE(db.exists("SELECT 1 FROM 单元抄表信息 WHERE 表具编号 = 'SB-A1-201' AND 年月 = ?", {s.年月}));

  const auto upper = 上级表抄见数分析(db, s);
  ASSERT_EQ(upper.size(), 2u);
  EXPECT_EQ(upper[0].记录.表具编号, "SB-01-GG");
  EXPECT_FALSE(upper[0].标记.耗量正常);
  EXPECT_EQ(upper[1].记录.表具编号, "SB-01-Z");
  EXPECT_FALSE(upper[1].标记.耗量正常);

  std::vector<抄见导入行> rows;
  for (size_t i = 0; i < tenant.size(); ++i) rows.push_back({tenant[i].记录, tenant[i].标记.耗量正常, i == 0});
  const 抄见导入结果 res = 导入APP抄见数(db, rows, true, "张明");
  ASSERT_TRUE(res.成功) << res.消息.toStdString();
  EXPECT_EQ(res.写入, 1);
  EXPECT_EQ(res.核对, 4);
  EXPECT_FALSE(db.scalar("SELECT 抄表图片 FROM 单元抄表信息 WHERE 表具编号 = 'SB-A1-101' AND 年月 = ?", {s.年月})
                   .toByteArray()
                   .isEmpty());
  EXPECT_TRUE(租户表抄见数分析(db, s).empty());
}
