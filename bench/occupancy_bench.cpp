// The occupancy curves of one office over 365 days (5,000 units, 15,000
// status rows, 6,000 contract units, the actual and the theoretical curve)
// against one bare statement giving the same year's totals (rentable and let
// area × days) from the same rows by interval arithmetic; and the customers
// by industry of 50,000 customers with 60,000 contracts against the bare
// GROUP BY 行业.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "reports/occupancy/customer_statistics.h"
#include "reports/occupancy/occupancy_rate.h"
#include "tests/support/test_database.h"

using namespace reports::occupancy;

namespace {

constexpr int kUnits = 5000, kExtraLets = 1000, kDays = 365, kCustomers = 50000, kContracts = 60000;

// A day of the swept year as SQL: `days` after 2026-01-01, a date-time.
QString dayAfterStart(const Database& db, const QString& days) {
  return db.dialect().addDays(benchDateTime(db.engine(), "'2026-01-01 00:00:00'"), days);
}

struct Estate {
  TestDatabase t;
  Estate() {
    Database& db = t.db();
    const auto ts = [&](const char* text) { return benchDateTime(db.engine(), QString("'") + text + "'"); };
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '管理处01', 1), ('02', '管理处02', 1)");
    db.exec("CREATE TABLE bench_n (n INTEGER)");
    db.exec(QString("INSERT INTO bench_n (n) WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                    "SELECT n FROM r")
                .arg(kContracts - 1));
    db.exec("INSERT INTO 楼表 (管理处, 楼编号) SELECT '01', 'L' || n FROM bench_n WHERE n < 50");
    db.exec(QString("INSERT INTO 室表 (L_ID, 室, 建筑面积, 开始日期) "
                    "SELECT (SELECT MIN(L_ID) FROM 楼表) + n % 50, 'R' || n, 50 + (n % 101) + (n % 7) * 0.25, %1 "
                    "FROM bench_n WHERE n < %2")
                .arg(ts("2025-01-01 00:00:00"))
                .arg(kUnits));
    // Three status rows a unit: rentable, not rentable for a while, rentable again.
    const QString k = dayAfterStart(db, "S_ID % 200"), k30 = dayAfterStart(db, "S_ID % 200 + 30");
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) SELECT S_ID, " + ts("2025-01-01 00:00:00") + ", " +
            k + ", '可出租' FROM 室表");
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) SELECT S_ID, " + k + ", " + k30 +
            ", '不可出租' FROM 室表");
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) SELECT S_ID, " + k30 + ", '可出租' FROM 室表");
    // One contract a unit, and a second one on a fifth of them.
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期, 合同中止日期) SELECT 'HT' || S_ID, '01', " +
            dayAfterStart(db, "S_ID % 300 - 214") + ", " + dayAfterStart(db, "S_ID % 300 + 151") + ", " +
            "CASE WHEN S_ID % 5 = 0 THEN " + dayAfterStart(db, "S_ID % 90 + 59") + " END FROM 室表");
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期) SELECT 'HX' || S_ID, '01', " +
            ts("2026-04-01 00:00:00") + ", " + ts("2026-10-31 00:00:00") + " FROM 室表 WHERE S_ID % 5 = 1");
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) "
            "SELECT c.ID, u.S_ID, c.起租日期, NULL FROM 合同信息 c INNER JOIN 室表 u "
            "ON c.合同编号 = 'HT' || u.S_ID OR c.合同编号 = 'HX' || u.S_ID");
    // Customers of 20 industries, one in 50 without one, and their contracts (in office 02).
    db.exec(QString("INSERT INTO 客户信息 (客户编号, 区域, 行业) SELECT 'KH' || n, '02', "
                    "CASE WHEN n % 50 = 0 THEN NULL ELSE '行业' || (n % 20) END FROM bench_n WHERE n < %1")
                .arg(kCustomers));
    db.exec(QString("INSERT INTO 合同信息 (合同编号, 客户编号, 区域代号, 面积, 合同中止日期) "
                    "SELECT 'KC' || n, 'KH' || (n % %1), '02', 20 + n % 80, "
                    "CASE WHEN n % 9 = 0 THEN %2 END FROM bench_n")
                .arg(kCustomers)
                .arg(ts("2026-01-01 00:00:00")));
    tx.commit();
    benchAnalyze(db);
    if (db.scalar("SELECT COUNT(*) FROM 单元出租状态").toLongLong() != 3 * kUnits ||
        db.scalar("SELECT COUNT(*) FROM 合同单元信息").toLongLong() != kUnits + kExtraLets)
      qFatal("wrong number of rows");
  }
};

