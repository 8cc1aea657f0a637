// The voucher and its attachment list written to .xlsx workbooks.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace vouchers {

// The header of an exported voucher: the number and the sheet's values as
// the window shows them.
struct 凭证导出抬头 {
  QString 凭证编号, 生成日期, 收款部门, 收款方式, 交审日期, 附件数量;
};

// One stored line of a voucher; an empty column stays empty.
struct 凭证导出行 {
  std::optional<QString> 摘要, 科目代号, 科目名称;
  std::optional<Money> 借方, 贷方;
};

// The stored lines of voucher `凭证ID` (收入凭证明细), in their order.
std::vector<凭证导出行> 读取凭证明细(const Database& db, qint64 凭证ID);

// The file a chosen name is saved as: the name without its extension (the
// last "." of the file name and what follows), then ".xlsx".
QString 导出文件名(const QString& chosen);

// Sheet "收入凭证": the title, the header in two rows, the heading row,
// one numbered row per line (codes and names kept as text) and a total row.
// False with a description when the file could not be written; no file is
// left then.
bool 导出凭证(const QString& path, const 凭证导出抬头& head, const std::vector<凭证导出行>& lines, QString* error);

// Sheet "凭证附件清单": the attachment grid as shown, `grid` its rows (row 0
// the headings, the last one the total row) cut to the columns to write,
// `widths` the heading cells' widths in twips.
bool 导出附件清单(const QString& path, const QString& 凭证编号, const QString& 生成日期,
                  const std::vector<QStringList>& grid, const std::vector<int>& widths, QString* error);

}  // namespace vouchers
