// The unit maps of the status window 房产状态 (as of today) and of the unit
// list 房源一览表 (at a chosen date): the classification of each unit into a
// colour of the legend and into the area classes of its building, the grid
// layout (a header row per building, floor rows of a fixed number of cells),
// the data kept behind every cell and every building, and the figures of the
// per-building statistics boards with their pie.
//
// A unit with several current status rows, owner holdings or contract lines
// takes one cell, built from its most recently recorded row of each kind
// (the highest ID); its area is counted once.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "property/unit_map.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

class QPainter;

namespace property::状态图 {

enum class 地图窗口 { 房产状态, 房源一览表 };

// Legend boxes Picture2(0…6): 0 保留用房 (white, the base colour of every
// cell), 1 未出租, 2 已出租, 3 装修中, 4 异常 (legend only), 5 自用, 6 出售.
QColor 图例颜色(int box);
// The colour of building header rows (not in the legend).
QColor 标题颜色();
// A colour number as the attribute tables keep it (red + 256 × green +
// 65536 × blue); invalid for a negative number or one beyond 24 bits.
QColor 颜色号(qint64 number);
qint64 颜色号(const QColor& c);

// The data kept behind one unit cell.
struct 单元格信息 {
  qint32 单元ID = 0;
  QString 室;
  bool 可出租 = false;
  QString 客户编号, 客户名称;
  QString 层次;
  Money 建筑面积;
  bool 装修中 = false;
  QString 楼宇地址;
  QString 客户属性;
  QString 业主编号, 业主姓名, 业主属性;
};

// One building of the status window (shares in percent of 总面积, all 0
// when the building has no area).
struct 楼栋统计信息 {
  double 未出租比例 = 0, 已出租比例 = 0, 保留用房比例 = 0, 自用比例 = 0, 出售比例 = 0;
  QString 楼宇地址;
  double 可出租面积 = 0, 总面积 = 0;
};

// One building of the unit list.
struct 房源楼栋统计信息 {
  double 未出租比例 = 0, 已出租比例 = 0, 保留用房比例 = 0, 业主自用比例 = 0;
  QString 楼宇地址;
  double 可出租面积 = 0, 总面积 = 0;
};

// How a unit is shown and counted.
struct 单元判定 {
  int 颜色框 = -1;  // legend box of the cell; -1 keeps the floor row's white
  bool 可出租 = false;
  bool 记业主 = false, 记租户 = false;  // owner / tenant fields kept in the cell
  bool 装修中 = false;
  // Area classes (besides the total).
  bool 计可出租 = false, 计已出租 = false, 计保留用房 = false, 计自用 = false, 计出售 = false;
};
// The status window's rules (the letting status today, the owner, the
// contract line and the renovation date).
单元判定 房产状态判定(const 单元地图行& r);
// The unit list's rules at its date.
单元判定 房源一览表判定(const 单元地图行& r);

struct 地图格 {
  int 列 = 0;
  QString 文本;
  int 颜色框 = -1;
};
struct 地图网格行 {
  bool 楼宇标题 = false;
  qint32 L_ID = 0;
  QString DZ;
  std::vector<地图格> 格;
};

struct 状态地图 {
  int 列数 = 1;
  std::vector<地图网格行> 行;
  // Index row × 列数 + column; entries of headers and empty cells read empty.
  单元格表<单元格信息> 单元格数组;
  std::vector<楼栋统计信息> 楼栋统计数组{1};        // the status window
  std::vector<房源楼栋统计信息> 房源楼栋统计数组{1};  // the unit list
  int 单元数 = 0;
};

// Lays out the rows of 读取单元地图 (one cell per unit, see above).
状态地图 布置(const std::vector<单元地图行>& rows, int 列数, 地图窗口 kind);
// Reads and lays out the map of an office: the status window as of now (the
// owner holdings compared with the moment), the unit list on a day (owner
// holdings ending on that day no longer count).
状态地图 生成房产状态(const Database& db, const QString& 管理处, const QString& 楼域范围列表, const QDateTime& 此刻,
                      int 列数);
状态地图 生成房源一览表(const Database& db, const QString& 管理处, const QString& 楼域范围列表, const QDate& 日期,
                        int 列数);

// ---- statistics boards -------------------------------------------------------

struct 统计分类 {
  QString 名称;
  double 比例 = 0;  // percent
  int 颜色框 = 0;
};
struct 统计板 {
  QString 标题;  // the address and the total area
  double 总面积 = 0;
  std::vector<统计分类> 分类;  // in the order of the grid rows and the slices
};
统计板 统计板数据(const 楼栋统计信息& b);
统计板 统计板数据(const 房源楼栋统计信息& b);
// The area of a class ("#0.00", computed back from the share) and its share
// ("#0.00%").
QString 分类面积文本(const 统计板& b, const 统计分类& c);
QString 分类比例文本(const 统计分类& c);

// The pie: slice k runs from angle a0 to a1 (radians, 0 at the left end of
// the ellipse, over the top to π at the right end). A class whose share is
// not above 0 draws nothing, but its share still moves the following slices.
struct 饼片 {
  int 分类 = 0;
  double a0 = 0, a1 = 0;
};
std::vector<饼片> 饼图切片(const 统计板& b);
// Draws the caption and the pie on a painter whose unit is the twip.
void 绘制统计板(QPainter& p, const 统计板& b, const QColor& textColour);

}  // namespace property::状态图
