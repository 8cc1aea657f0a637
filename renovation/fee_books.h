// Where a renovation fee line takes its paper receipt from: the receipt
// books of a receipt type lent to a department (and to the departments that
// share their books with it), and the free numbers of a book.
#pragma once

#include <QString>
#include <vector>

class Database;

namespace renovation {

// The books of receipt type 票据类型代号 in use by 部门编号 (neither written
// off nor returned), by book number, then those of each department that
// shares its books with 部门编号, in the order the sharing was set up. A
// fixed-value type has no book here; a book reached twice is listed twice.
std::vector<QString> 装修票据簿(const Database& db, const QString& 部门编号, const QString& 票据类型代号);

// The numbers of a book neither issued nor voided, by number, with their
// 票据.ID.
struct 空白票据 {
  QString 票据编号;
  qint64 ID = 0;
};
std::vector<空白票据> 空白票据号(const Database& db, const QString& 入库单编号);

}  // namespace renovation
