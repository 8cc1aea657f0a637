// Cell formats and cell ranges shared by the workbook writer and the sheet
// reader. Rows and columns count from 0 (row 0 is sheet row 1, column 0 is A).
#pragma once

#include <QString>
#include <optional>

namespace office {

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Top, Center };

// Every field is optional: applying a style to a cell sets only the fields
// the style names and keeps the others, so a caller can centre a row, then
// give a range borders, then a font size, in any order.
struct CellStyle {
  std::optional<QString> numberFormat;  // "#0.00", "0.0000", "@"; empty text is General
  std::optional<HAlign> hAlign;
  std::optional<VAlign> vAlign;
  std::optional<bool> wrap;
  std::optional<bool> border;           // thin continuous lines on all four sides
  std::optional<unsigned> fill;         // solid background 0xRRGGBB
  std::optional<QString> fontName;
  std::optional<double> fontSize;       // points
  std::optional<bool> bold;

  // Fields set in `over` replace those of this style.
  void apply(const CellStyle& over);
  bool isEmpty() const;
  bool operator==(const CellStyle&) const = default;

  // Shorthands for building a style in one expression.
  static CellStyle format(const QString& numberFormat);
  CellStyle& withAlign(HAlign h) { hAlign = h; return *this; }
  CellStyle& withVAlign(VAlign v) { vAlign = v; return *this; }
  CellStyle& withBorder(bool b = true) { border = b; return *this; }
  CellStyle& withFont(const QString& name, double size) { fontName = name; fontSize = size; return *this; }
  CellStyle& withFontSize(double size) { fontSize = size; return *this; }
  CellStyle& withBold(bool b = true) { bold = b; return *this; }
  CellStyle& withWrap(bool w = true) { wrap = w; return *this; }
  CellStyle& withFill(unsigned rgb) { fill = rgb; return *this; }
};

struct CellRange {
  int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
  bool contains(int row, int col) const {
    return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
  }
  bool isValid() const { return firstRow >= 0 && firstCol >= 0 && lastRow >= firstRow && lastCol >= firstCol; }
  bool operator==(const CellRange&) const = default;
};

// "A1", "B3:D3" (for messages and tests).
QString cellName(int row, int col);
QString rangeName(const CellRange& r);

// Excel column width in characters and its pixels at the default font
// (Calibri 11: 7 pixels a character and 5 of padding).
double columnWidthFromPixels(double pixels);

}  // namespace office
