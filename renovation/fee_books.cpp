/*
 * Runs one query per department and concatenates the results, so the order by book number holds
 * within a department, not across the whole list. Both lookups only read and reserve nothing,
 * which is why a save has to test again that a number is still free.
 */
#include "renovation/fee_books.h"

#include "toolkit/db/database.h"

namespace renovation {

static void appendBooks(const Database& db, const QString& 领用部门, const QString& type, std::vector<QString>& out) {
  Query q = db.query(
      "SELECT c.入库单编号, r.领用部门代号, i.票据类型编号, t.票据类型, t.税控 FROM 票据领用记录 r "
      "INNER JOIN 票据领用清单 c ON r.票据领用记录编号 = c.领用记录编号 "
      "INNER JOIN 票据入库单 i ON c.入库单编号 = i.入库单编号 "
      "INNER JOIN 票据类型 t ON i.票据类型编号 = t.票据类型代号 "
      "WHERE c.核销日期 IS NULL AND c.归还日期 IS NULL AND t.定额 = 0 AND r.领用部门代号 = ? "
      "AND t.票据类型代号 = ? ORDER BY c.入库单编号",
      {领用部门, type});
  while (q.next()) out.push_back(q.text("入库单编号"));
}

std::vector<QString> 装修票据簿(const Database& db, const QString& 部门编号, const QString& 票据类型代号) {
  std::vector<QString> out;
  appendBooks(db, 部门编号, 票据类型代号, out);
  // Sharing is followed one step: the lenders of a lender are not looked up. Without any sharing
  // row the result is just the department's own books.
  QStringList lenders;
  Query s = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {部门编号});
  while (s.next()) lenders << s.text("领用部门编号").trimmed();
  for (const QString& lender : lenders) appendBooks(db, lender, 票据类型代号, out);
  return out;
}

std::vector<空白票据> 空白票据号(const Database& db, const QString& 入库单编号) {
  Query q = db.query(
      "SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL ORDER BY 票据编号",
      {入库单编号});
  std::vector<空白票据> out;
  while (q.next()) out.push_back({q.text("票据编号"), q.integer("ID")});
  return out;
}

}  // namespace renovation
