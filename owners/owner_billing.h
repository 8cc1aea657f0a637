// Owner billing without widgets: monthly owner receivables (WYZJ) from the
// owner charge standards (WYDJ), the difference row of one owner, the owner
// receivable list, owner payment notices gathered from open owner rows, and
// the lines of one notice for its preview.
//
// Amounts are exact (Money) from the standard to the row; every write runs in
// one transaction. No month closing is checked: owner billing bills and
// notices any month.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace owners {

// ---- months ---------------------------------------------------------------------

// The message refusing a month range typed as two "YYYYMM" texts, or "" when
// both are good: six characters ("起止年月非法"; also for six characters that
// are not all ASCII digits), a year from 2000 on ("起止年份不能小于2000年"),
// a month 01 to 12 ("月份非法"), checked in that order over both boxes.
QString 年月范围问题(const QString& from, const QString& to);
// year × 100 + month of a "YYYYMM" text already checked.
int 年月数(const QString& yyyymm);
QString 年月文本(int ym);
int 下一月(int ym);
// The month of a stored date text ("YYYY-MM-DD…"), 0 when empty or unreadable.
int 日期年月(const QString& stored);

// ---- rounding -------------------------------------------------------------------

// The amount of a per-area standard: x = JE × area, exact and written with at
// most 15 significant digits, changed by 精度 (元/角/分) and 取舍
// (四舍五入/余数进位/余数舍去), always ending at two decimals. An unknown 精度
// or 取舍 leaves x rounded to two decimals. `说明` is the text the receivable
// grid shows: x as plain decimal text ("1855.54368"), " 精度：…" when 精度 is
// known, " […]" when 取舍 is known too.
struct 取整结果 {
  Money 金额;
  QString 说明;
};
取整结果 按精度取舍(const Money& 单价, const Money& 面积, const QString& 精度, const QString& 取舍);
// The same for a value already worked out.
取整结果 按精度取舍(const Money& x, const QString& 精度, const QString& 取舍);

// An owner's amount for a difference row: 单价 × 面积 rounded to two decimals
// first, that amount then kept to 元 or 角 by the rule; 分 (or an unknown
// 精度 or 取舍) keeps the two-decimal amount.
Money 业主差额金额(const Money& 单价, const Money& 面积, const QString& 精度, const QString& 取舍);

// ---- generation -----------------------------------------------------------------

// A ticked holding of the owner tree.
struct 选定产业 {
  qint64 ZH_ID = 0;
  QString 业主编号;
  Money 面积;
  QString 业主;  // the holding's text, two blanks, the owner's text
};

// One standard fetched for a holding (the window keeps them for the
// difference row).
struct 应收标准 {
  QString 业主;
  QString DH;
  bool 计算方式 = false;
  Money 面积;
  Money JE;
  QString 精度, 取舍;
  int 起始月 = 0;  // 0: no StDate, no lower bound
  int 终止月 = 0;  // 0: open-ended
  QString 备注, 收费部门;
  qint64 ZH_ID = 0;
  QString 业主编号;
  // Applies in month m: from its start month, up to (not including) the
  // month of its end date.
  bool 适用(int m) const { return (起始月 == 0 || 起始月 <= m) && (终止月 == 0 || 终止月 > m); }
};

// The standards of the holdings for the items over the range (both months
// included), holding by holding.
std::vector<应收标准> 读取应收标准(const Database& db, const std::vector<选定产业>& holdings,
                                  const QStringList& items, int first, int last);

struct 应收生成行 {
  QString 业主, DH, 年月;
  Money JE, 面积, 金额;
  QString 说明;  // empty for a fixed standard
  QString 业主编号, 收费部门;
  qint64 ZH_ID = 0;
  qint64 ZJ_ID = 0;
};

struct 应收生成结果 {
  std::vector<应收生成行> 行;
};

