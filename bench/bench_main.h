// The main of a benchmark program: a throwaway data folder and settings
// file, the application object, then every benchmark of the program. On
// the estate with SQLite the benchmarks run twice, without sqlite_stat1 and
// after ANALYZE (see bench_statistics.h): every row of results then ends in
// /no_stat1 or /analyzed, on the console and in --benchmark_out alike.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_statistics.h"
#include "bench/estate.h"
#include "tests/support/test_database.h"

namespace bench_detail {

// Hands every run to the reporters given, its name ending in the state of
// the statistics; the context is reported once, the end once, after the
// last state.
class StatisticsReporter : public benchmark::BenchmarkReporter {
 public:
  explicit StatisticsReporter(std::vector<benchmark::BenchmarkReporter*> to) : to_(std::move(to)) {}
  void setSuffix(std::string s) { suffix_ = std::move(s); }
  bool ReportContext(const Context& context) override {
    if (contextReported_) return true;
    contextReported_ = true;
    Context wider = context;
    wider.name_field_width += suffix_.size() + 1;
    bool ok = true;
    for (auto* r : to_) ok = r->ReportContext(wider) && ok;
    return ok;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> named = runs;
    for (Run& run : named) run.run_name.function_name += suffix_;
    for (auto* r : to_) r->ReportRuns(named);
  }
  void Finalize() override {}
  void finish() {
    for (auto* r : to_) r->Finalize();
  }

 private:
  std::vector<benchmark::BenchmarkReporter*> to_;
  std::string suffix_;
  bool contextReported_ = false;
};

// The reporter of a --benchmark_format / --benchmark_out_format value
// (json, else the console table).
inline std::unique_ptr<benchmark::BenchmarkReporter> reporterFor(const std::string& format, bool console) {
  if (format == "json") return std::make_unique<benchmark::JSONReporter>();
  using Console = benchmark::ConsoleReporter;
  return std::make_unique<Console>(console && isatty(STDOUT_FILENO) ? Console::OO_Defaults : Console::OO_Tabular);
}

// Takes "--name=value" out of the arguments; returns the value ("" if absent).
inline std::string takeFlag(int& argc, char** argv, const char* name) {
  std::string value;
  const std::string prefix = std::string("--") + name + "=";
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
      value = argv[i] + prefix.size();
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  return value;
}

// Runs the benchmarks once per state of the statistics.
inline void runInBothStatistics(int& argc, char** argv) {
  const std::string format = takeFlag(argc, argv, "benchmark_format");
  const std::string outFile = takeFlag(argc, argv, "benchmark_out");
  std::string outFormat = takeFlag(argc, argv, "benchmark_out_format");
  if (outFormat.empty()) outFormat = "json";
  benchmark::Initialize(&argc, argv);
  std::unique_ptr<benchmark::BenchmarkReporter> display = reporterFor(format, true), file;
  std::ofstream out;
  std::vector<benchmark::BenchmarkReporter*> to{display.get()};
  if (!outFile.empty()) {
    out.open(outFile);
    file = reporterFor(outFormat, false);
    file->SetOutputStream(&out);
    file->SetErrorStream(&out);
    to.push_back(file.get());
  }
  StatisticsReporter reporter(to);
  for (BenchStatistics s : {BenchStatistics::None, BenchStatistics::Analyzed}) {
    benchSetStatistics(s);
    reporter.setSuffix(benchStatisticsSuffix(s));
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  reporter.finish();
}

}  // namespace bench_detail

template <class App>
int runBenchmarks(int argc, char** argv) {
  QTemporaryDir home(QDir::tempPath() + "/ql_bench_XXXXXX");
  qputenv("QL_DATA_DIR", (home.path() + "/data").toLocal8Bit());
  qputenv("QL_SETTINGS_FILE", (home.path() + "/settings.conf").toLocal8Bit());
  QDir().mkpath(home.path() + "/data");
  App app(argc, argv);
  if (benchOnEstate() && !TestDatabase::postgres()) {
    bench_detail::runInBothStatistics(argc, argv);
  } else {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  // The fixtures live to the end of the program; their schemas on a shared
  // server are dropped here (a benchmark has no GoogleTest main to do it).
  TestDatabase::dropSchemasMade();
  return 0;
}
