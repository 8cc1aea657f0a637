#include "toolkit/ui/tab_stops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

void oneTabStop(const QList<QAbstractButton*>& options) {
  auto follow = [options] {
    for (QAbstractButton* b : options)
      if (b) b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  follow();
  for (QAbstractButton* b : options) {
    if (!b) continue;
    QObject::connect(b, &QAbstractButton::toggled, b, [follow](bool) { follow(); });
  }
}

namespace {

bool readOnlyBox(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
  return false;
}

}  // namespace

bool takesInput(const QWidget* w) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) return false;
  return !readOnlyBox(w);
}

void focusFirstInput(QWidget* window) {
  if (!window) return;
  QWidget* current = window->focusWidget();
  if (QWidget* f = QApplication::focusWidget(); f && window->isAncestorOf(f)) current = f;
  // A focus the user can work in stays: the window chose it.
  if (current && current != window && current->isVisible() && current->isEnabled() && !readOnlyBox(current)) return;
  // The window's Tab order, from its first control on.
  QWidget* w = window->nextInFocusChain();
  for (int guard = 0; w && w != window && guard < 10000; w = w->nextInFocusChain(), ++guard) {
    if (!window->isAncestorOf(w) || !takesInput(w)) continue;
    w->setFocus(Qt::TabFocusReason);
    return;
  }
}
