/*
 * Reads offices and their buildings from the database, shows them as a two-level tree and tells
 * user ticks apart from ticks set by code. A key's first letter marks the level, Q for an office
 * and L for a building, and the functions that read ticks back depend on it. Setting a tick from
 * code raises a silent count on the tree, which the itemChanged handler checks before it links
 * children or calls the window. The locator shares none of this and works on a list through three
 * callbacks.
 */
#include "property/office_building_tree.h"

#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QSignalBlocker>

#include "common/office_list.h"
#include "common/office_locator.h"
#include "property/property_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"

namespace property {

namespace {

constexpr int kKeyRole = Qt::UserRole;
// The tick a node had when last seen, to tell a tick change from a text change.
constexpr int kLastTickRole = Qt::UserRole + 1;
// Tree property: ticks are being set by code, raise no node-check event.
constexpr const char* kSilent = "ql_silent_ticks";

// A count, not a flag, so scopes can nest: a setTick inside a longer silent stretch goes from 1 to
// 2 and back to 1. The destructor lowers it on an exception too. A node outside a tree gives a
// null tree, and nothing is counted.
struct Silent {
  QTreeWidget* tree;
  explicit Silent(QTreeWidget* t) : tree(t) {
    if (tree) tree->setProperty(kSilent, tree->property(kSilent).toInt() + 1);
  }
  ~Silent() {
    if (tree) tree->setProperty(kSilent, tree->property(kSilent).toInt() - 1);
  }
};

void setTick(QTreeWidgetItem* node, bool on) {
  Silent s(node->treeWidget());
  const Qt::CheckState st = on ? Qt::Checked : Qt::Unchecked;
  node->setData(0, kLastTickRole, int(st));
  node->setCheckState(0, st);
}

// NULL counts as an empty string of length 0, so it sorts first whichever way the database orders
// NULLs.
QString lengthOf(const Dialect& d, const QString& column) {
  return d.length("COALESCE(" + column + ", '')");
}

std::vector<管理处信息> readOffices(const Database& db, const 管理处楼宇树选项& o) {
  const Dialect& d = db.dialect();
  const QString order = o.按代号排序 ? QString(" ORDER BY GYD_DH")
                                    : QString(" ORDER BY %1, GYD_DH").arg(d.length("GYD_DH"));
  std::vector<管理处信息> out;
  auto read = [&](Query q) {
    while (q.next()) out.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  };
  // The audit right widens only the two department sources; 授权列表 keeps to the codes given.
  const bool all = o.来源 == 管理处来源::全部商用 ||
                   (o.专项审核权限 && (o.来源 == 管理处来源::部门管理项目 || o.来源 == 管理处来源::对应部门代号));
  if (all) {
    read(db.query("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 1" + order));
  } else if (o.来源 == 管理处来源::部门管理项目) {
    if (o.按代号排序) {
      read(db.query("SELECT 设置管理处.GYD_DH, 设置管理处.GYD_Name FROM 设置管理处 "
                    "INNER JOIN 职能部门对应管理项目设置 ON 设置管理处.GYD_DH = 职能部门对应管理项目设置.管理处代号 "
                    "WHERE 职能部门对应管理项目设置.职能部门编号 = ? AND 职能部门对应管理项目设置.终止日期 IS NULL "
                    "AND 设置管理处.商用物业 = 1 ORDER BY 设置管理处.GYD_DH",
                    {o.部门编号}));
    } else {
      // This branch is reached only without the audit right, hence the false.
      out = 读取部门管理处(db, o.部门编号, false);
    }
  } else if (o.来源 == 管理处来源::对应部门代号) {
    read(db.query("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 1 AND 对应部门代号 = ?" + order,
                  {o.部门编号}));
  } else {
    // The granted offices in the list's order, those that are commercial.
    if (o.授权管理处.isEmpty()) return out;
    // One placeholder per code: two codes give IN (?, ?). The empty list has returned already, as
    // IN () is not valid in standard SQL.
    QStringList marks;
    QVariantList params;
    for (const QString& code : o.授权管理处) {
      marks << "?";
      params << code;
    }
    QHash<QString, QString> names;
    Query q = db.query("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 1 AND GYD_DH IN (" +
                           marks.join(", ") + ")",
                       params);
    while (q.next()) names.insert(q.text("GYD_DH"), q.text("GYD_Name"));
    // The IN query promises no order, so the list is walked again: codes that are unknown or not
    // commercial drop out, and a repeated code shows twice.
    for (const QString& code : o.授权管理处)
      if (names.contains(code)) out.push_back({code, names.value(code)});
  }
  return out;
}

std::vector<楼宇行> readBuildings(const Database& db, const QString& office, const 管理处楼宇树选项& o) {
  const Dialect& d = db.dialect();
  QString sql = "SELECT L_ID, 楼编号, " + 楼宇地址SQL() + " AS 楼宇地址 FROM 楼表 WHERE 管理处 = ?";
  QVariantList params{office};
  if (o.限楼域范围) {
    const Condition c = 楼域范围条件("L_ID", o.楼域范围列表);
    sql += " AND " + c.sql;
    params += c.params;
  }
  QStringList order;
  // Length before text sorts numbers held as text naturally: 2, 9, 10 rather than 10, 2, 9. L_ID
  // settles what is left equal, so the order is repeatable.
  for (const QString& col : {QString("楼编号"), QString("地址1"), QString("地址2"), QString("地址3"), QString("地址4")})
    order << lengthOf(d, col) << "COALESCE(" + col + ", '')";
  sql += " ORDER BY " + order.join(", ") + ", L_ID";
  std::vector<楼宇行> out;
  Query q = db.query(sql, params);
  while (q.next()) out.push_back({q.integer("L_ID"), q.text("楼编号"), q.text("楼宇地址")});
  return out;
}

QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text,
                         const QIcon& icon, bool checkable) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, text);
  item->setData(0, kKeyRole, key);
  if (!icon.isNull()) item->setIcon(0, icon);
  if (checkable) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The starting tick is stored so that a first change of text is not taken for a tick by the
    // itemChanged handler.
    item->setData(0, kLastTickRole, int(Qt::Unchecked));
    item->setCheckState(0, Qt::Unchecked);
  }
  item->setExpanded(false);
  return item;
}

