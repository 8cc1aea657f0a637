// The daily collection report of one office: the money collected in a
// period (receipt lines, then rows collected without a receipt, grouped by
// payer, item, day, cashier and method), the refunds of the period, and the
// three closing rows 收款小计, 退款小计 and 余额.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;

namespace reports::collection {

struct 日报条件 {
  QString 管理处;
  QDate 起始, 终止;
  QStringList 收费项目, 收款方式;
  QString 收款人;  // empty: every cashier
};

// One grid row of the report, collection or refund.
struct 日报行 {
  QString 入库单编号, 票据编号, 付款人, 项目, 摘要;  // 摘要 already in brackets
  Money 金额;
  QDate 日期;  // collection date, or refund date of a refund row
  QString 收款人, 收款方式;
  bool 退款 = false;
  bool 金额为空 = false;  // no amount stored (every row of a group): an empty cell
};

struct 日报结果 {
  std::vector<日报行> 收款, 退款;
};

日报结果 收款日报统计(const Database& db, const 日报条件& c);

// The grid's heading (eleven columns).
QString 日报网格格式();

// Writes the rows, then 收款小计 (after collections), 退款小计 (after
// refunds) and 余额 (when any row was written). Data amounts show without
// trailing zeros; the closing rows with two decimals and are the sums of the
// cells above as shown.
void 填充日报网格(FlexGrid& grid, const 日报结果& r);

// An amount as a data cell shows it: rounded to 分, without trailing zeros.
QString 简洁金额(const Money& m);

}  // namespace reports::collection
