// The main window MDIForm1: menu bar with the rights of the post, the
// banner, the MDI area, the start-up reminders, logout and exit.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QRect>
#include <functional>
#include <vector>

#include "app/menu_table.h"
#include "toolkit/db/database.h"

// One copy of the banner drawing: a source strip of the picture stretched to
// a target rectangle (both in twips).
struct BannerCopy {
  QRect source;
  QRect target;
};
// The copies that draw the banner on a box W twips wide and H twips high.
std::vector<BannerCopy> bannerCopies(int widthTwips, int heightTwips, int pictureWidthTwips, int pictureHeightTwips);

// The banner picture box Picture1 with its label.
class BannerBox : public QWidget {
 public:
  explicit BannerBox(QWidget* parent);
  QLabel* Label1;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap picture_;
};

// What the start-up reminder step decides.
struct 提醒选择 {
  enum Kind { None, ContractExpiry, Overdue } kind = None;
  QString tag;  // the tag set on the window opened
};
提醒选择 选择启动提醒(const Database& db, const QString& department, const QString& post);

// True when the post has the special-audit right.
bool 查询专项审核权限(const Database& db, const QString& department, const QString& post);

// Loads the two process-wide lists.
void 读取计量单位(const Database& db);
void 读取收费项目(const Database& db);

class MDIForm1 : public QMainWindow {
 public:
  explicit MDIForm1(QWidget* parent = nullptr);
  ~MDIForm1() override;

  // The main window's loading (once per process).
  void Form_Load();
  // Applies the menu rights of the current post for the given program name.
  void 权限设置(const QString& executableName);
  void 读取专项审核权限();
  // 注销: closes the child windows, logs in again, applies the rights.
  void 注销();

  // The menu control with the given name (top-level menus included).
  QAction* control(const QString& name) const;
  QStringList controlNames() const;
  QMdiArea* mdiArea() const { return area_; }
  BannerBox* Picture1 = nullptr;

  // Runs the relogin window; tests replace it. Returns when it has closed.
  static void setReloginRunner(std::function<void()> r);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Control {
    const MenuControlDef* def;
    QAction* action;
  };
  void buildMenu();
  void runEntry(const MenuControlDef& def);
  void markUnavailable();
  void rebuildWindowList(QMenu* menu);
  std::vector<Control> controls_;
  QMdiArea* area_ = nullptr;
  QList<QAction*> windowListActions_;
};

namespace app {
// The main window of the process, created by the first successful login.
MDIForm1* mainWindow();
void showMainWindow();
// The start-up login window, closed by the main window's loading.
void setLoginWindow(QWidget* w);
}  // namespace app
