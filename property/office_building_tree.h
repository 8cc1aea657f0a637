// The office-and-building tree that the selection and setting windows share,
// the tick linkage from a node to its children, and the office locator that
// steps through a window's office list by keyword.
//
// A window keeps its own QTreeWidget and fills it with 填充管理处楼宇树: one
// root node per office (key "Q" + GYD_DH, text GYD_DH + " " + Gyd_name), each
// followed at once by its buildings (key "L" + L_ID). Keys live in the
// item's data (Qt::UserRole) of column 0. Nodes are added collapsed.
#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "toolkit/db/database.h"

class QComboBox;

namespace property {

// Where the offices of the tree come from. Every source keeps to commercial
// offices (设置管理处.商用物业 = 1).
enum class 管理处来源 {
  全部商用,      // every commercial office
  部门管理项目,  // the department's offices through 职能部门对应管理项目设置
  对应部门代号,  // the department's offices through 设置管理处.对应部门代号
  授权列表,      // the given office codes (the user's granted offices), in their order
};

struct 管理处楼宇树选项 {
  管理处来源 来源 = 管理处来源::部门管理项目;
  // The department of the two department sources (normally 当前部门编号).
  QString 部门编号;
  // With the special-audit right the department sources give every
  // commercial office.
  bool 专项审核权限 = false;
  // The offices of 授权列表, in the order to show them.
  QStringList 授权管理处;
  // Offices read from the tables are ordered by the length of GYD_DH, then
  // GYD_DH; set this to order by GYD_DH alone.
  bool 按代号排序 = false;
  // Only buildings whose L_ID is in 楼域范围列表; an empty list lets none in.
  bool 限楼域范围 = false;
  QString 楼域范围列表;
  // Building text: 楼编号 + " " + 楼宇地址 instead of 楼宇地址 alone.
  bool 显示楼编号 = false;
  // Pictures of the two levels; null icons show none.
  QIcon 管理处图标;
  QIcon 楼宇图标;
  // Check boxes on every node.
  bool 复选框 = true;
};

struct 楼宇行 {
  qint64 L_ID = 0;
  QString 楼编号;
  QString 楼宇地址;
};

struct 管理处行 {
  QString GYD_DH;
  QString Gyd_name;
  std::vector<楼宇行> 楼宇;
};

// The offices of the chosen source in their order, each with its buildings
// (terminated ones too) ordered by the length of 楼编号, 楼编号, then the
// length and text of 地址1 … 地址4.
std::vector<管理处行> 读取管理处楼宇(const Database& db, const 管理处楼宇树选项& 选项);

// Clears the tree and fills it office by office. A failure part-way (thrown
// on) leaves the nodes added so far. Filling raises no node-check event.
void 填充管理处楼宇树(QTreeWidget* 树, const Database& db, const 管理处楼宇树选项& 选项);

// The node key kept in the item ("Q01", "L12").
QString 节点键(const QTreeWidgetItem* 节点);
// The node with the key, or nullptr.
QTreeWidgetItem* 查找节点(QTreeWidget* 树, const QString& 键);
// Every node in collection order: each root followed by its descendants.
std::vector<QTreeWidgetItem*> 全部节点(QTreeWidget* 树);

// The office of a building node, read back from its parent: the code is the
// parent's key without its letter, the name the parent's text after its
// first blank.
QString 所属管理处代号(const QTreeWidgetItem* 楼宇节点);
QString 所属管理处名称(const QTreeWidgetItem* 楼宇节点);

// The ticked values in collection order: building ids of the ticked "L"
// nodes, office codes of the ticked "Q" nodes.
QStringList 勾选楼宇(QTreeWidget* 树);
QStringList 勾选管理处(QTreeWidget* 树);

// Sets a node's tick from code; raises no node-check event.
void 设置勾选(QTreeWidgetItem* 节点, bool 勾选);
// Ticks or unticks every node (the select-all box); no node-check event.
void 全部勾选(QTreeWidget* 树, bool 勾选);

// Passes a node's tick to its children: every node from its first child to
// that child's last sibling takes the node's tick. A node without children
// is left alone; the parent of a ticked building is not changed.
void 子节点联动(QTreeWidgetItem* 节点);
// The form for deeper trees: every descendant takes the node's tick.
void 子节点联动全部下级(QTreeWidgetItem* 节点);

// Runs 子节点联动 whenever the user ticks or unticks a node, then the
// window's own handler (if any). Ticks set by code through the functions
// above raise nothing.
void 启用子节点联动(QTreeWidget* 树, std::function<void(QTreeWidgetItem*)> 节点勾选 = {});

// The keyword locator over a list: a keyword box, a button whose caption is
// the idle caption ("定位", or "查找" in some windows) or "下一个" while
// stepping, and the list searched. The button's property "Tag" holds, while
// stepping, the 1-based position where the next search starts, as text.
class 管理处定位器 : public QObject {
 public:
  struct 列表接口 {
    std::function<int()> 数量;
    std::function<QString(int)> 文本;    // 0-based
    std::function<void(int)> 选中;       // 0-based; runs the window's selection handling
  };

  管理处定位器(QLineEdit* 关键字框, QPushButton* 按钮, 列表接口 列表, const QString& 空闲标题 = "定位");
  // Over a combo box: selecting an item sets its current index.
  管理处定位器(QLineEdit* 关键字框, QPushButton* 按钮, QComboBox* 列表, const QString& 空闲标题 = "定位");

  // The button was clicked (connected by the constructor).
  void 定位();
  // The keyword box was clicked: the box is emptied and the search starts
  // over at the first item (connected by the constructor).
  void 重置();

  QString 按钮标签() const;
  // The message for an empty keyword ("请输入项目关键字！" unless set).
  void 设置空关键字提示(const QString& text) { 空关键字提示_ = text; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* 关键字框_;
  QPushButton* 按钮_;
  列表接口 列表_;
  QString 空闲标题_;
  QString 空关键字提示_ = QStringLiteral("请输入项目关键字！");
};

}  // namespace property
