/*
 * Builds the SQL fragments the property windows share and reads what users type into their boxes.
 * A condition carries its text and its bound values in the same order, so a caller appends both
 * together, as 范围内楼宇 does. The number readers go through 读取面积, which counts in ten-thousandths and
 * gives a value, a message, or neither for blank text.
 */
#include "property/property_common.h"

#include <limits>

#include "property/building_scope.h"
#include "toolkit/db/schema.h"

namespace property {

// In standard SQL, text joined to NULL is NULL, so without COALESCE one missing column would blank
// the whole address.
QString 楼宇地址SQL(const QString& t) {
  QStringList parts;
  for (int i = 1; i <= 4; ++i)
    parts << QString("COALESCE(%1.地址%2, '')").arg(t).arg(i) << QString("COALESCE(%1.字%2, '')").arg(t).arg(i);
  return "(" + parts.join(" || ") + ")";
}

QString 楼域范围列表(const Database& db, const QString& userCode) {
  QStringList ids;
  for (qint64 id : 员工楼域(db, userCode)) ids << QString::number(id);
  return ids.join(',');
}

Condition 列表条件(const QString& column, const QStringList& values) {
  Condition c;
  QStringList marks;
  for (const QString& v : values) {
    marks << "?";
    c.params << v;
  }
  // An IN with empty brackets is not standard SQL, hence the false comparison when nothing is
  // listed.
  c.sql = marks.isEmpty() ? QString("1 = 0") : QString("%1 IN (%2)").arg(column, marks.join(", "));
  return c;
}

Condition 楼域范围条件(const QString& column, const QString& scopeList) {
  Condition c;
  QStringList marks;
  for (const QString& part : scopeList.split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = part.trimmed().toLongLong(&ok);
    // A part that is no number is dropped and the rest still count: "12,x,15" gives two marks
    // bound to 12 and 15.
    if (!ok) continue;
    marks << "?";
    c.params << id;
  }
  c.sql = marks.isEmpty() ? QString("1 = 0") : QString("%1 IN (%2)").arg(column, marks.join(", "));
  return c;
}

std::vector<范围楼宇> 范围内楼宇(const Database& db, const QString& 管理处, const QString& scopeList, bool 空范围全部) {
  const Dialect& d = db.dialect();
  QString sql = "SELECT L_ID, " + 楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ?";
  QVariantList params{管理处};
  // The filter falls away only for a wholly empty list together with the flag. A list such as "x",
  // with text but no id, still goes through the condition and finds nothing.
  if (!(空范围全部 && scopeList.isEmpty())) {
    const Condition in = 楼域范围条件("L_ID", scopeList);
    sql += " AND " + in.sql;
    params += in.params;
  }
  // Length before text puts "9" ahead of "10", which plain text order would reverse.
  sql += " ORDER BY " + d.length("楼编号") + ", 楼编号, 路, " + d.length("弄") + ", 弄, " + d.length("支弄") + ", 支弄, " +
         d.length("号") + ", 号";
  Query q = db.query(sql, params);
  std::vector<范围楼宇> out;
  while (q.next()) out.push_back({q.integer("L_ID"), q.text("地址")});
  return out;
}

// The key is bound twice, once for the start and once for the end. A row ending on the day is out
// and one starting on it is in, so successive rows do not overlap on the day of change.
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

QString 日期文本(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); }

数值输入 读取面积(const QString& text, const QString& 名称) {
  数值输入 out;
  QString t = text.trimmed();
  if (t.isEmpty()) return out;
  // The sign is taken off before the digits are checked, so "-abc" is told it is no number and
  // "-5" that it is negative.
  const bool negative = t.startsWith(u'-');
  if (negative) t.remove(0, 1);
  const qsizetype point = t.indexOf(u'.');
  const QString whole = point < 0 ? t : t.left(point);
  const QString decimals = point < 0 ? QString() : t.mid(point + 1);
  // A second point ends up in the decimals and is refused here: "1.2.3" splits into "1" and "2.3".
  auto asciiDigits = [](const QString& s) {
    for (QChar c : s)
      if (c < u'0' || c > u'9') return false;
    return true;
  };
  // One side of the point may be missing: ".5" and "5." pass, "." alone does not.
  if (whole.isEmpty() && decimals.isEmpty()) {
    out.错误 = 名称 + "必须是数字，请重新输入！";
    return out;
  }
  if (!asciiDigits(whole) || !asciiDigits(decimals)) {
    out.错误 = 名称 + "必须是数字，请重新输入！";
    return out;
  }
  if (negative) {
    out.错误 = 名称 + "不能是负数，请重新输入！";
    return out;
  }
  if (decimals.size() > 4) {
    out.错误 = 名称 + "最多四位小数，请重新输入！";
    return out;
  }
  // Whole part and decimals as a count of ten-thousandths, checked against
  // what a Money holds before it is made.
  QString digits = whole;
  while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
  // Sixteen whole digits would come to at least 10^19 ten-thousandths, more than 64 bits hold.
  // Fifteen may still be too many, which the comparison below decides.
  if (digits.size() > 15) {
    out.错误 = 名称 + "超出了可以保存的范围，请重新输入！";
    return out;
  }
  __int128 raw = 0;
  for (QChar c : digits) raw = raw * 10 + (c.unicode() - '0');
  // Padding to four places fixes the scale: "12.5" becomes 12 followed by 5000, a raw count of
  // 125000.
  QString frac = decimals.leftJustified(4, u'0');
  for (QChar c : frac) raw = raw * 10 + (c.unicode() - '0');
  if (raw > std::numeric_limits<std::int64_t>::max()) {
    out.错误 = 名称 + "超出了可以保存的范围，请重新输入！";
    return out;
  }
  out.值 = Money::fromRaw(std::int64_t(raw));
  return out;
}

数值输入 读取数值(const QString& text, const QString& 名称) {
  QString t = text.trimmed();
  if (!t.startsWith(u'-')) return 读取面积(t, 名称);
  t.remove(0, 1);
  // A lone "-" has to be refused here, because 读取面积 would take the blank rest for an empty box and
  // give no message.
  if (t.isEmpty() || t.startsWith(u'-')) return {{}, 名称 + "必须是数字，请重新输入！"};
  数值输入 n = 读取面积(t, 名称);
  if (n.值) n.值 = -*n.值;
  return n;
}

std::optional<Money> 面积合计(const QStringList& texts) {
  std::int64_t sum = 0;
  for (const QString& t : texts) {
    const std::optional<Money> v = 读取面积(t, {}).值;
    // The builtin returns true when the sum no longer fits, so a wrapped total is never returned.
    if (v && __builtin_add_overflow(sum, v->raw(), &sum)) return std::nullopt;
  }
  return Money::fromRaw(sum);
}

QString 超长提示(const QString& text, const QString& table, const QString& column, const QString& 名称) {
  const int n = columnLength(table, column);
  // A length of zero or less counts as no limit. QString counts UTF-16 units, so a character
  // outside the basic plane counts as two.
  if (n <= 0 || text.size() <= n) return {};
  return QString("%1最多%2个字，请删减后再保存！").arg(名称).arg(n);
}

std::optional<QDate> 解析日期(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // The first pattern that gives a real date wins. A day that does not exist, such as 30 February,
  // is invalid under all of them and ends as nullopt.
  for (const char* f : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "yyyy/M/d", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(t, f);
    if (d.isValid()) return d;
  }
  return std::nullopt;
}

}  // namespace property
