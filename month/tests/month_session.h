// The program as a workstation runs it: the settings store, the database a
// first login creates (the embedded file with the demo data, or an empty
// PostgreSQL schema loaded with the demo on first login), the login window
// and the main window with its menu.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "app/connection.h"
#include "app/login.h"
#include "app/main_window.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/taxclient/tax_client.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/window_registry.h"

namespace month {

// A workstation: the first login builds the database and every later login
// switches the session as 注销 does.
class Workstation {
 public:
  Workstation() {
    QFile::remove(settings::storePath());
    // A new machine's tax disk: its stock and the requests it has seen.
    QFile::remove(settings::dataPath("税控模拟库存.ini"));
    taxclient::install(nullptr);
    if (TestDatabase::postgres()) {
      // An empty schema of its own; the first login creates the tables and
      // loads the demo, as QL_LOAD_DEMO=1 asks on a new server.
      pg_ = std::make_unique<TestDatabase>();
      const ConnectionSpec& target = pg_->connection();
      settings::set("DBConfig", "Driver", "postgres");
      settings::set("DBConfig", "Svr", target.server);
      settings::set("DBConfig", "UID", target.user);
      settings::set("DBConfig", "PWD", target.password);
      settings::set("DBConfig", "DBname", target.database);
      settings::set("DBConfig", "Schema", target.schema);
      qputenv("QL_LOAD_DEMO", "1");
    } else {
      QFile::remove(内置数据库文件());
    }
    设置连接后处理([](Database& d) { catalog::prepareDatabase(d); });
    catalog::registerWindows();
    设置程序名("qinglang");
    app::setExitHandler([this] { ++exits; });
    app::setShowMainWindow([] { app::showMainWindow(); });
  }
  ~Workstation() {
    windowRegistry().closeAll();
    delete app::mainWindow();
    数据库连接 = Database();
    清空会话();
    app::setShowMainWindow(nullptr);
    app::setExitHandler(nullptr);
    qunsetenv("QL_LOAD_DEMO");
  }

  // Logs in as the user (password = user code) and, when the user holds
  // several posts, chooses the one whose line starts with `post`.
  void login(const QString& user, const QString& post = {}) {
    if (app::mainWindow()) {
      user::acting([] {  // 注销
        windowRegistry().closeAll();
        delete app::mainWindow();
      });
    }
    frmLogin dlg;
    app::setLoginWindow(&dlg);
    user::acting([&] { dlg.Form_Load(QString()); });  // the program starts
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    user::type(dlg.TxtUser, user);
    user::type(dlg.txtPassword, user);
    user::click(dlg.cmdOK);
    if (dlg.List1->isVisible() && dlg.List1->count() > 1) {
      int row = -1;
      for (int i = 0; i < dlg.List1->count() && row < 0; ++i)
        if (dlg.List1->item(i)->text().startsWith(post)) row = i;
      ASSERT_GE(row, 0) << "no post " << post.toStdString();
      // The post is chosen by Enter on it (as by a double-click).
      user::clickRow(dlg.List1, row);
      user::press(Qt::Key_Return, "\r");
    }
    app::setLoginWindow(nullptr);
    ASSERT_NE(app::mainWindow(), nullptr) << "login as " << user.toStdString() << " failed";
    app::mainWindow()->resize(1280, 800);
    QApplication::processEvents();
  }

  // Opens a window through its menu entry, as the user clicks it.
  template <class W>
  W* open(const QString& menuEntry, const QString& window) {
    MDIForm1* main = app::mainWindow();
    QAction* a = main ? main->control(menuEntry) : nullptr;
    EXPECT_NE(a, nullptr) << menuEntry.toStdString();
    if (!a) return nullptr;
    EXPECT_TRUE(a->isEnabled()) << menuEntry.toStdString() << " is grey for " << 当前工号.toStdString();
    if (!a->isEnabled()) return nullptr;
    user::acting([&] {
      a->trigger();
      QApplication::processEvents();
    });
    auto* w = dynamic_cast<W*>(windowRegistry().instance(window));
    EXPECT_NE(w, nullptr) << window.toStdString();
    return w;
  }

  Database& db() { return 数据库连接; }

  int exits = 0;

 private:
  std::unique_ptr<TestDatabase> pg_;
};

}  // namespace month
