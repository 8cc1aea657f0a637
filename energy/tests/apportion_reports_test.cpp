// The two reports on billed master-meter differences, on the apportionment
// fixture after its shares have been billed.
#include <gtest/gtest.h>

#include <algorithm>

#include "energy/apportion_reports.h"
#include "energy/tests/apportion_fixture.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {

class ApportionReports : public Apportion {
 protected:
  void SetUp() override {
    Apportion::SetUp();
    saved();  // 291.67 on S1, 208.33 on S2
    ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::完成);
    db.exec("UPDATE 单元抄表信息 SET 帐单金额 = 980 WHERE ID = ?", {m1});
  }
};

TEST_F(ApportionReports, UsageListsEachReceivableRowOnceWithTotalsOfTheRows) {
  // A second binding of S1 in force must not list its rows twice.
  const qint64 u3 = unit(A, "102");
  link(c1, u3);
  binding("S1", u3, "HT-01");
  const 分摊情况表 t = 读取分摊情况表(db, "电表", "202403", "M1");
  ASSERT_EQ(t.行.size(), 3u);
  EXPECT_EQ(t.行[0].表具编号, "S1");
  EXPECT_EQ(t.行[0].客户信息, "晴廊咖啡");
  EXPECT_EQ(*t.行[0].应收金额, M("591.67"));
  EXPECT_EQ(*t.行[0].分摊金额, M("291.67"));
  EXPECT_EQ(t.行[0].自用金额, M("300"));
  EXPECT_EQ(t.行[1].表具编号, "S2");
  EXPECT_EQ(t.行[1].自用金额, M("200"));
  // S2's surcharge row: 208.33 × 5 % = 10.42, all of it surcharge.
  EXPECT_EQ(t.行[2].表具编号, "S2");
  EXPECT_EQ(*t.行[2].附加费, M("10.42"));
  EXPECT_EQ(t.行[2].自用金额, Money());
  EXPECT_EQ(t.自用金额合计, M("500"));
  EXPECT_EQ(t.分摊金额合计, M("500"));
  EXPECT_EQ(t.应收金额合计, M("1010.42"));
  EXPECT_TRUE(读取分摊情况表(db, "电表", "202404", "M1").行.empty());
  EXPECT_TRUE(读取分摊情况表(db, "水表", "202403", "M1").行.empty());
}

// An empty receivable amount leaves the own-use amount empty (counted 0 in
// its total), and a contract number with no contract behind it shows empty.
TEST_F(ApportionReports, UsageLeavesEmptyWhatItHasNoValueFor) {
  db.exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_ID = ?", {w2});
  db.exec("DELETE FROM 合同信息 WHERE 合同编号 = 'HT-01'");
  const 分摊情况表 t = 读取分摊情况表(db, "电表", "202403", "M1");
  ASSERT_EQ(t.行.size(), 3u);
  EXPECT_EQ(t.行[0].表具编号, "S1");
  EXPECT_EQ(t.行[0].合同编号, "");
  EXPECT_EQ(t.行[0].客户信息, "");
  EXPECT_EQ(t.行[0].自用金额, M("300"));
  EXPECT_EQ(t.行[1].表具编号, "S2");
  EXPECT_EQ(t.行[1].合同编号, "HT-02");
  EXPECT_FALSE(t.行[1].应收金额.has_value());
  EXPECT_FALSE(t.行[1].自用金额.has_value());
  EXPECT_EQ(t.自用金额合计, M("300"));
}

