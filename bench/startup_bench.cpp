// Start-up: from the start of the program's process to its login window
// shown (painted once), against a bare QApplication with an empty QDialog
// shown the same way by a program of its own that links Qt's widgets alone
// (ql_bare_dialog: loading Qt and painting one window). Every child ends at that first paint
// (QL_EXIT_WHEN_SHOWN=1), so each run is one whole process: loading, the
// application object, the window and leaving. The start-up reads no
// database, so it is the same on either engine. A third row times the
// least program that shows the login's texts (ql_login_texts_dialog, Qt's
// widgets alone): what the program costs beyond drawing them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <string>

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

QString besideThis(const char* name) { return QCoreApplication::applicationDirPath() + "/" + name; }

// Times one whole run of `name` (built beside this program) to its first
// paint, per iteration.
void timeToFirstPaint(benchmark::State& state, const char* name) {
  const QString program = besideThis(name);
  if (!QFileInfo(program).isExecutable()) {
    state.SkipWithError(("build/bin/" + std::string(name) + " is not built").c_str());
    return;
  }
  for (auto _ : state)
    if (!runToFirstWindow(program, {}))
      state.SkipWithError((name + std::string(" did not end at its first paint")).c_str());
}

void BM_StartupToLogin(benchmark::State& state) {
  timeToFirstPaint(state, "qinglang");
  state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(BM_StartupToLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupToLogin_Baseline(benchmark::State& state) {
  timeToFirstPaint(state, "ql_bare_dialog");
  state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(BM_StartupToLogin_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Not a pair of its own: the login's texts without the program, for reading
// the two rows above.
void BM_LoginTextsDialog(benchmark::State& state) { timeToFirstPaint(state, "ql_login_texts_dialog"); }
BENCHMARK(BM_LoginTextsDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
