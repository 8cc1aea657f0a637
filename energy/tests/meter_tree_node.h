// The node of a meter in the energy charts' meter tree, found by its meter number.
#pragma once

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

inline QTreeWidgetItem* node(QTreeWidget* tree, const QString& meter) {
  QTreeWidgetItemIterator it(tree);
  for (; *it; ++it)
    if ((*it)->data(0, Qt::UserRole + 1).toString() == meter) return *it;
  return nullptr;
}
