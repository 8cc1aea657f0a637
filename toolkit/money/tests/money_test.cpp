/*
 * Pins down the arithmetic, parsing, rounding and formatting rules of Money and the finer decimal
 * functions with GoogleTest. Most tests hold a table of cases and one loop that runs them,
 * streaming the input into the failure message so that a failing row can be found. Expected
 * amounts are either raw counts of ten-thousandths or plain text, so no check of a result rests on
 * comparing doubles. The tests share only constants and one small helper, hold no state between
 * them and can run in any order. A new edge case is normally one more row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/money/money.h"

namespace {
using PE = Money::ParseError;
// Widen this to __int128 before adding to it or multiplying it: kMax + 1 in 64 bits is signed
// overflow, which is undefined.
constexpr std::int64_t kMax = Money::kMaxRaw;  // 922337203685477.5807
}  // namespace

// The raw column counts ten-thousandths, so "-0.5" is -5000. Rounding must look at the whole text
// once: 0.000049999999999999999999 is below half a unit and gives 0, whereas rounding first to
// five decimals would make it 0.00005 and then 1. "922337203685477.58074" is beyond the limit as
// written but rounds down to it, so it is accepted.
TEST(Money, ParsesText) {
  struct Case { const char* text; std::int64_t raw; };
  const Case cases[] = {
      {"0", 0}, {"12", 120000}, {"-0.5", -5000}, {"+3.25", 32500}, {"1,234.5678", 12345678},
      {" 7.1 ", 71000}, {"\t7\n", 70000}, {".5", 5000}, {"-.5", -5000}, {"5.", 50000}, {"-0", 0},
      {"0.00005", 1}, {"0.00004", 0}, {"-0.00005", -1}, {"0.000049999999999999999999", 0},
      {"1.99999", 20000}, {"1.99995", 20000}, {"1.99994", 19999}, {"123456789012.3456", 1234567890123456LL},
      {"1,234,567", 12345670000LL}, {"00000000000000000000000012", 120000},
      // The exact limits, with and without extra decimals that round.
      {"922337203685477.5807", kMax}, {"-922337203685477.5807", -kMax},
      {"922337203685477.58074", kMax}, {"+922337203685477.5807", kMax},
      {"922,337,203,685,477.5807", kMax}, {"99999999999999.9999", 999999999999999999LL},
  };
  for (const Case& c : cases) {
    // Starts at a wrong value, so the check for None below proves that a successful parse writes
    // the reason too.
    PE why = PE::Malformed;
    auto m = Money::parse(QString::fromUtf8(c.text), &why);
    // ASSERT leaves the test at the first refused text, because reading through an empty optional
    // on the next line would be undefined. Later rows are then not run.
    ASSERT_TRUE(m.has_value()) << c.text;
    EXPECT_EQ(m->raw(), c.raw) << c.text;
    EXPECT_EQ(why, PE::None) << c.text;
  }
}

// Range is judged after rounding: "922337203685477.58075" has a fifth decimal of 5, rounds up to
// kMax + 1 and is refused as OutOfRange, although its first four decimals are exactly the limit.
TEST(Money, RefusesTextItCannotHoldExactly) {
  struct Case { const char* text; PE why; };
  const Case cases[] = {
      {"", PE::Empty}, {"   ", PE::Empty},
      // Only ASCII digits: full-width, Arabic-Indic and Devanagari digits are refused,
      // not added up as "code − '0'".
      {"１２３", PE::Malformed}, {"12３", PE::Malformed}, {"٣", PE::Malformed}, {"١٢.٥", PE::Malformed},
      {"५", PE::Malformed}, {"１２３.４５", PE::Malformed}, {"－12", PE::Malformed},
      // Signs, points, exponents, inner blanks, separators.
      {"abc", PE::Malformed}, {"1.2.3", PE::Malformed}, {"--1", PE::Malformed}, {"+-1", PE::Malformed},
      {"1-", PE::Malformed}, {"1e5", PE::Malformed}, {"1E5", PE::Malformed}, {"12a", PE::Malformed},
      {".", PE::Malformed}, {"-", PE::Malformed}, {"+", PE::Malformed}, {"-.", PE::Malformed},
      {"1 234", PE::Malformed}, {"- 5", PE::Malformed}, {"1.5 0", PE::Malformed}, {"12,34", PE::Malformed},
      {",123", PE::Malformed}, {"1,,234", PE::Malformed}, {"1.234,5", PE::Malformed}, {"0x10", PE::Malformed},
      // Beyond the range: never a wrapped value.
      {"999999999999999", PE::OutOfRange}, {"-999999999999999", PE::OutOfRange},
      {"1234567890123456", PE::OutOfRange}, {"9999999999999999.99", PE::OutOfRange},
      {"922337203685477.5808", PE::OutOfRange}, {"-922337203685477.5808", PE::OutOfRange},
      {"922337203685477.58075", PE::OutOfRange}, {"922337203685478", PE::OutOfRange},
      {"99999999999999999999999999999999999999", PE::OutOfRange},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    PE why = PE::None;
    EXPECT_FALSE(Money::parse(text, &why).has_value()) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
    // Out-of-range rows count as zero here as well, so a caller that must tell an oversized number
    // from a real zero has to use parse and its reason.
    EXPECT_TRUE(Money::parseOrZero(text).isZero()) << c.text;
  }
}

TEST(Money, RangeIsSymmetricAndEnforcedOnEveryWayIn) {
  EXPECT_EQ(Money::max().raw(), kMax);
  EXPECT_EQ(Money::min(), -Money::max());
  EXPECT_EQ(Money::min().abs(), Money::max());
  // kMaxRaw / kScale is 922337203685477 in whole division, the largest count of units accepted.
  // One more would need the raw value 9223372036854780000, which is above 9223372036854775807.
  EXPECT_EQ(Money::fromInt(922337203685477).raw(), 9223372036854770000LL);
  EXPECT_THROW(Money::fromInt(922337203685478), std::out_of_range);
  EXPECT_THROW(Money::fromInt(-922337203685478), std::out_of_range);
  EXPECT_THROW(Money::fromDouble(1e15), std::out_of_range);
  EXPECT_THROW(Money::fromDouble(-1e15), std::out_of_range);
  // Exact despite the double: 920000000000000 lies below 2^53, and its product with 10000 is also
  // representable, so the raw count can be compared digit for digit.
  EXPECT_EQ(Money::fromDouble(920000000000000.0).raw(), 9200000000000000000LL);
  EXPECT_THROW(Money::fromVariant(QVariant(QString("999999999999999"))), std::out_of_range);
  EXPECT_THROW(Money::fromVariant(QVariant(QString("1e20"))), std::out_of_range);
  // Taken as a signed 64-bit number this value would be -1 and pass the range check as minus one
  // unit, so unsigned integers need their own handling.
  EXPECT_THROW(Money::fromVariant(QVariant(qulonglong(18446744073709551615ULL))), std::out_of_range);
  EXPECT_THROW(Money::fromVariant(QVariant(qlonglong(1000000000000000LL))), std::out_of_range);
  EXPECT_EQ(Money::fromVariant(QVariant(QString("922337203685477.5807"))), Money::max());
}

TEST(Money, ReadsDatabaseValues) {
  EXPECT_EQ(Money::fromVariant(QVariant(QString("123.4500"))).raw(), 1234500);
  // The excess of the binary sum lies far beyond the fourth decimal, so rounding on the way in
  // gives exactly 0.3.
  EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)).raw(), 3000);  // 0.30000000000000004
  EXPECT_EQ(Money::fromVariant(QVariant(2.675)).raw(), 26750);
  EXPECT_EQ(Money::fromVariant(QVariant(qint64(42))).raw(), 420000);
  EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
  // Exponent text is accepted from a database value, although Money::parse refuses it as
  // malformed.
  EXPECT_EQ(Money::fromVariant(QVariant(QString("1e-04"))).raw(), 1);
}

// Ten additions of raw 1000 give exactly 10000. The same loop over doubles ends just below 1.
TEST(Money, AddsExactly) {
  Money sum;
  for (int i = 0; i < 10; ++i) sum += *Money::parse("0.1");
  EXPECT_EQ(sum, Money::fromInt(1));
  EXPECT_EQ((Money::fromInt(5) - *Money::parse("5.0001")).toPlainString(), "-0.0001");
}

// The two rules differ only on an exact half whose lower neighbour is even. 2.345 to two decimals
// is 234.5 steps: away from zero gives 235, to even gives 234. 2.355 is 235.5 steps and both give
// 236. Results are compared as plain text, which drops trailing zeros, so 9.995 becomes "10".
TEST(Money, RoundsByNamedRule) {
  struct Case { const char* v; int decimals; const char* away; const char* even; };
  const Case cases[] = {
      {"2.345", 2, "2.35", "2.34"},  {"2.355", 2, "2.36", "2.36"},  {"-2.345", 2, "-2.35", "-2.34"},
      {"0.125", 2, "0.13", "0.12"},  {"2.5", 0, "3", "2"},          {"3.5", 0, "4", "4"},
      {"-2.5", 0, "-3", "-2"},       {"0.05", 1, "0.1", "0"},       {"1.2349", 2, "1.23", "1.23"},
      {"1.2351", 2, "1.24", "1.24"}, {"0.0001", 3, "0", "0"},       {"9.995", 2, "10", "10"},
  };
  for (const Case& c : cases) {
    const Money m = *Money::parse(c.v);
    EXPECT_EQ(m.rounded(c.decimals, Rounding::HalfAwayFromZero).toPlainString(), c.away) << c.v;
    EXPECT_EQ(m.rounded(c.decimals, Rounding::HalfToEven).toPlainString(), c.even) << c.v;
  }
}

// The one exact rounding every amount, ratio and price text goes through:
// signs of both operands, halves by each rule, and operands as wide as the
// 128-bit arithmetic allows (2r against d would overflow there).
TEST(Money, RoundedQuotientIsExactForEverySignHalfAndWidth) {
  const __int128 p126 = __int128(1) << 126;
  // Built from two halves because shifting 1 by 127 places does not fit the signed type. The sum
  // itself stays just inside it.
  const __int128 max128 = p126 + (p126 - 1);  // 2^127 − 1
  struct Case { __int128 n, d, away, even; };
  const Case cases[] = {
      {7, 2, 4, 4},        {5, 2, 3, 2},         {-5, 2, -3, -2},     {5, -2, -3, -2},     {-5, -2, 3, 2},
      {-1, 2, -1, 0},      {1, 2, 1, 0},         {7, 3, 2, 2},        {8, 3, 3, 3},        {-8, 3, -3, -3},
      {0, 5, 0, 0},        {1, 3, 0, 0},         {25, 10, 3, 2},      {35, 10, 4, 4},      {-25, -10, 3, 2},
      {5 * (p126 / 4), p126, 1, 1},               {3 * (p126 / 2), p126, 2, 2},
      {max128, 2, p126, p126},                    {-max128, 2, -p126, -p126},
      {p126, max128, 1, 1},                       // just above a half: r = 2^126, d − r = 2^126 − 1
      {p126 - 1, max128, 0, 0},                   // just below
      {__int128(kMax) * 10000 + 5000, 10000, __int128(kMax) + 1, __int128(kMax) + 1},  // beyond an amount: no range here
  };
  for (const Case& c : cases) {
    // Compared with == inside EXPECT_TRUE, with operands cast to double for the message because
    // standard streams have no inserter for __int128. Wide operands therefore print only
    // approximately.
    EXPECT_TRUE(Money::roundedQuotient(c.n, c.d, Rounding::HalfAwayFromZero) == c.away)
        << double(c.n) << " / " << double(c.d);
    EXPECT_TRUE(Money::roundedQuotient(c.n, c.d, Rounding::HalfToEven) == c.even) << double(c.n) << " / " << double(c.d);
    // roundedDivide is the same rounding within an amount's range and refuses beyond it.
    if (c.away <= kMax && c.away >= -kMax) {
      EXPECT_TRUE(roundedDivide(c.n, c.d, Rounding::HalfAwayFromZero) == c.away) << double(c.n) << " / " << double(c.d);
    } else {
      // Reached by the rows whose quotient is 2^126, -2^126 or kMax + 1: valid for
      // roundedQuotient, too wide for an amount.
      EXPECT_THROW(roundedDivide(c.n, c.d, Rounding::HalfAwayFromZero), std::out_of_range) << double(c.n);
    }
  }
  EXPECT_THROW(Money::roundedQuotient(1, 0, Rounding::HalfAwayFromZero), std::domain_error);
  // -max128 - 1 is the 128-bit minimum, whose magnitude has no positive counterpart in the type.
  // It is refused as numerator and, on the next line, as denominator.
  EXPECT_THROW(Money::roundedQuotient(-max128 - 1, 3, Rounding::HalfAwayFromZero), std::out_of_range);
  EXPECT_THROW(Money::roundedQuotient(3, -max128 - 1, Rounding::HalfAwayFromZero), std::out_of_range);
  EXPECT_THROW(roundedDivide(-__int128(kMax) * 2, 1, Rounding::HalfToEven), std::out_of_range);
}

TEST(Money, MultipliesAndDividesWithRounding) {
  const Money area = *Money::parse("123.45");
  const Money price = *Money::parse("88.8888");
  EXPECT_EQ(area.mul(price).toString4(), "10973.3224");  // 10973.32236 rounded
  EXPECT_EQ(Money::fromInt(100).div(Money::fromInt(3)).toString4(), "33.3333");
  EXPECT_EQ(Money::fromInt(2).div(Money::fromInt(3)).toString4(), "0.6667");
  // 5 / 2 is 2.5 raw units, so the half falls on the last decimal an amount can hold and the rule
  // alone decides between 2 and 3.
  EXPECT_EQ(Money::fromRaw(5).div(2, Rounding::HalfToEven).raw(), 2);
  EXPECT_EQ(Money::fromRaw(5).div(2, Rounding::HalfAwayFromZero).raw(), 3);
  EXPECT_THROW(Money::fromInt(1).div(Money()), std::domain_error);
  // VAT of a tax-inclusive amount: rate * amount / (1 + rate), to 2 decimals.
  const Money amount = *Money::parse("1000");
  const Money rate = *Money::parse("0.09");
  // Multiplying before dividing matters, since each step rounds to four decimals. 0.09 * 1000 is
  // 90, and 90 / 1.09 gives 82.5688, shown as 82.57. Dividing first would give 0.0826 and then
  // 82.60.
  EXPECT_EQ(rate.mul(amount).div(Money::fromInt(1) + rate).rounded(2).toString2(), "82.57");
}

// A negative amount that rounds to zero loses its sign: -0.004 prints "0.00", while -0.005 is a
// half, moves away from zero and prints "-0.01".
TEST(Money, Formats) {
  EXPECT_EQ(Money::parse("0")->toString2(), "0.00");
  EXPECT_EQ(Money::parse("-0.004")->toString2(), "0.00");
  EXPECT_EQ(Money::parse("-0.005")->toString2(), "-0.01");
  EXPECT_EQ(Money::parse("1234567.895")->toString2(), "1234567.90");
  EXPECT_EQ(Money::parse("3.1")->toString4(), "3.1000");
  EXPECT_EQ(Money::parse("3.10")->toPlainString(), "3.1");
  EXPECT_EQ(Money::parse("-12")->toPlainString(), "-12");
  EXPECT_EQ(Money::parse("12.5")->toString(0), "13");
}

TEST(Money, ArithmeticAtTheLimitsThrowsInsteadOfWrapping) {
  const Money max = Money::max(), min = Money::min(), one = Money::fromRaw(1);
  const Money half = *Money::parse("500000000000000.00");
  struct Case {
    const char* name;
    // Held as a callable so that the operation runs inside the loop's try block. Evaluated while
    // the table is built, the first overflow would end the test before any row was checked.
    std::function<Money()> op;
    std::optional<std::int64_t> raw;  // nullopt: throws out_of_range
  };
  // Two different checks are exercised. max + 0.0001 overflows 64 bits, but 0.0001 times INT64_MIN
  // does not: the product fits and is refused only because it lies below -kMaxRaw. fromRaw makes
  // no range check, which is how the rows below min get their operand. half + half would need raw
  // 10^19, above the limit of about 9.22 * 10^18.
  const Case cases[] = {
      {"max + 0", [&] { return max + Money(); }, kMax},
      {"max + 0.0001", [&] { return max + one; }, std::nullopt},
      {"min - 0.0001", [&] { return min - one; }, std::nullopt},
      {"min + max", [&] { return min + max; }, 0},
      {"max - max", [&] { return max - max; }, 0},
      {"max - min", [&] { return max - min; }, std::nullopt},
      {"min - max", [&] { return min - max; }, std::nullopt},
      {"two halves of a receipt line", [&] { return half + half; }, std::nullopt},
      {"-max - 0.0001", [&] { return -max - one; }, std::nullopt},
      {"-min", [&] { return -min; }, kMax},
      {"negating the raw value below min", [&] { return -Money::fromRaw(INT64_MIN); }, std::nullopt},
      {"abs of the raw value below min", [&] { return Money::fromRaw(INT64_MIN).abs(); }, std::nullopt},
      {"+= past max", [&] { Money m = max; m += one; return m; }, std::nullopt},
      {"-= past min", [&] { Money m = min; m -= one; return m; }, std::nullopt},
      {"+= inside", [&] { Money m = max; m += -one; return m; }, kMax - 1},
      {"mul by count", [&] { return half.mul(std::int64_t(1)); }, half.raw()},
      {"mul by count past max", [&] { return half.mul(std::int64_t(2)); }, std::nullopt},
      {"mul by -1 of min", [&] { return min.mul(std::int64_t(-1)); }, kMax},
      {"mul by a large count", [&] { return one.mul(INT64_MAX); }, kMax},
      {"mul by INT64_MIN", [&] { return one.mul(INT64_MIN); }, std::nullopt},
      {"mul by amount past max", [&] { return half.mul(Money::fromInt(2)); }, std::nullopt},
      {"mul by amount inside", [&] { return max.mul(Money::fromInt(1)); }, kMax},
      {"mul of two large amounts", [&] { return max.mul(max); }, std::nullopt},
      {"div by a small amount", [&] { return max.div(*Money::parse("0.5")); }, std::nullopt},
      {"div by count", [&] { return max.div(std::int64_t(-1)); }, -kMax},
      {"rounding max up to whole units", [&] { return max.rounded(0); }, std::nullopt},
      {"rounding max to cents", [&] { return max.rounded(2); }, 9223372036854775800LL},
      {"rounding min down to whole units", [&] { return min.rounded(0); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tests whether a value is present, not what it is, so rows that expect 0 still take this
    // branch.
    if (c.raw) {
      EXPECT_EQ(c.op().raw(), *c.raw);
    } else {
      try {
        c.op();
        ADD_FAILURE() << "no error";
      } catch (const std::out_of_range& e) {
        // Compares the characters with a literal rather than with Money::kOutOfRange, so changing
        // that message means changing it here too.
        EXPECT_STREQ(e.what(), "金额超出可表示的范围");
      }
    }
  }
  // Shown, an amount at the limit never throws.
  EXPECT_EQ(max.toString2(), "922337203685477.58");
  // max.rounded(0) throws in the table above, yet the text for the same rounding must come out.
  // Formatting therefore cannot build its result as an amount first.
  EXPECT_EQ(max.toString(0), "922337203685478");
  EXPECT_EQ(min.toString(0), "-922337203685478");
  EXPECT_EQ(min.toPlainString(), "-922337203685477.5807");
  EXPECT_THROW(roundedDivide(__int128(kMax) * 3, 2, Rounding::HalfAwayFromZero), std::out_of_range);
  EXPECT_EQ(Money::fromWide(-__int128(kMax)), min);
  EXPECT_THROW(Money::fromWide(__int128(kMax) + 1), std::out_of_range);
  // -kMax - 1 still fits in 64 bits, so a mere check that the narrowing succeeds would let it
  // through and break the symmetric range.
  EXPECT_THROW(Money::fromWide(-__int128(kMax) - 1), std::out_of_range);
}

// ---- decimals finer than an amount ----------------------------------------------

namespace {
// Reads text as a count of 10^-10 units. It uses EXPECT because ASSERT needs a function returning
// void, and falls back to 0 so that a refused text is reported without also throwing.
__int128 tenDecimals(const char* text) {
  const auto n = decimal::parse(QString::fromUtf8(text), 10);
  EXPECT_TRUE(n.has_value()) << text;
  return n.value_or(0);
}
}  // namespace

// Parsing and writing back must agree to the last digit, including 999999999999999999.9999999999,
// whose count has 28 digits and needs the 128-bit type. 0.00000000005 is half of the smallest unit
// and rounds up to one.
TEST(Decimal, ParsesAndWritesTenDecimalsExactly) {
  struct Case {
    const char* text;
    const char* ten;
  };
  const Case cases[] = {
      {"917.4770642202", "917.4770642202"},
      {"-0.5", "-0.5000000000"},
      {"3", "3.0000000000"},
      // Seventeen significant digits, which no double holds.
      {"1092537.9557522124", "1092537.9557522124"},
      {"0.00000000005", "0.0000000001"},
      {"-0.00000000005", "-0.0000000001"},
      {"0.000000000049999", "0.0000000000"},
      {"999999999999999999.9999999999", "999999999999999999.9999999999"},
      {"1,234.5", "1234.5000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal::text(tenDecimals(c.text), 10), c.ten) << c.text;
  // The long number has nineteen whole digits, one more than kWholeDigits allows.
  for (const char* bad : {"", "1e-5", "1.2.3", "１２", "1000000000000000000", "abc"})
    EXPECT_FALSE(decimal::parse(QString::fromUtf8(bad), 10).has_value()) << bad;
  // Money's own parse is the same reading at four decimals.
  EXPECT_EQ(decimal::parse("922337203685477.58075", 4).value(), __int128(Money::kMaxRaw) + 1);
  // The wide parser returns kMaxRaw + 1 for this text, and the refusal comes from the narrower
  // range of an amount.
  EXPECT_FALSE(Money::parse("922337203685477.58075").has_value());
}

// Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and a
// trailing unit is ignored. "元12" gives 0 because its digits are not at the start, which makes it
// indistinguishable from a cell holding zero.
TEST(Decimal, LeadingNumberOfACell) {
  struct Case {
    const char* text;
    const char* ten;
  };
  const Case cases[] = {
      {"  917.4770642202元", "917.4770642202"},
      {"-3.5abc", "-3.5000000000"},
      {"", "0.0000000000"},
      {"元12", "0.0000000000"},
      {"+.5", "0.5000000000"},
      {"7.", "7.0000000000"},
      {"-", "0.0000000000"},
      {"1.2.3", "1.2000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decimal::text(decimal::leading(QString::fromUtf8(c.text), 10), 10), c.ten) << c.text;
  EXPECT_THROW(decimal::leading("12345678901234567890", 10), std::out_of_range);
}

TEST(Decimal, ReadsDatabaseValuesAsTheDecimalTheyWereWrittenFrom) {
  // Turns nullopt into the word "null", so a missing value cannot be confused with a zero, which
  // prints as "0.0000000000".
  auto ten = [](const QVariant& v) {
    const auto n = decimal::fromVariant(v, 10);
    return n ? decimal::text(*n, 10) : QString("null");
  };
  EXPECT_EQ(ten(QVariant("1092537.9557522124")), "1092537.9557522124");  // NUMERIC text
  EXPECT_EQ(ten(QVariant(917.4770642202)), "917.4770642202");            // a REAL
  EXPECT_EQ(ten(QVariant(99999.1234567891)), "99999.1234567891");
  EXPECT_EQ(ten(QVariant(qlonglong(12))), "12.0000000000");
  // Exponent text is accepted on this path, while decimal::parse refuses "1e-5".
  EXPECT_EQ(ten(QVariant("1e-05")), "0.0000100000");
  // Null stays distinct here, unlike Money::fromVariant, which turns it into zero. The next line
  // checks a null that carries a string type.
  EXPECT_EQ(ten(QVariant()), "null");
  EXPECT_EQ(ten(QVariant(QMetaType::fromType<QString>())), "null");
  EXPECT_EQ(ten(QVariant("abc")), "null");
}

// Leading zeros do not count as digits: 1825 / 1200000 keeps fifteen digits after "0.00". Rounding
// can carry into a new place, as 9.99995 to five digits becomes "10". When fewer digits are asked
// for than the whole part has, the rest are filled with zeros, so 123456789 to three digits is
// "123000000".
TEST(Decimal, SignificantDigitsOfAQuotient) {
  struct Case {
    __int128 n, d;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {73000, 12, 15, "6083.33333333333"},
      // What a double product gives as 95531500.6376666.
      {__int128(598628) * 52466 * 365, 120000, 15, "95531500.6376667"},
      // Far below one: plain text, never an exponent.
      {__int128(5) * 1 * 365, __int128(12) * 10 * 10000, 15, "0.00152083333333333"},
      {365, __int128(12) * 10000000000LL * 1000, 15, "0.00000000000304166666666667"},
      {-2, 3, 3, "-0.667"},
      {0, 7, 15, "0"},
      {12, 1, 15, "12"},
      {125, 100, 2, "1.3"},
      {999995, 100000, 5, "10"},
      {123456789, 1, 3, "123000000"},
      {18, -4, 15, "-4.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal::significant(c.n, c.d, c.digits), c.text) << c.text;
  EXPECT_THROW(decimal::significant(1, 0, 15), std::domain_error);
}
