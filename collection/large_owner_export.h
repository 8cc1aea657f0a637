// The large-owner receivable list written to the sheet "应收清单" of an
// .xlsx workbook: a new workbook, or an existing one whose other sheets are
// kept as they are.
#pragma once

#include <QString>
#include <vector>

#include "collection/large_owner.h"

namespace collection {

// Writes the rows (only the ticked ones when 仅勾选) under the headings
// 地址, 姓名（名称）, 收费项目, 应收年月, 应收金额: months as text, amounts as
// numbers. An empty list writes nothing and fails with a message; so does a
// file that is not an .xlsx workbook or cannot be written. `error` says why.
bool 导出应收清单(const QString& path, const std::vector<大业主应收行>& rows, bool 仅勾选, QString* error);

}  // namespace collection
