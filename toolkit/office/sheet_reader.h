// Reads workbooks: .xlsx, .ods and .csv through orcus, legacy .xls through
// freexl. The whole workbook is read at open(); then the sheets' names, used
// ranges, cells and (where the format carries them and the reader exposes
// them) merges, column widths, row heights and cell formats are available.
//
// What each format gives:
//   .xlsx/.ods  values (a formula gives its last computed value), merges,
//               column widths, row heights, number formats, fonts, fills,
//               borders, alignment;
//   .csv        values only (one sheet named after the file);
//   .xls        values only (freexl exposes no merges, widths or formats).
#pragma once

#include "toolkit/office/cell_style.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace office {

struct ReadCell {
  QString text;                  // as shown: numbers in their shortest form, or by a
                                 // fixed-decimals number format ("0.00" gives "12.50")
  std::optional<double> number;  // set for numeric (and date) cells
  CellStyle style;               // only the fields the file sets
};

struct ReadSheet {
  QString name;
  std::map<std::pair<int, int>, ReadCell> cells;  // (row, column) from 0
  std::vector<CellRange> merges;
  std::map<int, double> columnWidths;  // Excel character units
  std::map<int, bool> hiddenColumns;
  std::map<int, double> rowHeights;    // points

  // The used range: every cell with a value or a format; nullopt when empty.
  std::optional<CellRange> usedRange() const;
  const ReadCell* cell(int row, int col) const;
  QString text(int row, int col) const;
  std::optional<double> number(int row, int col) const;
  // The merge that covers the cell, if any.
  std::optional<CellRange> mergeAt(int row, int col) const;
};

class SheetReader {
 public:
  // Reads the file; false with a description in `error` when it is missing
  // or not a workbook this reader knows.
  bool open(const QString& path, QString* error = nullptr);

  QStringList sheetNames() const;
  int sheetCount() const { return int(sheets_.size()); }
  const ReadSheet& sheet(int index) const { return sheets_.at(size_t(index)); }
  // The sheet of exactly this name, or nullptr.
  const ReadSheet* sheet(const QString& name) const;
  const std::vector<ReadSheet>& sheets() const { return sheets_; }

 private:
  std::vector<ReadSheet> sheets_;
};

}  // namespace office
