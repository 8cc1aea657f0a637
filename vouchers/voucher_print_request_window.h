// 一事一报凭证打印 (frm一事一报凭证打印): the payment request sheet of the
// expense claim whose 报销单ID the caller put into Tag, on an A4 page that
// can be dragged about, with "<" and ">" for the reason's font size and
// "打印". A new claim handed over while the window is open is built when the
// window is next activated.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"
#include "vouchers/voucher_preview.h"
#include "vouchers/voucher_print_request.h"

class frm一事一报凭证打印 : public ChildWindow {
 public:
  frm一事一报凭证打印();
  // Builds the sheet when Tag names another claim than the one shown.
  void Form_Activate();
  void Command1_Click();           // 打印
  void Command3_Click(int index);  // < and >: the reason's font size

  QWidget* Picture1;                // viewport
  vouchers::凭证预览页* Picture3;   // the page
  std::array<QPushButton*, 2> Command3{};
  QFrame* Picture2;
  QPushButton *Command1, *Command2;

  bool 已生成 = false;
  bool 拖动中 = false;
  double 拖动起点X = 0, 拖动起点Y = 0;
  double 理由字号 = 11.25;
  const vouchers::付款申请书& 申请书() const { return sheet_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void 重画();
  void 页居中();
  vouchers::付款申请书 sheet_;
  QString builtTag_;
  bool hooked_ = false;
  bool activating_ = false;
};
