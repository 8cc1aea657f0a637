// Report C's collection sheet ("<month>实收"): report B's sheet in the
// layout of the VAT edition (columns A to AH, the tax columns, the rates of
// the year) with its own legend.
#pragma once

#include "reports/monthly_b/monthly_b_sheet.h"

namespace reports::monthly_c {

reports::monthly_b::实收表格式 实收表格式();

// The legend row's text.
QString 实收表说明();

// The grid's lines from row 3 (columns 0 to 33) under the heading block, the
// legend and the signatures, replacing the month's sheet in place; the other
// sheets stay untouched. All or nothing: false with the reason, the file then
// as it was.
bool 写入实收表(const QString& path, const FlexGrid& grid, const reports::monthly_b::实收表抬头& head,
           QString* error);

}  // namespace reports::monthly_c
