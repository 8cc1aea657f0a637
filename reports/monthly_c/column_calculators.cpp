// Report C's calculators: report B's month rules, each handed the amount
// basis of its column.
#include "reports/monthly_b/column_calculators.h"
#include "reports/monthly_c/report_c.h"

namespace reports::monthly_c {

namespace {

namespace b = monthly_b::计算;

// Pairs the row's months with the amount a column is to be measured in, so one rule of report B
// can serve gross, net or tax. The braces fill the fields by position, so the order here must
// follow that of 应收参数.
monthly_b::应收参数 按(const 应收行& r, Money amount) {
  return {r.CNY, amount, r.补打, r.结账, r.调整, r.收款, r.退款};
}
monthly_b::应收参数 含税(const 应收行& r) { return 按(r, r.金额); }
monthly_b::应收参数 净额(const 应收行& r) { return 按(r, r.收入); }
monthly_b::应收参数 税(const 应收行& r) { return 按(r, r.税额()); }

}  // namespace

namespace 计算 {

// The receivable columns, [2] to [5], are measured on 金额, the full amount.
Money 当月调整(const 应收行& r, const 报表月份& m) { return b::当月调整(含税(r), m); }
Money 当月应收(const 应收行& r, const 报表月份& m) { return b::当月应收(含税(r), m); }
Money 当年累计应收(const 应收行& r, const 报表月份& m) { return b::当年累计应收(含税(r), m); }
Money 前年前旧欠应收(const 应收行& r, const 报表月份& m) { return b::前年前旧欠应收(含税(r), m); }
Money 前年旧欠应收(const 应收行& r, const 报表月份& m) { return b::前年旧欠应收(含税(r), m); }
Money 去年旧欠应收(const 应收行& r, const 报表月份& m) { return b::去年旧欠应收(含税(r), m); }
// Collections are measured on 收入, and their tax goes through its own calculator into its own
// column: [11] beside [7] to [9], [16] beside [15].
Money 收当月(const 应收行& r, const 报表月份& m) { return b::收当月(净额(r), m); }
Money 当月税额(const 应收行& r, const 报表月份& m) { return b::当月税额(税(r), m); }
Money 收当年(const 应收行& r, const 报表月份& m) { return b::收当年(净额(r), m); }
Money 收前年前旧欠(const 应收行& r, const 报表月份& m) { return b::收前年前旧欠(净额(r), m); }
Money 收前年旧欠(const 应收行& r, const 报表月份& m) { return b::收前年旧欠(净额(r), m); }
Money 收去年旧欠(const 应收行& r, const 报表月份& m) { return b::收去年旧欠(净额(r), m); }
// The advance columns take the full amount, so an advance's tax stands in [10] as well as in [11].
// 逐行累加应收 runs the same rule on the tax alone to find that overlap; a change of basis here has to
// be matched there.
Money 预收(const 应收行& r, const 报表月份& m) { return b::预收(含税(r), m); }
Money 预收转入(const 应收行& r, const 报表月份& m) { return b::预收转入(含税(r), m); }
Money 预收余额(const 应收行& r, const 报表月份& m) { return b::预收余额(含税(r), m); }
Money 当年累计数(const 应收行& r, const 报表月份& m) { return b::当年累计数(净额(r), m); }
Money 当年累计税额(const 应收行& r, const 报表月份& m) { return b::当年累计税额(税(r), m); }
Money 前年前旧欠累计(const 应收行& r, const 报表月份& m) { return b::前年前旧欠累计(净额(r), m); }
Money 前年旧欠累计(const 应收行& r, const 报表月份& m) { return b::前年旧欠累计(净额(r), m); }
Money 去年旧欠累计(const 应收行& r, const 报表月份& m) { return b::去年旧欠累计(净额(r), m); }
Money 旧欠退款累计(const 应收行& r, const 报表月份& m) { return b::旧欠退款累计(净额(r), m); }
Money 账面累计实收(const 应收行& r, const 报表月份& m) { return b::账面累计实收(净额(r), m); }
// Uses the same rule as [28], only on the tax, so [28] and [29] select the same rows.
Money 账面累计实收税额(const 应收行& r, const 报表月份& m) { return b::账面累计实收(税(r), m); }
Money 溢收累计(const 应收行& r, const 报表月份& m) { return b::溢收累计(含税(r), m); }

}  // namespace 计算

const std::array<计算器, 24>& 全部计算器() {
  using namespace 计算;
  // Entries that share a column ([5], [9], [17]) are added together before the cell is rounded, so
  // their order has no effect. A listed column is written for each row, even with a share of zero.
  // The declared size must match the entries.
  static const std::array<计算器, 24> all{{
      {"当月调整", 3, 当月调整},
      {"当月应收", 2, 当月应收},
      {"当年累计应收", 4, 当年累计应收},
      {"前年前旧欠应收", 5, 前年前旧欠应收},
      {"前年旧欠应收", 5, 前年旧欠应收},
      {"去年旧欠应收", 5, 去年旧欠应收},
      {"收当月", 7, 收当月},
      {"当月税额", 11, 当月税额},
      {"收当年", 8, 收当年},
      {"收前年前旧欠", 9, 收前年前旧欠},
      {"收前年旧欠", 9, 收前年旧欠},
      {"收去年旧欠", 9, 收去年旧欠},
      {"预收", 10, 预收},
      {"预收转入", 13, 预收转入},
      {"预收余额", 14, 预收余额},
      {"当年累计数", 15, 当年累计数},
      {"当年累计税额", 16, 当年累计税额},
      {"前年前旧欠累计", 17, 前年前旧欠累计},
      {"前年旧欠累计", 17, 前年旧欠累计},
      {"去年旧欠累计", 17, 去年旧欠累计},
      {"旧欠退款累计", 18, 旧欠退款累计},
      {"账面累计实收", 28, 账面累计实收},
      {"账面累计实收税额", 29, 账面累计实收税额},
      {"溢收累计", 31, 溢收累计},
  }};
  return all;
}

}  // namespace reports::monthly_c
