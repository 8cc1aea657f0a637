// The front desk window driven as a cashier drives it, for the benchmarks
// that time its steps: opened (built, loaded and shown), an office chosen
// afresh, the contract nodes of its tree.
#pragma once

#include <QApplication>
#include <QTreeWidgetItem>
#include <vector>

#include "collection/front_desk_window.h"

// The window as the cashier opens it: built, loaded and shown.
inline Frm前台收款处理* openDesk() {
  auto* w = new Frm前台收款处理;
  w->resize(1280, 800);
  w->Form_Load();
  w->show();
  QApplication::processEvents();
  return w;
}

// The position of the office in the window's office list (-1 when missing).
inline int officeIndex(const Frm前台收款处理& w, const QString& office) {
  for (int i = 0; i < w.Combo3->count(); ++i)
    if (w.Combo3->itemText(i).startsWith(office + " ")) return i;
  return -1;
}

// Chooses the office afresh: the trees fill as on the office's first choice.
inline void chooseOffice(Frm前台收款处理& w, int index) {
  w.Combo3->setCurrentIndex(-1);
  w.树标记 = {};
  w.Combo3->setCurrentIndex(index);
  QApplication::processEvents();
}

// The contract nodes of the office's tree, taken across the tree.
inline std::vector<QTreeWidgetItem*> contractNodes(Frm前台收款处理& w) {
  std::vector<QTreeWidgetItem*> out;
  for (QTreeWidgetItem* n : w.节点顺序(w.TreeView4))
    if (n->data(0, Qt::UserRole).toString().startsWith('H')) out.push_back(n);
  return out;
}
