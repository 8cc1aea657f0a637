/*
 * Picks the contract line that counts for a unit on a given day, and reads a contract's non-zero
 * charge standards. The choice between several lines is made in the loop, not in the SQL: each row
 * is compared with the best one so far.
 */
#include "property/unit_contract.h"

namespace property {

std::optional<单元合同> 读取单元合同(const Database& db, qint32 单元ID, const QDate& 日期) {
  const Dialect& d = db.dialect();
  // The eight digits sort in date order (20240131 before 20240201), which the >= below relies on.
  const QString D = 日期.toString("yyyyMMdd");
  Query q = db.query(
      "SELECT 合同信息.合同编号, 合同信息.合同名称, 合同信息.起租日期 AS 合同起始日期, "
      "合同信息.终止日期 AS 合同终止日期, 合同单元信息.ID AS 行ID, 合同单元信息.起始日期 AS 行起始日期, "
      "客户信息.备注 FROM 合同信息 INNER JOIN 合同单元信息 ON 合同信息.ID = 合同单元信息.合同ID "
      "INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号 WHERE 合同单元信息.单元ID = ? "
      "AND (合同单元信息.终止日期 IS NULL OR " +
          d.date112("合同单元信息.终止日期") + " >= ?)",
      {单元ID, D});
  std::optional<单元合同> best;
  QDate bestStart;
  bool bestStarted = false;
  qint64 bestId = -1;
  while (q.next()) {
    const QDate start = q.isNull("行起始日期") ? QDate() : q.date("行起始日期");
    // A line without a start date counts as started.
    const bool started = !start.isValid() || start <= 日期;
    const qint64 id = q.integer("行ID");
    bool better = !best || (started && !bestStarted);
    if (best && started == bestStarted) {
      // For 10 June, starts of 1 January, 1 May and 1 July give the 1 May line. A missing start
      // loses to a dated one; two missing starts compare equal, so the higher ID decides.
      if (started)
        better =
            (start.isValid() && (!bestStart.isValid() || start > bestStart)) || (start == bestStart && id > bestId);
      else better = start < bestStart || (start == bestStart && id > bestId);
    }
    if (!better) continue;
    单元合同 c;
    c.合同编号 = q.text("合同编号");
    c.合同名称 = q.text("合同名称");
    if (!q.isNull("合同起始日期")) c.合同起始日期 = q.date("合同起始日期");
    if (!q.isNull("合同终止日期")) c.合同终止日期 = q.date("合同终止日期");
    c.备注 = q.text("备注");
    best = c;
    bestStart = start;
    bestStarted = started;
    bestId = id;
  }
  return best;
}

void 读取收费标准(const Database& db, const QString& 合同编号, const std::function<void(const 收费标准行&)>& add) {
  Query q = db.query(
      "SELECT SetupSFXM.XM, 合同收费标准设置.起始日期, 合同收费标准设置.终止日期, 合同收费标准设置.单价, "
      "合同收费标准设置.固定金额 FROM 合同收费标准设置 INNER JOIN SetupSFXM ON 合同收费标准设置.收费项目代号 = "
      "SetupSFXM.DH WHERE 合同收费标准设置.合同编号 = ? ORDER BY SetupSFXM.DH, 合同收费标准设置.起始日期, "
      "合同收费标准设置.ID",
      {合同编号.isNull() ? QStringLiteral("") : 合同编号});  // empty text, not NULL
  while (q.next()) {
    if (q.isNull("固定金额")) continue;
    const Money amount = q.money("固定金额");
    if (amount.isZero()) continue;
    收费标准行 r;
    r.项目名称 = q.text("XM");
    if (!q.isNull("起始日期") && !q.isNull("终止日期"))
      r.收费时段 = q.date("起始日期").toString("yyyy/MM/dd") + "至" + q.date("终止日期").toString("yyyy/MM/dd");
    // Keeps a missing price apart from a price of 0.
    r.有单价 = !q.isNull("单价");
    if (r.有单价) r.单价 = q.money("单价");
    r.固定金额 = amount;
    add(r);
  }
}

std::vector<收费标准行> 读取收费标准(const Database& db, const QString& 合同编号) {
  std::vector<收费标准行> out;
  // An exception passes through here and drops the rows collected so far; the callback form leaves
  // them with its caller.
  读取收费标准(db, 合同编号, [&out](const 收费标准行& r) { out.push_back(r); });
  return out;
}

}  // namespace property
