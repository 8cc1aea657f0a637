#include "reports/customer_list.h"

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports {

QString 变动比例(Money 原单价, Money 新单价) {
  if (原单价 == 新单价) return "0.00%";
  // From a price of 0 there is no base to divide by: a rise shows the new
  // price itself as the percentage (0 to 50 gives 50.00%), a fall 0.00%.
  if (原单价.isZero()) return 新单价 > 原单价 ? 新单价.rounded(2).toString2() + "%" : QString("0.00%");
  // Hundredths of a percent: |new − old| × 10000 ÷ |old|, half away from zero.
  const __int128 diff = __int128(新单价.raw()) - 原单价.raw();
  const __int128 a = (diff < 0 ? -diff : diff) * 10000;
  const __int128 b = 原单价.raw() < 0 ? -__int128(原单价.raw()) : __int128(原单价.raw());
  const qint64 hundredths = qint64((2 * a + b) / (2 * b));
  const bool fall = (diff < 0) != (原单价.raw() < 0);
  const QString text = QString("%1.%2%").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar('0'));
  return fall ? "-" + text : text;
}

std::vector<客户信息行> 统计客户信息(const Database& db, const QStringList& 楼宇, const QString& 截止年月) {
  std::vector<客户信息行> out;
  if (楼宇.isEmpty()) return out;
  const 绑定条件 buildings = 编号列表条件("S.L_ID", 楼宇);
  QVariantList params = buildings.params;
  params << 截止年月;
  Query q = db.query(
      "SELECT H.合同编号, H.对方单位, H.座落, H.面积, H.合同金额, H.起租日期 AS 合同生效日期, "
      "H.终止日期 AS 合同终止日期, B.ID AS 标准ID, B.收费项目名称, B.起始日期, B.终止日期, B.按天计费, B.按数量, "
      "B.按面积, B.按抄见数, B.固定金额, B.单价, K.主营范围 "
      "FROM 合同信息 H "
      "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) F ON F.合同ID = H.ID "
      "INNER JOIN 室表 S ON S.S_ID = F.单元ID "
      "LEFT JOIN 合同收费标准设置 B ON B.合同编号 = H.合同编号 "
      "LEFT JOIN 客户信息 K ON K.客户编号 = H.客户编号 "
      "WHERE " + buildings.sql + " AND H.起租日期 IS NOT NULL AND " + db.dialect().month6("H.起租日期") +
          " <= ? "
      // A unit without a level sorts before the others, as on the first
      // engine, on both engines.
      "ORDER BY CASE WHEN S.层次 IS NULL THEN 0 ELSE 1 END, S.层次, H.合同编号, B.ID",
      params);
  QString previousContract, previousItem;
  Money previousPrice;
  bool running = false;
  while (q.next()) {
    客户信息行 r;
    r.合同编号 = q.text("合同编号");
    r.客户名称 = q.text("对方单位");
    r.座落 = q.text("座落");
    r.面积 = q.money("面积").rounded(2);
    r.合同金额 = q.money("合同金额").rounded(2);
    r.合同起始日期 = q.date("合同生效日期");
    r.合同终止日期 = q.date("合同终止日期");
    r.有标准 = !q.isNull("标准ID");
    r.收费项目 = q.text("收费项目名称");
    r.起始日期 = q.date("起始日期");
    r.终止日期 = q.date("终止日期");
    if (!q.isNull("单价")) r.单价 = q.money("单价");
    r.主营范围 = q.text("主营范围");
    const std::optional<Money> fixed =
        q.isNull("固定金额") ? std::nullopt : std::optional<Money>(q.money("固定金额").rounded(2));
    auto flag = [&](const char* name) { return !q.isNull(name) && q.integer(name) == 1; };
    const bool unitPriceMode = !flag("按天计费") && (flag("按数量") || flag("按面积") || flag("按抄见数"));
    if (flag("按天计费")) r.收费方式 = "按天计费";
    else if (flag("按数量")) r.收费方式 = "按实际发生数×单价";
    else if (flag("按面积")) r.收费方式 = "租赁面积×单价×数量";
    else if (flag("按抄见数")) r.收费方式 = "按抄见数×单价";
    else r.收费方式 = "按固定金额";
    if (unitPriceMode) {
      r.标准金额 = r.单价 ? r.单价->toPlainString() : QString();
    } else if (fixed) {
      r.标准金额 = fixed->toString2();
      r.计入合计 = *fixed;
    }
    // A run is one contract and item in consecutive rows; its first row has
    // no ratio, a row without an item never continues one.
    const Money price = r.单价.value_or(Money());
    const bool continues = running && !r.收费项目.isEmpty() && r.合同编号 == previousContract &&
                           r.收费项目 == previousItem;
    if (continues) r.变动比例 = 变动比例(previousPrice, price);
    running = true;
    previousContract = r.合同编号;
    previousItem = r.收费项目;
    previousPrice = price;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace reports
