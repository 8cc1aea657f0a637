// The texts and amounts of receipt lines: the number a cell begins with,
// months written as ranges (front desk and printer), summaries broken into
// printed lines, a line's amounts, the fixed-value tax and the preselected
// receipt type.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "collection/receipt_lines.h"
#include "invoicing/model_text.h"
#include "toolkit/settings/settings.h"

using namespace collection;

namespace {

TEST(LeadingNumber, ReadsTheNumberACellBeginsWith) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"12", "12.0000"},      {"12abc", "12.0000"},   {" 1 2.5元", "12.5000"}, {"元12", "0.0000"},
      {"", "0.0000"},         {"-3.25", "-3.2500"},   {"0.09", "0.0900"},      {"1.2.3", "1.2000"},
      {".5", "0.5000"},       {"5.", "5.0000"},       {"-", "0.0000"},         {"abc", "0.0000"},
      {"99999999999999999999", "0.0000"}};
  for (const auto& [text, want] : cases)
    EXPECT_EQ(前导数值(QString::fromUtf8(text)).toString4(), want) << text;
}

struct RangeCase {
  const char* months;
  const char* frontDesk;
  const char* printer;
};

TEST(PeriodRanges, FrontDeskAndPrinterPieces) {
  const std::vector<RangeCase> cases = {
      {"202401", "202401", "202401-202401"},
      {"202301,202302,202303", "202301-202303", "202301-202303"},
      {"202301,202303", "202301,202303", "202301-202301,202303-202303"},
      {"202301,202302,202304", "202301-202302,202304", "202301-202302,202304-202304"},
      {"202311,202312,202401", "202311-202401", "202311-202401"},
      {"202301,202301,202302", "202301-202302", "202301-202301,202301-202302"},
      {"202301,202301", "202301", "202301-202301,202301-202301"},
      {"202303,202302", "202303,202302", "202303-202303,202302-202302"},
      {"202301,202302,X", "202301,202302,X", "202301,202302,X"},
      {"202313,202401", "202313,202401", "202313,202401-202401"},
      {"202300,202301,202302", "202300,202301-202302", "202300,202301-202302"},
      {"202301-202303,202305", "202301-202303,202305", "202301-202303,202305-202305"},
      {"202401,202402,202403,202406", "202401-202403,202406", "202401-202403,202406-202406"},
  };
  for (const RangeCase& c : cases) {
    const QStringList months = QString(c.months).split(',');
    EXPECT_EQ(年月摘要(months, 年月写法::前台), c.frontDesk) << c.months;
    EXPECT_EQ(年月摘要(months, 年月写法::打印), c.printer) << c.months;
  }
}

TEST(PeriodRanges, LineSummaryOfTheTickedMonths) {
  EXPECT_EQ(行摘要({}), "");
  EXPECT_EQ(行摘要({"202405"}), "202405");
  EXPECT_EQ(行摘要({"202405", "202406", "202408"}), "202405-202406,202408");
}

TEST(PeriodRanges, RunStartMovesToTheRunsLastElement) {
  const QStringList months = {"202301", "202302", "202305", "X"};
  int i = 0;
  EXPECT_EQ(年月简化处理(i, months, 年月写法::前台), "202301-202302");
  EXPECT_EQ(i, 1);
  i = 2;
  EXPECT_EQ(年月简化处理(i, months, 年月写法::前台), "202305");
  EXPECT_EQ(i, 2);  // stopped by the element that is no month
  i = 3;
  EXPECT_EQ(年月简化处理(i, months, 年月写法::打印), "X");
  EXPECT_EQ(i, 3);
}

TEST(PrintedSummary, BreaksIntoLinesNoWiderThanTheBox) {
  auto width = [](const QString& s) { return int(s.size()) * 10; };
  // Collapsed the printer's way, then 13 characters of 10 per line.
  EXPECT_EQ(规格型号处理("202301,202302,202303,202305", 130, width),
            QStringList({"202301-202303", ",202305-20230", "5"}));
  // One element is not collapsed.
  EXPECT_EQ(规格型号处理("ABCDEFG", 30, width), QStringList({"ABC", "DEF", "G"}));
  // A character wider than the box still makes a line of its own.
  EXPECT_EQ(规格型号处理("AB", 5, width), QStringList({"A", "B"}));
  EXPECT_TRUE(规格型号处理("", 50, width).isEmpty());
  const QString long30 = QString(30, 'x');
  const QStringList three = 规格型号处理(long30, 100, width);
  ASSERT_EQ(three.size(), 3);
  for (const QString& l : three) EXPECT_LE(width(l), 100);
  EXPECT_EQ(three.join(""), long30);
}

