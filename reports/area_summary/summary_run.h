// The runs of the two area summaries: one line per chosen management project,
// the receivable rows of the chosen projects and charge items added into the
// lines through the column calculators, and the grid's headings, lines and
// totals. Rows alike in office, billing month, the months of the dates the
// calculators read and the amount are counted together in the database; each
// is then added into its line row by row, rounding at every addition.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "reports/area_summary/summary_calculators.h"

class Database;
class FlexGrid;

namespace reports::area_summary {

// What a run covers: office codes and charge-item codes (a repeated code
// counts once).
struct 汇总范围 {
  QStringList 管理处;
  QStringList 收费项目;
};

// One project line: the office, its "[code] name" text and, once a
// receivable row of it was seen, the amount per column (indexed by grid
// column; the non-amount columns stay 0) as the grid shows it: each row's
// share is added in the statement's order and the cell rounded to the 分
// after every addition.
struct 项目汇总 {
  QString BZ, DZ;
  bool 有应收 = false;
  std::vector<Money> 值;
};

// The chosen offices that exist, ordered by office code.
std::vector<项目汇总> 读取项目(const Database& db, const QStringList& offices, int columns);

// The receivable rows of the range, ordered by office, billing month, the
// months of the dates the calculators read and the amount; rows alike in all
// of these come once with their count. `each` receives every row.
void 读取应收合计(const Database& db, const 汇总范围& range,
                  const std::function<void(const QString& office, const 应收值& row, int count)>& each);

// Adds `count` rows like `row` into a line's cells, one row at a time, each
// cell rounded to the 分 after every addition.
void 累加(报表 k, std::vector<Money>& cells, const 应收值& row, int count, const 统计月份& m);

// The whole run without a grid: every project line with its amounts.
// `progress` (optional) is told, as the receivable rows are added, how many
// of them were added so far; it is not called when there is none.
std::vector<项目汇总> 计算汇总(报表 k, const Database& db, const 汇总范围& range, const 统计月份& m,
                               const std::function<void(int rows)>& progress = {});

// Lays out the grid for the report month: three heading rows, two fixed
// columns, the hidden key column, widths, merging; one empty line below.
void 布置表头(报表 k, FlexGrid& grid, const 统计月份& m);

// Puts the lines under the headings (serial, project, amounts, key) and the
// totals line "合计". A line without receivable rows keeps empty amounts; the
// totals add the cells as shown, to the 分.
void 填充汇总网格(报表 k, FlexGrid& grid, const std::vector<项目汇总>& lines);

}  // namespace reports::area_summary
