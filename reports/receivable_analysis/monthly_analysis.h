// The monthly analysis of one office's contracts: for a statistics month M
// and the chosen charge items, per contract the arrears carried into M by
// the age of their billing month, M's own receivable, what was collected in
// M against each age, against M and in advance, what had been paid before M
// for M, and the advance balance at the end of M; plus each contract's three
// totals and the grand total.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports::receivable_analysis {

// The eleven figures, in the order of the grid's columns.
enum 月分析数 {
  历年欠 = 0, 上年欠, 当年欠, 当月应收, 收历年欠, 收上年欠, 收当年欠, 收当月, 预收, 预收转入, 预收余额, 月分析数个数
};

struct 月分析条件 {
  QString 管理处;
  QString 年月;  // M, "YYYYMM"
  QStringList 项目代号;
};

struct 月分析行 {
  QString 合同编号, 对方单位, 座落;
  bool 已中止 = false;
  // Each figure at its shown precision (three decimals); none when the
  // contract has no rows for it.
  std::array<std::optional<Money>, 月分析数个数> 数{};
};

// A statistics month: six ASCII digits whose last two are 01 to 12.
bool 月分析年月合法(const QString& 年月);

// The contracts of the office with something to show for M (one of the
// arrears, M's receivable, the advance balance or a collection of M is not
// zero), ordered by contract number. Throws on a database failure or a
// month that is not valid.
std::vector<月分析行> 月分析(const Database& db, const 月分析条件& 条件);

// The 16 cells of a contract's line (序 = its number), and of the total line
// over all lines ("总计"; a sum of 0 shows empty).
QStringList 月分析行文本(const 月分析行& 行, int 序);
QStringList 月分析总计文本(const std::vector<月分析行>& 行);

}  // namespace reports::receivable_analysis
