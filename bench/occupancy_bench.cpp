// The occupancy curves of one office over 365 days (5,000 units, 15,000
// status rows, 6,000 contract units, the actual and the theoretical curve)
// against the bare GROUP BY over a day calendar joined with the same rows
// giving each day's rentable and let areas; and the customers by industry of
// 50,000 customers with 60,000 contracts against the bare GROUP BY 行业.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "reports/occupancy/customer_statistics.h"
#include "reports/occupancy/occupancy_rate.h"
#include "tests/support/test_database.h"

using namespace reports::occupancy;

namespace {

constexpr int kUnits = 5000, kExtraLets = 1000, kDays = 365, kCustomers = 50000, kContracts = 60000;

struct Estate {
  TestDatabase t;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '管理处01', 1), ('02', '管理处02', 1)");
    db.exec("CREATE TABLE bench_n (n INTEGER)");
    db.exec("INSERT INTO bench_n (n) WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r WHERE n < ?) "
            "SELECT n FROM r",
            {kContracts - 1});
    db.exec("INSERT INTO 楼表 (管理处, 楼编号) SELECT '01', 'L' || n FROM bench_n WHERE n < 50");
    db.exec("INSERT INTO 室表 (L_ID, 室, 建筑面积, 开始日期) "
            "SELECT (SELECT MIN(L_ID) FROM 楼表) + n % 50, 'R' || n, 50 + (n % 101) + (n % 7) * 0.25, "
            "'2025-01-01 00:00:00' FROM bench_n WHERE n < ?",
            {kUnits});
    // Three status rows a unit: rentable, not rentable for a while, rentable again.
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) "
            "SELECT S_ID, '2025-01-01 00:00:00', datetime('2026-01-01', '+' || (S_ID % 200) || ' days'), '可出租' FROM 室表");
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) "
            "SELECT S_ID, datetime('2026-01-01', '+' || (S_ID % 200) || ' days'), "
            "datetime('2026-01-01', '+' || (S_ID % 200 + 30) || ' days'), '不可出租' FROM 室表");
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) "
            "SELECT S_ID, datetime('2026-01-01', '+' || (S_ID % 200 + 30) || ' days'), '可出租' FROM 室表");
    // One contract a unit, and a second one on a fifth of them.
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期, 合同中止日期) "
            "SELECT 'HT' || S_ID, '01', datetime('2025-06-01', '+' || (S_ID % 300) || ' days'), "
            "datetime('2026-06-01', '+' || (S_ID % 300) || ' days'), "
            "CASE WHEN S_ID % 5 = 0 THEN datetime('2026-03-01', '+' || (S_ID % 90) || ' days') END FROM 室表");
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期) "
            "SELECT 'HX' || S_ID, '01', '2026-04-01 00:00:00', '2026-10-31 00:00:00' FROM 室表 WHERE S_ID % 5 = 1");
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) "
            "SELECT c.ID, u.S_ID, c.起租日期, NULL FROM 合同信息 c INNER JOIN 室表 u "
            "ON c.合同编号 = 'HT' || u.S_ID OR c.合同编号 = 'HX' || u.S_ID");
    // Customers of 20 industries, one in 50 without one, and their contracts (in office 02).
    db.exec("INSERT INTO 客户信息 (客户编号, 区域, 行业) SELECT 'KH' || n, '02', "
            "CASE WHEN n % 50 = 0 THEN NULL ELSE '行业' || (n % 20) END FROM bench_n WHERE n < ?",
            {kCustomers});
    db.exec("INSERT INTO 合同信息 (合同编号, 客户编号, 区域代号, 面积, 合同中止日期) "
            "SELECT 'KC' || n, 'KH' || (n % ?), '02', 20 + n % 80, "
            "CASE WHEN n % 9 = 0 THEN '2026-01-01 00:00:00' END FROM bench_n",
            {kCustomers});
    tx.commit();
    if (db.scalar("SELECT COUNT(*) FROM 单元出租状态").toLongLong() != 3 * kUnits ||
        db.scalar("SELECT COUNT(*) FROM 合同单元信息").toLongLong() != kUnits + kExtraLets)
      qFatal("wrong number of rows");
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_OccupancyCurves(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const OccupancyData d = OccupancyData::load(e.t.db(), {"01"});
    OccupancySweep sweep(d, QDate(2026, 1, 1));
    Money rentable, let;
    double rates = 0;
    for (int i = 0; i < kDays; ++i) {
      const DaySample s = sweep.next();
      rentable += s.actual.rentableArea;
      let += s.actual.letArea + s.theoretical.letArea;
      rates += s.actual.rate(RateBasis::Area) + s.theoretical.rate(RateBasis::Area);
    }
    benchmark::DoNotOptimize(rates);
    state.counters["rentable_area_days"] = double(rentable.raw()) / 10000;
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OccupancyCurves)->Unit(benchmark::kMillisecond);

// The bare statement: each day of the calendar joined with the units rentable
// that day and their live contract units, rentable and let areas by day.
void BM_OccupancyCurves_Baseline(benchmark::State& state) {
  Estate& e = data();
  Database& db = e.t.db();
  db.exec("CREATE TABLE IF NOT EXISTS bench_day (d VARCHAR(19))");
  db.exec("DELETE FROM bench_day");
  db.exec("INSERT INTO bench_day (d) SELECT datetime('2026-01-01', '+' || n || ' days') FROM bench_n WHERE n < ?", {kDays});
  for (auto _ : state) {
    Query q = db.query(
        "SELECT c.d, SUM(u.建筑面积) AS rentable, "
        "SUM(CASE WHEN EXISTS (SELECT 1 FROM 合同单元信息 f INNER JOIN 合同信息 h ON h.ID = f.合同ID "
        "  WHERE f.单元ID = u.S_ID AND h.区域代号 = '01' AND h.起租日期 <= c.d AND f.起始日期 <= c.d "
        "  AND (h.合同中止日期 IS NULL OR h.合同中止日期 >= c.d)) THEN u.建筑面积 ELSE 0 END) AS let_area "
        "FROM bench_day c INNER JOIN 单元出租状态 s ON s.设置日期 <= c.d AND (s.终止日期 IS NULL OR s.终止日期 > c.d) "
        "INNER JOIN 室表 u ON u.S_ID = s.单元ID "
        "WHERE s.状态 <> '不可出租' AND u.开始日期 <= c.d GROUP BY c.d");
    Money rentable;
    int days = 0;
    while (q.next()) {
      rentable += q.money("rentable");
      ++days;
    }
    if (days != kDays) state.SkipWithError("wrong number of days");
    state.counters["rentable_area_days"] = double(rentable.raw()) / 10000;
  }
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
