#include "toolkit/money/money.h"

#include <cmath>
#include <stdexcept>

std::int64_t roundedDivide(__int128 n, __int128 d, Rounding mode) {
  if (d == 0) throw std::domain_error("division by zero");
  if (d < 0) { n = -n; d = -d; }
  const bool negative = n < 0;
  __int128 a = negative ? -n : n;
  __int128 q = a / d;
  const __int128 r = a % d;
  const __int128 twice = r * 2;
  if (twice > d) {
    ++q;
  } else if (twice == d) {
    if (mode == Rounding::HalfAwayFromZero || (q % 2) == 1) ++q;
  }
  return static_cast<std::int64_t>(negative ? -q : q);
}

std::optional<Money> Money::parse(const QString& input) {
  QString t = input.trimmed();
  t.remove(',');
  if (t.isEmpty()) return std::nullopt;
  bool negative = false;
  int i = 0;
  if (t[0] == '-' || t[0] == '+') { negative = t[0] == '-'; i = 1; }
  __int128 whole = 0;
  int wholeDigits = 0;
  for (; i < t.size() && t[i].isDigit(); ++i) {
    whole = whole * 10 + (t[i].unicode() - '0');
    if (++wholeDigits > 15) return std::nullopt;
  }
  __int128 frac = 0;       // the decimals as an integer
  __int128 fracScale = 1;  // 10^(number of decimals)
  int fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && t[i].isDigit(); ++i) {
      if (fracDigits < 18) {
        frac = frac * 10 + (t[i].unicode() - '0');
        fracScale *= 10;
        ++fracDigits;
      }
    }
  }
  if (i != t.size() || (wholeDigits == 0 && fracDigits == 0)) return std::nullopt;
  __int128 num = whole * fracScale + frac;          // value * fracScale
  std::int64_t raw = roundedDivide(num * kScale, fracScale, Rounding::HalfAwayFromZero);
  return fromRaw(negative ? -raw : raw);
}

Money Money::parseOrZero(const QString& text) {
  return parse(text).value_or(Money());
}

Money Money::fromDouble(double d) {
  if (!std::isfinite(d)) return Money();
  return fromRaw(std::llround(d * double(kScale)));
}

Money Money::fromVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Money();
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
      return fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return fromDouble(v.toDouble());
    default: {
      const QString s = v.toString();
      if (auto m = parse(s)) return *m;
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
  return fromRaw(roundedDivide(raw_, unit, mode) * unit);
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
  const Money r = rounded(decimals);
  std::int64_t a = r.raw_ < 0 ? -r.raw_ : r.raw_;
  const std::int64_t whole = a / kScale;
  std::int64_t frac = a % kScale;
  for (int i = decimals; i < 4; ++i) frac /= 10;
  QString s = (r.raw_ < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
  if (decimals > 0) s += '.' + QString::number(frac).rightJustified(decimals, '0');
  return s;
}

QString Money::toString2() const { return toString(2); }
QString Money::toString4() const { return toString(4); }

QString Money::toPlainString() const {
  QString s = toString(4);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}
