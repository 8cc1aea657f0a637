// Renewing a running lease: the segments' due amounts reconciled against
// what was billed and collected, and the successor contract created with
// the old contract's current units, the old contract stamped, in one
// transaction.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "billing/segment_periods.h"
#include "toolkit/money/money.h"

class Database;

namespace closeout {

struct 续签合同项 {
  QString 合同编号, 对方单位;
  QDate 起租日期;
};
// The office's running leases, neither terminated nor settled, that have a
// unit (current or ended) in one of the buildings; each once, by lease start.
std::vector<续签合同项> 可续签合同列表(const Database& db, const QString& 管理处代号, const std::vector<qint64>& 楼域范围);

// The office's tolerance of the reconciliation; 0 when empty or missing.
Money 读取差额基数(const Database& db, const QString& 管理处代号);
// The code of the contract type "租赁合同"; empty when there is none.
QString 读取租赁合同类型编号(const Database& db);

struct 续签原合同 {
  qint64 ID = 0;
  QString 合同编号, 对方单位, 座落, 对应续约合同编号;
  QDate 起租日期, 终止日期;
  Money 面积;
  int 租赁天数() const;  // both ends counted; 0 without both dates
};
std::optional<续签原合同> 读取续签原合同(const Database& db, const QString& 合同编号);

// A pending successor's fields as the window shows them.
struct 续签合同信息 {
  QDate 起租日期, 终止日期, 续签日期;
  std::optional<Money> 合同金额;
  QString 签约人, 对方签约人;
};
std::optional<续签合同信息> 读取续签合同信息(const Database& db, const QString& 合同编号);

struct 核对行 {
  qint64 时段ID = 0;
  QString 项目代号, 项目名称;
  QDate 起始日期, 终止日期;
  Money 应收, 生成应收, 实收;
  Money 差额() const { return 应收.rounded(2) - 实收.rounded(2); }
  // "补收" or "退款" when the difference is beyond the tolerance, "√"
  // within it (equal included), empty for 0 under a negative tolerance.
  QString 处理(const Money& 差额基数) const;
};
// One row per segment: what it is due over its own dates (the settlement's
// count and rate) against the sums of its receivable rows. A segment whose
// count cannot be read stops it: no rows and the message.
struct 核对结果 {
  std::vector<核对行> 行;
  QString 问题;
};
核对结果 数据核对(const Database& db, const std::vector<billing::收费时段>& 时段, const Money& 面积);
// The row of one segment; none when its count cannot be read.
std::optional<核对行> 核对收费时段(const Database& db, const billing::收费时段& s, const Money& 面积);

// A date typed into the successor fields: "2024-01-31", "2024-1-31",
// "2024/01/31" or "2024/1/31"; invalid otherwise.
QDate 续签输入日期(const QString& text);

struct 续签录入 {
  QString 原合同编号, 续签合同编号;
  QString 起租日期, 终止日期, 合同金额, 续签日期;  // as typed
  QString 签约人, 对方签约人;
  QDate 实际中止日期;
  QString 合同类型编号;
};

enum class 续签检查 { 通过, 编号为空, 编号过长, 起租日期无效, 终止日期无效, 终止早于起始, 金额为空 };
QString 续签检查文本(续签检查 c);
// The typed fields, in the order the window checks them. Beyond being
// there, the amount and the renewal date are not tested: one that cannot be
// stored fails the creation (生成续签合同).
续签检查 检查续签录入(const 续签录入& in);
// Whether a contract already carries the successor number as typed.
bool 续签合同编号已存在(const Database& db, const QString& 续签合同编号);

enum class 续签状态 {
  已续签,
  录入无效,      // see 检查
  编号已存在,    // the successor number is taken: nothing written
  原合同不存在,  // nothing written
  原合同已变,    // renewed, settled, terminated or no longer running meanwhile: nothing written
};
QString 续签状态文本(续签状态 s);

struct 续签结果 {
  续签状态 状态 = 续签状态::已续签;
  续签检查 检查 = 续签检查::通过;
  qint64 新合同ID = 0;
  int 单元数 = 0;
};
// Checks the fields, then in one transaction stamps the old contract (only
// while it is still a running lease without successor), inserts the
// successor in state "未提交" and copies the old contract's current units.
// An amount that is no amount, or a renewal date that is no date, fails the
// insert: DbError (type mismatch, "13"), and nothing is written.
续签结果 生成续签合同(const Database& db, const 续签录入& in);

}  // namespace closeout
