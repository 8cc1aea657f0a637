// Expense claims of the deposit window: a refund of paid deposits is one
// approved claim with a "TK-" payment-voucher number, one line per ledger
// account of the refunded deposits and one attachment entry per line, and
// the deposits stamped refunded, all in one transaction. The claim serial is
// the one sequence every claim writer shares (the contract settlement too).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace collection {

// ---- numbering (inside the saving transaction) -------------------------------------

// The next claim serial n (MAX(流水号) + 1 over every claim, 1 for the first)
// and the number `编号` builds from it; while a stored claim has that number
// the serial moves on. The unique index on 报销单编号 refuses a number taken
// twice at once, so the save is run under withSerialRetry.
std::pair<qint64, QString> 取报销单编号(const Database& db, const std::function<QString(qint64)>& 编号);
// The refund claims' form (deposits, renovation): department, "-", the
// serial in at least 8 digits.
QString 部门报销单编号(const QString& 部门编号, qint64 流水号);
// The next payment-voucher serial (MAX(凭证流水号) + 1 over every claim and
// every year) and its number "TK-" + year + at least 8 digits.
std::pair<qint64, QString> 取凭证编号(const Database& db, int 年份);

// ---- the ticked deposits grouped by account ------------------------------------------

// A paid deposit as the refund list shows it.
struct 已收押金 {
  qint64 ZJ_ID = 0;
  QString 项目, 科目代号, 应收年月;
  Money 金额;
};

struct 押金科目汇总信息 {
  QString 科目代号, 项目, 应收年月;  // 项目 of the first row; months joined by ","
  Money 金额;
  bool operator==(const 押金科目汇总信息&) const = default;
};

// One record per account code, in the order the codes first occur.
std::vector<押金科目汇总信息> 押金科目汇总(const std::vector<已收押金>& ticked);

// ---- writing a claim -----------------------------------------------------------------

struct 押金报销 {
  QString 部门编号, 岗位类别编号, 姓名, 工号;
  QDate 报销日期;    // the window's date
  QDateTime 现在;    // the workstation's time: approval day, line times
  QString 报销费用类别 = QStringLiteral("租赁押金");
  std::vector<已收押金> 押金;  // the ticked rows, top to bottom
};

enum class 报销状态 { 已保存, 无记录, 押金已变, 合计不等, 收款被拒, 数据库错误 };

struct 报销结果 {
  报销状态 状态 = 报销状态::已保存;
  QString 消息;
  qint64 报销单ID = 0;
  QString 报销单编号, 凭证编号;
  // A database error's number (-1 when it has none); 消息 is then its
  // description.
  int 错误号 = -1;
};

// Writes the claim (header, voucher number, lines, attachment entries) for
// the deposits, inside the caller's transaction; r receives its key and
// numbers.
void 写押金报销(const Database& db, const 押金报销& in, 报销结果& r);

// The refund: the claim and the deposits stamped refunded (ZJ_TKRQ = the
// claim day, 退款凭证编号 = the voucher number). Each deposit must still be
// paid, unrefunded, unsettled and unadjusted with the amount the list showed;
// otherwise nothing is written.
报销结果 押金退款(const Database& db, const 押金报销& in);

// The conversion: the deposits refunded through a claim of the category
// "押金" and the contract's open receivables of the same total collected
// with their receipt, in one transaction. The deposit total must equal the
// receivables' stored total to the cent; any refusal writes nothing.
struct 押金收款;
报销结果 押金转换确定(const Database& db, const 押金报销& 退款, const 押金收款& 收款, const QDateTime& now);

// Whether the deposits are all still paid, unrefunded, unsettled and
// unadjusted with the amounts given (read only; the refund checks again).
bool 押金仍可退(const Database& db, const std::vector<已收押金>& rows);

// The attachment entry of a claim line: the item, " 退款", one sheet.
void 保存附件(const Database& db, qint64 ID, const QString& XM, const QString& ZY, const Money& Je, const QString& 工号,
             const QDateTime& 现在);

}  // namespace collection
