/*
 * Turns an office's buildings and units into the rows, cells and records of a map. 单元地图语句 composes
 * the SQL with its bound values, 读取单元地图 runs it and passes the rows on one at a time, and 排布器
 * places each row as it comes, so the layout follows the statement's ORDER BY. The colour comes
 * from 单元状况判定, except in owner-attribute mode, which keeps only the attribute code and no unit
 * records.
 */
#include "property/unit_map.h"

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
  // Reached only by a value outside the enum, which gets the same white as 保留用房.
  return QColor(255, 255, 255);
}

QColor 楼宇标题颜色() { return QColor(186, 189, 174); }

// Later rules overwrite earlier ones. A 可出租 unit with an owner and a tenant ends as 已出租, because
// the flag blocks the owner rule; a renovation date then makes it 装修中 while 可出租标志 stays true. A
// status row with empty text counts as 业主自用. 异常 is never returned here.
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

// An ORDER BY key of a text by its length, then the text, a missing one first.
QString 长度序(const QString& column, const Dialect& d) {
  // Sorting by length first puts "2" before "10". The explicit NULL key is needed because
  // databases differ in where they sort NULL. The column goes into the SQL as it stands, so pass
  // only names written in the code.
  return "CASE WHEN " + column + " IS NULL THEN 0 ELSE 1 END, " + d.length(column) + ", " + column;
}

}  // namespace

// Each row is copied into the vector, which is necessary because the reader refills the same
// object.
std::vector<单元地图行> 读取单元地图(const Database& db, const QString& 管理处, const QString& scope,
                                     const QDateTime& 此刻, 空起始日期 起始) {
  std::vector<单元地图行> out;
  读取单元地图(db, 管理处, scope, 此刻, [&out](const 单元地图行& r) { out.push_back(r); }, 起始);
  return out;
}

// The day filters for status, owner, unit and tenant sit inside the joined subqueries. In the
// outer WHERE they would drop buildings without units and units without a tenant or owner.
Condition 单元地图语句(const Dialect& d, const QString& 管理处, const QString& scope, const QDateTime& 此刻,
                      空起始日期 起始) {
  const Condition inScope = 楼域范围条件("楼表.L_ID", scope);
  const QDate day = 此刻.date();
  // Tenancies are compared by day as yyyyMMdd text. With D = 20240310, a line starting that day
  // counts and one ending that day no longer does. Ownership is compared with the exact moment
  // instead.
  const QString D = day.toString("yyyyMMdd");
  const Condition status = 状态在日条件(d, "单元出租状态", day);
  const Condition unitToday = 单元在日条件(d, "室表", day);
  const Condition buildingToday = 楼域在日条件(d, "楼表", day);

  // One statement: the office's buildings in scope today, each with its units
  // today, their letting status, owners and tenants today. A building without
  // units gives one row without unit; a unit gives one row per combination of
  // status, owner and tenant.
  const QString sql =
      "SELECT " + 楼宇地址SQL() +
      " AS DZ, 楼表.L_ID, 单元信息.室, 单元信息.建筑面积, 单元信息.层次, 单元信息.状态, 单元信息.装修日期, "
      "客户表.客户名称, 客户表.客户编号, 单元信息.S_ID AS 单元ID, 单元信息.业主属性, 单元信息.业主编号, "
      "单元信息.业主姓名, 单元信息.状态单元ID, 单元信息.业主单元ID, 客户表.单元ID AS 客户单元ID, 客户表.客户属性 "
      "FROM 楼表 LEFT JOIN ("
      "SELECT 室表.S_ID, 室表.L_ID, 室表.室, 室表.层次, 室表.建筑面积, ZT.状态, ZT.单元ID AS 状态单元ID, "
      "室表.装修日期, "
      "业主.业主编号, 业主.业主姓名, 业主.业主属性, 业主.S_ID AS 业主单元ID FROM 室表 "
      "LEFT JOIN (SELECT 单元出租状态.单元ID, 单元出租状态.状态 FROM 单元出租状态 WHERE " +
      status.sql +
      ") ZT ON 室表.S_ID = ZT.单元ID "
      "LEFT JOIN (SELECT 业主产业.S_ID, 业主信息.业主编号, 业主信息.业主姓名, 业主信息.业主属性 FROM 业主产业 "
      "INNER JOIN 业主信息 ON 业主产业.业主编号 = 业主信息.业主编号 "
      "WHERE 业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?) 业主 ON 室表.S_ID = 业主.S_ID "
      "WHERE " +
      unitToday.sql +
      ") 单元信息 ON 楼表.L_ID = 单元信息.L_ID "
      "LEFT JOIN (SELECT 合同单元信息.单元ID, 合同信息.客户编号, 客户信息.客户名称, 客户信息.客户属性, "
      "合同单元信息.起始日期, 合同单元信息.终止日期 FROM 合同单元信息 "
      "INNER JOIN 合同信息 ON 合同单元信息.合同ID = 合同信息.ID "
      "INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号 "
      "WHERE (" + QString(起始 == 空起始日期::自始有效 ? "合同单元信息.起始日期 IS NULL OR " : "") +
      d.date112("合同单元信息.起始日期") + " <= ?) AND (合同单元信息.终止日期 IS NULL OR " +
      d.date112("合同单元信息.终止日期") +
      " > ?)) 客户表 ON 单元信息.S_ID = 客户表.单元ID "
      "WHERE 楼表.管理处 = ? AND " +
      inScope.sql + " AND " + buildingToday.sql + " ORDER BY " + 长度序("楼表.楼编号", d) + ", " +
      长度序("楼表.地址1", d) + ", " + 长度序("楼表.地址2", d) + ", " + 长度序("楼表.地址3", d) + ", " +
      长度序("楼表.地址4", d) + ", " + 长度序("单元信息.层次", d) + ", " + 长度序("单元信息.室", d);
  Condition out;
  out.sql = sql;
  out.params = status.params;
  // Placeholders are positional, so this order must follow the SQL text: status, ownership end,
  // unit, tenancy start and end, office, scope, building. Moving a condition in the statement
  // means moving its values here.
  out.params << QVariant(此刻) << unitToday.params << D << D << 管理处 << inScope.params << buildingToday.params;
  return out;
}

