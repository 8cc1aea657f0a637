// Master-meter differences: loading the sub-meters, spreading the difference,
// saving, undoing and billing a set.
#include <gtest/gtest.h>

#include <QMutex>

#include "billing/receivable_rules.h"
#include "tests/support/books_check.h"
#include "energy/apportionment.h"
#include "energy/tests/apportion_fixture.h"
#include "tests/support/concurrent.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {

std::vector<Money> Ms(std::initializer_list<const char*> l) {
  std::vector<Money> out;
  for (const char* s : l) out.push_back(M(s));
  return out;
}

// Lines with these own-use amounts and subsidies ("" none) and the
// difference given, totals as the grid adds them.
下级表明细 明细(const char* 差额, std::initializer_list<const char*> own,
                std::initializer_list<const char*> subsidy = {}) {
  下级表明细 d;
  auto sub = subsidy.begin();
  for (const char* o : own) {
    分摊下级表行 x;
    if (*o) x.自用金额 = M(o);
    if (sub != subsidy.end()) {
      if (**sub) x.固定补额 = M(*sub);
      ++sub;
    }
    d.自用金额合计 += x.自用金额.value_or(Money());
    d.固定补额合计 += x.固定补额.value_or(Money());
    d.行.push_back(x);
  }
  d.差额 = M(差额);
  return d;
}

}  // namespace

// The shares come from the coefficient rounded to eight decimals, each
// rounded to the precision; what they miss of the difference in two
// decimals goes to the line drawn (a draw below 1 / (lines + 1) picking the
// first line too).
TEST(ApportionShares, TheRoundedCoefficientGivesTheSharesAndTheDrawnLineTheRest) {
  struct Case {
    const char* name;
    下级表明细 d;
    分摊方式 rule;
    int decimals;
    double draw;
    const char* coefficient;
    std::vector<Money> shares;
  };
  const std::vector<Case> cases = {
      {"by own use at 角", 明细("500.00", {"280", "200"}, {"20", ""}), 分摊方式::按自用金额, 1, 0.7, "1.04166667",
       Ms({"291.7", "208.3"})},
      {"with subsidy at 角", 明细("500.00", {"280", "200"}, {"20", ""}), 分摊方式::按自用金额加固定补额, 1, 0.7,
       "1.00000000", Ms({"300", "200"})},
      {"even at 角", 明细("500.00", {"280", "200"}), 分摊方式::平均, 1, 0.7, "250.00000000", Ms({"250", "250"})},
      {"thirds at 分, first drawn", 明细("100", {"1", "1", "1"}), 分摊方式::按自用金额, 2, 0.1, "33.33333333",
       Ms({"33.34", "33.33", "33.33"})},
      {"thirds at 分, second drawn", 明细("100", {"1", "1", "1"}), 分摊方式::按自用金额, 2, 0.5, "33.33333333",
       Ms({"33.33", "33.34", "33.33"})},
      {"thirds at 分, last drawn", 明细("100", {"1", "1", "1"}), 分摊方式::按自用金额, 2, 0.99, "33.33333333",
       Ms({"33.33", "33.33", "33.34"})},
      {"元 with cents", 明细("100.99", {"1", "1", "1"}), 分摊方式::按自用金额, 0, 0.5, "33.66333333",
       Ms({"34", "32.99", "34"})},
      {"negative difference", 明细("-100.00", {"1", "2"}), 分摊方式::按自用金额, 1, 0.4, "-33.33333333",
       Ms({"-33.3", "-66.7"})},
      {"a line without own use", 明细("10.00", {"", "3", "1"}), 分摊方式::按自用金额, 2, 0.1, "2.50000000",
       Ms({"0", "7.50", "2.50"})},
      {"even when nothing is used", 明细("9.00", {"", ""}), 分摊方式::平均, 2, 0.1, "4.50000000", Ms({"4.50", "4.50"})},
  };
  for (const Case& c : cases) {
    const auto r = 计算分摊(c.d, c.rule, c.decimals, c.draw);
    ASSERT_TRUE(r.成功) << c.name;
    EXPECT_EQ(r.系数, c.coefficient) << c.name;
    ASSERT_EQ(r.分摊金额.size(), c.shares.size()) << c.name;
    Money sum;
    for (std::size_t i = 0; i < c.shares.size(); ++i) {
      EXPECT_EQ(r.分摊金额[i], c.shares[i])
          << c.name << " line " << i << ": " << r.分摊金额[i].toString4().toStdString();
      sum += r.分摊金额[i];
    }
    EXPECT_EQ(sum.toString2(), c.d.差额.toString2()) << c.name;
  }
}

// The line drawn for the remainder is named, so that the window can show it
// as a plain number; no line is named when the shares add up.
TEST(ApportionShares, TheRemainderNamesTheLineDrawn) {
  const 下级表明细 thirds = 明细("100", {"1", "1", "1"});
  EXPECT_EQ(计算分摊(thirds, 分摊方式::按自用金额, 2, 0.1).余数行, 1u);
  EXPECT_EQ(计算分摊(thirds, 分摊方式::按自用金额, 2, 0.5).余数行, 2u);
  EXPECT_EQ(计算分摊(thirds, 分摊方式::按自用金额, 2, 0.99).余数行, 3u);
  EXPECT_EQ(计算分摊(明细("500.00", {"280", "200"}), 分摊方式::按自用金额, 1, 0.7).余数行, 0u);
}

