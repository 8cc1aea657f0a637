// Writing a grid into a worksheet of an .xlsx workbook: the title, the
// subtitle and the print date on top, then every grid row (headings
// included) for the chosen columns, ruled, with the headings of a grid with
// two fixed rows merged where they repeat. A new file holds its default
// first sheet "Sheet1" and the named sheet after it; in an existing .xlsx
// workbook the sheet is added after the last one, or replaces the sheet of
// the same name in its place, and everything else of the workbook stays as
// it was (see toolkit/office/workbook_update.h).
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "toolkit/ui/flex_grid.h"
#include "toolkit/clock/clock.h"

struct Excel输出选项 {
  QString 文件;
  QString 工作表;
  QString 标题;
  QString 副标题;
  QDate 日期 = Clock::today();
  std::vector<int> 列;  // the grid's columns to write, in order
};

// The name the workbook is written under: a file that does not exist yet
// gets the .xlsx extension (the workbook is always written in that format).
QString xlsx文件名(const QString& 文件);

// Writes the sheet; false with the reason in `error` when the sheet was not
// saved. An existing file is then as it was; a new one holds its default
// sheet alone.
bool 网格输出到工作簿(const FlexGrid& grid, const Excel输出选项& 选项, QString* error);
