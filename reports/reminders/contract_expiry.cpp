/*
 * Turns the ticked buildings and one span of end dates into a single query with bound values, and
 * returns one row per office and contract, sorted for the list.
 */
#include "reports/reminders/contract_expiry.h"

#include <QDateTime>

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports {

std::vector<到期合同行> 查询到期合同(const Database& db, const 到期条件& c) {
  std::vector<到期合同行> out;
  const 绑定条件 buildings = 编号列表条件("S.L_ID", c.楼宇);
  if (buildings.params.isEmpty()) return out;
  // Whole days: from the first moment of the first day to before the day
  // after the last.
  QDate from, to;
  // With 今天 2024-03-01 and 30 days, the test is before 2024-04-01 00:00; from stays invalid, so
  // running contracts already past their end date are found too.
  if (c.提前天数) {
    to = c.今天.addDays(*c.提前天数);
  } else {
    from = c.起始日期;
    to = c.截止日期;
  }
  // Values are bound by position: building ids, upper bound, then the optional lower bound, as in
  // the WHERE text.
  QVariantList params = buildings.params;
  QString range = "H.终止日期 < ?";
  params << QDateTime(to.addDays(1), QTime(0, 0));
  if (from.isValid()) {
    range += " AND H.终止日期 >= ?";
    params << QDateTime(from, QTime(0, 0));
  }
  // DISTINCT folds the several units a contract may have in the ticked buildings.
  Query q = db.query(
      "SELECT DISTINCT G.GYD_DH, G.GYD_Name, H.座落, H.合同编号, H.对方单位, H.终止日期 "
      "FROM 合同信息 H INNER JOIN 合同单元信息 CU ON CU.合同ID = H.ID "
      "INNER JOIN 室表 S ON S.S_ID = CU.单元ID INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
      "INNER JOIN 设置管理处 G ON G.GYD_DH = L.管理处 "
      "WHERE " + buildings.sql + " AND H.合同中止日期 IS NULL AND " + range +
          " ORDER BY G.GYD_DH, H.座落, H.对方单位, H.终止日期, H.合同编号",
      params);
  while (q.next())
    out.push_back({q.text("GYD_DH"), q.text("GYD_Name"), q.text("座落"), q.text("合同编号"), q.text("对方单位"),
                   q.date("终止日期")});
  return out;
}

}  // namespace reports
