/*
 * Checks the text, reply, request and log helpers of the e-invoice code, then the rules for lone
 * special lines and lease months, and last the functions that file receipt books and construction
 * data. The first tests are tables of inputs with exact results and pass no database. The later
 * ones share a fixture that gives each test its own TestDatabase, and they compare the returned
 * bool with the rows left behind. One of them runs two connections against each other to show that
 * a book is filed once.
 */
#include "tests/support/books_check.h"
#include "invoicing/einvoice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <array>
#include <atomic>
#include <thread>

#include "invoicing/receipt_books.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

using namespace invoicing;

// The two helpers part ways on inner blanks: "12 34 56" stays as it is when cleaned and becomes
// "123456" when squeezed. Both drop CR and LF wherever they stand.
TEST(EInvoiceTexts, CleanedAndSqueezed) {
  struct Case {
    QString in, cleaned, squeezed;
  } cases[] = {
      {"  星河公司  ", "星河公司", "星河公司"},
      {"星河\r\n公司", "星河公司", "星河公司"},
      {"  星河\r\n 公司\n", "星河 公司", "星河公司"},
      {"A\rB\nC", "ABC", "ABC"},
      {"\r\n  ", "", ""},
      {"12 34 56", "12 34 56", "123456"},
      // Blanks alone are trimmed, before the lone breaks go: a blank before
      // a final line feed, a tab and a full-width space stay.
      {"星河公司 \n", "星河公司 ", "星河公司"},
      {"\t星河公司\t", "\t星河公司\t", "\t星河公司\t"},
      {"\u3000星河公司\u3000 ", "\u3000星河公司\u3000", "\u3000星河公司\u3000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(清理文本(c.in), c.cleaned) << c.in.toStdString();
    EXPECT_EQ(挤压文本(c.in), c.squeezed) << c.in.toStdString();
  }
}

// The code must be the JSON number zero, so 0.0 passes and the string "0" does not. The number
// must be a string with something in it besides blanks and no line break, and text after the
// closing brace voids the whole reply.
TEST(EInvoiceReplies, NumberTakenOnlyFromAnAcceptedReplyThatCarriesOne) {
  struct Case {
    const char* reply;
    std::optional<QString> number;
  } cases[] = {
      {R"({"code":0,"orderNum":"PC20260001"})", QString("PC20260001")},
      {R"(  {"code" : 0 , "orderNum" : "PC7", "msg":"ok"} )", QString("PC7")},
      {R"({"code":0.0,"orderNum":"PC8"})", QString("PC8")},
      {R"({"code":0,"orderNum":"P\"C\\9"})", QString("P\"C\\9")},
      // refused or without a number: nothing may be recorded
      {R"({"code":10,"msg":"系统繁忙:0"})", std::nullopt},
      {R"({"code":1,"orderNum":"PC1"})", std::nullopt},
      {R"({"code":"0","orderNum":"PC1"})", std::nullopt},
      {R"({"code":0})", std::nullopt},
      {R"({"code":0,"orderNum":""})", std::nullopt},
      {R"({"code":0,"orderNum":"   "})", std::nullopt},
      {R"({"code":0,"orderNum":12345})", std::nullopt},
      {R"({"code":0,"orderNum":{"no":"PC1"}})", std::nullopt},
      {R"({"code":0,"orderNum":"PC\nX"})", std::nullopt},
      {R"({"code":0,"orderNum":"PC1"} trailing)", std::nullopt},
      {"ok:0:PC1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PC小票号码(QString::fromUtf8(c.reply)), c.number) << c.reply;
  // A number longer than a receipt number can be is refused, not cut.
  const QString longest(k票据编号长度, QLatin1Char('9'));
  // The limit is inclusive: a number of exactly k票据编号长度 digits is taken, and the next reply, with
  // a 1 appended, yields nothing.
  EXPECT_EQ(PC小票号码(R"({"code":0,"orderNum":")" + longest + R"("})"), longest);
  EXPECT_EQ(PC小票号码(R"({"code":0,"orderNum":")" + longest + R"(1"})"), std::nullopt);
}

