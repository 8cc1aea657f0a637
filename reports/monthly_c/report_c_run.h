// A whole run of report C from the window's choices: the checks with their
// messages, the report lines of the key list with the receivable rows and
// the opening balances added in, the 合计 line, and the rows behind one cell.
#pragma once

#include <optional>

#include "reports/monthly_b/report_queries.h"
#include "reports/monthly_b/report_run.h"
#include "reports/monthly_c/report_c.h"

namespace reports::monthly_c {

using monthly_b::停车分组;
using monthly_b::报表选择;
using monthly_b::收费种类;
using monthly_b::统计方式;
using monthly_b::选择问题;

// The scope as the last call of the statement builders left it: the codes
// of the ticked offices and items (with duplicates, in list order), the
// items' texts, the house natures' codes (daily charges) and the building or
// unit ids (by building or unit). The cell lists and the sheet read them.
struct 选定范围 {
  QStringList 选定管理处代号;
  QStringList 选定收费项目代号;
  QStringList 选定收费项目名称;
  QStringList 选定房屋性质代号;
  QStringList 选定楼室ID;
};

// The checks in their order: offices, charge items, house natures (daily
// charges only), the month, then the list the grouping needs (buildings,
// units, garages). nullopt when the selection can be run. Each step writes
// its list into `kept` as it reaches it (a refused step's list as it was
// found, empty), so the later lists keep what they held; the natures only
// for daily charges, the building or unit ids only by building or unit.
// `keyList`: the key list's builder, whose month refusal ends in "！"; the
// receivables' builder refuses it without.
std::optional<选择问题> 检查并记下(const 报表选择& s, const QStringList& natures, bool keyList, 选定范围& kept);
// The checks alone, as the key list's builder makes them.
std::optional<选择问题> 检查选择(const 报表选择& s, const QStringList& natures);

// The receivables statements as the window's builders hand them on: the rows
// of the scope ordered by their line (office, house nature, item, committee
// name, building or unit address; for parking office, garage, or garage and
// space), so that a reader in statement order meets the rows of one line
// together; the space owners' rows likewise (parking only). The run's
// accumulation orders the rows itself and takes them unordered.
reports::monthly_b::报表语句 应收查询语句(const Dialect& d, const 报表选择& s);
reports::monthly_b::报表语句 产权人应收查询语句(const Dialect& d, const 报表选择& s);

// The heading of column [1] for a grouping name of 分组名 ("按小区统计" …).
QString 分组标题(const QString& grouping);

struct 报表结果 {
  报表表格 表格;
  报表行 合计;
};

// Runs the report for a selection that passed 检查选择: one line per entry of
// the key list in its order (a key the rows bring that the list lacks gets a
// line of its own, as space owners' keys by car owner do), then the rows and,
// for daily charges, the opening balances. All or nothing: database errors
// and 报表错误 reach the caller and no result is made.
报表结果 运行报表(const Database& db, const 报表选择& s, const 进度回调& progress = {});

// The scope of the opening balances of a daily-charges selection: that of
// report B.
using monthly_b::期初范围;

// One line of a cell's listing: a receivable row with the amount its
// calculators give the cell (negative where a refund takes it away), or an
// opening balance ("期初" in 年月).
struct 明细行 {
  QString 地点;
  QString 年月;
  QString 项目代号;  // empty on an opening line
  QString 项目;      // the item text of an opening line
  Money 金额;
  bool 金额为空 = false;        // a net amount that is not set: an empty cell, counted as 0
  std::array<QString, 5> 日期;  // 收款, 结账, 调整, 补打, 退款 as stored ("" when not set)
  bool 期初 = false;            // an opening line, after the receivable lines
};

struct 单元格明细 {
  std::vector<明细行> 行;
  Money 合计;
  std::array<Money, 5> 日期合计{};  // the amounts of the lines that carry each date
};

// The columns a cell can be listed for.
bool 可列明细(int column);

// What a listing line of a column shows: the net amount, the tax (the
// amount less the net) or the whole amount.
enum class 明细金额 { 净额, 税额, 全额 };
明细金额 明细金额种类(int column);

// Whether the listing of `column` holds the receivable row `r` (months as
// six-character texts, "" for a date not set) in month `m`. A listing is
// chosen by its own month tests, which for some columns take in rows that
// the cell's calculators leave out or count otherwise.
bool 明细入列(int column, const 应收行& r, const 报表月份& m);

// The rows behind the cell of the line with `key` in `column`, read along
// the path of the run `s` (the choices the run was made with; its 统计年月 is
// the month of the listing, which may be typed after the run, taken as it
// stands, a month the run would refuse too): every row of
// that line that 明细入列 takes for the column, for daily charges only those
// of the house natures `房屋性质` (none when it is empty), for parking the
// tenants' rows of registrations that hold a space and, where the run
// counted them, the space owners' rows; in the order of place, then month
// and item (`byMonth`) or item and month; then, for daily charges and
// `withOpening`, the opening balances of the cell of those house natures.
// 合计 is the sum of the lines. Runs without the connection's time-out, which
// is restored afterwards.
单元格明细 列出明细(const Database& db, const 报表选择& s, const QString& key, int column, bool byMonth,
                    bool withOpening, const QStringList& 房屋性质 = {});

}  // namespace reports::monthly_c
