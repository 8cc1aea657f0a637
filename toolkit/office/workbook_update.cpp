#include "toolkit/office/workbook_update.h"

#include "toolkit/office/sheet_reader.h"

#include <QFileInfo>

namespace office {

int copyReadSheet(const ReadSheet& sheet, WorkbookWriter& writer, QString* error) {
  const int index = writer.addSheet(sheet.name, error);
  if (index < 0) return -1;
  for (const auto& [pos, cell] : sheet.cells) {
    const auto [r, c] = pos;
    const bool asText = cell.style.numberFormat && *cell.style.numberFormat == QLatin1String("@");
    if (cell.number && !asText)
      writer.setNumber(index, r, c, *cell.number, cell.style);
    else if (!cell.text.isEmpty())
      writer.setText(index, r, c, cell.text, cell.style);
    else
      writer.setStyle(index, r, c, cell.style);
  }
  for (const CellRange& m : sheet.merges) writer.merge(index, m);
  for (const auto& [col, width] : sheet.columnWidths) writer.setColumnWidth(index, col, width);
  for (const auto& [col, hidden] : sheet.hiddenColumns)
    if (hidden) writer.setColumnWidth(index, col, 0);
  for (const auto& [row, height] : sheet.rowHeights) writer.setRowHeight(index, row, height);
  return index;
}

bool addOrReplaceSheets(const QString& path, const WorkbookWriter& added, QString* error) {
  if (!QFileInfo::exists(path)) return added.save(path, error);

  SheetReader reader;
  if (!reader.open(path, error)) return false;
  WorkbookWriter merged;
  std::vector<bool> used(size_t(added.sheetCount()), false);
  for (const ReadSheet& old : reader.sheets()) {
    const int replacement = added.sheetIndex(old.name);
    if (replacement >= 0) {
      used[size_t(replacement)] = true;
      if (merged.addSheet(added.sheet(replacement), error) < 0) return false;
    } else if (copyReadSheet(old, merged, error) < 0) {
      return false;
    }
  }
  for (int i = 0; i < added.sheetCount(); ++i)
    if (!used[size_t(i)] && merged.addSheet(added.sheet(i), error) < 0) return false;
  return merged.save(path, error);
}

}  // namespace office
