#include "property/unit_map.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <type_traits>

#include "property/property_common.h"

namespace property {

QColor 状况颜色(单元状况 k) {
  switch (k) {
    case 单元状况::保留用房: return QColor(255, 255, 255);
    case 单元状况::业主自用: return QColor(192, 192, 255);
    case 单元状况::未出租: return QColor(182, 250, 192);
    case 单元状况::已出租: return QColor(253, 205, 140);
    case 单元状况::装修中: return QColor(249, 252, 124);
    case 单元状况::异常: return QColor(255, 128, 128);
  }
  return QColor(255, 255, 255);
}

QColor 楼宇标题颜色() { return QColor(186, 189, 174); }

单元着色 单元状况判定(const 单元地图行& r) {
  单元着色 out;
  if (r.有状态) {
    if (r.状态 == "可出租") {
      out.状况 = 单元状况::未出租;
      out.可出租标志 = true;
    } else if (r.状态 != "保留用房") {
      out.状况 = 单元状况::业主自用;
    }
  }
  if (r.有租户) out.状况 = 单元状况::已出租;
  if (r.有业主 && !out.可出租标志) out.状况 = 单元状况::业主自用;
  if (r.有装修日期) out.状况 = 单元状况::装修中;
  return out;
}

namespace {

using Key = 长度序键;

struct Building {
  qint32 id;
  QString dz;
  Key keys[5];  // 楼编号, 地址1 … 地址4
};
struct Unit {
  qint32 id, building;
  Key 室, 层次;  // the texts with their NULL flags; also the sort keys
  Money 面积;
  bool 装修;
  int order = 0;  // the building's place in the map
};
// A status, owner or tenant row of a unit, in the order read (by ID).
struct Status {
  qint32 unit;
  QString 状态;
};
struct Person {
  qint32 unit;
  QString 编号, 名称, 属性;
};

// The rows of one unit in a list sorted by unit (stable, so each unit's
// rows keep the order read).
template <class T>
std::pair<const T*, const T*> rowsOf(const std::vector<T>& all, qint32 unit) {
  const auto range = std::equal_range(all.begin(), all.end(), unit, [](const auto& a, const auto& b) {
    if constexpr (std::is_same_v<std::decay_t<decltype(a)>, qint32>) return a < b.unit;
    else return a.unit < b;
  });
  return {all.data() + (range.first - all.begin()), all.data() + (range.second - all.begin())};
}

template <class T>
void sortByUnit(std::vector<T>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const T& a, const T& b) { return a.unit < b.unit; });
}

}  // namespace

std::vector<单元地图行> 读取单元地图(const Database& db, const QString& 管理处, const QString& scope,
                                     const QDateTime& 此刻) {
  std::vector<单元地图行> out;
  读取单元地图(db, 管理处, scope, 此刻, [&out](const 单元地图行& r) { out.push_back(r); });
  return out;
}

