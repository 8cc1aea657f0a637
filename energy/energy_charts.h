// The energy analysis charts: the consumption shares of the meter attributes
// under ticked meters (pie), the month-on-month trend of ticked attributes at
// one meter level (lines) and the same months set beside up to four earlier
// years (bars). This file holds what the three windows compute and draw
// without widgets: the colour table, the meter tree rows, the statistics, the
// scales and drawings on a Canvas in twips, the printed page and the workbook.
// Quantities are exact decimals (Money, four decimals); doubles are used only
// for drawing positions.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/print/canvas.h"

namespace energy {

// ---- colour table ----------------------------------------------------------

// A uniform random number in [0, 1).
using 随机源 = std::function<double()>;
// The program's one generator. Nothing seeds it: every start of the program
// draws the same sequence, and each draw continues where the last one ended.
随机源 进程随机源();
// The integer part of random × n (0 … n − 1).
int 随机序号(const 随机源& random, int n);

// How near a candidate may come to a colour already in the table.
//   饼图: rejected when its red lies within 15 of an entry's red and its blue
//         equals the entry's blue.
//   趋势: rejected when it lies within 20 of an entry in RGB space
//         (Euclidean), so lines and bars of two rows are told apart at sight.
// Either way a near-grey candidate (every two channels within 10) is
// rejected once the table holds a colour.
enum class 近色规则 { 饼图, 趋势 };
bool 颜色相近检查(int r, int g, int b, const std::vector<QColor>& filled, 近色规则 rule);
// 200 light colours, each channel 120 … 255, drawn red, green, blue in turn.
// A candidate is drawn again as long as the check rejects it (the trend rule
// leaves room for far more than 200 entries, so a uniform source fills the
// table).
std::vector<QColor> 颜色表生成(const 随机源& random, 近色规则 rule);
// The same with the window's own check of a candidate against the entries
// filled so far.
using 近色判断 = std::function<bool(int r, int g, int b, const std::vector<QColor>& filled)>;
std::vector<QColor> 颜色表生成(const 随机源& random, const 近色判断& reject);

// ---- selection values --------------------------------------------------------

// An office or attribute item's code: its text before the first blank.
QString 项目代码(const QString& itemText);
// An office item's name: its text after the first blank (the whole text
// when it has none).
QString 项目名称(const QString& itemText);
// A month box's number: the whole number its text begins with, 0 when none.
int 月份数值(const QString& text);
// A month as two digits ("03").
QString 两位月份(int month);

// ---- meter tree --------------------------------------------------------------

struct 能耗表具 {
  QString 电表编号, 器具名称, 对应总表;
  bool 有器具名称 = false;  // a name is stored (an empty one too)
  int 层级 = 0;  // 类型; 0 when empty or not a positive number
  bool 在用 = false;
  QString 绑定文本;  // building, unit + "室", owner, "(迁出)"; empty when unbound
  bool 已绑定 = false;
  // 电表编号, " " + 器具名称 when stored (empty too), " 【" + 绑定文本 + "】" when bound.
  QString 节点文本() const;
  QString 键() const { return "L" + QString::number(层级) + 电表编号; }
  // 2 in use on level 1, 3 in use deeper, 4 stopped.
  int 图标() const;
};
// The meters of an office and kind, one per meter, ordered by level, then
// number. A meter bound more than once (ended and current bindings) shows
// its current binding, else its latest ended one.
std::vector<能耗表具> 读取能耗表具树(const Database& db, const QString& 管理处, const QString& 种类);
// The key of the node a meter hangs under: "Root" for level 1, the parent's
// key when the parent is listed at the level above, and "Root" also for a
// meter whose parent is missing or whose level is not a positive number.
QString 上级节点键(const 能耗表具& m, const std::vector<能耗表具>& listed);

// ---- consumption shares --------------------------------------------------------

struct 占比选择 {
  QString 管理处, 种类, 年度, 起始月, 截止月;  // month texts as the boxes show them
  QStringList 表具;                           // the ticked meters' numbers
  bool 含负载损耗 = false;
};
struct 占比行 {
  QString 表具属性;                // name, "【单元表具】" for tenants' attributes
  Money 耗量;
  std::optional<qint64> 万分比;    // share in hundredths of a percent; none while the total is 0
  bool 合计 = false;
};
// Rows: every attribute of the kind in code order, "负载损耗" when asked
// for, then "合计". Sums are exact; the shares are taken from the exact sums
// and rounded half away from zero to two decimals of a percent.
std::vector<占比行> 能耗占比统计(const Database& db, const 占比选择& s);
// "47.06%"; hundredths of a percent as the share text shows them.
QString 占比文本(qint64 万分比);
// Two-decimal share number read back from a share text ("12.34%" → 1234).
qint64 占比数值(const QString& text);
// A quantity as a plain number: "170", "12.5", "-3".
QString 数量文本(const Money& m);

// ---- monthly statistics per attribute ------------------------------------------

struct 月度选择 {
  QString 管理处, 种类;
  QStringList 年度;            // the compared years, the current one first
  QString 起始月, 截止月;      // month texts
  int 首月 = 1, 末月 = 1;      // their numbers
  int 层级 = 1;
  QStringList 属性;            // ticked attribute codes, in list order
};
struct 月度行 {
  QString 编号, 属性;
  bool 业户表 = false;
  std::vector<Money> 月耗量;  // months 首月 … 末月
  QString 显示名(bool withMark) const { return 属性 + (withMark && 业户表 ? "【单元表具】" : ""); }
};
struct 月度结果 {
  std::vector<std::vector<月度行>> 年度行;  // per year of the selection, the ticked attributes in code order
  Money 最大耗量;                            // the largest sum of one attribute in one month, any attribute
};
// One grouped query over the readings of the level (by attribute and month)
// gives both the maximum and the ticked attributes' months.
月度结果 能耗月度统计(const Database& db, const 月度选择& s);

// ---- drawing ---------------------------------------------------------------

// Rounds to a whole number, a half to the even neighbour.
double 偶数舍入(double v);
// " 240 " / "-3.5 ": a number on a chart, one blank before (the minus takes
// its place) and one after, as many decimals as it has.
QString 图表数字(double v);

// The pie: one slice per share row that has a share above 0.
struct 饼块 {
  qint64 万分比 = 0;
  QString 属性文本, 占比文本;
  QColor 颜色;
};
struct 饼图几何 {
  double r, b, h;
  double cx, cy;
};
饼图几何 饼图几何值(double width, int mode);
// Draws the pie on `c` (cleared by the caller) for a surface `width` twips
// wide; mode 1 the screen, any other the page.
void 能耗饼图绘制(Canvas& c, double width, int mode, const std::vector<饼块>& rows);

// The trend lines: one row per attribute, its months' values.
struct 曲线行 {
  std::vector<double> 值;
  QColor 颜色;
};
struct 趋势点 {
  double 耗量值 = 0;
  QString 月份标签;
  long 横坐标 = 0, 纵坐标 = 0;
};
struct 趋势几何 {
  int 左边距 = 400;
  long 刻度间距 = 0, 月间距 = 0;
  double 刻度上限 = 0;
  std::vector<趋势点> 点表;  // entry 0 empty, the points follow row by row
};
// `months` are the two-digit months of the columns. With a maximum of 0 only
// the axes are drawn (there is no scale).
趋势几何 能耗环比趋势图绘制(Canvas& c, double scaleWidth, double scaleHeight, const QStringList& months,
                          const std::vector<曲线行>& rows, double 最大耗量);

// The bars: one row per attribute and year, its months' value texts.
struct 直方行 {
  QString 年度;
  QStringList 值;
  QColor 颜色;
};
// Draws the bars; returns the scale top (刻度上限). With a maximum of 0 or no
// rows only the axes are drawn.
double 能耗同比直方图绘制(Canvas& c, double scaleWidth, double scaleHeight, const QStringList& months,
                         const std::vector<直方行>& rows, double 最大耗量);

// ---- the printed page --------------------------------------------------------

struct 页格 {
  QString 文字;
  CanvasFont 字体;
  double 左 = 0, 顶 = 0, 宽 = 0, 高 = 0;  // within the grid, twips
};
struct 图表页 {
  double 标题带顶 = 0, 标题带高 = 0;
  QString 标题;
  CanvasFont 标题字体;
  double 标题顶 = 0;  // within the band
  QImage 图;
  double 图宽 = 0, 图顶 = 0, 图高 = 0;
  std::vector<std::vector<页格>> 格;  // rows of cells, the heading row first
};
// The preview page on one sheet: title, chart picture and ruled grid. The
// caller ends the document.
void 图表页打印(Canvas& c, const 图表页& page);
// Whether the paper the user chose can take the page: a paper without a
// width or a height cannot (the window then says "打印机纸张设置出错!").
bool 纸张可用(const Canvas& c);

// ---- the workbook --------------------------------------------------------------

struct 图表工作簿 {
  QString 标题, 管理处行, 期间行;
  QStringList 表头;                      // the grid's headings, blanks included
  std::vector<QStringList> 行;           // grid rows 1 … R − 1
  std::vector<std::optional<QColor>> 行色;  // per row: the fill of its columns B …
  // Columns before this one are written as text, left-aligned; the others
  // as whole numbers ("#0", a half away from zero). −1: every cell as text,
  // the first two columns left-aligned and the others right-aligned (the
  // share table).
  int 文本列数 = 2;
  QByteArray 图片;  // PNG of the chart, placed at A(R + 6)
};
// The file a chosen name is written to: ".xlsx" in place of ".xls", kept
// when it ends in ".xlsx", added otherwise. A dot in a folder name or inside
// the file name stays.
QString 工作簿文件名(const QString& chosen);
bool 写入图表工作簿(const QString& path, const 图表工作簿& book, QString* error);

}  // namespace energy
