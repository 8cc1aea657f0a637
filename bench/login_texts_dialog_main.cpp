// The least program that shows what the login window shows: a bare
// QApplication in the program's font and a QDialog holding the login's
// texts (its title a size larger), its two edit boxes and two buttons,
// ending at its first paint (QL_EXIT_WHEN_SHOWN=1). It links Qt's widgets
// and nothing of the program's, so against the empty dialog it is what
// drawing Chinese text costs (the font's database, face, shaping and
// glyphs), and against the program what the program adds to that.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/ui/exit_when_shown.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(QFont("Noto Sans CJK SC", 10));
  QDialog dialog;
  dialog.setWindowTitle("晴廊平台系统");
  auto* form = new QFormLayout(&dialog);
  auto* heading = new QLabel("晴廊平台系统");
  QFont larger = heading->font();
  larger.setPointSize(larger.pointSize() + 6);
  heading->setFont(larger);
  form->addRow(heading);
  form->addRow("用户名：", new QLineEdit);
  auto* password = new QLineEdit;
  password->setEchoMode(QLineEdit::Password);
  form->addRow("密  码：", password);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QPushButton("确定"));
  buttons->addWidget(new QPushButton("取消"));
  form->addRow(buttons);
  form->addRow(new QLabel("V1.0版"));
  exitWhenShown(&dialog);
  dialog.show();
  return app.exec();
}
