#include "property/unit_map.h"

#include <QHash>
#include <algorithm>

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

// Sort key of the map order: length first, then text; a missing value
// (NULL) before every present one.
struct Key {
  bool present = false;
  QString text;
  static Key of(const Query& q, const QString& field) { return q.isNull(field) ? Key{} : Key{true, q.text(field)}; }
  friend bool operator<(const Key& a, const Key& b) {
    if (a.present != b.present) return !a.present;
    if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
    return a.text < b.text;
  }
  friend bool operator==(const Key& a, const Key& b) { return a.present == b.present && a.text == b.text; }
};

bool lessKeys(const std::vector<Key>& a, const std::vector<Key>& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

struct Building {
  qint32 id;
  QString dz;
  std::vector<Key> keys;
};
struct Unit {
  qint32 id, building;
  QString 室;
  bool 有层次;
  QString 层次;
  Money 面积;
  bool 装修;
  std::vector<Key> keys;
};
struct Status { QString 状态; };
struct Owner { QString 编号, 姓名, 属性; };
struct Tenant { QString 编号, 名称, 属性; };

}  // namespace

std::vector<单元地图行> 读取单元地图(const Database& db, const QString& 管理处, const QString& scope,
                                     const QDateTime& 此刻) {
  std::vector<单元地图行> out;
  const Condition inScope = 楼域范围条件("楼表.L_ID", scope);
  if (inScope.params.isEmpty()) return out;
  const Dialect& d = db.dialect();
  const QDate day = 此刻.date();
  const QString D = day.toString("yyyyMMdd");

  // The buildings of the map, the condition every other statement joins on.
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
      buildings.push_back({qint32(q.integer("L_ID")), q.text("DZ"),
                           {Key::of(q, "楼编号"), Key::of(q, "地址1"), Key::of(q, "地址2"), Key::of(q, "地址3"),
                            Key::of(q, "地址4")}});
  }
  std::stable_sort(buildings.begin(), buildings.end(),
                   [](const Building& a, const Building& b) { return lessKeys(a.keys, b.keys); });
  if (buildings.empty()) return out;

  const Condition unitToday = 单元在日条件(d, "室表", day);
  std::vector<Unit> units;
  {
    QVariantList p = buildingParams;
    p << unitToday.params;
    Query q = db.query("SELECT 室表.S_ID, 室表.L_ID, 室表.室, 室表.层次, 室表.建筑面积, 室表.装修日期 "
                       "FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE " +
                           buildingWhere + " AND " + unitToday.sql,
                       p);
    while (q.next())
      units.push_back({qint32(q.integer("S_ID")), qint32(q.integer("L_ID")), q.text("室"), !q.isNull("层次"),
                       q.text("层次"), q.money("建筑面积").rounded(2), !q.isNull("装修日期"),
                       {Key::of(q, "层次"), Key::of(q, "室")}});
  }
  std::stable_sort(units.begin(), units.end(),
                   [](const Unit& a, const Unit& b) { return lessKeys(a.keys, b.keys); });

  // Status, owners and tenants today of the units of these buildings.
  const QString unitsOfBuildings = " INNER JOIN 室表 ON 室表.S_ID = %1 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE " +
                                   buildingWhere;
  QHash<qint32, std::vector<Status>> statuses;
  {
    const Condition s = 状态在日条件(d, "单元出租状态", day);
    QVariantList p = buildingParams;
    p << s.params;
    Query q = db.query("SELECT 单元出租状态.单元ID, 单元出租状态.状态 FROM 单元出租状态" +
                           unitsOfBuildings.arg("单元出租状态.单元ID") + " AND " + s.sql + " ORDER BY 单元出租状态.ID",
                       p);
    while (q.next()) statuses[qint32(q.integer("单元ID"))].push_back({q.text("状态")});
  }
  QHash<qint32, std::vector<Owner>> owners;
  {
    QVariantList p = buildingParams;
    p << QVariant(此刻);
    Query q = db.query("SELECT 业主产业.S_ID, 业主信息.业主编号, 业主信息.业主姓名, 业主信息.业主属性 FROM 业主产业 "
                       "INNER JOIN 业主信息 ON 业主产业.业主编号 = 业主信息.业主编号" +
                           unitsOfBuildings.arg("业主产业.S_ID") +
                           " AND (业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?) ORDER BY 业主产业.ID",
                       p);
    while (q.next())
      owners[qint32(q.integer("S_ID"))].push_back({q.text("业主编号"), q.text("业主姓名"), q.text("业主属性")});
  }
  QHash<qint32, std::vector<Tenant>> tenants;
  {
    QVariantList p = buildingParams;
    p << D << D;
    Query q = db.query(
        "SELECT 合同单元信息.单元ID, 合同信息.客户编号, 客户信息.客户名称, 客户信息.客户属性 FROM 合同单元信息 "
        "INNER JOIN 合同信息 ON 合同单元信息.合同ID = 合同信息.ID "
        "INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号" +
            unitsOfBuildings.arg("合同单元信息.单元ID") + " AND (合同单元信息.起始日期 IS NULL OR " +
            d.date112("合同单元信息.起始日期") + " <= ?) AND (合同单元信息.终止日期 IS NULL OR " +
            d.date112("合同单元信息.终止日期") + " > ?) ORDER BY 合同单元信息.ID",
        p);
    while (q.next()) tenants[qint32(q.integer("单元ID"))].push_back({q.text("客户编号"), q.text("客户名称"), q.text("客户属性")});
  }

  QHash<qint32, std::vector<const Unit*>> unitsOf;
  for (const Unit& u : units) unitsOf[u.building].push_back(&u);

  out.reserve(units.size() + buildings.size());
  for (const Building& b : buildings) {
    单元地图行 base;
    base.DZ = b.dz;
    base.L_ID = b.id;
    const auto it = unitsOf.constFind(b.id);
    if (it == unitsOf.constEnd()) {
      out.push_back(base);
      continue;
    }
    for (const Unit* u : *it) {
      单元地图行 r = base;
      r.有单元 = true;
      r.单元ID = u->id;
      r.室 = u->室;
      r.有层次 = u->有层次;
      r.层次 = u->层次;
      r.建筑面积 = u->面积;
      r.有装修日期 = u->装修;
      // One row per combination of status, owner and tenant, as a joined
      // statement would give them.
      const std::vector<Status> noStatus{Status{}};
      const std::vector<Owner> noOwner{Owner{}};
      const std::vector<Tenant> noTenant{Tenant{}};
      const auto s = statuses.constFind(u->id);
      const auto o = owners.constFind(u->id);
      const auto t = tenants.constFind(u->id);
      const bool hasS = s != statuses.constEnd(), hasO = o != owners.constEnd(), hasT = t != tenants.constEnd();
      for (const Status& st : hasS ? *s : noStatus)
        for (const Owner& ow : hasO ? *o : noOwner)
          for (const Tenant& te : hasT ? *t : noTenant) {
            单元地图行 c = r;
            c.有状态 = hasS;
            c.状态 = st.状态;
            c.有业主 = hasO;
            c.业主编号 = ow.编号;
            c.业主姓名 = ow.姓名;
            c.业主属性 = ow.属性;
            c.有租户 = hasT;
            c.客户编号 = te.编号;
            c.客户名称 = te.名称;
            c.客户属性 = te.属性;
            out.push_back(std::move(c));
          }
    }
  }
  return out;
}

