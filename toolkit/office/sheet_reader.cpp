/*
 * Answers queries on a workbook already held in memory. A cell query goes through the sparse map
 * of its sheet, and what the map does not hold comes back as an empty result, not an error.
 */
#include "toolkit/office/sheet_reader.h"

#include <algorithm>

namespace office {

// ---- the used range and lookups ------------------------------------------

std::optional<CellRange> ReadSheet::usedRange() const {
  if (cells.empty()) return std::nullopt;
  // The map sorts by row and then column, so the columns need a full scan: cells (2,5) and (4,1)
  // give rows 2 to 4, columns 1 to 5.
  CellRange r{cells.begin()->first.first, cells.begin()->first.second, 0, 0};
  r.lastRow = r.firstRow;
  r.lastCol = r.firstCol;
  for (const auto& [pos, cell] : cells) {
    r.firstRow = std::min(r.firstRow, pos.first);
    r.lastRow = std::max(r.lastRow, pos.first);
    r.firstCol = std::min(r.firstCol, pos.second);
    r.lastCol = std::max(r.lastCol, pos.second);
  }
  return r;
}

const ReadCell* ReadSheet::cell(int row, int col) const {
  auto it = cells.find({row, col});
  return it == cells.end() ? nullptr : &it->second;
}

QString ReadSheet::text(int row, int col) const {
  const ReadCell* c = cell(row, col);
  return c ? c->text : QString();
}

// Text cells also give nullopt, so this cannot tell them from absent ones.
std::optional<double> ReadSheet::number(int row, int col) const {
  const ReadCell* c = cell(row, col);
  return c ? c->number : std::nullopt;
}

std::optional<CellRange> ReadSheet::mergeAt(int row, int col) const {
  for (const CellRange& m : merges)
    if (m.contains(row, col)) return m;
  return std::nullopt;
}

QStringList SheetReader::sheetNames() const {
  QStringList names;
  for (const ReadSheet& s : sheets_) names << s.name;
  return names;
}

// The pointer refers into sheets_ and is good only while that vector stays unchanged.
const ReadSheet* SheetReader::sheet(const QString& name) const {
  for (const ReadSheet& s : sheets_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace office
