#include "toolkit/ui/keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "toolkit/ui/flex_grid.h"

namespace {

bool isEnter(const QKeyEvent* k) {
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Views that keep Qt's own Enter: the grid (which runs its KeyPress handler
// first), popup lists of combo boxes and completers, and the calendar.
bool keepsItsOwnEnter(const QAbstractItemView* view) {
  if (qobject_cast<const FlexGrid*>(view)) return true;
  if (view->window()->windowType() == Qt::Popup) return true;
  for (const QWidget* w = view; w; w = w->parentWidget())
    if (qobject_cast<const QCalendarWidget*>(w)) return true;
  return false;
}

class KeyboardRules : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
      selectClickedDatePart(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
      return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnter(key)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Only the control that has the focus: a key a text box left unhandled
    // passes its parents on the way to the dialog's default button.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != widget) return false;
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget)) {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (!button->isEnabled()) return false;
      if (!key->isAutoRepeat()) button->click();  // holding Enter presses once
      return true;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
      if (keepsItsOwnEnter(view)) return false;  // (an open cell editor has the focus itself)
      // Without a current entry Enter goes on to the dialog as before.
      return activateCurrentEntry(view);
    }
    return false;
  }

 private:
  // A click in a date box selects the part clicked (year, month or day), so
  // the digits typed next replace it and go on to the next part; a text the
  // user selected by dragging stays selected.
  static void selectClickedDatePart(QWidget* widget, const QMouseEvent* mouse) {
    if (mouse->button() != Qt::LeftButton || !qobject_cast<QLineEdit*>(widget)) return;
    auto* box = qobject_cast<QDateTimeEdit*>(widget->parentWidget());
    if (!box || box->isReadOnly() || !box->isEnabled()) return;
    QPointer<QDateTimeEdit> guard(box);
    QPointer<QLineEdit> text(static_cast<QLineEdit*>(widget));
    QTimer::singleShot(0, box, [guard, text] {
      if (guard && text && !text->hasSelectedText() && guard->hasFocus())
        guard->setSelectedSection(guard->currentSection());
    });
  }
};

}  // namespace

bool activateCurrentEntry(QAbstractItemView* view) {
  if (!view) return false;
  // A view can show an entry highlighted without a current one (the current
  // entry was removed, or set from code to none): Enter takes the
  // highlighted entry, which becomes the current one.
  if (!view->currentIndex().isValid() && view->selectionModel()) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) view->selectionModel()->setCurrentIndex(selected.front(), QItemSelectionModel::NoUpdate);
  }
  const QPersistentModelIndex index = view->currentIndex();
  if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) return false;
  QPointer<QAbstractItemView> guard(view);
  // What QAbstractItemView::mouseDoubleClickEvent does for a double-click on
  // the entry (signal handlers may close the window or change the model).
  Q_EMIT view->doubleClicked(index);
  if (!guard || !index.isValid()) return true;
  const bool edits = (view->editTriggers() & QAbstractItemView::DoubleClicked) && (index.flags() & Qt::ItemIsEditable);
  if (edits) {
    view->edit(index);
  } else if (!view->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, view)) {
    Q_EMIT view->activated(index);
  }
  if (!guard || !index.isValid()) return true;
  // A tree also opens or closes a node with children.
  if (auto* tree = qobject_cast<QTreeView*>(view)) {
    const QModelIndex first = index.sibling(index.row(), 0);
    if (tree->itemsExpandable() && tree->expandsOnDoubleClick() && tree->model()->hasChildren(first))
      tree->setExpanded(first, !tree->isExpanded(first));
  }
  return true;
}

void installKeyboardRules() {
  auto* app = QCoreApplication::instance();
  const QString name = QStringLiteral("ql_keyboard_rules");
  if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* rules = new KeyboardRules(app);
  rules->setObjectName(name);
  app->installEventFilter(rules);
}
