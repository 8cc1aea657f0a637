// The whole start-up road on a new workstation: no settings, the embedded
// database created with the demo data at the first login, a demo user with
// two posts choosing one, and every window this version has opened from the
// menu on the demo data without an error.
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QScreen>
#include <QDirIterator>
#include <QFile>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "app/connection.h"
#include "app/login.h"
#include "app/main_window.h"
#include "app/menu_table.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

namespace {

// The files and folders inside the data folder that group or others may use.
QStringList openToOthers() {
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  QStringList out;
  QDirIterator it(settings::dataDir(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (it.fileInfo().permissions() & others) out << path;
  }
  return out;
}

}  // namespace

TEST(Startup, DemoUserLogsInAndOpensEveryAvailableWindowFromTheMenu) {
  if (qEnvironmentVariableIsSet("QL_TEST_PG")) GTEST_SKIP() << "the embedded database is SQLite";
  QFile::remove(settings::storePath());
  QFile::remove(内置数据库文件());
  设置连接后处理([](Database& d) { catalog::prepareDatabase(d); });
  catalog::registerWindows();
  设置程序名("qinglang");
  int exits = 0;
  app::setExitHandler([&] { ++exits; });
  app::setShowMainWindow([] { app::showMainWindow(); });

  MsgBoxScript boxes;
  frmLogin login;
  app::setLoginWindow(&login);
  EXPECT_FALSE(login.Form_Load(QString()));
  login.show();
  login.TxtUser->setText("1001");
  login.txtPassword->setText("1001");
  login.cmdOK_Click();
  ASSERT_EQ(login.List1->count(), 2);
  for (int i = 0; i < login.List1->count(); ++i)
    if (login.List1->item(i)->text().startsWith("商管一部")) login.List1->setCurrentRow(i);
  login.List1_DblClick();
  MDIForm1* main = app::mainWindow();
  ASSERT_NE(main, nullptr);
  // What the first login wrote into the data folder (the database, the
  // contract template and 合同打印.INI) is the user's only.
  EXPECT_TRUE(QFile::exists(settings::dataPath("合同打印.INI")));
  EXPECT_EQ(openToOthers(), QStringList());
  EXPECT_EQ(当前岗位代号, "P0101");
  EXPECT_FALSE(login.isVisible());
  EXPECT_EQ(计量单位数组.size(), 8u);
  EXPECT_EQ(收费项目数组.size(), 11u);
  // The main window lies on the screen as a whole.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(main->frameGeometry())) << main->frameGeometry().width() << "x" << main->frameGeometry().height() << " at " << main->x() << "," << main->y();
  EXPECT_GE(main->width(), screen.width() - 20);
  main->resize(1280, 800);
  QApplication::processEvents();
  EXPECT_EQ(main->menuBar()->actions().size(), 10);
  saveScreenshot(main, "main_window_after_login");

  QStringList opened;
  for (const MenuControlDef& def : menuControls()) {
    if (def.kind != MenuKind::Entry || !def.window || def.how == OpenHow::Modal) continue;
    const QString window = QString::fromUtf8(def.window);
    QAction* action = main->control(QString::fromUtf8(def.name));
    ASSERT_NE(action, nullptr);
    if (!windowRegistry().has(window)) {
      EXPECT_FALSE(action->isEnabled()) << def.name;
      continue;
    }
    if (def.hidden) continue;
    EXPECT_TRUE(action->isEnabled()) << def.name;
    action->trigger();
    ChildWindow* w = windowRegistry().instance(window);
    EXPECT_NE(w, nullptr) << def.name;
    if (w) opened << window;
  }
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_EQ(main->mdiArea()->subWindowList().size(), opened.size());
  saveScreenshot(main, "main_window_with_windows");
  // The unit map of the first demo office, as the user sees it after choosing it.
  if (ChildWindow* map = windowRegistry().instance("frm房源信息")) {
    auto* offices = map->findChild<QComboBox*>("Combo1");
    ASSERT_NE(offices, nullptr);
    ASSERT_GT(offices->count(), 0);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(map->parentWidget())) sub->showNormal();
    map->resize(1200, 760);
    offices->setCurrentIndex(0);
    saveScreenshot(map, "unit_map");
  }
  EXPECT_TRUE(windowRegistry().closeAll());
  EXPECT_EQ(openToOthers(), QStringList());
  EXPECT_EQ(exits, 0);
  RecordProperty("opened", opened.join(",").toStdString());
  delete main;
  数据库连接 = Database();
  app::setShowMainWindow(nullptr);
  app::setExitHandler(nullptr);
}
