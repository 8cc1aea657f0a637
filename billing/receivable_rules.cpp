#include "billing/receivable_rules.h"

#include <QStringList>

namespace billing {

namespace {

QString allNull(const QString& alias, std::initializer_list<const char*> columns) {
  const QString p = alias.isEmpty() ? QString() : alias + ".";
  QStringList parts;
  for (const char* column : columns) parts << p + QString::fromUtf8(column) + " IS NULL";
  return "(" + parts.join(" AND ") + ")";
}

}  // namespace

QString 应收未收条件(const QString& alias) { return allNull(alias, {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "发票号码"}); }

QString 应收未付条件(const QString& alias) { return allNull(alias, {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ"}); }

}  // namespace billing
