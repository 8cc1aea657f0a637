/*
 * Builds a workbook as a model in memory: a vector of sheets, each holding its cells, merges,
 * sizes and pictures. addSheet checks the name and hands out the index that the setters take;
 * sheets are only appended, so an index keeps its meaning for the writer's life. The cell setters
 * go through cell(), which creates a cell on first use. A wrong index throws std::out_of_range,
 * while a refused name comes back as -1.
 */
#include "toolkit/office/workbook_writer.h"

#include <stdexcept>

namespace office {

bool validSheetName(const QString& name, QString* error) {
  auto fail = [&](const QString& why) {
    // The two-argument arg() fills both places in one pass, so a “%2” inside the name is shown as
    // it stands.
    if (error) *error = QStringLiteral("工作表名称“%1”无效: %2").arg(name, why);
    return false;
  };
  if (name.trimmed().isEmpty()) return fail(QStringLiteral("名称为空"));
  // size() counts UTF-16 units, so a character outside the basic plane counts twice: 16 of them
  // make 32 and are refused.
  if (name.size() > 31) return fail(QStringLiteral("名称超过31个字符"));
  for (QChar ch : name)
    if (QStringLiteral("[]:*?/\\").contains(ch)) return fail(QStringLiteral("不能含有 [ ] : * ? / \\"));
  if (name.startsWith('\'') || name.endsWith('\'')) return fail(QStringLiteral("不能以单引号开始或结束"));
  return true;
}

WorkbookWriter::WorkbookWriter() = default;
WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::addSheet(const QString& name, QString* error) {
  if (!validSheetName(name, error)) return -1;
  for (const Sheet& s : sheets_) {
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
      if (error) *error = QStringLiteral("工作表名称“%1”已被使用").arg(name);
      return -1;
    }
  }
  Sheet s;
  s.name = name;
  sheets_.push_back(std::move(s));
  return int(sheets_.size()) - 1;
}

int WorkbookWriter::addSheet(const Sheet& sheet, QString* error) {
  int index = addSheet(sheet.name, error);
  if (index >= 0) sheets_[size_t(index)] = sheet;
  return index;
}

int WorkbookWriter::sheetCount() const { return int(sheets_.size()); }

QString WorkbookWriter::sheetName(int sheet) const { return this->sheet(sheet).name; }

int WorkbookWriter::sheetIndex(const QString& name) const {
  // Case matters here though not in addSheet: beside a sheet “Data”, “data” cannot be added, yet
  // looking it up gives -1.
  for (size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i].name == name) return int(i);
  return -1;
}

const WorkbookWriter::Sheet& WorkbookWriter::sheet(int index) const {
  if (index < 0 || index >= int(sheets_.size())) throw std::out_of_range("WorkbookWriter: no such sheet");
  return sheets_[size_t(index)];
}

WorkbookWriter::Cell& WorkbookWriter::cell(int sheet, int row, int col) {
  if (sheet < 0 || sheet >= int(sheets_.size())) throw std::out_of_range("WorkbookWriter: no such sheet");
  return sheets_[size_t(sheet)].cells[{row, col}];
}

void WorkbookWriter::setText(int sheet, int row, int col, const QString& text, const CellStyle& style) {
  Cell& c = cell(sheet, row, col);
  c.value = text;
  c.style.apply(style);
}

void WorkbookWriter::setNumber(int sheet, int row, int col, double value, const CellStyle& style) {
  Cell& c = cell(sheet, row, col);
  c.value = value;
  c.style.apply(style);
}

void WorkbookWriter::setMoney(int sheet, int row, int col, const Money& value, const CellStyle& style) {
  Cell& c = cell(sheet, row, col);
  c.value = value;
  // Has to run before apply(), and only when neither the cell nor the caller has a format: a cell
  // styled “0.000” earlier keeps that when an amount is put in without a style.
  if (!c.style.numberFormat && !style.numberFormat) c.style.numberFormat = QStringLiteral("#0.00");
  c.style.apply(style);
}

void WorkbookWriter::clearValue(int sheet, int row, int col) { cell(sheet, row, col).value = std::monostate{}; }

void WorkbookWriter::setStyle(int sheet, int row, int col, const CellStyle& style) {
  cell(sheet, row, col).style.apply(style);
}

void WorkbookWriter::setStyle(int sheet, const CellRange& range, const CellStyle& style) {
  // Both ends belong to the range: rows 0 to 2 and columns 0 to 3 touch 12 cells, creating those
  // not there yet. A last row before the first changes nothing.
  for (int r = range.firstRow; r <= range.lastRow; ++r)
    for (int c = range.firstCol; c <= range.lastCol; ++c) setStyle(sheet, r, c, style);
}

void WorkbookWriter::merge(int sheet, const CellRange& range) {
  // Called only for its check, which throws before sheets_ is indexed.
  this->sheet(sheet);
  sheets_[size_t(sheet)].merges.push_back(range);
}

void WorkbookWriter::setColumnWidth(int sheet, int col, double width) {
  this->sheet(sheet);
  sheets_[size_t(sheet)].columnWidths[col] = width;
}

void WorkbookWriter::setRowHeight(int sheet, int row, double points) {
  this->sheet(sheet);
  sheets_[size_t(sheet)].rowHeights[row] = points;
}

void WorkbookWriter::addPicture(int sheet, const Picture& picture) {
  this->sheet(sheet);
  sheets_[size_t(sheet)].pictures.push_back(picture);
}

}  // namespace office
