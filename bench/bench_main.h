// The main of a benchmark program: a throwaway data folder and settings
// file, the application object, then every benchmark of the program.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

template <class App>
int runBenchmarks(int argc, char** argv) {
  QTemporaryDir home(QDir::tempPath() + "/ql_bench_XXXXXX");
  qputenv("QL_DATA_DIR", (home.path() + "/data").toLocal8Bit());
  qputenv("QL_SETTINGS_FILE", (home.path() + "/settings.conf").toLocal8Bit());
  QDir().mkpath(home.path() + "/data");
  App app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