void collect(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& out) {
  out.push_back(node);
  for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), out);
}

QStringList ticked(QTreeWidget* tree, QChar letter) {
  QStringList out;
  for (QTreeWidgetItem* n : 全部节点(tree)) {
    const QString key = 节点键(n);
    if (n->checkState(0) == Qt::Checked && key.startsWith(letter)) out << key.mid(1);
  }
  return out;
}

}  // namespace

std::vector<管理处行> 读取管理处楼宇(const Database& db, const 管理处楼宇树选项& o) {
  std::vector<管理处行> out;
  for (const 管理处信息& office : readOffices(db, o))
    out.push_back({office.GYD_DH, office.Gyd_name, readBuildings(db, office.GYD_DH, o)});
  return out;
}

void 填充管理处楼宇树(QTreeWidget* tree, const Database& db, const 管理处楼宇树选项& o) {
  Silent s(tree);
  // The tree is emptied before the first query, so a failed read of the offices leaves it empty.
  tree->clear();
  // Each office is followed at once by its buildings, so a failure part-way
  // keeps what was added before it.
  for (const 管理处信息& office : readOffices(db, o)) {
    QTreeWidgetItem* q =
        addNode(tree, nullptr, "Q" + office.GYD_DH, office.GYD_DH + " " + office.Gyd_name, o.管理处图标, o.复选框);
    for (const 楼宇行& b : readBuildings(db, office.GYD_DH, o)) {
      const QString text = o.显示楼编号 ? b.楼编号 + " " + b.楼宇地址 : b.楼宇地址;
      addNode(tree, q, "L" + QString::number(b.L_ID), text, o.楼宇图标, o.复选框);
    }
  }
}

QString 节点键(const QTreeWidgetItem* n) { return n ? n->data(0, kKeyRole).toString() : QString(); }

QTreeWidgetItem* 查找节点(QTreeWidget* tree, const QString& key) {
  for (QTreeWidgetItem* n : 全部节点(tree))
    if (节点键(n) == key) return n;
  return nullptr;
}

std::vector<QTreeWidgetItem*> 全部节点(QTreeWidget* tree) {
  std::vector<QTreeWidgetItem*> out;
  if (!tree) return out;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) collect(tree->topLevelItem(i), out);
  return out;
}

QString 所属管理处代号(const QTreeWidgetItem* b) {
  return b && b->parent() ? 节点键(b->parent()).mid(1) : QString();
}

