// The charge-item tree the report windows choose their charge items in: the
// charge categories (SetupSFXM.收费类别) as the first level, keyed "S" +
// category, and each category's items below it, keyed "X" + DH with the item
// name XM as text. A category passes its tick to its items (one level, one
// way); the select-all box ticks or unticks every node.
#pragma once

#include <QString>
#include <QStringList>

class Database;
class QCheckBox;
class QTreeWidget;

namespace reports {

// The ticked items in tree order (categories in fill order, items by code
// within a category); category nodes never count.
struct 勾选收费项目 {
  QStringList 代号;  // DH of each ticked item
  QStringList 名称;  // its node text (XM), one entry per ticked item
  bool isEmpty() const { return 代号.isEmpty(); }
};

// Empties the tree and fills it from SetupSFXM: categories in text order,
// each followed by its items ordered by DH as text ("10" before "9"). Every
// item is listed, ended ones too (with `showEndDate` an ended item's text is
// followed by its end date "【yyyy-MM-dd】"). Nodes are collapsed and unticked.
void 填充收费项目树(QTreeWidget* tree, const Database& db, bool showEndDate = false);

// The tree of the items in use: categories of the items without an end date,
// in text order (keyed "L" + the category), each followed by its items
// without an end date ordered by the length of DH, then DH ("9" before "10").
void 填充现行收费项目树(QTreeWidget* tree, const Database& db);

// The same tree by display name: each category's distinct 显示名称 as its
// items, keyed "X" + the display name; a category whose first (lowest)
// display name is empty gets no items.
void 填充显示名称树(QTreeWidget* tree, const Database& db);

// Wires the tree's node-check event to the child-node linkage and the
// select-all box to 收费项目全选.
void 连接收费项目树(QTreeWidget* tree, QCheckBox* selectAll);

// Ticks every node when `ticked`, otherwise unticks every node.
void 收费项目全选(QTreeWidget* tree, bool ticked);

// The ticked item nodes.
勾选收费项目 读取勾选收费项目(QTreeWidget* tree);

}  // namespace reports
