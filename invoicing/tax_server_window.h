// The invoicing server and taxpayer row: where the tax-control server is and
// who the seller of the invoices is.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class frm开票服务器及纳税人设置 : public ChildWindow {
 public:
  frm开票服务器及纳税人设置();

  void Form_Load() override;
  void 读取开票服务器及纳税人设置();
  void Command1_Click();
  void Command2_Click();

  std::array<QLineEdit*, 6> Text1{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};
