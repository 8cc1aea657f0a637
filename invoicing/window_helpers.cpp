/*
 * Swaps the process-wide database connection, adjusts window frames and positions, sets up
 * password boxes, cuts texts at their first space and shows error and refusal messages. The
 * functions do not call one another.
 */
#include "invoicing/window_helpers.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

namespace invoicing {

void 重新连接数据库() {
  const auto target = ConnectionSpec::parse(连接字符串);
  if (!target) return;
  QString error;
  // Opened beside the current connection, which is replaced only after this one is known to be
  // open.
  Database fresh = Database::open(*target, &error, 30);
  if (!fresh.isOpen()) return;
  // Must precede the assignment below, which overwrites the connection the old time-out is read
  // from.
  fresh.setStatementTimeout(数据库连接.statementTimeout());
  数据库连接 = fresh;
}

void 无关闭框(ChildWindow* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    sub->setWindowFlags(sub->windowFlags() &
                        ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
}

void 居中于屏幕(ChildWindow& w) {
  const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect r = s->availableGeometry();
  if (w.parentWidget()) return;  // inside the main window the host places it
  // The available area need not start at 0: with x 1920 and width 1920, a window 800 wide goes to
  // 1920 + 560 = 2480.
  w.move(r.x() + (r.width() - w.width()) / 2, r.y() + (r.height() - w.height()) / 2);
}

void 显示系统错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox("错误码: " + QString::number(number < 0 ? 0 : number) + " 错误描述: " + text, vbInformation, "系统提示");
}

void 设为密码框(QLineEdit* box) {
  box->setEchoMode(QLineEdit::Password);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setDragEnabled(false);
  box->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
}

QString 空格前(const QString& s) {
  const int i = s.indexOf(' ');
  return i < 0 ? s : s.left(i);
}

QString 空格后(const QString& s) {
  const int i = s.indexOf(' ');
  return i < 0 ? QString() : s.mid(i + 1);
}

// For "01 甲 乙" this gives "甲 乙", as 空格后 does; for "01" it gives "01", where 空格后 gives an empty
// text.
QString 空格后或全文(const QString& s) {
  const int i = s.indexOf(' ');
  return i < 0 ? s : s.mid(i + 1);
}

bool 钥匙保存被拒(钥匙保存结果 r, QLineEdit* 标识框, QLineEdit* 密码框) {
  switch (r) {
    case 钥匙保存结果::标识为空:
      MsgBox("税控钥匙标识(开票终端标识)不能为空！", vbInformation, "系统提示");
      标识框->setFocus();
      return true;
    case 钥匙保存结果::密码为空:
      MsgBox("税控钥匙密码不能为空！", vbInformation, "系统提示");
      密码框->setFocus();
      return true;
    case 钥匙保存结果::无法加密:
      MsgBox("本机无法加密保存税控钥匙密码，税控钥匙信息未保存！", vbInformation, "系统提示");
      return true;
    // Any result without a case above, including one added to the enum later, counts as not
    // refused and shows no message.
    default:
      return false;
  }
}

}  // namespace invoicing