TEST(ApportionShares, AmountRulesNeedOwnUseAndEveryRuleALine) {
  const 下级表明细 subsidiesOnly = 明细("10", {"", ""}, {"5", "5"});
  EXPECT_FALSE(计算分摊(subsidiesOnly, 分摊方式::按自用金额, 2, 0.5).成功);
  EXPECT_FALSE(计算分摊(subsidiesOnly, 分摊方式::按自用金额加固定补额, 2, 0.5).成功);
  EXPECT_FALSE(计算分摊(明细("10", {}), 分摊方式::平均, 2, 0.5).成功);
  EXPECT_FALSE(计算分摊(明细("10", {"5", "-5"}), 分摊方式::按自用金额加固定补额, 2, 0.5).成功);
}

TEST_F(Apportion, MasterListHoldsTheMonthsTopLevelReadings) {
  const auto list = 读取上级表读数(db, scope());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].表具编号, "M1");
  EXPECT_EQ(list[0].ID, m1);
  EXPECT_EQ(*list[0].应收, M("1000"));
  EXPECT_EQ(list[1].表具编号, "M2");
  EXPECT_TRUE(读取上级表读数(db, scope("202404")).empty());
  EXPECT_TRUE(读取上级表读数(db, {"01", "水表", "202403"}).empty());
}

// The masters are the meters of level 0, whatever they name as their own
// master: a meter without master at level 1 is not one of them.
TEST_F(Apportion, MasterListTakesTheMetersOfLevelZero) {
  meter("M0", 0, "M9");
  meter("T1", 1);
  reading(0, "M0", "10", "12");
  reading(0, "T1", "20", "24");
  const auto list = 读取上级表读数(db, scope());
  std::vector<QString> masters;
  for (const auto& x : list) masters.push_back(x.表具编号);
  EXPECT_EQ(masters, (std::vector<QString>{"M0", "M1", "M2"}));
}

// The other selection of masters: the readings of meters that another meter
// names as its master, one line per binding with the binding's attribute; a
// master without binding is not among them.
TEST_F(Apportion, TheOtherMasterListTakesMetersNamedAsMastersWithTheirAttribute) {
  meter("S9", 3, "S1");  // S1 is now the master of S9 as well
  db.exec("UPDATE 表具属性设置 SET 属性 = '商铺表' WHERE 编号 = '0002'");
  auto unbound = 读取总表读数(db, scope());
  ASSERT_EQ(unbound.size(), 1u);
  EXPECT_EQ(unbound[0].读数.表具编号, "S1");
  // M1 bound, under an attribute without a name.
  attribute("0009", 9, "电表", "");
  db.exec("UPDATE 单元表具设置 SET 表具属性编号 = '0009' WHERE 设置ID = ?", {binding("M1", u1, "HT-01")});
  auto list = 读取总表读数(db, scope());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].读数.表具编号, "M1");
  EXPECT_EQ(list[0].读数.ID, m1);
  EXPECT_EQ(list[0].属性, "");
  EXPECT_EQ(list[1].读数.表具编号, "S1");
  EXPECT_EQ(list[1].属性, "商铺表");
  EXPECT_EQ(*list[1].读数.应收, M("300"));
  EXPECT_TRUE(读取总表读数(db, scope("202404")).empty());
}

TEST_F(Apportion, FreshLoadSumsStoredAmounts) {
  const 下级表明细 d = load();
  EXPECT_FALSE(d.已保存);
  ASSERT_EQ(d.行.size(), 2u);
  EXPECT_EQ(d.行[0].表具编号, "S1");
  EXPECT_EQ(*d.行[0].自用金额, M("280"));
  EXPECT_EQ(*d.行[0].固定补额, M("20"));
  EXPECT_EQ(d.行[0].客户信息, "晴廊咖啡");
  EXPECT_EQ(d.行[0].单元, "晴廊路8号A座101");
  EXPECT_EQ(*d.行[1].自用金额, M("200"));
  EXPECT_FALSE(d.行[1].固定补额);
  EXPECT_EQ(d.自用金额合计, M("480"));
  EXPECT_EQ(d.固定补额合计, M("20"));
  EXPECT_EQ(d.差额, M("500"));
  EXPECT_EQ(d.分摊合计, Money());
}

TEST_F(Apportion, FreshLoadKeepsEachReadingWithItsOwnBinding) {
  // S1 bound a second time (another unit of HT-01): the one reading is
  // listed once and counted once.
  const qint64 u3 = unit(A, "102");
  link(c1, u3);
  binding("S1", u3, "HT-01");
  const 下级表明细 d = load();
  EXPECT_EQ(d.行.size(), 2u);
  EXPECT_EQ(d.自用金额合计, M("480"));
}

TEST_F(Apportion, FreshLoadLeavesOutEndedOtherOfficeAndIdleMeters) {
  meter("S3", 2, "M1");
  meter("S4", 2, "M1");
  meter("S5", 2, "M1");
  const qint64 far = building("02", "D座");
  const qint64 u3 = unit(far, "1"), u4 = unit(A, "103"), u5 = unit(A, "104");
  reading(binding("S3", u3, "HT-01"), "S3", "10", "10");
  reading(binding("S4", u4, "HT-01", "2024-02-10"), "S4", "10", "10");
  const qint64 b5 = binding("S5", u5, "HT-01");
  db.exec("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号, 耗量, 应收) VALUES (?, '01', '202403', "
          "'电表', 'S5', 0, 0)",
          {b5});
  const 下级表明细 d = load();
  ASSERT_EQ(d.行.size(), 2u);
  EXPECT_EQ(d.行[0].表具编号, "S1");
  EXPECT_EQ(d.行[1].表具编号, "S2");
}

