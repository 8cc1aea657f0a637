/*
 * Builds the customer announcement once with line breaks, derives the one-line body from it, posts
 * that body to the address kept in 系统设置表 and turns the reply into a result for the caller. An
 * empty address ends the request before anything is built or sent. A reply that fails the success
 * test leads to a log record, which holds the form with line breaks.
 */
#include "platform/customer_code.h"

#include <QDateTime>

#include "platform/platform_json.h"
#include "platform/platform_lookups.h"
#include "platform/platform_reply.h"
#include "toolkit/db/database.h"
#include "toolkit/net/failure_log.h"
#include "toolkit/net/senders.h"
#include "toolkit/clock/clock.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLogPrefix = QStringLiteral("获取中台编号失败_");

QString member(const QString& key, const QString& value) { return 中台JSON成员(key, value); }

// Appends the request's record to the failure log and returns its path.
QString appendRecord(const QString& reply, const QString& url, const QString& requestForLog) {
  const QDateTime now = Clock::now();
  // File name and record text share one reading of the clock, so the two times agree.
  const QString path = net::logFilePath(kLogPrefix, now);
  QString text;
  text += "返回时间：" + now.toString("yyyy-MM-dd HH:mm:ss") + "，获取中台编号失败，\n";
  text += "接口返回值：" + net::logExcerpt(reply) + "，\n";
  text += "接口地址=" + url + "，\n";
  // The request, a line break and the record's own line end.
  text += "发送报文=" + QString(requestForLog).replace(kCrLf, "\n") + "\n\n";
  // An empty path means the record could not be written, so a failed request may come back with
  // 日志文件 empty.
  return net::appendToLogFile(path, text) ? path : QString();
}

}  // namespace

获取中台编号报文 生成获取中台编号报文(const QString& 客户编号, const QString& 中台编号,
                                    const QString& 客户名称, const QString& 项目编号) {
  const QStringList inner = {
      member("companyCode", 中台编号), member("companyName", 客户名称),
      member("projectCode", 项目编号), member("buildingCode", {}),
      member("buildingArea", {}),      member("industry", {}),
  };
  获取中台编号报文 m;
  m.日志 = "{" + kCrLf + member("companyId", 客户编号) + "," + kCrLf + "\"data\":{" + kCrLf +
           inner.join("," + kCrLf) + kCrLf + "}" + kCrLf + "}";
  // Only layout breaks go here: member() has already dropped CR LF pairs inside the values and
  // escaped other control characters. Deriving one form from the other keeps the logged members
  // identical to those sent.
  m.发送 = QString(m.日志).remove(kCrLf);
  return m;
}

QString 中台客户编号接口地址(const Database& db) {
  return dbvalue::text(db.scalar("SELECT 值 FROM 系统设置表 WHERE 名称 = ?",
                                 {QStringLiteral("TORVANE客户ID中间接口")}));
}

中台编号请求结果 获取中台编号(const Database& db, const QString& 管理处代号, const QString& 客户编号,
                            const QString& 客户名称, const QString& 中台编号, int timeoutSeconds) {
  中台编号请求结果 r;
  r.地址 = 中台客户编号接口地址(db);
  if (r.地址.isEmpty()) {
    r.结果 = 中台编号结果::未配置地址;
    return r;
  }
  const 获取中台编号报文 m = 生成获取中台编号报文(客户编号, 中台编号, 客户名称, 读取管理处项目编号(db, 管理处代号));

  // The request writes its own record of a failure, and only that one.
  net::SendOptions options;
  options.timeoutSeconds = timeoutSeconds;
  const net::SendResult reply = 提交XML(r.地址, m.发送, options);
  r.状态 = reply.status;
  r.返回 = reply.text;
  r.无回复 = !reply.complete;
  // A complete but refused reply leaves 错误 empty; a missing one gets a text even when the sender
  // gave none.
  if (r.无回复) r.错误 = reply.error.isEmpty() ? QStringLiteral("没有收到中台的回复") : reply.error;
  r.错误已提示 = reply.shown;
  if (中台编号回复成功(reply)) {
    r.结果 = 中台编号结果::成功;
    return r;
  }
  r.结果 = 中台编号结果::失败;
  r.日志文件 = appendRecord(reply.text, r.地址, m.日志);
  return r;
}
