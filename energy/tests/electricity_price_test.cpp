// The bills of a time-of-use master meter: loading with the derived
// columns, confirming a bill, the month's weighted prices, and the save that
// stores the bills and prices the bindings under the meter.
#include <QMutex>

#include "tests/support/books_check.h"
#include "energy/tests/electricity_price_fixture.h"
#include "tests/support/concurrent.h"

using namespace energy;
namespace L = 账单列;

namespace {

// A bill input with the four periods' usage and price; the base line empty.
账单输入 input(const QStringList& usage, const QStringList& prices) {
  账单输入 in;
  for (int line = 1; line < 线数; ++line) {
    in.线[size_t(line)][0] = usage.value(line - 1);
    in.线[size_t(line)][1] = prices.value(line - 1);
    // The amount is derived from the two cells before it, so an input built here cannot carry an
    // amount that disagrees with its usage and price.
    in.线[size_t(line)][2] = 线金额文本(in.线[size_t(line)][0], in.线[size_t(line)][1]);
  }
  return in;
}

// Goes straight to 写入账单 without calling 检查账单. The row starts blank, so it carries neither a meter
// number nor an ID; tests that save a row set 表具编号 themselves.
账单行 confirmed(const 账单输入& in) {
  账单行 r = 空账单行();
  写入账单(in, r);
  return r;
}

}  // namespace

TEST_F(PriceFixture, LoadingWorksOutSubtotalSubsidyAmountAndUsage) {
  // Worked through: 100 × 0.5 + 200 × 1.2 = 290.00 subtotal; the subsidy is −5% of 290 + 10, so
  // −15.00; the bill is 290 + 10 − 15 = 285.00.
  bill("M", "202403", 100, 0.5, 200, 1.2, 10, -5);
  const 载入结果 r = 读取电费账单(db, "M", "202403");
  ASSERT_EQ(r.行.size(), 1u);
  const 账单行& row = r.行[0];
  EXPECT_EQ(row[L::序], "1");
  EXPECT_EQ(row[L::表具编号], "M");
  EXPECT_EQ(row[L::基本千瓦时], "100");
  // Each period takes three adjacent columns: usage, then price at + 1 and amount at + 2.
  EXPECT_EQ(row[L::基本千瓦时 + 1], "0.5000");
  EXPECT_EQ(row[L::基本千瓦时 + 2], "");  // no stored amount
  EXPECT_EQ(row[L::电费小计], "290.00");
  EXPECT_EQ(row[L::力率调整], "10.00");
  EXPECT_EQ(row[L::财政补贴], "-15.00");
  EXPECT_EQ(row[L::账单金额], "285.00");
  // The base line's 100 kWh is not counted as usage, although its 50.00 yuan is part of the
  // subtotal.
  EXPECT_EQ(row[L::月总用量], "200");
  EXPECT_EQ(row[L::财务补贴折扣], "-5");
  EXPECT_EQ(row[L::损耗率], "");
  EXPECT_FALSE(row[L::ID].isEmpty());
  EXPECT_EQ(r.合计.总用量, Money::fromInt(200));
  EXPECT_EQ(r.合计.总金额, Money::fromInt(285));
  EXPECT_EQ(r.合计.财政补贴, Money::fromInt(-15));
}

TEST_F(PriceFixture, LoadingTotalsAddTheAmountsBeforeRoundingAndKeepTheBillOrder) {
  // Each bill comes to 0.004 yuan: "0.00" in its row, 0.01 for the two.
  bill("M", "202403", 1, 0.004, 0, 0, {}, {}, 2);
  bill("M", "202403", 1, 0.004, 0, 0, {}, {}, 1);
  // These two must stay out of the result: one has the right meter but the wrong month, the other
  // the reverse. Either would add 5 yuan to the total.
  bill("M", "202404", 5, 1, 0, 0);
  bill("N", "202403", 5, 1, 0, 0);
  const 载入结果 r = 读取电费账单(db, "M", "202403");
  ASSERT_EQ(r.行.size(), 2u);
  EXPECT_EQ(r.行[0][L::账单金额], "0.00");
  // Raw units are ten-thousandths, so 100 is 0.01. The sum 0.004 + 0.004 = 0.008 is rounded once,
  // after adding; summing the rounded rows would give 0, and no rounding at all would give raw 80.
  EXPECT_EQ(r.合计.总金额, Money::fromRaw(100));
  EXPECT_LT(r.行[1][L::ID].toLongLong(), r.行[0][L::ID].toLongLong());  // by 电费账单序号
  EXPECT_EQ(r.行[1][L::序], "2");
}

