/*
 * Converts buildings between rows of 楼表 and the plain texts of 楼域资料. Reading formats the area and
 * the dates for display; writing runs through one helper, fields, which turns each text back into
 * a column value and throws 值转换错误 on a bad one. The insert and the update both build their SQL
 * from the lists that helper fills, so their columns cannot drift apart. Deleting locks, checks
 * for units and deletes inside one transaction.
 */
#include "property/building_register.h"

#include <QRegularExpression>

#include "property/property_common.h"
#include "property/unit_records.h"
#include "toolkit/ui/errors.h"

namespace property {

// Rethrows the exception being handled to find its type, so it may be called only from inside a
// catch block; with no exception in flight the bare throw would end the program through
// std::terminate.
QString 当前错误文本() {
  try {
    throw;
  } catch (const 值转换错误& e) {
    return QString("%1 %2").arg(e.number()).arg(e.description());
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    return QString("%1 %2").arg(number).arg(text);
  }
}

std::optional<QDateTime> 解析日期文本(const QString& raw) {
  // Groups 2 and 3 take month and day after a separator, groups 4 and 5 take them from eight
  // digits in a row: 20240131 gives 2024, 01 and 31. Groups 6 to 8 hold the optional time.
  static const QRegularExpression re(
      R"(^\s*(\d{4})(?:[-/.](\d{1,2})[-/.](\d{1,2})|(\d{2})(\d{2}))(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
  const QRegularExpressionMatch m = re.match(raw);
  if (!m.hasMatch()) return std::nullopt;
  const int y = m.captured(1).toInt();
  const int mo = (m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)).toInt();
  const int d = (m.captured(3).isEmpty() ? m.captured(5) : m.captured(3)).toInt();
  const QDate date(y, mo, d);
  // The pattern checks digits, not the calendar, so 2024-02-30 gets this far and is refused here.
  if (!date.isValid()) return std::nullopt;
  QTime time(0, 0, 0);
  if (!m.captured(6).isEmpty()) {
    time = QTime(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).isEmpty() ? 0 : m.captured(8).toInt());
    if (!time.isValid()) return std::nullopt;
  }
  return QDateTime(date, time);
}

QString 楼域资料::楼宇地址() const {
  QString s;
  for (int i = 0; i < 4; ++i) s += 地址[size_t(i)] + 字[size_t(i)];
  return s;
}

QString 日期时间文本(const QDateTime& dt) {
  if (!dt.isValid()) return {};
  // Midnight counts as no time of day; the short text parses back to the same midnight, so showing
  // and saving a date does not change it.
  if (dt.time() == QTime(0, 0)) return 日期文本(dt.date());
  return dt.toString("yyyy-MM-dd HH:mm:ss");
}

std::vector<楼域项> 读取楼域列表(const Database& db, const QString& office, const QString& scope, bool withEnded) {
  QString sql = "SELECT L_ID, " + 楼宇地址SQL() + " AS 楼宇地址 FROM 楼表 WHERE 管理处 = ?";
  QVariantList params{office};
  if (!scope.isEmpty()) {
    const Condition c = 楼域范围条件("L_ID", scope);
    sql += " AND " + c.sql;
    params += c.params;
  }
  if (!withEnded) sql += " AND 终止日期 IS NULL";
  // Length before text puts 9 ahead of 10, which plain text order would reverse. A NULL number
  // counts as empty and comes first; L_ID settles equal numbers.
  sql += QString(" ORDER BY %1, COALESCE(楼编号, ''), L_ID").arg(db.dialect().length("COALESCE(楼编号, '')"));
  std::vector<楼域项> out;
  Query q = db.query(sql, params);
  while (q.next()) out.push_back({q.text("楼宇地址"), q.integer("L_ID")});
  return out;
}

std::optional<楼域资料> 读取楼域(const Database& db, qint64 id) {
  Query q = db.query("SELECT * FROM 楼表 WHERE L_ID = ?", {id});
  if (!q.next()) return std::nullopt;
  楼域资料 r;
  r.楼编号 = q.text("楼编号");
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    r.地址[size_t(i)] = q.text("地址" + n);
    r.字[size_t(i)] = q.text("字" + n);
    r.地址_ENG[size_t(i)] = q.text("地址" + n + "_ENG");
    r.字_ENG[size_t(i)] = q.text("字" + n + "_ENG");
  }
  // A NULL area stays empty text, so an unchanged save writes NULL again and not a number.
  r.建筑面积 = q.isNull("建筑面积") ? QString() : q.money("建筑面积").toPlainString();
  r.开始日期 = 日期时间文本(q.dateTime("开始日期"));
  r.终止日期 = 日期时间文本(q.dateTime("终止日期"));
  r.备注 = q.text("备注");
  return r;
}

