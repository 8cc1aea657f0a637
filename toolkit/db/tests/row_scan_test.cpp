// RowScan against Query: the same statement gives the same values, row by
// row, on either engine, whatever the values' kinds and the bound values.
#include <gtest/gtest.h>

#include <QDate>

#include "tests/support/test_database.h"
#include "toolkit/db/database.h"
#include "toolkit/db/row_scan.h"
#include "toolkit/db/schema.h"

namespace {

const Schema& scanSchema() {
  static Schema s = [] {
    Schema s;
    s.table("扫描样本").integer("序号").text("名称", 20).money("金额").datetime("日期").blob("图");
    return s;
  }();
  return s;
}

}  // namespace

TEST(RowScan, ReadsWhatQueryReadsWithTheSameBoundValues) {
  TestDatabase t(scanSchema());
  Database& db = t.db();
  const struct {
    QVariant name, amount;
  } rows[] = {
      {"甲", QVariant::fromValue(*Money::parse("12.34"))},      // a REAL on SQLite
      {"乙乙", QVariant::fromValue(Money::fromInt(100))},      // a whole amount: an INTEGER on SQLite
      {QVariant(), QVariant()},                                 // NULLs
      {"丙", QVariant::fromValue(*Money::parse("-0.0001"))},   // the smallest step
      {"Tab\tand ' quote", QVariant::fromValue(*Money::parse("99999999999.9999"))},
  };
  int n = 0;
  for (const auto& r : rows)
    db.exec("INSERT INTO 扫描样本 (序号, 名称, 金额, 日期) VALUES (?, ?, ?, ?)",
            {++n, r.name, r.amount, QDate(2026, 12, n)});
  const QString sql = "SELECT 序号, 名称, 金额, 日期 FROM 扫描样本 WHERE 序号 >= ? AND 日期 <= ? AND "
                      "(名称 IS NULL OR 名称 <> ?) AND (金额 IS NULL OR 金额 <> ?) ORDER BY 序号";
  const QVariantList params = {1, QDate(2026, 12, 31), "none", QVariant::fromValue(Money::fromInt(7))};
  // Query's view first: a PostgreSQL connection runs one result at a time.
  struct Read {
    qint64 id;
    QString name, date;
    Money amount;
    bool nameNull, amountNull;
  };
  std::vector<Read> expected;
  for (Query q = db.query(sql, params); q.next();)
    expected.push_back({q.integer("序号"), q.text("名称"), q.text("日期"), q.money("金额"), q.value(1).isNull(),
                        q.value(2).isNull()});
  ASSERT_EQ(expected.size(), std::size(rows));
  RowScan s(db, sql, params);
  for (const Read& e : expected) {
    ASSERT_TRUE(s.next());
    SCOPED_TRACE(e.id);
    EXPECT_EQ(s.integer(0), e.id);
    EXPECT_EQ(s.text(1), e.name);
    EXPECT_EQ(QString::fromUtf8(s.utf8(1).data(), qsizetype(s.utf8(1).size())), e.name);
    EXPECT_EQ(s.isNull(1), e.nameNull);
    EXPECT_EQ(s.money(2), e.amount);
    EXPECT_EQ(s.isNull(2), e.amountNull);
    EXPECT_EQ(s.text(3), e.date);
  }
  EXPECT_FALSE(s.next());
  // Bytes are bound as bytes, as Query binds them.
  const QByteArray bytes("\x01\x00\xff", 3);
  db.exec("UPDATE 扫描样本 SET 图 = ? WHERE 序号 = 2", {bytes});
  const QString byBytes = "SELECT 序号 FROM 扫描样本 WHERE 图 = ?";
  ASSERT_EQ(db.scalar(byBytes, {bytes}).toLongLong(), 2);
  RowScan b(db, byBytes, {bytes});
  ASSERT_TRUE(b.next());
  EXPECT_EQ(b.integer(0), 2);
  EXPECT_FALSE(b.next());
  // A bound value picks rows as Query's does: none past the last.
  RowScan none(db, sql, {99, QDate(2026, 12, 31), "none", QVariant::fromValue(Money::fromInt(7))});
  EXPECT_FALSE(none.next());
}

