/*
 * Reads a contract's deposit rows from WYZJ, joined to their charge items and, where one matches,
 * to the receipt record. One reader serves the status list, taking contract and renewal chain in
 * separate queries and merging and sorting in memory. The other serves the refund list, putting
 * all contract numbers into one query and letting SQL sort. Neither keeps state between calls.
 */
#include "collection/deposit_status.h"

#include <algorithm>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace collection {

namespace {

// Expects at least one contract number, since the IN list gets one placeholder per entry; both
// calls below ensure that.
std::vector<押金收款情况> 读取(const Database& db, const QStringList& contracts) {
  QStringList marks;
  // The category comes first because its placeholder precedes the IN list in the SQL; two
  // contracts give "?,?" and three parameters.
  QVariantList params{QStringLiteral("押金")};
  for (const QString& c : contracts) {
    marks << "?";
    params << c;
  }
  Query q = db.query(
      "SELECT Z.ZJ_SKRQ, X.XM, Z.ZJ_CNY, Z.ZJ_JE, Z.收款方式, Z.收款人, Z.发票号码, Z.票据入库单编号, P.内换日期, "
      "P.内换票据编号 FROM WYZJ Z JOIN SETUPSFXM X ON Z.ZJ_LX = X.DH "
      "LEFT JOIN 票据 P ON Z.发票号码 = P.票据编号 AND Z.票据入库单编号 = P.入库单编号 "
      "WHERE X.收费类别 = ? AND Z.ZJ_JZRQ IS NULL AND Z.ZJ_TZRQ IS NULL AND Z.合同编号 IN (" +
          marks.join(",") + ") ORDER BY Z.ZJ_ID",
      params);
  std::vector<押金收款情况> rows;
  while (q.next()) {
    押金收款情况 r;
    const bool paid = !q.isNull("ZJ_SKRQ");
    r.已收 = paid ? QStringLiteral("已收") : QString();
    r.项目 = q.text("XM");
    r.应收年月 = q.text("ZJ_CNY");
    // A null amount stays blank, so it can be told from a real zero.
    r.应收金额 = q.isNull("ZJ_JE") ? QString() : q.money("ZJ_JE").toPlainString();
    r.收款日期 = paid ? q.date("ZJ_SKRQ").toString("yyyy-MM-dd") : QString();
    r.收款方式 = q.text("收款方式");
    r.收款人 = q.text("收款人");
    r.发票号码 = q.text("发票号码");
    r.票据入库单编号 = q.text("票据入库单编号");
    if (!q.isNull("内换日期") && !q.isNull("内换票据编号"))
      r.换票信息 = "换票日期：" + q.date("内换日期").toString("yyyy/MM/dd") + " 发票号码：" + q.text("内换票据编号");
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

std::vector<押金收款情况> 读取押金收款情况(const Database& db, const QString& 合同编号, const QStringList& 续签链,
                                         bool 按年月) {
  std::vector<押金收款情况> rows = 读取(db, {合同编号});
  if (!续签链.isEmpty()) {
    for (const 押金收款情况& r : 读取(db, 续签链)) rows.push_back(r);
    // Equality covers the displayed texts only, as the row carries no ZJ_ID: two deposits alike in
    // every column merge into one, even within one contract. Without a chain this step is skipped
    // and both stay.
    std::vector<押金收款情况> once;
    for (const 押金收款情况& r : rows)
      if (std::find(once.begin(), once.end(), r) == once.end()) once.push_back(r);
    rows = once;
  }
  // Stable, so rows with equal month and item keep the order they were read in.
  std::stable_sort(rows.begin(), rows.end(), [按年月](const 押金收款情况& a, const 押金收款情况& b) {
    if (按年月) return std::tie(a.应收年月, a.项目) < std::tie(b.应收年月, b.项目);
    return std::tie(a.项目, a.应收年月) < std::tie(b.项目, b.应收年月);
  });
  return rows;
}

std::vector<押金退款列表行> 读取已收押金(const Database& db, const QString& 合同编号, const QStringList& 续签链) {
  // Repeated numbers are dropped here, before the query, so distinct deposits with identical texts
  // both remain, each with its own ZJ_ID.
  QStringList contracts{合同编号};
  for (const QString& c : 续签链)
    if (!contracts.contains(c)) contracts << c;
  QStringList marks;
  QVariantList params{QStringLiteral("押金")};
  for (const QString& c : contracts) {
    marks << "?";
    params << c;
  }
  Query q = db.query(
      "SELECT Z.ZJ_ID, Z.ZJ_TKRQ, X.XM, X.对应科目, Z.ZJ_CNY, Z.ZJ_JE, Z.ZJ_SKRQ, Z.收款方式, Z.收款人, Z.发票号码, "
      "Z.票据入库单编号, P.内换日期, P.内换票据编号, Z.备注 FROM WYZJ Z JOIN SETUPSFXM X ON Z.ZJ_LX = X.DH "
      "LEFT JOIN 票据 P ON Z.发票号码 = P.票据编号 AND Z.票据入库单编号 = P.入库单编号 "
      "WHERE X.收费类别 = ? AND Z.ZJ_JZRQ IS NULL AND Z.ZJ_TZRQ IS NULL AND Z.ZJ_SKRQ IS NOT NULL "
      "AND Z.合同编号 IN (" + marks.join(",") + ") ORDER BY Z.ZJ_CNY, X.XM, Z.ZJ_ID",
      params);
  std::vector<押金退款列表行> rows;
  while (q.next()) {
    押金退款列表行 r;
    r.ZJ_ID = q.integer("ZJ_ID");
    r.已退 = !q.isNull("ZJ_TKRQ");
    r.项目 = q.text("XM");
    r.科目代号 = q.text("对应科目");
    r.应收年月 = q.text("ZJ_CNY");
    // A null amount counts as zero here, while its list column below stays blank.
    r.金额 = q.isNull("ZJ_JE") ? Money() : q.money("ZJ_JE");
    QString exchange;
    if (!q.isNull("内换日期") && !q.isNull("内换票据编号"))
      exchange = "换票日期：" + q.date("内换日期").toString("yyyy/MM/dd") + " 发票号码：" + q.text("内换票据编号");
    r.列 = {QStringLiteral("已收"), r.已退 ? QStringLiteral("已退") : QString(), r.项目, r.科目代号, r.应收年月,
            q.isNull("ZJ_JE") ? QString() : r.金额.toPlainString(), q.date("ZJ_SKRQ").toString("yyyy-MM-dd"),
            q.text("收款方式"), q.text("收款人"), q.text("发票号码"), q.text("票据入库单编号"), exchange, q.text("备注")};
    rows.push_back(r);
  }
  return rows;
}

}  // namespace collection
