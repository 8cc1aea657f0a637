/*
 * Checks the number prefixes built from the Temp_Type table and the date checks that refuse dates
 * up to a closing date. A shared fixture fills the session globals for department D01 and points
 * the session connection at the test database, so the overloads that take no connection work too.
 * Two date checks are kept apart: one compares with the session's lock date text, the other reads
 * the department's rows in 封帐. They also fail differently on an unreadable date, the first with a
 * message and a refusal, the second with a DbError.
 */
#include <gtest/gtest.h>

#include "tests/support/books_check.h"
#include "common/session.h"
#include "common/month_closing_check.h"
#include "common/numbering.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

namespace {

// Each test gets its own database and newly set session values, so it may change the department
// freely. db refers into tdb_ and must stay declared after it.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    清空会话();
    当前部门编号 = "D01";
    当前部门名称 = "商管一部";
    数据库连接 = db;
  }
  void TearDown() override {
    // The session lets go of the connection here because tdb_ is destroyed after TearDown.
    数据库连接 = Database();
    清空会话();
  }
  TestDatabase tdb_;
  Database& db = tdb_.db();
};

// A null pointer becomes a null QVariant of string type, which is bound as NULL; "" stays an empty
// string, a different case in the table.
QVariant nullable(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType::fromType<QString>()); }

struct PrefixCase {
  const char* type;
  const char* character;  // nullptr: NULL
  const char* value;      // nullptr: NULL
  const char* expected;   // on 31 January 2024, department D01 商管一部
};

// The prefix is Character followed by what Value yields: a rule word is replaced, 年份+月份 on 31
// January 2024 by 202401, and other text is appended as it stands, so "B" with "A-" gives "BA-".
// NULL counts as empty on either side.
const PrefixCase kPrefixCases[] = {
    {"租赁合同", "HT", "年份+月份", "HT202401"},
    {"商用物业客户", "KH", "年份", "KH2024"},
    {"日期型", nullptr, "日期", "20240131"},
    {"部门名称型", "X-", "部门名称", "X-商管一部"},
    {"部门编号型", "Y", "部门编号", "YD01"},
    {"字面型", "B", "A-", "BA-"},
    {"近似规则词", "C", "年份＋月份", "C年份＋月份"},  // rule words are compared exactly
    {"空规则", "Z", nullptr, "Z"},
    {"全空", nullptr, nullptr, ""},
    {"空前缀", "", "年份", "2024"},
};

}  // namespace

TEST_F(SessionTest, PrefixRules) {
  for (const PrefixCase& c : kPrefixCases)
    db.exec("INSERT INTO Temp_Type (TypeName, Character, Value) VALUES (?, ?, ?)",
            {QString::fromUtf8(c.type), nullable(c.character), nullable(c.value)});
  const QDate day(2024, 1, 31);
  for (const PrefixCase& c : kPrefixCases)
    EXPECT_EQ(编号前缀(db, QString::fromUtf8(c.type), day).toStdString(), c.expected) << c.type;
  // A type without a row gives an empty prefix, not an error.
  EXPECT_EQ(编号前缀(db, "没有的类型", day), "");
  EXPECT_EQ(编号前缀(db, "", day), "");
  // The department values are the session's at the time of the call.
  当前部门编号 = "D07";
  EXPECT_EQ(编号前缀(db, "部门编号型", day), "YD07");
}

TEST_F(SessionTest, PrefixUsesTheSessionConnectionAndToday) {
  db.exec("INSERT INTO Temp_Type (TypeName, Character, Value) VALUES ('租赁合同', 'HT', '日期')");
  // The clock has to be fixed before the call, since this overload takes today's date from it and
  // the connection from the session.
  FixedClock clock(QDate(2024, 2, 29));
  EXPECT_EQ(编号前缀("租赁合同"), "HT20240229");
}

TEST_F(SessionTest, LockDateCheckFollowsTheSessionLockDateOnly) {
  // The department's month closings are not what this check reads.
  db.exec("INSERT INTO 封帐 (职能部门代号, 封帐日期, 封帐年月, 管理处) VALUES ('D01', ?, '202401', 'Q1')",
          {QDate(2024, 1, 31)});
  MsgBoxScript boxes;
  封帐检查日期.clear();
  for (const QDate& d : {QDate(2000, 1, 1), QDate(2024, 1, 31), QDate(2030, 12, 31)})
    EXPECT_TRUE(封帐日期检查(d)) << d.toString().toStdString();

  struct Case {
    const char* lock;
    QDate date;
    bool allowed;
  } const cases[] = {
      {"2024-03-31", QDate(2024, 3, 30), false},
      {"2024-03-31", QDate(2024, 3, 31), false},  // the same day and time
      {"2024-03-31", QDate(2024, 4, 1), true},
      {"2024-03-31 18:30:00", QDate(2024, 3, 31), false},
      {"2024-03-31 18:30:00", QDate(2024, 4, 1), true},
  };
  // Only dates later than the lock pass. The date counts as midnight, so 31 March is refused under
  // a lock of 18:30 that day, and 1 April is allowed.
  for (const Case& c : cases) {
    封帐检查日期 = c.lock;
    EXPECT_EQ(封帐日期检查(c.date), c.allowed) << c.lock << " " << c.date.toString().toStdString();
  }
  EXPECT_TRUE(boxes.calls().empty());

  // A lock date that is no date refuses, with the conversion's message.
  设置程序名("qinglang");
  封帐检查日期 = "三月底";
  boxes.expect("类型不匹配", vbOK, "qinglang");
  EXPECT_FALSE(封帐日期检查(QDate(2030, 1, 1)));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  封帐检查日期.clear();
}

