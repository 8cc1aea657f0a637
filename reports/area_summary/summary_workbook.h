// The month's sheet of a summary in a workbook: the heading block in rows 1
// to 8, the summary lines from row 9, the explanation row and the sign-off.
// An existing workbook keeps its other sheets; the month's sheet of the same
// report is replaced in its place. A failed write leaves the file as it was.
#pragma once

#include <QString>

#include "reports/area_summary/summary_calculators.h"

class FlexGrid;

namespace reports::area_summary {

// "2023年05月汇总表" or "2023年05月明细汇总表".
QString 汇总表名(报表 k, const 统计月份& m);

// Writes the sheet of the month `m`, its name and headings, with the grid's
// lines from grid row 3 on (every column but the hidden key) and the item
// names given.
bool 写入汇总工作簿(报表 k, const QString& path, const FlexGrid& grid, const 统计月份& m,
                    const QString& 收费项目名称, QString* error);

}  // namespace reports::area_summary
