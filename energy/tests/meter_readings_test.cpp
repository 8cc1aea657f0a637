// Meter readings: the row arithmetic at each precision, the tenant listing,
// saving and deleting, and billing saved readings into receivables with
// their surcharge rows, also from two workstations at once.
#include <QMutex>
#include <set>

#include "tests/support/books_check.h"
#include "energy/meter_readings.h"
#include "energy/meter_reading_push.h"
#include "energy/tests/reading_fixture.h"
#include "tests/support/concurrent.h"

using namespace energy;
namespace C = 分表列;

namespace {

分表行 blankRow() {
  分表行 r;
  r[C::倍率] = "1";
  return r;
}

}  // namespace

TEST(ReadingArithmetic, RowAmountsAtEachPrecision) {
  struct Case {
    const char* name;
    QString prev, now, rate, price, subsidy, surchargeRate;
    int decimals;
    QString use, amount, surcharge;
  };
  const Case cases[] = {
      {"rise times two", "100", "120", "2", "", "", "", 2, "40.00", "", ""},
      {"lowered reading", "100", "90", "2", "", "", "", 2, "-20.00", "", ""},
      // 耗量 is taken to 0.01 first, the amount from it: 10.25, not 10.249.
      {"at 角 from the rounded consumption", "100", "110.249", "1", "1", "", "", 1, "10.25", "10.3", ""},
      {"at 分", "1200", "1350.5", "2", "0.6125", "-5", "0.1", 2, "301.00", "179.36", "17.94"},
      {"at 角", "1200", "1350.5", "2", "0.6125", "-5", "", 1, "301.00", "179.4", ""},
      {"at 元", "1200", "1350.5", "2", "0.6125", "-5", "", 0, "301.00", "179", ""},
      {"empty multiplier counts 0", "100", "120", "", "1", "3", "", 2, "0.00", "3.00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    分表行 r = blankRow();
    r[C::上月] = c.prev;
    r[C::本月] = c.now;
    r[C::倍率] = c.rate;
    r[C::单价] = c.price;
    r[C::固定补额] = c.subsidy;
    r[C::附加费率] = c.surchargeRate;
    读数录入重算(r, c.decimals);
    EXPECT_EQ(r[C::耗量], c.use);
    EXPECT_EQ(r[C::应收金额], c.amount);
    EXPECT_EQ(r[C::附加费], c.surcharge);
  }
  // The lowered row is the one marked blue.
  分表行 low = blankRow();
  low[C::上月] = "100";
  low[C::本月] = "90";
  EXPECT_TRUE(读数倒退(low));
  low[C::本月] = "120";
  EXPECT_FALSE(读数倒退(low));
}

TEST(ReadingArithmetic, TypedConsumptionIsRoundedOnceFromTheExactProduct) {
  分表行 r = blankRow();
  r[C::耗量] = "1.0033";
  r[C::单价] = "1.50";
  // With readings the typed consumption stays as typed; 1.0033 × 1.5 =
  // 1.50495 gives 1.50 (rounding first to four places would give 1.51).
  r[C::上月] = "10";
  r[C::本月] = "11";
  耗量录入重算(r, 2);
  EXPECT_EQ(r[C::耗量], "1.0033");
  EXPECT_EQ(r[C::应收金额], "1.50");
  // Without readings the consumption is taken times the multiplier first.
  分表行 bare = blankRow();
  bare[C::耗量] = "12";
  bare[C::倍率] = "2";
  耗量录入重算(bare, 2);
  EXPECT_EQ(bare[C::耗量], "24.000");
  耗量录入重算(bare, 2);
  EXPECT_EQ(bare[C::耗量], "48.000");
}

// A reading is emptied after Enter only when its value is 0: one below the
// second decimal (0.004) is no 0 and shows as 0.00.
TEST(ReadingArithmetic, AReadingIsEmptiedOnlyWhenItIsZero) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"0.004", "0.00"}, {"0", ""}, {"", ""}, {"abc", ""}, {"12.345", "12.35"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    分表行 r = blankRow();
    r[C::上月] = c.typed;
    r[C::本月] = c.typed;
    r[C::倍率] = "1";
    读数录入重算(r, 2);
    EXPECT_EQ(r[C::上月], c.shown);
    EXPECT_EQ(r[C::本月], c.shown);
  }
}

