#include "billing/receivable_rules.h"

#include <QStringList>

namespace billing {

QString 应收未收条件(const QString& alias) {
  const QString p = alias.isEmpty() ? QString() : alias + ".";
  QStringList parts;
  for (const char* column : {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "发票号码"})
    parts << p + QString::fromUtf8(column) + " IS NULL";
  return "(" + parts.join(" AND ") + ")";
}

}  // namespace billing
