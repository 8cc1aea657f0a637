// The demo's time-of-use bills: three months for each demo master meter, one
// month of 晴廊中心 with two bills; every stored price is what confirming the
// bill again gives, and the bindings carry the latest weighted price.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "energy/electricity_price.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace energy;
namespace L = 账单列;

TEST(ElectricityPriceDemo, StoredPricesAreWhatTheBillsGive) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  struct Meter {
    QString office, no;
  } meters[] = {{"01", "DB-01-Z"}, {"02", "DB-02-Z"}};
  int bills = 0;
  for (const Meter& m : meters)
    for (int back : {93, 62, 31}) {
      const QString month = Clock::today().addDays(-back).toString("yyyyMM");
      const std::string where = (m.no + " " + month).toStdString();
      std::vector<账单行> rows = 读取电费账单(db, m.no, month).行;
      ASSERT_FALSE(rows.empty()) << where;
      bills += int(rows.size());
      for (const 账单行& loaded : rows) {
        账单行 again = loaded;
        写入账单(账单输入自行(loaded), again);
        for (int c : {int(L::电费小计), int(L::力率调整), int(L::财政补贴), int(L::账单金额), int(L::月总用量),
                      int(L::平均单价), int(L::测算单价)})
          EXPECT_EQ(读数(again[c]), 读数(loaded[c])) << where << " column " << c;
      }
      const std::optional<加权单价> w = 计算加权单价(rows, 合计账单(rows));
      ASSERT_TRUE(w) << where;
      int listed = 0;
      for (const 分时总表& s : 读取分时总表(db, m.office, month)) {
        if (s.电表编号 != m.no) continue;
        ++listed;
        EXPECT_EQ(s.加权平均单价, w->平均.toString4()) << where;
        EXPECT_EQ(s.加权测算单价, w->测算.toString4()) << where;
      }
      EXPECT_EQ(listed, 1) << where;
      if (back == 31 && m.no == "DB-01-Z") {
        const Money bound = Money::fromVariant(
            db.scalar("SELECT 固定单价 FROM 单元表具设置 WHERE 表具编号 = 'DB-A3-103' AND 终止日期 IS NULL"));
        EXPECT_EQ(bound, w->测算);
      }
    }
  EXPECT_EQ(bills, 7);
}
