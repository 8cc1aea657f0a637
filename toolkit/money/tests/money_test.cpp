#include <gtest/gtest.h>

#include "toolkit/money/money.h"

TEST(Money, ParsesText) {
  struct Case { const char* text; std::int64_t raw; };
  const Case cases[] = {
      {"0", 0}, {"12", 120000}, {"-0.5", -5000}, {"+3.25", 32500}, {"1,234.5678", 12345678},
      {" 7.1 ", 71000}, {".5", 5000}, {"5.", 50000}, {"0.00005", 1}, {"0.00004", 0},
      {"-0.00005", -1}, {"123456789012.3456", 1234567890123456LL},
      {"1.99999", 20000},
  };
  for (const Case& c : cases) {
    auto m = Money::parse(QString::fromUtf8(c.text));
    ASSERT_TRUE(m.has_value()) << c.text;
    EXPECT_EQ(m->raw(), c.raw) << c.text;
  }
}

TEST(Money, RejectsMalformedText) {
  for (const char* bad : {"", "abc", "1.2.3", "--1", "1e5", "12a", ".", "-", "1234567890123456"}) {
    EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
    EXPECT_TRUE(Money::parseOrZero(QString::fromUtf8(bad)).isZero()) << bad;
  }
}

TEST(Money, ReadsDatabaseValues) {
  EXPECT_EQ(Money::fromVariant(QVariant(QString("123.4500"))).raw(), 1234500);
  EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)).raw(), 3000);  // 0.30000000000000004
  EXPECT_EQ(Money::fromVariant(QVariant(2.675)).raw(), 26750);
  EXPECT_EQ(Money::fromVariant(QVariant(qint64(42))).raw(), 420000);
  EXPECT_EQ(Money::fromVariant(QVariant()).raw(), 0);
  EXPECT_EQ(Money::fromVariant(QVariant(QString("1e-04"))).raw(), 1);
}

TEST(Money, AddsExactly) {
  Money sum;
  for (int i = 0; i < 10; ++i) sum += *Money::parse("0.1");
  EXPECT_EQ(sum, Money::fromInt(1));
  EXPECT_EQ((Money::fromInt(5) - *Money::parse("5.0001")).toPlainString(), "-0.0001");
}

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

TEST(Money, MultipliesAndDividesWithRounding) {
  const Money area = *Money::parse("123.45");
  const Money price = *Money::parse("88.8888");
  EXPECT_EQ(area.mul(price).toString4(), "10973.3224");  // 10973.32236 rounded
  EXPECT_EQ(Money::fromInt(100).div(Money::fromInt(3)).toString4(), "33.3333");
  EXPECT_EQ(Money::fromInt(2).div(Money::fromInt(3)).toString4(), "0.6667");
  EXPECT_EQ(Money::fromRaw(5).div(2, Rounding::HalfToEven).raw(), 2);
  EXPECT_EQ(Money::fromRaw(5).div(2, Rounding::HalfAwayFromZero).raw(), 3);
  EXPECT_THROW(Money::fromInt(1).div(Money()), std::domain_error);
  // VAT of a tax-inclusive amount: rate * amount / (1 + rate), to 2 decimals.
  const Money amount = *Money::parse("1000");
  const Money rate = *Money::parse("0.09");
  EXPECT_EQ(rate.mul(amount).div(Money::fromInt(1) + rate).rounded(2).toString2(), "82.57");
}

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