TEST_F(PriceFixture, LoadingReadsWholeKilowattHoursBackFromTheCells) {
  // 12.6 kWh shows as 13, and the subtotal and the usage use 13.
  bill("M", "202403", {}, {}, 12.6, 1);
  const 载入结果 r = 读取电费账单(db, "M", "202403");
  ASSERT_EQ(r.行.size(), 1u);
  EXPECT_EQ(r.行[0][L::尖峰千瓦时], "13");
  // A loaded bill is priced from its rounded cell, 13 × 1, not 12.6 × 1 = 12.60. A freshly
  // confirmed bill differs: its subtotal follows the usage as typed.
  EXPECT_EQ(r.行[0][L::电费小计], "13.00");
  EXPECT_EQ(r.行[0][L::月总用量], "13");
}

TEST(BillEntry, AmountsFollowUsageTimesPriceAndTheCellsRoundWhatTheyShow) {
  EXPECT_EQ(线金额文本("1234.6", "0.5"), "617.30");
  // A missing factor gives an empty amount, not 0.00, so a blank period stays recognisable as
  // blank.
  EXPECT_EQ(线金额文本("", "0.5"), "");
  EXPECT_EQ(线金额文本("1", "0.005"), "0.01");  // half away from zero
  EXPECT_EQ(线金额文本("-1", "0.005"), "-0.01");
  EXPECT_EQ(线金额文本("3", "0.0015"), "");       // 0.0045 shows as nothing
  const 账单行 r = confirmed(input({"1234.6", "0", "0", "0"}, {"0.5", "0.3", "0.3", "0.3"}));
  EXPECT_EQ(r[L::尖峰千瓦时], "1235");
  EXPECT_EQ(r[L::尖峰千瓦时 + 1], "0.5000");
  EXPECT_EQ(r[L::尖峰千瓦时 + 2], "617.30");
  EXPECT_EQ(r[L::电费小计], "617.30");  // from 1234.6, not 1235
  EXPECT_EQ(r[L::月总用量], "1235");
  EXPECT_EQ(r[L::账单金额], "617.30");
  // The divisor is the rounded month usage. Dividing by the typed 1234.6 would give 0.5000
  // instead.
  EXPECT_EQ(r[L::平均单价], "0.4998");  // 617.30 / 1235
  EXPECT_EQ(r[L::其中输配], "");
  // An empty rate counts as 0 in the calculated adjustment, which shows 0.00, while the rate's own
  // cell keeps the blank.
  EXPECT_EQ(r[L::力率调整], "0.00");
  EXPECT_EQ(r[L::力率百分比], "");
}

TEST(BillEntry, AdjustmentLeavesOutTheLeviesAndTheSubsidyIncludesTheAdjustment) {
  账单输入 in = input({"100", "100", "100", "100"}, {"1", "1", "1", "1"});  // 400.00
  in.其中代征 = "40";
  in.其中输配 = "12.345";
  in.力率调整比例 = "2.5";   // (400 − 40) × 2.5% = 9.00
  in.财政补贴折扣 = "-10";   // (400 + 9) × −10% = −40.90
  in.损耗率 = "3";
  const 账单行 r = confirmed(in);
  EXPECT_EQ(r[L::电费小计], "400.00");
  EXPECT_EQ(r[L::其中代征], "40.00");
  // The transmission part is only shown, rounded to cents. It does not lower the base of the
  // adjustment, which is 400 − 40 and leaves out the levies alone.
  EXPECT_EQ(r[L::其中输配], "12.35");
  EXPECT_EQ(r[L::力率调整], "9.00");
  EXPECT_EQ(r[L::财政补贴], "-40.90");
  EXPECT_EQ(r[L::账单金额], "368.10");
  EXPECT_EQ(r[L::平均单价], "0.9203");   // 368.10 / 400 = 0.92025
  EXPECT_EQ(r[L::测算单价], "0.9479");   // 0.9203 × 1.03 = 0.947909
  // A transmission part that is not 0 shows, even when it rounds to 0.00.
  in.其中输配 = "0.004";
  // Text that is not a number leaves the levies cell blank instead of showing 0.00.
  in.其中代征 = "abc";
  const 账单行 small = confirmed(in);
  EXPECT_EQ(small[L::其中输配], "0.00");
  EXPECT_EQ(small[L::其中代征], "");
  // r still holds the first confirmation, made before the two parts were changed. The rates keep
  // the text as typed, without padding to fixed decimals.
  EXPECT_EQ(r[L::力率百分比], "2.5");
  EXPECT_EQ(r[L::财务补贴折扣], "-10");
  EXPECT_EQ(r[L::损耗率], "3");
}

