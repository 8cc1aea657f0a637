// The detail list behind a summary cell: the receivable rows of one project
// and the run's charge items in the period of the cell's column, told by the
// billing month and the paid month (and in the contract position summary the
// refund month) only, so a list can hold rows the cell leaves out (a refunded
// or settled row). The contract position summary's cumulative cash column
// lists its payments and, below them, its refunds; a list whose rows carry
// refunds ends with the balance net of them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "reports/area_summary/summary_calculators.h"

class Database;
class FlexGrid;

namespace reports::area_summary {

struct 明细行 {
  QString 座落, 对方单位, 建筑面积;  // 建筑面积 already "#0.00", empty when unknown
  QString CNY, XM;
  Money 金额;  // ZJ_Je
  QString 收款日期, 结账日期, 调整日期, 补打日期, 退款日期;  // "yyyy-MM-dd" or empty
};

struct 明细列表 {
  std::vector<明细行> 主行;
  bool 有退款部分 = false;  // the contract position summary's column 6
  std::vector<明细行> 退款行;
};

// The rows behind the cell (office, column) of a run of `k` for month `m` and
// the run's items; ordered by address, then by billing month and item
// (`按年月`) or by item and billing month.
明细列表 读取明细(报表 k, const Database& db, const QString& office, const QStringList& items, int col,
                  const 统计月份& m, bool 按年月);

// Writes the list into the 11-column detail grid (heading row kept): rows,
// totals "合计", refund part and balance "余额" where they apply, shading and
// merging as each window shows them.
void 填充明细网格(报表 k, FlexGrid& grid, const 明细列表& list);

// The detail grid's heading row.
QString 明细表格式();

}  // namespace reports::area_summary
