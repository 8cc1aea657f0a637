// Start-up: from the start of the program's process to its login window
// shown (painted once), against a bare QApplication with an empty QDialog
// shown the same way by a program of its own that links Qt's widgets alone
// (ql_bare_dialog: loading Qt and painting one window). Both children end at that first paint
// (QL_EXIT_WHEN_SHOWN=1), so each run is one whole process: loading, the
// application object, the window and leaving. The start-up reads no
// database, so it is the same on either engine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "bench/bench_main.h"
#include "toolkit/ui/exit_when_shown.h"

namespace {

// Runs the program once to its first window; false when it did not end
// cleanly within the time allowed.
bool runToFirstWindow(const QString& program, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QL_EXIT_WHEN_SHOWN", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString appProgram() { return QCoreApplication::applicationDirPath() + "/qinglang"; }
QString bareProgram() { return QCoreApplication::applicationDirPath() + "/ql_bare_dialog"; }

void BM_StartupToLogin(benchmark::State& state) {
  if (!QFileInfo(appProgram()).isExecutable()) {
    state.SkipWithError("build/bin/qinglang is not built");
    return;
  }
  for (auto _ : state)
    if (!runToFirstWindow(appProgram(), {})) state.SkipWithError("the program did not end at its login window");
  state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(BM_StartupToLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupToLogin_Baseline(benchmark::State& state) {
  if (!QFileInfo(bareProgram()).isExecutable()) {
    state.SkipWithError("build/bin/ql_bare_dialog is not built");
    return;
  }
  for (auto _ : state)
    if (!runToFirstWindow(bareProgram(), {})) state.SkipWithError("the empty dialog did not end at its first paint");
  state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(BM_StartupToLogin_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
