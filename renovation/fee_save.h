// Storing the new fee lines of a registration: each line's receipt is
// recorded as issued (票据 and one 票据开票数据 line) and the fee row is
// inserted, all in one transaction.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace renovation {

// A new fee line as the fee grid holds it (cell texts).
struct 收费录入行 {
  int 行号 = 0;
  QString 收费项目, 科目编号;
  QString 数量, 单价, 金额;
  QString 票据类型;
  bool 打印 = false;  // the print tick: the receipt came from printing
  QString 入库单编号, 票据编号;
  QString 收费项目代号;  // empty for a typed item
};

struct 收费单据 {
  qint64 登记ID = 0;
  QDate 登记日期;    // the receipts' issue and payment date
  QString 付款人;    // 装修户名称
  QString 经办人;    // 开票人 and 收款人
  QString 部门编号;  // 开票部门编号
};

struct 收费保存结果 {
  QString 拒绝;      // empty when saved
  int 拒绝行 = 0;    // the grid row the refusal names, 0 for none
  std::vector<qint64> ID;  // the new 装修收款.ID of each line, in order
  bool 已保存() const { return 拒绝.isEmpty(); }
};

// A quantity, price or amount cell: empty is nullopt; text that is not a
// plain number (digits, one point, a sign) is refused.
std::optional<Money> 读数(const QString& cell, bool* ok);

// The first fault of a line: incomplete, a cell that is no number, no
// receipt number (when one is needed already); empty when none. A typed item
// (no item code) is stored with empty account and item codes.
QString 检查收费行(const 收费录入行& l, bool 需要票据号);

// Checks every line, then, in one transaction, takes each receipt number
// once with all of its lines: the 票据 row of the line's own book must
// still be free (neither issued nor voided), or nothing is written and the
// first line of that number is named. A line's amount is exactly the amount
// shown; a receipt's 金额 is its earlier amount (empty as 0) plus its lines.
收费保存结果 保存收费行(const Database& db, const 收费单据& doc, const std::vector<收费录入行>& lines);

// The two steps of a save, run inside its transaction on lines already
// checked. 票据消耗 records each line's receipt: the 票据 row becomes issued
// to the payer with the lines' amounts added, and each line gets its
// 票据开票数据 row (非日常 = 1); it refuses, naming the first line, a number
// that is no longer free in the line's book. 保存装修收款 inserts one 装修收款
// row per line and returns their IDs in order.
收费保存结果 票据消耗(const Database& db, const 收费单据& doc, const std::vector<收费录入行>& lines);
std::vector<qint64> 保存装修收款(const Database& db, const 收费单据& doc, const std::vector<收费录入行>& lines);

}  // namespace renovation