TEST_F(ApportionReports, SummarySetsEachBillAgainstItsBuildings) {
  // M1 read twice in the month: listed once per reading, in the readings'
  // order, each line with its own bill against the same buildings.
  db.exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 应收, 帐单金额) VALUES ('01', '202403', "
          "'电表', 'M1', 1, 1, 990)");
  const 分摊汇总 s = 读取分摊汇总(db, scope());
  ASSERT_EQ(s.总表.size(), 3u);
  for (int i : {0, 1}) {
    const 分摊汇总总表& a = s.总表[size_t(i)];
    EXPECT_EQ(a.总表编号, "M1");
    ASSERT_EQ(a.楼域.size(), 2u);
    EXPECT_EQ(a.楼域[0].L_ID, A);
    EXPECT_EQ(a.楼域[0].金额, M("591.67"));
    EXPECT_EQ(a.楼域[1].L_ID, B);
    EXPECT_EQ(a.楼域[1].地址, "晴廊路8号B座");
    EXPECT_EQ(a.楼域[1].金额, M("418.75"));
    EXPECT_EQ(a.小计, M("1010.42"));
  }
  EXPECT_EQ(*s.总表[0].帐单金额, M("980"));
  EXPECT_EQ(s.总表[0].支付或溢收(), M("-30.42"));
  EXPECT_EQ(*s.总表[1].帐单金额, M("990"));
  EXPECT_EQ(s.总表[1].支付或溢收(), M("-20.42"));
  const 分摊汇总总表& b = s.总表[2];
  EXPECT_EQ(b.总表编号, "M2");
  EXPECT_TRUE(b.楼域.empty());
  EXPECT_EQ(b.支付或溢收(), Money());
  EXPECT_EQ(s.帐单合计, M("1970"));
  EXPECT_EQ(s.分摊合计, M("2020.84"));

  const auto tenants = 读取分摊租户明细(db, scope(), "M1", B);
  ASSERT_EQ(tenants.size(), 1u);
  EXPECT_EQ(tenants[0].公司名称, "晴廊书店");
  EXPECT_EQ(tenants[0].金额, M("418.75"));
  EXPECT_TRUE(读取分摊租户明细(db, scope(), "M2", B).empty());
}

// A master's sum adds its buildings' sums as they are, not as shown: amounts
// with more decimals add up before the subtotal is rounded for showing.
TEST_F(ApportionReports, TheSubtotalAddsTheBuildingsSumsUnrounded) {
  db.exec("UPDATE WYZJ SET ZJ_JE = 591.674 WHERE ZJ_ID = ?", {w1});
  db.exec("UPDATE WYZJ SET ZJ_JE = 208.334 WHERE ZJ_ID = ?", {w2});
  const 分摊汇总 s = 读取分摊汇总(db, scope());
  ASSERT_FALSE(s.总表.empty());
  const 分摊汇总总表& a = s.总表[0];
  ASSERT_EQ(a.楼域.size(), 2u);
  ASSERT_TRUE(a.楼域[0].金额 && a.楼域[1].金额);
  EXPECT_EQ(a.楼域[0].金额->toString2(), "591.67");
  EXPECT_EQ(a.楼域[1].金额->toString2(), "218.75");
  EXPECT_EQ(a.小计, M("810.428"));
  EXPECT_EQ(a.小计.toString2(), "810.43");
}

}  // namespace

namespace {

// A binding is in force through the month it ends in; one that ended before
// the month, or starts after it, gives no line.
TEST_F(ApportionReports, UsageTakesTheBindingsInForceInTheMonth) {
  struct Case {
    const char* ended;
    const char* start;
    bool listed;
  } cases[] = {{"2024-03-31 00:00:00", "202401", true}, {"2024-03-01 00:00:00", "202401", true},
               {"2024-02-29 00:00:00", "202401", false}, {nullptr, "202403", true}, {nullptr, "202404", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.ended ? c.ended : "open", c.start).toStdString());
    db.exec("UPDATE 单元表具设置 SET 终止日期 = ?, 起始年月 = ? WHERE 设置ID = ?",
            {c.ended ? QVariant(QString(c.ended)) : QVariant(QMetaType::fromType<QString>()), QString(c.start), b1});
    const 分摊情况表 t = 读取分摊情况表(db, "电表", "202403", "M1");
    const bool s1 = std::any_of(t.行.begin(), t.行.end(), [](const 分摊情况行& x) { return x.表具编号 == "S1"; });
    EXPECT_EQ(s1, c.listed);
    EXPECT_EQ(t.行.size(), c.listed ? 3u : 2u);
  }
}

}  // namespace
