/*
 * Lists the units of some offices that are vacant on day D or whose earliest contract ends within
 * N days of it. Separate queries fetch the units, the owned ones, the let ones and the detail
 * values, limited to the same offices and day, and the results are matched in memory by S_ID.
 * Vacancy is decided first, then the chosen units are sorted, and only then are the detail columns
 * attached. 空置表副标题 works apart from this and turns a typed number of days into the date shown
 * under the title.
 */
#include "property/vacancy_report.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "property/property_common.h"

namespace property {

namespace {

using Key = 长度序键;

// A result row with its sort keys, which run from building number through address and floor to 室.
// Units must have the same keys in the same order for the comparison to make sense.
struct Unit {
  空置单元行 row;
  std::vector<Key> keys;
};

}  // namespace

std::vector<空置单元行> 读取空置单元明细(const Database& db, const QStringList& 管理处, const QDate& D, int N,
                                     const QStringList& names) {
  std::vector<空置单元行> out;
  if (管理处.isEmpty()) return out;
  const Dialect& d = db.dialect();
  const Condition offices = 列表条件("楼表.管理处", 管理处);
  const Condition unitOnDay = 单元在日条件(d, "室表", D);
  // %1 takes the column that names the unit in the query this is appended to. Its placeholders
  // come first in those queries, so their parameter lists start with unitParams.
  const QString unitsOfOffices =
      " INNER JOIN 室表 ON 室表.S_ID = %1 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE " + offices.sql + " AND " +
      unitOnDay.sql;
  QVariantList unitParams = offices.params;
  unitParams << unitOnDay.params;

  std::vector<Unit> units;
  QHash<qint32, size_t> indexOf;
  {
    Query q = db.query("SELECT 设置管理处.GYD_name, 楼表.楼编号, 楼表.地址1, 楼表.地址2, 楼表.地址3, 楼表.地址4, " +
                           楼宇地址SQL() +
                           " AS DZ, 室表.S_ID, 室表.室, 室表.层次, 室表.建筑面积 FROM 楼表 INNER JOIN 设置管理处 ON "
                           "楼表.管理处 = 设置管理处.GYD_DH INNER JOIN 室表 ON 室表.L_ID = 楼表.L_ID WHERE " +
                           offices.sql + " AND " + unitOnDay.sql,
                       unitParams);
    while (q.next()) {
      Unit u;
      u.row.Gyd_name = q.text("GYD_name");
      u.row.DZ = q.text("DZ");
      u.row.室 = q.text("室");
      u.row.单元ID = qint32(q.integer("S_ID"));
      u.row.有面积 = !q.isNull("建筑面积");
      if (u.row.有面积) u.row.建筑面积 = q.money("建筑面积");
      u.keys = {Key::of(q, "楼编号"), Key::of(q, "地址1"), Key::of(q, "地址2"), Key::of(q, "地址3"),
                Key::of(q, "地址4"), Key::of(q, "层次"),   Key::of(q, "室")};
      indexOf.insert(u.row.单元ID, units.size());
      units.push_back(std::move(u));
    }
  }
  if (units.empty()) return out;

  QSet<qint32> owned;
  {
    QVariantList p = unitParams;
    // Bound as midnight of D: a holding that ends on D at 00:00 is not later than that and no
    // longer counts as owned.
    p << QVariant(QDateTime(D, QTime(0, 0)));
    Query q = db.query("SELECT 业主产业.S_ID FROM 业主产业 INNER JOIN 业主信息 ON 业主产业.业主编号 = 业主信息.业主编号" +
                           unitsOfOffices.arg("业主产业.S_ID") +
                           " AND (业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?)",
                       p);
    while (q.next()) owned.insert(qint32(q.integer("S_ID")));
  }
  // Per unit: whether a contract line holds it, and the earliest contract end.
  QSet<qint32> let;
  // The end as day and time of day: comparing those needs no time zone.
  using End = std::pair<QDate, QTime>;
  QHash<qint32, End> firstEnd;
  {
    // Bound twice, for start <= D and end > D, so a contract line holds from its first day to the
    // day before its end. Both sides are yyyyMMdd text, which leaves the time of day out.
    const QString day = D.toString("yyyyMMdd");
    QVariantList p = unitParams;
    p << day << day;
    Query q = db.query(
        "SELECT 合同单元信息.单元ID, 合同信息.终止日期 FROM 合同单元信息 INNER JOIN 合同信息 ON 合同单元信息.合同ID = "
        "合同信息.ID INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号" +
            unitsOfOffices.arg("合同单元信息.单元ID") + " AND " + d.date112("合同单元信息.起始日期") +
            " <= ? AND (合同单元信息.终止日期 IS NULL OR " + d.date112("合同单元信息.终止日期") + " > ?)",
        p);
    while (q.next()) {
      const qint32 id = qint32(q.integer("单元ID"));
      let.insert(id);
      // A contract without an end still makes the unit let, but it gives no date that could bring
      // the unit into the list.
      if (q.isNull("终止日期")) continue;
      const QString text = q.text("终止日期");
      // A text of 19 characters has a ten-character date, a separator and HH:mm:ss from position
      // 11; without a readable time, midnight is used.
      const QTime time = text.size() == 19 ? QTime::fromString(text.mid(11), "HH:mm:ss") : QTime();
      const End e{q.date("终止日期"), time.isValid() ? time : QTime(0, 0)};
      auto it = firstEnd.find(id);
      // Pairs compare by day and then by time, so the earliest end remains when several contracts
      // hold the unit.
      if (it == firstEnd.end() || e < *it) firstEnd.insert(id, e);
    }
  }
  // Midnight at the start of the last day: with D = 1 March and N = 30 the limit is 31 March
  // 00:00, which is itself included, while an end at 08:00 that day is past it.
  const End limit{D.addDays(N), QTime(0, 0)};

  std::vector<const Unit*> listed;
  for (Unit& u : units) {
    const qint32 id = u.row.单元ID;
    // Neither owned nor let means vacant, and 合同到期日期 is left as it was.
    if (!owned.contains(id) && !let.contains(id)) {
      listed.push_back(&u);
      continue;
    }
    const auto it = firstEnd.constFind(id);
    // An owned unit gets in only this way, through a contract line. An end before D passes too, if
    // the line still holds on D.
    if (it != firstEnd.constEnd() && *it <= limit) {
      u.row.合同到期日期 = it->first;
      listed.push_back(&u);
    }
  }
  // listed points into units, so units must not grow or be reordered from here on.
  std::stable_sort(listed.begin(), listed.end(), [](const Unit* a, const Unit* b) {
    return std::lexicographical_compare(a->keys.begin(), a->keys.end(), b->keys.begin(), b->keys.end());
  });

  // The detail values of every unit in one statement, kept flat: one row of
  // names.size() values per unit that has any, in the order of names.
  QHash<QString, QList<int>> columnsOf;
  // A name may occur more than once: for A, B, A the value of A goes to columns 0 and 2.
  for (int i = 0; i < names.size(); ++i) columnsOf[names[i]].append(i);
  QHash<qint32, size_t> detailRow;
  std::vector<QString> values;
  if (!names.isEmpty()) {
    const Condition named = 列表条件("室详细.名称", names);
    QVariantList p = unitParams;
    p << named.params;
    // MAX leaves one value for each unit and name when a unit has the same detail several times.
    Query q = db.query("SELECT 室详细.S_ID, 室详细.名称, MAX(室详细.大小) AS 大小 FROM 室详细" +
                           unitsOfOffices.arg("室详细.S_ID") + " AND " + named.sql +
                           " GROUP BY 室详细.S_ID, 室详细.名称",
                       p);
    while (q.next()) {
      const auto columns = columnsOf.constFind(q.text(1));
      if (columns == columnsOf.constEnd()) continue;
      const qint32 id = qint32(dbvalue::integer(q.value(0)));
      auto row = detailRow.find(id);
      if (row == detailRow.end()) {
        // The offset is the size before the resize, so this must come first. With three names the
        // second unit starts at 3, and its last column is at 5. Names without a value stay empty
        // text.
        row = detailRow.insert(id, values.size());
        values.resize(values.size() + size_t(names.size()));
      }
      const QString value = q.text(2);
      for (const int c : *columns) values[*row + size_t(c)] = value;
    }
  }
  out.reserve(listed.size());
  for (const Unit* u : listed) {
    空置单元行 r = u->row;
    const auto row = detailRow.constFind(r.单元ID);
    r.明细.reserve(names.size());
    // A unit without details still gets one empty text per name, so 明细 lines up with names.
    for (int c = 0; c < names.size(); ++c)
      r.明细 << (row == detailRow.constEnd() ? QString() : values[*row + size_t(c)]);
    out.push_back(std::move(r));
  }
  return out;
}

QString 空置表副标题(const QDate& 截止日期, const QString& 天数文本) {
  // The number at the start of the text (none counts as 0), rounded to days.
  static const QRegularExpression leading(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))");
  const QRegularExpressionMatch m = leading.match(天数文本);
  // "30天" gives 30, and text without a leading number gives 0. Halves are rounded away from zero
  // by llround: "7.5" becomes 8 and "-2.5" becomes -3, which moves the date back.
  const double n = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
  const QDate L = 截止日期.addDays(qint64(std::llround(n)));
  return "统计截止日期:" + L.toString("yyyy年MM月dd");
}

}  // namespace property
