// 收费通知单格式对应收费项目设置: the notice formats of each kind (by display
// name or by charge-item code), the charge items each format covers with
// their 显示明细 mark, and the departments that use a format.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "notices/notice_formats.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tick_pictures.h"

namespace notices {
inline const QString k格式项目窗口 = QStringLiteral("frm收费通知单格式对应收费项目设置");
}  // namespace notices

class frm收费通知单格式对应收费项目设置 : public ChildWindow {
 public:
  explicit frm收费通知单格式对应收费项目设置(QWidget* parent = nullptr);
  void Form_Load() override;

  QLabel* Label1;
  QListWidget* List1;
  QLineEdit* Text1;
  QCheckBox* Check1;
  QPushButton *Command1, *Command2, *Command3;
  QLabel* Label2;
  FlexGrid* MSFlexGrid1;
  勾选图片 明细图片;  // Image1, Image2: the unticked and the ticked 显示明细 mark (hidden)
  QComboBox* Combo1;
  QPushButton *Command4, *Command5, *Command7, *Command6;
  QFrame* Picture1;
  QLabel* Label3;
  FlexGrid* MSFlexGrid2;
  QLabel *Label4, *Label5;
  QLineEdit *Text2, *Text3;
  QPushButton* Command12;
  QTreeWidget* TreeView2;
  QPushButton *Command8, *Command9, *Command10, *Command11;

  void 初始化部门树();
  void Check1_Click();
  void List1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void MSFlexGrid1_Click();
  void Combo1_Click();
  void Command4_Click();
  void Command5_Click();
  void Command7_Click();
  void 显示使用部门();
  void Command12_Click();
  void TreeView2_NodeClick(QTreeWidgetItem* node);
  void MSFlexGrid2_Click();
  void Command8_Click();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Command6_Click();

  int 标记行() const { return 标记行_; }
  // The folder of the layout files (the data folder unless a test sets it).

 private:
  // Whether a row's 显示明细 cell shows the unticked mark (a cell without a
  // mark is not unticked), and the mark a row is given.
  bool 明细未选(int row) const;
  void 设置明细标记(int row, bool detail);
  void buildUi();
  void 清空项目表(bool withNewRow);
  void 放置Combo();
  void 项目列点击(int row);
  void 无格式状态();
  qint64 当前格式ID() const;
  bool 按显示名() const { return Check1->isChecked(); }
  void 报告错误(const std::exception& e);
  int 标记行_ = 0;
  bool 加载中_ = false;
};
