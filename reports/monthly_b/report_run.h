// A whole run of the comprehensive monthly report B: the key list becomes
// the report lines in its order, the receivable rows (and the opening items
// of owner accounts for daily charges) add into them, and the 合计 line sums
// what the lines show.
#pragma once

#include "reports/monthly_b/report_queries.h"

namespace reports::monthly_b {

// A line of the key list: its key and its text as the grid shows it: the
// text alone when the counterparty is empty text, otherwise the text, a blank
// and the counterparty (a NULL counterparty adds the blank alone).
void 添加键行(报表表格& grid, const QString& key, const QString& text, const std::optional<QString>& counterparty);


// The scope of the opening items of a daily-charge selection.
报表范围 期初范围(const 报表选择& s);

struct 报表结果 {
  报表表格 表格;
  报表行 合计;
  // By committee a building may stand under two committees: its rows show in
  // both lines, while the 合计 counts every row once.
  bool 合计各行一次 = false;
};

// Runs the report for a selection that passed 检查选择. Database errors and
// 报表错误 reach the caller.
报表结果 运行报表(const Database& db, const 报表选择& s, const 进度回调& progress = {});
// The same into `out`: after a failure it holds the lines and figures
// written before it (and no 合计).
void 运行报表(const Database& db, const 报表选择& s, const 进度回调& progress, 报表结果& out);

// The 合计 line of the committee grouping: the rows of the scope's buildings
// that stand under any committee, each row counted once, with their opening
// items.
报表行 街坊合计(const Database& db, const 报表选择& s, const 进度回调& progress = {});

}  // namespace reports::monthly_b