void 读取单元地图(const Database& db, const QString& 管理处, const QString& scope, const QDateTime& 此刻,
                  const std::function<void(const 单元地图行&)>& visit) {
  const Condition inScope = 楼域范围条件("楼表.L_ID", scope);
  if (inScope.params.isEmpty()) return;
  const Dialect& d = db.dialect();
  const QDate day = 此刻.date();
  const QString D = day.toString("yyyyMMdd");

  // The buildings of the map, the condition every other statement joins on.
  // Every statement is read by column, in the order of its select list.
  const Condition today = 楼域在日条件(d, "楼表", day);
  const QString buildingWhere = "楼表.管理处 = ? AND " + inScope.sql + " AND " + today.sql;
  QVariantList buildingParams{管理处};
  buildingParams << inScope.params << today.params;

  std::vector<Building> buildings;
  {
    Query q = db.query("SELECT 楼表.L_ID, 楼表.楼编号, 楼表.地址1, 楼表.地址2, 楼表.地址3, 楼表.地址4, " +
                           楼宇地址SQL() + " AS DZ FROM 楼表 WHERE " + buildingWhere,
                       buildingParams);
    while (q.next())
      buildings.push_back({qint32(dbvalue::integer(q.value(0))), q.text(6),
                           {Key::of(q, 1), Key::of(q, 2), Key::of(q, 3), Key::of(q, 4), Key::of(q, 5)}});
  }
  std::stable_sort(buildings.begin(), buildings.end(), [](const Building& a, const Building& b) {
    return std::lexicographical_compare(std::begin(a.keys), std::end(a.keys), std::begin(b.keys), std::end(b.keys));
  });
  if (buildings.empty()) return;
  QHash<qint32, int> orderOf;
  for (size_t i = 0; i < buildings.size(); ++i) orderOf.insert(buildings[i].id, int(i));

  // The units, grouped by building in map order, each building's by floor
  // then number.
  const Condition unitToday = 单元在日条件(d, "室表", day);
  std::vector<Unit> units;
  {
    QVariantList p = buildingParams;
    p << unitToday.params;
    Query q = db.query("SELECT 室表.S_ID, 室表.L_ID, 室表.室, 室表.层次, 室表.建筑面积, 室表.装修日期 "
                       "FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE " +
                           buildingWhere + " AND " + unitToday.sql,
                       p);
    while (q.next()) {
      Unit& u = units.emplace_back();
      u.id = qint32(dbvalue::integer(q.value(0)));
      u.building = qint32(dbvalue::integer(q.value(1)));
      u.室 = Key::of(q, 2);
      u.层次 = Key::of(q, 3);
      u.面积 = Money::fromVariant(q.value(4)).rounded(2);
      u.装修 = !q.value(5).isNull();
      u.order = orderOf.value(u.building, -1);
    }
  }
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
    if (a.order != b.order) return a.order < b.order;
    if (!(a.层次 == b.层次)) return a.层次 < b.层次;
    return a.室 < b.室;
  });

  // Status, owners and tenants today of the units of these buildings.
  const QString unitsOfBuildings = " INNER JOIN 室表 ON 室表.S_ID = %1 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE " +
                                   buildingWhere;
  std::vector<Status> statuses;
  {
    const Condition s = 状态在日条件(d, "单元出租状态", day);
    QVariantList p = buildingParams;
    p << s.params;
    Query q = db.query("SELECT 单元出租状态.单元ID, 单元出租状态.状态 FROM 单元出租状态" +
                           unitsOfBuildings.arg("单元出租状态.单元ID") + " AND " + s.sql + " ORDER BY 单元出租状态.ID",
                       p);
    while (q.next()) statuses.push_back({qint32(dbvalue::integer(q.value(0))), q.text(1)});
  }
  auto readPeople = [](Query q) {
    std::vector<Person> people;
    while (q.next()) people.push_back({qint32(dbvalue::integer(q.value(0))), q.text(1), q.text(2), q.text(3)});
    sortByUnit(people);
    return people;
  };
  std::vector<Person> owners;
  {
    QVariantList p = buildingParams;
    p << QVariant(此刻);
    owners = readPeople(db.query("SELECT 业主产业.S_ID, 业主信息.业主编号, 业主信息.业主姓名, 业主信息.业主属性 FROM 业主产业 "
                                 "INNER JOIN 业主信息 ON 业主产业.业主编号 = 业主信息.业主编号" +
                                     unitsOfBuildings.arg("业主产业.S_ID") +
                                     " AND (业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?) ORDER BY 业主产业.ID",
                                 p));
  }
  std::vector<Person> tenants;
  {
    QVariantList p = buildingParams;
    p << D << D;
    tenants = readPeople(db.query(
        "SELECT 合同单元信息.单元ID, 合同信息.客户编号, 客户信息.客户名称, 客户信息.客户属性 FROM 合同单元信息 "
        "INNER JOIN 合同信息 ON 合同单元信息.合同ID = 合同信息.ID "
        "INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号" +
            unitsOfBuildings.arg("合同单元信息.单元ID") + " AND (合同单元信息.起始日期 IS NULL OR " +
            d.date112("合同单元信息.起始日期") + " <= ?) AND (合同单元信息.终止日期 IS NULL OR " +
            d.date112("合同单元信息.终止日期") + " > ?) ORDER BY 合同单元信息.ID",
        p));
  }
  sortByUnit(statuses);

  const Status noStatus{};
  const Person nobody{};
  单元地图行 r;  // one row, refilled for each call
  size_t next = 0;  // the first unit of the building at hand
  for (size_t b = 0; b < buildings.size(); ++b) {
    const Building& building = buildings[b];
    r.DZ = building.dz;
    r.L_ID = building.id;
    if (next == units.size() || units[next].order != int(b)) {
      r.有单元 = false;
      r.单元ID = 0;
      r.室.clear();
      r.有层次 = false;
      r.层次.clear();
      r.建筑面积 = Money();
      r.有装修日期 = r.有状态 = r.有业主 = r.有租户 = false;
      r.状态.clear();
      r.业主编号.clear();
      r.业主姓名.clear();
      r.业主属性.clear();
      r.客户编号.clear();
      r.客户名称.clear();
      r.客户属性.clear();
      visit(r);
      continue;
    }
    for (; next < units.size() && units[next].order == int(b); ++next) {
      const Unit& u = units[next];
      r.有单元 = true;
      r.单元ID = u.id;
      r.室 = u.室.text;
      r.有层次 = u.层次.present;
      r.层次 = u.层次.text;
      r.建筑面积 = u.面积;
      r.有装修日期 = u.装修;
      // One row per combination of status, owner and tenant, as a joined
      // statement would give them.
      auto [s0, s1] = rowsOf(statuses, u.id);
      auto [o0, o1] = rowsOf(owners, u.id);
      auto [t0, t1] = rowsOf(tenants, u.id);
      r.有状态 = s0 != s1;
      r.有业主 = o0 != o1;
      r.有租户 = t0 != t1;
      if (!r.有状态) s0 = &noStatus, s1 = s0 + 1;
      if (!r.有业主) o0 = &nobody, o1 = o0 + 1;
      if (!r.有租户) t0 = &nobody, t1 = t0 + 1;
      for (const Status* st = s0; st != s1; ++st) {
        r.状态 = st->状态;
        for (const Person* ow = o0; ow != o1; ++ow) {
          r.业主编号 = ow->编号;
          r.业主姓名 = ow->名称;
          r.业主属性 = ow->属性;
          for (const Person* te = t0; te != t1; ++te) {
            r.客户编号 = te->编号;
            r.客户名称 = te->名称;
            r.客户属性 = te->属性;
            visit(r);
          }
        }
      }
    }
  }
}

