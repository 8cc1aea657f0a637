// The demo's used quantities: last month's water of two contracts of
// 晴廊中心, saved and waiting to be billed; billing them gives one receivable
// each and the surcharge row.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "energy/quantity_entries.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace energy;
namespace Q = 数量列;

TEST(QuantityDemo, LastMonthsQuantitiesBillOnce) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  const QString month = Clock::today().addDays(-30).toString("yyyyMM");
  const 数量选择 s{"01", "05", month, false};
  const 项目列表 items{{"05", "水费"}, {"10", "能耗费"}};
  const std::vector<数量行> rows = 读取数量表(db, s, items);
  QStringList listed;
  for (const 数量行& r : rows) {
    listed << r[Q::合同编号];
    EXPECT_FALSE(r[Q::条目ID].isEmpty()) << r[Q::合同编号].toStdString();
    // The stored amount is the quantity times the price to the 分 (three
    // decimals in this window).
    数量行 again = r;
    数量录入重算(again, 3);
    EXPECT_EQ(again[Q::应收金额], r[Q::应收金额]) << r[Q::合同编号].toStdString();
    EXPECT_EQ(again[Q::附加费], r[Q::附加费]) << r[Q::合同编号].toStdString();
  }
  EXPECT_EQ(listed, QStringList({"HT2025-0003", "HT2025-0009"}));
  const 生成结果 r = 生成数量应收(db, s, items, rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.新应收.size(), 2u);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = ? AND ZJ_LX = '10' AND 合同编号 = "
                                       "'HT2025-0009'",
                                       {month})),
            1);
}
