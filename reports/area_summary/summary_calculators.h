// The column calculators of the two area summaries. Each looks at one
// receivable row — its billing month and the months of its dates — against
// the report month and gives what the row adds to one column: its amount, 0,
// or (where the column subtracts) minus its amount. The same functions decide
// the summary cells and the rows a cell's detail list shows, so a list always
// adds up to its cell.
#pragma once

#include <QDate>
#include <QString>

#include "toolkit/money/money.h"

namespace reports::area_summary {

// The report month and the month bounds derived from it, all "YYYYMM".
struct 统计月份 {
  int 年 = 0, 月 = 0;
  QString S, Y01, Y12, P12, N01, N12;
  static 统计月份 of(const QDate& d);
  static 统计月份 of(int year, int month);
  QString 月份(int m) const;  // month m of the report year
  QString 年月文本() const;   // "YYYY年MM月"
};

// "YYYYMM" of a stored date text ("2024-06-03 00:00:00", "2024-06-03T…"),
// empty for an empty text.
QString 日期月份(const QString& date);

// One receivable row as the calculators see it: the billing month and the
// months of its dates (empty when the date is not set). The correction date
// is carried along but no calculator reads it.
struct 应收值 {
  QString CNY;
  Money ZJ_Je;
  QString 补打月, 结账月, 调整月, 收款月, 退款月;
};

// The calculators of the monthly collection summary.
namespace 综合 {
Money 当年累计数(const 应收值& r, const 统计月份& m);
Money 本年度预收余额(const 应收值& r, const 统计月份& m);
Money 下年度及以后预收余额(const 应收值& r, const 统计月份& m);
Money 本年度欠收合计(const 应收值& r, const 统计月份& m);
Money 收入总计(const 应收值& r, const 统计月份& m);
Money 截止上年度实收(const 应收值& r, const 统计月份& m);
Money 截止上年度预收余额(const 应收值& r, const 统计月份& m);
Money 截止上年度欠收余额(const 应收值& r, const 统计月份& m);
Money 月收入(const 应收值& r, const 统计月份& m);
Money 本月实收合计(const 应收值& r, const 统计月份& m);
}  // namespace 综合

// The calculators of the contract position summary.
namespace 明细 {
Money 截止上年度应收(const 应收值& r, const 统计月份& m);
Money 截止上年度实收(const 应收值& r, const 统计月份& m);
Money 截止上年度欠收(const 应收值& r, const 统计月份& m);
Money 以前年度预收下年度(const 应收值& r, const 统计月份& m);
Money 截止日收以前年度(const 应收值& r, const 统计月份& m);
Money 截止日合同应收(const 应收值& r, const 统计月份& m);
Money 截止日实收(const 应收值& r, const 统计月份& m);
Money 截止日退款(const 应收值& r, const 统计月份& m);
Money 截止日欠收(const 应收值& r, const 统计月份& m);
Money 截止日后预收(const 应收值& r, const 统计月份& m);
Money 当年合同可收(const 应收值& r, const 统计月份& m);
Money 当年尚可收(const 应收值& r, const 统计月份& m);
Money 下年度预收(const 应收值& r, const 统计月份& m);
Money 以后年度预收(const 应收值& r, const 统计月份& m);
Money 下年度预计可收(const 应收值& r, const 统计月份& m);
Money 累计实收数(const 应收值& r, const 统计月份& m);
Money 累计退款数(const 应收值& r, const 统计月份& m);
// Offered with the same definitions as the monthly collection summary's; no
// column of this report uses them.
using 综合::当年累计数;
using 综合::本月实收合计;
}  // namespace 明细

// The two reports' amount columns.
enum class 报表 { 综合月明细, 明细汇总 };
int 首金额列(报表 k);  // 2
int 末金额列(报表 k);  // 22 or 17
int 列数(报表 k);      // 24 or 19, the hidden key column last

// What one row adds to an amount column of the report (0 outside the amount
// columns). For the monthly collection summary's month columns 5 to 16 only
// rows billed in that month of the report year count.
Money 列金额(报表 k, int col, const 应收值& r, const 统计月份& m);

}  // namespace reports::area_summary
