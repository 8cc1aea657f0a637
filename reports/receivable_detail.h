// The receivable detail report: for a range of billing months, the ticked
// buildings and the ticked charge items, one row per lease contract with each
// item's receivable and VAT share and the contract's totals receivable,
// receivable VAT, collected, collected VAT and outstanding; and the open
// (unpaid) receivable rows of one contract behind its outstanding amount.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports {

struct 应收明细条件 {
  QStringList 楼宇;       // ticked building ids (L_ID)
  QStringList 项目代号;   // ticked item codes, in tree order: one column pair each
  QString 起始年月;       // "YYYYMM", both bounds included
  QString 截止年月;
};

// Every amount is held at the two decimals the report shows.
struct 应收明细行 {
  QString 合同编号;
  QString 客户名称;
  QString 座落;
  Money 面积;
  // Per ticked item (the condition's order): receivable, and its VAT share
  // (none where the contract's office has no rate for the item).
  std::vector<std::optional<Money>> 应收;
  std::vector<std::optional<Money>> 税额;
  Money 应收合计;
  Money 应收合计税额;  // the items' shares added whole, then rounded once
  Money 已收合计;
  Money 已收合计税额;
  Money 欠收合计;  // 应收合计 − 已收合计
};

struct 应收明细合计 {
  Money 面积;
  std::vector<Money> 应收;
  std::vector<Money> 税额;
  Money 应收合计, 应收合计税额, 已收合计, 已收合计税额, 欠收合计;
};

// Contracts ordered by contract number; each contract once, however many of
// its units lie in ticked buildings. Items are matched by code. Rows of
// owners and parking (no contract) never count. `progress` is told the
// number of contract rows read so far.
std::vector<应收明细行> 统计应收明细(const Database& db, const 应收明细条件& 条件,
                                   const std::function<void(int)>& progress = {});

// The total row: the sum of the rows' shown amounts, column by column.
应收明细合计 合计应收明细(const std::vector<应收明细行>& rows, int itemCount);

struct 欠费明细行 {
  QString 合同编号;
  QString 客户名称;
  QString 项目代号;
  QString 项目名称;
  QString 年月;
  Money 金额;  // as shown, two decimals
};

// The unpaid rows (no paid date) of one contract for the ticked items and
// months, by item code and month. Their sum is the contract's 欠收合计.
std::vector<欠费明细行> 欠费明细统计(const Database& db, const QString& 合同编号, const QStringList& 项目代号,
                                   const QString& 起始年月, const QString& 截止年月);

}  // namespace reports
