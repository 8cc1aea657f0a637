// Accumulation of receivable rows into the lines of the comprehensive
// monthly report B, and the opening balances of owner accounts.
#pragma once

#include <QStringList>
#include <functional>
#include <stdexcept>

#include "reports/monthly_b/column_calculators.h"
#include "reports/monthly_b/report_lines.h"

class Database;
class Query;

namespace reports::monthly_b {

// A failure of a run that the user is told in its own words (a row the
// report cannot read).
class 报表错误 : public std::runtime_error {
 public:
  explicit 报表错误(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The columns a receivable row adds into: [2]..[16], [21], [22], [24]..[27].
inline constexpr std::array<int, 21> k份额列{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 24, 25, 26, 27};

// One receivable row's share of each column of k份额列 (the others 0),
// derived columns included: what the row adds into its line's cells, and
// what a cell's detail list shows for the row.
using 应收份额 = std::array<Money, kReportColumns>;
应收份额 份额(const 应收参数& row, const 报表月份& month);

// The current row of a receivable statement (ZJ_CNY, ZJ_JE and the five
// dates) as the calculators read it. A row without billing month or amount
// throws 报表错误.
应收参数 读取应收参数(const Query& q);

// Adds one receivable row's share of every summed column into a line, each
// cell rounded to the 分 after the addition (the three calculators of [5],
// [9] and [15] added together first), with the derived columns [6], [11],
// [21], [22], [26], [27] recomputed from the cells.
void 累加应收(报表行& line, const 应收参数& row, const 报表月份& month);

// Runs a receivable-row statement (columns BZ, DZ, ZJ_CNY, ZJ_JE and the
// five dates) and adds every row into the line of its key, one row at a time
// as 累加应收 does; a key without a line (a NULL key included, as the empty
// key) gets a line of its own named by its DZ. Within a key the rows in
// whole 分 come first (summed by billing month and date months: no rounding
// touches them), then the others by billing month, the months of the dates
// and the amount, alike rows once with their count. Every changed line
// gets its rates, and so does the grid's last line when the statement has
// rows (the line current when the pass began). The progress counts the
// receivable rows read, 1 to 5000 and round again from 0. A row without billing month or
// amount ends the pass with 报表错误 (lines already changed keep their values).
void 统计New(const Database& db, const 报表语句& statement, const 报表月份& month, 报表表格& grid,
           const 进度回调& progress = {});

// The groupings of the daily-charge report.
enum class 报表分组 { 管理处, 性质, 项目, 街坊, 楼, 单元 };

// The scope of a run: office codes, charge-item codes and, for the
// groupings by building or unit, building or unit ids.
struct 报表范围 {
  报表分组 分组 = 报表分组::管理处;
  QStringList 管理处;
  QStringList 收费项目;
  QStringList 楼室;
};

// The line of the grid an opening item's key adds into, or -1 when the grid
// has none (the default: the line of that key).
using 期初找行 = std::function<int(const 报表表格& grid, const QString& key)>;

// Adds the opening items (WYZQ less their WYSZ receipts before the report
// year) into [5] and [6], the month's receipts into [9] and [11], the year's
// into [15] and (for an item with receipts that year, or on a line appended
// for it) [24], appending a line for a key the grid lacks, each cell rounded
// to the 分 after every item; every line it changes gets its rates.
void 期初统计(const Database& db, const 报表范围& scope, const 报表月份& month, 报表表格& grid,
          const 进度回调& progress = {}, const 期初找行& findLine = {});

// One "期初" line of a cell's detail list.
struct 期初明细 {
  QString 地址;  // unit address
  QString 项目;  // charge item name
  Money 金额;
};

// The opening items behind the cell of a line (its key) in column [5], [9],
// [15] or [24]: the items whose amount in that column is not zero, sorted by
// office, address and item; their amounts add up to what 期初统计 put into
// the cell. Other columns list nothing. Adds each listed amount to *total.
std::vector<期初明细> 期初详细(const Database& db, const 报表范围& scope, const 报表月份& month,
                          const QString& key, int column, Money* total);

// The single-pass accumulation: appends a line at each change of key (a key
// in two runs of rows gets two lines) and classifies every row by its own
// kinds of row; fills [2]..[16], [24], [25] and the rates, not [26], [27].
// A statement with rows also completes the grid's last line from before the
// pass (the line current when it began).
void 统计(const Database& db, const 报表语句& statement, const 报表月份& month, 报表表格& grid,
        const 进度回调& progress = {});
void 单遍累加(报表行& line, const 应收参数& row, const 报表月份& month);

// One opening item of a scope as the opening-balance statement reads it: its
// group key and group name, its unit address and charge item name, and its
// three figures (open at the year start, received in the month, received
// from January to the month; 本年有收 false when it has no receipt then).
struct 期初项 {
  QString 键;
  QString 名称;
  QString 地址;
  QString 项目;
  QString 项目代号;
  Money 年初未收;
  Money 本月收;
  Money 本年收;
  bool 本年有收 = false;
  bool 无路 = false;  // the unit's building has no road
  // A part of the group's name is missing (the office's or nature's name,
  // the item's name, the committee's name, the road): the name as one
  // text is none.
  bool 名称不全 = false;
};

// Visits every opening item of the scope (none when a scope list is empty),
// in the order of office, address and item when `ordered`, otherwise as the
// database returns them. Shared by the editions of the monthly report.
void 期初逐项(const Database& db, const 报表范围& scope, const 报表月份& month, bool ordered,
          const std::function<void(const 期初项&)>& each);

}  // namespace reports::monthly_b
