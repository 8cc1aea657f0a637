/*
 * Draws the occupancy curve chart on a Canvas and turns a dropped date cursor back into a sample
 * number. 绘制坐标 has to come first, since it selects the twips scale and draws the frame; 曲线绘制器 then
 * adds the curves point by point, and 绘制数字表 fills the table row under the captions that the frame
 * wrote. Sample numbers start at 1, and a range counts both its end days.
 */
#include "reports/occupancy/curve_chart.h"

#include <cmath>

#include "toolkit/print/canvas.h"

namespace reports::occupancy {

namespace {

void 居中(Canvas& c, const QString& text, double x, double top) {
  c.CurrentX(x - c.TextWidth(text) / 2);
  c.CurrentY(top);
  c.PrintInline(text);
}

// Centred in a column 1300 wide from `left`.
void 列中(Canvas& c, const QString& text, double left, double top) {
  c.CurrentX(left + (1300 - c.TextWidth(text)) / 2);
  c.CurrentY(top);
  c.PrintInline(text);
}

// Left edges of the six table columns; the last one ends at 7220 + 1300 = 8520, the right side of
// the box.
constexpr double kColumns[6] = {720, 2020, 3320, 4620, 5920, 7220};

}  // namespace

日期轴标注 日期轴(const QDate& start, const QDate& end) {
  日期轴标注 a;
  const int n = int(start.daysTo(end)) + 1;
  if (n < 1) return a;
  if (n <= 31) {
    a.节点文字 = QStringLiteral("节点为天");
    for (int i = 1; i <= n; ++i) {
      QString text;
      // Tested before the last day, so a one-day range gets one mark, labelled with the start
      // date.
      if (i == 1) text = start.toString("yy年M月d日");
      else if (i == n) text = end.toString("yy年M月d日");
      a.标记们.push_back({i, text, true});
    }
    return a;
  }
  a.节点文字 = QStringLiteral("节点为月份");
  const bool labelled = n <= 500;
  int lastMonth = 0;
  // Marks sample 1 and each later sample whose month differs from the day before; the last day is
  // not looked at. From 15 January to 10 March 2024, n is 56 and the marks fall on samples 1, 18
  // and 47, labelled 1/15, 2/1 and 3/1.
  for (int i = 1; i < n; ++i) {
    const QDate day = start.addDays(i - 1);
    if (day.month() == lastMonth) continue;
    lastMonth = day.month();
    QString text;
    if (labelled) text = day.toString("M/d");
    else if (i == 1) text = day.toString("yy/M/d");
    a.标记们.push_back({i, text, true});
  }
  if (!labelled) a.标记们.push_back({n, end.toString("yy/M/d") + "/", false});
  return a;
}

void 绘制坐标(Canvas& c, const QString& 标题, const 曲线图设置& s, const QDate& start, const QDate& end,
              double innerWidth) {
  using namespace chart;
  const QColor black(0, 0, 0);
  c.ScaleMode(ScaleUnit::Twips);
  c.ForeColor(black);
  c.DrawWidth(1);
  c.Line(kAxisLeft, kAxisBottom, kAxisLeft + kPlotWidth, kAxisBottom);
  c.Line(kAxisLeft, kAxisTop, kAxisLeft, kAxisBottom);

  c.Line(720, 5430, 8520, 6030, {}, LineShape::Box);
  c.Line(720, 5730, 8520, 5730);
  for (int k = 1; k < 6; ++k) c.Line(kColumns[k], 5430, kColumns[k], 6030);

  CanvasFont title;
  title.name = s.标题字体;
  title.size = 16;
  c.Font(title);
  居中(c, 标题, innerWidth / 2, 10);

  CanvasFont small;
  small.name = QStringLiteral("宋体");
  small.size = 9;
  c.Font(small);
  const double h = c.TextHeight(QStringLiteral("率"));
  c.Line(7400, 4000, 7800, 4050, kActual, LineShape::FilledBox);
  c.ForeColor(black);
  c.CurrentX(8000);
  c.CurrentY(4000 + (50 - h) / 2);
  c.PrintInline(s.实际图例);
  c.Line(7400, 4350, 7800, 4400, kTheoretical, LineShape::FilledBox);
  c.ForeColor(black);
  c.CurrentX(8000);
  c.CurrentY(4350 + (50 - h) / 2);
  c.PrintInline(s.理论图例);

  for (int k = 0; k < 6; ++k) {
    c.ForeColor(k < 3 ? kActual : kTheoretical);
    列中(c, s.表头.value(k % 3), kColumns[k], 5430 + (300 - h) / 2);
  }

  c.ForeColor(black);
  c.DrawWidth(3);
  const QStringList labels = s.纵轴标签 ? s.纵轴标签() : QStringList();
  const double half = c.TextHeight(QStringLiteral("100")) / 2;
  for (int k = 1; k <= 10; ++k) {
    // Ten steps of 408 twips: label 1 stands at 750 and label 10 at 4422, so the date axis at 4830
    // gets none.
    const double y = kAxisTop + (k - 1) * (kPlotHeight / 10);
    c.PSet(kAxisLeft, y);
    c.CurrentX(s.标签X);
    c.CurrentY(y - half);
    c.PrintInline(labels.value(k - 1));
  }

  const int n = int(start.daysTo(end)) + 1;
  c.FontSize(7);
  for (const auto& m : 日期轴(start, end).标记们) {
    const double x = 样本X(m.i, n);
    if (m.点) c.PSet(x, kAxisBottom);
    if (!m.文字.isEmpty()) 居中(c, m.文字, x, 4900);
  }

  c.FontSize(9);
  c.ForeColor(kNodeText);
  居中(c, "*" + 日期轴(start, end).节点文字 + "*", innerWidth / 2, 5100);
  c.ForeColor(black);
  c.DrawWidth(1);
}

void 曲线绘制器::绘点(Canvas& c, const 曲线图设置& s, bool actual, int i, double xStep, double value) {
  const double x = chart::kAxisLeft + (i - 1) * xStep;
  const double f = s.比例 ? s.比例(value) : value;
  // A place of 0.75 lands at 750 + 0.25 × 4080 = 1770. Places outside 0 to 1 are not clipped here.
  const double y = chart::kAxisTop + (1 - f) * chart::kPlotHeight;
  const QColor colour = actual ? chart::kActual : chart::kTheoretical;
  const QColor before = c.ForeColor();
  const int width = c.DrawWidth();
  c.DrawWidth(actual ? 1 : 2);
  auto& last = last_[actual ? 0 : 1];
  // Sample 1 starts a new curve even if a point of an earlier one is still held.
  if (i == 1 || !last) c.PSet(x, y, colour);
  else c.Line(last->first, last->second, x, y, colour);
  last = std::make_pair(x, y);
  c.DrawWidth(width);
  c.ForeColor(before);
}

void 绘制数字表(Canvas& c, const 曲线图设置& s, const CurveSummary& actual, const CurveSummary& theoretical) {
  CanvasFont small;
  small.name = QStringLiteral("宋体");
  small.size = 9;
  c.Font(small);
  const double h = c.TextHeight(QStringLiteral("率"));
  const double values[6] = {actual.average, actual.highest, actual.lowest,
                            theoretical.average, theoretical.highest, theoretical.lowest};
  for (int k = 0; k < 6; ++k) {
    c.ForeColor(k < 3 ? chart::kActual : chart::kTheoretical);
    // 格式 is called without a test, so it must be set, while 比例 and 纵轴标签 may stay empty.
    列中(c, s.格式(values[k]), kColumns[k], 5730 + (300 - h) / 2);
  }
  c.ForeColor(QColor(0, 0, 0));
}

std::optional<int> 光标落点(double cursorX, double xStep, int lastIndex) {
  const double step = std::nearbyint(xStep);  // the default rounding takes halves to the even neighbour
  if (!(step >= 1) || lastIndex < 0) return std::nullopt;
  const double offset = std::nearbyint(cursorX - chart::kAxisLeft);
  // With 365 dates the step 23.12 rounds to 23, so a drop at x 910 gives 460 / 23 = 20 and sample
  // 21. Left of the axis counts as sample 1; the right edge gives 367 and is cut back to 365.
  int k = int(std::floor(std::max(0.0, offset) / step)) + 1;
  if (k > lastIndex) k = lastIndex;
  return k;
}

}  // namespace reports::occupancy
