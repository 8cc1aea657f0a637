// Frm楼域范围设置: a manager chooses an employee through the department and
// post tree and ticks the buildings of the employee's scope.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class Frm楼域范围设置 : public ChildWindow {
 public:
  Frm楼域范围设置();

  void Form_Load() override;

  // Shows the employee's stored rows in MSFlexGrid1.
  void DispBCYR(const QString& 工号);
  // Adds the posts of a department under its node (key "$" + code).
  void 添加岗位信息(const QString& 部门键);

  void TreeView2_NodeClick(QTreeWidgetItem* node);
  void Check1_Click();
  void Command2_Click();  // 保存
  void Command1_Click();  // 退出

  // The employee of the post node clicked last.
  const QString& 员工工号() const { return 工号_; }
  const QString& 员工姓名() const { return 姓名_; }

  std::array<QLabel*, 3> Label2{};
  QTreeWidget* TreeView2;
  QTreeWidget* TreeView1;
  QCheckBox* Check1;
  FlexGrid* MSFlexGrid1;
  QPushButton* Command2;
  QPushButton* Command1;

 private:
  void 显示部门树();
  void 生成部门树();
  void 显示管理处楼宇();
  void showError();
  QString 工号_;
  QString 姓名_;
};
