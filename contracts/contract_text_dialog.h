// The dialog 合同打印: the contract shown in the contract window written into
// a Word document from a template, which then opens in the desktop's word
// processor for the user to read, change, save and print.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class frm合同打印 : public ChildWindow {
 public:
  explicit frm合同打印(QWidget* parent = nullptr);

  void Form_Load() override;

  std::array<QLabel*, 2> Label1{};
  std::array<QLineEdit*, 2> Text1{};  // 0: the template, 1: the output file
  QPushButton* Command2;              // browse for the template
  QPushButton* Command3;              // store the template path
  QPushButton* Command4;              // browse for the output file
  QPushButton* Command1;              // 确定
  QPushButton* Command5;              // 退出
  QLabel* Label2;

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
};
