/*
 * Handles the data side of scan-to-pay: it builds the request text, reads the reply and records
 * the payment, while the sending is left to the caller. 解析扫码支付回复 yields a status and a content
 * part, 解析支付内容 splits that content into a transaction, and 记录扫码支付 stores it. The two readers share
 * one convention: "|" parts a name from a quoted value.
 */
#include "collection/scan_to_pay.h"

#include <QRegularExpression>
#include <QStringList>

#include "toolkit/db/database.h"

namespace collection {

QString 扫码支付接口地址(const Database& db) {
  Query q = db.query("SELECT 值 FROM 系统设置表 WHERE 名称 = ?", {QStringLiteral("扫码支付接口URL")});
  return q.next() ? q.text(0) : QString();
}

int 扫码支付类型(const QString& 收款方式) {
  if (收款方式.contains("微信")) return 1;
  if (收款方式.contains("支付宝")) return 2;
  return 0;
}

QString 扫码支付种类(const QString& 收款方式) {
  const int t = 扫码支付类型(收款方式);
  return t == 1 ? QStringLiteral("微信") : t == 2 ? QStringLiteral("支付宝") : QString();
}

QString 商品名称(const QStringList& 开票项目) {
  // front() needs at least one element, so an empty list leaves here.
  if (开票项目.isEmpty()) return QString();
  QString name = 开票项目.front() + (开票项目.size() > 1 ? "等" : "");
  name.remove('&');
  name.remove('=');
  return name;
}

std::optional<QString> 扫码支付请求体(int 类型, const QString& 金额, const QString& 条码, const QString& 管理处代号,
                                     const QString& 商品描述, QString* 错误) {
  static const QRegularExpression amount("^[0-9]+(\\.[0-9]{1,2})?$");
  static const QRegularExpression digits("^[0-9]+$");
  const QString money = 金额.trimmed();
  const QString code = 条码.trimmed();
  if (类型 != 1 && 类型 != 2) {
    if (错误) *错误 = "请选择微信或支付宝收款方式！";
    return std::nullopt;
  }
  // The pattern alone would let "0.00" through, hence the second test; "12.345" already fails the
  // pattern.
  if (!amount.match(money).hasMatch() || Money::parseOrZero(money) <= Money()) {
    if (错误) *错误 = "支付金额必须是大于0的金额（最多两位小数）！";
    return std::nullopt;
  }
  if (!digits.match(code).hasMatch()) {
    if (错误) *错误 = "付款码必须是纯数字，请重新扫码！";
    return std::nullopt;
  }
  QString office = 管理处代号, goods = 商品描述;
  for (QString* s : {&office, &goods}) {
    s->remove('&');
    s->remove('=');
  }
  // The four texts go in with one arg() call, so a "%5" inside the office text is not taken for a
  // placeholder.
  return QString("type=%1&money=%2&txm=%3&glc=%4&spxq=%5").arg(类型).arg(money, code, office, goods);
}

扫码支付回复 解析扫码支付回复(const QString& 回复) {
  扫码支付回复 r;
  QString n = 回复;
  // Quoted values end up behind "|", all others keep ":". {"code":100,"content":{"shddh":"A1"}}
  // becomes {code:100,content:{shddh|A1}}, which gives the status "100" and the content
  // "{shddh|A1}}".
  n.replace("\":\"", "\"|\"");
  n.remove('"');
  r.规范文本 = n;
  const qsizetype at = n.indexOf("content:");
  // Without an unquoted content member the status stays empty and the result 其他.
  if (at < 0) return r;
  r.有内容 = true;
  const QString head = n.left(at);
  QString content = n.mid(at + 8);
  const qsizetype again = content.indexOf("content:");
  if (again >= 0) content = content.left(again);
  r.内容 = content;
  const qsizetype colon = head.indexOf(':');
  if (colon >= 0) {
    // The status runs from the first colon to the next one, or to the end of the head when there
    // is none.
    const qsizetype next = head.indexOf(':', colon + 1);
    r.状态 = head.mid(colon + 1, next < 0 ? -1 : next - colon - 1);
  }
  // Paid only on the bare number 100 (what follows it up to the next member,
  // a comma, is no part of it); a failure or a code to scan again is any
  // status text that holds 102 or 103.
  const QString text = r.状态;
  const qsizetype comma = r.状态.indexOf(',');
  if (comma >= 0) r.状态 = r.状态.left(comma);
  r.状态 = r.状态.trimmed();
  // 102 is tested before 103, so a status text holding both counts as failed.
  r.结果 = r.状态 == "100"             ? 扫码支付状态::已支付
           : text.contains("102") ? 扫码支付状态::支付失败
           : text.contains("103") ? 扫码支付状态::重新扫码
                                  : 扫码支付状态::其他;
  return r;
}

扫码支付交易 解析支付内容(const QString& 内容) {
  QString c = 内容;
  c.remove('{');
  c.remove('}');
  扫码支付交易 t;
  for (const QString& member : c.split(',')) {
    // "ssje|12.50" gives the amount 12.50. A member without "|" has an empty value, and unknown
    // names are skipped.
    const QStringList parts = member.split('|');
    const QString name = parts.value(0);
    const QString value = parts.size() > 1 ? parts.value(1) : QString();
    if (name == "shddh") t.商户订单号 = value;
    else if (name == "jysj") t.交易时间 = value;
    else if (name == "jyddh") t.交易订单号 = value;
    else if (name == "ssje") t.金额 = Money::parseOrZero(value.trimmed());
    else if (name == "openid") t.付款账号 = value;
  }
  return t;
}

void 记录扫码支付(const Database& db, const 扫码支付交易& 交易, const QString& 管理处代号, const QString& 支付种类,
                 const std::vector<qint64>& 勾选应收) {
  Transaction tx(db);
  // The paid amount fills both 应收金额 and 实收金额, and ZH_ID is left NULL.
  db.exec(
      "INSERT INTO 微信交易记录 (交易单号, 管理处代号, 应收金额, 实收金额, 微信号, 类型, 日期, ZH_ID, 商户订单号) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {交易.交易订单号, 管理处代号, 交易.金额.toVariant(), 交易.金额.toVariant(), 交易.付款账号, 支付种类 + "扫码支付",
       交易.交易时间, QVariant(QMetaType::fromType<qint64>()), 交易.商户订单号});
  // An error on any row undoes the INSERT too; with no ticked rows only the payment record is
  // written.
  for (qint64 id : 勾选应收) db.exec("UPDATE WYZJ SET 交易订单号 = ? WHERE ZJ_ID = ?", {交易.交易订单号, id});
  tx.commit();
}

}  // namespace collection
