/*
 * Reports exceptions in a message box from two places: runGuarded around a single handler and
 * Application::notify around each event delivery. Both log the text and go on with false as their
 * result.
 */
#include "toolkit/ui/errors.h"

#include <exception>

#include "toolkit/db/database.h"
#include "toolkit/ui/keyboard.h"
#include "toolkit/ui/msgbox.h"

// Rethrows the exception being handled to sort it by type, so it may be called only while one is
// being handled; otherwise the bare throw ends the program.
QString currentExceptionText(int* number) {
  if (number) *number = -1;
  try {
    throw;
  } catch (const DbError& e) {
    if (number) *number = e.number();
    return e.description();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("未知错误");
  }
}

QString errorBoxText(const QString& numberedForm, int number, const QString& description) {
  // Number 0 with "disk full" gives just "disk full"; number 7 fills both places of the form.
  if (number <= 0) return description;
  return numberedForm.arg(QString::number(number), description);
}

static void showCurrentException(const QString& where) {
  int number = -1;
  const QString text = currentExceptionText(&number);
  qWarning("%s: %s", qPrintable(where), qPrintable(text));
  MsgBox(errorBoxText(QStringLiteral("错误号：%1\n错误描述：%2"), number, text), vbInformation, "提示");
}

bool runGuarded(const QString& where, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    showCurrentException(where);
    return false;
  }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { installKeyboardRules(); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    showCurrentException(receiver ? receiver->objectName() : QString());
    return false;
  }
}