TEST_F(SessionTest, WithoutClosingEveryDateIsAllowed) {
  db.exec("INSERT INTO 封帐 (职能部门代号, 封帐日期, 封帐年月, 管理处) VALUES ('D02', ?, '202401', 'Q2')",
          {QDate(2024, 1, 31)});
  for (const QDate& d : {QDate(2000, 1, 1), QDate(2024, 1, 31), QDate(2030, 12, 31)})
    EXPECT_TRUE(封帐日期检查(db, 当前部门编号, d)) << d.toString().toStdString();
}

TEST_F(SessionTest, ClosingDayAndEarlierAreRefused) {
  auto close = [&](const char* dept, const QVariant& date, const char* month) {
    db.exec("INSERT INTO 封帐 (职能部门代号, 封帐日期, 封帐年月, 管理处) VALUES (?, ?, ?, 'Q1')",
            {QString(dept), date, QString(month)});
  };
  close("D01", QDate(2024, 1, 31), "202401");
  struct { QDate date; bool allowed; } cases[] = {
      {QDate(2023, 12, 1), false}, {QDate(2024, 1, 30), false}, {QDate(2024, 1, 31), false},
      {QDate(2024, 2, 1), true},   {QDate(2025, 1, 1), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(封帐日期检查(db, 当前部门编号, c.date), c.allowed) << c.date.toString().toStdString();

  // A closing with a time of day still closes that whole day.
  close("D03", QDateTime(QDate(2024, 3, 31), QTime(18, 30)), "202403");
  EXPECT_FALSE(封帐日期检查(db, "D03", QDate(2024, 3, 31)));
  EXPECT_TRUE(封帐日期检查(db, "D03", QDate(2024, 4, 1)));

  // The latest closing counts, whatever order the rows come in; a row
  // without a date closes nothing.
  close("D01", QDate(2024, 2, 29), "202402");
  close("D01", QVariant(QMetaType::fromType<QString>()), "202403");
  EXPECT_FALSE(封帐日期检查(db, 当前部门编号, QDate(2024, 2, 15)));
  EXPECT_FALSE(封帐日期检查(db, 当前部门编号, QDate(2024, 2, 29)));
  // The row for 202403 has no date, and its month text alone does not close 1 March.
  EXPECT_TRUE(封帐日期检查(db, 当前部门编号, QDate(2024, 3, 1)));

  // Only the user's own department counts.
  close("D02", QDate(2024, 6, 30), "202406");
  EXPECT_TRUE(封帐日期检查(db, 当前部门编号, QDate(2024, 4, 1)));
  当前部门编号 = "D02";
  EXPECT_FALSE(封帐日期检查(db, 当前部门编号, QDate(2024, 4, 1)));
  当前部门编号 = "D09";
  EXPECT_TRUE(封帐日期检查(db, 当前部门编号, QDate(2024, 4, 1)));
}

TEST_F(SessionTest, UnreadableClosingDateIsAnErrorNotAnAnswer) {
  if (tdb_.engine() != Engine::SQLite) GTEST_SKIP() << "only SQLite keeps a date column's text as written";
  db.exec("INSERT INTO 封帐 (职能部门代号, 封帐日期, 封帐年月, 管理处) VALUES ('D01', '三十一日', '202401', 'Q1')");
  MsgBoxScript boxes;  // the check itself shows nothing
  try {
    封帐日期检查(db, 当前部门编号, QDate(2030, 1, 1));
    ADD_FAILURE() << "an unreadable closing date gave an answer";
  } catch (const DbError& e) {
    EXPECT_EQ(e.description(), "封帐日期不是有效的日期：三十一日");
  }
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(SessionTest, MonthCheckOnAClosedConnectionThrowsInsteadOfSayingClosed) {
  Database gone = tdb_.openSecond();
  gone.close();
  MsgBoxScript boxes;
  // An answer of false would read as a closed month, so a failed query has to throw. Only the
  // second connection was closed, which leaves the main one usable for the last check.
  EXPECT_THROW(封帐日期检查(gone, "D01", QDate(2030, 1, 1)), DbError);
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_BOOKS_BALANCE(tdb_.db());
}
