#include "billing/receivable_rules.h"

#include <QStringList>

#include "toolkit/db/dialect.h"

namespace billing {

namespace {

QString allNull(const QString& alias, std::initializer_list<const char*> columns) {
  const QString p = alias.isEmpty() ? QString() : alias + ".";
  QStringList parts;
  for (const char* column : columns) parts << p + QString::fromUtf8(column) + " IS NULL";
  return "(" + parts.join(" AND ") + ")";
}

}  // namespace

// 发票号码 is tested through "|| ''" (NULL exactly when the number is): the
// test then never picks the receipt-number index. Open rows are a large share
// of the table, yet after ANALYZE SQLite would read "发票号码 IS NULL" by a
// skip scan over that index's few receipt books instead of the payer's own
// index, and visit every open row of the estate to list one payer's.
QString 应收未收条件(const QString& alias) {
  const QString p = alias.isEmpty() ? QString() : alias + ".";
  return allNull(alias, {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ"}).chopped(1) + " AND " + p + "发票号码 || '' IS NULL)";
}

QString 单户应收未收条件(const Dialect& d, const QString& alias) {
  const QString p = alias.isEmpty() ? QString() : alias + ".";
  return "(" + d.noIndex(p + "ZJ_SKRQ") + " IS NULL AND " + p + "ZJ_JZRQ IS NULL AND " + p + "ZJ_TZRQ IS NULL AND " + p +
         "发票号码 || '' IS NULL)";
}

QString 应收未付条件(const QString& alias) { return allNull(alias, {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ"}); }

QString 单户应收未付条件(const Dialect& d, const QString& alias) {
  const QString p = alias.isEmpty() ? QString() : alias + ".";
  return "(" + d.noIndex(p + "ZJ_SKRQ") + " IS NULL AND " + p + "ZJ_JZRQ IS NULL AND " + p + "ZJ_TZRQ IS NULL)";
}

}  // namespace billing