// An amount is emptied only when it is 0 before the precision: 0.04 at 元
// shows 0 after a reading, a typed consumption or a precision change, and
// an amount of exactly 0 shows empty.
TEST(ReadingArithmetic, AnAmountBelowThePrecisionShowsZeroNotEmpty) {
  struct Case {
    const char* name;
    QString now, use, price;
    int decimals;
    QString amount;
  };
  const Case cases[] = {
      {"0.04 at 元", "110", "10", "0.004", 0, "0"},
      {"0.04 at 角", "110", "10", "0.004", 1, "0.0"},
      {"0.06 at 元", "110", "10", "0.006", 0, "0"},
      {"0 at 元", "110", "10", "0", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    分表行 r = blankRow();
    r[C::上月] = "100";
    r[C::本月] = c.now;
    r[C::单价] = c.price;
    读数录入重算(r, c.decimals);
    EXPECT_EQ(r[C::应收金额], c.amount);
    分表行 typed = blankRow();
    typed[C::上月] = "100";
    typed[C::本月] = c.now;
    typed[C::耗量] = c.use;
    typed[C::单价] = c.price;
    耗量录入重算(typed, c.decimals);
    EXPECT_EQ(typed[C::应收金额], c.amount);
    精度重算(typed, c.decimals);
    EXPECT_EQ(typed[C::应收金额], c.amount);
  }
}

// After a typed consumption only an amount that is exactly 0 is emptied: a
// product below the last stored place (0.001 × 0.0001) is no 0 and shows as
// 0.00, whatever four places would make of it.
TEST(ReadingArithmetic, TypedConsumptionEmptiesOnlyAnAmountThatIsExactlyZero) {
  const struct {
    const char* name;
    const char* use;
    const char* price;
    const char* subsidy;
    const char* amount;
  } cases[] = {{"tiny product", "0.001", "0.0001", "", "0.00"},
               {"product cancelled by the subsidy", "2", "1.5", "-3", ""},
               {"no price", "12", "", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    分表行 r = blankRow();
    r[C::上月] = "10";
    r[C::本月] = "11";
    r[C::耗量] = c.use;
    r[C::单价] = c.price;
    r[C::固定补额] = c.subsidy;
    耗量录入重算(r, 2);
    EXPECT_EQ(r[C::应收金额], c.amount);
  }
}

TEST(ReadingArithmetic, PriceEntryShowsZeroAndRiseMarksAboveThirtyPercent) {
  分表行 r = blankRow();
  单价录入重算(r, 1);
  EXPECT_EQ(r[C::应收金额], "0.0");
  r[C::耗量] = "131";
  EXPECT_TRUE(耗量突增(r, Money::fromInt(100)));
  r[C::耗量] = "130";
  EXPECT_FALSE(耗量突增(r, Money::fromInt(100)));
  EXPECT_FALSE(耗量突增(r, Money()));
  EXPECT_EQ(月份移动("202412", 1), "202501");
  EXPECT_EQ(月份移动("202401", -1), "202312");
  EXPECT_EQ(月份移动("202413", 1), "");
  EXPECT_EQ(单元格值("  12.5元"), Money::parse("12.5").value());
  EXPECT_EQ(单元格值("abc"), Money());
  // Plain numbers and the cells around them read alike: the leading number
  // or nothing.
  const std::pair<const char*, const char*> cells[] = {
      {"150.00", "150"}, {"-12.50", "-12.5"}, {".5", "0.5"},   {"-.5", "-0.5"}, {"7.", "7"},
      {"", "0"},         {".", "0"},          {"-", "0"},       {"1.2.3", "1.2"}, {" 8", "8"},
      {"8 ", "8"},       {"--1", "0"},        {"1e3", "1"},     {"+2", "0"}};
  for (const auto& [cell, value] : cells)
    EXPECT_EQ(单元格值(QString::fromUtf8(cell)), Money::parse(value).value()) << cell;
}

// The upper grid's consumption is the exact product of the readings'
// difference and the multiplier, written plainly.
TEST(ReadingArithmetic, UpperConsumptionIsTheExactProductAsPlainText) {
  const struct {
    const char *a, *b, *text;
  } cases[] = {
      {"10.123", "1.25", "12.65375"},
      {"0.1", "3", "0.3"},
      {"100", "80", "8000"},
      {"-30.5", "2", "-61"},
      {"0", "2", "0"},
      {"12", "0", "0"},
      {"0.0001", "0.0001", "0.00000001"},
      {"-0.0001", "0.0001", "-0.00000001"},
      // 14 significant digits stay; 17 are rounded half away from zero at the 15th.
      {"1234567.1234", "1.2345", "1524073.1138373"},
      {"99999999.9999", "1.1111", "111109999.999889"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(乘积文本(Money::parse(c.a).value(), Money::parse(c.b).value()), c.text) << c.a << " × " << c.b;
}

// The upper grid compares installation months as year × 12 + month, the
// two numbers read from the month text as they stand.
TEST(ReadingArithmetic, UpperGridMonthReadsYearAndMonthAsNumbers) {
  const struct {
    QString month;
    QDate after;
  } cases[] = {
      {"202403", QDate(2024, 4, 1)},  {"202412", QDate(2025, 1, 1)}, {"202413", QDate(2025, 2, 1)},
      {"2024-3", QDate(2023, 10, 1)}, {"20a403", QDate()},           {"2024ab", QDate()},
  };
  for (const auto& c : cases) EXPECT_EQ(总表月后首日(c.month).value_or(QDate()), c.after) << c.month.toStdString();
}

class Readings : public ReadingFixture {};

TEST_F(Readings, ListingTakesPreviousReadingsMonthlyPricesAndStoredRows) {
  reading(b1, "HT-01", "E1", "202401", "100", "150", "50", "61.73");
  db.exec("UPDATE 单元表具设置 SET 处理流程 = 2 WHERE 设置ID = ?", {b2});
  // Two bills of the parent: the month's weighted price both carry counts,
  // not the first bill's own price.
  db.exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价, 加权测算单价) VALUES ('P1', '202403', 0.9, 0.95), "
          "('P1', '202403', 1.1, 0.95)");
  const 分表数据 g = 读取分表(db, sel());
  ASSERT_EQ(g.行.size(), 2u);
  const 分表行& e1 = g.行[0];
  EXPECT_EQ(e1[C::表具编号], "E1");
  EXPECT_EQ(e1[C::客户], "晴廊咖啡");
  EXPECT_EQ(e1[C::上月], "150.00");  // the latest earlier reading, two months back
  EXPECT_EQ(e1[C::单价], "1.2345");
  EXPECT_EQ(e1[C::应收生成], "否");
  EXPECT_EQ(e1[C::读数ID], "");
  const 分表行& e2 = g.行[1];
  EXPECT_EQ(e2[C::上月], "100.00");  // the binding's start reading
  EXPECT_EQ(e2[C::单价], "0.9500");
  EXPECT_EQ(e2[C::附加费率], "0.1");
  EXPECT_EQ(e2[C::附加项目代号], "10");
  // A lone bill keeps its own price, whatever weighted price it carries.
  for (const char* weighted : {"NULL", "0.95"}) {
    db.exec("DELETE FROM 分时电表信息");
    db.exec(
        QString("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价, 加权测算单价) VALUES ('P1', '202403', 0.8765, %1)")
            .arg(weighted));
    EXPECT_EQ(grid()[1][C::单价], "0.8765") << weighted;
    EXPECT_EQ(月测算单价(db, "P1", "202403").value_or(Money()), Money::parse("0.8765").value()) << weighted;
  }
}

// The amount of a listed row: a stored amount at the precision (empty for
// 0), the surcharge from the rate and the amount so shown, always at two
// decimals; without a stored amount, consumption × price + subsidy.
TEST_F(Readings, ListedAmountsFollowThePrecisionAndTheSurchargeTheShownAmount) {
  const qint64 m = reading(b1, "HT-01", "E1", "202403", "100", "150", "50", "123.46", false, "10");
  const struct {
    int decimals;
    const char *amount, *surcharge;
  } cases[] = {{2, "123.46", "12.35"}, {1, "123.5", "12.35"}, {0, "123", "12.30"}};
  for (const auto& c : cases) {
    std::vector<分表行> rows = grid("202403", c.decimals);
    EXPECT_EQ(row(rows, "E1")[C::应收金额], c.amount) << c.decimals;
    EXPECT_EQ(row(rows, "E1")[C::附加费率], "0.1") << c.decimals;
    EXPECT_EQ(row(rows, "E1")[C::附加费], c.surcharge) << c.decimals;
  }
  db.exec("UPDATE 单元抄表信息 SET 应收 = 0 WHERE ID = ?", {m});
  std::vector<分表行> zero = grid();
  EXPECT_EQ(row(zero, "E1")[C::应收金额], "");
  // A reading without an amount (as the app import writes it): 40 × 0.5 + 3.
  db.exec("UPDATE 单元抄表信息 SET 应收 = NULL, 上月抄见数 = 100, 本月抄见数 = 140, 耗量 = 7, 单价 = 0.5, "
          "固定补贴金额 = 3, 附加费率 = NULL WHERE ID = ?",
          {m});
  for (const auto& [decimals, amount] : {std::pair{2, "23.00"}, std::pair{0, "23"}}) {
    std::vector<分表行> rows = grid("202403", decimals);
    EXPECT_EQ(row(rows, "E1")[C::耗量], "40.00");
    EXPECT_EQ(row(rows, "E1")[C::应收金额], amount) << decimals;
  }
}

// A binding without readings starts from its start reading (empty for 0); a
// monthly-priced binding without the parent's bill has no price, so its
// amount is the subsidy alone; an item the charge items lack shows as "0".
TEST_F(Readings, ListedRowsWithoutStoredValuesTakeTheBindings) {
  for (const auto& [start, shown] : {std::pair{"12.5", "12.50"}, std::pair{"0", ""}}) {
    db.exec("UPDATE 单元表具设置 SET 起始抄见数 = ? WHERE 设置ID = ?", {start, b2});
    std::vector<分表行> rows = grid();
    EXPECT_EQ(row(rows, "E2")[C::上月], shown) << start;
  }
  db.exec("UPDATE 单元表具设置 SET 处理流程 = 1, 固定补贴金额 = 4.5, 项目ID = '88' WHERE 设置ID = ?", {b1});
  const qint64 m = reading(b1, "HT-01", "E1", "202403", "100", "130", "30", "1");
  db.exec("UPDATE 单元抄表信息 SET 应收 = NULL, 单价 = NULL, 固定补贴金额 = NULL, 收费项目 = '04' WHERE ID = ?", {m});
  std::vector<分表行> rows = grid();
  EXPECT_EQ(row(rows, "E1")[C::单价], "");
  EXPECT_EQ(row(rows, "E1")[C::耗量], "30.00");
  EXPECT_EQ(row(rows, "E1")[C::固定补额], "4.50");
  EXPECT_EQ(row(rows, "E1")[C::应收金额], "4.50");
  // Without the reading the binding's unknown item shows as "0", its code kept.
  db.exec("DELETE FROM 单元抄表信息 WHERE ID = ?", {m});
  rows = grid();
  EXPECT_EQ(row(rows, "E1")[C::对应项目], "0");
  EXPECT_EQ(row(rows, "E1")[C::项目代号], "88");
  EXPECT_EQ(row(rows, "E1")[C::应收金额], "");
}

// The rise marking compares with the meter's consumption of the month
// before, except on a stopped meter's row: its number carries the stopped
// mark and finds no earlier consumption.
TEST_F(Readings, AStoppedMetersRowHasNoEarlierConsumptionToRiseFrom) {
  reading(b1, "HT-01", "E1", "202402", "0", "100", "100", "123.45");
  reading(b2, "HT-02", "E2", "202402", "0", "100", "100", "200.00");
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-03-20 00:00:00' WHERE 设置ID = ?", {b1});
  const 分表数据 g = 读取分表(db, sel());
  ASSERT_EQ(g.行.size(), 2u);
  for (size_t i = 0; i < g.行.size(); ++i) {
    const bool stopped = g.行[i][C::表具编号].endsWith(停用标记);
    EXPECT_EQ(g.上月耗量[i], stopped ? Money() : Money::fromInt(100)) << g.行[i][C::表具编号].toStdString();
  }
  EXPECT_TRUE(g.行[0][C::表具编号].endsWith(停用标记) || g.行[1][C::表具编号].endsWith(停用标记));
}

// Bindings in force are found by month texts: the end date's "YYYYMM"
// against the month as typed, so a month text that is no month still lists
// what the texts compare to.
TEST_F(Readings, BindingsInForceCompareMonthTexts) {
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2025-01-10 00:00:00' WHERE 设置ID = ?", {b1});
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-03-31 00:00:00' WHERE 设置ID = ?", {b2});
  const struct {
    const char* month;
    QStringList listed;
  } cases[] = {
      {"202403", {"E1" + 停用标记, "E2" + 停用标记}},
      {"202404", {"E1" + 停用标记}},
      {"202501", {"E1" + 停用标记}},
      {"202502", {}},
      {"2024ab", {"E1" + 停用标记}},  // "202501" ≥ "2024ab" > "202403"
  };
  for (const auto& c : cases) {
    QStringList listed;
    for (const 分表行& r : grid(c.month)) listed << r[C::表具编号];
    EXPECT_EQ(listed, c.listed) << c.month;
  }
}

TEST_F(Readings, AThousandBindingsAreListedWithAFixedNumberOfQueries) {
  db.exec("UPDATE 单元表具设置 SET 处理流程 = 1");
  db.exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价, 加权测算单价) VALUES ('P1', '202403', 1, 1)");
  const int small = 读取分表(db, sel()).查询数;
  Transaction tx(db);
  for (int i = 0; i < 1000; ++i) {
    const QString no = QString("M%1").arg(i);
    meter(no, 2, "P1");
    const qint64 u = unit(A, QString("9%1").arg(i, 3, 10, QChar('0')));
    link(c1, u);
    const qint64 b = binding(no, u, "HT-01");
    db.exec("UPDATE 单元表具设置 SET 处理流程 = 1 WHERE 设置ID = ?", {b});
    if (i % 2) reading(b, "HT-01", no, "202402", "0", "10", "10", "12.35");
  }
  tx.commit();
  const 分表数据 big = 读取分表(db, sel());
  EXPECT_EQ(big.行.size(), 1002u);
  EXPECT_EQ(big.查询数, small);
  EXPECT_EQ(big.行.back()[C::单价], "1.0000");
}

TEST_F(Readings, SaveWritesOneRowPerBindingAndMonthAndNeverABilledOne) {
  std::vector<分表行> rows = grid();
  分表行& e1 = row(rows, "E1");
  e1[C::本月] = "130";
  e1[C::抄表日期] = "2024-03-25";
  读数录入重算(e1, 2);
  // A reading equal to the previous one has no consumption: still saved.
  分表行& e2 = row(rows, "E2");
  e2[C::本月] = "100";
  e2[C::抄表日期] = "2024-03-25";
  读数录入重算(e2, 2);
  操作结果 r = 保存分表(db, sel(), "张明", rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.写入, 2);
  EXPECT_FALSE(row(rows, "E1")[C::读数ID].isEmpty());
  EXPECT_FALSE(row(rows, "E2")[C::读数ID].isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202403'"), 2);
  EXPECT_EQ(Money::fromVariant(column("SELECT 应收 FROM 单元抄表信息 WHERE 设置ID = ?", {b1})).toString2(), "37.04");

  // A reading stored under another charge item is still the binding's row.
  db.exec("UPDATE 单元抄表信息 SET 收费项目 = '99' WHERE 设置ID = ?", {b1});
  rows = grid();
  EXPECT_EQ(row(rows, "E1")[C::读数ID], QString::number(dbvalue::integer(column(
                                             "SELECT ID FROM 单元抄表信息 WHERE 设置ID = ?", {b1}))));
  // Clearing a reading clears what is stored, not leaving stale values.
  row(rows, "E1")[C::本月].clear();
  row(rows, "E1")[C::抄表日期].clear();
  读数录入重算(row(rows, "E1"), 2);
  row(rows, "E1")[C::耗量].clear();
  row(rows, "E1")[C::应收金额].clear();
  ASSERT_TRUE(保存分表(db, sel(), "张明", rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ?", {b1}), 1);
  EXPECT_TRUE(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 设置ID = ?", {b1}).isNull());
  EXPECT_TRUE(Money::fromVariant(column("SELECT 应收 FROM 单元抄表信息 WHERE 设置ID = ?", {b1})).isZero());

  // A billed reading is never changed, even from a stale grid.
  db.exec("UPDATE 单元抄表信息 SET 单据生成 = 1, 本月抄见数 = 140 WHERE 设置ID = ?", {b2});
  row(rows, "E2")[C::本月] = "999";
  读数录入重算(row(rows, "E2"), 2);
  r = 保存分表(db, sel(), "张明", rows);
  EXPECT_TRUE(r.成功);
  EXPECT_EQ(r.行, std::vector<int>{2});
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 设置ID = ?", {b2})).toString2(),
            "140.00");
  EXPECT_FALSE(删除读数(db, row(rows, "E2")[C::读数ID].toLongLong()).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ?", {b2}), 1);
  EXPECT_TRUE(删除读数(db, row(rows, "E1")[C::读数ID].toLongLong()).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ?", {b1}), 0);
}

// A key whose stored row is gone (deleted from another workstation) does
// not lose the reading typed over it: it goes into the binding's reading of
// the month, one row, under its new key.
TEST_F(Readings, AKeyWhoseRowIsGoneKeepsTheTypedReading) {
  std::vector<分表行> rows = grid();
  row(rows, "E1")[C::本月] = "130";
  row(rows, "E1")[C::抄表日期] = "2024-03-25";
  读数录入重算(row(rows, "E1"), 2);
  ASSERT_TRUE(保存分表(db, sel(), "张明", rows).成功);
  const QString key = row(rows, "E1")[C::读数ID];
  ASSERT_FALSE(key.isEmpty());
  db.exec("DELETE FROM 单元抄表信息 WHERE ID = ?", {key.toLongLong()});
  row(rows, "E1")[C::本月] = "140";
  读数录入重算(row(rows, "E1"), 2);
  const 操作结果 r = 保存分表(db, sel(), "李红", rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 1);
  const QString now = row(rows, "E1")[C::读数ID];
  EXPECT_NE(now, key);
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", {now.toLongLong()}))
                .toString2(),
            "140.00");
}

TEST_F(Readings, SaveChecksEveryRowFirstAndNamesTheBadOnes) {
  std::vector<分表行> rows = grid();
  row(rows, "E1")[C::本月] = "130";
  row(rows, "E1")[C::抄表日期] = "2024-03-25";
  读数录入重算(row(rows, "E1"), 2);
  row(rows, "E2")[C::本月] = "120";
  row(rows, "E2")[C::抄表日期] = "2024-02-30";
  读数录入重算(row(rows, "E2"), 2);
  操作结果 r = 保存分表(db, sel(), "张明", rows);
  EXPECT_FALSE(r.成功);
  EXPECT_EQ(r.行号, 2);
  EXPECT_TRUE(r.消息.contains("第2行")) << r.消息.toStdString();
  row(rows, "E2")[C::抄表日期] = "2024-03-25";
  row(rows, "E2")[C::单价] = "1.2.3";
  r = 保存分表(db, sel(), "张明", rows);
  EXPECT_FALSE(r.成功);
  EXPECT_EQ(r.行号, 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 0);
  EXPECT_TRUE(row(rows, "E1")[C::读数ID].isEmpty());
}

class Billing : public ReadingFixture {
 protected:
  // E1 130 and E2 120 typed, saved.
  std::vector<分表行> saved(const QString& month = "202403") {
    std::vector<分表行> rows = grid(month);
    row(rows, "E1")[C::本月] = "130";
    row(rows, "E2")[C::本月] = "120";
    for (分表行& r : rows) {
      r[C::抄表日期] = month.left(4) + "-" + month.right(2) + "-25";
      读数录入重算(r, 2);
    }
    EXPECT_TRUE(保存分表(db, sel(month), "张明", rows).成功);
    return rows;
  }
  qint64 receivables(const QString& item) {
    return count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = ?", {item});
  }
  QString surchargeAmount() {
    return Money::fromVariant(column("SELECT SUM(ZJ_Je) FROM WYZJ WHERE ZJ_LX = '10' AND ZJ_SKRQ IS NULL")).toString2();
  }
};

TEST_F(Billing, BillsWhatIsStoredAndStampsIt) {
  std::vector<分表行> rows = saved();
  // An unsaved reading stops the run, naming its row.
  std::vector<分表行> typed = rows;
  row(typed, "E1")[C::本月] = "135";
  读数录入重算(row(typed, "E1"), 2);
  生成结果 r = 生成抄表应收(db, sel(), typed);
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.未保存);
  EXPECT_EQ(r.行, std::vector<int>{1});
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);

  r = 生成抄表应收(db, sel(), rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  ASSERT_EQ(r.新应收.size(), 2u);
  Query q = db.query("SELECT 合同编号, 表具编号, ZJ_LX, ZJ_Je, ZJ_DX, 实耗数, ZJ_CNY, ZJ_NY FROM WYZJ WHERE ZJ_ID = ?",
                     {r.新应收[0]});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同编号"), "HT-01");
  EXPECT_EQ(q.text("表具编号"), "E1");
  EXPECT_EQ(q.text("ZJ_LX"), "04");
  EXPECT_EQ(q.money("ZJ_Je").toString2(), "37.04");
  EXPECT_TRUE(q.text("ZJ_DX").startsWith("叁拾柒圆")) << q.text("ZJ_DX").toStdString();
  EXPECT_EQ(q.text("ZJ_NY"), "202403");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 单据生成 = 1 AND 单据ID IS NOT NULL"), 2);
  // E2: 20 × 2 = 40.00, surcharge 4.00 on a new row of item 10.
  EXPECT_EQ(receivables("10"), 1);
  EXPECT_EQ(surchargeAmount(), "4.00");
  EXPECT_TRUE(column("SELECT ZJ_DX FROM WYZJ WHERE ZJ_LX = '10'").toString() != "NULL");

  // A second run over the same grid bills nothing again.
  r = 生成抄表应收(db, sel(), rows);
  EXPECT_TRUE(r.成功);
  EXPECT_TRUE(r.新应收.empty());
  EXPECT_EQ(receivables("04"), 2);
  EXPECT_EQ(surchargeAmount(), "4.00");
}

// The receivable's multiplier and previous reading are the grid's: none
// where the grid shows the cell empty (the reading stores 1 or 0 for it),
// the figure where it shows one.
TEST_F(Billing, AnEmptyMultiplierCellWritesNoMultiplier) {
  db.exec("UPDATE 单元表具设置 SET 倍率 = 0 WHERE 设置ID = ?", {b1});
  db.exec("UPDATE 单元表具设置 SET 倍率 = 2.5, 起始抄见数 = 0 WHERE 设置ID = ?", {b2});
  std::vector<分表行> rows = grid();
  ASSERT_EQ(row(rows, "E1")[C::倍率], "");
  ASSERT_EQ(row(rows, "E1")[C::上月], "100.00");
  ASSERT_EQ(row(rows, "E2")[C::上月], "");
  for (分表行& r : rows) {
    r[C::耗量] = "10";
    r[C::抄表日期] = "2024-03-25";
    耗量录入重算(r, 2);
  }
  ASSERT_TRUE(保存分表(db, sel(), "张明", rows).成功);
  EXPECT_EQ(Money::fromVariant(column("SELECT 倍率 FROM 单元抄表信息 WHERE 设置ID = ?", {b1})), Money::fromInt(1));
  ASSERT_TRUE(生成抄表应收(db, sel(), rows).成功);
  EXPECT_TRUE(column("SELECT 倍率 FROM WYZJ WHERE 表具编号 = 'E1' AND ZJ_LX = '04'").isNull());
  EXPECT_EQ(Money::fromVariant(column("SELECT 倍率 FROM WYZJ WHERE 表具编号 = 'E2' AND ZJ_LX = '04'")),
            Money::parse("2.5").value());
  EXPECT_TRUE(column("SELECT 上次抄见数 FROM WYZJ WHERE 表具编号 = 'E2' AND ZJ_LX = '04'").isNull());
  EXPECT_EQ(Money::fromVariant(column("SELECT 上次抄见数 FROM WYZJ WHERE 表具编号 = 'E1' AND ZJ_LX = '04'")),
            Money::fromInt(100));
}

// The run tells each row it deals with, in grid order: every row with a
// saved reading the grid shows unbilled, not the rows the grid shows billed.
TEST_F(Billing, TheRunTellsItsProgressRowByRow) {
  std::vector<分表行> rows = saved();
  auto at = [&](const QString& meter) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i][C::表具编号] == meter) return int(i) + 1;
    return 0;
  };
  const int e1 = at("E1"), e2 = at("E2");
  ASSERT_GT(e1, 0);
  ASSERT_GT(e2, 0);
  std::vector<int> heard;
  ASSERT_TRUE(生成抄表应收(db, sel(), rows, [&](int r) { heard.push_back(r); }).成功);
  EXPECT_EQ(heard, (std::vector<int>{std::min(e1, e2), std::max(e1, e2)}));
  row(rows, "E1")[C::应收生成] = "是";
  heard.clear();
  ASSERT_TRUE(生成抄表应收(db, sel(), rows, [&](int r) { heard.push_back(r); }).成功);
  EXPECT_EQ(heard, std::vector<int>{e2});
  // A refused run tells nothing.
  db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES (?, '202403')", {sel().管理处});
  heard.clear();
  EXPECT_FALSE(生成抄表应收(db, sel(), rows, [&](int r) { heard.push_back(r); }).成功);
  EXPECT_TRUE(heard.empty());
}

// The share is of the grid's rows with its heading row, "#0.00%" rounded
// half away from zero, so the last data row stays under 100 %.
TEST(BillingProgress, TheShareOfTheGridWithItsHeadingRow) {
  const struct {
    int row, rows;
    const char* text;
  } cases[] = {{1, 4, "25.00%"}, {3, 4, "75.00%"}, {1, 3, "33.33%"}, {2, 3, "66.67%"},
               {1, 800, "0.13%"}, {1, 1600, "0.06%"}, {999, 1000, "99.90%"}};
  for (const auto& c : cases)
    EXPECT_EQ(生成单据进度文本(c.row, c.rows), QString("正在生成单据...完成") + c.text) << c.row << "/" << c.rows;
}

TEST_F(Billing, AnEndedMeterIsBilledUnderItsCleanNumberAndAZeroAmountHasNoWords) {
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-03-20 00:00:00' WHERE 设置ID = ?", {b1});
  std::vector<分表行> rows = saved();
  EXPECT_EQ(row(rows, "E1")[C::表具编号], "E1" + 停用标记);
  ASSERT_TRUE(生成抄表应收(db, sel(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'E1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 LIKE '%停用%'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_DX = 'NULL'"), 0);
}

TEST_F(Billing, ClosedMonthsOfThisOfficeAndMonthOnly) {
  struct Case {
    const char* office;
    const char* month;
    bool refused;
  };
  const Case cases[] = {{"02", "202403", false}, {"01", "202402", false}, {"01", "202403", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.office) + " " + c.month);
    db.exec("DELETE FROM WYZJ");
    db.exec("DELETE FROM 单元抄表信息");
    db.exec("DELETE FROM 封帐");
    db.exec("INSERT INTO 封帐 (管理处, 封帐年月, 封帐日期) VALUES (?, ?, '2024-04-01 00:00:00')", {c.office, c.month});
    std::vector<分表行> rows = saved();
    const 生成结果 r = 生成抄表应收(db, sel(), rows);
    EXPECT_EQ(r.封帐, c.refused);
    EXPECT_EQ(r.成功, !c.refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ") > 0, !c.refused);
    if (c.refused) {
      EXPECT_EQ(r.消息, "202403已经封帐,不能再生成该月份的单据！");
    }
  }
}

TEST_F(Billing, SurchargeGoesOnTheOpenRowOncePerReading) {
  // The reading of E2 owes a surcharge of 4.00. A surcharge row left from an
  // earlier billing of it (its metered row since deleted in the adjustments)
  // is open or paid.
  struct Case {
    const char* name;
    const char* existing;  // "", "open", "paid"
    QString open;          // the open surcharge afterwards
    qint64 rows;           // surcharge rows afterwards
  };
  const Case cases[] = {
      {"no row", "", "4.00", 1},
      {"left open", "open", "4.00", 1},
      {"already paid", "paid", "0.00", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("DELETE FROM WYZJ");
    db.exec("DELETE FROM 单元抄表信息");
    const QString existing = c.existing;
    if (!existing.isEmpty())
      db.exec("INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_Je, ZJ_SKRQ) VALUES ('HT-02', 'E2', '10', "
              "'202403', '202403', 4, ?)",
              {existing == "paid" ? QVariant("2024-03-30 00:00:00") : QVariant()});
    std::vector<分表行> rows = saved();
    ASSERT_TRUE(生成抄表应收(db, sel(), rows).成功);
    EXPECT_EQ(receivables("10"), c.rows);
    EXPECT_EQ(surchargeAmount(), c.open);
    // Deleted in the adjustments and billed again: not added a second time.
    const qint64 zj = dbvalue::integer(column("SELECT 单据ID FROM 单元抄表信息 WHERE 设置ID = ?", {b2}));
    db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {zj});
    db.exec("UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 设置ID = ?", {b2});
    std::vector<分表行> again = grid();
    ASSERT_TRUE(生成抄表应收(db, sel(), again).成功);
    EXPECT_EQ(receivables("10"), c.rows);
    EXPECT_EQ(surchargeAmount(), c.open);
    EXPECT_EQ(receivables("04"), 2);
  }
}

TEST_F(Billing, SurchargesOfSeveralContractsAreSettledInOneRun) {
  // Both readings owe a surcharge at their own rate: HT-01's goes on the row
  // left open for it (holding a stale amount), HT-02's on a new row.
  db.exec("UPDATE 单元表具设置 SET 收附加费 = 1, 附加费费率 = 0.05, 附加费项目ID = '10' WHERE 设置ID = ?", {b1});
  const qint64 left = db.insert(
      "INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_Je) VALUES ('HT-01', 'E1', '10', '202403', '202403', 9)",
      {}, "ZJ_ID");
  std::vector<分表行> rows = saved();
  ASSERT_TRUE(生成抄表应收(db, sel(), rows).成功);
  EXPECT_EQ(receivables("10"), 2);
  for (const char* contract : {"HT-01", "HT-02"}) {
    SCOPED_TRACE(contract);
    Query r = db.query("SELECT 附加金额, 附加费率, 表具编号 FROM 单元抄表信息 WHERE 合同编号 = ?", {contract});
    ASSERT_TRUE(r.next());
    const Money owed = r.money("附加金额");
    EXPECT_FALSE(owed.isZero());
    Query q = db.query("SELECT ZJ_ID, ZJ_Je, 附加费, 附加费率, 费用说明, 表具编号 FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '10'",
                       {contract});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.money("ZJ_Je"), owed);
    EXPECT_EQ(q.money("附加费"), owed);
    EXPECT_EQ(q.money("附加费率"), r.money("附加费率"));
    EXPECT_EQ(q.text("表具编号"), r.text("表具编号"));
    if (QString(contract) == "HT-01") { EXPECT_EQ(q.integer("ZJ_ID"), left); }
    EXPECT_FALSE(q.next());
  }
}

// E2 bills 40.00 at a rate of 0.2078: a surcharge of 8.312, shown as 8.31.
// Typed at 元 the surcharge is stored as 8, but the grid filled again shows
// it as 8.31: a row that is there tells the surcharge as the grid shows it.
TEST_F(Billing, TheSurchargeNoteOfANewRowIsTheExactProductOfAnExistingRowTheSurcharge) {
  const struct {
    const char* name;
    bool existing;
    int decimals;
    const char* note;
    const char* amount;
  } cases[] = {{"new row", false, 2, "[附加费金额：8.312]", "8.31"},
               {"open row", true, 2, "[附加费金额：8.31]", "8.31"},
               {"open row, grid at 元", true, 0, "[附加费金额：8.31]", "8.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("DELETE FROM WYZJ");
    db.exec("DELETE FROM 单元抄表信息");
    db.exec("UPDATE 单元表具设置 SET 附加费费率 = 0.2078 WHERE 设置ID = ?", {b2});
    if (c.existing)
      db.exec(
          "INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_Je, 费用说明) VALUES ('HT-02', 'E2', '10', "
          "'202403', '202403', 1, '[附加费金额：1.00]')");
    std::vector<分表行> typed = grid("202403", c.decimals);
    row(typed, "E1")[C::本月] = "130";
    row(typed, "E2")[C::本月] = "120";
    for (分表行& r : typed) {
      r[C::抄表日期] = "2024-03-25";
      读数录入重算(r, c.decimals);
    }
    ASSERT_TRUE(保存分表(db, sel("202403", c.decimals), "张明", typed).成功);
    std::vector<分表行> rows = grid("202403", c.decimals);
    EXPECT_EQ(row(rows, "E2")[C::附加费], "8.31");
    ASSERT_TRUE(生成抄表应收(db, sel("202403", c.decimals), rows).成功);
    Query q = db.query("SELECT 费用说明, ZJ_Je FROM WYZJ WHERE ZJ_LX = '10'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("费用说明"), c.note);
    EXPECT_EQ(q.money("ZJ_Je").toString2(), c.amount);
    EXPECT_FALSE(q.next());
  }
}

// A surcharge that paid rows already hold leaves nothing on the open row: its
// amount 0 is spelt as the word NULL.
TEST_F(Billing, ASurchargeThatComesToNothingIsSpeltNull) {
  db.exec("UPDATE 单元表具设置 SET 附加费费率 = 0.2078 WHERE 设置ID = ?", {b2});
  db.exec(
      "INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_Je, ZJ_SKRQ) VALUES ('HT-02', 'E2', '10', "
      "'202403', '202403', 8.31, '2024-03-28 00:00:00')");
  db.exec(
      "INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_Je) VALUES ('HT-02', 'E2', '10', '202403', "
      "'202403', 1)");
  std::vector<分表行> rows = saved();
  ASSERT_TRUE(生成抄表应收(db, sel(), rows).成功);
  Query q = db.query("SELECT ZJ_Je, ZJ_DX FROM WYZJ WHERE ZJ_LX = '10' AND ZJ_SKRQ IS NULL");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("ZJ_Je").toString2(), "0.00");
  EXPECT_EQ(q.text("ZJ_DX"), "NULL");
  EXPECT_FALSE(q.next());
}

// E2's binding ends in March and a new one starts: two readings of one
// surcharge billed in one run. The row holds both surcharges, its note the
// surcharge of the reading applied last (the lower grid row).
TEST_F(Billing, TwoReadingsOfOneSurchargeInOneRunLeaveTheLastOnesNote) {
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-03-15 00:00:00' WHERE 设置ID = ?", {b2});
  const qint64 b3 = binding("E2", u102, "HT-02", {}, "202403");
  db.exec("UPDATE 单元表具设置 SET 收附加费 = 1, 附加费费率 = 0.1, 附加费项目ID = '10', 固定单价 = 3 WHERE 设置ID = ?",
          {b3});
  std::vector<分表行> rows = grid();
  QStringList surcharges;
  for (分表行& r : rows) {
    r[C::本月] = 干净表号(r[C::表具编号]) == "E1" ? "130" : "120";
    r[C::抄表日期] = "2024-03-25";
    读数录入重算(r, 2);
    if (干净表号(r[C::表具编号]) == "E2") surcharges << r[C::附加费];
  }
  ASSERT_EQ(surcharges.size(), 2);
  ASSERT_NE(surcharges[0], surcharges[1]);
  ASSERT_TRUE(保存分表(db, sel(), "张明", rows).成功);
  ASSERT_TRUE(生成抄表应收(db, sel(), rows).成功);
  Query q = db.query("SELECT 费用说明, ZJ_Je, 附加费 FROM WYZJ WHERE ZJ_LX = '10'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("费用说明"), "[附加费金额：" + surcharges[1] + "]");
  EXPECT_EQ(q.money("ZJ_Je").toString2(), "10.00");  // 4.00 + 6.00
  // 附加费 holds the surcharge of the last reading alone.
  EXPECT_EQ(q.money("附加费").toString2(), surcharges[1]);
  EXPECT_FALSE(q.next());
}

TEST_F(Billing, TwoWorkstationsBillEachReadingOnce) {
  std::vector<分表行> rows = saved();
  QMutex lock;
  std::vector<qint64> made;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& other, const QString&) {
    const 生成结果 r = 生成抄表应收(other, sel(), rows);
    QMutexLocker l(&lock);
    made.insert(made.end(), r.新应收.begin(), r.新应收.end());
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(receivables("04"), 2);
  EXPECT_EQ(receivables("10"), 1);
  EXPECT_EQ(surchargeAmount(), "4.00");
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 单据ID) FROM 单元抄表信息 WHERE 单据生成 = 1"), 2);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(Readings, TwoWorkstationsSavingTheSameMonthKeepOneRowPerBinding) {
  std::vector<分表行> rows = grid();
  for (分表行& r : rows) {
    r[C::本月] = "130";
    r[C::抄表日期] = "2024-03-25";
    读数录入重算(r, 2);
  }
  QMutex lock;
  QStringList failures;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& other, const QString&) {
    std::vector<分表行> mine = rows;
    const 操作结果 r = 保存分表(other, sel(), "张明", mine);
    QMutexLocker l(&lock);
    if (!r.成功) failures << r.消息;
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_TRUE(failures.isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202403'"), 2);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 设置ID) FROM 单元抄表信息 WHERE 年月 = '202403'"), 2);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(Readings, UpperMetersAreSavedOncePerMeterAndMonth) {
  meter("GG", 1);  // a public meter: its attribute is not a tenants' one
  namespace U = 总表列;
  std::vector<总表行> rows = 读取总表(db, sel());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][U::表具编号], "GG 总表");
  EXPECT_EQ(rows[1][U::表具编号], "P1 总表");  // a parent, listed whatever its attribute
  rows[1][U::本月] = "500";
  rows[1][U::抄表日期] = "2024-03-25";
  rows[1][U::帐单金额] = "321.5";
  ASSERT_TRUE(保存总表(db, sel(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID IS NULL AND 年月 = '202403'"), 2);
  // A grid loaded before the save (no keys) finds the stored rows.
  std::vector<总表行> stale = 读取总表(db, sel("202402"));
  ASSERT_TRUE(保存总表(db, sel(), stale).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID IS NULL AND 年月 = '202403'"), 2);
  rows = 读取总表(db, sel());
  EXPECT_EQ(rows[1][U::帐单金额], "");  // the stale grid had none
  EXPECT_FALSE(rows[1][U::读数ID].isEmpty());
  // An apportioned reading is neither changed nor deleted.
  db.exec("UPDATE 单元抄表信息 SET 分摊 = 1, 帐单金额 = 99 WHERE 表具编号 = 'P1'");
  rows[1][U::帐单金额] = "1";
  ASSERT_TRUE(保存总表(db, sel(), rows).成功);
  EXPECT_EQ(Money::fromVariant(column("SELECT 帐单金额 FROM 单元抄表信息 WHERE 表具编号 = 'P1'")), Money::fromInt(99));
  EXPECT_FALSE(删除读数(db, rows[1][U::读数ID].toLongLong()).成功);
  rows[0][U::抄表日期] = "2024-02-31";
  const 操作结果 bad = 保存总表(db, sel(), rows);
  EXPECT_FALSE(bad.成功);
  EXPECT_EQ(bad.行号, 1);
}

// Which meters the upper grid lists: of the office and kind, installed by
// the month's end (or with no installation date), with an attribute row that
// is not a tenants' one (业户表 0; NULL does not count), or named as a parent
// by any meter of any office or kind.
TEST_F(Readings, TheUpperGridListsTheOfficesNonTenantAndParentMetersInstalledByTheMonth) {
  namespace U = 总表列;
  attribute("0003", 3, "电表", "未定用途");
  db.exec("UPDATE 表具属性设置 SET 业户表 = NULL WHERE 编号 = '0003'");
  meter("GG", 1);
  meter("IN", 1);   // installed in the month
  meter("NX", 1);   // installed the month after
  meter("T1", 2);   // a tenants' attribute, no child
  meter("T2", 2);   // a tenants' attribute, parent of a water meter of office 02
  meter("W1", 2, "T2", "02", "水表");
  meter("NA", 1);   // an attribute without a row
  meter("NU", 1);   // 业户表 NULL
  meter("O2", 1, {}, "02");
  meter("WS", 1, {}, "01", "水表");
  db.exec("UPDATE 电表设置 SET 属性 = '0002' WHERE 电表编号 IN ('T1', 'T2')");
  db.exec("UPDATE 电表设置 SET 属性 = '0009' WHERE 电表编号 = 'NA'");
  db.exec("UPDATE 电表设置 SET 属性 = '0003' WHERE 电表编号 = 'NU'");
  db.exec("UPDATE 电表设置 SET 安装日期 = '2024-03-31 00:00:00' WHERE 电表编号 = 'IN'");
  db.exec("UPDATE 电表设置 SET 安装日期 = '2024-04-01 00:00:00' WHERE 电表编号 = 'NX'");
  db.exec("UPDATE 电表设置 SET 初始数 = NULL WHERE 电表编号 = 'GG'");
  QStringList listed;
  QString ggPrevious;
  for (const 总表行& r : 读取总表(db, sel())) {
    listed << r[U::表具编号];
    if (r[U::表具编号].startsWith("GG ")) ggPrevious = r[U::上月];
  }
  EXPECT_EQ(listed, (QStringList{"GG 总表", "IN 总表", "P1 总表", "T2 商铺用电"}));
  // No reading in any month and no initial reading: 0.
  EXPECT_EQ(ggPrevious, "0");
  // The month after, NX is installed.
  listed.clear();
  for (const 总表行& r : 读取总表(db, sel("202404"))) listed << r[U::表具编号].section(' ', 0, 0);
  EXPECT_EQ(listed, (QStringList{"GG", "IN", "NX", "P1", "T2"}));
  // An office without a meter of the kind lists none.
  EXPECT_TRUE(读取总表(db, {"02", A, "晴廊路8号A座", "电表", "202403", 2}).size() == 1u);  // O2 only
  EXPECT_TRUE(读取总表(db, {"03", A, "晴廊路8号A座", "电表", "202403", 2}).empty());
}

// A grid saved with some meters left blank stores empty rows for them; the
// next month's previous reading is still each meter's last real reading,
// never its initial reading.
TEST_F(Readings, MetersLeftBlankKeepTheirLastReadingForNextMonth) {
  meter("GG", 1);
  db.exec("UPDATE 电表设置 SET 初始数 = 100 WHERE 电表编号 IN ('GG', 'P1')");
  namespace U = 总表列;
  std::vector<总表行> feb = 读取总表(db, sel("202402"));
  ASSERT_EQ(feb.size(), 2u);
  EXPECT_EQ(feb[0][U::上月], "100");
  feb[0][U::本月] = "300.5";
  feb[1][U::本月] = "500";
  ASSERT_TRUE(保存总表(db, sel("202402"), feb).成功);
  std::vector<总表行> mar = 读取总表(db, sel("202403"));
  mar[1][U::本月] = "600";  // GG left blank
  ASSERT_TRUE(保存总表(db, sel("202403"), mar).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403' AND 本月抄见数 IS NULL"), 1);
  const std::vector<总表行> apr = 读取总表(db, sel("202404"));
  EXPECT_EQ(apr[0][U::表具编号], "GG 总表");
  EXPECT_EQ(apr[0][U::上月], "300.5");
  EXPECT_EQ(apr[1][U::上月], "600");
  // March shown again: GG's empty row takes its previous reading from February.
  const std::vector<总表行> again = 读取总表(db, sel("202403"));
  EXPECT_EQ(again[0][U::上月], "300.5");
  EXPECT_EQ(again[0][U::本月], "");
}

// P1, the parent of E1 and E2, is also a tenant's meter: its reading of the
// month is the tenant's row, which the upper grid shows and saves in place.
TEST_F(Readings, AParentMeterAlsoBoundToATenantIsListedOnceWithItsReading) {
  namespace U = 总表列;
  const qint64 u103 = unit(A, "103");
  link(c1, u103);
  const qint64 old = binding("P1", u102, "HT-02", "2024-02-10");  // bound before, ended
  const qint64 now = binding("P1", u103, "HT-01");
  db.exec("UPDATE 单元表具设置 SET 倍率 = 5 WHERE 设置ID = ?", {old});
  db.exec("UPDATE 单元表具设置 SET 倍率 = 2 WHERE 设置ID = ?", {now});
  const qint64 id = reading(now, "HT-01", "P1", "202403", "100", "130", "30", "37.04");
  db.exec("UPDATE 单元抄表信息 SET 倍率 = NULL WHERE ID = ?", {id});
  const QString p1 = "SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'P1' AND 年月 = '202403'";

  std::vector<总表行> rows = 读取总表(db, sel());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][U::表具编号], "P1 总表");
  EXPECT_EQ(rows[0][U::上月], "100");
  EXPECT_EQ(rows[0][U::本月], "130");
  EXPECT_EQ(rows[0][U::倍率], "2");  // none stored: the current binding's
  EXPECT_EQ(rows[0][U::金额], "37.04");
  EXPECT_EQ(rows[0][U::读数ID], QString::number(id));
  // A month without a reading: still one row, previous reading from March.
  const std::vector<总表行> april = 读取总表(db, sel("202404"));
  ASSERT_EQ(april.size(), 1u);
  EXPECT_EQ(april[0][U::上月], "130");
  EXPECT_EQ(april[0][U::读数ID], "");

  // Saved in place: no second row, the tenant's amount kept.
  rows[0][U::本月] = "131";
  rows[0][U::金额] = "1";
  rows[0][U::帐单金额] = "500";
  操作结果 r = 保存总表(db, sel(), rows);
  ASSERT_TRUE(r.成功);
  EXPECT_TRUE(r.消息.isEmpty()) << r.消息.toStdString();
  EXPECT_EQ(count(p1), 1);
  EXPECT_EQ(rows[0][U::读数ID], QString::number(id));
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", {id})).toString2(), "131.00");
  EXPECT_EQ(Money::fromVariant(column("SELECT 应收 FROM 单元抄表信息 WHERE ID = ?", {id})).toString2(), "37.04");
  EXPECT_EQ(Money::fromVariant(column("SELECT 帐单金额 FROM 单元抄表信息 WHERE ID = ?", {id})).toString2(), "500.00");

  // A grid filled before the tenant's reading was stored (no key) neither
  // adds a row nor empties the tenant's.
  std::vector<总表行> stale = 读取总表(db, sel("202402"));
  r = 保存总表(db, sel(), stale);
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.行, std::vector<int>{1});
  EXPECT_TRUE(r.消息.contains("第1行")) << r.消息.toStdString();
  EXPECT_EQ(count(p1), 1);
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", {id})).toString2(), "131.00");

  // A billed reading is never written.
  db.exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?", {id});
  rows[0][U::本月] = "999";
  r = 保存总表(db, sel(), rows);
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.行, std::vector<int>{1});
  EXPECT_EQ(count(p1), 1);
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", {id})).toString2(), "131.00");
}

// A master meter without a binding keeps the multiplier typed for it: the
// grid shows it from the reading, so saving again does not empty it.
TEST_F(Readings, AStoredMultiplierOfAnUnboundMasterMeterIsShownAndKept) {
  namespace U = 总表列;
  meter("GG", 1);
  std::vector<总表行> rows = 读取总表(db, sel());
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0][U::表具编号], "GG 总表");
  EXPECT_EQ(rows[0][U::倍率], "");  // no binding: none until one is typed
  rows[0][U::本月] = "10";
  rows[0][U::倍率] = "80";
  rows[0][U::耗量] = "800";
  ASSERT_TRUE(保存总表(db, sel(), rows).成功);
  const QString rate = "SELECT 倍率 FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403'";
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    rows = 读取总表(db, sel());
    EXPECT_EQ(rows[0][U::倍率], "80");
    EXPECT_EQ(rows[0][U::耗量], "800.00");
    ASSERT_TRUE(保存总表(db, sel(), rows).成功);
    EXPECT_EQ(Money::fromVariant(column(rate)), Money::fromInt(80));
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403'"), 1);
}

// The multiplier a month without a reading starts from: a bound meter its
// binding's (none when the binding has none), a meter without a binding
// none, whatever the register holds; a stored reading keeps its own.
TEST_F(Readings, AMonthWithoutAReadingTakesTheBindingsMultiplier) {
  namespace U = 总表列;
  meter("GG", 1);
  meter("HH", 1);
  db.exec("UPDATE 电表设置 SET 倍率 = 80");
  db.exec("UPDATE 单元表具设置 SET 倍率 = 2 WHERE 设置ID = ?", {binding("P1", u101, "HT-01")});
  db.exec("UPDATE 单元表具设置 SET 倍率 = NULL WHERE 设置ID = ?", {binding("HH", u102, "HT-02")});
  // GG's own reading of February, typed with 5.
  db.exec(
      "INSERT INTO 单元抄表信息 (管理处, 表具种类, 年月, 表具编号, 上月抄见数, 本月抄见数, 倍率, 耗量) "
      "VALUES ('01', '电表', '202402', 'GG', 0, 10, 5, 50)");
  // The multiplier shown for a meter in a month.
  const auto shown = [&](const QString& month, const QString& meterNo) {
    for (const 总表行& r : 读取总表(db, sel(month)))
      if (r[U::表具编号].section(' ', 0, 0) == meterNo) return r[U::倍率];
    return QString("(not listed)");
  };
  EXPECT_EQ(shown("202402", "GG"), "5");  // stored with the reading
  EXPECT_EQ(shown("202403", "GG"), "");   // no binding
  EXPECT_EQ(shown("202403", "P1"), "2");  // the binding's
  EXPECT_EQ(shown("202403", "HH"), "");   // bound without one

  // Saved as shown: GG's month has no multiplier, P1's the binding's.
  std::vector<总表行> rows = 读取总表(db, sel("202403"));
  ASSERT_TRUE(保存总表(db, sel("202403"), rows).成功);
  EXPECT_TRUE(column("SELECT 倍率 FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403'").isNull());
  EXPECT_EQ(Money::fromVariant(column("SELECT 倍率 FROM 单元抄表信息 WHERE 表具编号 = 'P1' AND 年月 = '202403'")),
            Money::fromInt(2));
}

// A meter with several bindings is listed once per reading of the month,
// with its current binding, else its latest ended one; two readings of the
// month give two rows, each saved into its own reading.
TEST_F(Readings, UpperRowsFollowTheMonthsReadingsAndTheMetersLatestBinding) {
  namespace U = 总表列;
  meter("GG", 1);
  const qint64 u103 = unit(A, "103");
  link(c1, u103);
  const qint64 first = binding("GG", u102, "HT-02", "2024-01-31");
  const qint64 later = binding("GG", u103, "HT-01", "2024-02-29");
  db.exec("UPDATE 单元表具设置 SET 倍率 = 5, 分摊 = 0 WHERE 设置ID = ?", {first});
  db.exec("UPDATE 单元表具设置 SET 倍率 = 3, 分摊 = 1 WHERE 设置ID = ?", {later});
  const auto gg = [&](const QString& month) {
    std::vector<总表行> out;
    for (const 总表行& r : 读取总表(db, sel(month)))
      if (r[U::表具编号].section(' ', 0, 0) == "GG") out.push_back(r);
    return out;
  };
  // Both bindings ended: one row, with the later one's multiplier and mark.
  std::vector<总表行> rows = gg("202403");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][U::倍率], "3");
  EXPECT_EQ(rows[0][U::分摊], "√");
  EXPECT_EQ(rows[0][U::读数ID], "");
  // A current binding goes before the ended ones.
  const qint64 now = binding("GG", u101, "HT-01");
  db.exec("UPDATE 单元表具设置 SET 倍率 = 7 WHERE 设置ID = ?", {now});
  rows = gg("202403");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][U::倍率], "7");
  EXPECT_EQ(rows[0][U::分摊], "");

  // Two readings of the month (a tenant's and the office's own): a row each.
  const qint64 tenant = reading(now, "HT-01", "GG", "202403", "10", "20", "10", "12.35");
  db.exec("UPDATE 单元抄表信息 SET 倍率 = NULL WHERE ID = ?", {tenant});
  const qint64 own = db.insert(
      "INSERT INTO 单元抄表信息 (管理处, 表具种类, 年月, 表具编号, 上月抄见数, 本月抄见数, 倍率) "
      "VALUES ('01', '电表', '202403', 'GG', 40, 50, 4)",
      {}, "ID");
  rows = gg("202403");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][U::读数ID], QString::number(std::min(tenant, own)));
  EXPECT_EQ(rows[1][U::读数ID], QString::number(std::max(tenant, own)));
  for (总表行& r : rows) {
    const bool mine = r[U::读数ID] == QString::number(own);
    EXPECT_EQ(r[U::上月], mine ? "40" : "10");
    EXPECT_EQ(r[U::倍率], mine ? "4" : "7");
    r[U::本月] = mine ? "55" : "25";
  }
  ASSERT_TRUE(保存总表(db, sel(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403'"), 2);
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", {own})), Money::fromInt(55));
  EXPECT_EQ(Money::fromVariant(column("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", {tenant})),
            Money::fromInt(25));
}

// Two workstations save the upper grid of the same office and month at
// once, from grids filled before either saved: each meter keeps one row,
// and P1, which has a tenant's reading, gets none besides it.
TEST_F(Readings, TwoWorkstationsSavingTheUpperGridKeepOneRowPerMeter) {
  namespace U = 总表列;
  meter("GG", 1);
  meter("HH", 1);
  const qint64 p1 = binding("P1", u101, "HT-01");
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    db.exec("DELETE FROM 单元抄表信息");
    reading(p1, "HT-01", "P1", "202403", "100", "130", "30", "37.04");
    const std::vector<总表行> shown = 读取总表(db, sel());
    ASSERT_EQ(shown.size(), 3u);
    QMutex lock;
    QStringList failures;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& other, const QString& side) {
      std::vector<总表行> mine = shown;
      for (总表行& r : mine) {
        r[U::本月] = side == "A" ? "200" : "300";
        r[U::抄表日期] = "2024-03-25";
      }
      const 操作结果 r = 保存总表(other, sel(), mine);
      QMutexLocker l(&lock);
      if (!r.成功 || !r.消息.isEmpty()) failures << side + ": " + r.消息;
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    for (const char* m : {"GG", "HH", "P1"})
      EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 = '202403'", {QString(m)}), 1) << m;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID IS NULL"), 2);
  }
}

