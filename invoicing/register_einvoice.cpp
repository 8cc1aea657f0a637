#include "invoicing/register_einvoice.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "invoicing/einvoice.h"
#include "toolkit/db/database.h"
#include "toolkit/net/failure_log.h"
#include "toolkit/net/senders.h"

namespace invoicing {

namespace {

// A JSON string literal of the text (quotes, backslashes and control
// characters escaped).
QString jsonText(const QString& v) {
  const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString jsonObject(std::initializer_list<std::pair<const char*, QString>> members) {
  QStringList parts;
  for (const auto& [key, value] : members) parts << jsonText(QString::fromLatin1(key)) + ":" + jsonText(value);
  return "{" + parts.join(",") + "}";
}

// A settings value as stored; empty when the row or its value is missing.
QString 设置文本(const Database& db, const char* name) {
  const 设置值 v = 读取系统设置(db, QString::fromUtf8(name));
  return v.值 ? *v.值 : QString();
}

const QString CRLF = QStringLiteral("\r\n");

}  // namespace

QString 补开请求体(const QString& 票据编号, const QString& 付款人, const QString& 税号, const QString& 客户ID,
                   const QString& 发票代码, const QString& 购方类别) {
  return jsonObject({{"orderNum", 票据编号},
                     {"title", 清理文本(付款人)},
                     {"nsrsbh", 清理文本(税号)},
                     {"cid", 客户ID},
                     {"fplxdm", 发票代码},
                     {"type", 购方类别 == QStringLiteral("个人") ? "1" : "2"}});
}

QString 查询请求体(const QString& 票据编号) {
  return jsonObject({{"pjbh", 票据编号}, {"rkdbh", QString::fromUtf8(kPC小票)}});
}

QString 回复消息(const QString& reply) {
  // The third piece at ":" of the reply without its line breaks and closing
  // braces, its quotes removed: the message of {"code":…,"msg":"…"}.
  QString cleaned = reply;
  cleaned.remove(CRLF).remove('}');
  const QStringList pieces = cleaned.split(':');
  if (pieces.size() >= 3) return QString(pieces[2]).remove('"');
  const auto members = 解析回复(reply);
  if (members && members->size() >= 2) return (*members)[1].值;
  if (members) return {};
  QString start = reply.left(200);
  start.remove('\r').remove('\n');
  return "无法识别的回复：" + start;
}

bool 查询开具成功(const QString& reply) {
  const auto members = 解析回复(reply);
  return 回复成功(reply) && members->size() >= 2 && (*members)[1].是字符串 &&
         (*members)[1].值.contains(QStringLiteral("开具成功"));
}

补开结果 全电发票补开(const Database& db, const QString& 入库单编号, const QString& 票据编号, const QString& 购方类别,
                      const QDateTime& 时间) {
  补开结果 out;
  const QString address = 设置文本(db, k全电发票PC开票接口);
  if (address.trimmed().isEmpty()) {
    out.状态 = 补开状态::未配置;
    out.消息 = "没有配置全电发票PC开票接口地址，请联系管理员！";
    return out;
  }
  const QString cid = 设置文本(db, k全电发票客户ID);
  Query q = db.query("SELECT 付款人, 税号, 发票代码 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {入库单编号, 票据编号});
  if (!q.next()) {
    out.状态 = 补开状态::无此票据;
    out.消息 = "PC小票【" + 票据编号 + "】不存在！";
    return out;
  }
  const QString body = 补开请求体(票据编号, q.text("付款人"), q.text("税号"), cid, q.text("发票代码"), 购方类别);
  // The reissue's log keeps the replies the service refused.
  net::SendOptions options;
  options.maskFields = {"cid"};
  const net::SendResult sent = 提交JSON(address, body, options);
  // Whatever came back is the reply, whatever its HTTP status; only an
  // exchange without a reply is an error of its own.
  if (!sent.complete) out.错误 = sent.error;
  out.错误已提示 = sent.shown;
  const QString reply = sent.complete ? sent.text : QString();
  if (reply.isEmpty()) {
    out.状态 = 补开状态::空回复;
    out.消息 = "全电发票请求报文返回空值！" + CRLF + "请重新补开！";
    return out;
  }
  // The log keeps the reply without its line breaks and closing braces.
  QString cleaned = reply;
  cleaned.remove(CRLF).remove('}');
  if (!回复成功(reply)) {
    // Each failure is added to the log of its second: two within one second
    // share the file and neither is lost.
    const QString path = net::logFilePath(k补开日志前缀, 时间);
    QStringList secrets;
    if (!cid.isEmpty()) secrets << cid;
    if (net::appendToLogFile(path, net::redact(net::logExcerpt(cleaned), {}, secrets) + CRLF)) out.日志 = path;
    out.状态 = 补开状态::被拒绝;
    out.消息 = "全电发票请求失败：" + 回复消息(reply) + CRLF + "请重新补开！";
    return out;
  }
  out.状态 = 补开状态::成功;
  out.消息 = "全电发票请求成功：" + 回复消息(reply);
  return out;
}

std::optional<全电发票记录> 读取全电发票号码(const Database& db, const QString& PC小票编号) {
  Query q = db.query("SELECT 票据编号, PDFURL FROM 票据 WHERE 入库单编号 = ? AND 被换票票据编号 = ? ORDER BY ID",
                     {QString::fromUtf8(k全电发票), PC小票编号});
  if (!q.next()) return std::nullopt;
  return 全电发票记录{q.text("票据编号"), q.text("PDFURL")};
}

查询结果 查询全电发票(const Database& db, const QString& PC小票编号) {
  查询结果 out;
  const QString address = 设置文本(db, k全电发票查询接口);
  if (address.trimmed().isEmpty()) {
    out.文本 = "没有配置全电发票查询接口地址，请联系管理员！";
    return out;
  }
  const QString cid = 设置文本(db, k全电发票客户ID);
  const net::SendResult sent = 提交JSON带CID(address, 查询请求体(PC小票编号), cid);
  if (!sent.complete) out.错误 = sent.error;
  out.错误已提示 = sent.shown;
  const QString reply = sent.complete ? sent.text : QString();
  if (reply.isEmpty()) {
    out.文本 = "发票查询报文返回空值！";
    return out;
  }
  if (!查询开具成功(reply)) {
    out.文本 = 回复消息(reply);
    return out;
  }
  const std::optional<全电发票记录> e = 读取全电发票号码(db, PC小票编号);
  out.已开具 = true;
  out.下载地址 = e ? e->下载地址 : QString();
  out.文本 = "发票开具成功！" + CRLF + "全电发票：" + (e ? e->票据编号 : QString()) + CRLF + "下载地址：" +
             (e ? e->下载地址 : QString());
  return out;
}

}  // namespace invoicing
