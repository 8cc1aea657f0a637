/*
 * Builds the bill message from receivable rows, posts it to the endpoint stored in 系统设置表 and turns
 * the reply into a 账单推送结果. 应收数据推送 runs the whole path: check the endpoint, build objects with
 * 应收推送对象, render them with 生成推送数据报文, then send. 发送推送数据报文 takes a finished message, so other pushes
 * can use it without the row lookups. No state is kept between calls; the log file is the only
 * trace a failed push leaves here.
 */
#include "platform/bill_push.h"

#include <QDateTime>
#include <QRegularExpression>

#include "platform/platform_json.h"
#include "platform/platform_lookups.h"
#include "platform/platform_reply.h"
#include "toolkit/db/database.h"
#include "toolkit/net/failure_log.h"
#include "toolkit/net/senders.h"
#include "toolkit/clock/clock.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Each value is escaped and quoted by 中台JSON字符串, but the key is written as given. An empty list
// yields empty brackets, so the member is still present.
QString stringArray(const QString& key, const QStringList& values) {
  QStringList quoted;
  for (const QString& v : values) quoted << 中台JSON字符串(v);
  return "\"" + key + "\":[" + quoted.join(",") + "]";
}

QString objectText(const 账单推送对象& o) {
  // The fifteen members both forms begin with.
  QStringList members = {
      中台JSON成员("billId", o.billId),
      中台JSON成员("billMonth", o.billMonth),
      中台JSON成员("feeType", o.feeType),
      中台JSON成员("payDate", o.payDate),
      中台JSON成员("receivableDate", o.receivableDate),
      中台JSON成员("payWay", o.payWay),
      中台JSON成员("lastNum", o.lastNum),
      中台JSON成员("nowNum", o.nowNum),
      中台JSON成员("powerNum", o.powerNum),
      中台JSON成员("unitPrice", o.unitPrice),
      中台JSON成员("sumNum", o.sumNum),
      中台JSON成员("money", o.money),
      中台JSON成员("ctbMoney", o.ctbMoney),
      中台JSON成员("fixedMoney", o.fixedMoney),
      中台JSON成员("meterType", o.meterType),
  };
  // The member order is part of the format, so the two forms are spelled out separately. Counting
  // the shared members, the parking form has 15 + 4 + 2 = 21 and the other 15 + 6 + 2 = 23.
  if (o.停车形式)
    members << 中台JSON成员("projectName", o.projectName) << 中台JSON成员("projectId", o.projectId)
            << 中台JSON成员("companyName", o.companyName) << 中台JSON成员("companyId", o.companyId);
  else
    members << 中台JSON成员("companyName", o.companyName) << 中台JSON成员("companyId", o.companyId)
            << (o.buildingArea原样 ? "\"buildingArea\":[" + o.buildingArea.value(0) + "]"
                                   : stringArray("buildingArea", o.buildingArea))
            << 中台JSON成员("projectName", o.projectName)
            << 中台JSON成员("projectId", o.projectId) << 中台JSON成员("buildingCode", o.buildingCode);
  // The + binds tighter than <<, so the key and its bare word are appended as one member; as two
  // list entries they would be joined with a comma between them.
  members << 中台JSON成员("remark", o.remark) << QStringLiteral("\"deleted\":") + (o.deleted ? "True" : "False");
  return "{" + kCrLf + members.join(",") + kCrLf + "}";
}

// The record of a failed push, appended to the office's log; the path
// written, or empty when it could not be written.
QString appendRecord(const QString& prefix, const QString& label, const QString& reply, const QString& url,
                     const QString& messageForLog) {
  // The clock is read once, so the file name and the time inside the record agree.
  const QDateTime now = Clock::now();
  const QString path = net::logFilePath(prefix, now);
  QString text;
  text += "返回时间：" + now.toString("yyyy-MM-dd HH:mm:ss") + "，" + label + "\n";
  text += "接口返回值：" + net::logExcerpt(reply) + "，\n";
  text += "接口地址=" + url + "，\n";
  // Works on a copy with plain line feeds, matching the line ends of the rest of the record.
  text += "推送数据报文=" + QString(messageForLog).replace(kCrLf, "\n") + "\n\n";
  return net::appendToLogFile(path, text) ? path : QString();
}

}  // namespace

