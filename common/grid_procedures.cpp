#include "common/grid_procedures.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "toolkit/db/database.h"

namespace {

// Width of a cell text in twips in the window's font; the widest line of a
// text with line breaks.
double textWidthTwips(const QFontMetricsF& metrics, const QString& text) {
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest * FlexGrid::kTwipsPerPixel;
}

// The width each column needs: its widest text plus 90 twips; 0 for columns
// of general fixed alignment and for every column of a grid without rows.
std::vector<double> neededWidths(const FlexGrid& grid, const QWidget& window) {
  const QFontMetricsF metrics(window.font());
  std::vector<double> widths(std::size_t(std::max(grid.Cols(), 0)), 0.0);
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.FixedAlignment(c) == FlexGrid::flexAlignGeneral) continue;
    for (int r = 0; r < grid.Rows(); ++r) {
      const double w = textWidthTwips(metrics, grid.TextMatrix(r, c)) + 90;
      if (w > widths[c]) widths[c] = w;
    }
  }
  return widths;
}

}  // namespace

void 自动列宽(FlexGrid& grid, const QWidget& 测量窗口) {
  const std::vector<double> widths = neededWidths(grid, 测量窗口);
  for (int c = 0; c < int(widths.size()); ++c)
    if (widths[c] != 0) grid.setColWidth(c, int(std::lround(widths[c])));
}

void 自动列宽2(FlexGrid& grid, const QWidget& 测量窗口) {
  const std::vector<double> widths = neededWidths(grid, 测量窗口);
  for (int c = 0; c < int(widths.size()); ++c) grid.setColWidth(c, int(std::lround(widths[c])));
}

void 网格隔行着色(FlexGrid& grid, const qint16& 行数) {
  if (行数 < 0) throw std::invalid_argument("网格行数不能为负数");
  grid.setRows(行数);
  // The grid is hidden while its cells are coloured and shown once at the end.
  grid.setVisible(false);
  int stripe = 0;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    grid.setRow(r);
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
      grid.setCol(c);
      grid.setCellBackColor(stripe == 0 ? FlexGrid::kStripeA : FlexGrid::kStripeB);
    }
    stripe = stripe == 0 ? 1 : 0;
  }
  // A grid inside a window is shown again; a grid without a parent is not
  // opened as a window of its own.
  if (grid.parentWidget()) grid.setVisible(true);
  grid.setColSel(grid.FixedCols());
}

// ---- mouse wheel ------------------------------------------------------------

void 删除勾选行(FlexGrid& g, const std::function<bool(int row)>& 已勾选) {
  for (int r = 1; r < g.Rows();) {
    if (!已勾选(r)) {
      ++r;
      continue;
    }
    if (g.Rows() < 3) {
      g.setRows(1);
      break;
    }
    g.RemoveItem(r);
  }
  for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, 0, QString::number(r));
}

QPointer<FlexGrid> 滚轮网格;

namespace {

void scrollOneRow(FlexGrid& grid, int amount) {
  const int top = grid.TopRow();
  if (amount < 0) {
    int hidden = -1;
    for (int r = top; r < grid.Rows(); ++r)
      if (!grid.RowIsVisible(r)) {
        hidden = r;
        break;
      }
    int next = top + 1;
    if (hidden >= 0 && hidden == grid.Rows() - 1) ++next;
    grid.setTopRow(next);
  } else if (top > grid.FixedRows()) {
    grid.setTopRow(top - 1);
  }
}

// Filters the wheel events of the hooked grids' viewports (the frozen
// heading and column bands pass theirs on to the viewport).
class WheelRowScroller : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !滚轮网格) return false;
    const int amount = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (amount == 0) return false;
    try {
      scrollOneRow(*滚轮网格, amount);
    } catch (...) {
      // The grid keeps the position it reached.
    }
    return true;
  }
};

WheelRowScroller& scroller() {
  static WheelRowScroller* s = new WheelRowScroller;
  return *s;
}

}  // namespace

void 挂接滚轮(FlexGrid* grid) {
  if (grid) grid->viewport()->installEventFilter(&scroller());
}

void 解除滚轮(FlexGrid* grid) {
  if (grid) grid->viewport()->removeEventFilter(&scroller());
}

int 高位字(const qint32& 值) { return (值 & ~qint32(0xFFFF)) / 65536; }

qint16 低位字(const qint32& 值) {
  const qint32 low = 值 & 0xFFFF;
  if (low >= 32768) throw DbError(QStringLiteral("溢出"), QStringLiteral("6"), {}, false);
  return qint16(low);
}
