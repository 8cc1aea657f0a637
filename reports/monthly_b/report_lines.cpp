/*
 * Turns the exact amounts of report lines into cell texts, rates, arrears and the closing total
 * line. Rates and arrears are derived from amounts already in a line, so 率计算 has to run after the
 * last amount is added; 合计行 does this itself for the total.
 */
#include "reports/monthly_b/report_lines.h"

namespace reports::monthly_b {

QString 报表行::文本(int column) const {
  if (column >= 17 && column <= 20) return 率[size_t(column - 17)];
  if (column < 2 || column >= kReportColumns || !已写.test(size_t(column))) return {};
  return 值[size_t(column)].toString2();
}

QString 比率文本(Money numerator, Money base) {
  if (base.isZero()) return QString(QChar(0x2014));
  // hundredths of a percent, rounded half away from zero
  const std::int64_t hundredths =
      roundedDivide(__int128(numerator.raw()) * 10000, __int128(base.raw()), Rounding::HalfAwayFromZero);
  // Raw amounts count ten-thousandths: 1 of 8 gives 1250 hundredths, raw 125000, shown as
  // "12.50%".
  return Money::fromRaw(hundredths * 100).toString2() + "%";
}

void 率计算(报表行& l) {
  l.率[0] = 比率文本(l.金额(7) + l.金额(12), l.金额(2));
  l.率[1] = 比率文本(l.金额(14), l.金额(4));
  l.率[2] = 比率文本(l.金额(15), l.金额(5));
  l.率[3] = 比率文本(l.金额(14) + l.金额(15), l.金额(6));
  for (int c = 17; c <= 20; ++c) l.已写.set(size_t(c));
  l.置(21, l.金额(4) - l.金额(14));
  l.置(22, l.金额(5) - l.金额(15));
  l.置(23, l.金额(21) + l.金额(22));
}

void 写全合计列(报表行& total) {
  for (int c = 2; c < kReportColumns; ++c)
    if ((c < 17 || c > 23) && !total.已写.test(size_t(c))) total.置(c, Money());
}

报表行 合计行(const 报表表格& grid) {
  报表行 total;
  total.名称 = QStringLiteral("合计");
  for (const 报表行& l : grid.全部())
    for (int c = 2; c < kReportColumns; ++c)
      if ((c < 17 || c > 20) && l.已写.test(size_t(c))) total.加(c, l.金额(c).rounded(2));
  // With no lines the columns 写全合计列 fills stay empty, though the rates still show dashes.
  if (grid.行数() > 0) 写全合计列(total);
  率计算(total);
  return total;
}

}  // namespace reports::monthly_b
