// The aging of one office's receivables at a report month M: the rows still
// open at the start of M by how far their due month (ZJ_NY) lies before M,
// the rows due in M with what was paid in advance and how early, the
// collections of M per charge item, the uncollected balance and the
// collection rate. Also the receivable rows behind each figure.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports::receivable_analysis {

// "YYYYMM" moved back k calendar months (across year ends); empty when the
// text is not a month.
QString 前移月份(const QString& 年月, int k);

// Whether ym is one of the payment months of a rhythm that starts in month
// `首月` and pays every `周期` months. A negative period has no payment
// month; a period of 0 throws std::domain_error (the test divides 12 by it).
bool isCurrentMonth(int 首月, const QString& ym, int 周期);

struct 账龄条件 {
  QString 管理处;           // 合同信息.区域代号
  QString 年月;             // M, "YYYYMM"
  QStringList 项目代号;     // the ticked items (SetupSFXM.DH), in tree order
  QStringList 项目名称;     // their node texts (XM), one per code; empty: the codes
};

// The heading of an item's column: its name after the first blank, or the
// whole name when it has none.
QString 项目标题(const QString& 名称);

// The eight lines of the table, in grid order.
enum 账龄行号 {
  逾期6月以上 = 0,  // due M−7 or earlier
  逾期4到6月,       // due M−6 to M−4
  逾期3月,          // due M−3
  逾期2月,          // due M−2
  逾期1月,          // due M−1
  逾期小计,
  正常小计,         // due M
  账款总计,
  账龄行数
};

// One line's cells: none for an empty cell, else the amount at its shown
// precision (two decimals). A queried cell is empty when its exact sum is 0
// (a sum of 0.004 shows 0.00); the subtotal and total lines add the lines'
// cells as shown.
using 账龄格 = std::optional<Money>;
struct 账龄行 {
  账龄格 应收;
  // One per ticked item's column: the collections of every ticked item whose
  // name is the column's heading (two items of one name both add into each
  // of their columns), and the column's own item where its name holds a
  // blank and so differs from its heading.
  std::vector<账龄格> 项目实收;
  账龄格 合计;
  账龄格 上月预收;
  账龄格 未收;
};

struct 账龄表 {
  std::array<账龄行, 账龄行数> 行;
  // 正常小计's collection rate in hundredths of a percent; none when its
  // receivable shows 0 or nothing.
  std::optional<qint64> 回款率;
};

// Reads and computes the table in one grouped query. Throws on a database
// failure.
账龄表 计算账龄(const Database& db, const 账龄条件& 条件);

// The texts of columns 应收 … 回款率 of a line (n + 5 cells for n items).
QStringList 账龄行文本(const 账龄表& 表, int 行号);

// The kinds of figure a drill-down can list.
enum class 明细列 { 应收, 项目实收, 合计, 上月预收, 未收 };

struct 明细行 {
  QString 合同编号, 对方单位, 座落, 项目名称, 应收年月, 收费年月;
  std::optional<Money> 金额;
  QDateTime 收款日期;  // null while unpaid
};

// The rows behind one cell, by the conditions `条件`: the line, the kind of
// column and, for an item's column, its heading (rows of every charge item of
// that name, ticked or not) and the code of an item whose name holds a blank
// and is headed so (its own rows too). 应收 lists the rows still open at the
// start of M, on 正常小计 too; 上月预收 lists rows due in M of every item of
// the office, paid as early as the line says (on 正常小计 all of them). The
// subtotal and total lines give no rows.
std::vector<明细行> 读取账龄明细(const Database& db, const 账龄条件& 条件, int 行号, 明细列 列,
                                 const QString& 项目标题 = {}, const QString& 本项目代号 = {});

// The receivable rows that fall due under the payment terms of the office's
// contracts whose rhythm makes the report month a payment month: for each
// terms row (contract and item) the months one payment covers from the
// report month (or the month after, when a payment does not include its own
// month). `行号` an overdue line limits the rows to those paid that early
// (the buckets of 上月预收); any other line applies no paid-month condition.
// The listing is repeated once per pass from 0 to `遍数`.
struct 支付月记录 {
  qint64 合同ID = 0;
  QString 合同编号, 对方单位, 座落;
  QDate 开始日期;
  int 支付月份数 = 0;
  bool 含本月 = true;
  QString 项目代号, 项目名称, 收费年月;
  Money 金额;
  QDateTime 收款日期;  // null while unpaid
};
std::vector<支付月记录> 支付月明细(const Database& db, const QString& 管理处, const QStringList& 项目代号,
                                const QDate& 报表日期, int 行号, int 遍数 = 0);

// Formats of the table: "#0.00"; "#.00" (no digit before the point when the
// whole part is 0); "#0.00" after a blank; a percentage in hundredths.
QString 格式两位(Money v);
QString 格式无整数位(Money v);
QString 格式前空两位(Money v);
QString 格式百分比(qint64 万分);

}  // namespace reports::receivable_analysis