TEST(BillEntry, LossRateRaisesTheAveragePrice) {
  struct Case {
    QString rate;
    QString average, calculated;
  } cases[] = {
      {"", "0.6000", "0.6000"},
      {"5", "0.6000", "0.6300"},
      {"3.5", "0.6000", "0.6210"},
  };
  for (const Case& c : cases) {
    // 100 kWh for 60.00 yuan, so the average is 0.6000 in each case. The loss rate moves only the
    // calculated price: 0.6 × 1.035 = 0.6210.
    账单输入 in = input({"10", "20", "30", "40"}, {"0.6", "0.6", "0.6", "0.6"});
    in.损耗率 = c.rate;
    const 账单行 r = confirmed(in);
    EXPECT_EQ(r[L::平均单价], c.average) << c.rate.toStdString();
    EXPECT_EQ(r[L::测算单价], c.calculated) << c.rate.toStdString();
  }
}

TEST(BillEntry, ConfirmRefusesMissingUsageOrPriceAndANoughtTotal) {
  struct Case {
    const char* name;
    QStringList usage, prices;
    QString message;
    // Tells whether usage or price caused the refusal. A total of nought points at usage.
    确认检查 focus;
  } cases[] = {
      {"usage empty", {"1", "", "1", "1"}, {"1", "1", "1", "1"}, "尖峰、峰时、平时、谷时的电费用量不能为空！", 确认检查::用量},
      {"price empty", {"1", "1", "1", "1"}, {"1", "1", "", "1"}, "尖峰、峰时、平时、谷时的电费单价不能为空！", 确认检查::单价},
      {"0.4 kWh", {"0.1", "0.1", "0.1", "0.1"}, {"1", "1", "1", "1"}, "电费总耗量不能为零，请输入各时段电费用量！",
       确认检查::用量},
      {"all zero", {"0", "0", "0", "0"}, {"1", "1", "1", "1"}, "电费总耗量不能为零，请输入各时段电费用量！", 确认检查::用量},
      {"0.5 kWh passes", {"0.5", "0", "0", "0"}, {"1", "1", "1", "1"}, "", 确认检查::无},
  };
  // The total is judged in whole kilowatt-hours: four times 0.1 makes 0.4 and is refused as
  // nought, while a single 0.5 is enough to pass.
  for (const Case& c : cases) {
    账单输入 in = input(c.usage, c.prices);
    in.线[0][0] = "500";  // the base line never counts as usage
    const 确认结果 r = 检查账单(in);
    EXPECT_EQ(r.消息, c.message) << c.name;
    EXPECT_EQ(r.焦点, c.focus) << c.name;
  }
}

TEST(BillEntry, WeightedCalculatedPriceUsesEachBillsOwnLossRate) {
  账单输入 a = input({"100", "0", "0", "0"}, {"1", "0", "0", "0"});  // 100.00 for 100 kWh
  a.损耗率 = "10";
  账单输入 b = input({"300", "0", "0", "0"}, {"0.5", "0", "0", "0"});  // 150.00 for 300 kWh
  b.损耗率 = "";
  std::vector<账单行> rows{confirmed(a), confirmed(b)};
  月合计 t = 合计账单(rows);
  EXPECT_EQ(t.总用量, Money::fromInt(400));
  EXPECT_EQ(t.总金额, Money::fromInt(250));
  std::optional<加权单价> w = 计算加权单价(rows, t);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->平均.toString4(), "0.6250");
  // (100 × 1.10 + 150) / 400 = 0.65, in either order of confirming.
  EXPECT_EQ(w->测算.toString4(), "0.6500");
  // t stays valid, since the totals do not depend on the order. Taking the rate from the last row
  // alone would give 0.6250 before the swap and 0.6875 after it.
  std::swap(rows[0], rows[1]);
  EXPECT_EQ(计算加权单价(rows, t)->测算.toString4(), "0.6500");

  // The same rate everywhere: the weighted average raised by it.
  b.损耗率 = "10";
  // The rows are copies made at confirming, so the changed rate needs a new confirmation. Now (110
  // + 165) / 400 = 0.6875, the same as 0.6250 × 1.10.
  rows = {confirmed(a), confirmed(b)};
  w = 计算加权单价(rows, 合计账单(rows));
  EXPECT_EQ(w->测算.toString4(), "0.6875");
  // A new bill not confirmed yet weighs nothing and has no rate to agree with.
  账单行 pending = 空账单行();
  pending[L::表具编号] = "M";
  rows.push_back(pending);
  EXPECT_EQ(计算加权单价(rows, 合计账单(rows))->测算.toString4(), "0.6875");
}

