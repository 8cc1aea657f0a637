// The window where departments are granted to an employee and withdrawn,
// per application scenario.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "common/department_grants.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm授权部门设置 : public ChildWindow {
 public:
  explicit frm授权部门设置(QWidget* parent = nullptr);

  void Form_Load() override;

  QLabel* Label2;
  QComboBox* Combo1;
  std::array<QLabel*, 4> Label1{};
  QLineEdit* Text1;
  QPushButton* Command4;
  QPushButton* Command7;
  QCheckBox* Check2;
  QListWidget* List2;
  QListWidget* List3;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QCheckBox* Check1;
  QTreeWidget* TreeView2;
  FlexGrid* MSFlexGrid2;
  QFrame* Picture1;
  QLabel* Label3;
  QTreeWidget* TreeView1;
  FlexGrid* MSFlexGrid1;
  QPushButton* Command5;
  QPushButton* Command6;

  // The node of a tree with the given key ("$" + department code), or nullptr.
  static QTreeWidgetItem* node(QTreeWidget* tree, const QString& key);

  // Handlers, named as the controls' events.
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Check1_Click();
  void Check2_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView2_NodeCheck(QTreeWidgetItem* node);
  void MSFlexGrid1_DblClick();
  void MSFlexGrid2_DblClick();

 private:
  void 加载部门树();
  void 添加下级部门(const QString& code);
  void 加载可授权部门树();
  void 添加可授权下级部门(const QString& code);
  void 显示部门员工(const QString& code);
  void 显示员工岗位部门(const QString& userCode);
  void 显示已授权部门(const QString& userCode);
  void 勾选下级节点(QTreeWidgetItem* node);

  void 选择员工(FlexGrid* grid, int row);
  void 设置操作按钮(bool enabled);
  void 放到Text1下方(QWidget* w);
  bool 场景已选择();
  授权应用场景 当前场景() const;
  QTreeWidgetItem* 添加节点(QTreeWidget* tree, const 部门信息& d, QTreeWidgetItem* parent);
  static QString 代号(const QString& text);
  static QString 名称(const QString& text);

  std::vector<部门信息> 部门数组;
  QIcon 图片[2];
  bool checking_ = false;  // ticks being handed down a branch
};