// The totals add what the grid shows: amounts of more decimals count at two.
TEST_F(Apportion, TheTotalsAddTheAmountsAsShown) {
  db.exec("UPDATE 单元抄表信息 SET 应收 = 300.004 WHERE 表具编号 = 'S1'");
  db.exec("UPDATE 单元抄表信息 SET 应收 = 200.004 WHERE 表具编号 = 'S2'");
  const 下级表明细 d = load();
  EXPECT_EQ(d.自用金额合计, M("480"));
  EXPECT_EQ(d.差额, M("500"));
}

TEST_F(Apportion, SaveStoresEveryShareAndMarksTheMaster) {
  下级表明细 d = load();
  d.行[1].自用耗量 = Money();  // a line without consumption keeps its share
  const auto c = 计算分摊(d, 分摊方式::按自用金额, 1, 0.5);
  for (std::size_t i = 0; i < d.行.size(); ++i) d.行[i].分摊金额 = c.分摊金额[i];
  ASSERT_EQ(保存差额分摊(db, scope(), "M1", m1, d.行, "张明", QDateTime({2024, 3, 31}, {9, 0})).结果,
            分摊写入结果::完成);
  // Each line holds the key of its own stored row.
  for (const 分摊下级表行& x : d.行) {
    Query q = db.query("SELECT 表具编号, 分摊金额 FROM 差额分摊 WHERE ID = ?", {x.ID});
    ASSERT_TRUE(q.next()) << x.ID;
    EXPECT_EQ(q.text(0), x.表具编号);
    EXPECT_EQ(q.money("分摊金额"), *x.分摊金额);
  }
  EXPECT_NE(d.行[0].ID, d.行[1].ID);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'M1'"), 2);
  EXPECT_EQ(money("SELECT SUM(分摊金额) FROM 差额分摊"), M("500"));
  EXPECT_EQ(count("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?", {m1}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 分摊 = 1"), 1);

  const 下级表明细 again = load();
  EXPECT_TRUE(again.已保存);
  ASSERT_EQ(again.行.size(), 2u);
  EXPECT_EQ(again.行[0].ID, d.行[0].ID);
  EXPECT_EQ(*again.行[0].分摊金额, M("291.7"));
  EXPECT_EQ(again.分摊合计, M("500"));
  // Fresh lines (without stored rows) cannot be saved over the saved set.
  std::vector<分摊下级表行> fresh = d.行;
  for (分摊下级表行& x : fresh) x.ID = 0;
  EXPECT_EQ(保存差额分摊(db, scope(), "M1", m1, fresh, "李红", Clock::now()).结果, 分摊写入结果::状态已变);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);
}

// Saving again lines that carry their stored rows' IDs updates those rows
// (quantity, price, share, time, user) and inserts none; the other columns
// keep what the first save wrote.
TEST_F(Apportion, ASecondSaveOfSavedLinesUpdatesThemAndInsertsNone) {
  下级表明细 d = load();
  const auto c = 计算分摊(d, 分摊方式::按自用金额, 1, 0.5);
  for (std::size_t i = 0; i < d.行.size(); ++i) d.行[i].分摊金额 = c.分摊金额[i];
  ASSERT_EQ(保存差额分摊(db, scope(), "M1", m1, d.行, "张明", QDateTime({2024, 3, 31}, {9, 0})).结果,
            分摊写入结果::完成);
  const std::vector<qint64> first{d.行[0].ID, d.行[1].ID};
  d.行[0].分摊金额 = M("300");
  d.行[0].分摊数 = M("12.5");
  d.行[0].自用金额 = M("1");  // not a column a second save writes
  d.行[1].分摊金额 = M("200");
  ASSERT_EQ(保存差额分摊(db, scope(), "M1", m1, d.行, "李红", QDateTime({2024, 4, 1}, {10, 30})).结果,
            分摊写入结果::完成);
  EXPECT_EQ(d.行[0].ID, first[0]);
  EXPECT_EQ(d.行[1].ID, first[1]);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);
  Query q = db.query("SELECT 分摊金额, 分摊数, 自用金额, 分摊人, 分摊日期 FROM 差额分摊 WHERE ID = ?", {first[0]});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("分摊金额"), M("300"));
  EXPECT_EQ(q.money("分摊数"), M("12.5"));
  EXPECT_EQ(q.money("自用金额"), M("280"));
  EXPECT_EQ(q.text("分摊人"), "李红");
  EXPECT_EQ(q.dateTime("分摊日期"), QDateTime({2024, 4, 1}, {10, 30}));
  EXPECT_EQ(money("SELECT SUM(分摊金额) FROM 差额分摊"), M("500"));
  EXPECT_EQ(count("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?", {m1}), 1);

  // A stored row that is gone (undone elsewhere) stops the save, writing nothing.
  db.exec("DELETE FROM 差额分摊 WHERE ID = ?", {first[1]});
  d.行[0].分摊金额 = M("1");
  EXPECT_EQ(保存差额分摊(db, scope(), "M1", m1, d.行, "王五", Clock::now()).结果, 分摊写入结果::状态已变);
  EXPECT_EQ(money("SELECT 分摊金额 FROM 差额分摊 WHERE ID = ?", {first[0]}), M("300"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 1);
}

