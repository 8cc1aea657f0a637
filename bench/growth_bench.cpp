// Growth: an office-scoped step on the estate at 1× and at 3× (the other
// offices' data tripled, the office's own rows unchanged), each in a
// database of its own. Every benchmark runs at scale 1, then 3; the 3× row
// records ratio_1x, its time over the 1× time of the same step in the same
// run (goal_ratio 1.3: the office's time does not grow with the others').
// The estates are built on first use (the 3× one takes a few minutes).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "reports/collection/collection_summary.h"

namespace {

struct ScaledEstate {
  TestDatabase t;
  BenchEstate e;
  explicit ScaledEstate(int scale) : e(writeBenchEstate(t.db(), scale)) { benchAnalyze(t.db()); }
};

ScaledEstate& estateAt(int scale) {
  static std::map<int, std::unique_ptr<ScaledEstate>> estates;
  std::unique_ptr<ScaledEstate>& e = estates[scale];
  if (!e) e = std::make_unique<ScaledEstate>(scale);
  return *e;
}

// Seconds an iteration at scale 1 took, by step and statistics state, for
// the 3× row's ratio.
std::map<std::string, double>& timesAtOne() {
  static std::map<std::string, double> times;
  return times;
}

// Times `step` on the estate at state.range(0) and records, at 3×, the
// ratio to the 1× time of the same step.
template <class Step>
void timeGrowth(benchmark::State& state, const std::string& name, Step step) {
  const int scale = int(state.range(0));
  ScaledEstate& estate = estateAt(scale);
  const std::string key = name + benchStatisticsSuffix(benchStatisticsState());
  QElapsedTimer clock;
  clock.start();
  for (auto _ : state)
    if (!step(estate)) state.SkipWithError("wrong result");
  if (state.iterations() == 0) return;
  const double perIteration = double(clock.nsecsElapsed()) / 1e9 / double(state.iterations());
  if (scale == 1) {
    timesAtOne()[key] = perIteration;
  } else if (const auto one = timesAtOne().find(key); one != timesAtOne().end()) {
    state.counters["ratio_1x"] = perIteration / one->second;
  }
  state.counters["goal_ratio"] = 1.3;
}

// 收款汇总统计 of office E01 over 2024, every item, 现金 and 转账: its
// receipts (its own department) and its rows collected without one. The
// total is the same at every scale.
void BM_Growth_CollectionSummaryOneOffice(benchmark::State& state) {
  static std::optional<Money> first;
  timeGrowth(state, "collection_summary_one_office", [&](ScaledEstate& s) {
    const Database& db = s.t.db();
    reports::collection::汇总条件 c;
    c.管理处 = reports::collection::汇总管理处列表(db, {s.e.offices.front() + " 规模管理处"});
    c.起始 = QDate(2024, 1, 1);
    c.终止 = QDate(2024, 12, 31);
    c.收费项目 = s.e.items;
    c.收款方式 = {"现金", "转账"};
    const auto result = reports::collection::收款汇总统计(db, c);
    benchmark::DoNotOptimize(result.合计金额);
    if (!first) first = result.合计金额;
    return result.合计金额 > Money() && result.合计金额 == *first && result.行.size() == size_t(BenchEstate::kItems);
  });
}
BENCHMARK(BM_Growth_CollectionSummaryOneOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QL_BENCH_ESTATE", "1");
  return runBenchmarks<QCoreApplication>(argc, argv);
}
