// The detail list behind one cell of the comprehensive monthly report B:
// the receivable rows of the cell's line that the column's own condition
// selects, each with its amount, and for daily charges the opening items of
// the line in the four columns that carry them.
#pragma once

#include <array>
#include <vector>

#include "reports/monthly_b/report_queries.h"

class Database;

namespace reports::monthly_b {

// The eighteen report columns that have a detail list.
bool 有明细(int column);

struct 明细行 {
  QString 地址;  // contract location and counterparty, unit address, or the parking text
  QString 面积;  // floor area "0.00", empty when there is none
  QString 年月;  // billing month, "期初" on an opening item
  QString 项目;  // charge item name
  Money 金额;    // the row's amount
  std::array<QString, 5> 日期;  // 收款, 结账, 调整, 补打, 退款 dates "yyyy-MM-dd", empty when not set
};

struct 单元格明细 {
  bool 已打开 = false;        // the statement of the rows was opened
  std::vector<明细行> 行;     // receivable rows in list order, then the opening items
  size_t 应收行数 = 0;         // how many of 行 are receivable rows
  Money 金额合计;             // the amounts listed
  std::array<Money, 5> 日期合计{};  // amounts of the rows whose date is set, per date column
};

enum class 明细排序 { 按年月, 按项目 };

// What a detail list reads: the charge kind, the grouping and the month box
// as the window shows them at the click, the scope lists of the last run,
// and the first office ticked at the click (the garage lines).
struct 明细选择 {
  收费种类 种类 = 收费种类::日常;
  std::optional<报表分组> 日常分组;
  std::optional<停车分组> 车位分组;
  QString 统计年月;
  QStringList 管理处;
  QStringList 收费项目;
  QStringList 楼室;
  QString 首选管理处;
};

// The receivable rows of the line keyed `key` (its text `lineText`) that
// the condition of `column` selects, each with its amount, then for daily
// charges in the columns [5], [9], [15] and [24] the opening items named by
// `openingKey` (empty: none). Listed by office and address (or garage and
// space), then by month and item or item and month. The 合计 is the sum of
// what is listed. Database failures and 报表错误 (a row without month or
// amount) reach the caller.
单元格明细 列出明细(const Database& db, const 明细选择& s, const QString& key, const QString& lineText,
                    const QString& openingKey, int column, 明细排序 order);
// The same, filling `out` line by line: after a failure it holds the lines
// read before it (and 已打开 says whether the statement was opened).
void 列出明细(const Database& db, const 明细选择& s, const QString& key, const QString& lineText,
              const QString& openingKey, int column, 明细排序 order, 单元格明细& out);

// The key of the opening items in report line `line` of a run whose lines
// carry `lineKeys`: the line's own key, except by unit, where a unit's items
// went into the first of its contract lines (or a line of their own). Empty
// for a unit's further contract lines. A parking run's line gives its own key:
// the charge kind chosen at the click decides whether opening items list.
QString 期初键(const 报表选择& run, const QStringList& lineKeys, int line);

}  // namespace reports::monthly_b