void 读取单元地图(const Database& db, const QString& 管理处, const QString& scope, const QDateTime& 此刻,
                  const std::function<void(const 单元地图行&)>& visit, 空起始日期 起始) {
  // A scope that names no building yields no bound values; the function then returns without
  // querying or calling visit.
  if (楼域范围条件("楼表.L_ID", scope).params.isEmpty()) return;
  const Condition statement = 单元地图语句(db.dialect(), 管理处, scope, 此刻, 起始);
  Query q = db.query(statement.sql, statement.params);
  // Every field is assigned on each pass, so nothing carries over from the row before. A new field
  // must be assigned in the loop too.
  单元地图行 r;  // one row, refilled for each call
  while (q.next()) {
    r.DZ = q.text(0);
    r.L_ID = qint32(dbvalue::integer(q.value(1)));
    // Columns are read by their position in the SELECT list. Whether a unit, status, owner or
    // tenant exists is told by the joined ID (9, 13, 14, 15), not by its text, which may itself be
    // NULL.
    r.有单元 = !q.value(9).isNull();
    r.单元ID = r.有单元 ? qint32(dbvalue::integer(q.value(9))) : 0;
    r.室 = q.text(2);
    r.有层次 = !q.value(4).isNull();
    r.层次 = q.text(4);
    r.建筑面积 = r.有单元 ? Money::fromVariant(q.value(3)).rounded(2) : Money();
    r.有装修日期 = !q.value(6).isNull();
    r.有状态 = !q.value(13).isNull();
    r.状态 = q.text(5);
    r.有业主 = !q.value(14).isNull();
    r.业主编号 = q.text(11);
    r.业主姓名 = q.text(12);
    r.业主属性 = q.text(10);
    r.有租户 = !q.value(15).isNull();
    r.客户编号 = q.text(8);
    r.客户名称 = q.text(7);
    r.客户属性 = q.text(16);
    visit(r);
  }
}

// Keeps a reference to the map it fills, so the map must stay in place until the last add.
struct 单元地图::排布器 {
  单元地图& m;
  bool 按业主属性;
  bool firstBuilding = true;
  const QString noFloor{"0"};
  地图排布<地图网格行> layout;

  // The initialiser of layout also stores the column count, raised to at least 1: a 列数 of 0 gives
  // a one-column map.
  排布器(单元地图& map, int 列数, bool byOwner)
      : m(map), 按业主属性(byOwner), layout(map.rows_, (map.cols_ = std::max(1, 列数))) {}

  // Each row with a unit writes one cell, so a unit with two tenants today is written twice and
  // counts twice in units_.
  void add(const 单元地图行& r) {
    const int cols = m.cols_;
    // A unit without a floor stands on floor "0".
    const auto [newBuilding, c] = layout.放置(r.L_ID, r.DZ, r.有层次 ? &r.层次 : &noFloor);
    if (newBuilding) {
      // buildings_ starts with one empty entry, which the first building overwrites; later ones
      // are appended.
      if (firstBuilding) m.buildings_[0] = {r.DZ, r.L_ID};
      else m.buildings_.push_back({r.DZ, r.L_ID});
      firstBuilding = false;
    }
    if (!r.有单元) return;
    // 放置 has already opened the row this unit belongs to, so the last row is the right one.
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
    // Header rows count in the index as well: row 3, column 4 of a 10-column map is entry 34.
    // Readers must use the same formula with the same column count.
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
  // Leaves 起始 at its default, so a contract line without a start date counts as current.
  读取单元地图(db, 管理处, scope, 此刻, [&p](const 单元地图行& r) { p.add(r); });
  return m;
}

}  // namespace property
