// What a person at the workstation can do, and only that: click a control
// that is shown and enabled, type into a box that takes typing, press keys
// where the focus is. Every action fails the test when its control is
// hidden, disabled or read-only.
//
// A `user::OnlyUser` guard, while it lives, also fails the test when a text
// box, check box, option button or drop-down list changes outside the
// actions below: the test wrote into a control (a disabled or read-only one
// is named so), or called a handler that no control reaches (the windows
// change their controls only in answer to what the user does).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "tests/support/mouse.h"
#include "toolkit/ui/flex_grid.h"

namespace user {

// How deep the test is inside one of the actions below.
inline int& actionDepth() {
  static int depth = 0;
  return depth;
}

// Marks the code that runs in answer to a user's action.
class Acting {
 public:
  Acting() { ++actionDepth(); }
  ~Acting() { --actionDepth(); }
  Acting(const Acting&) = delete;
  Acting& operator=(const Acting&) = delete;
};

// Runs `what` as the answer to an action of the user (a menu entry, a login
// the workstation runs for the user).
template <typename F>
auto acting(F&& what) {
  Acting a;
  return what();
}

inline std::string nameOf(const QObject* c) {
  if (!c) return "(none)";
  std::string n = c->objectName().toStdString();
  if (const auto* w = qobject_cast<const QWidget*>(c); w && w->window())
    n = w->window()->objectName().toStdString() + "/" + n;
  return n;
}

// Shown on screen and usable: the control and every parent up to its window
// visible and enabled.
inline ::testing::AssertionResult reachable(const QWidget* c) {
  if (!c) return ::testing::AssertionFailure() << "no control";
  if (!c->isVisible()) return ::testing::AssertionFailure() << nameOf(c) << " is not visible";
  if (!c->isEnabled()) return ::testing::AssertionFailure() << nameOf(c) << " is disabled";
  return ::testing::AssertionSuccess();
}

inline bool readOnly(const QWidget* c) {
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(c)) return e->isReadOnly();
  return false;
}

// Where a person clicks a button: a check box or option button on its box
// (a wide one takes no click beyond its caption), any other in its middle.
inline QPoint clickPoint(QAbstractButton* b) {
  const bool check = qobject_cast<QCheckBox*>(b), option = qobject_cast<QRadioButton*>(b);
  if (!check && !option) return b->rect().center();
  QStyleOptionButton opt;
  opt.initFrom(b);
  return b->style()
      ->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b)
      .center();
}

// A button, check box or option button clicked with the mouse.
inline void click(QAbstractButton* b) {
  ASSERT_TRUE(reachable(b));
  Acting a;
  if (b->focusPolicy() & Qt::ClickFocus) b->setFocus(Qt::MouseFocusReason);
  sendClick(b, clickPoint(b));
}

// The entry of a drop-down list whose text starts with `prefix`, chosen
// from the list.
inline void choose(QComboBox* c, const QString& prefix, Qt::MatchFlags how = Qt::MatchStartsWith) {
  ASSERT_TRUE(reachable(c));
  const int i = c->findText(prefix, how);
  ASSERT_GE(i, 0) << prefix.toStdString() << " is not offered in " << nameOf(c);
  // A user acts only once what came before has been handled.
  QApplication::processEvents();
  Acting a;
  c->setFocus(Qt::MouseFocusReason);
  c->setCurrentIndex(i);
  // Picked from the open list, which reports the pick even of the entry
  // already chosen.
  Q_EMIT c->activated(i);
  Q_EMIT c->textActivated(c->itemText(i));
  QApplication::processEvents();
}

// Presses and releases a key where the focus is, as the keyboard does.
inline void press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no control has the focus";
  ASSERT_TRUE(reachable(target));
  Acting a;
  QKeyEvent down(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &down);
  if (QWidget* now = QApplication::focusWidget()) {
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(now, &up);
  }
  QApplication::processEvents();
}

// A text typed where the focus is, key by key; an empty text is the Delete
// key (over a selected text, it clears it).
inline void typeKeys(const QString& text) {
  if (text.isEmpty()) {
    press(Qt::Key_Delete);
    return;
  }
  for (const QChar ch : text) {
    const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue()
                    : ch == u'.' ? Qt::Key_Period
                    : ch == u'-' ? Qt::Key_Minus
                    : ch == u' ' ? Qt::Key_Space
                    : ch.unicode() < 128 && ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                                                           : 0;
    press(key, QString(ch));
  }
}

