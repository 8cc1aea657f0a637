#include "reports/charge_item_tree.h"

#include <QCheckBox>
#include <QStyle>
#include <QTreeWidget>

#include "property/office_building_tree.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"

namespace reports {

namespace {
QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, text);
  item->setData(0, Qt::UserRole, key);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setData(0, Qt::UserRole + 1, int(Qt::Unchecked));
  item->setCheckState(0, Qt::Unchecked);
  item->setExpanded(false);
  return item;
}

// Empties the tree and reads the charge categories in text order (a NULL
// category flagged as such).
std::vector<std::pair<QString, bool>> 清空并读取类别(QTreeWidget* tree, const Database& db) {
  tree->clear();
  tree->setHeaderHidden(true);
  std::vector<std::pair<QString, bool>> categories;  // text, NULL
  // A missing category sorts first on both engines, as on the first one.
  Query q = db.query(
      "SELECT 收费类别 FROM SetupSFXM GROUP BY 收费类别 ORDER BY CASE WHEN 收费类别 IS NULL THEN 0 ELSE 1 END, 收费类别");
  while (q.next()) categories.emplace_back(q.text("收费类别"), q.isNull("收费类别"));
  return categories;
}
}  // namespace

void 填充收费项目树(QTreeWidget* tree, const Database& db, bool showEndDate) {
  // A category shows the folder picture, an item the sheet.
  const QIcon categoryIcon = tree->style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon itemIcon = tree->style()->standardIcon(QStyle::SP_FileIcon);
  for (const auto& [category, isNull] : 清空并读取类别(tree, db)) {
    QTreeWidgetItem* node = addNode(tree, nullptr, "S" + category, category);
    node->setIcon(0, categoryIcon);
    // A NULL category is its own group: its items are those without one.
    Query q = isNull
                  ? db.query("SELECT DH, XM, 终止日期 FROM SetupSFXM WHERE 收费类别 IS NULL ORDER BY DH")
                  : db.query("SELECT DH, XM, 终止日期 FROM SetupSFXM WHERE 收费类别 = ? ORDER BY DH", {category});
    while (q.next()) {
      QString text = q.text("XM");
      if (showEndDate && !q.isNull("终止日期")) text += "【" + q.text("终止日期").left(10) + "】";
      addNode(tree, node, "X" + q.text("DH"), text)->setIcon(0, itemIcon);
    }
  }
}

void 填充现行收费项目树(QTreeWidget* tree, const Database& db) {
  // A category shows the folder picture, an item the sheet.
  const QIcon categoryIcon = tree->style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon itemIcon = tree->style()->standardIcon(QStyle::SP_FileIcon);
  tree->clear();
  tree->setHeaderHidden(true);
  Query c = db.query(
      "SELECT 收费类别 FROM SetupSFXM WHERE 终止日期 IS NULL GROUP BY 收费类别 ORDER BY 收费类别");
  std::vector<std::pair<QString, bool>> categories;  // text, NULL
  while (c.next()) categories.emplace_back(c.text("收费类别"), c.isNull("收费类别"));
  for (const auto& [category, isNull] : categories) {
    QTreeWidgetItem* node = addNode(tree, nullptr, "L" + category, category);
    node->setIcon(0, categoryIcon);
    Query q = isNull ? db.query("SELECT DH, XM FROM SetupSFXM WHERE 收费类别 IS NULL AND 终止日期 IS NULL "
                                "ORDER BY LENGTH(DH), DH")
                     : db.query("SELECT DH, XM FROM SetupSFXM WHERE 收费类别 = ? AND 终止日期 IS NULL "
                                "ORDER BY LENGTH(DH), DH",
                                {category});
    while (q.next()) addNode(tree, node, "X" + q.text("DH"), q.text("XM"))->setIcon(0, itemIcon);
  }
}

void 填充显示名称树(QTreeWidget* tree, const Database& db) {
  // The pictures of 填充收费项目树: a category the folder, a name the sheet.
  const QIcon categoryIcon = tree->style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon itemIcon = tree->style()->standardIcon(QStyle::SP_FileIcon);
  for (const auto& [category, isNull] : 清空并读取类别(tree, db)) {
    QTreeWidgetItem* node = addNode(tree, nullptr, "S" + category, category);
    node->setIcon(0, categoryIcon);
    Query q = isNull ? db.query("SELECT DISTINCT 显示名称 FROM SetupSFXM WHERE 收费类别 IS NULL ORDER BY 显示名称")
                     : db.query("SELECT DISTINCT 显示名称 FROM SetupSFXM WHERE 收费类别 = ? ORDER BY 显示名称",
                                {category});
    // An empty display name sorts first and leaves the category without
    // items; a missing one does the same on every engine, wherever the
    // engine sorts it.
    QStringList names;
    bool none = false;
    while (q.next()) {
      if (q.isNull("显示名称") || (names.isEmpty() && q.text("显示名称").isEmpty())) none = true;
      names << q.text("显示名称");
    }
    if (none) continue;
    for (const QString& name : names) addNode(tree, node, "X" + name, name)->setIcon(0, itemIcon);
  }
}

void 连接收费项目树(QTreeWidget* tree, QCheckBox* selectAll) {
  property::启用子节点联动(tree);
  if (selectAll)
    on(selectAll, &QCheckBox::toggled, tree, [tree](bool ticked) { 收费项目全选(tree, ticked); });
}

void 收费项目全选(QTreeWidget* tree, bool ticked) { property::全部勾选(tree, ticked); }

勾选收费项目 读取勾选收费项目(QTreeWidget* tree) {
  勾选收费项目 out;
  for (QTreeWidgetItem* n : property::全部节点(tree)) {
    const QString key = property::节点键(n);
    if (!key.startsWith('X') || n->checkState(0) != Qt::Checked) continue;
    out.代号 << key.mid(1);
    out.名称 << n->text(0);
  }
  return out;
}

}  // namespace reports
