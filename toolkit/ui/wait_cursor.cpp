#include "toolkit/ui/wait_cursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include "toolkit/db/database.h"

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

namespace busy {

namespace {

// The work of one turn of the event loop, as the window's thread sees it.
bool g_timing = false;  // a statement ran since the event loop last had control
bool g_shown = false;   // the watcher's own pointer is up
bool g_inside = false;  // painting, which must not start another watch
QElapsedTimer g_since;  // since the turn's first statement
QElapsedTimer g_painted;

void turnEnded() {
  if (g_shown) QApplication::restoreOverrideCursor();
  g_shown = false;
  g_timing = false;
}

// Only paints: no timer, no input, nothing else of the window runs now.
void paintNow() {
  g_inside = true;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  g_inside = false;
  g_painted.start();
}

void watch(bool mayWait) {
  if (g_inside) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread() || !qobject_cast<QApplication*>(app)) return;
  if (g_shown) {
    // A status text changed while the work goes on is shown too.
    if (g_painted.elapsed() >= kRepaintEveryMs) paintNow();
    return;
  }
  if (!g_timing) {
    g_timing = true;
    g_since.start();
    // Runs once the event loop has control again.
    QTimer::singleShot(0, app, &turnEnded);
  }
  if (!mayWait && g_since.elapsed() < kReadAfterMs) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  g_shown = true;
  paintNow();
}

}  // namespace

void install() { Database::setStatementWatcher(&watch); }

void uninstall() {
  Database::setStatementWatcher(nullptr);
  turnEnded();
}

void paintPending() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // The window system tells the window below what a closed box uncovered a
  // moment after the box has gone: a few passes over a short while let that
  // come back and be painted.
  QElapsedTimer since;
  since.start();
  do {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  } while (since.elapsed() < kBoxGoneMs);
}

}  // namespace busy
