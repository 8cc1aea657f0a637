// Types an other-charges line at the front desk as a cashier does: a click
// on the line's item cell, the item picked from the tree the … button opens,
// then the quantity and the price typed into the cell editor, each with Enter.
#pragma once

#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>

#include "collection/front_desk_window.h"
#include "tests/support/user.h"

namespace other_charges {

inline void 输入行(Frm前台收款处理* w, int line, const QString& itemKey, const QString& quantity, const QString& price) {
  FlexGrid* g = w->MSFlexGrid2;
  user::clickCell(g, line, 0);
  ASSERT_TRUE(w->Command8->isVisible());
  user::click(w->Command8);
  QTreeWidgetItem* item = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == itemKey) item = *it;
  ASSERT_NE(item, nullptr) << itemKey.toStdString();
  user::clickNode(w->TreeView3, item);
  for (const auto& [col, text] : {std::pair{3, quantity}, std::pair{4, price}}) {
    user::clickCell(g, line, col);
    ASSERT_TRUE(w->Text4->isVisible()) << col;
    user::type(w->Text4, text);
    user::press(Qt::Key_Return);
  }
}

}  // namespace other_charges
