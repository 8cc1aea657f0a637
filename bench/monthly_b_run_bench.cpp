// A whole run of the comprehensive monthly report B by unit: 5,000 report
// lines over 1,000,000 receivable rows (5,000 contracts of one unit each, in
// two offices × 10 items × 20 months, with paid, settlement, adjustment,
// refund and correction dates) and 50,000 opening items with receipts, then
// the month's sheet of those lines; against the bare GROUP BY of the same
// sums on the same data, checked once to give the report's sums. With
// QL_BENCH_ESTATE=1 the run covers the shared estate (10 offices, 5,000
// leased units, 1,000,000 receivable rows, no opening items) and records
// ratio_scan.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/monthly_bench.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_b/report_run.h"
#include "toolkit/ui/flex_grid.h"

using namespace reports::monthly_b;

namespace {

constexpr int kContracts = 5000, kItems = 10, kBuildings = 50, kOpeningItems = 50000;

struct Estate : MonthlyBench {
  Estate() : MonthlyBench(kContracts, kItems, kBuildings, kOpeningItems) {}
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_MonthlyBRun(benchmark::State& state) {
  Estate& e = data();
  const 报表选择 s = e.byUnit();
  QTemporaryDir dir;
  FlexGrid grid;
  grid.setCols(29);
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    int calls = 0, last = 0, maximum = 0;
    const 报表结果 r = 运行报表(e.db(), s, [&](const QString&, int v, int m) {
      ++calls;
      last = v;
      maximum = m;
    });
    if (r.表格.行数() != e.lines(true) || calls < 2) state.SkipWithError("wrong report");
    grid.setRows(3);
    填写报表网格(grid, r);
    QString error;
    if (!写入实收表(dir.filePath("run.xlsx"), grid, {"202406", "基准", "全部", "室号", "统01-2表"}, &error))
      state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(last + maximum);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthlyBRun)->Unit(benchmark::kMillisecond)->Iterations(2);

// The bare sums: the receivable rows of the run's statement grouped by key
// and months, and the opening items grouped by unit.
void BM_MonthlyBRun_Baseline(benchmark::State& state) {
  Estate& e = data();
  const 报表语句 st = 应收语句(e.db().dialect(), e.byUnit());
  QString why;
  if (!monthlySumsAgree(e.db(), st, "202406", 运行报表(e.db(), e.byUnit()).表格, "t.ZJ_JE", &why))
    return state.SkipWithError(qPrintable("the report and the bare sums differ: " + why));
  runMonthlyBaseline(state, e.db(), st, "SUM(t.ZJ_JE) AS JE");
}
BENCHMARK(BM_MonthlyBRun_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QApplication>(argc, argv);
}