// A tax-control invoice line's 规格型号 text: runs of numbers shortened to
// their first part and the last two characters of their last, a step of
// 13 continuing a run, at most 40 wide.
TEST(InvoiceModelText, RunsOfNumbersAreShortened) {
  const std::pair<const char*, const char*> cases[] = {
      {"101,102,103,104,105,106,107,108,109,110,111,115", "101-11,115"},
      {"100,101,114,115,116,117,118,119,120,121,122,130", "100-22,130"},
      {"200,205,206,207,208,209,210,211,212,213,214", "200,205-14"},
      {"300,299,298,297,296,295,294,293,292,291,290,289", "300-89"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(invoicing::规格型号处理(QString::fromUtf8(in)), out) << in;
}

// The 40-byte measure (a Chinese character counts two), a text without
// commas, a list of months across a year end, and a result cut to 40.
TEST(InvoiceModelText, WidthsWithoutCommasMonthsAndTheCut) {
  const QString forty = QString(20, QChar(u'租'));
  QStringList tens;
  for (int n = 10; n <= 200; n += 10) tens << QString::number(n);
  const QString apart = tens.join(",");
  const std::pair<QString, QString> cases[] = {
      {forty, forty},                                        // exactly 40 bytes: unchanged
      {forty + u'租', forty},                                // one more: its longest fitting beginning
      {"A" + forty, "A" + QString(19, QChar(u'租'))},        // 41 bytes: the 20th character would make 41
      {QString(41, QChar('x')), QString(40, QChar('x'))},
      {"202301,202302,202303,202304,202305,202306,202307,202308,202309,202310,202311,202312,202401,202402",
       "202301-12,202401-02"},  // December to January starts a new run
      {apart, apart.left(40)},  // no run to shorten: cut to 40 characters
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(invoicing::规格型号处理(in), out) << in.toStdString();
}

TEST(LineAmounts, QuantityPriceAndRate) {
  struct Case {
    const char *q, *p, *r, *amount, *tax, *net, *netPrice;
  };
  const std::vector<Case> cases = {
      {"3", "100", "0.09", "300.00", "24.77", "275.23", "91.7431192661"},
      {"2", "1000.05", "0.09", "2000.10", "165.15", "1834.95", "917.4770642202"},
      {"1", "50", "0", "50.00", "0.00", "50.00", "50.0000000000"},
      {"0", "80", "0.06", "0.00", "0.00", "0.00", "75.4716981132"},
      {"1.5", "10.01", "0.06", "15.02", "0.85", "14.17", "9.4433962264"},
  };
  for (const Case& c : cases) {
    const 行金额 a = 计算行金额(Money::parseOrZero(c.q), Money::parseOrZero(c.p), Money::parseOrZero(c.r));
    EXPECT_EQ(a.金额.toString2(), c.amount) << c.q << " " << c.p;
    EXPECT_EQ(a.税额.toString2(), c.tax) << c.q << " " << c.p;
    EXPECT_EQ(a.不含税金额.toString2(), c.net) << c.q << " " << c.p;
    EXPECT_EQ(a.不含税单价, c.netPrice) << c.q << " " << c.p;
  }
}

TEST(FixedValueTax, PerReceipt) {
  const std::vector<std::tuple<const char*, qint64, const char*>> cases = {
      {"6", 100, "5.66"}, {"9", 100, "8.26"}, {"5", 50, "2.38"}, {"0", 100, "0.00"}, {"13", 10, "1.15"}};
  for (const auto& [rate, face, tax] : cases)
    EXPECT_EQ(定额票税额计算(Money::parseOrZero(rate), face).toString2(), tax) << rate << " " << face;
}

TEST(PreselectedReceiptType, FirstItemOfTheFirstLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath("ZPDYPJLX.INI");
  EXPECT_FALSE(预选票据类型(path).has_value());
  const std::vector<std::pair<QByteArray, QString>> cases = {
      {"03 收据\r\n02 其他", "03 收据"},
      {"  03 收据,1,2\n", "03 收据"},
      {"\t03 收据  ,1\n", "03 收据  "},
      {"03 收据 \r\n", "03 收据 "},
      {"\"晴廊收据, 新版\",x", "晴廊收据, 新版"},
      {"不记录票据信息", "不记录票据信息"},
      {"", ""},
      {textfile::encodeGbk("03 收据\r\n"), "03 收据"},
  };
  for (const auto& [bytes, want] : cases) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    EXPECT_EQ(预选票据类型(path).value_or("<none>"), want) << bytes.toStdString();
  }
}

}  // namespace
