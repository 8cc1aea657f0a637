// Writes .xlsx workbooks (libxlsxwriter).
//
// The writer keeps the whole workbook in memory until save(): values,
// styles, merges and widths may be set in any order and changed again (a
// heading cell emptied before it is merged, a row centred after its values
// are in). save() writes a temporary file in the target folder and renames it
// over the target only when the whole workbook was written, so a failure
// never leaves a half-written file under the chosen name.
//
// Money: a Money cell stays exact in the model and becomes a number only in
// save(), through Money::toDouble() (the double nearest to the decimal). The
// file holds that double printed to 16 significant digits, which reads back
// as the same double, so Excel and the reader see exactly the value of the
// decimal; its number format ("#0.00" unless the caller gives another) says
// how many decimals show.
#pragma once

#include "toolkit/money/money.h"
#include "toolkit/office/cell_style.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace office {

struct Picture {
  int row = 0, col = 0;          // the top-left cell
  QString path;                  // a PNG/JPEG/BMP file, or
  QByteArray bytes;              // the image itself
  double xOffset = 0, yOffset = 0;   // pixels from the cell's corner
  double xScale = 1, yScale = 1;
};

class WorkbookWriter {
 public:
  WorkbookWriter();
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // Appends a sheet and returns its index, or -1 with `error` when Excel
  // would refuse the name (empty, longer than 31 characters, one of
  // []:*?/\ , a leading or trailing apostrophe, or the name of another sheet
  // of this workbook compared without case).
  int addSheet(const QString& name, QString* error = nullptr);
  // Appends a copy of a sheet (of this or another writer) under its name.
  struct Sheet;
  int addSheet(const Sheet& sheet, QString* error = nullptr);
  int sheetCount() const;
  QString sheetName(int sheet) const;
  // The index of the sheet of exactly this name, or -1.
  int sheetIndex(const QString& name) const;

  void setText(int sheet, int row, int col, const QString& text, const CellStyle& style = {});
  void setNumber(int sheet, int row, int col, double value, const CellStyle& style = {});
  // Written as a number; the number format is "#0.00" unless `style` names one.
  void setMoney(int sheet, int row, int col, const Money& value, const CellStyle& style = {});
  // Empties the cell's value and keeps its style.
  void clearValue(int sheet, int row, int col);
  // Applies the fields of `style` to one cell or every cell of a range.
  void setStyle(int sheet, int row, int col, const CellStyle& style);
  void setStyle(int sheet, const CellRange& range, const CellStyle& style);

  // Merges a range; the value shown is that of its top-left cell, the style
  // of that cell covers the whole range. Merges of one sheet must not overlap
  // (save() reports it).
  void merge(int sheet, const CellRange& range);

  // Column width in Excel's character units; 0 hides the column.
  void setColumnWidth(int sheet, int col, double width);
  // Row height in points.
  void setRowHeight(int sheet, int row, double points);
  void addPicture(int sheet, const Picture& picture);

  // Writes the workbook to `path`; false with a description in `error` when
  // anything fails, in which case no file of that name was created or changed.
  bool save(const QString& path, QString* error = nullptr) const;

  // What the model holds (used by tests and by the sheet-replacing update).
  struct Cell {
    std::variant<std::monostate, QString, double, Money> value;
    CellStyle style;
  };
  struct Sheet {
    QString name;
    std::map<std::pair<int, int>, Cell> cells;
    std::vector<CellRange> merges;
    std::map<int, double> columnWidths;
    std::map<int, double> rowHeights;
    std::vector<Picture> pictures;
  };
  const Sheet& sheet(int index) const;

 private:
  Cell& cell(int sheet, int row, int col);
  std::vector<Sheet> sheets_;
};

// True when Excel accepts the text as a sheet name (see addSheet); otherwise
// false with the reason in `error`.
bool validSheetName(const QString& name, QString* error = nullptr);

}  // namespace office