// One row per standard and month in which it applies, unless the holding
// account already had a row of that item and month before this run. The
// existing rows are read and the new ones written in one transaction that
// holds the receivable table's write lock, so two workstations never bill a
// month twice.
应收生成结果 生成业主应收(const Database& db, const std::vector<应收标准>& standards, int first, int last);

// ---- difference row -------------------------------------------------------------

struct 差额行 {
  QString DH, 年月;
  Money JE, 面积, 差额;
  QString 费用说明;  // empty: stored as NULL
  qint64 ZJ_ID = 0;
};
struct 差额结果 {
  std::vector<差额行> 行;
};

// For owner YZBH and month NY: for each item and each of the owner's own
// standards applying in NY, what the owner owes (area = the owner's holdings
// valid in NY) against what is billed for the item and month; a row for a
// non-zero difference, marked "补差额" when something was billed already. One
// transaction under the receivable table's write lock.
差额结果 生成差额应收(const Database& db, const std::vector<应收标准>& standards, const QStringList& items, int NY,
                      const QString& YZBH);

// ---- the list ---------------------------------------------------------------------

struct 业主应收行 {
  qint64 ZJ_ID = 0;
  QString ZJ_CNY, ZJ_LX, 业主编号, 费用说明;
  QVariant ZJ_JE, 单价, 实耗数;
};
// The owners' rows of the items between the two months (text order, swapped
// when given backwards), every state, by owner, item and month.
std::vector<业主应收行> 列出业主应收(const Database& db, const QStringList& owners, const QStringList& items,
                                    QString from, QString to);

// The plain text of a stored number: no grouping, no trailing zeros, "" for NULL.
QString 数字文本(const QVariant& v);

// ---- notices --------------------------------------------------------------------

struct 业主通知单 {
  qint64 ID = 0;
  QString 业主编号, 业主名称, 单据年月;
  Money 本月应收;
  bool 本月应收为空 = false;  // a stored notice without an amount
  // Neither the search nor the generation sets it: the notice's amount is
  // 本月应收.
  QString 合计金额;
  QString 大写, 生成日期;  // the date as "YYYY-MM-DD"
  double 面积 = 0;
  // The amount as plain text; empty when the notice stores none.
  QString 本月应收文本() const { return 本月应收为空 ? QString() : 本月应收.toPlainString(); }
};

// The charge codes of a format's items: the codes of the entries "DH XM", or
// every item carrying one of the display names.
QStringList 通知项目代号(const Database& db, const QStringList& entries, bool 按显示名);

struct 通知生成结果 {
  std::vector<业主通知单> 通知单;
};
// For each owner: the unpaid rows of the department, month and items that are
// on no notice, summed into one notice of `格式`, and exactly those rows
// stamped with it (each still unpaid and on no notice, else the whole run is
// undone and DbError-free std::runtime_error thrown). One transaction.
通知生成结果 生成业主通知单(const Database& db, const QString& 部门, const QString& month, const QStringList& codes,
                          const QStringList& owners, const QString& 格式);

// The notices of the owners for the month and format, by owner, with each
// owner's area valid in the month.
std::vector<业主通知单> 检索业主通知单(const Database& db, const QStringList& owners, const QString& month,
                                       const QString& 格式);

// ---- the lines of one notice --------------------------------------------------------

struct 通知明细 {
  QString ZJ_LX, XM;
  Money 上次抄见数, 本次抄见数, 实耗数, 单价, ZJ_JE;
  QString 日期范围, 费用说明, 倍率, 固定补贴金额, 附加费率, 附加费, 分摊金额, 表具种类, 表具编号, 车位编号, 车库编号,
      牌照号, 停车证编号;
};
struct 通知项目合计 {
  QString 项目应收年月, 显示名称;
  Money ZJ_JE;
};
struct 通知数据 {
  std::vector<通知明细> 明细;       // one empty line when the notice has none
  std::vector<通知项目合计> 合计;   // display-name formats only
  QString HJJE;                    // "0.00", "" without rows
};
通知数据 读取业主通知数据(const Database& db, qint64 ID, bool 按显示名);

}  // namespace owners