QString 所属管理处名称(const QTreeWidgetItem* b) {
  if (!b || !b->parent()) return {};
  const QString text = b->parent()->text(0);
  // Cutting at the first blank keeps blanks inside the name: 01 East Court gives East Court. It
  // relies on codes without blanks.
  const int blank = text.indexOf(' ');
  return blank < 0 ? QString() : text.mid(blank + 1);
}

QStringList 勾选楼宇(QTreeWidget* tree) { return ticked(tree, 'L'); }
QStringList 勾选管理处(QTreeWidget* tree) { return ticked(tree, 'Q'); }

void 设置勾选(QTreeWidgetItem* node, bool on) {
  if (node) setTick(node, on);
}

void 全部勾选(QTreeWidget* tree, bool on) {
  for (QTreeWidgetItem* n : 全部节点(tree)) setTick(n, on);
}

void 子节点联动(QTreeWidgetItem* node) {
  if (!node || node->childCount() == 0) return;
  // The children are the consecutive nodes from the first child to its last
  // sibling; only they take the tick, not the next office's nodes.
  const bool on = node->checkState(0) == Qt::Checked;
  for (int i = 0; i < node->childCount(); ++i) setTick(node->child(i), on);
}

void 子节点联动全部下级(QTreeWidgetItem* node) {
  if (!node) return;
  const bool on = node->checkState(0) == Qt::Checked;
  for (int i = 0; i < node->childCount(); ++i) {
    setTick(node->child(i), on);
    子节点联动全部下级(node->child(i));
  }
}

// Qt raises itemChanged for text, icon and data changes as well, so a tick is recognised by
// comparing it with the one last stored.
void 启用子节点联动(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> handler) {
  on(tree, &QTreeWidget::itemChanged, tree, [tree, handler](QTreeWidgetItem* item, int column) {
    if (column != 0 || !item || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    const int now = int(item->checkState(0));
    const QVariant last = item->data(0, kLastTickRole);
    if (last.isValid() && last.toInt() == now) return;  // a text or icon change
    {
      // This scope ends before the count is tested below; otherwise each user tick would pass for
      // one set by code. The write raises itemChanged again, and that nested call stops at the
      // comparison above.
      Silent s(tree);
      item->setData(0, kLastTickRole, now);
    }
    if (tree->property(kSilent).toInt() > 0) return;  // set by code
    // Children are set first, silently, so the window's handler runs once per click and finds them
    // already in step.
    子节点联动(item);
    if (handler) handler(item);
  });
}

// ---- locator --------------------------------------------------------------

管理处定位器::管理处定位器(QLineEdit* box, QPushButton* button, 列表接口 list, const QString& idle)
    : QObject(button), 关键字框_(box), 按钮_(button), 列表_(std::move(list)), 空闲标题_(idle) {
  // The button is this object's parent, so the locator is deleted with it.
  按钮_->setText(空闲标题_);
  on(按钮_, &QPushButton::clicked, this, [this](bool) { 定位(); });
  关键字框_->installEventFilter(this);
}

// The callbacks hold the combo box by pointer, so it must live as long as they are used.
// setCurrentIndex signals only a real change: finding the item already current runs no selection
// handling.
管理处定位器::管理处定位器(QLineEdit* box, QPushButton* button, QComboBox* combo, const QString& idle)
    : 管理处定位器(box, button,
                  列表接口{[combo] { return combo->count(); }, [combo](int i) { return combo->itemText(i); },
                           [combo](int i) { combo->setCurrentIndex(i); }},
                  idle) {}

QString 管理处定位器::按钮标签() const { return 按钮_->property("Tag").toString(); }

void 管理处定位器::定位() {
  const int k = 定位下一个(列表_.数量(), 列表_.文本, 按钮_, 关键字框_, "系统提示", 空闲标题_, 空关键字提示_);
  if (k >= 0) 列表_.选中(k);
}

void 管理处定位器::重置() {
  关键字框_->clear();
  按钮_->setText(空闲标题_);
}

bool 管理处定位器::eventFilter(QObject* watched, QEvent* event) {
  // The press is not consumed, so the box still gets focus and cursor. Entering it by keyboard
  // does not reset.
  if (watched == 关键字框_ && event->type() == QEvent::MouseButtonPress) 重置();
  return QObject::eventFilter(watched, event);
}

}  // namespace property