struct 单元地图::排布器 {
  单元地图& m;
  bool 按业主属性;
  bool firstBuilding = true;
  const QString noFloor{"0"};
  地图排布<地图网格行> layout;

  排布器(单元地图& map, int 列数, bool byOwner)
      : m(map), 按业主属性(byOwner), layout(map.rows_, (map.cols_ = std::max(1, 列数))) {}

  void add(const 单元地图行& r) {
    const int cols = m.cols_;
    // A unit without a floor stands on floor "0".
    const auto [newBuilding, c] = layout.放置(r.L_ID, r.DZ, r.有层次 ? &r.层次 : &noFloor);
    if (newBuilding) {
      if (firstBuilding) m.buildings_[0] = {r.DZ, r.L_ID};
      else m.buildings_.push_back({r.DZ, r.L_ID});
      firstBuilding = false;
    }
    if (!r.有单元) return;
    const int rowIndex = int(m.rows_.size()) - 1;
    地图格& cell = m.rows_.back().格.emplace_back();
    cell.列 = c;
    cell.文本 = r.室;
    ++m.units_;
    if (按业主属性) {
      cell.业主属性 = r.业主属性;
      cell.有背景 = !r.业主属性.isEmpty();
      return;
    }
    const 单元着色 k = 单元状况判定(r);
    cell.状况 = k.状况;
    cell.有背景 = k.状况 != 单元状况::保留用房;
    单元格信息& info = m.cells_.放入(size_t(rowIndex) * size_t(cols) + size_t(c));
    info.S_ID = r.单元ID;
    info.室 = r.室;
    info.可出租标志 = k.可出租标志;
    if (r.有租户) {
      info.客户编号 = r.客户编号;
      info.客户名称 = r.客户名称;
    }
    if (r.有业主) {
      info.业主编号 = r.业主编号;
      info.业主姓名 = r.业主姓名;
    }
    info.装修标志 = r.有装修日期;
    info.层次 = r.层次;
    info.建筑面积 = r.建筑面积;
  }
};

单元地图 单元地图::布置(const std::vector<单元地图行>& rows, int 列数, bool 按业主属性) {
  单元地图 m;
  排布器 p(m, 列数, 按业主属性);
  for (const 单元地图行& r : rows) p.add(r);
  return m;
}

单元地图 单元地图::生成(const Database& db, const QString& 管理处, const QString& scope, const QDateTime& 此刻,
                        int 列数, bool 按业主属性) {
  // The rows go straight into the layout, none kept.
  单元地图 m;
  排布器 p(m, 列数, 按业主属性);
  读取单元地图(db, 管理处, scope, 此刻, [&p](const 单元地图行& r) { p.add(r); });
  return m;
}

}  // namespace property
