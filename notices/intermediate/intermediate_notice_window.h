// The intermediate notice window frmPrint收款通知打印 (caption 付费通知单打印),
// opened by its name only. It is the payment-notice window with other ways
// (通知窗口方式): the department's formats only (every format with the
// special-audit right), layouts from <format>Print.INI and <format>.INI only,
// lease and parking notices, a building's notices by the address their 座落
// holds, no payment date, and no question before generating. Lease notices bill each
// due charge standard's item from the notice month to the end of its window;
// a zero total still makes a notice, which the list click then refuses to
// draw while the page buttons draw it. 显示明细 has no action of its own; the
// list click keeps the preview's zoom; a generation that fails leaves the
// status text and the notice list as they were. The preview places its page
// itself, with its own scroll bars; the printer's status panel is the widest.
#pragma once

#include "notices/payment_notice_window.h"

inline const QString k付费通知单打印窗口 = QStringLiteral("frmPrint收款通知打印");

class frmPrint收款通知打印 : public frm付款通知单打印 {
 public:
  explicit frmPrint收款通知打印(QWidget* parent = nullptr);

 protected:
  // Its frame has no control box and no minimise button: 退出 closes it.
  void showEvent(QShowEvent* e) override;
};
