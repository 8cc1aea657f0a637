// Reporting failures of event handlers and window loading.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// Runs `fn`; an exception it throws is shown in a message box ("错误号：…
// 错误描述：…", or only the description when the error has no number; title
// "提示") and false is returned. The program goes on.
bool runGuarded(const QString& where, const std::function<void()>& fn);

// The text of the exception being handled (DbError, std::exception or other).
// `number` gets the error's number, or -1 when it has none (an exception of
// the program, an engine code that is not a number).
QString currentExceptionText(int* number = nullptr);

// The text of an error box: `numberedForm` with %1 the number and %2 the
// description ("错误号：%1\n错误描述：%2", "%1 %2") when the error has a
// number; the description alone when it has none (number -1 or 0), so no box
// shows a meaningless "-1".
QString errorBoxText(const QString& numberedForm, int number, const QString& description);

// The application object: an exception that escapes an event handler is
// shown in a box instead of ending the program; the keyboard rules of
// toolkit/ui/keyboard.h hold in every window.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