// A saved set stays found while its meters are bound in the month, also
// when the binding of the saved contract has ended and another one has
// taken the meter over: the line shows the tenant of the binding now active.
TEST_F(Apportion, SavedLinesGoWithTheMetersBindingActiveInTheMonth) {
  const 下级表明细 before = saved();
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-02-20 00:00:00' WHERE 设置ID = ?", {b1});
  const qint64 u3 = unit(A, "105");
  const qint64 c3 = contract("HT-03", "晴廊花店");
  link(c3, u3);
  binding("S1", u3, "HT-03", {}, "202402");
  const 下级表明细 d = load();
  EXPECT_TRUE(d.已保存);
  ASSERT_EQ(d.行.size(), 2u);
  EXPECT_EQ(d.行[0].ID, before.行[0].ID);
  EXPECT_EQ(d.行[0].表具编号, "S1");
  EXPECT_EQ(d.行[0].合同编号, "HT-01");
  EXPECT_EQ(d.行[0].客户信息, "晴廊花店");
  EXPECT_EQ(d.行[0].单元, "晴廊路8号A座105");
  EXPECT_EQ(d.行[1].客户信息, "晴廊书店");
  // With the new binding ended too nothing binds S1 in the month any more.
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-02-25 00:00:00' WHERE 表具编号 = 'S1'");
  const 下级表明细 rest = load();
  ASSERT_EQ(rest.行.size(), 1u);
  EXPECT_EQ(rest.行[0].表具编号, "S2");
}

TEST_F(Apportion, UndoRemovesOnlyItsSet) {
  saved();
  for (const char* other : {"INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号) VALUES ('01', '202402', '电表', 'M1', 'S1')",
                            "INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号) VALUES ('01', '202403', '水表', 'M1', 'S1')",
                            "INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号) VALUES ('02', '202403', '电表', 'M1', 'S1')",
                            "INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号) VALUES ('01', '202403', '电表', 'M2', 'S1')"})
    db.exec(other);
  EXPECT_EQ(恢复差额分摊(db, scope(), "M1", m1).结果, 分摊写入结果::完成);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 4);
  EXPECT_EQ(count("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?", {m1}), 0);
  EXPECT_FALSE(load().已保存);
  EXPECT_EQ(恢复差额分摊(db, scope(), "M1", m1).结果, 分摊写入结果::状态已变);
}

TEST_F(Apportion, BillingAddsSharesAndSurcharges) {
  saved();  // 291.67 and 208.33
  db.exec("UPDATE 差额分摊 SET 分摊金额 = 12.34 WHERE 表具编号 = 'S2'");
  ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", QDateTime({2024, 4, 1}, {8, 0})).结果, 分摊写入结果::完成);
  EXPECT_EQ(je(w1), M("591.67"));
  EXPECT_EQ(money("SELECT 分摊金额 FROM WYZJ WHERE ZJ_ID = ?", {w1}), M("291.67"));
  EXPECT_EQ(column("SELECT 费用说明 FROM WYZJ WHERE ZJ_ID = ?", {w1}).toString(), "电费 ，[差额分摊数：291.67]");
  EXPECT_EQ(je(w2), M("212.34"));
  // S1 bills no surcharge; S2's new surcharge row: 12.34 × 5 % = 0.617.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S1'"), 0);
  EXPECT_EQ(money("SELECT ZJ_Je FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'"), M("0.62"));
  EXPECT_EQ(money("SELECT 附加费 FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'"), M("0.62"));
  EXPECT_EQ(column("SELECT 费用说明 FROM WYZJ WHERE ZJ_LX = '10'").toString(), "电费差额分摊数12.34×5%");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1 AND 单据生成人 = '张明'"), 2);
  EXPECT_EQ(count("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?", {m1}), 1);
  // A second run adds nothing; the billed set cannot be undone.
  EXPECT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::状态已变);
  EXPECT_EQ(je(w1), M("591.67"));
  EXPECT_EQ(恢复差额分摊(db, scope(), "M1", m1).结果, 分摊写入结果::状态已变);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);
}

TEST_F(Apportion, TwoSharesOfOneMeterAndContractBillOneNewSurchargeRow) {
  saved();
  db.exec("UPDATE 差额分摊 SET 分摊金额 = 12.34 WHERE 表具编号 = 'S2'");
  db.exec("INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 合同编号, 分摊金额) VALUES "
          "('01', '202403', '电表', 'M1', 'S2', 'HT-02', 10)");
  ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::完成);
  EXPECT_EQ(je(w2), M("222.34"));
  // 12.34 × 5 % = 0.62 and 10 × 5 % = 0.50 on one row; the second line
  // finds the row the first added: its amount grows by 0.50, its surcharge
  // is the second line's 0.50 alone, its text follows the row's (empty)
  // remark, as for a row that was there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 1);
  EXPECT_EQ(money("SELECT ZJ_Je FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2' AND 合同编号 = 'HT-02'"), M("1.12"));
  EXPECT_EQ(money("SELECT 附加费 FROM WYZJ WHERE ZJ_LX = '10'"), M("0.50"));
  EXPECT_EQ(money("SELECT 附加费率 FROM WYZJ WHERE ZJ_LX = '10'"), M("5"));
  EXPECT_EQ(column("SELECT 费用说明 FROM WYZJ WHERE ZJ_LX = '10'").toString(), ",电费差额分摊数10×5%");
  EXPECT_EQ(column("SELECT ZJ_CNY FROM WYZJ WHERE ZJ_LX = '10'").toString(), "202403");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 3);
}

