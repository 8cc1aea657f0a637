// The start-up benchmark's floor: a bare QApplication showing an empty
// QDialog, ending at its first paint (QL_EXIT_WHEN_SHOWN=1). It links Qt's
// widgets and nothing of the program's.
#include <QApplication>
#include <QDialog>

#include "toolkit/ui/exit_when_shown.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  exitWhenShown(&dialog);
  dialog.show();
  return app.exec();
}
