// The comprehensive monthly report C (VAT edition): what one receivable row
// adds to each report column for a report month, the lines of the report
// (one per group, 35 columns [0]..[34]) and their accumulation from the
// receivable rows and the opening balances.
//
// The rules for which months count where are those of report B
// (reports/monthly_b): the calculators here hand them the amount basis of
// each column (tax included, net of tax, or the tax itself).
#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <functional>
#include <unordered_map>
#include <vector>

#include "reports/monthly_b/accumulation.h"
#include "toolkit/money/money.h"

class Database;

namespace reports::monthly_c {

using monthly_b::报表分组;
using monthly_b::报表月份;
using monthly_b::报表范围;
using monthly_b::报表语句;
using monthly_b::报表错误;
using monthly_b::进度回调;

// One receivable row as the calculators see it: the billing month, the
// amount with tax (ZJ_Je), the amount net of tax (收入, 0 when Null) and the
// months "YYYYMM" of its dates (empty when not set). Rows that share these
// months may be summed into one.
struct 应收行 {
  QString CNY;
  Money 金额;
  Money 收入;
  QString 补打;  // correction
  QString 结账;  // settlement
  QString 调整;  // adjustment
  QString 收款;  // paid
  QString 退款;  // refund
  Money 税额() const { return 金额 - 收入; }
};

namespace 计算 {
Money 当月调整(const 应收行& r, const 报表月份& m);
Money 当月应收(const 应收行& r, const 报表月份& m);
Money 当年累计应收(const 应收行& r, const 报表月份& m);
Money 前年前旧欠应收(const 应收行& r, const 报表月份& m);
Money 前年旧欠应收(const 应收行& r, const 报表月份& m);
Money 去年旧欠应收(const 应收行& r, const 报表月份& m);
Money 收当月(const 应收行& r, const 报表月份& m);
Money 当月税额(const 应收行& r, const 报表月份& m);
Money 收当年(const 应收行& r, const 报表月份& m);
Money 收前年前旧欠(const 应收行& r, const 报表月份& m);
Money 收前年旧欠(const 应收行& r, const 报表月份& m);
Money 收去年旧欠(const 应收行& r, const 报表月份& m);
Money 预收(const 应收行& r, const 报表月份& m);
Money 预收转入(const 应收行& r, const 报表月份& m);
Money 预收余额(const 应收行& r, const 报表月份& m);
Money 当年累计数(const 应收行& r, const 报表月份& m);
Money 当年累计税额(const 应收行& r, const 报表月份& m);
Money 前年前旧欠累计(const 应收行& r, const 报表月份& m);
Money 前年旧欠累计(const 应收行& r, const 报表月份& m);
Money 去年旧欠累计(const 应收行& r, const 报表月份& m);
Money 旧欠退款累计(const 应收行& r, const 报表月份& m);
Money 账面累计实收(const 应收行& r, const 报表月份& m);
Money 账面累计实收税额(const 应收行& r, const 报表月份& m);
Money 溢收累计(const 应收行& r, const 报表月份& m);
}  // namespace 计算

// The 24 calculators in their order, each with the report column it adds to.
struct 计算器 {
  const char* 名称;
  int 列;
  Money (*算)(const 应收行&, const 报表月份&);
};
const std::array<计算器, 24>& 全部计算器();

inline constexpr int kColumns = 35;  // [0] serial, [1] name, [2]..[33] report columns, [34] key

// One line of the report: every amount column an exact Money (shown at two
// decimals, rounded once), the six rates [19]..[24] as shown.
struct 报表行 : monthly_b::报表金额<kColumns> {
  QString 名称;  // [1]
  QString 键;    // [34]
  std::array<QString, 6> 率;  // [19]..[24]: "12.35%" or "—"
  Money 预收税额;             // the tax inside [10], so that [12] counts it once

