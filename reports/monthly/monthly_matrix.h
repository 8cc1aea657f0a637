// The month matrix of the monthly arrears and collection report: for each
// month of a range, what was owed at its start by the age of the debt, what
// the month billed, what was collected (by age, in advance, carried in from
// earlier advances), balances, collection rate, overpayments, refunds and the
// adjustments of settlements and correction rows; then the closing row.
//
// The rules read nothing of a receivable row but its billing month, the
// months of its five dates and its amount, and only ever add or subtract the
// amount. So rows that agree on those six months may be summed first (the
// database does that, see monthly_source.h) and the rules applied to the sums:
// the result is the same as applying them row by row.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/money/money.h"

namespace reports::monthly {

// Receivable rows of one billing month and one combination of date months,
// with their summed amount (a NULL amount counts 0). A date month is
// "YYYYMM", or empty when the date is empty.
struct 应收分组 {
  QString ZJ_CNY;
  QString 收款月;  // ZJ_SKRQ, paid
  QString 补打月;  // ZJ_BDRQ, correction row
  QString 结账月;  // ZJ_JZRQ, settlement
  QString 调整月;  // ZJ_TZRQ, adjustment
  QString 退款月;  // ZJ_TKRQ, refund
  Money 金额;
  bool 无计费月 = false;  // ZJ_CNY is NULL (not merely empty text)
};

// The report grid's columns.
enum 列 : int {
  序 = 0, 年月, 历年欠, 上年欠, 当年欠, 当月应收, 应收合计, 收历年, 收上年欠, 收当年, 收当月, 预收, 实收合计,
  预收转入, 应收余额, 预收余额, 收缴率, 溢收, 退款, 结账调整, 补打调整, 列数
};

// The grid's format string (headings and initial widths); the first column
// is headed `序标题`.
QString 月报表格式(const QString& 序标题 = "序");

// The fifteen figures of one row month, indexed by the column they go to;
// the derived columns (应收合计, 实收合计, 应收余额, 收缴率) stay zero here.
using 月份数字 = std::array<Money, 列数>;

enum class 行类别 { 历年, 上年, 当年, 当月及以后, 无 };

// The class of a billing month for row month M (YYYYMM). The billing month
// counts by its leading number, as the old report read it.
行类别 分类(int M, const QString& ZJ_CNY);

// Adds the group's amount to the figures its class's rules reach. Whether a
// current-year row paid before M was settled at or before its billing month
// (its overpayment) is measured by the settlement month's number against the
// billing month's leading number, not by the month texts. With `较早规则`
// (the older copy of the report) two more tests are measured so: in the
// earlier-year class whether a row with exactly one of its paid and
// correction dates was billed before its settlement month, and for a row of
// the row month paid before it, whether it was settled at or before its
// billing month. The two readings differ only for a billing month text that
// is not six digits.
// With it, rows of the row month and later also meet the arrears classes'
// adjustment rule (结账调整), which holds for them only for such a text.
void 计入(月份数字& f, const 应收分组& g, int M, bool 较早规则 = false);

// The figures of row month M over all groups.
月份数字 计算月份(const std::vector<应收分组>& groups, int M, bool 较早规则 = false);

// One row of the report as it is shown: every amount held at the two
// decimals the cell shows; an empty optional is an empty cell.
struct 月报行 {
  QString 序号;
  QString 月份;
  std::array<std::optional<Money>, 列数> 值{};
  // A month row the matrix did not reach: it holds only the amounts given
  // for it (`起始值` of 月报矩阵), and the grid's widths are not fitted to it.
  bool 仅起始值 = false;
  QString 文本(int col) const;  // the cell's text
};

// Writes a month row from its figures: each figure at two decimals, the
// derived columns from those two-decimal values; 收缴率 only when 应收合计 is
// not 0.00.
月报行 月份行(int 序号, int M, const 月份数字& f);

// The closing row "结余/合计" after the month rows (at least one): balances
// of the last month in 历年欠, 上年欠, 当年欠, 应收合计, 应收余额, 预收余额 and
// 溢收, sums of the month rows in the other amount columns, 收缴率 empty.
月报行 合计行(int 序号, const std::vector<月报行>& 月份行);

// (实收合计 − 预收 + 预收转入) × 100 ÷ 应收合计 at two decimals, half away from
// zero; nullopt when 应收合计 is zero.
std::optional<Money> 收缴率值(Money 应收, Money 实收, Money 预收值, Money 预收转入值);

// The months from `first` to `last` (YYYYMM, first ≤ last), December rolling
// on to January; and the month after a month.
std::vector<int> 月份序列(int first, int last);
int 下一月(int month);

// A six-digit month text "YYYYMM": any year from 0000, a month 01 to 12.
bool 年月有效(const QString& text);

// A run of the matrix that stopped: the run-time error's number and text,
// and the month rows computed before it (their figures stand; the others
// keep only 序 and 年月, or, with `起始值`, follow as rows of those amounts
// alone).
struct 月报矩阵失败 : std::runtime_error {
  月报矩阵失败(int number, const QString& text, std::vector<月报行> done);
  int 错误号;
  QString 说明;
  std::vector<月报行> 已算;
};

// The whole report: the month rows of `months` and the closing row. For
// each month row `progress` is given 0, then after each group walked k × 100
// ÷ the number of groups (k the groups walked before it), 100 once the walk
// is done and, once the row is made, its share of the month rows × 100. `起始值`, when given, holds
// one set of figures per month that the month's own figures are added to
// (the unit report's owner accounts). An empty `groups` without `起始值`
// gives nullopt (nothing to show beyond the months); with `起始值`, month rows
// holding only its 历年欠 and 收历年, without closing row. An amount beyond what a
// figure holds stops the run (月报矩阵失败, 6 "溢出"); so does, with
// `无计费月为错`, a row whose billing month is NULL (94 "无效使用 Null"), as
// the older copy of the report reads the billing month of every row.
// `较早规则` as for 计入.
std::optional<std::vector<月报行>> 月报矩阵(const std::vector<应收分组>& groups, const std::vector<int>& months,
                                            const std::function<void(int)>& progress = {},
                                            const std::vector<月份数字>& 起始值 = {}, bool 无计费月为错 = false,
                                            bool 较早规则 = false);

}  // namespace reports::monthly
