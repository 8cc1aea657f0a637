// The program with a scripted user: logs in as the cashier (1002, whose post
// opens the main window at once), checks that Alt takes the keyboard to the
// menu bar (Escape leaves it) and that 关于 → 关于软件 opens its window, then
// leaves through 退出系统 → 退出, and
// ends with the program's own exit status. A box the script does not expect,
// or a step that does not come within a minute, ends it with status 3.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "app/program.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"

namespace {

template <class T>
T* visibleChild(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (T* w = top->findChild<T*>(name); w && w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

void fail(const QString& why) {
  std::fprintf(stderr, "exit probe: %s\n", why.toLocal8Bit().constData());
  QCoreApplication::exit(3);
}

void script() {
  msgbox::setDefaultResponder([](const MsgBoxCall& call) {
    fail("unexpected box: " + call.text);
    return vbOK;
  });
  auto* clock = new QElapsedTimer;
  clock->start();
  auto* timer = new QTimer(qApp);
  auto step = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, step] {
    if (clock->elapsed() > 60000) {
      timer->stop();
      fail(QString("step %1 did not come").arg(*step));
      return;
    }
    if (*step == 0) {
      auto* user = visibleChild<QLineEdit>("TxtUser");
      auto* password = visibleChild<QLineEdit>("txtPassword");
      auto* ok = visibleChild<QPushButton>("cmdOK");
      if (!user || !password || !ok) return;
      user->setFocus();
      user->setText("1002");
      password->setFocus();
      password->setText("1002");
      *step = 1;
      ok->click();
      return;
    }
    if (*step == 1) {
      MDIForm1* main = app::mainWindow();
      if (!main || !main->isVisible()) return;
      QAction* quit = main->control("退出");
      if (!quit || !quit->isEnabled()) return;
      // Alt pressed and let go alone marks the menu bar's first title.
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
      if (!main->menuBar()->activeAction()) {
        timer->stop();
        fail("Alt does not take the keyboard to the menu bar");
        return;
      }
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(main->menuBar(), &escape);
      // The program's windows are there once the main window is: a menu
      // entry of a window this version has is enabled and opens it.
      QAction* about = main->control("关于软件");
      if (!about || !about->isEnabled()) {
        timer->stop();
        fail("关于软件 is not available in the menu");
        return;
      }
      about->trigger();
      ChildWindow* aboutWindow = windowRegistry().instance("frmAbout");
      if (!aboutWindow || !aboutWindow->isVisible()) {
        timer->stop();
        fail("关于软件 did not open its window");
        return;
      }
      *step = 2;
      timer->stop();
      quit->trigger();
    }
  });
  timer->start(50);
}

}  // namespace

int main(int argc, char** argv) { return app::runProgram(argc, argv, script); }