// An existing surcharge row's amount grows by the surcharge; its 附加费 is
// the surcharge of the share alone.
TEST_F(Apportion, SurchargeFollowsThePrecisionAndReplacesAnExistingRowsSurcharge) {
  struct Case {
    int decimals;
    bool existing;
    const char* amount;
  };
  for (const Case& c : std::vector<Case>{{2, false, "0.62"}, {1, false, "0.6"}, {0, false, "1"}, {2, true, "0.62"}}) {
    db.exec("DELETE FROM 差额分摊");
    db.exec("DELETE FROM WYZJ WHERE ZJ_LX = '10'");
    db.exec("UPDATE 单元抄表信息 SET 分摊 = 0, 单据生成 = 0");
    saved();
    db.exec("UPDATE 差额分摊 SET 分摊金额 = 12.34 WHERE 表具编号 = 'S2'");
    qint64 sid = 0;
    if (c.existing)
      sid = 插入测试应收行(db, "202403", {{"合同编号", "HT-02"}, {"ZJ_LX", "10"}, {"表具编号", "S2"}, {"ZJ_JE", "8"},
                                          {"附加费", "8"}, {"备注", "原附加"}});
    ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, c.decimals, "张明", Clock::now()).结果,
              分摊写入结果::完成);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 1) << c.decimals;
    const Money add = M(c.amount);
    const Money before = c.existing ? M("8") : Money();
    EXPECT_EQ(money("SELECT ZJ_Je FROM WYZJ WHERE ZJ_LX = '10'"), before + add) << c.decimals;
    EXPECT_EQ(money("SELECT 附加费 FROM WYZJ WHERE ZJ_LX = '10'"), add) << c.decimals;
    if (c.existing) {
      EXPECT_EQ(column("SELECT 费用说明 FROM WYZJ WHERE ZJ_ID = ?", {sid}).toString(), "原附加,电费差额分摊数12.34×5%");
    }
  }
}

// Only a closing of the office whose month equals the month, as a number,
// stops the billing.
TEST_F(Apportion, AClosingOfTheOfficeAndMonthStopsBilling) {
  struct Case {
    const char* office;
    const char* month;
    bool blocks;
  };
  for (const Case& c : std::vector<Case>{
           {"01", "202403", true}, {"01", "202405", false}, {"01", "202402", false}, {"02", "202403", false}}) {
    db.exec("DELETE FROM 差额分摊");
    db.exec("DELETE FROM 封帐");
    db.exec("UPDATE 单元抄表信息 SET 分摊 = 0, 单据生成 = 0");
    db.exec("UPDATE WYZJ SET ZJ_Je = 300 WHERE ZJ_ID = ?", {w1});
    saved();
    db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES (?, ?)", {c.office, c.month});
    const auto r = 生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now());
    EXPECT_EQ(r.结果 == 分摊写入结果::已封帐, c.blocks) << c.office << c.month;
    EXPECT_EQ(je(w1) == M("300"), c.blocks) << c.office << c.month;
    EXPECT_EQ(count("SELECT COALESCE(单据生成, 0) FROM 单元抄表信息 WHERE ID = ?", {m1}), c.blocks ? 0 : 1);
  }
}

struct RefusalCase {
  const char* name;
  const char* change;
  分摊写入结果 expected;
};

class ApportionRefusal : public Apportion, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ApportionRefusal, AMissingOrCollectedTenantRowWritesNothing) {
  const RefusalCase& c = GetParam();
  saved();
  db.exec(c.change);
  const auto r = 生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now());
  EXPECT_EQ(r.结果, c.expected);
  EXPECT_EQ(r.表具编号, "S2");
  EXPECT_EQ(je(w1), M("300"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 0);
  EXPECT_EQ(count("SELECT COALESCE(单据生成, 0) FROM 单元抄表信息 WHERE ID = ?", {m1}), 0);
  // The set can still be undone.
  EXPECT_EQ(恢复差额分摊(db, scope(), "M1", m1).结果, 分摊写入结果::完成);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApportionRefusal,
    ::testing::Values(
        RefusalCase{"collected", "UPDATE WYZJ SET ZJ_SKRQ = '2024-03-20 00:00:00' WHERE 表具编号 = 'S2'",
                    分摊写入结果::缺少应收},
        RefusalCase{"missing", "DELETE FROM WYZJ WHERE 表具编号 = 'S2'", 分摊写入结果::缺少应收}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::to_string(i.index); });

// Two open metered rows of the tenant's item, contract and meter in the
// month: the first one takes the share, the other is left as it was.
TEST_F(Apportion, OfTwoOpenTenantRowsTheFirstTakesTheShare) {
  saved();  // S2: 208.33
  const qint64 later = 插入测试应收行(db, "202403", {{"合同编号", "HT-02"}, {"ZJ_LX", "04"}, {"表具编号", "S2"}, {"ZJ_JE", "5"}});
  ASSERT_GT(later, w2);
  ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::完成);
  EXPECT_EQ(je(w2), M("408.33"));
  EXPECT_EQ(je(later), M("5"));
  EXPECT_TRUE(column("SELECT 分摊金额 FROM WYZJ WHERE ZJ_ID = ?", {later}).isNull());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 2);
  EXPECT_EQ(count("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?", {m1}), 1);
}

