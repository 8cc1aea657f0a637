// frm装修退款凭证: the refund voucher of a renovation fee on screen, opened
// modally by the registration window's 凭证打印 with the voucher's values in
// its captions, and printed from there.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class frm装修退款凭证 : public ChildWindow {
 public:
  frm装修退款凭证();

  void Command1_Click();  // 打印
  void Command2_Click();  // 关闭
  // The captions as they stand, for the printout.
  std::array<QString, 12> 凭证文字() const;

  std::array<QLabel*, 12> Label1{};
  QPushButton *Command1, *Command2;
};
