// Open and save file dialogs. Every file dialog of the program goes through
// here so tests can answer it (with a file name, or "" for Cancel) and assert
// on what it asked.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace filedialog {

// What one dialog asked.
struct Request {
  enum Mode { Open, Save };
  Mode mode = Open;
  QString caption;
  QString folder;  // starting folder (or folder and file name)
  QString filter;  // Qt's form: "Excel 工作簿 (*.xlsx);;所有文件 (*)"
  bool confirmOverwrite = true;  // a save asks before it replaces a file
};

// The file chosen, or "" when the user cancelled.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        bool confirmOverwrite = true);

// Tests answer dialogs through a runner instead of showing them; nullptr
// brings the real dialogs back.
using Runner = std::function<QString(const Request&)>;
void setRunner(Runner runner);

}  // namespace filedialog
