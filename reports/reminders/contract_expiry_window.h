// frm合同到期提醒 "合同到期提醒": running contracts of the ticked buildings
// ending within a number of days or between two dates, per office. Opened at
// login with the days ahead in its tag, it ticks every building and lists
// them each time it becomes the active window.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "reports/reminders/reminder_activation.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm合同到期提醒 : public ChildWindow {
 public:
  frm合同到期提醒();

  void Form_Load() override;
  void Form_Activate();
  void Check1_Click();
  void Command1_Click();  // 统计
  void Command2_Click();  // 输出EXCEL

  std::array<QLineEdit*, 1> Text1{};
  QDateEdit *DTPicker1, *DTPicker2;
  QCheckBox* Check1;
  QTreeWidget* TreeView2;
  QLabel* Label5;
  FlexGrid* MSFlexGrid1;
  QPushButton *Command1, *Command2, *Command3;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  激活运行器 activation_;
};
