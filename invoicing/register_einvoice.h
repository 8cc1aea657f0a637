// Follow-up of the fully digital e-invoice of a PC receipt from the invoice
// register: the request sent again (补开) and the question whether the
// e-invoice has been issued (查询). The replies are read as JSON; nothing is
// written to the database: the e-invoice row arrives from the service.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Database;

namespace invoicing {

// Settings rows of the query service (the reissue uses k全电发票PC开票接口 and
// k全电发票客户ID of einvoice.h).
inline constexpr const char* k全电发票查询接口 = "全电发票查询接口";
// The book of e-invoices.
inline constexpr const char* k全电发票 = "全电发票";
// Start of the failure log's name of a refused reissue.
inline constexpr const char* k补开日志前缀 = "全电票补开请求失败";

// The reissue message: the front desk's request without "sydw". Buyer name
// and tax number are cleaned (清理文本); every value is a JSON string.
QString 补开请求体(const QString& 票据编号, const QString& 付款人, const QString& 税号, const QString& 客户ID,
                   const QString& 发票代码, const QString& 购方类别);
// The query message: {"pjbh":<number>,"rkdbh":"PC小票"}.
QString 查询请求体(const QString& 票据编号);

// The message text of a service reply: the second member of an object whose
// first member is its code; for a reply that is not such an object, a short
// note with the start of the reply.
QString 回复消息(const QString& reply);
// The query reports the e-invoice issued: a well-formed reply with code 0
// whose message says "开具成功".
bool 查询开具成功(const QString& reply);

enum class 补开状态 {
  成功,      // the service accepted the request
  空回复,    // no reply (the exchange failed or came back empty)
  被拒绝,    // a reply that is not an acceptance (refused or malformed)
  未配置,    // the address is not set
  无此票据,  // the PC receipt is not in the register
};
struct 补开结果 {
  补开状态 状态 = 补开状态::空回复;
  QString 消息;    // the text of the message box
  QString 日志;    // the failure log written; empty when none
  QString 错误;    // why the exchange failed (shown before the message); empty when it did not
  bool 错误已提示 = false;  // the sender has shown 错误 in its own box already
};
// Sends the request again for the PC receipt (book "PC小票", number) with
// the buyer type shown. A refused or malformed reply is logged to its own
// file (a second failure within the same second adds to the file, it never
// replaces it).
补开结果 全电发票补开(const Database& db, const QString& 入库单编号, const QString& 票据编号, const QString& 购方类别,
                      const QDateTime& 时间);

// The e-invoice recorded for a PC receipt: its number and download address
// (empty when Null); nothing when no "全电发票" row names the receipt.
struct 全电发票记录 {
  QString 票据编号, 下载地址;
};
std::optional<全电发票记录> 读取全电发票号码(const Database& db, const QString& PC小票编号);

struct 查询结果 {
  bool 已开具 = false;
  QString 文本;  // what the query panel shows
  QString 下载地址;  // of the e-invoice row looked up when issued; empty otherwise
  QString 错误;  // why the exchange failed; empty when it did not
  bool 错误已提示 = false;  // the sender has shown 错误 in its own box already
};
查询结果 查询全电发票(const Database& db, const QString& PC小票编号);

}  // namespace invoicing
