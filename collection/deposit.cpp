/*
 * Reads contract deposits and receivables for display and changes nothing in the database. The
 * renewal chain is followed first; its result is passed to the query for open deposits, which
 * covers the contract and its predecessors. Both receivable queries feed one row reader, so they
 * have to select the same column names.
 */
#include "collection/deposit.h"

#include <QSet>

#include "billing/receivable_rules.h"
#include "toolkit/db/database.h"

namespace collection {

namespace {

std::vector<未收押金> 读取应收行(const Database& db, const QString& sql, const QVariantList& params) {
  Query q = db.query(sql, params);
  std::vector<未收押金> rows;
  while (q.next()) {
    未收押金 r;
    r.项目 = q.text("XM").trimmed();
    r.应收年月 = q.text("ZJ_CNY");
    // A null amount stays distinguishable from zero: 有金额 is false and 应收金额 keeps its default.
    r.有金额 = !q.isNull("ZJ_JE");
    if (r.有金额) r.应收金额 = q.money("ZJ_JE");
    r.对应科目 = q.text("对应科目");
    r.备注 = q.text("日期范围") + q.text("备注");
    r.项目代号 = q.text("ZJ_LX");
    r.ZJ_ID = q.integer("ZJ_ID");
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

QStringList 续签原合同链(const Database& db, const QString& 合同编号) {
  QStringList chain;
  // Seeding the set with the starting contract keeps it out of its own chain: if A renewed B and B
  // renewed A, the result is just B.
  QSet<QString> seen{合同编号};
  QString at = 合同编号;
  for (;;) {
    Query q = db.query("SELECT 续签原合同编号 FROM 合同信息 WHERE 合同编号 = ?", {at});
    if (!q.next()) break;
    const QString previous = q.text("续签原合同编号");
    if (previous.isEmpty() || seen.contains(previous)) break;
    seen.insert(previous);
    chain << previous;
    at = previous;
  }
  return chain;
}

std::vector<未收押金> 读取未收押金(const Database& db, const QString& 合同编号, const QStringList& 续签链) {
  QStringList contracts{合同编号};
  // A number given twice is bound once.
  for (const QString& c : 续签链)
    if (!contracts.contains(c)) contracts << c;
  QStringList marks;
  // Parameters bind by position: the category comes first because its placeholder precedes the IN
  // list.
  QVariantList params{QStringLiteral("押金")};
  for (const QString& c : contracts) {
    marks << "?";
    params << c;
  }
  return 读取应收行(db,
                    "SELECT X.XM, Z.ZJ_CNY, Z.ZJ_JE, X.对应科目, Z.日期范围, Z.备注, Z.ZJ_LX, Z.ZJ_ID FROM WYZJ Z "
                    "JOIN SETUPSFXM X ON Z.ZJ_LX = X.DH WHERE X.收费类别 = ? AND " +
                        db.dialect().noIndex("Z.ZJ_SKRQ") +
                        " IS NULL AND Z.ZJ_JZRQ IS NULL "
                        "AND Z.ZJ_TZRQ IS NULL AND Z.合同编号 IN (" +
                        marks.join(",") + ") ORDER BY Z.ZJ_ID",
                    params);
}

std::vector<未收押金> 读取可转换应收(const Database& db, const QString& 合同编号) {
  return 读取应收行(db,
                    "SELECT X.XM, Z.ZJ_CNY, Z.ZJ_JE, X.对应科目, Z.日期范围, Z.备注, Z.ZJ_LX, Z.ZJ_ID FROM WYZJ Z "
                    "JOIN SETUPSFXM X ON Z.ZJ_LX = X.DH WHERE X.收费类别 <> ? AND Z.合同编号 = ? AND " +
                        billing::单户应收未收条件(db.dialect(), "Z") + " ORDER BY Z.ZJ_CNY, Z.ZJ_ID",
                    {QStringLiteral("押金"), 合同编号});
}

}  // namespace collection
