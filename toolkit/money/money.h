// Exact amounts of money: a 64-bit count of ten-thousandths, the precision of
// the database's money columns. Arithmetic never goes through binary floating
// point; every rounding is explicit and names its rule.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

enum class Rounding {
  HalfAwayFromZero,  // the usual commercial rounding (formatting, 分/角/元)
  HalfToEven,        // banker's rounding, where a rule asks for it
};

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;
  // The range is symmetric, so negating or taking the absolute value of any
  // amount stays in range: ±922337203685477.5807.
  static constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();

  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.raw_ = tenThousandths; return m; }
  // Whole units; a count beyond the range throws std::out_of_range.
  static constexpr Money fromInt(std::int64_t units) {
    if (units > kMaxRaw / kScale || units < -(kMaxRaw / kScale)) throw std::out_of_range("金额超出可表示的范围");
    return fromRaw(units * kScale);
  }
  static constexpr Money max() { return fromRaw(kMaxRaw); }
  static constexpr Money min() { return fromRaw(-kMaxRaw); }

  enum class ParseError { None, Empty, Malformed, OutOfRange };
  // Parses "123", "-0.5", "+3", ".5", "5.", "1,234.5678", " 12.30 ": ASCII
  // digits only, one optional leading sign, at most one point, commas only as
  // thousands separators of the whole part, blanks only around the number.
  // More than four decimals are rounded half away from zero. Empty text,
  // anything else (other digits such as full-width ones, exponents, inner
  // blanks) and values beyond ±max() give nullopt; `why` says which.
  static std::optional<Money> parse(const QString& text, ParseError* why = nullptr);
  // Like parse, but empty or malformed text counts as zero.
  static Money parseOrZero(const QString& text);
  // Reads a database or control value: integers, decimal text (as QPSQL
  // returns NUMERIC in high precision), doubles (rounded to four decimals on
  // the way in), null as zero. A value beyond the range throws
  // std::out_of_range (never a wrapped amount).
  static Money fromVariant(const QVariant& v);
  // Rounds a double to four decimals. Only for values that arrive as doubles
  // (old SQLite REALs, chart libraries); never used in arithmetic. NaN and
  // infinities give zero; a finite value beyond the range throws
  // std::out_of_range.
  static Money fromDouble(double d);

  constexpr std::int64_t raw() const { return raw_; }
  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isNegative() const { return raw_ < 0; }
  Money abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }

  // Rounds to the given number of decimals (0..4).
  Money rounded(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;

  // Multiplication and division keep the full product internally and round
  // the result to four decimals by the named rule.
  Money mul(const Money& other, Rounding mode = Rounding::HalfAwayFromZero) const;
  Money mul(std::int64_t n) const { return fromRaw(raw_ * n); }
  // Division by zero throws std::domain_error.
  Money div(const Money& other, Rounding mode = Rounding::HalfAwayFromZero) const;
  Money div(std::int64_t n, Rounding mode = Rounding::HalfAwayFromZero) const;

  // "#0.00": two decimals, rounded half away from zero, no grouping.
  QString toString2() const;
  // "0.0000": unit prices and quantities.
  QString toString4() const;
  // Any number of decimals from 0 to 4, rounded half away from zero.
  QString toString(int decimals) const;
  // Shortest exact text: "12.5", "-3", "0.0001". Used to bind as a parameter.
  QString toPlainString() const;
  // A value to bind as a statement parameter (exact decimal text).
  QVariant toVariant() const { return toPlainString(); }
  // For display widgets that need a double (charts); never for arithmetic.
  double toDouble() const { return double(raw_) / kScale; }

  friend constexpr Money operator+(Money a, Money b) { return fromRaw(a.raw_ + b.raw_); }
  friend constexpr Money operator-(Money a, Money b) { return fromRaw(a.raw_ - b.raw_); }
  friend constexpr Money operator-(Money a) { return fromRaw(-a.raw_); }
  Money& operator+=(Money b) { raw_ += b.raw_; return *this; }
  Money& operator-=(Money b) { raw_ -= b.raw_; return *this; }
  friend constexpr auto operator<=>(Money a, Money b) = default;

 private:
  std::int64_t raw_ = 0;
};

// Divides n by d (d > 0 or d < 0) rounding by the named rule. Exposed for the
// few places that round integer ratios the same way as Money.
std::int64_t roundedDivide(__int128 n, __int128 d, Rounding mode);
