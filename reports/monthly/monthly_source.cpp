#include "reports/monthly/monthly_source.h"

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::monthly {

std::vector<应收分组> 读取应收分组(const Database& db, const 月报范围& scope) {
  const Dialect& d = db.dialect();
  QStringList items = scope.收费项目;
  items.removeDuplicates();
  const 绑定条件 itemCondition = 文本列表条件("w.ZJ_LX", items);
  绑定条件 placeCondition;
  if (scope.按楼) {
    QStringList ids;
    for (qint64 id : scope.楼) ids << QString::number(id);
    ids.removeDuplicates();
    placeCondition = 编号列表条件("l.L_ID", ids);
  } else {
    QStringList offices = scope.管理处;
    offices.removeDuplicates();
    placeCondition = 文本列表条件("l.管理处", offices);
  }
  // SQLite may hold an amount as a binary fraction: it is summed as a whole
  // number of ten-thousandths so that the sum stays exact.
  const QString sum = db.engine() == Engine::SQLite ? "SUM(CAST(ROUND(w.ZJ_JE * 10000) AS INTEGER))" : "SUM(w.ZJ_JE)";
  const QString sql =
      "SELECT w.ZJ_CNY AS cny, " + d.month6("w.ZJ_SKRQ") + " AS p, " + d.month6("w.ZJ_BDRQ") + " AS d, " +
      d.month6("w.ZJ_JZRQ") + " AS s, " + d.month6("w.ZJ_TZRQ") + " AS a, " + d.month6("w.ZJ_TKRQ") + " AS r, " + sum +
      " AS je FROM WYZJ w "
      "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
      "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
      "INNER JOIN 室表 u ON u.S_ID = f.单元ID "
      "INNER JOIN 楼表 l ON l.L_ID = u.L_ID "
      "INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 "
      "WHERE " + itemCondition.sql + " AND " + placeCondition.sql + " GROUP BY 1, 2, 3, 4, 5, 6";
  QVariantList params = itemCondition.params;
  params += placeCondition.params;
  std::vector<应收分组> groups;
  Query q = db.query(sql, params);
  while (q.next()) {
    应收分组 g;
    g.ZJ_CNY = q.text("cny");
    g.收款月 = q.text("p");
    g.补打月 = q.text("d");
    g.结账月 = q.text("s");
    g.调整月 = q.text("a");
    g.退款月 = q.text("r");
    if (db.engine() == Engine::SQLite)
      g.金额 = Money::fromRaw(q.isNull("je") ? 0 : q.integer("je"));
    else
      g.金额 = q.isNull("je") ? Money() : q.money("je");
    groups.push_back(g);
  }
  return groups;
}

}  // namespace reports::monthly
