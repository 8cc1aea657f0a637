#include "toolkit/ui/grid_fit.h"

#include <QFontMetrics>
#include <algorithm>

#include "toolkit/ui/flex_grid.h"

namespace {
// The cell's padding on both sides and its border, as the grid paints them.
constexpr int kCellMargin = 2 * 3 + 4;
}  // namespace

void widenColumnToText(FlexGrid& grid, int col) {
  if (grid.ColWidth(col) == 0) return;  // a hidden column stays hidden
  const QFontMetrics fm = grid.fontMetrics();
  int widest = 0;
  for (int r = 0; r < grid.Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(grid.TextMatrix(r, col)));
  if (widest == 0) return;
  const int needed = (widest + kCellMargin) * FlexGrid::kTwipsPerPixel;
  if (needed > grid.ColWidth(col)) grid.setColWidth(col, needed);
}

void widenColumnsToText(FlexGrid& grid, int firstCol) {
  for (int c = firstCol; c < grid.Cols(); ++c) widenColumnToText(grid, c);
}