Estate& data() {
  static Estate e;
  return e;
}

// The totals of both curves over the year: rentable area × days, and let
// area × days of the actual and of the theoretical curve.
struct CurveTotals {
  Money rentable, actualLet, agreedLet;
  bool operator==(const CurveTotals&) const = default;
};

CurveTotals sweptTotals(const Database& db) {
  const OccupancyData d = OccupancyData::load(db, {"01"});
  OccupancySweep sweep(d, QDate(2026, 1, 1));
  CurveTotals t;
  double rates = 0;
  for (int i = 0; i < kDays; ++i) {
    const DaySample s = sweep.next();
    t.rentable += s.actual.rentableArea;
    t.actualLet += s.actual.letArea;
    t.agreedLet += s.theoretical.letArea;
    rates += s.actual.rate(RateBasis::Area) + s.theoretical.rate(RateBasis::Area);
  }
  benchmark::DoNotOptimize(rates);
  return t;
}

void BM_OccupancyCurves(benchmark::State& state) {
  Estate& e = data();
  CurveTotals t;
  for (auto _ : state) t = sweptTotals(e.t.db());
  state.counters["rentable_area_days"] = double(t.rentable.raw()) / 10000;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OccupancyCurves)->Unit(benchmark::kMillisecond);

// The bare statement of the same totals on the same rows, without a day
// calendar: the office's units, their status rows as day intervals (the
// rows of one day merged, rentable when any says so; each in force until
// the next), clipped to the unit's life and the year; their contract units'
// let periods as day intervals, merged per unit (a unit counts once a day);
// then area × the days of each rentable interval and of its overlap with
// the merged let intervals.
QString curveTotalsSql(const Database& db) {
  const bool pg = db.engine() == Engine::Postgres;
  const QString least = pg ? "LEAST" : "MIN", greatest = pg ? "GREATEST" : "MAX";
  // Days from the first swept day to the calendar day of a date-time.
  const auto day = [&](const QString& column) {
    return pg ? "(CAST(" + column + " AS DATE) - DATE '2026-01-01')"
              : "(CAST(julianday(" + column + ") + 0.5 AS INTEGER) - 2461042)";  // the day number of 2026-01-01
  };
  const QString end = QString::number(kDays);
  // The merged let intervals of one kind, `lastDay` its inclusive end.
  const auto islands = [&](const QString& name, const QString& lastDay) {
    const QString raw = name + "_raw", flagged = name + "_flagged";
    return raw + " AS (SELECT x.unit, x.s, x.e FROM (SELECT f.单元ID AS unit, " + greatest + "(" + day("f.起始日期") +
           ", " + day("h.起租日期") + ") AS s, " + lastDay + " AS e FROM 合同单元信息 f INNER JOIN 合同信息 h "
           "ON h.ID = f.合同ID INNER JOIN units u ON u.id = f.单元ID WHERE h.区域代号 = '01' AND "
           "h.起租日期 IS NOT NULL AND f.起始日期 IS NOT NULL) x WHERE x.s < x.e), " +
           flagged + " AS (SELECT unit, s, e, CASE WHEN s <= MAX(e) OVER (PARTITION BY unit ORDER BY s, e ROWS "
           "BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) THEN 0 ELSE 1 END AS fresh FROM " + raw + "), " +
           name + " AS MATERIALIZED (SELECT unit, MIN(s) AS s, MAX(e) AS e FROM (SELECT unit, s, e, SUM(fresh) OVER (PARTITION BY "
           "unit ORDER BY s, e ROWS UNBOUNDED PRECEDING) AS island FROM " + flagged + ") g GROUP BY unit, island)";
  };
  // The inclusive last day of a let period, ended by the earlier of two
  // dates (either may be missing), as the exclusive day after it; open
  // periods run past the year.
  const auto after = [&](const QString& a, const QString& b) {
    return "COALESCE(" + least + "(" + day(a) + ", " + day(b) + "), " + day(a) + ", " + day(b) + ", " + end + ") + 1";
  };
  const auto overlap = [&](const QString& lets) {
    return "(SELECT SUM(r.area * (" + least + "(r.e, l.e) - " + greatest + "(r.s, l.s))) FROM rentable r INNER JOIN " +
           lets + " l ON l.unit = r.unit AND l.s < r.e AND l.e > r.s)";
  };
  return "WITH units AS (SELECT s.S_ID AS id, COALESCE(s.建筑面积, 0) AS area, " + day("s.开始日期") + " AS opened, " +
         "COALESCE(" + day("s.结束日期") + ", " + end + ") AS closed FROM 室表 s INNER JOIN 楼表 b ON b.L_ID = s.L_ID "
         "WHERE b.管理处 = '01' AND s.开始日期 IS NOT NULL), "
         "days AS (SELECT t.单元ID AS unit, u.area, u.opened, u.closed, " + day("t.设置日期") + " AS s, "
         "MAX(CASE WHEN TRIM(COALESCE(t.状态, '')) = '不可出租' THEN 0 ELSE 1 END) AS rentable FROM 单元出租状态 t "
         "INNER JOIN units u ON u.id = t.单元ID WHERE t.设置日期 IS NOT NULL "
         "GROUP BY t.单元ID, u.area, u.opened, u.closed, " + day("t.设置日期") + "), "
         "spans AS (SELECT unit, area, opened, closed, s, COALESCE(LEAD(s) OVER (PARTITION BY unit ORDER BY s), " + end +
         ") AS e, rentable FROM days), "
         "rentable AS MATERIALIZED (SELECT c.unit, c.area, c.s, c.e FROM (SELECT unit, area, " + greatest +
         "(s, opened, 0) AS s, " + least + "(e, closed, " + end + ") AS e FROM spans WHERE rentable = 1) c "
         "WHERE c.s < c.e), " +
         islands("actual", after("f.终止日期", "h.合同中止日期")) + ", " + islands("agreed", after("f.终止日期", "h.终止日期")) +
         " SELECT (SELECT SUM(area * (e - s)) FROM rentable) AS rentable, " + overlap("actual") + " AS actual, " +
         overlap("agreed") + " AS agreed";
}

