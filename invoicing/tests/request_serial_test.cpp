/*
 * Runs the invoice request serial functions against a test database and checks both the returned
 * values and the rows left behind. A request takes a serial first; that text then keys the later
 * calls that record an issue, void it or delete the request. The tests follow this order, reading
 * the tables back with plain SQL after each stage. The last test draws serials from two workers at
 * once to check that numbering holds under contention.
 */
#include "tests/support/books_check.h"
#include "invoicing/request_serial.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <set>

#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

using namespace invoicing;

namespace {

// GoogleTest builds a new fixture for each test, and the expected texts rely on numbering starting
// at 1 in each of them.
struct RequestSerial : ::testing::Test {
  TestDatabase t;
  // Fixed so that the year inside the expected texts doesn't depend on the clock.
  const QDate today{2026, 3, 5};
  qint64 count(const QString& sql, const QVariantList& p = {}) { return t.db().scalar(sql, p).toLongLong(); }
};

}  // namespace

TEST_F(RequestSerial, NumberedPerDepartmentAcrossYearsAndTypes) {
  // The text is department, four-digit year, then the number padded to eight digits: D01, 2026 and
  // 1 give D01202600000001.
  EXPECT_EQ(生成发票请求流水号(t.db(), "D01", "007", today).流水号, "D01202600000001");
  EXPECT_EQ(生成发票请求流水号(t.db(), "D01", "004", today).流水号, "D01202600000002");
  EXPECT_EQ(生成发票请求流水号(t.db(), "D02", "007", today).流水号, "D02202600000001");
  // A new year continues the count; only the year in the text changes.
  EXPECT_EQ(生成发票请求流水号(t.db(), "D01", "007", QDate(2027, 1, 2)).流水号, "D01202700000003");
  Query q = t.db().query("SELECT 部门代号, 百旺发票类型代码, 流水号, 发票请求年度, 发票代码 FROM 发票请求流水号 "
                         "WHERE 发票请求流水号 = 'D01202600000002'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("部门代号"), "D01");
  EXPECT_EQ(q.text("百旺发票类型代码"), "004");
  EXPECT_EQ(q.integer("流水号"), 2);
  EXPECT_EQ(q.integer("发票请求年度"), 2026);
  EXPECT_TRUE(q.isNull("发票代码"));
  // Eight digits is a minimum width: a nine-digit number is written whole, not cut.
  EXPECT_EQ(请求流水号文本("D9", 2026, 123456789), "D92026123456789");
}

TEST_F(RequestSerial, FailedIssueGivesItsTextBackAndStoredTextsAreSkipped) {
  const QString first = 生成发票请求流水号(t.db(), "D01", "007", today).流水号;
  删除发票请求(t.db(), first);
  EXPECT_EQ(生成发票请求流水号(t.db(), "D01", "007", today).流水号, first);
  // A row of another department already holds the text the next number
  // would build: it is skipped by counting on.
  t.db().exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号) VALUES ('D01202600000002', 'X', 1)");
  // Only number 1 is left for D01, so 2 is tried first; X holds that text, and the result is 3.
  const 流水号结果 r = 生成发票请求流水号(t.db(), "D01", "007", today);
  EXPECT_EQ(r.流水号, "D01202600000003");
  // The stored number must move on with the text, or the next request would start from a stale
  // count.
  EXPECT_EQ(count("SELECT 流水号 FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {r.流水号}), 3);
}

TEST_F(RequestSerial, IssueRecordAndTitleLibrary) {
  const QString s = 生成发票请求流水号(t.db(), "D01", "004", today).流水号;
  开具记录 r;
  r.请求日期 = QDateTime(today, QTime(9, 30));
  r.入库单编号 = "ZP01";
  r.发票代码 = "4403";
  r.发票号码 = "00000009";
  r.开票类型 = "负数票开具";
  r.红字 = true;
  r.原发票代码 = "4403";
  r.原发票号码 = "00000001";
  r.购方 = {"星河咖啡", "91440300X", "", "工行 9"};
  r.合计金额 = Money::parseOrZero("-300.00");
  r.合计税额 = Money::parseOrZero("-16.98");
  EXPECT_EQ(记录发票开具(t.db(), s, r), 1);
  Query q = t.db().query("SELECT * FROM 发票请求流水号 WHERE 发票请求流水号 = ?", {s});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("发票号码"), "00000009");
  EXPECT_EQ(q.text("原发票号码"), "00000001");
  EXPECT_TRUE(q.isNull("购方地址电话"));
  EXPECT_EQ(q.money("合计税额"), Money::parseOrZero("-16.98"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票抬头库 WHERE 纳税人识别号 = '91440300X' AND 地址电话 IS NULL"), 1);
  // A known tax number leaves the library as it is, whatever the name.
  r.购方[0] = "另一个名称";
  记录发票开具(t.db(), s, r);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票抬头库"), 1);
  // Reading without a WHERE is unambiguous here because the library was just shown to hold one
  // row.
  EXPECT_EQ(t.db().scalar("SELECT 纳税人名称 FROM 发票抬头库").toString(), "星河咖啡");
}

TEST_F(RequestSerial, VoidStampsRequestAndReceiptTogether) {
  const QString s = 生成发票请求流水号(t.db(), "D01", "007", today).流水号;
  t.db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('PP01', '00000001')");
  记录发票作废(t.db(), s, "PP01", "00000001", "王开", QDateTime(today, QTime(10, 0)));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 作废人 = '王开' AND 作废原因 = '纸质发票打印作废' "
                  "AND 发票作废日期 IS NOT NULL"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 作废人 = '王开' AND 作废原因 = '纸质发票打印作废' AND 作废日期 IS NOT NULL"),
            1);
}

// Two workstations of one department take serials at the same moment: every
// serial once, the numbers 1..n without a gap.
TEST_F(RequestSerial, TwoWorkstationsNeverShareASerial) {
  constexpr int kEach = 15;
  QMutex lock;
  std::vector<QString> taken;
  int failures = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (int i = 0; i < kEach; ++i) {
      const 流水号结果 r = 生成发票请求流水号(db, "D01", "007", today);
      // Taken only after the serial is drawn, so the database calls can overlap while the shared
      // vector and counter stay guarded.
      QMutexLocker l(&lock);
      if (r.流水号.isEmpty()) ++failures;
      else taken.push_back(r.流水号);
    }
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(taken.size(), size_t(2 * kEach));
  EXPECT_EQ(std::set<QString>(taken.begin(), taken.end()).size(), size_t(2 * kEach));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 流水号) FROM 发票请求流水号"), 2 * kEach);
  // With 30 rows, 30 distinct numbers and a maximum of 30, numbering from 1 leaves no room for a
  // gap.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 发票请求流水号"), 2 * kEach);
  EXPECT_BOOKS_BALANCE(t.db());
}
