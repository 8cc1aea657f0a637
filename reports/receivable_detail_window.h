// frm应收明细 "应收明细表": the receivable detail report per contract and
// charge item for a range of months and the ticked buildings, with the open
// rows of one contract behind its outstanding amount, both exported to Excel.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm应收明细 : public ChildWindow {
 public:
  frm应收明细();

  void Form_Load() override;
  void cmdTJ_Click();
  void Command2_Click(int index);  // 1 统计, 2 退出 (the conditions panel)
  void 统计();
  void MSFlexGrid1_Click();
  void Command1_Click();  // "…": the open rows of the current contract
  void 欠费明细统计();
  void Command5_Click();  // hides the arrears panel
  void cmdExcel_Click();
  void Command4_Click();  // exports the arrears list

  QLabel* Label5;
  FlexGrid* MSFlexGrid1;
  QFrame* Picture1;
  QPushButton *cmdTJ, *cmdExcel, *cmdExit;
  QFrame* Picture3;
  QCheckBox *Check2, *Check3;
  QTreeWidget *TreeView2, *TreeView1;
  QDateEdit *DTPicker1, *DTPicker2;
  std::array<QPushButton*, 3> Command2{};
  QPushButton* Command1;
  QFrame* Picture4;
  QLabel* Label7;
  FlexGrid* mxGrid;
  QFrame* Picture5;
  QPushButton *Command4, *Command5;

  // The item names of the last run's columns.
  QStringList 项目名称;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString 年月(const QDateEdit* d) const;
  void Form_Resize();
  void Picture1_Resize();
  void Picture4_Resize();
  void Picture5_Resize();
};
