#include "toolkit/money/money.h"

#include <cmath>
#include <stdexcept>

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
  if (q > Money::kMaxRaw || q < -Money::kMaxRaw) throw std::out_of_range(Money::kOutOfRange);
  return static_cast<std::int64_t>(q);
}

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The whole part with its thousands separators checked and removed: "1,234"
// gives "1234"; "12,34", ",1" and "1,,234" are malformed (nullopt).
std::optional<QString> wholeDigits(QStringView whole) {
  if (!whole.contains(u',')) return whole.toString();
  const auto groups = whole.split(u',');
  QString out;
  for (qsizetype g = 0; g < groups.size(); ++g) {
    const qsizetype n = groups[g].size();
    if (g == 0 ? (n < 1 || n > 3) : n != 3) return std::nullopt;
    out += groups[g];
  }
  return out;
}

}  // namespace

std::optional<Money> Money::parse(const QString& input, ParseError* why) {
  auto fail = [why](ParseError e) -> std::optional<Money> {
    if (why) *why = e;
    return std::nullopt;
  };
  if (why) *why = ParseError::None;
  const QString t = input.trimmed();
  if (t.isEmpty()) return fail(ParseError::Empty);
  QStringView rest(t);
  bool negative = false;
  if (rest.front() == u'-' || rest.front() == u'+') {
    negative = rest.front() == u'-';
    rest = rest.mid(1);
  }
  const qsizetype point = rest.indexOf(u'.');
  const auto whole = wholeDigits(point < 0 ? rest : rest.left(point));
  const QStringView decimals = point < 0 ? QStringView() : rest.mid(point + 1);
  if (!whole || (whole->isEmpty() && decimals.isEmpty())) return fail(ParseError::Malformed);
  for (QChar c : *whole)
    if (!isAsciiDigit(c)) return fail(ParseError::Malformed);
  for (QChar c : decimals)
    if (!isAsciiDigit(c)) return fail(ParseError::Malformed);  // a second point included

  // Magnitude in ten-thousandths; anything above kMaxRaw is out of range,
  // however many leading zeros the whole part has.
  constexpr __int128 kLimit = kMaxRaw;
  __int128 units = 0;
  bool tooLarge = false;
  for (QChar c : *whole) {
    units = units * 10 + (c.unicode() - u'0');
    if (units * kScale > kLimit) {
      tooLarge = true;
      break;
    }
  }
  __int128 raw = units * kScale;
  if (!tooLarge) {
    __int128 place = kScale / 10;
    for (qsizetype i = 0; i < decimals.size() && i < 4; ++i, place /= 10) raw += (decimals[i].unicode() - u'0') * place;
    // Half away from zero: only the fifth decimal decides.
    if (decimals.size() > 4 && decimals[4] >= u'5') ++raw;
    tooLarge = raw > kLimit;
  }
  if (tooLarge) return fail(ParseError::OutOfRange);
  const auto r = static_cast<std::int64_t>(raw);
  return fromRaw(negative ? -r : r);
}

Money Money::parseOrZero(const QString& text) {
  return parse(text).value_or(Money());
}

Money Money::fromDouble(double d) {
  if (!std::isfinite(d)) return Money();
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
      if (v.toULongLong() > quint64(kMaxRaw / kScale)) throw std::out_of_range(kOutOfRange);
      return fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return fromDouble(v.toDouble());
    default: {
      const QString s = v.toString();
      ParseError why = ParseError::None;
      if (auto m = parse(s, &why)) return *m;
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
  return fromWide(__int128(roundedDivide(raw_, unit, mode)) * unit);
}

Money Money::mul(const Money& other, Rounding mode) const {
  return fromRaw(roundedDivide(__int128(raw_) * other.raw_, kScale, mode));
}

Money Money::div(const Money& other, Rounding mode) const {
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
    for (int i = 0; i < decimals; ++i, frac /= 10) *--p = char16_t(u'0' + frac % 10);
    *--p = u'.';
  }
  do *--p = char16_t(u'0' + whole % 10);
  while (whole /= 10);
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
  if (s.at(n - 1) == u'.') --n;
  s.truncate(n);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

ExactProduct exactProduct(Money a, Money b) {
  __int128 v = __int128(a.raw()) * b.raw();
  int digits = 0;
  for (__int128 x = v < 0 ? -v : v; x > 0; x /= 10) ++digits;
  if (digits > 15) {
    __int128 unit = 1;
    for (int i = 15; i < digits; ++i) unit *= 10;
    v = Money::roundedQuotient(v, unit, Rounding::HalfAwayFromZero) * unit;
  }
  return {v};
}

QString ExactProduct::toPlainString() const {
  const bool negative = value < 0;
  __int128 a = negative ? -value : value;
  QString digits;
  do {
    digits.prepend(QChar('0' + int(a % 10)));
    a /= 10;
  } while (a > 0);
  while (digits.size() <= kDecimals) digits.prepend('0');
  const QString whole = digits.left(digits.size() - kDecimals);
  QString part = digits.right(kDecimals);
  while (part.endsWith('0')) part.chop(1);
  return (negative ? "-" : "") + whole + (part.isEmpty() ? QString() : "." + part);
}
