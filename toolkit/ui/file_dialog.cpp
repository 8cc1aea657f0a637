/*
 * Sends open and save questions through one function, which lets an installed runner answer and
 * shows Qt's dialog only when there is none.
 */
#include "toolkit/ui/file_dialog.h"

#include <QFileDialog>

namespace filedialog {

namespace {
// A local static is built on first use, so setting a runner does not depend on the order in which
// global objects are created.
Runner& runner() {
  static Runner r;
  return r;
}

QString ask(QWidget* parent, const Request& request) {
  if (runner()) return runner()(request);
  if (request.mode == Request::Open)
    return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
  return QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter, nullptr,
                                      request.confirmOverwrite ? QFileDialog::Options()
                                                               : QFileDialog::DontConfirmOverwrite);
}
}  // namespace

void setRunner(Runner r) { runner() = std::move(r); }

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
  // confirmOverwrite keeps its default of true in an open request, and the open dialog does not
  // use it.
  return ask(parent, {Request::Open, caption, folder, filter});
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        bool confirmOverwrite) {
  return ask(parent, {Request::Save, caption, folder, filter, confirmOverwrite});
}

}  // namespace filedialog
