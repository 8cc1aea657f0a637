/*
 * Decides which controls Tab stops at, in what order, and where the focus starts. oneTabStop works
 * through focus policies, while tabStopsAsRead rewrites Qt's focus chain and focusFirstInput walks
 * it, so a panel should be ordered before its first input is looked for. keepTabStopsAsRead
 * attaches an event filter that repeats the ordering from the event loop after the panel is shown,
 * resized or laid out again.
 */
#include "toolkit/ui/tab_stops.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

void oneTabStop(const QList<QAbstractButton*>& options) {
  auto follow = [options] {
    for (QAbstractButton* b : options)
      if (b) b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  follow();
  for (QAbstractButton* b : options) {
    if (!b) continue;
    // Switching an exclusive group toggles two buttons, so each signal rescans all options; the
    // last scan leaves Tab focus with the checked one alone.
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
  // The application's actual focus, when it lies inside this window, overrides the one the window
  // remembers.
  if (QWidget* f = QApplication::focusWidget(); f && window->isAncestorOf(f)) current = f;
  // A focus the user can work in stays: the window chose it.
  if (current && current != window && current->isVisible() && current->isEnabled() && !readOnlyBox(current)) return;
  // The window's Tab order, from its first control on.
  QWidget* w = window->nextInFocusChain();
  // The focus chain is a ring that leads back to the window, which ends the search; the guard
  // bounds it as well.
  for (int guard = 0; w && w != window && guard < 10000; w = w->nextInFocusChain(), ++guard) {
    if (!window->isAncestorOf(w) || !takesInput(w)) continue;
    w->setFocus(Qt::TabFocusReason);
    return;
  }
}

namespace {

// The inner parts of a compound control, which the control orders itself.
bool insideCompound(const QWidget* w, const QWidget* panel) {
  // The walk starts at the parent, so a combo box itself stays a stop while its inner text box
  // does not.
  for (const QWidget* p = w->parentWidget(); p && p != panel; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p))
      return true;
  return false;
}

}  // namespace

void tabStopsAsRead(QWidget* panel) {
  if (!panel) return;
  struct Stop {
    QWidget* w;
    QRect at;  // in the panel's coordinates
  };
  std::vector<Stop> stops;
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(panel) || insideCompound(w, panel)) continue;
    stops.push_back({w, QRect(w->mapTo(panel, QPoint(0, 0)), w->size())});
  }
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.at.top() < b.at.top(); });
  std::vector<Stop> ordered;
  ordered.reserve(stops.size());
  while (!stops.empty()) {
    const QRect line = stops.front().at;
    // With a topmost control spanning y 10 to 29, one spanning 14 to 35 has its middle at 24 and
    // joins the line; one spanning 25 to 44 has it at 34 and waits for the next.
    auto inLine = [&](const Stop& s) { return s.at.center().y() >= line.top() && s.at.center().y() <= line.bottom(); };
    const auto end = std::stable_partition(stops.begin(), stops.end(), inLine);
    std::vector<Stop> row(stops.begin(), end);
    stops.erase(stops.begin(), end);
    std::stable_sort(row.begin(), row.end(), [](const Stop& a, const Stop& b) { return a.at.left() < b.at.left(); });
    ordered.insert(ordered.end(), row.begin(), row.end());
  }
  for (size_t i = 1; i < ordered.size(); ++i) QWidget::setTabOrder(ordered[i - 1].w, ordered[i].w);
}

namespace {

class TabStopKeeper : public QObject {
 public:
  explicit TabStopKeeper(QWidget* panel) : QObject(panel), panel_(panel) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == panel_ && !pending_ &&
        (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize)) {
      pending_ = true;
      // The zero timer runs after the current event is handled, and pending_ folds a burst of
      // events into one ordering. With this as context, the call is dropped if the keeper dies
      // with its panel.
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (panel_->isVisible()) tabStopsAsRead(panel_);
      });
    }
    return false;
  }

 private:
  QWidget* panel_;
  bool pending_ = false;
};

}  // namespace

void keepTabStopsAsRead(QWidget* panel) {
  if (panel) panel->installEventFilter(new TabStopKeeper(panel));
}
