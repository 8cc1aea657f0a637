// Types an other-charges line at the front desk as a cashier does: the item
// picked from the item tree over the line's item cell, then the quantity
// and the price through the cell editor.
#pragma once

#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>

#include "collection/front_desk_window.h"

namespace other_charges {

inline void 输入行(Frm前台收款处理* w, int line, const QString& itemKey, const QString& quantity, const QString& price) {
  FlexGrid* g = w->MSFlexGrid2;
  g->setRow(line);
  g->setCol(0);
  w->MSFlexGrid2_Click();
  ASSERT_TRUE(w->Command8->isVisible());
  w->Command8->click();
  QTreeWidgetItem* item = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == itemKey) item = *it;
  ASSERT_NE(item, nullptr) << itemKey.toStdString();
  w->TreeView3_NodeClick(item);
  for (const auto& [col, text] : {std::pair{3, quantity}, std::pair{4, price}}) {
    g->setCol(col);
    w->MSFlexGrid2_Click();
    ASSERT_TRUE(w->Text4->isVisible()) << col;
    w->Text4->setText(text);
    w->Text4_KeyEnter();
  }
}

}  // namespace other_charges
