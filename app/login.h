// The login window frmLogin and the checks behind it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/session.h"

// A session handed over on the command line by a launcher: the ten session
// values separated by "{}", "【】", a connection string, "【】", the company
// name.
struct 会话交接 {
  std::array<QString, 10> 字段;
  QString 连接字符串;
  QString 公司名称;
};

// Parses a hand-off; nullopt (with the reason) when it has fewer than three
// parts or fewer than ten fields.
std::optional<会话交接> 解析会话交接(const QString& commandLine, QString* why = nullptr);

// True when the user code and the typed password (its blanks trimmed) match a row of
// 员工档案.
bool 密码正确(const Database& db, const QString& userCode, const QString& password);

// The user's current posts, in the order the database returns them, with
// the line the post list shows for each.
struct 岗位行 {
  登录岗位信息 岗位;
  QString 显示;
  // One of the nine texts read for the post is NULL: the post cannot be
  // taken (the login stops with "无效使用 Null" when it reaches it).
  bool 含空值 = false;
};
std::vector<岗位行> 读取岗位(const Database& db, const QString& userCode);

// The built-in superuser: settings store section "Superuser", keys
// "UserCode" and "PasswordHash". None configured: no superuser login.
bool 是超级用户(const QString& userCode, const QString& password);

namespace app {
// Ends the program (Cancel, a failed connection). Tests replace it.
void setExitHandler(std::function<void()> h);
void exitProgram();
// Shows the main window after a start-up login (set by the main window).
void setShowMainWindow(std::function<void()> h);
}  // namespace app

class frmLogin : public QDialog {
 public:
  explicit frmLogin(QWidget* parent = nullptr);

  // Start-up: takes over a handed-over session when the command line holds
  // one (and returns true when the main window was opened that way).
  bool Form_Load(const QString& commandLine);
  void cmdOK_Click();
  void cmdCancel_Click();
  void List1_DblClick();

  // Empty at start-up; "切换" when the main window logs out and in again.
  QString Tag;

  QLineEdit* TxtUser;
  QLineEdit* txtPassword;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QListWidget* List1;
  QLabel* Label2;
  QLabel* Label1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void loggedIn();
  std::vector<登录岗位信息> 登录岗位数组;
};
