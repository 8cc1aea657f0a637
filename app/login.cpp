#include "app/login.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/connection.h"
#include "app/passwords.h"
#include "common/blanks.h"
#include "common/program_exit.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

namespace app {
namespace {
std::function<void()> g_showMain;
}  // namespace
void setExitHandler(std::function<void()> h) { 设置程序退出处理(std::move(h)); }
void exitProgram() { 退出程序(); }
void setShowMainWindow(std::function<void()> h) { g_showMain = std::move(h); }
static void showMainWindow() {
  if (g_showMain) g_showMain();
}
}  // namespace app

std::optional<会话交接> 解析会话交接(const QString& commandLine, QString* why) {
  const QStringList parts = commandLine.split(QStringLiteral("【】"));
  if (parts.size() < 3) {
    if (why) *why = QStringLiteral("交接的会话少于三部分");
    return std::nullopt;
  }
  const QStringList fields = parts[0].split(QStringLiteral("{}"));
  if (fields.size() < 10) {
    if (why) *why = QStringLiteral("交接的会话少于十个字段");
    return std::nullopt;
  }
  会话交接 h;
  for (int i = 0; i < 10; ++i) h.字段[i] = fields[i];
  h.连接字符串 = parts[1];
  h.公司名称 = parts[2];
  return h;
}

// Codes compare as the shared database always compared them: trailing
// blanks do not count.
static QString codeKey(QString code) {
  while (code.endsWith(' ')) code.chop(1);
  return code;
}

bool 密码正确(const Database& db, const QString& userCode, const QString& password) {
  Query q = db.query("SELECT 帐号密码 FROM 员工档案 WHERE 工号 = ?", {codeKey(userCode)});
  while (q.next())
    if (passwords::verify(password, q.text("帐号密码"))) return true;
  return false;
}

std::vector<岗位行> 读取岗位(const Database& db, const QString& userCode) {
  Query q = db.query(
      "SELECT 员工档案.姓名, 职能部门类别.部门类别代号, 职能部门类别.部门类别名称, 岗位类别.岗位类别编号, "
      "岗位类别.岗位类别名称, 职能部门new.职能部门编号, 职能部门new.职能部门名称, 岗位信息new.岗位代号, "
      "岗位信息new.岗位名称, 岗位员工new.主要岗位 "
      "FROM 岗位员工new "
      "INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
      "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
      "INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号 "
      "INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号 "
      "INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号 "
      "WHERE 岗位员工new.员工代号 = ? AND 员工档案.离职日期 IS NULL AND 岗位员工new.离岗日期 IS NULL",
      {codeKey(userCode)});
  std::vector<岗位行> out;
  while (q.next()) {
    岗位行 r;
    r.岗位.工号 = userCode;
    r.岗位.姓名 = q.text("姓名");
    r.岗位.职能部门编号 = q.text("职能部门编号");
    r.岗位.职能部门名称 = q.text("职能部门名称");
    r.岗位.岗位代号 = q.text("岗位代号");
    r.岗位.岗位名称 = q.text("岗位名称");
    r.岗位.部门类别代号 = q.text("部门类别代号");
    r.岗位.部门类别名称 = q.text("部门类别名称");
    r.岗位.岗位类别编号 = q.text("岗位类别编号");
    r.岗位.岗位类别名称 = q.text("岗位类别名称");
    for (const char* column : {"姓名", "职能部门编号", "职能部门名称", "岗位代号", "岗位名称", "部门类别代号",
                               "部门类别名称", "岗位类别编号", "岗位类别名称"})
      if (q.isNull(column)) r.含空值 = true;
    r.显示 = r.岗位.职能部门名称 + " " + r.岗位.岗位名称 + "(" + (q.boolean("主要岗位") ? "主要" : "兼职") + ")";
    out.push_back(r);
  }
  return out;
}

