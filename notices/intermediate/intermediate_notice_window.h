// The intermediate notice window frmPrint收款通知打印 (caption 付费通知单打印),
// opened by its name only. It is the payment-notice window with other ways
// (通知窗口方式): the department's formats only (every format with the
// special-audit right), layouts from <format>Print.INI and <format>.INI only,
// lease and parking notices, a building's notices by the address their 座落
// holds, no payment date, and no question before generating. The contract
// filter reads the due charge standards only with 本月应打印客户 ticked;
// lease notices bill from those of the last such filter (a run before any
// fails), each standard's item from the notice month to the end of its window;
// a zero total still makes a notice, which the list click then refuses to
// draw while the page buttons draw it. 显示明细 has no action of its own; the
// list click keeps the preview's zoom; a generation that fails leaves the
// status text and the notice list as they were. The preview places its page
// itself, with its own scroll bars; the printer's status panel is the widest.
//
// Its controls stand where the window's design puts them (twips): the tab
// strip with the three panes on the left, the preview box beside it, the
// command bar along the bottom; a resize moves only the tab strip's height,
// the preview box and the panes' heights.
#pragma once

#include "notices/payment_notice_window.h"

inline const QString k付费通知单打印窗口 = QStringLiteral("frmPrint收款通知打印");

class frmPrint收款通知打印 : public frm付款通知单打印 {
 public:
  explicit frmPrint收款通知打印(QWidget* parent = nullptr);

  // The borderless box holding the two pane-toggle buttons at one place.
  QWidget* Picture6 = nullptr;
  // The tab strip's place: TabStrip1 along its top, the panes over it.
  QWidget* 左栏 = nullptr;

  // The window's resize: each step on its own, a step that would give a
  // negative size skipped.
  void Form_Resize();
  void Command29_Click();
  void Command28_Click();

 protected:
  // Its frame has no control box and no minimise button: 退出 closes it.
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void 摆放顶栏();
};
