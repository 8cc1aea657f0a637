// What the windows of the property register share: the building address,
// the user's building scope, and "on a day" conditions for units and their
// letting status.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace property {

// 楼宇地址 as an SQL expression: 地址1, 字1, … 地址4, 字4 of the given table
// (or alias) joined, an empty column counting as empty text.
QString 楼宇地址SQL(const QString& table = "楼表");

// 楼域范围列表: the L_IDs of the user's 楼域范围设置 rows in the order read,
// joined by "," without quotes; empty when the user has none.
QString 楼域范围列表(const Database& db, const QString& userCode);

// A condition with its bound values.
struct Condition {
  QString sql;
  QVariantList params;
};

// "<column> IN (?, ?, …)" with each value bound (the ticked offices or
// buildings of a tree); no values give a condition no row meets.
Condition 列表条件(const QString& column, const QStringList& values);

// "<column> IN (?, ?, …)" for the ids of a 楼域范围列表, each bound; an empty
// list (or one without any valid id) gives a condition no row meets.
Condition 楼域范围条件(const QString& column, const QString& scopeList);

// A building of an office as the building lists show it.
struct 范围楼宇 {
  qint64 L_ID = 0;
  QString 地址;  // 楼宇地址SQL
};
// The office's buildings within a 楼域范围列表, in building order: the length
// of 楼编号, 楼编号, 路, then 弄, 支弄 and 号 each by its length first. An
// empty list gives none, or with 空范围全部 every building of the office.
std::vector<范围楼宇> 范围内楼宇(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                              bool 空范围全部 = false);

// A unit exists on day D: 开始日期 empty or not after D, and 结束日期 empty or
// after D, days compared as "YYYYMMDD" text.
Condition 单元在日条件(const Dialect& d, const QString& table, const QDate& day);

// The letting status rows in force on day D: 设置日期 not after D, and 终止日期
// empty or after D.
Condition 状态在日条件(const Dialect& d, const QString& table, const QDate& day);

// A building in force on day D: 开始日期 empty or not after D, and 终止日期
// empty or after D.
Condition 楼域在日条件(const Dialect& d, const QString& table, const QDate& day);

// A date as every property window shows it, in grids, labels and boxes
// alike: "yyyy-MM-dd", the stored form without its time; empty text for an
// invalid date.
QString 日期文本(const QDate& d);

// A text for a column that keeps the empty text of an empty box (never NULL).
inline QString 非空文本(const QString& s) { return s.isNull() ? QString("") : s; }

// What an area or quantity box holds: its value, or the message that refuses
// it. Blank text gives neither.
struct 数值输入 {
  std::optional<Money> 值;
  QString 错误;
};
// Reads an area or quantity typed by the user: ASCII digits with at most one
// point and at most four decimals, no sign, and no more than a Money (and
// the columns' NUMERIC(19,4)) holds. A value beyond that is refused with a
// message naming the box (名称), never rounded, cut or wrapped.
数值输入 读取面积(const QString& text, const QString& 名称);
// The same, with one leading "-" taken as the sign: any number the column
// holds, a negative one included; only what is no number (or too large) is
// refused.
数值输入 读取数值(const QString& text, const QString& 名称);

// The sum of the areas that read as numbers (others count as nothing);
// nullopt when the sum is beyond what a Money holds.
std::optional<Money> 面积合计(const QStringList& texts);

// The text of a multi-line box that must fit a text column: an empty message
// when it fits, else the message saying how many characters the column holds.
QString 超长提示(const QString& text, const QString& table, const QString& column, const QString& 名称);

// The sort key of the map and vacancy orders (building numbers, addresses,
// floors, unit numbers): length first, then text; a missing value (NULL)
// before every present one.
struct 长度序键 {
  bool present = false;
  QString text;
  static 长度序键 of(const Query& q, const QString& field) {
    return q.isNull(field) ? 长度序键{} : 长度序键{true, q.text(field)};
  }
  // By column, for statements read row by row in bulk.
  static 长度序键 of(const Query& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? 长度序键{} : 长度序键{true, dbvalue::text(v)};
  }
  friend bool operator<(const 长度序键& a, const 长度序键& b) {
    if (a.present != b.present) return !a.present;
    if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
    return a.text < b.text;
  }
  friend bool operator==(const 长度序键& a, const 长度序键& b) { return a.present == b.present && a.text == b.text; }
};

// A date typed by the user: "yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd",
// "yyyy/M/d" or "yyyyMMdd"; nullopt when empty or not a date.
std::optional<QDate> 解析日期(const QString& text);

}  // namespace property