// Typed into a box that takes typing: the box is clicked, its text selected
// (Ctrl+A) and the text typed over it, key by key.
template <typename Box>
inline void typeInto(Box* e, const QString& text) {
  ASSERT_TRUE(reachable(e));
  ASSERT_FALSE(e->isReadOnly()) << nameOf(e) << " is read-only";
  {
    Acting a;
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::focusWidget(), e) << nameOf(e) << " does not take the focus";
  typeKeys(text);
}
inline void type(QLineEdit* e, const QString& text) { typeInto(e, text); }
// Typed into the edit field of a drop-down list that takes typing: the field
// clicked, its text selected and the text typed over it. The list keeps the
// focus and hands the keys to its field, as it does for the keyboard.
inline void type(QComboBox* c, const QString& text) {
  ASSERT_TRUE(reachable(c));
  ASSERT_TRUE(c->isEditable() && c->lineEdit()) << nameOf(c) << " takes no typing";
  {
    Acting a;
    c->setFocus(Qt::MouseFocusReason);
    c->lineEdit()->selectAll();
    QApplication::processEvents();
  }
  ASSERT_TRUE(QApplication::focusWidget() == c || QApplication::focusWidget() == c->lineEdit())
      << nameOf(c) << " does not take the focus";
  typeKeys(text);
}
// A date typed into a date box over its whole text, in the box's format.
inline void type(QDateEdit* e, const QDate& d) {
  ASSERT_TRUE(reachable(e));
  ASSERT_FALSE(e->isReadOnly()) << nameOf(e) << " is read-only";
  {
    Acting a;
    e->setFocus(Qt::MouseFocusReason);
    e->setCurrentSectionIndex(0);
    e->selectAll();
    QApplication::processEvents();
  }
  for (const QChar ch : d.toString(e->displayFormat()))
    press(ch.isDigit() ? Qt::Key_0 + ch.digitValue() : ch == u'-' ? Qt::Key_Minus : ch == u'/' ? Qt::Key_Slash : 0,
          QString(ch));
  {
    Acting a;
    e->clearFocus();  // the box takes what was typed as it loses the focus
    QApplication::processEvents();
  }
  ASSERT_EQ(e->date(), d) << nameOf(e) << " reads " << e->date().toString("yyyy-MM-dd").toStdString();
}
inline void type(QPlainTextEdit* e, const QString& text) { typeInto(e, text); }

// A cell of a grid clicked with the mouse (scrolled into view first, as a
// person would).
inline void clickCell(FlexGrid* g, int row, int col, bool twice = false) {
  ASSERT_TRUE(reachable(g));
  ASSERT_LT(row, g->Rows());
  ASSERT_LT(col, g->Cols());
  Acting a;
  g->setFocus(Qt::MouseFocusReason);  // the click gives the grid the focus
  if (QTableWidgetItem* it = g->item(row, col)) g->scrollToItem(it);
  QApplication::processEvents();
  const QRect cell = g->viewportCellRect(row, col);
  ASSERT_FALSE(cell.isEmpty()) << "cell " << row << "," << col << " of " << nameOf(g) << " not on screen";
  QWidget* vp = g->viewport();
  if (twice)
    sendDoubleClick(vp, cell.center());
  else
    sendClick(vp, cell.center());
}

// The mouse wheel turned by `delta` over a grid (120 a notch; negative
// towards the person), as the pointer resting on its cells sends it.
inline void wheel(FlexGrid* g, int delta) {
  ASSERT_TRUE(reachable(g));
  Acting a;
  QWidget* vp = g->viewport();
  const QPointF at = QRectF(vp->rect()).center();
  QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(vp, &e);
  QApplication::processEvents();
}

// A node of a tree clicked with the mouse, its parents opened first.
inline void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  ASSERT_TRUE(reachable(tree));
  ASSERT_NE(node, nullptr);
  Acting a;
  tree->setFocus(Qt::MouseFocusReason);  // the click gives the tree the focus
  for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
  tree->scrollToItem(node);
  QApplication::processEvents();
  const QRect r = tree->visualItemRect(node);
  ASSERT_FALSE(r.isEmpty()) << node->text(0).toStdString() << " not on screen";
  sendClick(tree->viewport(), r.center());
}