// The push's unit list: the location between its first "]" and the next
// split at every "，", the whole location unquoted when it has no "]".
TEST_F(Readings, ThePushObjectTakesTheUnitsBetweenTheFirstTwoBrackets) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('Z9', '推送处')");
  const struct {
    QVariant location;
    QStringList units;
    bool asItStands;
  } cases[] = {
      {"[A座]101，102", {"101", "102"}, false},
      {"[A座]", {}, false},
      {"[A座]101，102[B座]201", {"101", "102[B座"}, false},
      {"[A座] 101，，", {" 101", "", ""}, false},
      {"东区3号，4号", {"东区3号，4号"}, true},
      {QVariant(), {"未知"}, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location.toString().toStdString());
    const QString no = QString("HT-Z%1").arg(++n);
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 座落) VALUES (?, 'Z9', ?)", {no, c.location});
    const qint64 id =
        db.insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_Je) VALUES (?, '04', '202403', 1)", {no}, "ZJ_ID");
    const std::vector<账单推送对象> o = 抄表应收推送对象(db, {id}, nullptr);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].buildingArea, c.units);
    EXPECT_EQ(o[0].buildingArea原样, c.asItStands);
  }
  // A receivable whose contract is not found sends the unquoted word.
  const qint64 none =
      db.insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_Je) VALUES ('HT-无', '04', '202403', 1)", {}, "ZJ_ID");
  const std::vector<账单推送对象> o = 抄表应收推送对象(db, {none}, nullptr);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_TRUE(生成推送数据报文(o).发送.contains("\"buildingArea\":[未知]"));
}

