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

  // What every amount beyond the range throws (std::out_of_range) with.
  static constexpr const char* kOutOfRange = "金额超出可表示的范围";

  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.raw_ = tenThousandths; return m; }
  // A count of ten-thousandths computed wider (sums and products of raw
  // values); beyond ±max() throws std::out_of_range.
  static constexpr Money fromWide(__int128 tenThousandths) {
    if (tenThousandths > kMaxRaw || tenThousandths < -kMaxRaw) throw std::out_of_range(kOutOfRange);
    return fromRaw(static_cast<std::int64_t>(tenThousandths));
  }
  // Whole units; a count beyond the range throws std::out_of_range.
  static constexpr Money fromInt(std::int64_t units) {
    if (units > kMaxRaw / kScale || units < -(kMaxRaw / kScale)) throw std::out_of_range(kOutOfRange);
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

  // n / d rounded to a whole number by the named rule, exact in 128-bit
  // integers: the one rounding of this system. Every amount, ratio, rate and
  // price text that is rounded goes through it (roundedDivide below adds the
  // range of an amount). No range check of its own: the caller scales the
  // quotient (a price text with ten decimals is wider than an amount).
  // d == 0 throws std::domain_error; n or d at the 128-bit minimum throws
  // std::out_of_range (kOutOfRange).
  static __int128 roundedQuotient(__int128 n, __int128 d, Rounding mode);

  constexpr std::int64_t raw() const { return raw_; }
  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isNegative() const { return raw_ < 0; }
  Money abs() const { return raw_ < 0 ? -*this : *this; }

  // Rounds to the given number of decimals (0..4). Rounding up past max()
  // throws std::out_of_range.
  Money rounded(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;

  // Multiplication and division keep the full product internally and round
  // the result to four decimals by the named rule. Like every arithmetic
  // here they throw std::out_of_range (kOutOfRange) when the result lies
  // beyond ±max(); an amount never wraps.
  Money mul(const Money& other, Rounding mode = Rounding::HalfAwayFromZero) const;
  Money mul(std::int64_t n) const {
    std::int64_t r = 0;
    const bool overflow = __builtin_mul_overflow(raw_, n, &r);
    return checked(overflow, r);
  }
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

  friend constexpr Money operator+(Money a, Money b) {
    std::int64_t r = 0;
    const bool overflow = __builtin_add_overflow(a.raw_, b.raw_, &r);
    return checked(overflow, r);
  }
  friend constexpr Money operator-(Money a, Money b) {
    std::int64_t r = 0;
    const bool overflow = __builtin_sub_overflow(a.raw_, b.raw_, &r);
    return checked(overflow, r);
  }
  friend constexpr Money operator-(Money a) {
    std::int64_t r = 0;
    const bool overflow = __builtin_sub_overflow(std::int64_t(0), a.raw_, &r);
    return checked(overflow, r);
  }
  // On overflow the amount keeps its value.
  Money& operator+=(Money b) { return *this = *this + b; }
  Money& operator-=(Money b) { return *this = *this - b; }
  friend constexpr auto operator<=>(Money a, Money b) = default;

 private:
  // The result of a checked operation: an overflow, or the one value below
  // -max() (the range is kept symmetric), throws.
  static constexpr Money checked(bool overflow, std::int64_t r) {
    if (overflow || r < -kMaxRaw) throw std::out_of_range(kOutOfRange);
    return fromRaw(r);
  }

  std::int64_t raw_ = 0;
};

// Money::roundedQuotient for a quotient that must fit an amount's count of
// ten-thousandths (d > 0 or d < 0): what Money's own arithmetic and the places
// that round integer ratios the same way call. A quotient beyond
// ±Money::kMaxRaw throws std::out_of_range (Money::kOutOfRange).
std::int64_t roundedDivide(__int128 n, __int128 d, Rounding mode);

// Exact decimals finer than an amount's four (a unit price net of VAT is
// kept to ten): a count of 10^-decimals units, for 0 to kMaxDecimals
// decimals and up to kWholeDigits whole digits. No binary floating point
// on the way; every rounding is half away from zero.
namespace decimal {

inline constexpr int kMaxDecimals = 18;
inline constexpr int kWholeDigits = 18;

// Text as Money::parse reads it (ASCII digits, one sign, one point, commas
// grouping the whole part, blanks around), decimals beyond `decimals`
// rounded; nullopt when empty, malformed or beyond kWholeDigits whole digits.
std::optional<__int128> parse(const QString& text, int decimals);
// The number at the start of a text (blanks before it skipped, a sign and
// one point allowed), 0 when the text does not start with one. A number
// beyond the range throws std::out_of_range (Money::kOutOfRange).
__int128 leading(const QString& text, int decimals);
// A database value: decimal text (PostgreSQL NUMERIC), an integer, or a
// binary REAL (SQLite) read from its shortest text, which gives back the
// decimal it was stored from while that has at most 15 significant digits.
// Null gives nullopt, as does a text that is no number; a value beyond the
// range throws std::out_of_range.
std::optional<__int128> fromVariant(const QVariant& v, int decimals);
// Plain text with exactly `decimals` decimals (0 to 39): "-12.3400000000".
QString text(__int128 count, int decimals);
// numerator / denominator rounded to `digits` significant digits (1 to 18),
// as plain text without an exponent and without trailing zeros after the
// point: "6083.33333333333", "0.00000152083333333333", "0". A quotient
// whose digits cannot be reached in 128 bits throws std::out_of_range.
QString significant(__int128 numerator, __int128 denominator, int digits);
// The same text as `text`, without trailing zeros after the point (and
// without the point when nothing follows it): "1855.54368", "-3".
QString plain(__int128 count, int decimals);

}  // namespace decimal

// The exact product of two amounts (eight decimals), as the classic
// platform writes a product for text: at most 15 significant digits, the
// rest rounded half away from zero. `value` counts hundred-millionths.
struct ExactProduct {
  static constexpr int kDecimals = 8;
  __int128 value = 0;
  // Plain decimal text without trailing zeros: "1855.54368", "8.312", "-3".
  QString toPlainString() const;
};
ExactProduct exactProduct(Money a, Money b);
