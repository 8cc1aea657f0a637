// The accumulation of the comprehensive monthly report B over 1,000,000
// receivable rows (5,000 contracts, one unit each, in two offices × 10 items
// × 20 months, with paid, settlement, adjustment, refund and correction
// dates) and the opening balances of 50,000 owner items with receipts, by
// office and by unit (5,000 lines), each against the bare GROUP BY of the
// same sums on the same data, the bare rows checked once to give the
// report's sums. With QL_BENCH_ESTATE=1 every pair runs on the shared
// estate (10 offices, 5,000 leased units, 1,000,000 receivable rows), the
// accumulation recording ratio_scan; this benchmark writes the same opening
// items into it (10 with their two receipts on the owner account of each
// leased unit, 50,000 in all), so the opening balance pairs run over all its
// offices (10 lines) and leased units (5,000 lines).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/monthly_bench.h"
#include "reports/monthly_b/accumulation.h"

using namespace reports::monthly_b;

namespace {

constexpr int kContracts = 5000, kItems = 10, kBuildings = 50, kOpeningItems = 50000;

struct Estate : MonthlyBench {
  Estate() : MonthlyBench(kContracts, kItems, kBuildings, kOpeningItems) {
    if (onEstate) writeOpeningItems(benchEstate().t.db());
  }
  // On the estate: the own data's opening items, kOpeningItems / kContracts
  // on the owner account of each leased unit, then the statistics in the
  // state the benchmarks run in.
  void writeOpeningItems(Database& db) {
    std::vector<qint64> accounts;
    {
      Query q = db.query(
          "SELECT z.ZH_ID FROM 业主表 z INNER JOIN 合同单元信息 u ON u.单元ID = z.S_ID "
          "INNER JOIN 合同信息 h ON h.ID = u.合同ID WHERE h.合同编号 LIKE 'ES%' ORDER BY z.S_ID");
      while (q.next()) accounts.push_back(q.value(0).toLongLong());
    }
    if (accounts.size() != size_t(units.size())) qFatal("the estate's leased units have no owner account each");
    Transaction tx(db);
    for (qint64 account : accounts) writeBenchOpeningItems(db, account, kOpeningItems / kContracts, items);
    tx.commit();
    if (db.scalar("SELECT COUNT(*) FROM WYZQ").toInt() != kOpeningItems) qFatal("wrong number of opening items");
    benchAnalyze(db);
  }
};

Estate& data() {
  static Estate e;
  return e;
}

报表语句 statement(bool byUnit) {
  return {QString("SELECT %1 AS BZ, %1 AS DZ, w.ZJ_CNY, w.ZJ_JE, w.ZJ_BDRQ, w.ZJ_JZRQ, w.ZJ_TZRQ, w.ZJ_SKRQ, "
                  "w.ZJ_TKRQ FROM WYZJ w INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
                  "INNER JOIN 合同单元信息 u ON u.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID "
                  "INNER JOIN 楼表 l ON l.L_ID = s.L_ID")
              .arg(byUnit ? "s.S_ID" : "l.管理处"),
          {}};
}

const 报表月份 kMonth = *报表月份::of("202406");

void BM_Accumulation(benchmark::State& state) {
  Estate& e = data();
  const bool byUnit = state.range(0) == 1;
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    报表表格 grid;
    int calls = 0;
    统计New(e.db(), statement(byUnit), kMonth, grid, [&](const QString&, int, int) { ++calls; });
    if (grid.行数() != e.lines(byUnit) || calls < 2) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(grid.行(0).金额(4));
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_Accumulation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Accumulation_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.db().dialect();
  const 报表语句 st = statement(state.range(0) == 1);
  {
    报表表格 report;
    统计New(e.db(), st, kMonth, report);
    QString why;
    if (!monthlySumsAgree(e.db(), st, kMonth.M, report, "t.ZJ_JE", &why))
      return state.SkipWithError(qPrintable("the report and the bare sums differ: " + why));
  }
  const QString sql = QString("SELECT t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5, SUM(t.ZJ_JE) AS JE FROM (%6) t "
                              "GROUP BY t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5")
                          .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"),
                               d.month6("t.ZJ_SKRQ"), d.month6("t.ZJ_TKRQ"), st.sql);
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    Query q = e.db().query(sql);
    Money sum;
    while (q.next()) sum += q.money("JE");
    benchmark::DoNotOptimize(sum);
  }
  ratio.record(state);
}
BENCHMARK(BM_Accumulation_Baseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The run's opening-balance scope: every office, every item, by office or
// by every leased unit.
报表范围 openingScope(const Estate& e, bool byUnit) {
  return {byUnit ? 报表分组::单元 : 报表分组::管理处, e.offices, e.items, byUnit ? e.units : QStringList{}};
}

void BM_OpeningBalances(benchmark::State& state) {
  Estate& e = data();
  const bool byUnit = state.range(0) == 1;
  const 报表范围 scope = openingScope(e, byUnit);
  for (auto _ : state) {
    报表表格 grid;
    期初统计(e.db(), scope, kMonth, grid);
    if (grid.行数() != e.lines(byUnit)) state.SkipWithError("wrong opening balances");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OpeningBalances)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpeningBalances_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QString key = state.range(0) == 1 ? "s.S_ID" : "l.管理处";
  const QString sql = openingBaselineSql(e.db().dialect(), key);
  {
    // Checked once: [5] the opening items less their receipts before the
    // year, [9] the month's receipts, [15] the year's, key by key.
    const bool byUnit = state.range(0) == 1;
    报表表格 report;
    期初统计(e.db(), openingScope(e, byUnit), kMonth, report);
    Query q = e.db().query(sql);
    int n = 0;
    while (q.next()) {
      ++n;
      const int line = report.查找(q.text("BZ"));
      if (line < 0 || report.行(line).金额(5) != q.money("QC") - q.money("QCSR") ||
          report.行(line).金额(9) != q.money("SR") || report.行(line).金额(15) != q.money("LJ"))
        return state.SkipWithError("the report and the bare sums differ");
    }
    if (n != report.行数()) return state.SkipWithError("the report and the bare sums differ in lines");
  }
  for (auto _ : state) {
    Query q = e.db().query(sql);
    int n = 0;
    while (q.next()) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_OpeningBalances_Baseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
