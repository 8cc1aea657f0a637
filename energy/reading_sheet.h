// The reading sheet: a workbook with a worksheet "抄见数输入" holding the
// tenant (or upper-level) grid of a month, written by the readings window's
// export and read back, tenant layout only, by its import.
//
// Layout: row 1 the title, row 2 " 抄表年月：" and the month, row 3 the place
// and the export date, row 4 the headings, the grid's rows from row 5 until
// column A is empty. The import finds the sheet by "抄见数" in its name, the
// heading row by "序" in column A, wants the month above it, and takes the
// meter number from column D, this month's reading from F, the reading date
// from G and the unit price from J.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "energy/meter_readings.h"

namespace energy {

struct 抄见数表抬头 {
  QString 种类;      // meter kind
  QString 月份;      // "YYYYMM"
  QString 地点;      // office name, and for tenants the building
  QDate 导出日期;
  std::vector<int> 列宽;  // the grid's column widths in twips (a sheet column is 1/110 of it)
};

// Told each data row (1 = the first) as it is written.
using 导出进度 = std::function<void(int 行号)>;

// Writes the grid's headings and data rows (every visible column); false
// with *error when the file cannot be written.
bool 写分表抄见数表(const QString& path, const 抄见数表抬头& head, const QStringList& headings,
                    const std::vector<分表行>& rows, QString* error, const 导出进度& 进度 = {});
bool 写总表抄见数表(const QString& path, const 抄见数表抬头& head, const QStringList& headings,
                    const std::vector<总表行>& rows, QString* error, const 导出进度& 进度 = {});

struct 导入结果 {
  bool 成功 = false;
  QString 消息;           // why nothing was taken
  int 更新 = 0;           // grid rows changed
  QStringList 已生成;     // sheet rows of billed grid rows, not taken ("第n行 号")
  std::vector<分表行> 取入行;  // each taken sheet row's grid row as it stood before the recomputation
};

// Reads a filled tenant sheet into the grid rows: every sheet row is checked
// first (a reading or price that starts with a number and goes on with other
// characters, the date, and that its row computes within the range of an
// amount), and a failing row leaves the grid as it was, its sheet row named.
// Data rows follow the "序" row, or begin at the first row of a sheet without
// one (no month is then looked for). Rows of meters the grid does not list
// are passed over. Matched rows take this month's reading and the unit price
// (four decimals) when the cell holds a number other than 0, and the date
// (today when empty); then every row is recomputed at the precision. Billed
// rows are left alone and named in 已生成.
导入结果 读分表抄见数表(const QString& path, const QString& 月份, int decimals, const QDate& today,
                      std::vector<分表行>& rows);

}  // namespace energy