// The left button pressed at `from` of a widget (on whatever is shown there),
// the mouse moved to `to` with the button held and released there; both
// points in the widget's coordinates as they stood at the press.
inline void drag(QWidget* w, QPoint from, QPoint to) {
  ASSERT_TRUE(reachable(w));
  Acting a;
  QWidget* target = w->childAt(from);
  if (!target) target = w;
  const QPoint at = target->mapFrom(w, from), end = target->mapFrom(w, to);
  const QPointF globalAt = target->mapToGlobal(at), globalEnd = target->mapToGlobal(end);
  QMouseEvent press(QEvent::MouseButtonPress, at, globalAt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent move(QEvent::MouseMove, end, globalEnd, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, end, globalEnd, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  QApplication::processEvents();
}

// The tick box of a tree node clicked: Space on the node, as the keyboard
// ticks it.
inline void tickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  clickNode(tree, node);
  ASSERT_EQ(QApplication::focusWidget(), tree);
  press(Qt::Key_Space, " ");
}

// A tab of a tab bar or tab widget clicked with the mouse.
inline void clickTab(QTabBar* bar, int index) {
  ASSERT_TRUE(reachable(bar));
  ASSERT_LT(index, bar->count());
  ASSERT_TRUE(bar->isTabEnabled(index));
  Acting a;
  sendClick(bar, bar->tabRect(index).center());
}
inline void clickTab(QTabWidget* t, int index) {
  ASSERT_TRUE(reachable(t));
  QTabBar* bar = t->tabBar();
  ASSERT_LT(index, bar->count());
  ASSERT_TRUE(bar->isTabEnabled(index));
  Acting a;
  sendClick(bar, bar->tabRect(index).center());
}

// The tick of a list entry set as wanted: the entry clicked, then Space,
// as the keyboard ticks it.
inline void tickRow(QListWidget* list, int row, bool on);

// A row of a list clicked with the mouse.
inline void clickRow(QListWidget* list, int row) {
  ASSERT_TRUE(reachable(list));
  QListWidgetItem* it = list->item(row);
  ASSERT_NE(it, nullptr);
  Acting a;
  list->setFocus(Qt::MouseFocusReason);  // the click gives the list the focus
  list->scrollToItem(it);
  QApplication::processEvents();
  const QRect r = list->visualItemRect(it);
  ASSERT_FALSE(r.isEmpty()) << it->text().toStdString() << " not on screen";
  sendClick(list->viewport(), r.center());
}

inline void tickRow(QListWidget* list, int row, bool on) {
  clickRow(list, row);
  if ((list->item(row)->checkState() == Qt::Checked) != on) press(Qt::Key_Space, " ");
  ASSERT_EQ(list->item(row)->checkState() == Qt::Checked, on) << list->item(row)->text().toStdString();
}

// Fails the test when a disabled or read-only control changes outside the
// actions above (see the top of the file).
class OnlyUser : public QObject {
 public:
  OnlyUser() {
    qApp->installEventFilter(this);
    for (QWidget* w : QApplication::allWidgets()) watch(w);
  }
  ~OnlyUser() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show)
      if (auto* w = qobject_cast<QWidget*>(o)) watch(w);
    return false;
  }

 private:
  void check(QWidget* w, const char* what) {
    if (actionDepth() > 0) return;
    if (!w->isEnabled() || readOnly(w))
      ADD_FAILURE() << nameOf(w) << ": " << what << " outside any user action, in a control that is "
                    << (w->isEnabled() ? "read-only" : "disabled");
    else
      ADD_FAILURE() << nameOf(w) << ": " << what
                    << " outside any user action (set from the test, or by a handler the test called)";
  }
  void watch(QWidget* w) {
    if (!w || watched_.contains(w)) return;
    watched_.insert(w);
    if (auto* e = qobject_cast<QLineEdit*>(w))
      connect(e, &QLineEdit::textChanged, this, [this, e] { check(e, "text written"); });
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
      connect(e, &QPlainTextEdit::textChanged, this, [this, e] { check(e, "text written"); });
    else if (auto* c = qobject_cast<QComboBox*>(w))
      connect(c, &QComboBox::currentIndexChanged, this, [this, c] { check(c, "choice changed"); });
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
      connect(b, &QAbstractButton::toggled, this, [this, b] { check(b, "tick changed"); });
    connect(w, &QObject::destroyed, this, [this, w] { watched_.remove(w); });
  }
  QSet<QObject*> watched_;
};

}  // namespace user
