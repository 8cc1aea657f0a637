// Reporting failures of event handlers and window loading.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// Runs `fn`; an exception it throws is shown in a message box ("错误号：…
// 错误描述：…", title "提示") and false is returned. The program goes on.
bool runGuarded(const QString& where, const std::function<void()>& fn);

// The text of the exception being handled (DbError, std::exception or other).
QString currentExceptionText(int* number = nullptr);

// The application object: an exception that escapes an event handler is
// shown in a box instead of ending the program.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
