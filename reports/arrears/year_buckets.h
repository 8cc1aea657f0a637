// Arrears as at a cut-off date D in four billing-year buckets: before Y−2,
// Y−2, Y−1 and Y (Y the year of D). A receivable row counts when its billing
// month is at most D's month and it was neither paid nor adjusted by the end
// of D (a payment at any time on D counts as made by D). Per office and item
// with the number of contracts, or per contract and item with the contract's
// latest positive fixed charge.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;

namespace reports::arrears {

// The four bucket headings for the year of a cut-off date.
QStringList 欠费年度标题(int year);

struct 欠费条件 {
  QDate 截止日期;
  QStringList 管理处;  // office codes; a repeated code counts once
  QStringList 收费项目;
};

struct 欠费汇总行 {
  QString GYD_DH, ZJ_LX;
  int 客户数 = 0;
  std::array<Money, 4> JinE{};
  Money 合计() const { return JinE[0] + JinE[1] + JinE[2] + JinE[3]; }
};
// Every office and item with counted rows (lines whose buckets cancel out
// included), ordered by office code length, office code, item code.
std::vector<欠费汇总行> 项目欠费汇总(const Database& db, const 欠费条件& c);

struct 欠费明细行 {
  QString 合同编号, ZJ_LX, GYD_DH, 座落, 对方单位;
  std::array<Money, 4> JinE{};
  // The contract's latest charge segment with a positive fixed amount.
  bool 有收费标准 = false;
  Money 收费标准;
  QDate 起始时间;
  Money 合计() const { return JinE[0] + JinE[1] + JinE[2] + JinE[3]; }
};
// Every contract, item and office with counted rows, ordered by location,
// then tenant; the fixed charges come in one further query.
std::vector<欠费明细行> 项目欠费明细(const Database& db, const 欠费条件& c);

// Grid fills. `offices` and `items` are the list texts ("code name"); a line
// shows the first text whose code matches. Lines whose buckets add up to
// zero (summary) or are all zero (detail) are left out; the total row adds
// the shown rows. 首色 colours the first office (and the first detail row),
// 次色 the next office, rowColour every second detail row.
void 填充欠费汇总网格(FlexGrid& grid, const std::vector<欠费汇总行>& rows, const QStringList& offices,
                      const QStringList& items, const QColor& 首色, const QColor& 次色, bool 显示零行 = false);
// Columns 5 and 6 of a detail row: the line's charge standard ("0.00") and
// its start ("yyyy-MM-dd"); a line without a standard leaves both empty.
void 填写收费标准(FlexGrid& grid, int row, const 欠费明细行& line);
void 填充欠费明细网格(FlexGrid& grid, const std::vector<欠费明细行>& rows, const QStringList& offices,
                      const QStringList& items, const QColor& 首色, const QColor& 次色, const QColor& rowColour);

// Overpayment as at a cut-off date D: rows billed for a month after D's
// month, paid on or before D at 00:00 and not adjusted by then (settlement
// and refund dates play no part), in four buckets: the rest of Y, Y+1, Y+2
// and after Y+2.
QStringList 溢收年度标题(int year);

// Per office (through the contract) and item with the number of contracts;
// lines whose buckets are all zero included.
std::vector<欠费汇总行> 项目溢收汇总(const Database& db, const 欠费条件& c);

// Per office (through the owner's unit and building), owner account and
// item, with the unit address, the owner's name and start of charging, and
// one current charge standard of the owner for the item (the latest).
// Reuses the detail line: 座落 holds the address, 对方单位 the name,
// 合同编号 the owner account.
std::vector<欠费明细行> 项目溢收明细(const Database& db, const 欠费条件& c);

}  // namespace reports::arrears
