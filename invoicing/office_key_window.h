// One tax key per commercial office. Nothing in the invoicing reads these
// keys; the window is kept for the offices that record one.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class frm管理处对应税控钥匙设置 : public ChildWindow {
 public:
  frm管理处对应税控钥匙设置();

  void Form_Load() override;
  void 加载开票管理处列表();
  void List1_Click();
  void Label2_Click(int index);
  void Command1_Click();
  void Command3_Click();
  void Command2_Click();

  QListWidget* List1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  std::array<QLineEdit*, 4> Text1{};
  std::array<QPushButton*, 6> Label2{};  // (4) and (5): the "清空" links
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
};
