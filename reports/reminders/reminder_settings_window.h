// Frm合同提醒设置 "提醒设置": the reminder switches of the logged-in user's
// department and post.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/ui/child_window.h"

class Frm合同提醒设置 : public ChildWindow {
 public:
  Frm合同提醒设置();

  void Form_Load() override;
  void Command1_Click();  // saves the contract-expiry settings
  void Command3_Click();  // saves the overdue switch

  QGroupBox *Frame1, *Frame2;
  QCheckBox *Check3, *Check1;
  QLabel* labDJDY;
  QLineEdit* Text1;
  QPushButton *Command1, *Command3, *Command2;
};