推送数据报文 生成推送数据报文(const std::vector<账单推送对象>& objects, bool 前导换行, bool 结尾换行) {
  QStringList texts;
  for (const 账单推送对象& o : objects) texts << objectText(o);
  推送数据报文 m;
  m.日志 = (前导换行 ? kCrLf : QString()) + texts.join("," + kCrLf) + (结尾换行 ? kCrLf : QString());
  // The sent body is derived from the log form, so the two cannot drift apart. With no objects the
  // log form holds at most line breaks and the body is empty.
  m.发送 = QString(m.日志).remove(kCrLf);
  return m;
}

QStringList 座落单元(const QString& 座落) {
  // Splitting an empty string would give one empty name instead of none.
  if (座落.isEmpty()) return {};
  const qsizetype close = 座落.indexOf(u']');
  // For "[A]1，2，[B]3" this leaves "1，2，[B]3"; removing "[B]" and splitting gives 1, 2 and 3.
  // Without "]" the index is -1, so mid(0) keeps everything.
  QString units = 座落.mid(close + 1);  // the whole text without "]"
  static const QRegularExpression building(QStringLiteral("\\[[^\\]]*\\]"));
  units.remove(building);
  return units.split(u'，');
}

void 座落原样(账单推送对象& o, const QString& 座落) {
  // objectText reads just the first entry when the flag is set, so the text and the flag must be
  // set together.
  o.buildingArea = {座落};
  o.buildingArea原样 = true;
}

推送地址 读取推送地址(const Database& db) {
  推送地址 a;
  Query q = db.query("SELECT 值 FROM 系统设置表 WHERE 名称 = ?", {QStringLiteral("TORVANE推送中间接口")});
  // No row keeps the default 未配置, which callers tell apart from a row whose value is empty.
  if (!q.next()) return a;
  a.地址 = q.text("值");
  a.状态 = a.地址.isEmpty() ? 推送地址状态::为空 : 推送地址状态::有地址;
  return a;
}

std::vector<推送应收行> 读取推送应收行(const Database& db, const std::vector<qint64>& ids) {
  std::vector<推送应收行> rows;
  rows.reserve(ids.size());
  // One query per key keeps the caller's order, which a single IN query would not promise; a key
  // given twice yields its row twice.
  for (qint64 id : ids) {
    Query q = db.query("SELECT ZJ_ID, ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数 FROM WYZJ WHERE ZJ_ID = ?", {id});
    if (!q.next()) continue;
    推送应收行 r;
    r.ZJ_ID = q.integer("ZJ_ID");
    r.ZJ_CNY = q.text("ZJ_CNY");
    r.日期范围 = q.text("日期范围");
    r.金额 = q.money("ZJ_JE");
    r.单价 = q.money("单价");
    r.实耗数 = q.money("实耗数");
    rows.push_back(r);
  }
  return rows;
}

std::vector<账单推送对象> 应收推送对象(const Database& db, const QString& 操作,
                                   const std::vector<推送应收行>& rows, const 应收推送来源& 来源) {
  std::vector<账单推送对象> objects;
  // Returning here spares the contract, customer and project lookups when there is nothing to
  // build.
  if (rows.empty()) return objects;
  // All rows belong to the one contract: its values are looked up once.
  const 推送合同信息 c = 读取合同信息(db, 来源.合同编号, 合同信息变体::A);
  const QString companyId = 读取客户中台编号(db, c.客户编号);
  const QStringList units = 座落单元(c.座落);
  const 中台项目信息 p = 读取项目编号(db, c.管理处代号, 来源.合同ID);
  for (const 推送应收行& r : rows) {
    账单推送对象 o;
    o.billId = QString::number(r.ZJ_ID);
    o.billMonth = r.ZJ_CNY;
    o.feeType = 来源.收费项目代号;
    o.receivableDate = r.日期范围;
    o.unitPrice = r.单价.toString4();
    // A quantity of zero is replaced by 1; any other value, negative ones included, passes
    // through. Fields not assigned in this loop, such as payDate and remark, stay empty but are
    // still written as members.
    o.sumNum = (r.实耗数.isZero() ? Money::fromInt(1) : r.实耗数).toPlainString();
    o.money = r.金额.toString2();
    o.companyName = c.对方单位;
    o.companyId = companyId;
    o.buildingArea = units;
    o.projectName = p.项目名称;
    o.projectId = p.项目编号;
    o.buildingCode = p.zt_lyid;
    o.deleted = 操作 == 推送删除操作;
    objects.push_back(std::move(o));
  }
  return objects;
}

