// The billing intervals of a contract's charge segment and the receivable
// rows they give: one interval per `计费间隔` months starting on the billing
// day, an optional first month of its own and a shorter last interval, the
// waived months and days taken off, each row priced by the segment's charge
// mode and rounded to the chosen precision. The generator, the segment
// amount shown beside the editor, the list check and the contract close-out
// all count a segment through these functions, so they always agree.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

namespace billing {

// The way of charging, from the segment's four flags.
enum class 收费方式类别 {
  固定每间隔,  // the standard once per interval
  固定按天,    // counted days × the standard
  面积按天,    // counted days × unit price × lease area
  按抄见数,    // billed from meter readings elsewhere: rows carry no amount
  面积按数量,  // area × unit price × quantity: no amount here
  按实际数量,  // billed from quantity entry elsewhere: no amount here
};

// The text the segment list shows for a way of charging.
QString 收费方式文本(收费方式类别 k);
bool 计价(收费方式类别 k);  // the generator computes an amount for it

// One charge segment (a row of 合同收费标准设置) as generation reads it.
struct 收费时段 {
  qint64 ID = 0;
  QString 合同编号, 收费项目代号, 收费项目名称;
  QDate 起始日期, 终止日期;
  bool 按天计费 = false, 按数量 = false, 按面积 = false, 按抄见数 = false;
  Money 单价, 固定金额;
  QString 说明;
  QString 减免月份, 减免天数;  // "3,4" and "0,10": one day entry per month entry, 0 the whole month
  int 计费间隔 = 1;            // months
  int 计费日期 = 1;            // day of the month each interval begins on; 1: calendar months
  QVariant 账期, 滞纳金费率;
  bool 首月独立 = false;

  收费方式类别 类别() const;
};

// Why a segment cannot be walked; 无 when it can.
enum class 时段问题 { 无, 日期无效, 终止早于起始, 计费间隔无效, 计费日期无效, 减免月份无效, 减免天数无效 };
时段问题 检查时段(const 收费时段& s);
QString 时段问题文本(时段问题 p);

// A waived month: month number 1–12 and its days (0: the whole month).
struct 减免项 {
  int 月份 = 0;
  int 天数 = 0;
};
// The waived months of the segment, paired with their day entries; empty
// when the texts do not pair up or hold anything but whole numbers.
std::optional<std::vector<减免项>> 读取减免(const QString& 月份, const QString& 天数);

// One billing interval.
struct 计费区间 {
  QDate 起, 止;       // both inclusive
  bool 首月 = false;  // the first month on its own
  int 天数 = 0;       // 止 − 起 + 1
  int 减免天数 = 0;   // days waived in the interval
  int 计费天数 = 0;   // 天数 − 减免天数, never below 0
};

// The intervals of a segment that passes 检查时段, in order:
//  - with 首月独立, the start's month on its own, up to the day before the
//    next month's billing day (never past the segment's end);
//  - whole intervals from billing day to billing day, the billing day of a
//    shorter month being its last day;
//  - the rest up to the end date when it reaches the billing day of its
//    first month.
// Each interval owns the calendar months from its first day's month up to
// (not including) the month in which the next interval begins; the last
// interval owns the months up to the end date's. A waived month takes its
// days (or, for 0, the days of that very month) off the interval that owns
// it, whatever the year.
std::vector<计费区间> 计费区间表(const 收费时段& s);

// 0 元, 1 角, 2 分.
using 精度 = int;

// A receivable row as the generator writes it.
struct 应收行 {
  计费区间 区间;
  QString 收费年月;                // "YYYYMM" of the first day
  QString 日期范围;                // "从yyyy-mm-dd至yyyy-mm-dd止"
  std::optional<Money> 金额;       // rounded; none for the modes not priced here
  std::optional<Money> 单价;       // the standard or the unit price; none when not priced
  QString 费用说明;
};

// The rows of the segment: one per interval with counted days, priced by
// its way of charging and rounded half away from zero to the precision.
// 面积文本 is the lease area as the contract handed it over ("120.00"), which
// the 费用说明 of an area charge quotes; without it the area's plain number.
std::vector<应收行> 时段应收行(const 收费时段& s, const Money& 租赁面积, 精度 p,
                               const std::optional<QString>& 面积文本 = std::nullopt);

// The segment's amount and count as the editor shows them: the sum of its
// rounded rows, and the counted days (per-day modes) or the rows (per
// interval); both 0 for the modes not priced here.
struct 时段金额结果 {
  Money 金额;
  int 数量 = 0;
};
时段金额结果 时段金额(const 收费时段& s, const Money& 租赁面积, 精度 p);

// n × price × area, exactly, rounded half away from zero to p decimals.
Money 面积金额(int n, const Money& price, const Money& area, int p);

// The days of a month, leap years included.
int 月天数(int year, int month);

}  // namespace billing