bool 是超级用户(const QString& userCode, const QString& password) {
  const QString code = settings::get("Superuser", "UserCode");
  const QString hash = settings::get("Superuser", "PasswordHash");
  if (code.isEmpty() || !passwords::isHash(hash)) return false;
  return userCode == code && passwords::verify(password, hash);
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLogin");
  setWindowTitle("晴廊平台系统");
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* title = new QLabel("晴廊平台系统", this);
  QFont tf = title->font();
  // Larger, in the regular weight: the Chinese font's bold face is a file
  // of its own, a few milliseconds to load before the window can show.
  tf.setPointSize(tf.pointSize() + 6);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);

  TxtUser = new QLineEdit(this);
  TxtUser->setObjectName("TxtUser");
  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName("txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  txtPassword->setStyleSheet("lineedit-password-character: 42;");  // "*"
  cmdOK = new QPushButton("确定", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setAutoDefault(false);
  cmdCancel = new QPushButton("取消", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setAutoDefault(false);
  Label2 = new QLabel("请您选择要登录的岗位", this);
  Label2->setObjectName("Label2");
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignRight);

  auto* form = new QGridLayout;
  form->addWidget(new QLabel("用户名：", this), 0, 0);
  form->addWidget(TxtUser, 0, 1);
  form->addWidget(new QLabel("密  码：", this), 1, 0);
  form->addWidget(txtPassword, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->addWidget(Label2);
  layout->addWidget(List1);
  layout->addWidget(Label1);
  Label2->hide();
  List1->hide();
  setMinimumWidth(380);

  setTabOrder(TxtUser, txtPassword);
  setTabOrder(txtPassword, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, List1);

  // Enter moves on as Tab does: user code → password → 确定. Enter on the
  // focused 确定 then presses it and Enter on a post chooses it (the
  // toolkit's keyboard rules).
  enterMovesFocus({TxtUser, txtPassword});
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
  TxtUser->installEventFilter(this);
  txtPassword->installEventFilter(this);
  List1->installEventFilter(this);
}

bool frmLogin::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == TxtUser) {
      QTimer::singleShot(0, TxtUser, &QLineEdit::selectAll);
      Label2->hide();
      List1->hide();
    } else if (o == txtPassword) {
      QTimer::singleShot(0, txtPassword, &QLineEdit::selectAll);
    } else if (o == List1 && List1->currentRow() < 0 && List1->count() > 0) {
      // The list always has a post under the cursor for Enter: the
      // highlighted one, else the first.
      const QList<QListWidgetItem*> chosen = List1->selectedItems();
      List1->setCurrentRow(chosen.isEmpty() ? 0 : List1->row(chosen.front()));
    }
  }
  return QDialog::eventFilter(o, e);
}

bool frmLogin::Form_Load(const QString& commandLine) {
  if (!commandLine.isEmpty()) {
    QString why;
    if (auto h = 解析会话交接(commandLine, &why)) {
      设置会话(登录岗位信息::fromFields(h->字段), false);
      if (连接数据库(h->连接字符串, h->公司名称)) {
        app::showMainWindow();
        close();
        return true;
      }
    } else {
      MsgBox("命令行交接的会话格式不正确（" + why + "），请直接登录。", vbInformation);
    }
  }
  Label1->setText(QString("V%1.%2版").arg(kVersionMajor).arg(kVersionMinor));
  return false;
}

void frmLogin::cmdOK_Click() {
  if (TxtUser->text().isEmpty()) {
    MsgBox("用户名不能为空!", vbInformation);
    return;
  }
  if (txtPassword->text().isEmpty()) {
    MsgBox("密码不能为空!", vbInformation);
    return;
  }
  清空会话();
  if (!连接数据库(QString(), QString())) {
    app::exitProgram();
    return;
  }
  const QString user = TxtUser->text();
  const QString password = txtPassword->text();
  try {
    if (是超级用户(user, password)) {
      当前工号 = kSuperUser;
      loggedIn();
      return;
    }
    if (!密码正确(数据库连接, user, 去首尾空格(password))) {
      MsgBox("用户名或密码不正确,请重新输入!", vbInformation);
      return;
    }
    const std::vector<岗位行> posts = 读取岗位(数据库连接, user);
    if (posts.empty()) {
      MsgBox("对不起，您没有岗位，请选择系统管理员");
      return;
    }
    List1->clear();
    登录岗位数组.clear();
    for (const 岗位行& p : posts) {
      List1->addItem(p.显示);
      // A post with a NULL text stops the login here, the list as far as
      // it was filled.
      if (p.含空值) throw DbError(QStringLiteral("无效使用 Null"), QStringLiteral("94"), {}, false);
      登录岗位数组.push_back(p.岗位);
    }
    if (posts.size() == 1) {
      List1->setCurrentRow(0);
      List1_DblClick();
    } else {
      // The list waits for a choice; reached by Tab, it puts the first post
      // under the cursor for Enter.
      Label2->show();
      List1->show();
    }
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
  }
}

void frmLogin::cmdCancel_Click() { app::exitProgram(); }

void frmLogin::List1_DblClick() {
  const int i = List1->currentRow();
  if (i < 0 || i >= int(登录岗位数组.size())) return;  // nothing chosen
  设置会话(登录岗位数组[size_t(i)], true);
  loggedIn();
}

void frmLogin::loggedIn() {
  if (Tag.isEmpty()) {
    app::showMainWindow();  // the main window closes the login while it loads
  } else {
    accept();
  }
}
