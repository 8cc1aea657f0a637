// The unit map of an office: its buildings that exist today within the
// user's building scope, each followed by its current units floor by floor,
// each unit coloured by its letting situation today (or by its owner's
// attribute), and the data kept behind each cell (单元格数组) and each
// building (楼宇数组).
//
// The whole map comes from one statement, read forward once per build; a
// unit gives one row per combination of its status, owner and tenant today.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "property/cell_grid.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace property {

// The data behind one cell of the map.
struct 单元格信息 {
  qint32 S_ID = 0;
  QString 室;
  bool 可出租标志 = false;  // the letting status today is "可出租"
  QString 客户编号;         // the tenant today
  QString 客户名称;
  QString 层次;
  Money 建筑面积;           // two decimals
  bool 装修标志 = false;    // 装修日期 is set
  QString 业主编号;         // the owner today
  QString 业主姓名;
};

// The data behind one building of the map.
struct 楼宇信息 {
  QString DZ;  // 楼宇地址
  qint32 L_ID = 0;
};

// One row of the map's result: a building, and one combination of one of its
// units with a letting status, an owner and a tenant valid today (a unit with
// two tenants today gives two rows). A building without units today gives one
// row without unit.
struct 单元地图行 {
  QString DZ;
  qint32 L_ID = 0;
  bool 有单元 = false;
  qint32 单元ID = 0;
  QString 室;
  bool 有层次 = false;
  QString 层次;
  Money 建筑面积;
  bool 有状态 = false;
  QString 状态;
  bool 有装修日期 = false;
  bool 有租户 = false;
  QString 客户编号, 客户名称, 客户属性;
  bool 有业主 = false;
  QString 业主编号, 业主姓名, 业主属性;
};

// The kinds of units of the status legend; the values are the indexes of
// the legend boxes (Picture2(0) … Picture2(5)).
enum class 单元状况 { 保留用房 = 0, 未出租 = 1, 已出租 = 2, 装修中 = 3, 异常 = 4, 业主自用 = 5 };

// The legend colour of each kind, and the building-header colour.
QColor 状况颜色(单元状况 k);
QColor 楼宇标题颜色();

struct 单元着色 {
  单元状况 状况 = 单元状况::保留用房;
  bool 可出租标志 = false;
};
// The colour of a unit by its situation today, in this order of precedence:
// 装修中 with a renovation date; 业主自用 with an owner when not 可出租;
// 已出租 with a tenant; 未出租 when 可出租; 业主自用 with another status than
// 保留用房; else 保留用房 (status 保留用房 or none).
单元着色 单元状况判定(const 单元地图行& r);

// Whether a contract line whose 起始日期 is empty holds: the property source
// map takes it as holding from the beginning, the status maps (房产状态,
// 房源一览表) take only lines that started on or before the day.
enum class 空起始日期 { 自始有效, 不算当前 };

// Reads the map of an office for the building scope (楼域范围列表, ids joined
// by ","), as of the given moment. An empty scope gives no rows. Rows come in
// map order: buildings by 楼编号 then 地址1…地址4, units by 层次 then 室 (each
// by length first, then text; a missing value first).
std::vector<单元地图行> 读取单元地图(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                     const QDateTime& 此刻, 空起始日期 起始 = 空起始日期::自始有效);
// The same rows handed one by one to visit, in the same order, without
// keeping them (the row passed is only valid during the call).
void 读取单元地图(const Database& db, const QString& 管理处, const QString& 楼域范围列表, const QDateTime& 此刻,
                  const std::function<void(const 单元地图行&)>& visit, 空起始日期 起始 = 空起始日期::自始有效);
// The one statement these rows come from, with its bound values (for a
// scope that names at least one building).
Condition 单元地图语句(const Dialect& d, const QString& 管理处, const QString& 楼域范围列表, const QDateTime& 此刻,
                      空起始日期 起始 = 空起始日期::自始有效);

// A cell of a laid-out unit row.
struct 地图格 {
  int 列 = 0;
  QString 文本;
  bool 有背景 = false;   // false: the row's white 保留用房 background stays
  单元状况 状况 = 单元状况::保留用房;
  QString 业主属性;      // owner-attribute colouring: the attribute code, "" for none
};

struct 地图网格行 {
  bool 楼宇标题 = false;  // a header row (address in every cell, merged)
  qint32 L_ID = 0;        // the row data: the building
  QString DZ;
  std::vector<地图格> 格;  // unit rows: the cells written
};

// The laid-out map: its rows, 单元格数组 (entry row × 列数 + column; entries of
// headers and empty cells read empty; with owner-attribute colouring no unit
// entries, the extent one) and 楼宇数组 (one empty entry when there are no buildings).
class 单元地图 {
 public:
  static 单元地图 布置(const std::vector<单元地图行>& rows, int 列数, bool 按业主属性);
  // Reads and lays out in one go.
  static 单元地图 生成(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                       const QDateTime& 此刻, int 列数, bool 按业主属性);

  int 列数() const { return cols_; }
  const std::vector<地图网格行>& 行() const { return rows_; }
  const 单元格表<单元格信息>& 单元格数组() const { return cells_; }
  const std::vector<楼宇信息>& 楼宇数组() const { return buildings_; }
  // The number of unit cells written.
  int 单元数() const { return units_; }

 private:
  struct 排布器;  // lays out the rows one by one
  int cols_ = 1;
  int units_ = 0;
  std::vector<地图网格行> rows_;
  单元格表<单元格信息> cells_;
  std::vector<楼宇信息> buildings_{1};
};

}  // namespace property
