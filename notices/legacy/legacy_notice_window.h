// The older notice window frm收款通知打印, reached only through the hidden
// menu item 付款通知单 of 收费管理. It is the payment-notice window with the
// older ways (通知窗口方式): layouts from <format>Print.INI and <format>.INI
// only, no detail-line fields and no payment date, parking notices, a
// building's notices by the address their 座落 holds, the first notice shown
// as soon as the list is filled, the detail footer saved with 保存格式, and
// lease notices that bill every open row of the format's items up to the end
// of the print window, arrears included.
#pragma once

#include "notices/payment_notice_window.h"

inline const QString k收款通知打印窗口 = QStringLiteral("frm收款通知打印");

class frm收款通知打印 : public frm付款通知单打印 {
 public:
  explicit frm收款通知打印(QWidget* parent = nullptr);

  QPushButton* Command1;  // 选择全部客户 / 全部不选
  QLabel* Label5;          // 付费通知书费用清单 (the detail list's title)
  QLabel* Label6;          // the payer line under it

  void Command1_Click();
  void Command2_Click() override;
  void MSFlexGrid1_Click() override;
  bool 筛选条件有效() override;
  // A building, the two contract groups and a contract, each its own picture.
  QIcon 合同树图片(int position) const override;
  // A garage and a parking registration, each its own picture.
  QIcon 车主树图片(int position) const override;

  // The notices of the ticked contracts (the walk of 通知单生成).
  void 租赁生成(const QString& P, const notices::项目筛选& items);
};
