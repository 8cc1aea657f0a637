/*
 * Fixed-point decimal arithmetic on integers: an amount is a 64-bit count of ten-thousandths, and
 * the decimal functions use 128-bit counts with a chosen number of places. Text for both goes
 * through parseScaled, which works digit by digit without floating point. Products and quotients
 * are formed in 128 bits, rounded by roundedQuotient and, for amounts, brought back to 64 bits by
 * roundedDivide. A result out of range throws, except that the parse functions return nullopt.
 */
#include "toolkit/money/money.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

// Divides the magnitudes and puts the sign back last, so that negative values round as mirror
// images. For 5 / 2 the remainder is a tie: HalfAwayFromZero gives 3, the other mode keeps the
// even 2; -5 / 2 gives -3 and -2.
__int128 Money::roundedQuotient(__int128 n, __int128 d, Rounding mode) {
  constexpr __int128 kMin128 = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);
  if (d == 0) throw std::domain_error("division by zero");
  if (n == kMin128 || d == kMin128) throw std::out_of_range(kOutOfRange);  // no negation of these
  if (d < 0) { n = -n; d = -d; }
  const bool negative = n < 0;
  const __int128 a = negative ? -n : n;
  __int128 q = a / d;
  const __int128 r = a % d;
  // r against d − r rather than 2r against d: no overflow for any d.
  if (r > d - r) {
    ++q;
  } else if (r == d - r) {
    if (mode == Rounding::HalfAwayFromZero || (q % 2) == 1) ++q;
  }
  return negative ? -q : q;
}

std::int64_t roundedDivide(__int128 n, __int128 d, Rounding mode) {
  const __int128 q = Money::roundedQuotient(n, d, mode);
  // Tested before the cast, which would silently drop the high bits. The range is symmetric, so a
  // result can always be negated.
  if (q > Money::kMaxRaw || q < -Money::kMaxRaw) throw std::out_of_range(Money::kOutOfRange);
  return static_cast<std::int64_t>(q);
}

namespace {

// QChar::isDigit would also accept digits of other scripts, whose code minus '0' is not their
// value.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The whole part with its thousands separators checked and removed: "1,234"
// gives "1234"; "12,34", ",1" and "1,,234" are malformed (nullopt).
std::optional<QString> wholeDigits(QStringView whole) {
  if (!whole.contains(u',')) return whole.toString();
  const auto groups = whole.split(u',');
  QString out;
  for (qsizetype g = 0; g < groups.size(); ++g) {
    const qsizetype n = groups[g].size();
    // Only lengths are tested here: "1,2x4" passes and is refused by the digit check in
    // parseScaled.
    if (g == 0 ? (n < 1 || n > 3) : n != 3) return std::nullopt;
    out += groups[g];
  }
  return out;
}

}  // namespace

