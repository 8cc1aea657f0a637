#include "collection/deposit_item_lines.h"

#include "collection/receipt_lines.h"

namespace collection {

namespace {

// A cell's value as the lines compute with it: the number its text begins
// with (blanks skipped, as 前导数值 reads it), kept to eight decimals so
// that a product or quotient is rounded once, to the two decimals written.
constexpr int kDecimals = 8;
constexpr __int128 pow10(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

__int128 格值(const QString& text) {
  QString s;
  for (QChar c : text)
    if (c != ' ' && c != '\t') s += c;
  try {
    return decimal::leading(s, kDecimals);
  } catch (const std::out_of_range&) {
    return 0;  // as 前导数值: a number too large reads 0
  }
}

// n / d in hundredths, rounded half away from zero, as "0.00".
QString 两位(__int128 n, __int128 d) {
  return Money::fromWide(__int128(Money::roundedQuotient(n, d, Rounding::HalfAwayFromZero)) * 100).toString2();
}

// price × quantity, both of eight decimals, written "0.00".
QString 乘积(__int128 p, __int128 q) {
  __int128 product = 0;
  if (__builtin_mul_overflow(p, q, &product)) throw std::out_of_range(Money::kOutOfRange);
  return 两位(product, pow10(2 * kDecimals - 2));
}

}  // namespace

bool 数量回车(押金金额格& c) {
  const __int128 q = 格值(c.数量), p = 格值(c.单价);
  if (q == 0 || p == 0) return false;
  c.金额 = 乘积(p, q);
  return true;
}

void 单价回车(押金金额格& c) {
  c.单价 = 两位(格值(c.单价), pow10(kDecimals - 2));
  c.金额 = 乘积(格值(c.单价), 格值(c.数量));
}

void 金额回车(押金金额格& c) {
  c.金额 = 两位(格值(c.金额), pow10(kDecimals - 2));
  if (格值(c.数量) == 0) c.数量 = QStringLiteral("1");
  c.单价 = 两位(格值(c.金额) * 100, 格值(c.数量));
}

QString 押金合计(const std::vector<QString>& 金额) {
  // The box is worked out line by line: each step adds the line to what the
  // box shows and writes the result with two decimals again.
  QString total = QStringLiteral("0");
  for (const QString& a : 金额) total = (前导数值(total) + 前导数值(a)).toString2();
  return total;
}

}  // namespace collection
