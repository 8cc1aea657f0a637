/*
 * Turns the amounts of a report line into cell texts, derived columns and rates, and adds the
 * lines up into the 合计 line. The rates read [6], so on a data line 派生列 has to come before 率计算. The
 * total sums the derived columns themselves and works out only rates and arrears anew.
 */
#include "reports/monthly_b/report_lines.h"
#include "reports/monthly_c/report_c.h"

namespace reports::monthly_c {

QString 报表行::文本(int column) const {
  if (column == 1) return 名称;
  if (column == kColumns - 1) return 键;
  if (column < 2 || column >= kColumns - 1 || !已写.test(size_t(column))) return {};
  if (column >= 19 && column <= 24) return 率[size_t(column - 19)];
  return 值[size_t(column)].rounded(2).toString2();
}

void 派生列(报表行& l) {
  l.置(6, l.金额(4) + l.金额(5));
  // [10] is gross while its tax also sits in [11], so that tax comes off once: 1130 - 130 + 130 =
  // 1130.
  l.置(12, l.金额(7) + l.金额(8) + l.金额(9) + l.金额(10) - l.预收税额 + l.金额(11));
  l.置(30, l.金额(28) + l.金额(29));
  l.置(32, l.金额(8) + l.金额(9));
  l.置(33, l.金额(2) - l.金额(7) - l.金额(13));
}

void 率计算(报表行& l) {
  using monthly_b::比率文本;
  l.率[0] = 比率文本(l.金额(7) + l.金额(13), l.金额(2));
  l.率[1] = 比率文本(l.金额(15), l.金额(4));
  l.率[2] = 比率文本(l.金额(17), l.金额(5));
  l.率[3] = 比率文本(l.金额(15), l.金额(6));
  l.率[4] = 比率文本(l.金额(17), l.金额(6));
  l.率[5] = 比率文本(l.金额(15) + l.金额(17), l.金额(6));
  // 文本 shows an unmarked column as blank, and filling 率 marks nothing.
  for (int c = 19; c <= 24; ++c) l.已写.set(size_t(c));
  l.置(25, l.金额(4) - l.金额(15));
  l.置(26, l.金额(5) - l.金额(17));
  l.置(27, l.金额(25) + l.金额(26));
}

报表行 合计行(const 报表表格& grid) {
  报表行 total;
  total.名称 = QStringLiteral("合计");
  // Every data line adds into every summed cell (an empty cell as 0), so
  // with any line the sums show at least 0.00.
  for (const 报表行& l : grid.全部())
    for (int c = 2; c <= 33; ++c)
      if (c <= 18 || c >= 28) total.加(c, l.已写.test(size_t(c)) ? l.金额(c).rounded(2) : Money());
  率计算(total);
  return total;
}

}  // namespace reports::monthly_c
