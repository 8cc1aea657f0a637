// The statistics curve chart of the occupancy and average-rent windows: the
// frame (value axis, date axis, title, legend, table of figures), the two
// curves plotted point by point, the table of figures, and the date cursor's
// drop rule. Everything is drawn in twips on a Canvas, so the same drawing
// goes to the picture box, to the printer and to a recording canvas in tests.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "reports/occupancy/occupancy_rate.h"

class Canvas;

namespace reports::occupancy {

// Fixed geometry of the chart, in twips of the picture box.
namespace chart {
inline constexpr double kAxisLeft = 450;
inline constexpr double kAxisTop = 750;
inline constexpr double kAxisBottom = 4830;
inline constexpr double kPlotWidth = 8440;
inline constexpr double kPlotHeight = 4080;
inline constexpr double kPictureWidth = 9405;
inline constexpr double kPictureHeight = 6225;
inline constexpr double kCursorGrab = 16;  // how close the pointer must be to grab the cursor
inline const QColor kActual{200, 0, 100};
inline const QColor kTheoretical{60, 150, 255};
inline const QColor kNodeText{200, 80, 100};
inline const QColor kCursorRest{192, 192, 255};
inline const QColor kCursorDrag{255, 0, 0};
inline const QColor kBackground{248, 251, 255};
}  // namespace chart

// What a window gives its chart.
struct 曲线图设置 {
  QString 标题后缀;             // follows the ticked offices in the title
  QString 标题字体;             // 16 points
  QString 实际图例, 理论图例;   // legend texts
  QStringList 表头;             // the three captions of the table: average, highest, lowest
  double 标签X = 50;            // left edge of the value-axis labels
  std::function<QStringList()> 纵轴标签;        // the ten labels from the top down
  std::function<double(double)> 比例;          // place of a value: 1 on the top line, 0 on the date axis
  std::function<QString(double)> 格式;         // the table values and the value box
};

// How the date axis marks a range of n sample days.
struct 日期轴标注 {
  struct 标记 {
    int i = 0;        // sample number, 1-based
    QString 文字;     // empty: a point without a label
    bool 点 = true;   // false: a label without a point (the end of a long range)
  };
  QString 节点文字;   // "节点为天" or "节点为月份"
  std::vector<标记> 标记们;
};
日期轴标注 日期轴(const QDate& start, const QDate& end);

// x of sample i (1-based) on a range of n days.
inline double 样本X(int i, int n) { return chart::kAxisLeft + (i - 1) * chart::kPlotWidth / n; }

// Draws the empty frame onto `c` (nothing is cleared first). `innerWidth` is
// the width of the picture's inner area, on whose middle the title and the
// node text are centred.
void 绘制坐标(Canvas& c, const QString& 标题, const 曲线图设置& s, const QDate& start, const QDate& end,
              double innerWidth);

// The two curves of a run, drawn point by point; each keeps its own previous point.
class 曲线绘制器 {
 public:
  // Plots point i (1-based) of a curve at x = 450 + (i - 1) × xStep.
  void 绘点(Canvas& c, const 曲线图设置& s, bool actual, int i, double xStep, double value);

 private:
  std::optional<std::pair<double, double>> last_[2];
};

// Writes the table of figures: the actual curve's three under its captions,
// then the theoretical curve's.
void 绘制数字表(Canvas& c, const 曲线图设置& s, const CurveSummary& actual, const CurveSummary& theoretical);

// The sample number chosen by dropping the date cursor at `cursorX`:
// (cursor x − 450) integer-divided by the x step, both rounded half to even,
// plus 1, and at most `lastIndex`. Nothing is chosen while the rounded x step
// is 0 (before any run, or on more dates than the plot has twips).
std::optional<int> 光标落点(double cursorX, double xStep, int lastIndex);

}  // namespace reports::occupancy
