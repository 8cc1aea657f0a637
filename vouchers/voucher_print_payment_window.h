// 财务凭证打印 (frm财务凭证打印): the payment voucher of the expense claim
// handed over in mode "报销单" or "支付确认清单" (the window's Tag; the claim's
// 报销单ID in the "Tag" property of Command4(1)), or of every claim of a
// payment confirmation list in mode "报销支付确认" (the kind of payment,
// "现金" or "网上银行", in the "Tag" property of Command1, the ticked claims in
// 报销单ID数组, in list order), previewed sheet by sheet and printed.
// Printing stamps the claim's 凭证打印日期 once the job has gone through; a
// job that fails or is cancelled stamps nothing.
#pragma once

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/child_window.h"
#include "vouchers/voucher_preview.h"
#include "vouchers/voucher_print_payment.h"

class frm财务凭证打印 : public ChildWindow {
 public:
  frm财务凭证打印();
  // Reads the mode and the claim and shows the first sheet.
  void Form_Activate();
  void Command1_Click();           // 打印
  void Command2_Click();           // 打印设置
  void Command4_Click(int index);  // <, >, |<, >|
  void ShowCertificate();
  // Draws the sheet of page `page` on the printer and starts a new printer
  // page (the claims are stamped once the whole job has gone through).
  void PrintCertificate(Canvas& printer, int page);

  QScrollArea* 预览区;
  vouchers::凭证预览页* Picture1;
  QPushButton *Command1, *Command2, *Command3;
  std::array<QPushButton*, 4> Command4{};
  QLabel* Label1;

  int 当前页 = 0;
  int 页数 = 0;
  // Mode "报销支付确认": the claims the caller's list has ticked.
  std::vector<qint64> 报销单ID数组;
  const std::vector<vouchers::付款凭证>& 凭证() const { return claims_; }
  // The printing day (today unless a test sets it).
  QDate 打印日期;

  // Where a print job goes: the printer after its dialog (which also offers
  // a PDF file). True when the whole job was handed over.
  std::function<bool(const DrawFunction&)> 打印输出;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  std::vector<vouchers::付款凭证> claims_;
  std::vector<std::pair<int, int>> pages_;  // claim index, sheet
  // The claim of page `page` read again for its sheet; a claim gone (or its
  // department) throws the window's "not found" text.
  const vouchers::付款凭证& 页凭证(int page);
  bool activating_ = false;
};
