// The write-off status of the contracts with units in chosen buildings: per
// month of a range within one year, the receivable of the chosen charge
// items and how much of it has been collected, each contract's totals, the
// column totals and the collection rates.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports::receivable_analysis {

struct 销帐条件 {
  QString 年;                  // "YYYY"
  int 起始月 = 1, 结束月 = 1;  // month numbers, 起始月 <= 结束月
  std::vector<qint64> 楼;      // building ids (L_ID)
  QStringList 项目代号;
};

struct 销帐行 {
  QString 合同座落;  // 合同编号/座落; empty when 座落 is missing
  QString 对方单位;
  bool 已中止 = false;
  // Per month of the range: the receivable and what of it is collected.
  std::vector<Money> 应收, 实收;
  // None when the statement's sum is null (every amount summed is missing).
  std::optional<Money> 合计应收, 合计已收;
};

// The entries of the period list: the seven periods 上半年 … 第四季度 and
// 按照时段 as the window opens; with 按月统计 the months 1 to 12, and the seven
// periods alone when it is cleared again.
QStringList 时段列表(bool 按月统计, bool 含按照时段 = false);
// The first and last month ("01" … "12") of the entry at `index`, by its
// place: the seven periods give their months, any other place (按照时段, an
// entry of the monthly list, none chosen) 01 to 01.
std::pair<QString, QString> 时段月份(int index);

// The heading format of the grid for the month range (6 + 2n columns).
QString 销帐表头(int 起始月, int 结束月);

// One line per contract with rows of the chosen items in the range, each
// contract once however many of its units lie in the buildings, ordered by
// contract number. Throws on a database failure.
std::vector<销帐行> 销帐情况(const Database& db, const 销帐条件& 条件);

// The cells of a contract's line (序 = its number): amounts "#0.00", a
// month without receivable "-" in both columns, a month fully collected
// "√" in its collected column; a total without a sum is empty, and so is the
// outstanding total then.
QStringList 销帐行文本(const 销帐行& 行, int 序);
// The amount row (column totals of the lines' exact amounts) and the rate
// row (each collected total over the receivable total to its left, both as
// the amount row shows them).
QStringList 销帐金额行文本(const std::vector<销帐行>& 行);
QStringList 销帐收缴率行文本(const std::vector<销帐行>& 行);

}  // namespace reports::receivable_analysis