class ApportionPassOver : public Apportion, public ::testing::WithParamInterface<const char*> {};

TEST_P(ApportionPassOver, AShareWithoutAContractOrBindingIsPassedOverAndTheOthersBilled) {
  saved();  // 291.67 and 208.33
  db.exec(GetParam());
  const qint64 s2 = column("SELECT ID FROM 差额分摊 WHERE 表具编号 = 'S2'").toLongLong();
  const 分摊写入 r = 生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now());
  ASSERT_EQ(r.结果, 分摊写入结果::完成);
  EXPECT_EQ(r.跳过表具, QStringList({"S2"}));
  EXPECT_EQ(r.跳过ID, std::vector<qint64>({s2}));
  // S1 is billed and stamped; S2 neither, nor its surcharge.
  EXPECT_EQ(je(w1), M("591.67"));
  EXPECT_EQ(je(w2), M("200"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1 AND 表具编号 = 'S1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE COALESCE(单据生成, 0) = 0 AND 表具编号 = 'S2'"), 1);
  // The master reading counts as billed.
  EXPECT_EQ(count("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?", {m1}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApportionPassOver,
                         ::testing::Values("DELETE FROM 单元表具设置 WHERE 表具编号 = 'S2'",
                                           "UPDATE 单元表具设置 SET 项目ID = '99' WHERE 表具编号 = 'S2'",
                                           "UPDATE 差额分摊 SET 合同编号 = NULL WHERE 表具编号 = 'S2'",
                                           "UPDATE 差额分摊 SET 合同编号 = '0' WHERE 表具编号 = 'S2'"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::to_string(i.index); });

struct BindingChoiceCase {
  const char* name;
  std::vector<const char*> changes;  // %1 names the newer binding of S2 (10 %)
  const char* surcharge;             // S2's new surcharge row: amount and text
  const char* text;
};

class ApportionBindingChoice : public Apportion, public ::testing::WithParamInterface<BindingChoiceCase> {};

// With several bindings of a line's meter and contract the one active in
// the month counts, among those the oldest; a binding whose charge item is
// unknown does not count.
TEST_P(ApportionBindingChoice, TheActiveThenOldestBindingWithItsItemCounts) {
  const BindingChoiceCase& c = GetParam();
  saved();  // S2: 208.33
  const qint64 newer = binding("S2", u2, "HT-02");
  db.exec("UPDATE 单元表具设置 SET 收附加费 = 1, 附加费费率 = 10, 附加费项目ID = '10' WHERE 设置ID = ?", {newer});
  for (const char* change : c.changes) db.exec(QString(change).arg(newer));
  ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::完成) << c.name;
  EXPECT_EQ(je(w2), M("408.33")) << c.name;
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 1) << c.name;
  EXPECT_EQ(money("SELECT ZJ_Je FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'"), M(c.surcharge)) << c.name;
  EXPECT_EQ(column("SELECT 费用说明 FROM WYZJ WHERE ZJ_LX = '10'").toString(), QString(c.text)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApportionBindingChoice,
    ::testing::Values(
        BindingChoiceCase{"both active: the oldest", {}, "10.42", "电费差额分摊数208.33×5%"},
        BindingChoiceCase{"the older one ended before the month: the active newer one",
                          {"UPDATE 单元表具设置 SET 终止日期 = '2024-02-10 00:00:00' WHERE 表具编号 = 'S2' AND 设置ID <> %1"},
                          "20.83",
                          "电费差额分摊数208.33×10%"},
        BindingChoiceCase{"both ended: the oldest",
                          {"UPDATE 单元表具设置 SET 终止日期 = '2024-02-10 00:00:00' WHERE 表具编号 = 'S2'"},
                          "10.42",
                          "电费差额分摊数208.33×5%"},
        BindingChoiceCase{"the older one's item unknown: the newer one",
                          {"UPDATE 单元表具设置 SET 项目ID = '99' WHERE 表具编号 = 'S2' AND 设置ID <> %1"},
                          "20.83",
                          "电费差额分摊数208.33×10%"},
        BindingChoiceCase{"the newer one's item unknown: the older one",
                          {"UPDATE 单元表具设置 SET 项目ID = '99' WHERE 设置ID = %1"},
                          "10.42",
                          "电费差额分摊数208.33×5%"}),
    [](const ::testing::TestParamInfo<BindingChoiceCase>& i) { return std::to_string(i.index); });

TEST_F(Apportion, TwoWorkstationsSavingOrBillingOneSetOneWins) {
  下级表明细 d = load();
  const auto c = 计算分摊(d, 分摊方式::按自用金额, 2, 0.5);
  for (std::size_t i = 0; i < d.行.size(); ++i) d.行[i].分摊金额 = c.分摊金额[i];
  QMutex lock;
  int won = 0, refused = 0;
  QStringList errors = 同时运行(t.connection(), {"甲", "乙"}, [&](const Database& cn, const QString& side) {
    std::vector<分摊下级表行> rows = d.行;
    const auto r = 保存差额分摊(cn, scope(), "M1", m1, rows, side, Clock::now());
    QMutexLocker l(&lock);
    (r.结果 == 分摊写入结果::完成 ? won : refused)++;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(won, 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);

  won = refused = 0;
  errors = 同时运行(t.connection(), {"甲", "乙"}, [&](const Database& cn, const QString& side) {
    const auto r = 生成分摊应收(cn, scope(), "M1", m1, 2, side, Clock::now());
    QMutexLocker l(&lock);
    (r.结果 == 分摊写入结果::完成 ? won : refused)++;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(won, 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(je(w1), M("300") + c.分摊金额[0]);
  EXPECT_BOOKS_BALANCE(t.db());
}

namespace {

// What billing leaves in WYZJ, one line a row in key order: item, meter,
// amount, share, surcharge and remark text.
QStringList 应收快照(const Database& db) {
  QStringList out;
  Query q = db.query("SELECT ZJ_LX, 表具编号, ZJ_Je, 分摊金额, 附加费, 费用说明, ZJ_SKRQ FROM WYZJ ORDER BY ZJ_ID");
  const auto m = [&](const char* f) { return q.isNull(f) ? QString("-") : q.money(f).toString(2); };
  while (q.next())
    out << QStringList{q.text("ZJ_LX"), q.text("表具编号"), m("ZJ_Je"), m("分摊金额"), m("附加费"),
                       q.isNull("费用说明") ? QString("-") : q.text("费用说明"), q.isNull("ZJ_SKRQ") ? "open" : "paid"}
               .join('|');
  return out;
}

struct StoredCase {
  const char* name;
  std::vector<const char*> changes;  // after the set is saved (291.67 on S1, 208.33 on S2)
  分摊写入结果 expected;
  const char* meter;           // the meter a refusal names
  QStringList rows;            // WYZJ afterwards, as the statements line by line store it
};

class ApportionStored : public Apportion, public ::testing::WithParamInterface<StoredCase> {};

const char* const kSecondS1Line =
    "INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 合同编号, 分摊金额) VALUES "
    "('01', '202403', '电表', 'M1', 'S1', 'HT-01', 10)";
const char* const kSecondS2Line =
    "INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 合同编号, 分摊金额) VALUES "
    "('01', '202403', '电表', 'M1', 'S2', 'HT-02', 10)";
const char* const kOpenSurchargeRow =
    "INSERT INTO WYZJ (合同编号, ZJ_LX, 表具编号, ZJ_CNY, ZJ_Je, 附加费, 备注, 费用说明) VALUES "
    "('HT-02', '10', 'S2', '202403', 8, 8, '原附加', '旧说明')";

}  // namespace

TEST_P(ApportionStored, BillingStoresWhatTheLineByLineStatementsStore) {
  const StoredCase& c = GetParam();
  saved();
  for (const char* s : c.changes) db.exec(s);
  const QStringList before = 应收快照(db);
  const auto r = 生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now());
  EXPECT_EQ(r.结果, c.expected);
  EXPECT_EQ(r.表具编号, QString(c.meter));
  if (c.expected == 分摊写入结果::完成) {
    EXPECT_EQ(应收快照(db), c.rows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE COALESCE(单据生成, 0) = 0"), 0);
  } else {
    // nothing written
    EXPECT_EQ(应收快照(db), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 0);
    EXPECT_EQ(count("SELECT COALESCE(单据生成, 0) FROM 单元抄表信息 WHERE ID = ?", {m1}), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApportionStored,
    ::testing::Values(
        StoredCase{
            "plain",
            {},
            分摊写入结果::完成,
            "",
            {"04|S1|591.67|291.67|-|电费 ，[差额分摊数：291.67]|open",
             "04|S2|408.33|208.33|-| ，[差额分摊数：208.33]|open", "10|S2|10.42|-|10.42|电费差额分摊数208.33×5%|open"}},
        StoredCase{
            "two lines on one row",
            {kSecondS1Line},
            分摊写入结果::完成,
            "",
            {"04|S1|601.67|10.00|-|电费 ，[差额分摊数：291.67] ，[差额分摊数：10]|open",
             "04|S2|408.33|208.33|-| ，[差额分摊数：208.33]|open", "10|S2|10.42|-|10.42|电费差额分摊数208.33×5%|open"}},
        StoredCase{"two lines onto an open surcharge row",
                   {kOpenSurchargeRow, kSecondS2Line},
                   分摊写入结果::完成,
                   "",
                   {"04|S1|591.67|291.67|-|电费 ，[差额分摊数：291.67]|open",
                    "04|S2|418.33|10.00|-| ，[差额分摊数：208.33] ，[差额分摊数：10]|open",
                    "10|S2|18.92|-|0.50|原附加,电费差额分摊数10×5%|open"}},
        StoredCase{"surcharge of the billed item",
                   {"UPDATE 单元表具设置 SET 附加费项目ID = '04' WHERE 表具编号 = 'S2'", kSecondS2Line},
                   分摊写入结果::完成,
                   "",
                   {"04|S1|591.67|291.67|-|电费 ，[差额分摊数：291.67]|open",
                    "04|S2|429.25|10.00|0.50|,电费差额分摊数10×5%|open"}},
        StoredCase{"closed month",
                   {"INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202403')"},
                   分摊写入结果::已封帐,
                   "",
                   {}},
        StoredCase{"share row paid",
                   {kSecondS1Line, "UPDATE WYZJ SET ZJ_SKRQ = '2024-03-20 00:00:00' WHERE 表具编号 = 'S1'"},
                   分摊写入结果::缺少应收,
                   "S1",
                   {}},
        StoredCase{"second share row paid",
                   {kOpenSurchargeRow,
                    "UPDATE WYZJ SET ZJ_SKRQ = '2024-03-20 00:00:00' WHERE 表具编号 = 'S2' AND ZJ_LX = '04'"},
                   分摊写入结果::缺少应收,
                   "S2",
                   {}}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::to_string(i.index); });

TEST_F(Apportion, TheDeskCollectingATenantRowWhileTheSetIsBilledEitherPaysABilledRowOrStopsTheBilling) {
  for (int round = 0; round < 6; ++round) {
    db.exec("DELETE FROM 差额分摊");
    db.exec("DELETE FROM WYZJ WHERE ZJ_LX = '10'");
    db.exec("UPDATE WYZJ SET ZJ_Je = 300, 分摊金额 = NULL, 费用说明 = '电费', ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {w1});
    db.exec("UPDATE WYZJ SET ZJ_Je = 200, 分摊金额 = NULL, 费用说明 = NULL, ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {w2});
    db.exec("UPDATE 单元抄表信息 SET 分摊 = 0, 单据生成 = 0");
    saved();
    QMutex lock;
    分摊写入结果 billed = 分摊写入结果::完成;
    int paid = 0;
    const QString target = round % 2 ? "S1" : "S2";
    const QStringList errors = 同时运行(t.connection(), {"desk", "apportion"}, [&](const Database& cn, const QString& side) {
      if (side == "desk") {
        Transaction tx(cn);
        const int n = cn.exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-03-20 00:00:00', 收款人 = '李娜', 收款方式 = '现金' WHERE 表具编号 = ? AND "
                                  "ZJ_LX = '04' AND " +
                                  billing::应收未收条件(),
                              {target});
        tx.commit();
        QMutexLocker l(&lock);
        paid = n;
      } else {
        const auto r = 生成分摊应收(cn, scope(), "M1", m1, 2, "张明", Clock::now());
        QMutexLocker l(&lock);
        billed = r.结果;
      }
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(paid, 1);
    const qint64 paidRow = target == "S1" ? w1 : w2;
    const bool paidBilled = !column("SELECT 分摊金额 FROM WYZJ WHERE ZJ_ID = ?", {paidRow}).isNull();
    if (billed == 分摊写入结果::完成) {
      // billed first, then paid: every row carries its share
      EXPECT_TRUE(paidBilled) << round;
      EXPECT_EQ(je(w1), M("591.67")) << round;
      EXPECT_EQ(je(w2), M("408.33")) << round;
      EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 2) << round;
    } else {
      EXPECT_EQ(billed, 分摊写入结果::缺少应收) << round;
      EXPECT_EQ(je(w1), M("300")) << round;
      EXPECT_EQ(je(w2), M("200")) << round;
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 0) << round;
      EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 0) << round;
      EXPECT_EQ(count("SELECT COALESCE(单据生成, 0) FROM 单元抄表信息 WHERE ID = ?", {m1}), 0) << round;
    }
    EXPECT_BOOKS_BALANCE(t.db());
  }
}

namespace {

// A negative share lowers the tenant's amount and bills a negative
// surcharge (halves away from zero); a binding without a rate bills a
// surcharge of 0 and names no rate.
TEST_F(Apportion, ANegativeShareOrAMissingRateBillsItsOwnSurcharge) {
  struct Case {
    const char* share;
    bool rate;
    const char* tenant;
    const char* surcharge;
    const char* text;
  } cases[] = {{"-12.34", true, "187.66", "-0.62", "电费差额分摊数-12.34×5%"},
               {"12.34", false, "212.34", "0", "电费差额分摊数12.34×%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    db.exec("DELETE FROM 差额分摊");
    db.exec("DELETE FROM WYZJ WHERE ZJ_LX = '10'");
    db.exec("UPDATE WYZJ SET ZJ_Je = 200, 分摊金额 = NULL, 费用说明 = NULL WHERE ZJ_ID = ?", {w2});
    db.exec("UPDATE 单元抄表信息 SET 分摊 = 0, 单据生成 = 0");
    db.exec(c.rate ? "UPDATE 单元表具设置 SET 附加费费率 = 5 WHERE 设置ID = ?"
                   : "UPDATE 单元表具设置 SET 附加费费率 = NULL WHERE 设置ID = ?",
            {b2});
    saved();
    db.exec("UPDATE 差额分摊 SET 分摊金额 = ? WHERE 表具编号 = 'S2'", {QString(c.share)});
    ASSERT_EQ(生成分摊应收(db, scope(), "M1", m1, 2, "张明", Clock::now()).结果, 分摊写入结果::完成);
    EXPECT_EQ(je(w2), M(c.tenant));
    EXPECT_EQ(money("SELECT 分摊金额 FROM WYZJ WHERE ZJ_ID = ?", {w2}), M(c.share));
    EXPECT_EQ(money("SELECT ZJ_Je FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'"), M(c.surcharge));
    EXPECT_EQ(money("SELECT 附加费 FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'"), M(c.surcharge));
    EXPECT_EQ(column("SELECT 费用说明 FROM WYZJ WHERE ZJ_LX = '10'").toString(), c.text);
    EXPECT_EQ(column("SELECT 附加费率 FROM WYZJ WHERE ZJ_LX = '10'").isNull(), !c.rate);
  }
}

}  // namespace
