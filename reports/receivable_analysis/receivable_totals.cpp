/*
 * Sums WYZJ amounts per charge item over a range of months, grouped by office, building or
 * contract. 应收帐款统计 assembles one query whose joins, filters and grouping depend on the mode, and
 * 应收统计行文本 lays a result row out as cells. The columns of 应收统计表头 and those cells must keep the same
 * order and number for each mode.
 */
#include "reports/receivable_analysis/receivable_totals.h"

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::receivable_analysis {

QString 应收统计表头(统计方式 m) {
  switch (m) {
    case 统计方式::按区域: return "序|<区域|<收费项目|>应收金额|>实收金额|>欠费金额";
    case 统计方式::按楼号: return "序|<区域|<楼域|<收费项目|>应收金额|>实收金额|>欠费金额";
    case 统计方式::按合同:
      return "序|<区域|<楼域|<合同编号|<对方单位|<座落|<收费项目|>应收金额|>实收金额|>欠费金额";
  }
  return {};
}

std::vector<应收统计行> 应收帐款统计(const Database& db, const 应收统计条件& c) {
  std::vector<应收统计行> out;
  const Dialect& d = db.dialect();
  QStringList parts;
  for (int i = 1; i <= 4; ++i) {
    const QString n = QString::number(i);
    // Missing address parts become empty text, since in standard SQL one NULL makes the whole
    // concatenation NULL.
    parts << "COALESCE(L.地址" + n + ", '')" << "COALESCE(L.字" + n + ", '')";
  }
  const QString address = d.concat(parts);
  const bool byBuilding = c.方式 != 统计方式::按区域;
  // F keeps one unit per contract, the one with the lowest 单元ID. Joining all units would repeat
  // each WYZJ row per unit and multiply the sums. A contract without units drops out through the
  // inner join.
  QString from =
      "合同信息 H INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) F ON F.合同ID = H.ID"
      " INNER JOIN 室表 R ON R.S_ID = F.单元ID";
  if (byBuilding) from += " INNER JOIN 楼表 L ON L.L_ID = R.L_ID";
  from += " INNER JOIN WYZJ W ON W.合同编号 = H.合同编号 INNER JOIN SetupSFXM S ON S.DH = W.ZJ_LX"
          " INNER JOIN 设置管理处 G ON G.GYD_DH = H.区域代号";
  QStringList where;
  QVariantList params;
  auto add = [&](const 绑定条件& b) {
    where << b.sql;
    params += b.params;
  };
  // Just one of the two lists is read: buildings in the building and contract modes, office codes
  // otherwise.
  if (byBuilding) {
    QStringList ids;
    for (qint64 id : c.楼) ids << QString::number(id);
    add(编号列表条件("R.L_ID", ids));
  } else {
    add(文本列表条件("H.区域代号", c.管理处));
  }
  add(文本列表条件("S.DH", c.项目代号));
  // An absent list means no condition, while a list that is given is applied even if empty; for
  // 物业类型 an empty list means no condition.
  if (c.付款方式) add(文本列表条件("W.收款方式", *c.付款方式));
  if (!c.物业类型.isEmpty()) add(文本列表条件("W.FWXZ_DH", c.物业类型));
  where << "W.ZJ_CNY >= ?" << "W.ZJ_CNY <= ?";
  params << c.起始年月 << c.结束年月;
  // Each selected column must also be grouped, so the two texts change together; the address is
  // repeated as an expression because not every database accepts an alias in GROUP BY.
  QString select, group;
  switch (c.方式) {
    case 统计方式::按区域:
      select = "G.GYD_DH, G.GYD_Name, S.XM";
      group = "G.GYD_DH, G.GYD_Name, S.XM";
      break;
    case 统计方式::按楼号:
      select = "G.GYD_DH, G.GYD_Name, " + address + " AS 地址, S.XM";
      group = "G.GYD_DH, G.GYD_Name, " + address + ", S.XM";
      break;
    case 统计方式::按合同:
      select = "G.GYD_Name, " + address + " AS 地址, H.合同编号, H.对方单位, H.座落, S.XM";
      group = "G.GYD_Name, " + address + ", H.合同编号, H.对方单位, H.座落, S.XM";
      break;
  }
  const QString order = c.方式 == 统计方式::按区域 ? "G.GYD_DH, S.XM" : group;
  Query q = db.query("SELECT " + select + ", " + 精确合计(db, "W.ZJ_JE") + " AS 本时段应收 FROM " + from + " WHERE " +
                         where.join(" AND ") + " GROUP BY " + group + " ORDER BY " + order,
                     params);
  while (q.next()) {
    应收统计行 r;
    if (c.方式 != 统计方式::按合同) r.GYD_DH = q.text("GYD_DH");
    r.GYD_name = q.text("GYD_Name");
    if (byBuilding) r.地址 = q.text("地址");
    if (c.方式 == 统计方式::按合同) {
      r.合同编号 = q.text("合同编号");
      r.对方单位 = q.text("对方单位");
      r.座落 = q.text("座落");
    }
    r.XM = q.text("XM");
    // A sum is NULL when the group has no amount at all, so the cell stays empty instead of
    // showing 0.00.
    if (!q.isNull("本时段应收")) r.金额 = 合计值(db, q, "本时段应收");
    out.push_back(std::move(r));
  }
  return out;
}

// Gives 6 cells by office, 7 by building and 10 by contract, the last two empty in each case.
QStringList 应收统计行文本(const 应收统计行& r, int 序, 统计方式 m) {
  QStringList cells{QString::number(序), r.GYD_name};
  if (m != 统计方式::按区域) cells << r.地址;
  if (m == 统计方式::按合同) cells << r.合同编号 << r.对方单位 << r.座落;
  cells << r.XM;
  cells << (r.金额 ? r.金额->toString2() : QString()) << QString() << QString();
  return cells;
}

}  // namespace reports::receivable_analysis
