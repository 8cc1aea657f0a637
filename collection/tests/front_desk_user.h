// What a cashier can do to the front desk with mouse and keyboard, and only
// that: every action fails the test when its control is hidden or disabled.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>

#include "toolkit/ui/flex_grid.h"
#include "tests/support/mouse.h"

namespace front_desk_user {

// Shown on screen and usable: the control and every parent up to its window
// visible and enabled.
inline ::testing::AssertionResult reachable(const QWidget* c) {
  if (!c) return ::testing::AssertionFailure() << "no control";
  const std::string name = c->objectName().toStdString();
  if (!c->isVisible()) return ::testing::AssertionFailure() << name << " is not visible";
  if (!c->isEnabled()) return ::testing::AssertionFailure() << name << " is disabled";
  return ::testing::AssertionSuccess();
}


// A button, check box or option button clicked with the mouse.
inline void click(QAbstractButton* b) {
  ASSERT_TRUE(reachable(b));
  b->click();
  QApplication::processEvents();
}

// The entry of a drop-down list whose text starts with `prefix`.
inline void choose(QComboBox* c, const QString& prefix) {
  ASSERT_TRUE(reachable(c));
  const int i = c->findText(prefix, Qt::MatchStartsWith);
  ASSERT_GE(i, 0) << prefix.toStdString() << " is not offered in " << c->objectName().toStdString();
  c->setCurrentIndex(i);
  QApplication::processEvents();
}

// Typed into a box the cashier can write in.
inline void type(QLineEdit* e, const QString& text) {
  ASSERT_TRUE(reachable(e));
  ASSERT_FALSE(e->isReadOnly()) << e->objectName().toStdString();
  e->setFocus();
  e->setText(text);
}

// A cell of a grid clicked with the mouse (scrolled into view first, as the
// cashier would).
inline void clickCell(FlexGrid* g, int row, int col) {
  ASSERT_TRUE(reachable(g));
  ASSERT_LT(row, g->Rows());
  g->scrollToItem(g->item(row, col));
  const QRect cell = g->cellRect(row, col);
  ASSERT_FALSE(cell.isNull()) << "cell " << row << "," << col << " not on screen";
  sendClick(g->viewport(), cell.center() - g->viewport()->pos());
}

// A node of a tree clicked with the mouse, its parents opened first.
inline void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  ASSERT_TRUE(reachable(tree));
  ASSERT_NE(node, nullptr);
  for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
  tree->scrollToItem(node);
  QApplication::processEvents();
  const QRect r = tree->visualItemRect(node);
  ASSERT_FALSE(r.isEmpty()) << node->text(0).toStdString() << " not on screen";
  sendClick(tree->viewport(), r.center());
}

// A row of a list clicked with the mouse.
inline void clickRow(QListWidget* list, int row) {
  ASSERT_TRUE(reachable(list));
  ASSERT_GE(row, 0);
  QListWidgetItem* it = list->item(row);
  ASSERT_NE(it, nullptr);
  list->scrollToItem(it);
  QApplication::processEvents();
  const QRect r = list->visualItemRect(it);
  ASSERT_FALSE(r.isEmpty()) << it->text().toStdString() << " not on screen";
  sendClick(list->viewport(), r.center());
}

// The texts a drop-down list offers.
inline QStringList offered(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

}  // namespace front_desk_user
