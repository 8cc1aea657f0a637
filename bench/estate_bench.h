// The report benchmarks' side of the shared estate: the estate in a fresh
// test database, built once per benchmark program when QL_BENCH_ESTATE=1
// (QL_BENCH_ESTATE=N: at scale N),
// and the ratio of a report's time to one full scan of WYZJ (the physical
// floor of a report over all rows), measured in the same run.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

#include "bench/bench_statistics.h"
#include "bench/estate.h"
#include "tests/support/test_database.h"

struct EstateDatabase {
  TestDatabase t;
  BenchEstate e;
  EstateDatabase() : e(writeBenchEstate(t.db(), benchEstateScale())) { benchAnalyze(t.db()); }
};

// The estate, built on first use.
inline EstateDatabase& benchEstate() {
  static EstateDatabase d;
  return d;
}

// Seconds of one SELECT SUM(ZJ_JE) FROM WYZJ, the best of three, measured
// once per program.
inline double benchScanSeconds(const Database& db) {
  static const double seconds = [&] {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      QElapsedTimer clock;
      clock.start();
      benchmark::DoNotOptimize(db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ"));
      best = std::min(best, double(clock.nsecsElapsed()) / 1e9);
    }
    return best;
  }();
  return seconds;
}

// Times a report benchmark's loop and, on the estate, records
// counters["ratio_scan"]: the time of one iteration over one scan of WYZJ.
// Construct it just before the loop; call record() just after.
class ScanRatio {
 public:
  explicit ScanRatio(const Database& db) : db_(db), on_(benchOnEstate()) {
    if (on_) benchScanSeconds(db_);
    clock_.start();
  }
  void record(benchmark::State& state) const {
    if (!on_ || state.iterations() == 0) return;
    const double perIteration = double(clock_.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["ratio_scan"] = perIteration / benchScanSeconds(db_);
  }

 private:
  const Database& db_;
  bool on_;
  QElapsedTimer clock_;
};
