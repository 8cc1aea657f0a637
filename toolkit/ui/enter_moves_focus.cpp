/*
 * Gives the Enter key a new meaning through event filters that swallow the key press before the
 * box sees it. Each filter is a child of the box it watches and is deleted with it.
 */
#include "toolkit/ui/enter_moves_focus.h"

#include <QKeyEvent>

namespace {

class EnterMovesFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;  // keypad Enter counts
    if (QWidget* next = nextTabStop(static_cast<QWidget*>(watched))) next->setFocus(Qt::TabFocusReason);
    // Swallowed even when there is no next stop, so Enter then does nothing.
    return true;
  }
};

// Modifiers are not looked at here, so Shift+Enter runs the action as well.
class EnterRuns : public QObject {
 public:
  EnterRuns(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

QWidget* nextTabStop(QWidget* from) {
  if (!from) return nullptr;
  // The focus chain is a ring, so coming back to the start ends the search.
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (w->window() != from->window()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window())) return w;
  }
  return nullptr;
}

void enterMovesFocus(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes) {
    if (!box) continue;
    box->installEventFilter(new EnterMovesFocus(box));
  }
}

void onEnter(QWidget* box, std::function<void()> action) {
  if (!box) return;
  box->installEventFilter(new EnterRuns(box, std::move(action)));
}