namespace {

// Fits in 128 bits up to n = 38.
__int128 powerOfTen(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The text as a count of 10^-decimals units, as Money::parse describes it
// (decimals beyond `decimals` rounded half away from zero); a magnitude
// above `limit` is out of range.
std::optional<__int128> parseScaled(const QString& input, int decimals, __int128 limit, Money::ParseError* why) {
  using PE = Money::ParseError;
  auto fail = [why](PE e) -> std::optional<__int128> {
    if (why) *why = e;
    return std::nullopt;
  };
  if (why) *why = PE::None;
  const QString t = input.trimmed();
  if (t.isEmpty()) return fail(PE::Empty);
  QStringView rest(t);
  bool negative = false;
  if (rest.front() == u'-' || rest.front() == u'+') {
    negative = rest.front() == u'-';
    rest = rest.mid(1);
  }
  const qsizetype point = rest.indexOf(u'.');
  const auto whole = wholeDigits(point < 0 ? rest : rest.left(point));
  const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
  // Either side of the point may be empty, so "5." and ".5" are read, but "." and a lone sign are
  // not.
  if (!whole || (whole->isEmpty() && fraction.isEmpty())) return fail(PE::Malformed);
  for (QChar c : *whole)
    if (!isAsciiDigit(c)) return fail(PE::Malformed);
  for (QChar c : fraction)
    if (!isAsciiDigit(c)) return fail(PE::Malformed);  // a second point included

  // Anything above the limit is out of range, however many leading zeros
  // the whole part has.
  const __int128 scale = powerOfTen(decimals);
  __int128 units = 0;
  bool tooLarge = false;
  for (QChar c : *whole) {
    units = units * 10 + (c.unicode() - u'0');
    // Tested after each digit, so a long number stops at the first digit past the limit rather
    // than growing until it overflows.
    if (units * scale > limit) {
      tooLarge = true;
      break;
    }
  }
  __int128 count = units * scale;
  if (!tooLarge) {
    // With four decimals "1.23455" starts at 10000, gains 2000, 300, 40 and 5, and the fifth
    // decimal then lifts 12345 to 12346.
    __int128 place = scale / 10;
    for (qsizetype i = 0; i < fraction.size() && i < decimals; ++i, place /= 10)
      count += (fraction[i].unicode() - u'0') * place;
    // Half away from zero: only the first decimal beyond decides.
    if (fraction.size() > decimals && fraction[decimals] >= u'5') ++count;
    // The fraction or its rounding can still pass a limit that the whole part alone respected.
    tooLarge = count > limit;
  }
  if (tooLarge) return fail(PE::OutOfRange);
  return negative ? -count : count;
}

}  // namespace

std::optional<Money> Money::parse(const QString& input, ParseError* why) {
  const std::optional<__int128> raw = parseScaled(input, 4, kMaxRaw, why);
  if (!raw) return std::nullopt;
  // The cast loses nothing: parseScaled has held the magnitude to kMaxRaw.
  return fromRaw(static_cast<std::int64_t>(*raw));
}

// Text that is malformed or out of range gives zero as well, without an exception.
Money Money::parseOrZero(const QString& text) {
  return parse(text).value_or(Money());
}

Money Money::fromDouble(double d) {
  if (!std::isfinite(d)) return Money();
  // The binary product may land just beside the whole count; rounding to the nearest brings 12.34
  // to 123400.
  const double scaled = std::round(d * double(kScale));
  // 2^63 is the first double above the range; the next lower double fits.
  if (std::fabs(scaled) >= 9223372036854775808.0) throw std::out_of_range(kOutOfRange);
  return fromRaw(static_cast<std::int64_t>(scaled));
}

Money Money::fromVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Money();
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
      return fromInt(v.toLongLong());
    case QMetaType::ULongLong:
      // Compared in whole units before the conversion, since a value above the signed range would
      // turn negative in toLongLong.
      if (v.toULongLong() > quint64(kMaxRaw / kScale)) throw std::out_of_range(kOutOfRange);
      return fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return fromDouble(v.toDouble());
    default: {
      const QString s = v.toString();
      ParseError why = ParseError::None;
      if (auto m = parse(s, &why)) return *m;
      // Too large a number throws, while text that is no number at all ends as zero below.
      if (why == ParseError::OutOfRange) throw std::out_of_range(kOutOfRange);
      // Exponent forms such as "1e-05" from a REAL column.
      bool ok = false;
      const double d = s.toDouble(&ok);
      return ok ? fromDouble(d) : Money();
    }
  }
}

Money Money::rounded(int decimals, Rounding mode) const {
  if (decimals >= 4) return *this;
  if (decimals < 0) decimals = 0;
  std::int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  // For two decimals the unit is 100: 12.3456 is 123456, rounds to 1235 and becomes 123500. The
  // product is formed in 128 bits because rounding up near the limit can leave the 64-bit range.
  return fromWide(__int128(roundedDivide(raw_, unit, mode)) * unit);
}

Money Money::mul(const Money& other, Rounding mode) const {
  // Both factors carry kScale, so the product carries it twice and one division removes it: 2.5 ×
  // 1.2 is 25000 × 12000 / 10000 = 30000.
  return fromRaw(roundedDivide(__int128(raw_) * other.raw_, kScale, mode));
}

