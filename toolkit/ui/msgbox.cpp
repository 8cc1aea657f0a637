/*
 * Shows message and input boxes, or lets a registered function answer them. MsgBox and InputBox
 * first pack the request into a MsgBoxCall, then try the stored responders, and open a real dialog
 * only when none applies. The responders and the default title are globals shared by all callers,
 * so they must be set before the boxes they are meant for.
 */
#include "toolkit/ui/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "toolkit/ui/wait_cursor.h"

namespace {
QString g_title = QStringLiteral("晴廊商管");
msgbox::Responder g_responder;
msgbox::Responder g_defaultResponder;
msgbox::InputResponder g_inputResponder;
}  // namespace

namespace msgbox {
void setApplicationTitle(const QString& t) { g_title = t; }
QString applicationTitle() { return g_title; }
// An empty function removes the responder, since MsgBox tests it before calling.
void setResponder(Responder r) { g_responder = std::move(r); }
void setDefaultResponder(Responder r) { g_defaultResponder = std::move(r); }
Responder defaultResponder() { return g_defaultResponder; }
bool hasResponder() { return bool(g_responder); }
void setInputResponder(InputResponder r) { g_inputResponder = std::move(r); }
}  // namespace msgbox

int MsgBox(const QString& text, int buttons, const QString& title) {
  // The title is settled before the responders run, so they see the one a real box would show.
  MsgBoxCall call{text, buttons, title.isEmpty() ? g_title : title};
  if (g_responder) return g_responder(call);
  if (g_defaultResponder) return g_defaultResponder(call);

  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(call.title);
  box.setText(text);
  switch (call.icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct B { QMessageBox::StandardButton qt; int vb; const char* caption; };
  std::vector<B> set;
  // The argument is a sum of parts: vbYesNo + vbQuestion + vbDefaultButton2 is 292, where 292 & 7
  // gives 4, 292 & 0x70 gives 32, and bit 256 picks the second button, No.
  switch (call.buttonSet()) {
    case vbOKCancel: set = {{QMessageBox::Ok, vbOK, "确定"}, {QMessageBox::Cancel, vbCancel, "取消"}}; break;
    case vbAbortRetryIgnore:
      set = {{QMessageBox::Abort, vbAbort, "中止"}, {QMessageBox::Retry, vbRetry, "重试"}, {QMessageBox::Ignore, vbIgnore, "忽略"}};
      break;
    case vbYesNoCancel:
      set = {{QMessageBox::Yes, vbYes, "是"}, {QMessageBox::No, vbNo, "否"}, {QMessageBox::Cancel, vbCancel, "取消"}};
      break;
    case vbYesNo: set = {{QMessageBox::Yes, vbYes, "是"}, {QMessageBox::No, vbNo, "否"}}; break;
    case vbRetryCancel: set = {{QMessageBox::Retry, vbRetry, "重试"}, {QMessageBox::Cancel, vbCancel, "取消"}}; break;
    default: set = {{QMessageBox::Ok, vbOK, "确定"}}; break;
  }
  QMessageBox::StandardButtons std;
  for (const B& b : set) std |= b.qt;
  box.setStandardButtons(std);
  // Captions can only be set now: button() returns null until setStandardButtons has created the
  // button.
  for (const B& b : set) box.button(b.qt)->setText(QString::fromUtf8(b.caption));
  int def = 0;
  if (buttons & vbDefaultButton2) def = 1;
  if (buttons & vbDefaultButton3) def = 2;
  // An index past the set is ignored: vbOKOnly with vbDefaultButton2 gives 1 for a single button.
  if (def < int(set.size())) box.setDefaultButton(set[def].qt);
  const int r = box.exec();
  // What the program does after the answer starts with the box gone from
  // the screen, not still painted over the window.
  box.hide();
  busy::paintPending();
  for (const B& b : set)
    if (r == b.qt) return b.vb;
  // Closed with the window's close box: the cancel-like answer.
  if (call.buttonSet() == vbYesNo) return vbNo;
  if (call.buttonSet() == vbOKOnly) return vbOK;
  return vbCancel;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  MsgBoxCall call{prompt, -1, title.isEmpty() ? g_title : title};
  if (g_inputResponder) return g_inputResponder(call);
  // The default responder only gets to see the call; its number is dropped and the answer equals a
  // cancelled box.
  if (g_defaultResponder) {
    g_defaultResponder(call);
    return {};
  }
  bool ok = false;
  const QString s = QInputDialog::getText(QApplication::activeWindow(), call.title, prompt,
                                          QLineEdit::Normal, defaultText, &ok);
  busy::paintPending();
  return ok ? s : QString();
}
