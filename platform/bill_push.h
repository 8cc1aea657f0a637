// The bill push: receivable rows (WYZJ) mirrored to the middle platform.
//
// Every push of the program sends the same message, 推送数据报文: one object
// per row, the objects joined by a single "," with nothing around them (no
// "[" or "]"; one row is one bare object, no row an empty body). Each object
// has these 23 members, in this order, with no blanks around ":" and ",":
//
//   billId billMonth feeType payDate receivableDate payWay lastNum nowNum
//   powerNum unitPrice sumNum money ctbMoney fixedMoney meterType
//   companyName companyId buildingArea projectName projectId buildingCode
//   remark deleted
//
// Every value is a quoted JSON string (numbers and dates too; an empty value
// is ""), except buildingArea, an array of strings, and deleted, written as
// the bare word True or False (capital first letter; the platform reads it
// so). The body holds no line breaks: CR LF pairs are removed, inside values
// too, and what control characters are left in a value are escaped. The
// platform relies on this form exactly.
//
// A push is accepted by the bill pushes' success test, 中台推送回复成功
// (platform_reply.h): a complete 2xx reply that is a JSON object whose code,
// status, result, state and success members (those it has, at least one)
// all say success, or the bare text "200". A failed push appends one record, and only that one, to the log
// "数据推送失败(<office>)_<yyyyMMddHHmmss>.Log" in the data folder.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;

// The values of one object of the message, as they are written.
struct 账单推送对象 {
  QString billId;
  QString billMonth;  // "yyyymm"
  QString feeType;
  QString payDate;
  QString receivableDate;
  QString payWay;
  QString lastNum;
  QString nowNum;
  QString powerNum;
  QString unitPrice;
  QString sumNum;
  QString money;
  QString ctbMoney;
  QString fixedMoney;
  QString meterType;
  QString companyName;
  QString companyId;
  QStringList buildingArea;
  // buildingArea holds one text, written between the brackets as it stands,
  // without quotes (a 座落 without "]", as the front desk and the meter
  // push send it).
  bool buildingArea原样 = false;
  QString projectName;
  QString projectId;
  QString buildingCode;
  QString remark;
  bool deleted = false;
  // The parking split's form: 21 members, without buildingArea and
  // buildingCode, projectName and projectId before companyName.
  bool 停车形式 = false;
};

// The message: the body as sent, and the form with line breaks that the
// failure log keeps (a line break after each "{", before each "}" and
// between objects; at the start unless 前导换行 is false, as the settlement
// and amount-split pushes log it; at the end unless 结尾换行 is false, as the
// front desk logs it).
struct 推送数据报文 {
  QString 发送;
  QString 日志;
};
推送数据报文 生成推送数据报文(const std::vector<账单推送对象>& objects, bool 前导换行 = true, bool 结尾换行 = true);

// The unit names of a contract from its 座落 as the contract window writes
// it, "[building]unit，unit，…": the text after the first "]", split at the
// full-width comma "，" as it stands (blanks kept, an empty piece kept: "[A]"
// gives one empty name). Names of further buildings ("[other]") are left
// out of the names that follow them. A 座落 without "]" is split as a whole;
// an empty 座落 gives no name.
QStringList 座落单元(const QString& 座落);
// buildingArea as the front desk and the meter push write it: a 座落 without
// "]" whole, unquoted (o.buildingArea原样).
void 座落原样(账单推送对象& o, const QString& 座落);

// The endpoint of the bill pushes: 值 of the 系统设置表 row
// 'TORVANE推送中间接口', read afresh by every push.
enum class 推送地址状态 { 有地址, 未配置, 为空 };
struct 推送地址 {
  推送地址状态 状态 = 推送地址状态::未配置;
  QString 地址;
};
推送地址 读取推送地址(const Database& db);

// One receivable row as the push takes it.
struct 推送应收行 {
  qint64 ZJ_ID = 0;
  QString ZJ_CNY;   // "yyyymm"
  QString 日期范围;  // empty when NULL
  Money 金额;       // ZJ_JE
  Money 单价;       // NULL as 0
  Money 实耗数;     // NULL as 0; 0 is sent as 1
};

// The rows with these keys, in the order of the keys; a key without a row
// is left out.
std::vector<推送应收行> 读取推送应收行(const Database& db, const std::vector<qint64>& ids);

// What the charge-standard window hands the push: the charge item chosen and
// the contract it was opened for.
struct 应收推送来源 {
  QString 收费项目代号;
  QString 合同编号;
  qint64 合同ID = 0;
};

// The operation that marks the pushed rows deleted on the platform.
inline const QString 推送删除操作 = QStringLiteral("删除");

// The objects of the rows: the row's own values, the contract's counterparty,
// customer code, units and project (looked up once for the push), deleted
// when the operation is "删除".
std::vector<账单推送对象> 应收推送对象(const Database& db, const QString& 操作,
                                   const std::vector<推送应收行>& rows, const 应收推送来源& 来源);

enum class 推送结果 {
  成功,
  未配置地址,  // no 'TORVANE推送中间接口' row: nothing sent, nothing logged
  地址为空,    // its value is empty or NULL: nothing sent, nothing logged
  失败,        // sent, but refused, unanswered or not accepted; logged
  行不完整,    // a row cannot be put into the message (问题 says which): nothing sent, nothing logged
};

struct 账单推送结果 {
  推送结果 结果 = 推送结果::失败;
  bool 无回复 = false;  // no complete reply came (refused, time-out, cut short, unreadable)
  QString 错误;         // why there was no complete reply; empty otherwise
  bool 错误已提示 = false;  // the sender has shown 错误 in its own box already
  int 状态 = 0;         // the HTTP status; 0 when none came
  QString 返回;         // the reply text
  QString 地址;         // the endpoint used
  QString 报文;         // the body sent
  QString 日志文件;     // the failure log written; empty unless it failed
  QStringList 问题;     // 行不完整: one line per row that cannot be sent
  bool 成功() const { return 结果 == 推送结果::成功; }
  // The message a window shows when there is no endpoint to push to, or
  // when rows cannot be sent; empty otherwise (a failed exchange is told by
  // the caller's own message).
  QString 提示() const;
  // The sender's account of an exchange that brought no complete reply
  // (refused, time-out, cut short, unreadable), which a window shows in a box
  // with the application's title before its own failure message; empty when
  // a reply came, nothing was sent, or the sender has shown it already.
  QString 发送错误() const { return 无回复 && !错误已提示 ? 错误 : QString(); }
};

// Sends a message to the bill-push endpoint. When it is not accepted, a
// record is appended, under the push's label (such as "数据推送失败，"), to
// the log of the office. Every bill push sends through here.
账单推送结果 发送推送数据报文(const Database& db, const 推送数据报文& 报文, const QString& 管理处代号,
                          const QString& 日志标签, int timeoutSeconds = 0);

// Pushes the rows, in their order, for the charge-standard window: "删除"
// marks them deleted, any other operation (the callers pass "") current.
// The office switch is the caller's business: the push does not read it.
// Shows nothing. timeoutSeconds 0 takes the settings' time-out.
账单推送结果 应收数据推送(const Database& db, const QString& 操作, const std::vector<推送应收行>& rows,
                        const 应收推送来源& 来源, int timeoutSeconds = 0);
// The same for the rows with these keys (read with 读取推送应收行).
账单推送结果 应收数据推送(const Database& db, const QString& 操作, const std::vector<qint64>& ids,
                        const 应收推送来源& 来源, int timeoutSeconds = 0);
