#pragma once
// Pieces of the left-hand criteria panel that the collection reports share.

#include <QString>

class QCheckBox;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace reports::collection {

// The "收费项目" heading (its label named labelName) with the 全选 box beside
// it, and the charge-item tree below, added to the panel's column.
void 添加收费项目面板(QWidget* frame, QVBoxLayout* column, const QString& labelName, int treeStretch, QCheckBox*& Check2,
                      QTreeWidget*& TreeView1);

}  // namespace reports::collection
