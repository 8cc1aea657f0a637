// The output of the comprehensive monthly report B: the month's collection
// sheet ("<month>实收") in a workbook, and the two report numbers kept in
// 综合月报表.INI in the program folder (one number per line).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "reports/monthly_b/report_run.h"

class FlexGrid;

namespace reports::monthly_b {

struct 报表编号 {
  QString 应收表编号 = QStringLiteral("统01-1表");
  QString 实收表编号 = QStringLiteral("统01-2表");
};

// 综合月报表.INI in the program folder.
QString 报表编号文件();

// The numbers of the file: line 1 the receivable report's, line 2 the
// collection report's, each line whole (commas included) without its leading
// blanks. A missing file or line keeps the number given.
报表编号 读取报表编号(const QString& path, 报表编号 numbers = {});

// Writes both numbers, GBK, each line ended by CR LF, replacing the file
// whole; false with the reason when the file cannot be written.
bool 保存报表编号(const QString& path, const 报表编号& numbers, QString* error);

// What the sheet's title block says besides the grid.
struct 实收表抬头 {
  QString 统计年月;      // "YYYYMM": names the sheet and the date line
  QString 标题;          // A1
  QString 收费项目名称;  // A3, the run's items
  QString 分组标题;      // B6
  QString 实收表编号;    // Z4
};

// The grid's report lines from row 3 (columns 0 to 27) under the title block,
// then the legend and the signature line, as one sheet named "<month>实收"
// replacing a sheet of that name in place; the other sheets of an existing
// workbook stay untouched. The whole sheet is written or nothing: false with
// the reason in `error`, the file then as it was.
bool 写入实收表(const QString& path, const FlexGrid& grid, const 实收表抬头& head, QString* error);

// The layout of an edition's collection sheet: the report's name (A2), the
// last column (the key column after it stays out), the heading groups of
// row 6 (a group either spans columns of row 6 or stands over rows 6 and 7),
// the headings of row 7 from column C on ("" leaves a cell to the group
// above it) and the legend.
struct 实收表格式 {
  struct 表头段 {
    int 起列, 止列;
    bool 两行;
    const char* 文本;
  };
  QString 报表名;
  int 末列 = 27;
  // The last column of the title lines' merges (rows 1 to 3) and of the
  // number and unit cells of rows 4 and 5; 末列 when negative.
  int 标题末列 = -1;
  std::vector<表头段> 第6行;
  QStringList 第7行;
  QString 说明;
};
实收表格式 报表B实收表格式();

// The same sheet in the given layout.
bool 写入实收表(const QString& path, const FlexGrid& grid, const 实收表抬头& head, const 实收表格式& format,
           QString* error);

// Writes a run's lines from grid row 3 (serial, text, columns [2]..[27],
// the key in column 28) and the 合计 line last, made the current row. The
// grid keeps its headings.
void 填写报表网格(FlexGrid& grid, const 报表结果& result);
// The lines alone, as a run that failed left them (no 合计 line).
void 填写报表行(FlexGrid& grid, const 报表表格& lines);

// The legend row's text.
QString 实收表说明();

}  // namespace reports::monthly_b
