// frm应收帐款统计 "应收帐款综合统计": receivable (or collected) totals of a
// range of billing months per charge item, per office, building or
// contract. No menu item opens it; it is registered by name.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm应收帐款统计 : public ChildWindow {
 public:
  frm应收帐款统计();

  void Form_Load() override;
  void Option1_Click();
  void Option2_Click(int index);
  void Command1_Click();  // 统计
  void Command5_Click();  // 输出至Excel
  void Command6_Click();  // 隐藏条件 / 显示条件
  void Form_Resize();
  // Gives every node under `node` of the office tree, to the last level,
  // the node's tick.
  void 子节点联动(QTreeWidgetItem* node);

  QWidget* Picture2;
  QGroupBox *Frame1, *Frame2, *Frame3;
  std::array<QRadioButton*, 3> Option1{};
  std::array<QRadioButton*, 2> Option2{};
  QTreeWidget *TreeView1, *TreeView2;
  QCheckBox *Check1, *Check2, *Check3, *Check5, *Check6, *Check7;
  QListWidget *List1, *List2;
  QLabel *Label1, *Label2;
  QDateEdit *DTPicker1, *DTPicker2;
  QWidget* Picture4;
  QPushButton *Command6, *Command1, *Command5, *Command4;
  FlexGrid* MSFlexGrid1;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void 节点勾选(QTreeWidgetItem* item);
  bool 联动中_ = false;
};
