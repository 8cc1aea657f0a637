// The collection summary: the money collected per office, charge category
// and item (amount, tax and net income) with a subtotal per office and a
// total, in three grouping modes, and the detail list behind one item row.
//
// Each office block is what that office's query gives, whatever else is
// chosen, and the total counts each receipt line and each row collected
// without a receipt once:
//   不分部门统计: every receipt line of the office's department, whatever
//     office the receipt names, and the office's rows collected without one;
//   按部门统计: the receipt lines of the department's receipts that name no
//     office; no rows collected without a receipt;
//   按管理项目统计: the receipt lines of the department's receipts that name
//     this office, and the office's rows collected without one.
// A contract's rows without a receipt come under every office in which the
// contract has a unit. So two offices of one department chosen together in
// mode 0 both show the department's receipts, an office chosen twice shows
// its block twice, and the total has each collection once.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "reports/collection/collected_money.h"
#include "toolkit/money/money.h"

class Database;
class FlexGrid;

namespace reports::collection {

enum class 汇总方式 { 不分部门 = 0, 按部门 = 1, 按管理项目 = 2 };

struct 汇总管理处 {
  QString 代号, 名称, 部门;
};

struct 汇总条件 {
  std::vector<汇总管理处> 管理处;  // in list order; an office chosen twice has a block each time
  汇总方式 方式 = 汇总方式::不分部门;
  QDate 起始, 终止;
  QStringList 收费项目, 收款方式;
};

struct 汇总行 {
  int 块 = 0;  // the office block: the office's place among the chosen ones
  实收来源 来源 = 实收来源::票据行;  // receipt lines, or rows collected without a receipt by kind
  QString 管理处, 管理处名称, 收费类别, 收费项目代号, XM;
  Money 金额, 收入;
  bool 金额为空 = true, 收入为空 = true;  // no stored value behind the sum: an empty cell
};

// The item rows, office block by office block (in the chosen order), each
// block ordered by category, then item code, an item's receipt lines before
// its rows collected without a receipt (contract, parking registration,
// parking space: a row each); and the money of all blocks, each line once.
struct 汇总结果 {
  std::vector<汇总行> 行;
  Money 合计金额, 合计收入;
};
汇总结果 收款汇总统计(const Database& db, const 汇总条件& c);

// The chosen offices whose block counts a row in the mode, in the chosen
// order; empty when none does.
std::vector<QString> 归属管理处(const 实收行& r, const 汇总条件& c);

// The chosen offices with their department codes, in the order given (an
// office given twice comes twice). An office whose row stores no department
// code (NULL) ends the list when `停在` is given: the offices before it are
// returned and `停在` is set to its place (-1 when every office has one).
std::vector<汇总管理处> 汇总管理处列表(const Database& db, const QStringList& 列表文本, int* 停在 = nullptr);

QString 汇总网格格式();
// Item rows and a 小计 row after each office block, its sums those of the
// cells as shown; the 合计 row the money once (amount, tax, income), left
// out when `合计行` is false (a run that stopped at an office).
void 填充汇总网格(FlexGrid& grid, const 汇总结果& r, bool 合计行 = true);

// The detail list of one office and item: its single collections as the
// grouping 不分部门统计 counts them, whatever grouping `c` names (receipt lines
// one by one, rows without a receipt grouped by payer, item, day, cashier and
// method).
struct 明细行 {
  QString 入库单编号, 票据编号, 付款人, 项目, 摘要;
  Money 金额, 收入;
  QDate 收款日期;
  QString 收款人, 开票人;
  QDate 开票日期;
  QString 收款方式, 备注;
  bool 金额为空 = false, 收入为空 = false;  // an empty cell
};
std::vector<明细行> 收款汇总明细(const Database& db, const 汇总条件& c, const QString& 管理处, const QString& 收费项目代号);

QString 明细网格格式();
void 填充明细网格(FlexGrid& grid, const std::vector<明细行>& rows);

// Rewrites a list of billing months "202401,202402,202403," as ranges
// "202401-202403"; parts that are not months stay as they are. The part
// after the last comma shows only when it continues a run of months.
QString 摘要简化(const QString& text);

}  // namespace reports::collection