TEST(BillEntry, ANoughtMonthUsageGivesNoWeightedPrice) {
  账单输入 a = input({"100", "0", "0", "0"}, {"1", "0", "0", "0"});
  账单输入 b = input({"-100", "0", "0", "0"}, {"1", "0", "0", "0"});
  const std::vector<账单行> rows{confirmed(a), confirmed(b)};
  // The second bill's −100 kWh cancels the first, leaving no usage to divide by. The result is an
  // empty optional, which a caller has to test before reading the prices.
  EXPECT_FALSE(计算加权单价(rows, 合计账单(rows)));
}

TEST_F(PriceFixture, SaveInsertsNewBillsUpdatesStoredOnesAndStampsTheMonthsPrices) {
  const qint64 stored = bill("M", "202403", 100, 0.5, 200, 1.2, 10, -5, 1);
  std::vector<账单行> rows = 读取电费账单(db, "M", "202403").行;
  for (const QString usage : {"300", "150"}) {
    账单行 r = 空账单行();
    // The ID cell stays empty, and that is what makes the save insert this row; a loaded row
    // brings its ID and is updated.
    r[L::表具编号] = "M";
    账单输入 in = input({usage, "0", "0", "0"}, {"0.8", "0.5", "0.5", "0.5"});
    in.损耗率 = "3.5";
    in.力率调整比例 = "0.9";
    写入账单(in, r);
    rows.push_back(r);
  }
  // These prices are deliberately unrelated to the rows: the save stores the pair it is given and
  // does not work it out again.
  const 加权单价 w{Money::fromRaw(7654), Money::fromRaw(8123)};
  保存结果 r = 保存电费账单(db, "M", "202403", rows, w, "1001");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.新增, 2);
  EXPECT_EQ(r.更新, 1);
  EXPECT_EQ(rows[0][L::ID].toLongLong(), stored);
  // The save writes the new IDs back into the caller's rows. The second save below depends on
  // this; without the IDs it would insert both bills again and leave five.
  ASSERT_FALSE(rows[1][L::ID].isEmpty());
  ASSERT_FALSE(rows[2][L::ID].isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403'"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 加权平均单价 = 0.7654 AND 加权测算单价 = 0.8123 "
                  "AND 操作员 = '1001'"),
            3);
  // Only the inserted bills get the time; the stored bill keeps its own.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 时间 IS NOT NULL AND ID <> ?", {stored}), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 时间 IS NULL AND ID = ?", {stored}), 1);
  // Numbering continues from the stored bill's 1, so the two new bills get 2 and 3 in row order.
  EXPECT_EQ(count("SELECT 电费账单序号 FROM 分时电表信息 WHERE ID = ?", {rows[2][L::ID].toLongLong()}), 3);
  Query q = db.query("SELECT 尖峰电费千瓦时, 损耗率, 力率百分比, 其中输配费用, 其中代征费用, 测算单价 FROM 分时电表信息 WHERE ID = ?",
                     {rows[1][L::ID].toLongLong()});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("尖峰电费千瓦时"), Money::fromInt(300));
  EXPECT_EQ(q.money("损耗率"), Money::fromRaw(35000));
  EXPECT_EQ(q.money("力率百分比"), Money::fromRaw(9000));
  // Blank cells are stored as NULL, not as 0.
  EXPECT_TRUE(q.isNull("其中输配费用"));
  EXPECT_TRUE(q.isNull("其中代征费用"));
  EXPECT_EQ(q.money("测算单价").toString4(), rows[1][L::测算单价]);

  // Saving again updates the same rows.
  r = 保存电费账单(db, "M", "202403", rows, w, "1002");
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.新增, 0);
  EXPECT_EQ(r.更新, 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 操作员 = '1002'"), 3);

  // The meter list shows the meter once, with the stored prices.
  const std::vector<分时总表> meters = 读取分时总表(db, "01", "202403");
  ASSERT_EQ(meters.size(), 2u);
  EXPECT_EQ(meters[0].列表文本(), "M【使用中】");
  EXPECT_EQ(meters[0].加权平均单价, "0.7654");
  EXPECT_EQ(meters[0].加权测算单价, "0.8123");
  // N has no bill in March. It stays in the list with empty prices rather than dropping out.
  EXPECT_EQ(meters[1].加权测算单价, "");
}

