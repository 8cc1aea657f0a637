// The voucher and its attachment list written to .xlsx workbooks.
#pragma once

#include <QString>
#include <vector>

#include "vouchers/voucher_book.h"

namespace vouchers {

struct 凭证抬头 {
  QString 凭证编号, 凭证日期, 部门, 收款方式, 制单人;
  bool 转帐 = false;
};

// One sheet: the header, every line of every page and the two totals. False
// with a description when the file could not be written; no file is left
// then.
bool 导出凭证(const QString& path, const 凭证抬头& head, const std::vector<凭证页>& pages, QString* error);

// One sheet: the attachment rows and a totals row.
bool 导出附件(const QString& path, const 凭证抬头& head, const std::vector<附件行>& rows, QString* error);

}  // namespace vouchers