CurveTotals bareTotals(const Database& db, const QString& sql) {
  Query q = db.query(sql);
  CurveTotals t;
  if (q.next()) t = {q.money("rentable"), q.money("actual"), q.money("agreed")};
  return t;
}

void BM_OccupancyCurves_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Database& db = e.t.db();
  const QString sql = curveTotalsSql(db);
  if (bareTotals(db, sql) != sweptTotals(db)) {
    state.SkipWithError("the bare totals differ from the curves'");
    return;
  }
  CurveTotals t;
  for (auto _ : state) t = bareTotals(db, sql);
  state.counters["rentable_area_days"] = double(t.rentable.raw()) / 10000;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OccupancyCurves_Baseline)->Unit(benchmark::kMillisecond);

void BM_CustomerIndustries(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const auto rows = 查询行业统计(e.t.db(), {"02"}, false, false);
    int count = 0;
    for (const auto& r : rows) count += r.数量;
    if (rows.size() != 21) state.SkipWithError("wrong industries");
    benchmark::DoNotOptimize(count);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CustomerIndustries)->Unit(benchmark::kMillisecond);

// The bare statement: live contracts of the customers grouped by 行业.
void BM_CustomerIndustries_Baseline(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    Query q = e.t.db().query(
        "SELECT k.行业, COUNT(*) AS n, SUM(h.面积) AS a FROM 客户信息 k INNER JOIN 合同信息 h "
        "ON h.客户编号 = k.客户编号 WHERE k.区域 = '02' AND h.区域代号 = '02' AND h.合同中止日期 IS NULL "
        "GROUP BY k.行业");
    int groups = 0;
    while (q.next()) ++groups;
    if (groups != 21) state.SkipWithError("wrong industries");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CustomerIndustries_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
