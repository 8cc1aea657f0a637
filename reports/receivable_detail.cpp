#include "reports/receivable_detail.h"

#include <QHash>

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports {

namespace {
Money shown(Money m) { return m.rounded(2); }

// The VAT rate (percent) of each office and item, from the invoice settings
// of the tax-control disk.
QHash<QString, Money> readRates(const Database& db) {
  QHash<QString, Money> rates;
  Query q = db.query(
      "SELECT 管理处, DH, MAX(税率) AS 税率 FROM 税控盘收费项目设置 WHERE 税率 IS NOT NULL GROUP BY 管理处, DH");
  while (q.next()) rates.insert(q.text("管理处") + QChar(0x1f) + q.text("DH"), q.money("税率"));
  return rates;
}
// An item's VAT share (amount × rate ÷ (100 + rate)) in ten-billionths of a
// yuan: a contract adds its items' shares whole and rounds the sum once.
__int128 税额细数(Money amount, Money ratePercent) {
  const __int128 den = __int128(100) * Money::kScale + ratePercent.raw();
  if (den == 0) return 0;
  return Money::roundedQuotient(__int128(amount.raw()) * ratePercent.raw() * 1000000, den, Rounding::HalfAwayFromZero);
}

// A sum of such shares to 分.
Money 细数到分(__int128 fine) {
  return Money::fromWide(Money::roundedQuotient(fine, 100000000, Rounding::HalfAwayFromZero) * 100);
}
}  // namespace

std::vector<应收明细行> 统计应收明细(const Database& db, const 应收明细条件& c,
                                   const std::function<void(int)>& progress) {
  std::vector<应收明细行> out;
  const int n = int(c.项目代号.size());
  if (n == 0 || c.楼宇.isEmpty()) return out;
  QHash<QString, int> column;
  for (int i = 0; i < n; ++i)
    if (!column.contains(c.项目代号[i])) column.insert(c.项目代号[i], i);
  const QHash<QString, Money> rates = readRates(db);

  const 绑定条件 items = 文本列表条件("W.ZJ_LX", c.项目代号);
  const 绑定条件 buildings = 编号列表条件("S.L_ID", c.楼宇);
  // The rows are summed per contract and item straight from the
  // (合同编号, ZJ_LX) index, the months spelt past theirs (without statistics
  // SQLite would walk the months' index over every contract), and each
  // contract (one row per number) joined to its sums afterwards.
  const Dialect& d = db.dialect();
  const QString sql =
      "SELECT H.合同编号, H.对方单位, H.座落, H.面积, H.区域代号, T.DH, T.应收, T.实收, T.实缴税额 FROM ("
      "SELECT W.合同编号 AS 合同编号, W.ZJ_LX AS DH, SUM(W.ZJ_JE) AS 应收, "
      "SUM(CASE WHEN W.ZJ_SKRQ IS NOT NULL THEN W.ZJ_JE ELSE 0 END) AS 实收, "
      "SUM(CASE WHEN W.ZJ_SKRQ IS NOT NULL AND W.收入 IS NOT NULL THEN W.ZJ_JE - W.收入 ELSE 0 END) AS 实缴税额 "
      "FROM WYZJ W WHERE " + items.sql + " AND " + d.noIndex("W.ZJ_CNY") + " >= ? AND " + d.noIndex("W.ZJ_CNY") +
      " <= ? AND W.合同编号 IN (SELECT H2.合同编号 FROM 合同信息 H2 WHERE H2.ID IN (SELECT CU.合同ID FROM 合同单元信息 CU "
      "INNER JOIN 室表 S ON S.S_ID = CU.单元ID WHERE " + buildings.sql + ")) "
      "GROUP BY W.合同编号, W.ZJ_LX) T INNER JOIN 合同信息 H ON H.合同编号 = T.合同编号 "
      "ORDER BY H.合同编号, T.DH";
  QVariantList params = items.params;
  params << c.起始年月 << c.截止年月;
  params += buildings.params;

  Query q = db.query(sql, params);
  QString previous;
  bool first = true;
  // The contract's sums as read, rounded only where they are shown.
  __int128 vatSum = 0;  // its VAT shares, not yet rounded
  Money dueSum, paidSum, paidVatSum;
  while (q.next()) {
    const QString contract = q.text("合同编号");
    if (first || contract != previous) {
      first = false;
      previous = contract;
      应收明细行 r;
      r.合同编号 = contract;
      r.客户名称 = q.text("对方单位");
      r.座落 = q.text("座落");
      r.面积 = shown(q.money("面积"));
      r.应收.assign(n, std::nullopt);
      r.税额.assign(n, std::nullopt);
      out.push_back(std::move(r));
      vatSum = 0;
      dueSum = paidSum = paidVatSum = Money();
      if (progress) progress(int(out.size()));
    }
    应收明细行& r = out.back();
    const auto it = column.constFind(q.text("DH"));
    if (it == column.constEnd()) continue;
    const Money amount = q.money("应收");
    std::optional<Money> vat;
    const auto rate = rates.constFind(q.text("区域代号") + QChar(0x1f) + q.text("DH"));
    if (rate != rates.constEnd()) {
      vat = 含税价税额(amount, *rate);
      vatSum += 税额细数(amount, *rate);
    }
    r.应收[*it] = shown(amount);
    r.税额[*it] = vat;
    dueSum += amount;
    paidSum += q.money("实收");
    paidVatSum += q.money("实缴税额");
    r.应收合计 = shown(dueSum);
    r.应收合计税额 = 细数到分(vatSum);
    r.已收合计 = shown(paidSum);
    r.已收合计税额 = shown(paidVatSum);
    r.欠收合计 = r.应收合计 - r.已收合计;
  }
  return out;
}

应收明细合计 合计应收明细(const std::vector<应收明细行>& rows, int itemCount) {
  应收明细合计 t;
  t.应收.assign(itemCount, Money());
  t.税额.assign(itemCount, Money());
  for (const 应收明细行& r : rows) {
    t.面积 += r.面积;
    for (int i = 0; i < itemCount && i < int(r.应收.size()); ++i) {
      if (r.应收[i]) t.应收[i] += *r.应收[i];
      if (r.税额[i]) t.税额[i] += *r.税额[i];
    }
    t.应收合计 += r.应收合计;
    t.应收合计税额 += r.应收合计税额;
    t.已收合计 += r.已收合计;
    t.已收合计税额 += r.已收合计税额;
    t.欠收合计 += r.欠收合计;
  }
  return t;
}

std::vector<欠费明细行> 欠费明细统计(const Database& db, const QString& 合同编号, const QStringList& 项目代号,
                                   const QString& 起始年月, const QString& 截止年月) {
  std::vector<欠费明细行> out;
  if (合同编号.isEmpty() || 项目代号.isEmpty()) return out;
  const 绑定条件 items = 文本列表条件("W.ZJ_LX", 项目代号);
  QVariantList params = items.params;
  params << 起始年月 << 截止年月 << 合同编号;
  Query q = db.query(
      "SELECT H.合同编号, H.对方单位, W.ZJ_LX AS DH, W.ZJ_CNY, W.ZJ_JE, "
      "(SELECT MIN(X.XM) FROM SetupSFXM X WHERE X.DH = W.ZJ_LX) AS XM "
      "FROM 合同信息 H INNER JOIN WYZJ W ON W.合同编号 = H.合同编号 "
      "WHERE " + items.sql + " AND W.ZJ_CNY >= ? AND W.ZJ_CNY <= ? AND H.合同编号 = ? AND W.ZJ_SKRQ IS NULL "
      "ORDER BY W.ZJ_LX, W.ZJ_CNY, W.ZJ_ID",
      params);
  while (q.next())
    out.push_back({q.text("合同编号"), q.text("对方单位"), q.text("DH"), q.text("XM"), q.text("ZJ_CNY"),
                   shown(q.money("ZJ_JE"))});
  return out;
}

}  // namespace reports