// The push reports the readings and the subsidy as the grid shows them,
// with two decimals, the consumption without trailing zeros and the price
// with four decimals.
TEST_F(Readings, ThePushObjectShowsTheReadingsAsTheGridDoes) {
  const qint64 id = db.insert(
      "INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, 上次抄见数, 本次抄见数, 实耗数, 倍率, 单价, ZJ_Je, "
      "固定补贴金额, 表具种类) VALUES ('HT-01', 'E1', '04', '202403', '202403', 100, 130, 12.5, 1, 1.2345, 18.43, 3, "
      "'电表')",
      {}, "ZJ_ID");
  const std::vector<账单推送对象> o = 抄表应收推送对象(db, {id}, nullptr);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].lastNum, "100.00");
  EXPECT_EQ(o[0].nowNum, "130.00");
  EXPECT_EQ(o[0].fixedMoney, "3.00");
  EXPECT_EQ(o[0].sumNum, "12.5");
  EXPECT_EQ(o[0].unitPrice, "1.2345");
  EXPECT_EQ(o[0].powerNum, "1");
  EXPECT_EQ(o[0].money, "18.43");
}

// The rise marking compares with the month its text gives one less: the
// year before for a January, else the text as a number less one, so a
// month text of 13 compares with 12 of the same year.
TEST(ReadingArithmetic, TheRiseComparesWithTheMonthTheTextGivesOneLess) {
  const struct {
    const char* month;
    const char* before;
  } cases[] = {{"202403", "202402"}, {"202401", "202312"}, {"202412", "202411"},
               {"202413", "202412"}, {"202410", "202409"}, {"2024ab", ""}};
  for (const auto& c : cases) EXPECT_EQ(耗量比较月份(c.month), c.before) << c.month;
}