bool 楼编号已使用(const Database& db, const QString& number) {
  return db.exists("SELECT L_ID FROM 楼表 WHERE 楼编号 = ?", {number});
}

namespace {

QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Building dates are date-times: a time typed after the day is kept.
QVariant dateOrNull(const QString& s, const QString& what) {
  if (s.isEmpty()) return {};
  const auto dt = 解析日期文本(s);
  if (!dt) throw 值转换错误(QString("类型不匹配：%1“%2”不是有效的日期").arg(what, s));
  return dbvalue::stored(*dt);
}

// The area as the column takes it: a number, negative ones included.
QVariant areaOrNull(const QString& s) {
  if (s.isEmpty()) return {};
  QString t = s.trimmed();
  // The sign is taken off before 读取面积 and put back at the end: -12.5 is read as 12.5 and stored
  // negative. A second minus, as in --5, is refused.
  const bool negative = t.startsWith(u'-');
  if (negative) t.remove(0, 1);
  const 数值输入 area = t.startsWith(u'-') ? 数值输入{{}, "建筑面积必须是数字，请重新输入！"} : 读取面积(t, "建筑面积");
  if (!area.值) throw 值转换错误(QString("类型不匹配：建筑面积“%1”不是有效的数字。%2").arg(s, area.错误));
  return (negative ? -*area.值 : *area.值).toVariant();
}

QVariant remarkOrNull(const QString& s) {
  if (const QString why = 超长提示(s, "楼表", "备注", "备注"); !why.isEmpty()) throw 值转换错误(why);
  return textOrNull(s);
}

// The columns and values the editor writes, in one order.
void fields(const 楼域资料& r, QStringList& columns, QVariantList& values) {
  // Appends without clearing, since 新增楼域 has already put 管理处 in front. Each value must stand at
  // the position of its column, because the placeholders are matched by order.
  columns << "楼编号";
  values << textOrNull(r.楼编号);
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    columns << "地址" + n << "字" + n << "地址" + n + "_ENG" << "字" + n + "_ENG";
    values << textOrNull(r.地址[size_t(i)]) << textOrNull(r.字[size_t(i)]) << textOrNull(r.地址_ENG[size_t(i)])
           << textOrNull(r.字_ENG[size_t(i)]);
  }
  columns << "建筑面积" << "开始日期" << "终止日期" << "备注";
  values << areaOrNull(r.建筑面积) << dateOrNull(r.开始日期, "开始日期") << dateOrNull(r.终止日期, "终止日期")
         << remarkOrNull(r.备注);
}

}  // namespace

qint64 新增楼域(const Database& db, const QString& office, const 楼域资料& r) {
  QStringList columns{"管理处"};
  QVariantList values{office};
  fields(r, columns, values);
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << "?";
  return db.insert("INSERT INTO 楼表 (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")", values, "L_ID");
}

bool 修改楼域(const Database& db, qint64 id, const 楼域资料& r) {
  // A building deleted meanwhile stops the save before any value is looked at.
  if (!db.exists("SELECT L_ID FROM 楼表 WHERE L_ID = ?", {id})) return false;
  QStringList columns;
  QVariantList values;
  fields(r, columns, values);
  QStringList sets;
  for (const QString& c : columns) sets << c + " = ?";
  // The id goes in last because its placeholder in WHERE follows those of SET.
  values << id;
  return db.exec("UPDATE 楼表 SET " + sets.join(", ") + " WHERE L_ID = ?", values) > 0;
}

楼域引用 查找楼域引用(const Database& db, qint64 id) {
  if (db.exists("SELECT S_ID FROM 室表 WHERE L_ID = ?", {id})) return 楼域引用::单元;
  return 楼域引用::无;
}

楼域引用 删除楼域(const Database& db, qint64 id) {
  Transaction tx(db);
  // Under the unit lock no unit can be added to the building before it goes.
  锁定单元表(db);
  const 楼域引用 ref = 查找楼域引用(db, id);
  // Leaves without a commit; nothing has been deleted at this point.
  if (ref != 楼域引用::无) return ref;
  db.exec("DELETE FROM 楼表 WHERE L_ID = ?", {id});
  tx.commit();
  return 楼域引用::无;
}

}  // namespace property
