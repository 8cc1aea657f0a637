#include "property/property_common.h"

namespace property {

QString 楼宇地址SQL(const QString& t) {
  QStringList parts;
  for (int i = 1; i <= 4; ++i)
    parts << QString("COALESCE(%1.地址%2, '')").arg(t).arg(i) << QString("COALESCE(%1.字%2, '')").arg(t).arg(i);
  return "(" + parts.join(" || ") + ")";
}

QString 楼域范围列表(const Database& db, const QString& userCode) {
  QStringList ids;
  Query q = db.query("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ? ORDER BY ID", {userCode});
  while (q.next())
    if (!q.isNull("L_ID")) ids << QString::number(q.integer("L_ID"));
  return ids.join(',');
}

Condition 列表条件(const QString& column, const QStringList& values) {
  Condition c;
  QStringList marks;
  for (const QString& v : values) {
    marks << "?";
    c.params << v;
  }
  c.sql = marks.isEmpty() ? QString("1 = 0") : QString("%1 IN (%2)").arg(column, marks.join(", "));
  return c;
}

Condition 楼域范围条件(const QString& column, const QString& scopeList) {
  Condition c;
  QStringList marks;
  for (const QString& part : scopeList.split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = part.trimmed().toLongLong(&ok);
    if (!ok) continue;
    marks << "?";
    c.params << id;
  }
  c.sql = marks.isEmpty() ? QString("1 = 0") : QString("%1 IN (%2)").arg(column, marks.join(", "));
  return c;
}

static Condition fromTo(const Dialect& d, const QString& from, const QString& to, bool fromMayBeEmpty,
                        const QDate& day) {
  const QString key = day.toString("yyyyMMdd");
  Condition c;
  c.sql = QString("(%1%2 <= ?) AND (%3 IS NULL OR %4 > ?)")
              .arg(fromMayBeEmpty ? from + " IS NULL OR " : QString(), d.date112(from), to, d.date112(to));
  c.params = {key, key};
  return c;
}

Condition 单元在日条件(const Dialect& d, const QString& t, const QDate& day) {
  return fromTo(d, t + ".开始日期", t + ".结束日期", true, day);
}

Condition 状态在日条件(const Dialect& d, const QString& t, const QDate& day) {
  return fromTo(d, t + ".设置日期", t + ".终止日期", false, day);
}

Condition 楼域在日条件(const Dialect& d, const QString& t, const QDate& day) {
  return fromTo(d, t + ".开始日期", t + ".终止日期", true, day);
}

std::optional<QDate> 解析日期(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const char* f : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "yyyy/M/d", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(t, f);
    if (d.isValid()) return d;
  }
  return std::nullopt;
}

}  // namespace property