TEST_F(Readings, TheMonthsConsumptionOfAMeterIsItsFirstReadingsOverAllBindings) {
  reading(b1, "HT-01", "E1", "202402", "0", "100", "100", "123.45");
  db.exec("UPDATE 单元抄表信息 SET 耗量 = NULL WHERE ID = ?",
          {reading(b2, "HT-02", "E2", "202402", "0", "50", "50", "60.00")});
  EXPECT_EQ(取月耗量(db, "E1", "202402"), Money::fromInt(100));
  EXPECT_EQ(取月耗量(db, "E1", "202401"), Money());             // no reading that month
  EXPECT_EQ(取月耗量(db, "E2", "202402"), Money());             // a reading without consumption
  EXPECT_EQ(取月耗量(db, "E1" + 停用标记, "202402"), Money());  // the shown text of an ended binding
  // The listing reads it for the month the text gives one less.
  reading(b1, "HT-01", "E1", "202412", "0", "100", "80", "96.00");
  const 分表数据 g = 读取分表(db, sel("202413"));
  std::vector<Money> e1;
  for (size_t i = 0; i < g.行.size(); ++i)
    if (g.行[i][C::表具编号] == "E1") e1.push_back(g.上月耗量[i]);
  EXPECT_EQ(e1, std::vector<Money>{Money::fromInt(80)});
}

// A saved reading whose amount is 0 while its surcharge cell still shows a
// figure (its consumption typed down to 0 after the surcharge was worked
// out) stays unbilled, so it adds no surcharge: every run would add it
// again.
TEST_F(Billing, AReadingWithoutAnAmountAddsNoSurchargeHoweverOftenRun) {
  std::vector<分表行> rows = grid();
  分表行& e2 = row(rows, "E2");
  e2[C::本月] = "120";
  e2[C::抄表日期] = "2024-03-25";
  读数录入重算(e2, 2);
  ASSERT_FALSE(e2[C::附加费].isEmpty());
  e2[C::耗量] = "0";
  耗量录入重算(e2, 2);
  ASSERT_TRUE(e2[C::应收金额].isEmpty());
  ASSERT_NE(单元格值(e2[C::附加费]), Money());
  ASSERT_TRUE(保存分表(db, sel(), "张明", rows).成功);
  for (int run = 0; run < 2; ++run) {
    const 生成结果 r = 生成抄表应收(db, sel(), rows);
    ASSERT_TRUE(r.成功) << r.消息.toStdString();
    EXPECT_TRUE(r.新应收.empty());
  }
  EXPECT_EQ(receivables("10"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
}
