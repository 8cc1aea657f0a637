// The receivables of lease contracts paid online: rows of WYZJ with a
// transaction order number whose paid date lies in a range of whole days and
// whose contract has a unit in a building of the chosen offices. Each
// receivable row is one line, counted once, whatever the number of the
// contract's units: the line shows the first of the contract's units (in the
// order the units were added to the contract) that lies in a chosen office.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;
class QFontMetrics;

namespace reports::invoicing {

enum class 线上排序 { 收费日期升序 = 0, 收费日期降序 = 1, 收费项目 = 2, 地址 = 3 };

struct 线上收费条件 {
  QDate 起始, 终止;
  QStringList 管理处;
  线上排序 排序 = 线上排序::地址;
};

struct 线上收费行 {
  QString 地址;      // building address, a blank, the unit number and 字 (or "室")
  QString 姓名;      // the contract's counterparty
  QDate 缴费日期;
  QString 缴费项目;  // SetupSFXM.XM
  QString 缴费年月;  // ZJ_CNY as stored
  Money 缴费金额;    // NULL read as 0
  QString 交易单号;
};

// Runs the query after taking the connection's statement time-out off (0,
// no limit); the connection keeps that setting afterwards.
std::vector<线上收费行> 查询线上收费(const Database& db, const 线上收费条件& c);

QString 线上收费网格格式();
// The headings of that layout without their alignment marks, each with the
// blanks that widen its column (the workbook writes them so).
QStringList 线上收费表头();

// Empties the grid to its heading row and writes one line per row, numbered
// from 1, then (when there are lines) the 合计 line: the sum of the stored
// amounts, each line showing its own at two decimals. Columns widen to their texts measured with `fm` plus 90 twips.
void 填充线上收费网格(FlexGrid& grid, const std::vector<线上收费行>& rows, const QFontMetrics* fm);

// The file the workbook is saved as: the chosen file name cut at its first
// point, with .xlsx added; folders keep their dots.
QString 线上收费文件名(const QString& chosen);

// Writes what the grid shows into a new workbook at `path` (used as given):
// the title, the paid-date range, the heading row, the lines and the totals
// line with their formats, fonts and borders. False with `error` when
// nothing was saved.
bool 导出线上收费工作簿(const FlexGrid& grid, const QString& title, const QDate& from, const QDate& to,
                        const QString& path, QString* error, const std::function<void(int)>& progress = {});

}  // namespace reports::invoicing
