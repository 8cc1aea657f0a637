// The receipts-and-refunds detail of one office: every receipt line
// collected in a period with what was refunded of the same receipt and item
// beside it, and the rows collected without a receipt (contracts and parking,
// grouped by payer, item, day, cashier and refund date, their billing months
// as summary), then a total row. Charge items are chosen by display name.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;

namespace reports::collection {

struct 收退款条件 {
  QString 管理处;
  QDate 起始, 终止;        // collection dates, whole days
  QStringList 显示名称;    // SetupSFXM.显示名称 of the chosen items; empty matches nothing
  QStringList 收款方式;    // empty matches nothing
};

struct 收退款行 {
  QString 入库单编号, 票据编号, 付款人, 项目;
  std::optional<QString> 摘要;  // the line's summary, or "first-last" billing month
  Money 金额;
  QDate 收款日期;
  QString 收款人;
  std::optional<Money> 退款金额;  // none: nothing refunded of a receipt line
  bool 金额为空 = false;          // no amount stored (every row of a group)
};

// The rows in the report's order: by book, number and payer (rows without a
// receipt, whose book and number are empty, first); identical rows once.
std::vector<收退款行> 收退款明细统计(const Database& db, const 收退款条件& c);

// The grid's heading (ten columns).
QString 收退款网格格式();

// Cuts the grid back to its heading, writes the rows (columns 1 to 4 widened
// to their texts, never narrowed) and, when there is any, the 合计 row of the
// collected and refunded cells as shown; rows are merged by number, book and
// receipt number.
void 填充收退款网格(FlexGrid& grid, const std::vector<收退款行>& rows);

}  // namespace reports::collection
