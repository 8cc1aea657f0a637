// Frm客户信息一览表 "客户信息一览表": the contracts of the ticked buildings
// started by a month, one row per charge standard with its price change, a
// customer filter over the report and the output of either to Excel.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class Frm客户信息一览表 : public ChildWindow {
 public:
  Frm客户信息一览表();

  void Form_Load() override;
  void cmdTJ_Click();
  void Command1_Click();  // 统计
  void Command3_Click();  // 关闭 (conditions panel)
  void Command7_Click();  // 筛选
  void Command6_Click();  // 确定 (the filter)
  void Command4_Click();  // 关闭 (the filter)
  void cmdExcel_Click();
  void cmdExcelMX_Click();

  QLabel* Label5;
  FlexGrid *Grid1 = nullptr, *Grid2 = nullptr;
  QFrame* Picture2;
  QPushButton *cmdTJ, *cmdExcel, *cmdExcelMX, *cmdExit;
  QFrame *Picture3, *Picture1, *Picture4;
  QCheckBox* Check2;
  QTreeWidget* TreeView2;
  QDateEdit* DTPicker1;
  QPushButton *Command1, *Command7, *Command3, *Command6, *Command4;
  QLineEdit* Text1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Resize();
  void Picture2_Resize();
  void 设置网格(FlexGrid* g, bool filtered = false);
  void 收尾(FlexGrid* g);
};
