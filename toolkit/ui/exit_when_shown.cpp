/*
 * Ends the event loop with code 0 on the window's first paint event when the environment variable
 * is "1"; the filter belongs to the window and removes itself, so it acts once.
 */
#include "toolkit/ui/exit_when_shown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class ExitOnFirstPaint : public QObject {
 public:
  explicit ExitOnFirstPaint(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      window_->removeEventFilter(this);
      QCoreApplication::exit(0);
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void exitWhenShown(QWidget* window) {
  if (qEnvironmentVariable("QL_EXIT_WHEN_SHOWN") == "1") new ExitOnFirstPaint(window);
}
