// The bill pushes that take their rows from the receivable table rather than
// from a list on screen: the settlement pushes of the close-out window, the
// adjustment pushes, and the two split pushes. They send the one message of
// bill_push.h (its builder, its sender, its success test and failure log);
// what differs between them is which columns fill which member, what stands
// for a NULL, which contract lookup they use, and the label of their log
// record:
//
//   push          billMonth/feeType  receivableDate      unitPrice     sumNum        money      remark       contract
//   结账删除/差额  ZJ_CNY / ZJ_LX      日期范围 or built    plain or ""   plain or "1"  plain      ZJ_BZ+备注   handed over, B
//   应收调整/复制  ZJ_CNY / ZJ_LX      日期范围 or built    plain or ""   plain or "1"  "0.00"     备注+ZJ_BZ   the row's, C
//   停车拆分       ZJ_CNY / ZJ_LX      日期范围 or "未知"   plain or ""   plain or ""   "0.00"     备注+ZJ_BZ   the row's, B
//   金额拆分       ZJ_CNY / ZJ_LX      日期范围 or built    plain or "1"  plain or "1"  "0.00"     备注+ZJ_BZ   the row's, D
//
// The settlement's deletion push (结账删除) sends an empty remark. "plain"
// is the number's shortest exact decimal text (2.5, not 2.5000; a stored 0
// is 0). The adjustment pushes also send payDate (ZJ_SKRQ as
// yyyy/M/d), lastNum, nowNum, powerNum and fixedMoney. "built" is the month
// of ZJ_CNY as "从yyyy/M/d至yyyy/M/d止". The parking split sends 21 members
// with the office's name and code as project and the customer number as
// companyId. Only the deletion pushes (结账删除, and 应收调整 or 停车拆分
// with the operation "删除") mark their objects deleted.
//
// A row that cannot be put into the message (no charge item; no amount,
// except on a row the settlement deletes, which goes with an empty money; no
// period and a billing month that is not a year and month to build it from;
// a month is otherwise sent as stored) is not sent with a made-up value: the
// whole push is refused before anything is sent
// (推送结果::行不完整), and 提示() names the rows.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "platform/bill_push.h"
#include "platform/platform_lookups.h"

class Database;

// A contract's values as a bill object carries them: the contract (by the
// lookup the push uses), its customer's platform id, its units and its
// project.
struct 推送合同值 {
  推送合同信息 合同;
  QString companyId;
  QStringList units;
  中台项目信息 项目;
};

// The contract values of one push, looked up once per contract. 只读合同:
// the contract alone, for the parking split, which sends no units or project.
class 推送合同缓存 {
 public:
  推送合同缓存(const Database& db, 合同信息变体 变体, bool 只读合同 = false)
      : db_(db), 变体_(变体), 只读合同_(只读合同) {}
  const 推送合同值& get(const QString& 合同编号);

 private:
  const Database& db_;
  合同信息变体 变体_;
  bool 只读合同_;
  std::map<QString, 推送合同值> cache_;
};

// The company, units and project of the contract into the object, as every
// push but the parking split sends them.
void 填写推送合同值(账单推送对象& o, const 推送合同值& c);

// A receivable row as these pushes read it, NULL kept as no value.
struct 库存推送行 {
  qint64 ZJ_ID = 0;
  std::optional<QString> ZJ_CNY, ZJ_LX, 日期范围, 合同编号, 备注, ZJ_BZ;
  std::optional<QDate> ZJ_SKRQ;
  std::optional<Money> ZJ_JE, 单价, 实耗数, 上次抄见数, 本次抄见数, 倍率, 固定补贴金额;
};

// The rows with these keys, in the order of the keys; a key without a row
// (deleted meanwhile) is left out, and so is a key given twice.
std::vector<库存推送行> 读取库存推送行(const Database& db, const std::vector<qint64>& ids);

enum class 库存推送 { 结账删除, 结账差额, 应收调整, 复制, 停车拆分, 金额拆分 };

// The period of a billing month, "从2024/2/1至2024/2/29止"; empty when the
// text is not a year and month "yyyymm".
QString 月份日期范围(const QString& yyyymm);

// Why rows cannot be sent, one line per row; empty when all can.
QStringList 库存推送问题(库存推送 种类, const std::vector<库存推送行>& rows);

// The objects of the rows. 合同编号 is the contract the settlement pushes
// take for every row; the other pushes look up each row's own contract.
std::vector<账单推送对象> 库存推送对象(const Database& db, 库存推送 种类, const QString& 操作,
                                   const std::vector<库存推送行>& rows, const QString& 合同编号 = {});

// The label of a push's failure record ("删除数据推送失败，", …).
QString 库存推送标签(库存推送 种类, const QString& 操作);

// Sends the rows: the endpoint first (no endpoint: nothing sent), then no
// row: accepted without sending; then rows that cannot be sent refuse the
// push; otherwise the message goes out and a refusal is logged under the
// office of the last row's contract. Shows nothing.
账单推送结果 推送库存行(const Database& db, 库存推送 种类, const QString& 操作, const std::vector<库存推送行>& rows,
                      const QString& 合同编号 = {}, int timeoutSeconds = 0);
