/*
 * Merges styles whose fields are optional, spells zero-based cells and ranges as sheet names, and
 * turns pixel widths into column widths.
 */
#include "toolkit/office/cell_style.h"

#include <cmath>

namespace office {

void CellStyle::apply(const CellStyle& over) {
  // The tests ask whether a field is set, not what it holds, so an `over` with bold set to false
  // still turns bold off.
  if (over.numberFormat) numberFormat = over.numberFormat;
  if (over.hAlign) hAlign = over.hAlign;
  if (over.vAlign) vAlign = over.vAlign;
  if (over.wrap) wrap = over.wrap;
  if (over.border) border = over.border;
  if (over.fill) fill = over.fill;
  if (over.fontName) fontName = over.fontName;
  if (over.fontSize) fontSize = over.fontSize;
  if (over.bold) bold = over.bold;
}

bool CellStyle::isEmpty() const { return *this == CellStyle{}; }

CellStyle CellStyle::format(const QString& numberFormat) {
  CellStyle s;
  s.numberFormat = numberFormat;
  return s;
}

QString cellName(int row, int col) {
  QString letters;
  // Letters have no zero digit, hence c - 1: column 27 starts at c = 28, gives B, then A, so "AB".
  for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
  return letters + QString::number(row + 1);
}

QString rangeName(const CellRange& r) {
  if (r.firstRow == r.lastRow && r.firstCol == r.lastCol) return cellName(r.firstRow, r.firstCol);
  return cellName(r.firstRow, r.firstCol) + ':' + cellName(r.lastRow, r.lastCol);
}

double columnWidthFromPixels(double pixels) {
  if (pixels <= 0) return 0;
  if (pixels < 12) return pixels / 12.0;
  // At 12 pixels both formulas give 1, so the width does not jump there; 64 pixels give 8.43.
  return std::round((pixels - 5) / 7.0 * 100) / 100;
}

}  // namespace office