Money Money::div(const Money& other, Rounding mode) const {
  // Scaled up first, as dividing two counts cancels kScale: 1 / 3 gives 3333, that is 0.3333. A
  // zero divisor throws domain_error.
  return fromRaw(roundedDivide(__int128(raw_) * kScale, other.raw_, mode));
}

Money Money::div(std::int64_t n, Rounding mode) const {
  return fromRaw(roundedDivide(raw_, n, mode));
}

QString Money::toString(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  // Rounded in a wider integer: an amount near max() shows, never throws.
  std::int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  const __int128 r = __int128(roundedDivide(raw_, unit, Rounding::HalfAwayFromZero)) * unit;
  const __int128 a = r < 0 ? -r : r;
  auto whole = static_cast<std::uint64_t>(a / kScale);
  auto frac = static_cast<std::int64_t>(a % kScale);
  for (int i = decimals; i < 4; ++i) frac /= 10;
  // Written from the last digit backwards into one buffer (generation
  // formats amounts by the ten thousand).
  char16_t text[32];
  char16_t* const end = text + 32;
  char16_t* p = end;
  if (decimals > 0) {
    // Writes a fixed number of digits, which keeps the zero after the point in 1.05.
    for (int i = 0; i < decimals; ++i, frac /= 10) *--p = char16_t(u'0' + frac % 10);
    *--p = u'.';
  }
  do *--p = char16_t(u'0' + whole % 10);
  while (whole /= 10);
  // The sign comes from the rounded value, so -0.004 at two decimals is "0.00" without a minus.
  if (r < 0) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString Money::toString2() const { return toString(2); }
QString Money::toString4() const { return toString(4); }

QString Money::toPlainString() const {
  QString s = toString(4);
  // The decimals without their trailing zeros (and without the point when
  // none is left); toString(4) always writes four.
  qsizetype n = s.size();
  while (s.at(n - 1) == u'0') --n;
  // The point stops the loop above, so "100.0000" becomes "100" and keeps its whole zeros.
  if (s.at(n - 1) == u'.') --n;
  s.truncate(n);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

// ---- decimals finer than an amount ---------------------------------------------

namespace decimal {

namespace {

void checkDecimals(int decimals) {
  if (decimals < 0 || decimals > kMaxDecimals) throw std::invalid_argument("decimal: 0 to 18 decimals");
}

}  // namespace

std::optional<__int128> parse(const QString& text, int decimals) {
  checkDecimals(decimals);
  // The limit is the largest count with kWholeDigits digits before the point. Malformed and too
  // large both return nullopt, with no reason given.
  return parseScaled(text, decimals, powerOfTen(kWholeDigits + decimals) - 1, nullptr);
}

// Reads the number a text begins with and ignores the rest: " -12.5kg" gives -12.5, "1.2.3" gives
// 1.2, "1,234" gives 1. Without a digit the result is 0.
__int128 leading(const QString& text, int decimals) {
  checkDecimals(decimals);
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  const qsizetype from = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  bool point = false, digits = false;
  for (; i < text.size(); ++i) {
    if (isAsciiDigit(text[i])) digits = true;
    else if (text[i] == u'.' && !point) point = true;
    else break;
  }
  if (!digits) return 0;
  const std::optional<__int128> n = parse(text.mid(from, i - from), decimals);
  // The slice holds digits and at most one point, so only its size can have made parse refuse it.
  if (!n) throw std::out_of_range(Money::kOutOfRange);
  return *n;
}

std::optional<__int128> fromVariant(const QVariant& v, int decimals) {
  checkDecimals(decimals);
  if (!v.isValid() || v.isNull()) return std::nullopt;
  QString text;
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      if (!std::isfinite(d)) return std::nullopt;
      // A binary REAL: its shortest text gives back the decimals it was
      // stored from.
      text = QString::number(d, 'f', QLocale::FloatingPointShortest);
      break;
    }
    default: text = v.toString();
  }
  if (const std::optional<__int128> n = parse(text, decimals)) return n;
  // Exponent forms such as "1e-05" from a REAL column.
  bool ok = false;
  const double d = text.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return std::nullopt;
  // Numbers too large for the first parse come here too; refused again, they throw, whereas text
  // that is no number has already returned nullopt.
  const std::optional<__int128> n = parse(QString::number(d, 'f', QLocale::FloatingPointShortest), decimals);
  if (!n) throw std::out_of_range(Money::kOutOfRange);
  return n;
}

QString text(__int128 count, int decimals) {
  // A count has at most 39 digits.
  if (decimals < 0 || decimals > 39) throw std::invalid_argument("decimal: 0 to 39 decimals");
  const bool negative = count < 0;
  // Adding 1 before negating lets even the lowest 128-bit value through: -5 becomes 4, then 5.
  unsigned __int128 a =
      negative ? static_cast<unsigned __int128>(-(count + 1)) + 1 : static_cast<unsigned __int128>(count);
  char16_t buffer[64];
  char16_t* const end = buffer + 64;
  char16_t* p = end;
  for (int i = 0; i < decimals; ++i, a /= 10) *--p = char16_t(u'0' + int(a % 10));
  if (decimals > 0) *--p = u'.';
  do *--p = char16_t(u'0' + int(a % 10));
  while (a /= 10);
  if (negative) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString significant(__int128 numerator, __int128 denominator, int digits) {
  if (denominator == 0) throw std::domain_error("division by zero");
  if (digits < 1 || digits > 18) throw std::invalid_argument("decimal: 1 to 18 significant digits");
  if (numerator == 0) return QStringLiteral("0");
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  const bool negative = numerator < 0;
  const __int128 a = negative ? -numerator : numerator;
  // The place of the first significant digit: k decimals give `digits` of
  // them (k < 0: the last |k| whole digits are rounded away).
  int k = digits;
  // A quotient with m whole digits leaves k = digits - m. For 12345 / 1 to three digits k is -2:
  // 123 is found and scaled back to 12300. For 2 / 3 k stays 3, giving 667 and "0.667".
  if (a >= denominator) {
    for (__int128 q = a / denominator; q >= 10; q /= 10) --k;
    --k;
  } else {
    for (__int128 t = a * 10; t < denominator; t *= 10) ++k;
  }
  if (k > 36 || k < -36) throw std::out_of_range(Money::kOutOfRange);
  // Each product below is tested by division before it is formed, and so stays at or under 2^120.
  constexpr __int128 kHeadroom = static_cast<__int128>(1) << 120;
  const __int128 scale = powerOfTen(k < 0 ? -k : k);
  if (k > 0 && a > kHeadroom / scale) throw std::out_of_range(Money::kOutOfRange);
  if (k < 0 && denominator > kHeadroom / scale) throw std::out_of_range(Money::kOutOfRange);
  const __int128 q = k >= 0 ? Money::roundedQuotient(a * scale, denominator, Rounding::HalfAwayFromZero)
                            : Money::roundedQuotient(a, denominator * scale, Rounding::HalfAwayFromZero) * scale;
  return plain(negative ? -q : q, k > 0 ? k : 0);
}

QString plain(__int128 count, int decimals) {
  QString s = text(count, decimals);
  // Without this test a count of 100 with no decimals would be cut to "1".
  if (decimals > 0) {
    qsizetype n = s.size();
    while (s.at(n - 1) == u'0') --n;
    if (s.at(n - 1) == u'.') --n;
    s.truncate(n);
  }
  return s;
}

}  // namespace decimal

ExactProduct exactProduct(Money a, Money b) {
  __int128 v = __int128(a.raw()) * b.raw();
  int digits = 0;
  for (__int128 x = v < 0 ? -v : v; x > 0; x /= 10) ++digits;
  // Products keep 15 significant digits. Seventeen digits make the unit 100, so 12345678901234567
  // becomes 12345678901234600; multiplying back leaves the scale of the count unchanged.
  if (digits > 15) {
    __int128 unit = 1;
    for (int i = 15; i < digits; ++i) unit *= 10;
    v = Money::roundedQuotient(v, unit, Rounding::HalfAwayFromZero) * unit;
  }
  return {v};
}

QString ExactProduct::toPlainString() const { return decimal::plain(value, kDecimals); }