TEST_F(PriceFixture, AFailedSaveStoresNothing) {
  const qint64 stored = bill("M", "202403", 100, 0.5, 200, 1.2, 10, -5, 1);
  const qint64 u1 = unit(A, "101"), u2 = unit(A, "102");
  const qint64 c = contract("HT-1", "甲");
  link(c, u1);
  link(c, u2);
  binding("M-1", u1, "HT-1");
  binding("M-2", u2, "HT-1");
  // Both bindings would get the same price, which this index refuses: the
  // last step of the save fails.
  db.exec("UPDATE 单元表具设置 SET 固定单价 = 设置ID");
  // The index can only be created over distinct prices, which is why each binding first gets its
  // own ID as its price.
  db.exec("CREATE UNIQUE INDEX 测试_单价唯一 ON 单元表具设置 (固定单价)");
  std::vector<账单行> rows = 读取电费账单(db, "M", "202403").行;
  // Changes the stored bill too, so the check for a NULL 损耗率 below shows that the update was
  // rolled back along with the insert.
  rows[0][L::损耗率] = "7";
  账单行 fresh = 空账单行();
  fresh[L::表具编号] = "M";
  写入账单(input({"10", "0", "0", "0"}, {"1", "1", "1", "1"}), fresh);
  rows.push_back(fresh);
  const 保存结果 r = 保存电费账单(db, "M", "202403", rows, {Money::fromInt(1), Money::fromInt(1)}, "1001");
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.消息.startsWith("电费账单测算电价保存失败！\n错误代号：")) << r.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE ID = ? AND 损耗率 IS NULL AND 加权测算单价 IS NULL", {stored}),
            1);
  EXPECT_EQ(rows[1][L::ID], "");  // no number of a row that is not there
  // On PostgreSQL the tables are only emptied between tests: the index must go.
  db.exec("DROP INDEX 测试_单价唯一");
}

TEST_F(PriceFixture, TheBindingsUnderTheMasterMeterGetTheWeightedCalculatedPrice) {
  const qint64 c = contract("HT-1", "甲"), other = contract("HT-2", "乙");
  struct Case {
    const char* name;
    QString meter, ended;
    bool inContract;
    bool priced;
  } cases[] = {
      {"current", "M-1", "", true, true},
      {"second sub-meter", "M-2", "", true, true},
      {"ended in the month", "M-1", "2024-03-31", true, true},
      {"ended later", "M-1", "2024-05-02", true, true},
      {"ended earlier", "M-1", "2024-02-29", true, false},
      {"another master's", "N-1", "", true, false},
      {"the master's own binding", "M", "", true, false},
      {"unit in no contract", "M-1", "", false, false},
  };
  std::vector<qint64> ids;
  int room = 100;
  for (const Case& k : cases) {
    const qint64 u = unit(A, QString::number(++room));
    // Units alternate between the two contracts while the binding call names HT-1 throughout. Unit
    // 102 lies in HT-2 and its binding is still priced.
    if (k.inContract) link(room % 2 ? c : other, u);
    ids.push_back(binding(k.meter, u, "HT-1", k.ended));
  }
  bill("M", "202403", 1, 1, 100, 1);
  std::vector<账单行> rows = 读取电费账单(db, "M", "202403").行;
  const 保存结果 r = 保存电费账单(db, "M", "202403", rows, {Money::fromRaw(8000), Money::fromRaw(8765)}, "1001");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  // The first four cases. A binding that ended on 2024-03-31 still ran in March, one that ended on
  // 2024-02-29 did not.
  EXPECT_EQ(r.定价, 4);
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(price(ids[i]), cases[i].priced ? Money::fromRaw(8765) : Money::fromRaw(12345)) << cases[i].name;
}

