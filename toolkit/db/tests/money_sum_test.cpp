// How exact a sum of money is when the database adds it up (see the bound in
// database.h): at the estate's magnitudes over a million rows, at the bound,
// and beyond it, each against the exact decimal sum of the same rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/test_database.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

namespace {

const Schema& sumSchema() {
  static Schema s = [] {
    Schema s;
    s.table("合计样本").integer("序号").money("金额");
    return s;
  }();
  return s;
}

// Fills 合计样本 with rows 序号 = 1..n and 金额 = cents(i) / 100, generated in
// the database. On SQLite the amount goes in as decimal text, which the
// column's NUMERIC affinity stores as a REAL (or as an INTEGER when whole),
// exactly as a bound amount is stored.
void fill(Database& db, int n, const QString& centsOfI) {
  const QString amount = db.engine() == Engine::SQLite
                             ? "(c / 100) || '.' || substr('0' || (c % 100), -2)"
                             : "CAST(c AS NUMERIC) / 100";
  db.exec("INSERT INTO 合计样本 (序号, 金额) "
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
          "SELECT i, " + amount + " FROM (SELECT i, " + centsOfI + " AS c FROM n) g",
          {n});
}

// The exact sum of the same amounts, worked in whole cents in the program.
Money exactSum(int n, const std::function<std::int64_t(std::int64_t)>& cents) {
  std::int64_t total = 0;
  for (std::int64_t i = 1; i <= n; ++i) total += cents(i);
  return Money::fromRaw(total * 100);
}

Money sumOf(Database& db, const QString& expr, const QString& where = "1 = 1") {
  Query q = db.query("SELECT " + expr + " AS s FROM 合计样本 WHERE " + where);
  EXPECT_TRUE(q.next());
  return q.money("s");
}

// The same rows read one by one and summed with Money.
Money rowByRow(Database& db) {
  Query q = db.query("SELECT 金额 FROM 合计样本");
  Money total;
  while (q.next()) total += q.money("金额");
  return total;
}

// SQLite's exact form: whole ten-thousandths summed as integers.
Money integerSum(Database& db) {
  Query q = db.query("SELECT SUM(CAST(ROUND(金额 * 10000) AS INTEGER)) AS s FROM 合计样本");
  EXPECT_TRUE(q.next());
  return Money::fromRaw(q.integer("s"));
}

constexpr double kU = 1.0 / 9007199254740992.0;  // 2^-53

}  // namespace

// A million receivables of 0.01 to 99,999.99 with awkward cents (a firm's
// whole history; about 50 billion in all). Far beyond the guaranteed bound,
// SQLite's double sum still comes out right to the cent (its errors largely
// cancel: here the double is 0.000045 off and reads back exact, only just;
// what it reads back off is recorded as sqlite_sum_error); every exact way
// agrees with the decimal sum to the last decimal.
TEST(MoneySum, AMillionRowsAtTheEstatesMagnitudes) {
  TestDatabase t(sumSchema());
  Database& db = t.db();
  constexpr int n = 1000000;
  fill(db, n, "(CAST(i AS BIGINT) * 7919 % 9999999) + 1");
  const Money exact = exactSum(n, [](std::int64_t i) { return i * 7919 % 9999999 + 1; });
  ASSERT_GT(exact, Money::fromInt(40000000000));

  const Money sum = sumOf(db, "SUM(金额)");
  EXPECT_EQ(sum.rounded(2), exact) << sum.toString4().toStdString() << " against " << exact.toString4().toStdString();
  EXPECT_EQ(rowByRow(db), exact);
  if (db.engine() == Engine::SQLite) {
    EXPECT_EQ(db.scalar("SELECT typeof(金额) FROM 合计样本 WHERE 序号 = 1").toString(), "real");
    EXPECT_EQ(integerSum(db), exact);
    // Within what the bound allows, and no better than the double sum gives.
    const double error = std::fabs((sum - exact).toDouble());
    EXPECT_LE(error, n * kU * exact.toDouble());
    RecordProperty("sqlite_sum_error", (sum - exact).toString4().toStdString());
  } else {
    EXPECT_EQ(sum, exact);  // NUMERIC sums exactly
  }
}

// At the bound of database.h: 20,000 rows just below 100,000.00 sum right to
// the cent, 2,000 of them right to four decimals, on either engine.
TEST(MoneySum, AtTheBoundTheDatabasesSumIsExact) {
  TestDatabase t(sumSchema());
  Database& db = t.db();
  const auto cents = [](std::int64_t i) { return 9999999 - i * 7919 % 9973; };
  fill(db, 20000, "9999999 - i * 7919 % 9973");
  const Money exact = exactSum(20000, cents);
  EXPECT_EQ(sumOf(db, "SUM(金额)").rounded(2), exact);
  EXPECT_EQ(sumOf(db, "SUM(金额)", "序号 <= 2000"), exactSum(2000, cents));
}

// Beyond it the double sum goes wrong: one amount of 100 billion and 10,000
// of one cent, each cent rounded away in the running total. The exact ways
// (Money row by row, whole ten-thousandths) give the decimal sum.
TEST(MoneySum, BeyondTheBoundOnlyAnExactSumIsRight) {
  TestDatabase t(sumSchema());
  Database& db = t.db();
  fill(db, 10001, "CASE WHEN i = 1 THEN 10000000000000 ELSE 1 END");
  const Money exact = *Money::parse("100000000100.00");
  EXPECT_EQ(rowByRow(db), exact);
  const Money sum = sumOf(db, "SUM(金额)");
  if (db.engine() == Engine::SQLite) {
    EXPECT_NE(sum.rounded(2), exact) << "SQLite's SUM no longer drifts here: revise the bound in database.h";
    EXPECT_EQ(integerSum(db), exact);
  } else {
    EXPECT_EQ(sum, exact);
  }
}

// A sum beyond the range of an amount is an error on either engine, never a
// wrapped or cut value: SQLite's integer sum fails, a NUMERIC sum beyond
// ±922337203685477.5807 is refused when read, and so is Money's own sum.
TEST(MoneySum, ASumBeyondTheRangeOfAnAmountThrows) {
  TestDatabase t(sumSchema());
  Database& db = t.db();
  fill(db, 2, "90000000000000000");  // 900,000,000,000,000.00 twice
  if (db.engine() == Engine::SQLite) {
    EXPECT_THROW(integerSum(db), DbError);
  } else {
    EXPECT_THROW(sumOf(db, "SUM(金额)"), std::out_of_range);
  }
  EXPECT_THROW(rowByRow(db), std::out_of_range);
}