TEST(RowScan, AStatementTheEngineRefusesThrows) {
  TestDatabase t(scanSchema());
  EXPECT_THROW(RowScan(t.db(), "SELECT 序号 FROM 没有的表"), DbError);
}

// Groups by two keys, NULL and the empty text apart as in SQL, in their
// keys' order; each sum exact where SQLite's own SUM drifts (one amount of
// 100 billion and ten thousand cents).
TEST(SumByGroup, SumsEachGroupExactlyInTheOrderOfItsKeys) {
  TestDatabase t(scanSchema());
  Database& db = t.db();
  db.exec("INSERT INTO 扫描样本 (序号, 名称, 金额) VALUES (0, '乙', 100000000000)");
  db.exec("INSERT INTO 扫描样本 (序号, 名称, 金额) "
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) SELECT i, '乙', 0.01 FROM n");
  const struct {
    int id;
    QVariant name;
    const char* amount;
  } more[] = {{20001, QVariant(), "1.5"}, {20002, "", "2.25"}, {20003, "", "-0.25"}, {20004, "甲", "3"}, {20005, QVariant(), "0.0001"}};
  for (const auto& r : more)
    db.exec("INSERT INTO 扫描样本 (序号, 名称, 金额) VALUES (?, ?, ?)", {r.id, r.name, QVariant::fromValue(*Money::parse(r.amount))});
  const auto groups = sumByGroup(db, {"名称", "CASE WHEN 序号 > 20000 THEN 1 ELSE 0 END"}, {"金额", "金额 * 2"},
                                 "FROM 扫描样本 WHERE 序号 >= ?", {0});
  const struct {
    QString name;
    bool null;
    QString late, sum;
  } want[] = {{{}, true, "1", "1.5001"}, {"", false, "1", "2.00"}, {"乙", false, "0", "100000000100.00"}, {"甲", false, "1", "3.00"}};
  ASSERT_EQ(groups.size(), std::size(want));
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(groups[i].keys.size(), 2);
    EXPECT_EQ(groups[i].keys[0].isNull(), want[i].null);
    EXPECT_EQ(groups[i].keys[0], want[i].name);
    EXPECT_EQ(groups[i].keys[1], want[i].late);
    ASSERT_EQ(groups[i].sums.size(), 2u);
    EXPECT_EQ(groups[i].sums[0], *Money::parse(want[i].sum));
    EXPECT_EQ(groups[i].sums[1], *Money::parse(want[i].sum) + *Money::parse(want[i].sum));
  }
}

// A key of numbers groups by their text as the engine writes it: a whole
// number and the same number held as text are one group, a negative number
// and a fraction keep their digits, and the groups come in the byte order
// of that text ("-1" < "1.5" < "10" < "2").
TEST(SumByGroup, ANumberKeyGroupsAsItsText) {
  TestDatabase t(scanSchema());
  Database& db = t.db();
  for (int i = 0; i < 8; ++i)
    db.exec("INSERT INTO 扫描样本 (序号, 金额) VALUES (?, ?)", {i, QVariant::fromValue(Money::fromInt(i + 1))});
  const QString number = "(CASE 序号 % 4 WHEN 0 THEN -1 WHEN 1 THEN 10 WHEN 2 THEN 2 ELSE 1.5 END)";
  // On SQLite the first four rows hold it as a number, the others as text;
  // PostgreSQL keeps one type a column.
  const QString key = db.engine() == Engine::SQLite
                          ? "CASE WHEN 序号 < 4 THEN " + number + " ELSE CAST(" + number + " AS TEXT) END"
                          : "CAST(" + number + " AS TEXT)";
  const auto groups = sumByGroup(db, {key}, {"金额"}, "FROM 扫描样本");
  const std::pair<QString, int> want[] = {{"-1", 6}, {"1.5", 12}, {"10", 8}, {"2", 10}};
  ASSERT_EQ(groups.size(), std::size(want));
  for (size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(groups[i].keys, QStringList{want[i].first});
    EXPECT_EQ(groups[i].sums, std::vector<Money>{Money::fromInt(want[i].second)});
  }
}