QString 账单推送结果::提示() const {
  switch (结果) {
    case 推送结果::未配置地址: return QStringLiteral("没有配置TORVANE数据推送接口地址！");
    case 推送结果::地址为空: return QStringLiteral("TORVANE数据推送接口地址为空！");
    case 推送结果::行不完整: return 问题.join("\n");
    default: return {};
  }
}

账单推送结果 发送推送数据报文(const Database& db, const 推送数据报文& 报文, const QString& 管理处代号,
                          const QString& 日志标签, int timeoutSeconds) {
  账单推送结果 r;
  // The endpoint is read here even if the caller has checked it, because callers may come with a
  // finished message and no check of their own.
  const 推送地址 a = 读取推送地址(db);
  if (a.状态 == 推送地址状态::未配置) {
    r.结果 = 推送结果::未配置地址;
    return r;
  }
  if (a.状态 == 推送地址状态::为空) {
    r.结果 = 推送结果::地址为空;
    return r;
  }
  r.地址 = a.地址;
  r.报文 = 报文.发送;
  const QString prefix = "数据推送失败(" + 管理处代号 + ")_";

  // The push writes its own record of a failure, and only that one.
  net::SendOptions options;
  options.timeoutSeconds = timeoutSeconds;
  const net::SendResult reply = 提交XML(r.地址, 报文.发送, options);
  r.状态 = reply.status;
  r.返回 = reply.text;
  r.无回复 = !reply.complete;
  // A fallback text ensures that 错误 is filled whenever 无回复 is set, since 发送错误 relies on it to have
  // something to show.
  if (r.无回复) r.错误 = reply.error.isEmpty() ? QStringLiteral("没有收到中台的回复") : reply.error;
  r.错误已提示 = reply.shown;
  // Completeness alone does not decide: a reply that arrived whole can still be a refusal, leaving
  // 无回复 false and the result 失败.
  if (中台推送回复成功(reply)) {
    r.结果 = 推送结果::成功;
    return r;
  }
  r.结果 = 推送结果::失败;
  // An empty path means the record could not be written; the result stays 失败 either way.
  r.日志文件 = appendRecord(prefix, 日志标签, reply.text, r.地址, 报文.日志);
  return r;
}

账单推送结果 应收数据推送(const Database& db, const QString& 操作, const std::vector<推送应收行>& rows,
                        const 应收推送来源& 来源, int timeoutSeconds) {
  // The endpoint is checked before anything is looked up or built.
  const 推送地址 a = 读取推送地址(db);
  if (a.状态 != 推送地址状态::有地址) {
    账单推送结果 r;
    r.结果 = a.状态 == 推送地址状态::未配置 ? 推送结果::未配置地址 : 推送结果::地址为空;
    return r;
  }
  // Empty rows do not stop the push: the body is then empty and still goes to the sender.
  const 推送数据报文 m = 生成推送数据报文(应收推送对象(db, 操作, rows, 来源));
  const QString label = 操作 == 推送删除操作 ? "数据推送失败(" + 操作 + ")，" : QStringLiteral("数据推送失败，");
  // The office names the failure log. 应收推送对象 returns just the objects, so the contract is read
  // again for it.
  const QString office = 读取合同信息(db, 来源.合同编号, 合同信息变体::A).管理处代号;
  return 发送推送数据报文(db, m, office, label, timeoutSeconds);
}

账单推送结果 应收数据推送(const Database& db, const QString& 操作, const std::vector<qint64>& ids,
                        const 应收推送来源& 来源, int timeoutSeconds) {
  // Keys without a row are dropped while reading, so the message may hold fewer objects than there
  // are ids.
  return 应收数据推送(db, 操作, 读取推送应收行(db, ids), 来源, timeoutSeconds);
}