TEST_F(PriceFixture, TheLastSaveDecidesTheBindingsPriceWhicheverMonthItSaves) {
  const qint64 u = unit(A, "101");
  link(contract("HT-1", "甲"), u);
  const qint64 b = binding("M-1", u, "HT-1");
  bill("M", "202404", 1, 1, 100, 1);
  bill("M", "202403", 1, 1, 100, 1);
  std::vector<账单行> april = 读取电费账单(db, "M", "202404").行;
  保存结果 r = 保存电费账单(db, "M", "202404", april, {Money::fromRaw(7000), Money::fromRaw(7200)}, "1001");
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(price(b), Money::fromRaw(7200));
  // An earlier month saved afterwards prices the bindings all the same.
  std::vector<账单行> march = 读取电费账单(db, "M", "202403").行;
  r = 保存电费账单(db, "M", "202403", march, {Money::fromRaw(7000), Money::fromRaw(7100)}, "1001");
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.定价, 1);
  EXPECT_EQ(r.消息, "电费账单测算电价保存成功！");
  EXPECT_EQ(price(b), Money::fromRaw(7100));
  // A bill keeps the price of its own month, but a binding has a single price, so the later save
  // replaces 0.72 with 0.71 there and leaves April's bill alone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403' AND 加权测算单价 = 0.71"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202404' AND 加权测算单价 = 0.72"), 1);
}

TEST_F(PriceFixture, MeterListFollowsInstallationAndStopMonths) {
  meter("P", 1, {}, "01", "电表", false);
  meter("Q", 1);
  meter("W", 1, {}, "01", "水表");
  // W carries the time-of-use flag as well but is a water meter, so it must not appear in any list
  // below.
  db.exec("UPDATE 电表设置 SET 分时电表 = 1 WHERE 电表编号 IN ('P', 'Q', 'W')");
  db.exec("UPDATE 电表设置 SET 安装日期 = '2024-05-10 00:00:00' WHERE 电表编号 = 'Q'");
  db.exec("UPDATE 电表设置 SET 安装日期 = '2024-01-10 00:00:00' WHERE 电表编号 = 'P'");
  auto listed = [&](const QString& month) {
    QStringList out;
    for (const 分时总表& m : 读取分时总表(db, "01", month)) out << m.列表文本();
    return out.join(",");
  };
  EXPECT_EQ(listed("202404"), "M【使用中】,N【使用中】,P【已停用】");
  // Installation counts by month: Q, installed on 10 May, is listed for the whole of May. December
  // 2023 precedes every installation and gives an empty list.
  EXPECT_EQ(listed("202405"), "M【使用中】,N【使用中】,P【已停用】,Q【使用中】");
  EXPECT_EQ(listed("202312"), "");
  EXPECT_EQ(总表编号文本("M【使用中】"), "M");
  EXPECT_EQ(总表编号文本("M"), "M");
}

// Two workstations adding bills to one master meter and month at once: each
// bill gets a number of its own.
TEST_F(PriceFixture, TwoWorkstationsAddingBillsAtOnceGetDifferentNumbers) {
  for (int round = 0; round < 4; ++round) {
    // Each round starts from an empty table, so the numbers begin at 1 again and the highest must
    // be 4.
    db.exec("DELETE FROM 分时电表信息");
    QMutex lock;
    int saved = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& c, const QString& side) {
      std::vector<账单行> rows;
      for (const QString usage : {"300", "150"}) {
        账单行 r = 空账单行();
        r[L::表具编号] = "M";
        写入账单(input({usage, "0", "0", "0"}, {"0.8", "0.5", "0.5", "0.5"}), r);
        rows.push_back(r);
      }
      const 保存结果 r = 保存电费账单(c, "M", "202403", rows, {Money::fromInt(1), Money::fromInt(1)}, side);
      // Taken only after the save, so it guards the shared counter without serialising the two
      // saves that are meant to overlap.
      QMutexLocker l(&lock);
      if (r.成功 && r.新增 == 2) ++saved;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(saved, 2) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403'"), 4) << round;
    // Four distinct numbers with a highest of 4 rule out both a number given twice and one skipped
    // ahead.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT 电费账单序号) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403'"), 4)
        << round;
    EXPECT_EQ(count("SELECT MAX(电费账单序号) FROM 分时电表信息"), 4) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}
