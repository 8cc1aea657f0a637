#include <gtest/gtest.h>

#include "common/amount_in_words.h"
#include "toolkit/db/database.h"

namespace {

struct Case {
  const char* amount;
  const char* expected;
};

// Expected texts worked out digit by digit from the conversion rules.
const Case kCases[] = {
    // Nothing to write.
    {"0", ""},
    {"", ""},
    {"abc", ""},
    {"0.00", ""},
    {"-0", ""},
    {"0.00004", ""},  // rounds to zero
    // Only 角, 分 or smaller: no 圆, no 整, no leading 零.
    {"0.5", "伍角"},
    {"0.05", "伍分"},
    {".01", "壹分"},
    {"0.1234", "壹角贰分叁厘肆毫"},
    {"0.0001", "壹毫"},
    {"0.00005", "壹毫"},  // half a 毫 rounds away from zero
    // Whole amounts and 零 inside a group.
    {"10", "壹拾圆整"},
    {"10.1", "壹拾圆壹角"},
    {"1000.5", "壹仟圆伍角"},
    {"100.05", "壹佰圆零伍分"},
    {"3.07", "叁圆零柒分"},
    {"1005", "壹仟零伍圆整"},
    {"2.00005", "贰圆零壹毫"},
    // 零 between groups, empty 万 and 亿 groups.
    {"10010.01", "壹万零壹拾圆零壹分"},
    {"100100", "壹拾万零壹佰圆整"},
    {"1010101.01", "壹佰零壹万零壹佰零壹圆零壹分"},
    {"200001", "贰拾万零壹圆整"},
    {"1000000", "壹佰万圆整"},
    {"20000000.2", "贰仟万圆贰角"},
    {"100000000", "壹亿圆整"},
    {"100000001", "壹亿零壹圆整"},
    {"100010000", "壹亿零壹万圆整"},
    {"1000000001.5", "壹拾亿零壹圆伍角"},
    {"1000000000000", "壹万亿圆整"},
    // Large values up to the end of the unit table.
    {"123456789012.34", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰圆叁角肆分"},
    {"999999999999999", "玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆整"},
    // Beyond the table: empty.
    {"1000000000000000", ""},
    {"1e15", ""},
    {"1e400", ""},
    // Fifteen significant digits first (…123.456 becomes …123.46), then four decimals.
    {"1234567890123.456", "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁圆肆角陆分"},
    {"999999999999999.9", ""},  // fifteen digits round it up to 10^15
    // More than four decimals: half away from zero.
    {"12.34567", "壹拾贰圆叁角肆分伍厘柒毫"},
    {"0.99995", "壹圆整"},
    {"9.99995", "壹拾圆整"},
    // The sign is dropped.
    {"-12.5", "壹拾贰圆伍角"},
    {"-0.05", "伍分"},
    {" - 3", "叁圆整"},
    {"+5", "伍圆整"},
    // Only the leading number counts; blanks are skipped; exponents are read.
    {"1,234.00", "壹圆整"},
    {"12abc", "壹拾贰圆整"},
    {"  8  ", "捌圆整"},
    {"1 000", "壹仟圆整"},
    {"1e3", "壹仟圆整"},
    {"1.5E2", "壹佰伍拾圆整"},
    {"2e-2", "贰分"},
    {"7e", "柒圆整"},
    {"1.2.3", "壹圆贰角"},
    {"--5", ""},
    {"０", ""},  // a full-width digit is not a number
};

}  // namespace

TEST(AmountInWords, Table) {
  for (const Case& c : kCases) {
    const QString amount = QString::fromUtf8(c.amount);
    EXPECT_EQ(金额大写(amount).toStdString(), c.expected) << "amount \"" << c.amount << "\"";
    EXPECT_EQ(金额大写Var(amount).toStdString(), c.expected) << "amount \"" << c.amount << "\" (Var)";
  }
}

TEST(AmountInWords, VarTakesValuesOfAnyKind) {
  EXPECT_EQ(金额大写Var(QVariant(1234.5)), "壹仟贰佰叁拾肆圆伍角");
  EXPECT_EQ(金额大写Var(QVariant(100)), "壹佰圆整");
  EXPECT_EQ(金额大写Var(QVariant(-7LL)), "柒圆整");
  EXPECT_EQ(金额大写Var(QVariant::fromValue(*Money::parse("100.05"))), "壹佰圆零伍分");
  EXPECT_EQ(金额大写Var(QVariant::fromValue(Money::fromRaw(1))), "壹毫");
  EXPECT_EQ(金额大写Var(QVariant()), "");
  EXPECT_EQ(金额大写Var(QVariant(QMetaType::fromType<QString>())), "");
  // 0.1 + 0.2 as a double is 0.30000000000000004: fifteen digits make it 0.3.
  EXPECT_EQ(金额大写Var(QVariant(0.1 + 0.2)), "叁角");
}