单元地图 单元地图::布置(const std::vector<单元地图行>& rows, int 列数, bool 按业主属性) {
  单元地图 m;
  m.cols_ = std::max(1, 列数);
  const int cols = m.cols_;
  qint32 previous = 0;
  QString floor;
  int c = 0;
  bool firstBuilding = true;
  auto floorOf = [](const 单元地图行& r) { return r.有层次 ? r.层次 : QString("0"); };
  std::vector<std::pair<size_t, 单元格信息>> placed;  // grid index, in rising order
  placed.reserve(rows.size());
  auto addUnitRow = [&](const 单元地图行& r) {
    地图网格行 row;
    row.L_ID = r.L_ID;
    m.rows_.push_back(std::move(row));
  };
  for (const 单元地图行& r : rows) {
    if (r.L_ID != previous) {
      if (firstBuilding) m.buildings_[0] = {r.DZ, r.L_ID};
      else m.buildings_.push_back({r.DZ, r.L_ID});
      firstBuilding = false;
      地图网格行 header;
      header.楼宇标题 = true;
      header.L_ID = r.L_ID;
      header.DZ = r.DZ;
      m.rows_.push_back(std::move(header));
      addUnitRow(r);
      floor = floorOf(r);
      c = 0;
      previous = r.L_ID;
    } else {
      ++c;
      if (floorOf(r) != floor) {
        addUnitRow(r);
        floor = floorOf(r);
        c = 0;
      }
      if (c >= cols) {
        addUnitRow(r);
        c = 0;
      }
    }
    if (!r.有单元) continue;
    const int rowIndex = int(m.rows_.size()) - 1;
    地图格 cell;
    cell.列 = c;
    cell.文本 = r.室;
    ++m.units_;
    if (按业主属性) {
      cell.业主属性 = r.业主属性;
      cell.有背景 = !r.业主属性.isEmpty();
    } else {
      const 单元着色 k = 单元状况判定(r);
      cell.状况 = k.状况;
      cell.有背景 = k.状况 != 单元状况::保留用房;
      placed.emplace_back(size_t(rowIndex) * size_t(cols) + size_t(c), 单元格信息{});
      单元格信息& info = placed.back().second;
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
    m.rows_.back().格.push_back(std::move(cell));
  }
  // The grid is sized once, when its last cell is known.
  if (!placed.empty()) m.cells_.resize(std::max(m.cells_.size(), placed.back().first + 1));
  for (auto& [index, info] : placed) m.cells_[index] = std::move(info);
  return m;
}

单元地图 单元地图::生成(const Database& db, const QString& 管理处, const QString& scope, const QDateTime& 此刻,
                        int 列数, bool 按业主属性) {
  return 布置(读取单元地图(db, 管理处, scope, 此刻), 列数, 按业主属性);
}

}  // namespace property