// Position counts as well as value. A reply with "msg" before "code":0 fails, and so does a
// message that merely contains a zero, such as "原因:0001" after code 2.
TEST(EInvoiceReplies, RequestAcceptedOnlyWhenTheFirstValueIsZero) {
  struct Case {
    const char* reply;
    bool ok;
  } cases[] = {
      {R"({"code":0,"msg":"开票成功"})", true},
      {"{\"code\":0,\r\n\"msg\":\"ok\"}", true},
      {R"({"code":0})", true},
      {R"({"code":20,"msg":"0"})", false},
      {R"({"code":2,"msg":"原因:0001"})", false},
      {R"({"msg":"x","code":0})", false},
      {R"({})", false},
      {"success:0", false},
      {"<html>500:0</html>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(回复成功(QString::fromUtf8(c.reply)), c.ok) << c.reply;
}

// Traces both kinds of cleaning into one body: the title loses its CR LF and leading blanks but
// keeps inner characters, which JSON then escapes, while the tax number is squeezed from "
// 9133\r\n0100 " to 91330100.
TEST(EInvoiceRequest, BodyHasTheSevenKeysInOrderWithEscapedValues) {
  const 全电发票请求 r = 全电发票请求内容("PC1", "  星河\"公司\\\r\n一部 \n", " 9133\r\n0100 ", "C-1", false, "单位", true);
  EXPECT_EQ(全电发票请求体(r),
            // The blank before the last line feed is no end blank when the
            // blanks are trimmed: it stays.
            QString::fromUtf8(R"({"orderNum":"PC1","title":"星河\"公司\\一部 ","nsrsbh":"91330100","cid":"C-1",)"
                              R"("fplxdm":"01","type":"2","sydw":"1"})"));
}

// Each flag maps on its own: 普票 gives fplxdm "02" and otherwise "01", and 事业单位 gives sydw "1". For
// type, 个人 gives "1", while 单位 and an empty category both give "2".
TEST(EInvoiceRequest, KindAndBuyerFlags) {
  struct Case {
    bool 普票;
    QString 类别;
    bool 事业单位;
    QString fplxdm, type, sydw;
  } cases[] = {
      {true, "个人", false, "02", "1", "0"},
      {false, "个人", true, "01", "1", "1"},
      {false, "单位", false, "01", "2", "0"},
      {true, "", true, "02", "2", "1"},
  };
  for (const Case& c : cases) {
    const 全电发票请求 r = 全电发票请求内容("N", "名", "税", "C", c.普票, c.类别, c.事业单位);
    EXPECT_EQ(r.fplxdm, c.fplxdm);
    EXPECT_EQ(r.type, c.type);
    EXPECT_EQ(r.sydw, c.sydw);
  }
  // The id is percent-encoded because a raw & or = in a form body would end the value or start
  // another key.
  EXPECT_EQ(PC小票请求体("a b&c=d"), "cid=a%20b%26c%3Dd");
  EXPECT_EQ(PC小票请求体(""), "cid=");
}

// The file name carries the time to the second, here 20260203040506, so two logs of one kind
// within a second share a path and the later text replaces the earlier.
TEST(EInvoiceLogs, SameSecondReplacesAndTheClientIdIsMasked) {
  const QDateTime when(QDate(2026, 2, 3), QTime(4, 5, 6));
  const QString first = 写电子发票日志("全电发票请求失败", "first reply", when);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(first.endsWith("全电发票请求失败20260203040506.Log"));
  // The last argument lists texts that must not reach the disk; the rest of the message is kept
  // around them.
  const QString second = 写电子发票日志("全电发票请求失败", "unknown client SECRET-CID", when, {"SECRET-CID"});
  EXPECT_EQ(first, second);
  QFile f(second);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  f.close();
  EXPECT_FALSE(text.contains("first reply"));
  EXPECT_FALSE(text.contains("SECRET-CID"));
  EXPECT_TRUE(text.startsWith("unknown client ")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("\r\n"));
  QFile::remove(second);
}

// The cases fit one rule: a code fails when it is in the list and the list has more than one line,
// even if the other line is empty. {"03"} passes, {"06", "03"} fails for "03", and {"", "02"}
// passes for "06", which it does not hold.
TEST(SpecialConstraints, LoneLineRule) {
  struct Case {
    QStringList codes;
    QString code;
    bool ok;
  } cases[] = {
      {{}, "06", true},
      {{"06"}, "06", true},
      {{"", "02"}, "06", true},
      {{"06", ""}, "06", false},
      {{"06", "06"}, "06", false},
      {{"03", "03"}, "03", false},
      {{"03"}, "03", true},
      {{"06", "03"}, "03", false},
  };
  for (const Case& c : cases) EXPECT_EQ(特定约束检查(c.codes, c.code), c.ok) << c.codes.join(",").toStdString();
  EXPECT_EQ(特定约束行数({"06", "03", "06"}, "06"), 2);
}

// The period runs from the first day of the first month to the last day of the last one, so
// February ends on the 29th in 2024 and on the 28th in 2025. Without a readable month it is the
// month of the day passed in.
TEST(SpecialConstraints, LeasePeriodFromTheChosenMonths) {
  const QDate today(2026, 5, 17);
  struct Case {
    QString months;
    QDate from, to;
  } cases[] = {
      {"202402,202403,202404", QDate(2024, 2, 1), QDate(2024, 4, 30)},
      {"202312,202401,202402", QDate(2023, 12, 1), QDate(2024, 2, 29)},
      {"202502", QDate(2025, 2, 1), QDate(2025, 2, 28)},
      {"", QDate(2026, 5, 1), QDate(2026, 5, 31)},
      {"abc", QDate(2026, 5, 1), QDate(2026, 5, 31)},
  };
  for (const Case& c : cases) {
    const auto [from, to] = 租赁期间(c.months, today);
    EXPECT_EQ(from, c.from) << c.months.toStdString();
    EXPECT_EQ(to, c.to) << c.months.toStdString();
  }
}

namespace {
// GoogleTest builds a new fixture object for each test, so no rows carry over from one test to the
// next.
struct ReceiptBooks : ::testing::Test {
  TestDatabase t;
  qint64 count(const QString& sql, const QVariantList& p = {}) { return t.db().scalar(sql, p).toLongLong(); }
};
}  // namespace

// The return value tells whether this call made the row. Later calls with another type or date
// return false and leave the first type and date standing.
TEST_F(ReceiptBooks, CreatedOnceAndAnExistingBookKeepsItsType) {
  EXPECT_TRUE(创建票据入库单(t.db(), "PC小票", "PC", QDate(2026, 3, 1)));
  EXPECT_FALSE(创建票据入库单(t.db(), "PC小票", "PC", QDate(2026, 3, 2)));
  EXPECT_FALSE(创建票据入库单(t.db(), "PC小票", "XX", QDate(2026, 3, 3)));
  Query q = t.db().query("SELECT 票据类型编号, 入库时间 FROM 票据入库单 WHERE 入库单编号 = 'PC小票'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("票据类型编号"), "PC");
  EXPECT_EQ(q.date("入库时间"), QDate(2026, 3, 1));
  EXPECT_FALSE(q.next());
}

TEST_F(ReceiptBooks, TwoWorkstationsCreatingTheSameBookGetOneRow) {
  constexpr int kRounds = 12;
  std::array<std::atomic<int>, kRounds> arrived{};
  std::atomic<int> created{0};
  QMutex lock;
  QStringList errors;
  errors << 同时运行(t.connection(), {"a", "b"}, [&](const Database& db, const QString&) {
    for (int i = 0; i < kRounds; ++i) {
      // Each side announces the round and then waits for the other, so the two inserts meet. The
      // five-second bound keeps one side from waiting forever if the other has stopped.
      arrived[size_t(i)]++;
      QElapsedTimer clock;
      clock.start();
      while (arrived[size_t(i)].load() < 2 && clock.elapsed() < 5000) std::this_thread::yield();
      try {
        Transaction tx(db);
        if (创建票据入库单(db, QString("B%1").arg(i), "PC", QDate(2026, 3, 1))) created++;
        tx.commit();
      } catch (const DbError& e) {
        // Both threads append to the one list, which is not made for concurrent writes.
        QMutexLocker l(&lock);
        errors << e.description();
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // One success per round: a lower count would mean both sides lost a round, a higher one that
  // both claimed the same book.
  EXPECT_EQ(created.load(), kRounds);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单"), kRounds);
  EXPECT_BOOKS_BALANCE(t.db());
}

// The receipt number alone decides: N1 under a second book is refused and the first project name
// stays. Texts left empty are stored as NULL, while the cross-city flag is stored as Y or N.
TEST_F(ReceiptBooks, ConstructionRowOncePerReceiptNumberWhateverTheBook) {
  建筑服务信息 b;
  b.建筑服务发生地 = "晴廊市";
  b.建筑项目名称 = "一期";
  b.跨地市 = true;
  EXPECT_TRUE(记录建筑服务(t.db(), "PC小票", "N1", b));
  b.建筑项目名称 = "二期";
  EXPECT_FALSE(记录建筑服务(t.db(), "全电发票", "N1", b));
  EXPECT_TRUE(记录建筑服务(t.db(), "PC小票", "N2", 建筑服务信息{}));
  Query q = t.db().query("SELECT 入库单编号, 建筑项目名称, 跨地市标志, 土地增值税项目编号 FROM 票据建筑服务 ORDER BY 票据编号");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("入库单编号"), "PC小票");
  EXPECT_EQ(q.text("建筑项目名称"), "一期");
  EXPECT_EQ(q.text("跨地市标志"), "Y");
  EXPECT_TRUE(q.isNull("土地增值税项目编号"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("跨地市标志"), "N");
  EXPECT_TRUE(q.isNull("建筑项目名称"));
}
