// The front desk's push of a recorded collection to the middle platform and
// the retry button 数据重新推送.
#include "collection/front_desk_window.h"
#include "common/session.h"
#include "invoicing/front_desk_push.h"
#include "toolkit/ui/msgbox.h"

namespace {

const QString T = QStringLiteral("系统提示");
const QString CRLF = QStringLiteral("\r\n");

// Pushes the receipt's rows; on a missing endpoint or a failed exchange the
// reason is shown first. True when the platform accepted them.
bool 推送(const QString& 入库单编号, const QString& 发票号码) {
  const 账单推送结果 r = invoicing::前台收款数据推送(数据库连接, 入库单编号, 发票号码);
  if (!r.提示().isEmpty()) MsgBox(r.提示(), vbInformation, T);
  else if (!r.发送错误().isEmpty()) MsgBox(r.发送错误());
  return r.成功();
}

}  // namespace

void Frm前台收款处理::收款后推送(const QString& 入库单编号, const QString& 发票号码, 推送提示方式 方式) {
  推送入库单编号 = 入库单编号;
  推送发票号码 = 发票号码;
  const QString 完成 = QStringLiteral("收款处理完成！");
  const bool 确定 = 方式 == 推送提示方式::收款确定;
  const bool 静默 = 方式 == 推送提示方式::自定义票据;
  auto 提示 = [&](const QString& 结果) { return 确定 ? 结果 + CRLF + 完成 : 完成 + CRLF + 结果; };
  const QString 未推送 = 未推送提示.isEmpty() ? 完成 : 未推送提示;
  未推送提示.clear();
  if (Option3[1]->isChecked()) {
    // A printed receipt leaves the retry button as it was.
    if (方式 == 推送提示方式::收款确定) Command17->setEnabled(false);
    if (!静默) MsgBox(提示("客户停车收费不推送收款数据！"), vbInformation, T);
    return;
  }
  if (入库单编号.isEmpty() && 发票号码.isEmpty()) {
    if (!静默) MsgBox(提示("无票据编号，不推送收款数据！"), vbInformation, T);
    return;
  }
  if (!中台推送开关) {
    if (!静默) MsgBox(未推送, vbInformation, T);
    return;
  }
  const bool ok = 推送(入库单编号, 发票号码);
  Command17->setEnabled(!ok);
  if (!ok && 确定) Command1->setEnabled(false);
  MsgBox(提示(ok ? "收款数据推送成功！" : "收款数据推送失败，请重新推送！"), vbInformation, T);
}

void Frm前台收款处理::Command17_Click() {
  if (推送入库单编号.isEmpty() && 推送发票号码.isEmpty()) {
    MsgBox("无票据编号，不能推送收款数据！", vbInformation, T);
    return;
  }
  const bool ok = 推送(推送入库单编号, 推送发票号码);
  Command17->setEnabled(!ok);
  MsgBox(ok ? "收款数据重新推送成功！" : "收款数据重新推送失败，请重新推送！", vbInformation, T);
}
