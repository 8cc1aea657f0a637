// Both area summaries over 1,000,000 receivable rows (5,000 contracts in ten
// offices × 10 items × 20 months, with paid, settlement, adjustment and
// refund dates), against the bare GROUP BY of the same rows by office,
// billing month and the months of the dates the summaries read (their
// physical limit).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/bench_receivables.h"
#include "reports/area_summary/summary_run.h"
#include "tests/support/test_database.h"

namespace {

using namespace reports::area_summary;

constexpr int kContracts = 5000, kItems = 10, kMonths = 20, kOffices = 10, kBuildings = 50;

struct Estate {
  TestDatabase t;
  汇总范围 range;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    for (int o = 0; o < kOffices; ++o) {
      const QString code = QString("%1").arg(o + 1, 2, 10, QChar('0'));
      range.管理处 << code;
      db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES (?, ?, 1)", {code, "管理处" + code});
    }
    std::vector<qint64> buildings;
    for (int b = 0; b < kBuildings; ++b)
      buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES (?, ?)",
                                    {range.管理处[b % kOffices], QString::number(b)}, "L_ID"));
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      range.收费项目 << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 unit =
          db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {buildings[size_t(c % kBuildings)], number}, "S_ID");
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    // Month m of 2024–2025: paid the next month (the first 15), settled at
    // month 6 and adjusted at month 10 (every third), refunded (month 12).
    std::vector<BenchMonth> months;
    for (int m = 0; m < kMonths; ++m)
      months.push_back({benchMonthText(2024, m), m < 15 ? QVariant(benchDay(2024, m + 1)) : QVariant(),
                        m % 3 == 0 ? QVariant(benchDay(2024, 6)) : QVariant(),
                        m % 3 == 0 ? QVariant(benchDay(2024, 10)) : QVariant(),
                        m == 12 ? QVariant(benchDay(2024, 13)) : QVariant()});
    writeBenchReceivables(db, months, "1060.5025", qint64(kContracts) * kItems * kMonths);
    tx.commit();
    benchAnalyze(db);
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void runSummary(benchmark::State& state, 报表 k) {
  Estate& e = data();
  const 统计月份 m = 统计月份::of(2025, 6);
  for (auto _ : state) {
    int steps = 0, last = 0;
    const auto lines = 计算汇总(k, e.t.db(), e.range, m, [&](int rows) { ++steps, last = rows; });
    if (lines.size() != size_t(kOffices) || last <= 0 || steps < kOffices) state.SkipWithError("wrong run");
    // Every row of the contracts is receivable of 2024 or 2025: the
    // receivable columns add up to all of them.
    Money all;
    for (const 项目汇总& p : lines) all += k == 报表::明细汇总 ? p.值[2] + p.值[13] : p.值[21];
    benchmark::DoNotOptimize(all);
  }
  state.counters["goal_ratio"] = 3;
}

void BM_AreaSummaryMonthly(benchmark::State& state) { runSummary(state, 报表::综合月明细); }
BENCHMARK(BM_AreaSummaryMonthly)->Unit(benchmark::kMillisecond);

void BM_AreaSummaryPosition(benchmark::State& state) { runSummary(state, 报表::明细汇总); }
BENCHMARK(BM_AreaSummaryPosition)->Unit(benchmark::kMillisecond);

// The bare statement: the same rows over the same joins, summed by office,
// billing month and the months of the four dates, read once.
void BM_AreaSummaryMonthly_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.t.db().dialect();
  const QString sql =
      "SELECT l.管理处, w.ZJ_CNY, " + d.month6("w.ZJ_SKRQ") + ", " + d.month6("w.ZJ_JZRQ") + ", " +
      d.month6("w.ZJ_TZRQ") + ", " + d.month6("w.ZJ_TKRQ") + ", SUM(w.ZJ_JE) AS je FROM WYZJ w "
      "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
      "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
      "INNER JOIN 室表 u ON u.S_ID = f.单元ID INNER JOIN 楼表 l ON l.L_ID = u.L_ID "
      "INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 GROUP BY 1, 2, 3, 4, 5, 6";
  for (auto _ : state) {
    Query q = e.t.db().query(sql);
    qint64 n = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.money("je"));
      ++n;
    }
    if (n != kMonths * kOffices) state.SkipWithError("wrong number of groups");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_AreaSummaryMonthly_Baseline)->Unit(benchmark::kMillisecond);

void BM_AreaSummaryPosition_Baseline(benchmark::State& state) { BM_AreaSummaryMonthly_Baseline(state); }
BENCHMARK(BM_AreaSummaryPosition_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
