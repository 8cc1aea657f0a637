/*
 * Reads a department's issued but uncollected receipts with the sums of their lines, and tests
 * whether such a pre-issued one names a given PC receipt.
 */
#include "invoicing/register_preissued.h"

#include "toolkit/db/database.h"

namespace invoicing {

std::vector<预开票据> 读取预开票据(const Database& db, const QString& 部门编号) {
  // The inner join leaves out a receipt without lines. 发票流水号 is also tested for NULL because NULL
  // <> ? is not true in SQL: without that test an e-invoice lacking the number would slip into the
  // list.
  Query q = db.query(
      "SELECT P.入库单编号, P.票据编号, P.付款人, P.开票日期, SUM(D.金额) AS 金额合计, SUM(D.税额) AS 税额合计 "
      "FROM 票据 P INNER JOIN 票据开票数据 D ON D.票据编号 = P.票据编号 AND D.入库单编号 = P.入库单编号 "
      "WHERE P.开票部门编号 = ? AND P.收款日期 IS NULL AND P.退票日期 IS NULL AND P.作废日期 IS NULL "
      "AND P.ID NOT IN (SELECT E.ID FROM 票据 E WHERE E.入库单编号 = ? AND E.预开 = 1 AND E.收款日期 IS NULL "
      "AND E.开票部门编号 = ? AND (E.发票流水号 IS NULL OR E.发票流水号 <> ?)) "
      "GROUP BY P.入库单编号, P.票据编号, P.付款人, P.开票日期 "
      "ORDER BY P.开票日期, P.入库单编号, P.票据编号",
      {部门编号, QStringLiteral("全电发票"), 部门编号, QStringLiteral("人工全电发票销账")});
  std::vector<预开票据> out;
  // Columns by position: the list can run to tens of thousands of rows.
  while (q.next()) {
    预开票据 r;
    r.入库单编号 = q.text(0);
    r.票据编号 = q.text(1);
    r.付款人 = q.text(2);
    // SUM over nothing but Null amounts is Null, and the optional then stays empty instead of
    // reading 0.
    const QVariant issued = q.value(3), amount = q.value(4), tax = q.value(5);
    if (!issued.isNull()) r.开票日期 = dbvalue::date(issued);
    if (!amount.isNull()) r.金额 = Money::fromVariant(amount);
    if (!tax.isNull()) r.税额 = Money::fromVariant(tax);
    out.push_back(std::move(r));
  }
  return out;
}

bool 未开具全电发票(const Database& db, const QString& 部门编号, const QString& PC小票编号) {
  return !db.exists(
      "SELECT 1 FROM 票据 WHERE 开票部门编号 = ? AND 预开 = 1 AND 收款日期 IS NULL AND 被换票票据编号 = ?",
      {部门编号, PC小票编号});
}

}  // namespace invoicing
