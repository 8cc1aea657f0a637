/*
 * Turns what a cashier types or ticks into the figures and texts of receipt lines. Months pass
 * through one scan that folds consecutive ones into ranges, and the printed summary is folded that
 * way before it is cut to width. Amounts are worked either by taking the tax out of the gross or
 * from a net unit price in 128-bit integers. No state is kept between calls.
 */
#include "collection/receipt_lines.h"

#include <QFile>

#include "toolkit/settings/settings.h"

#include "collection/posting.h"

namespace collection {

Money 前导数值(const QString& text) {
  QString s;
  for (QChar c : text)
    if (c != ' ' && c != '\t') s += c;
  int n = 0;
  if (n < s.size() && (s[n] == '-' || s[n] == '+')) ++n;
  const int digitsFrom = n;
  bool point = false;
  // A second point ends the number, so "1.2.3" reads 1.2.
  while (n < s.size() && ((s[n] >= '0' && s[n] <= '9') || (s[n] == '.' && !point))) {
    if (s[n] == '.') point = true;
    ++n;
  }
  QString number = s.left(n);
  const QString digits = number.mid(digitsFrom).remove('.');
  if (digits.isEmpty()) return Money();
  if (number.endsWith('.')) number.chop(1);
  return Money::parse(number).value_or(Money());
}

bool 是年月(const QString& t) {
  if (t.size() != 6) return false;
  for (QChar c : t)
    if (c < '0' || c > '9') return false;
  const int year = t.left(4).toInt(), month = t.right(2).toInt();
  return year >= 1 && month >= 1 && month <= 12;
}

namespace {
// Counts months across years, so 202312 and 202401 differ by 1 and a run can cross the year end.
int monthIndex(const QString& m) { return m.left(4).toInt() * 12 + m.right(2).toInt() - 1; }
}  // namespace

QString 年月简化处理(int& i, const QStringList& months, 年月写法 how) {
  const QString& start = months[i];
  if (!是年月(start)) return start;
  QString last = start;
  for (int k = i + 1; k < months.size(); ++k) {
    if (!是年月(months[k])) return start;
    const int d = monthIndex(months[k]) - monthIndex(last);
    if (d == 1) {
      last = months[k];
      continue;
    }
    // 202301,202301,202302 gives "202301-202302" here, while the printer's way gives
    // "202301-202301,202301-202302".
    if (d == 0 && how == 年月写法::前台) continue;
    // Stops one short of the breaking month, because the caller's loop steps `i` on before it
    // reads the next piece.
    i = k - 1;
    return how == 年月写法::前台 && last == start ? start : start + "-" + last;
  }
  i = int(months.size()) - 1;
  return how == 年月写法::前台 && last == start ? start : start + "-" + last;
}

QString 年月摘要(const QStringList& months, 年月写法 how) {
  QStringList pieces;
  for (int i = 0; i < months.size(); ++i) pieces << 年月简化处理(i, months, how);
  return pieces.join(",");
}

QString 行摘要(const QStringList& months) {
  if (months.isEmpty()) return QString();
  if (months.size() == 1) return months.front();
  return 年月摘要(months, 年月写法::前台);
}

QStringList 规格型号处理(const QString& summary, int boxWidth, const std::function<int(const QString&)>& width) {
  const QStringList parts = summary.split(',');
  const QString text = parts.size() > 1 ? 年月摘要(parts, 年月写法::打印) : summary;
  QStringList lines;
  int from = 0;
  // `n` starts at 1, so a character wider than the box still moves `from` on and the loop ends.
  while (from < text.size()) {
    int n = 1;
    while (from + n < text.size() && width(text.mid(from, n + 1)) <= boxWidth) ++n;
    lines << text.mid(from, n);
    from += n;
  }
  return lines;
}

行金额 计算行金额(const Money& 数量, const Money& 单价, const Money& 税率) {
  行金额 out;
  const Money gross = 单价.mul(数量);
  out.金额 = gross.rounded(2);
  // Taken from the unrounded product: 1 × 1.014 at 0.06 gives tax 0.06 and net 0.954, stored as
  // 0.95, beside 金额 1.01.
  out.税额 = 含税额(gross, 税率);
  out.不含税金额 = (gross - out.税额).rounded(2);
  out.不含税单价 = 不含税单价文本(单价, 税率);
  return out;
}

namespace {
__int128 乘(__int128 a, __int128 b) {
  __int128 r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw std::out_of_range(Money::kOutOfRange);
  return r;
}
// A product in units of 10^-`scale` to fen, as an amount.
Money 到分(__int128 product, int scale) {
  __int128 d = 1;
  for (int i = 2; i < scale; ++i) d *= 10;
  // The quotient is in fen; times 100 brings it to Money's four-decimal raw units.
  return Money::fromWide(乘(Money::roundedQuotient(product, d, Rounding::HalfAwayFromZero), 100));
}
}  // namespace

行金额 净价行金额(const Money& 数量, const Money& 单价, const Money& 税率) {
  行金额 out;
  const __int128 q = 数量.raw(), p = 单价.raw(), r = 税率.raw();
  out.金额 = 到分(乘(p, q), 8);
  // The net unit price in 10^-10, as its ten-decimal text reads.
  const __int128 net = Money::roundedQuotient(乘(p, 10000000000LL), 10000 + r, Rounding::HalfAwayFromZero);
  out.不含税单价 = 不含税单价文本(单价, 税率);
  // Net and tax are rounded separately and need not add up to 金额: 1 × 1.014 at 0.06 gives 0.96 and
  // 0.06 beside 1.01.
  out.不含税金额 = 到分(乘(q, net), 14);
  out.税额 = 到分(乘(乘(q, net), r), 18);
  return out;
}

std::optional<QString> 预选票据类型(const QString& path) {
  if (!QFile::exists(path)) return std::nullopt;
  const QStringList lines = textfile::readLines(path);
  if (lines.isEmpty()) return QString();
  QString line = lines.front();
  // A byte order mark left in front would hide leading blanks or the opening quote from the tests
  // below.
  if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
  // Blanks before the item are skipped; the item runs to the first comma or
  // the line's end as it stands.
  qsizetype from = 0;
  while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
  line = line.mid(from);
  if (line.startsWith('"')) {
    const qsizetype end = line.indexOf('"', 1);
    return end < 0 ? line.mid(1) : line.mid(1, end - 1);
  }
  return line.section(',', 0, 0);
}

Money 定额票税额计算(const Money& 百分比税率, qint64 面值) {
  return 含税额(Money::fromInt(面值), 税率分数(百分比税率));
}

}  // namespace collection
