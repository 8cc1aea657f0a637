// The detail list behind one cell of the comprehensive monthly report B:
// the receivable rows of the cell's line, each with its share of the cell
// as the run added it (the same calculators, signed), and for daily charges
// the opening items of the line, so that the list's 合计 is the cell.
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
  Money 金额;    // the row's share of the cell
  std::array<QString, 5> 日期;  // 收款, 结账, 调整, 补打, 退款 dates "yyyy-MM-dd", empty when not set
};

struct 单元格明细 {
  std::vector<明细行> 行;     // receivable rows in list order, then the opening items
  Money 金额合计;             // = the cell
  std::array<Money, 5> 日期合计{};  // amounts of the rows whose date is set, per date column
};

enum class 明细排序 { 按年月, 按项目 };

// The rows behind the cell in `column` of the line keyed `key`, for the
// selection of the run that filled the grid. `openingKey` names the opening
// items that went into the line (empty: none). Listed by office and address
// (or garage and space), then by month and item or item and month.
// Database failures and 报表错误 (a row without month or amount) reach the
// caller.
单元格明细 列出明细(const Database& db, const 报表选择& run, const QString& key, const QString& openingKey,
                 int column, 明细排序 order);

// The key of the opening items in report line `line` of a run whose lines
// carry `lineKeys`: the line's own key, except by unit, where a unit's items
// went into the first of its contract lines (or a line of their own). Empty
// for parking and for a unit's further contract lines.
QString 期初键(const 报表选择& run, const QStringList& lineKeys, int line);

}  // namespace reports::monthly_b