  // The cell's text: amounts "0.00" (empty when never written), rates as
  // kept, [1] the name and [34] the key.
  QString 文本(int column) const;
};

// Recomputes the derived columns of a line from its amounts:
// [6]=[4]+[5], [12]=[7]+[8]+[9]+[10]+[11] less the tax inside [10],
// [30]=[28]+[29], [32]=[8]+[9], [33]=[2]-[7]-[13].
void 派生列(报表行& line);

// Writes the rates [19]..[24] and the arrears [25]..[27] of a line.
void 率计算(报表行& line);

// The report's lines, found by their key as monthly report B finds its own.
using 报表表格 = monthly_b::报表行表<报表行>;

// The 合计 line: amount columns [2]..[18] and [28]..[33] the sums of the
// lines' cells as shown (each at two decimals); its rates and arrears from
// those sums.
报表行 合计行(const 报表表格& grid);

// Adds one receivable row's share of every summed column into a line and
// keeps its derived columns up to date.
void 累加应收(报表行& line, const 应收行& row, const 报表月份& month);

// Reads a receivable statement (columns BZ, DZ, ZJ_CNY, ZJ_JE, 收入,
// ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, ZJ_TKRQ) in one forward-only pass and
// hands each row to `each` with its key and name. `summed`: the rows are
// summed in the database by key, billing month and the months of the dates
// first (the calculators read nothing else); otherwise they come one by one
// in the statement's order. A row without billing month or amount throws
// 报表错误; a database failure throws DbError. Returns whether any row came.
bool 读取应收(const Database& db, const 报表语句& statement, bool summed,
          const std::function<void(const QString& key, const QString& name, const 应收行& row)>& each,
          const 进度回调& progress = {});

// Accumulates a receivable statement into the lines of its keys (a key
// without a line gets one named by its DZ; one key in several runs of rows
// fills one line). Each row is added into its cells and every cell rounded
// to the 分 at once, in a fixed order within a key (rows in whole 分 first).
// The lines rows reach get their rates, and so does the grid's last line
// (the one current when the pass begins) whenever any row comes. All or
// nothing: on a failure
// (报表错误, DbError) the grid is left as it was. The statement runs without
// the connection's time-out, which is restored afterwards.
void 统计New(const Database& db, const 报表语句& statement, const 报表月份& month, 报表表格& grid,
           const 进度回调& progress = {});

// Adds the opening balances of the scope: the part open at the year start
// into [5], received in the month into [9], received from January into [17]
// and [28] ([28] of a line it does not append only for an item received
// then); a key without a line gets one named after its group (no name when
// a part of that name is missing, as a building's road), by unit a
// unit's items go into its first line. [6], [12], [30], [32] and the rates
// of every changed line are recomputed. All or nothing, and without the
// connection's time-out, as 统计New.
void 期初统计(const Database& db, const 报表范围& scope, const 报表月份& month, 报表表格& grid,
          const 进度回调& progress = {});

// One "期初" line of a cell's detail list.
struct 期初明细 {
  QString 地址;  // unit address
  QString 项目;  // charge item: code, a blank, name
  Money 金额;
};

// The opening balances behind the cell of a line (its key: an office,
// nature, item, committee, building or unit by the scope's grouping) in
// column [5], [9], [17] or [28], for the offices and items of the scope and
// the house natures `natures` (none when empty): the items whose amount
// there is not zero, sorted by office, address and item. The natures do not
// bound the cell, so a list can hold less than it. Other columns list
// nothing. Adds each amount to *total.
// (Its arguments are report B's types: call it qualified, reports::monthly_c::期初详细.)
std::vector<期初明细> 期初详细(const Database& db, const 报表范围& scope, const 报表月份& month, const QString& key,
                               int column, const QStringList& natures, Money* total);

// The older single-pass accumulation, kept beside 统计New: it appends a line
// at each change of key (a key in two runs of rows gets two lines) and
// classifies every row inline by its kind (plain, settled, correction);
// fills [2]..[18] and the rates, never [28]..[33]. All or nothing.
void 统计(const Database& db, const 报表语句& statement, const 报表月份& month, 报表表格& grid,
        const 进度回调& progress = {});
void 单遍累加(报表行& line, const 应收行& row, const 报表月份& month);

}  // namespace reports::monthly_c
