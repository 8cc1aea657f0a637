// Reading a grid back as its user sees it: every number a cell holds (an
// amount, a count, a code of digits) must be painted whole, in a column that
// has room for it in the cell's font.
#pragma once

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>
#include <string>
#include <vector>

#include "toolkit/ui/flex_grid.h"

namespace grid_shown {

inline bool isNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9,]*(\\.[0-9]+)?%?$"));
  return number.match(text.trimmed()).hasMatch();
}

// One line for each cell of a shown column and row whose number is not shown
// whole: the cell, its text, what the grid paints and the room it has.
inline std::vector<std::string> cutNumbers(const FlexGrid& g) {
  std::vector<std::string> cut;
  for (int r = 0; r < g.Rows(); ++r) {
    if (g.RowHeight(r) == 0) continue;
    for (int c = 0; c < g.Cols(); ++c) {
      const QString text = g.TextMatrix(r, c);
      if (g.ColWidth(c) == 0 || !isNumber(text)) continue;
      const QRect range = g.MergedRange(r, c);
      if (range.x() != c || range.y() != r) continue;  // painted by its range's first cell
      QFont f = g.font();
      f.setBold(g.CellFontBold(r, c));
      // The text, 3 px of padding on both sides and the grid line.
      const int need = int(std::ceil(QFontMetricsF(f).horizontalAdvance(text))) + 2 * 3 + 1;
      int room = 0;
      for (int x = range.x(); x < range.x() + range.width(); ++x) room += g.ColWidth(x) / FlexGrid::kTwipsPerPixel;
      const QString shown = g.ShownText(r, c);
      if (shown != text || room < need)
        cut.push_back(QStringLiteral("(%1, %2) \"%3\" shown as \"%4\", %5 px for %6 px")
                          .arg(r).arg(c).arg(text, shown).arg(room).arg(need).toStdString());
    }
  }
  return cut;
}

// How many cells hold a number with at least that many digits before its point.
inline int numbersOfDigits(const FlexGrid& g, int digits) {
  int n = 0;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) {
      const QString text = g.TextMatrix(r, c).trimmed();
      if (!isNumber(text)) continue;
      const QString whole = text.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char(',')).remove(QLatin1Char('-'));
      if (whole.size() >= digits) ++n;
    }
  return n;
}

}  // namespace grid_shown
