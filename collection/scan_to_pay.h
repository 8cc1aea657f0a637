// Scan-to-pay at the front desk: the form-style request to the scan-to-pay
// service, the reading of its JSON reply, and the record of a payment.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace collection {

// The service's address (系统设置表 "扫码支付接口URL"); empty = scan-to-pay off.
QString 扫码支付接口地址(const Database& db);

// 1 for WeChat (the method names "微信"), 2 for Alipay ("支付宝" without
// "微信"), 0 for any other method.
int 扫码支付类型(const QString& 收款方式);
// "微信" or "支付宝" for the method; empty for any other.
QString 扫码支付种类(const QString& 收款方式);

// The goods description: the first receipt line's item, followed by "等"
// when there are more lines; "&" and "=" (which would break the form) are
// left out.
QString 商品名称(const QStringList& 开票项目);

// The request body "type=…&money=…&txm=…&glc=…&spxq=…", or nothing with
// *错误 set when the amount is not a positive amount of at most two decimals
// or the code is not all digits: the values go into the form as they are, so
// only values that cannot break it are sent.
std::optional<QString> 扫码支付请求体(int 类型, const QString& 金额, const QString& 条码, const QString& 管理处代号,
                                     const QString& 商品描述, QString* 错误);

enum class 扫码支付状态 { 已支付, 支付失败, 重新扫码, 其他 };

// The reply as the window reads it: normalised (":" between quotes becomes
// "|", quotes removed), its status and its content part.
struct 扫码支付回复 {
  QString 规范文本;
  bool 有内容 = false;
  QString 状态;
  QString 内容;
  扫码支付状态 结果 = 扫码支付状态::其他;
};
// Paid only on the whole status "100" (not "1001"); otherwise a status that
// holds "102" failed, one that holds "103" is to be scanned again, and any
// other is none of them.
扫码支付回复 解析扫码支付回复(const QString& 回复);

// The members of the content of a paid reply.
struct 扫码支付交易 {
  QString 商户订单号, 交易时间, 交易订单号, 付款账号;
  Money 金额;
};
扫码支付交易 解析支付内容(const QString& 内容);

// Records a payment: one 微信交易记录 row and the transaction order number on
// the ticked receivable rows, in one transaction.
void 记录扫码支付(const Database& db, const 扫码支付交易& 交易, const QString& 管理处代号, const QString& 支付种类,
                 const std::vector<qint64>& 勾选应收);

}  // namespace collection
