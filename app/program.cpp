// The program: the login window is the first window; a session handed over
// on the command line skips it.
#include "app/program.h"

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QTextStream>
#include <stdexcept>

#include "app/catalog.h"
#include "app/connection.h"
#include "app/login.h"
#include "app/main_window.h"
#include "app/passwords.h"
#include "common/session.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/exit_when_shown.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/translations.h"

namespace app {

int runProgram(int argc, char** argv, const std::function<void()>& started) {
  // "qinglang --hash-password" prints the stored form of a password read from
  // standard input, for the tools that maintain 员工档案.
  if (argc == 2 && QString::fromLocal8Bit(argv[1]) == "--hash-password") {
    QCoreApplication core(argc, argv);
    QTextStream in(stdin), out(stdout), err(stderr);
    try {
      out << passwords::hash(in.readLine()) << Qt::endl;
    } catch (const std::exception& e) {
      err << QString::fromUtf8(e.what()) << Qt::endl;
      return 1;
    }
    return 0;
  }

  Application app(argc, argv);
  // A settings store left readable by others (it holds passwords) is the
  // user's only from now on.
  settings::protectStore();
  QCoreApplication::setApplicationName("qinglang");
  QCoreApplication::setApplicationVersion("1.0");
  QApplication::setFont(QFont("Noto Sans CJK SC", 10));
  translations::installQtChinese();
  msgbox::setApplicationTitle("晴廊商管");
  ChildWindow::setSessionInfoProvider([] { return QStringList{当前姓名, 当前部门名称, 当前岗位名称}; });
  设置连接后处理([](Database& db) { catalog::prepareDatabase(db); });
  app::setExitHandler([] { QCoreApplication::exit(0); });
  // Every window opens from the main window's menu, so the windows are
  // registered as it first shows, not before the login (a user who only
  // cancels never needs them).
  app::setShowMainWindow([] {
    catalog::registerWindows();
    app::showMainWindow();
  });

  // The text after the program name, as the launcher passed it.
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  const QString commandLine = args.join(' ');

  auto* login = new frmLogin;
  app::setLoginWindow(login);
  if (!login->Form_Load(commandLine)) {
    exitWhenShown(login);
    login->show();
    login->raise();
  }
  QApplication::setQuitOnLastWindowClosed(true);
  if (started) started();
  const int rc = app.exec();
  delete app::mainWindow();
  delete login;
  // The session's connection belongs to the application: it is closed here,
  // while Qt's SQL module is still there (an SQLite file is checkpointed).
  数据库连接 = Database();
  return rc;
}

}  // namespace app
