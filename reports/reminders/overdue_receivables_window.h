// frm应收帐款到期提醒 "应收帐款到期提醒": the open receivables of the ticked
// charge items billed before each item's cut-off month, per office, contract
// and item, with the rows behind a line in a detail pane. Opened at login
// (tag "1") it ticks every item and lists them each time it becomes the
// active window.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

#include "reports/reminders/overdue_receivables.h"
#include "reports/reminders/reminder_activation.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm应收帐款到期提醒 : public ChildWindow {
 public:
  frm应收帐款到期提醒();

  void Form_Load() override;
  void Form_Activate();
  void Command1_Click();  // 统计
  void Command2_Click();  // 输出EXCEL
  void MSFlexGrid1_Click();
  void Command4_Click();  // "…": the detail pane
  void Command5_Click();  // hides the detail pane

  QTreeWidget* TreeView1;
  QCheckBox* Check3;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
  QLabel* Label5;
  FlexGrid *MSFlexGrid1, *MSFlexGrid2;
  QFrame* Picture2;

  // The item settings read when the window loaded.
  std::vector<reports::欠费提醒项目> 欠费提醒项目;
  // The list's lines, one per data row of MSFlexGrid1.
  std::vector<reports::欠费提醒行> 列表行;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString 楼域范围列表_;
  激活运行器 activation_;
};
