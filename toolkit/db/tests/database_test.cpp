#include <gtest/gtest.h>

#include "tests/support/test_database.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

namespace {

const Schema& sampleSchema() {
  static Schema s = [] {
    Schema s;
    s.table("样例表")
        .identity("ID")
        .text("名称", 50)
        .integer("数量")
        .bigint("大数")
        .bit("标志")
        .money("金额")
        .decimal("单价")
        .real("读数")
        .datetime("日期")
        .blob("附件")
        .text("ZJ_CNY", 6);
    return s;
  }();
  return s;
}

}  // namespace

TEST(ConnectionString, ParsesBothEnginesAndRoundTrips) {
  auto pg = ConnectionSpec::parse(
      "Provider=PostgreSQL;Password=p;w;Persist Security Info=False;User ID=ql;Initial Catalog='qinglang';Data Source='db.local:5433'");
  // An unquoted password ends at the first ';'.
  ASSERT_TRUE(pg);
  EXPECT_EQ(pg->engine, Engine::Postgres);
  EXPECT_EQ(pg->password, "p");
  EXPECT_EQ(pg->user, "ql");
  EXPECT_EQ(pg->database, "qinglang");
  EXPECT_EQ(pg->server, "db.local:5433");

  ConnectionSpec target;
  target.engine = Engine::Postgres;
  target.password = "s'e;c";
  target.user = "u";
  target.database = "d b";
  target.server = "h";
  auto back = ConnectionSpec::parse(target.toConnectionString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->database, "d b");
  EXPECT_EQ(back->server, "h");
  EXPECT_FALSE(target.redacted().contains("s'e;c"));

  auto lite = ConnectionSpec::parse("Provider=SQLite;Data Source='/tmp/a.db'");
  ASSERT_TRUE(lite);
  EXPECT_EQ(lite->engine, Engine::SQLite);
  EXPECT_EQ(lite->database, "/tmp/a.db");

  QString err;
  EXPECT_FALSE(ConnectionSpec::parse("Provider=SQLOLEDB.1;Data Source='x'", &err));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(ConnectionSpec::parse("Provider=SQLite", &err));
}

TEST(Database, OpenFailureReportsWithoutPassword) {
  ConnectionSpec target;
  target.engine = Engine::Postgres;
  target.server = "127.0.0.1:1";
  target.user = "nobody";
  target.password = "TopSecret42";
  target.database = "none";
  QString err;
  Database db = Database::open(target, &err, 2);
  EXPECT_FALSE(db.isOpen());
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(err.contains("TopSecret42"));
}

TEST(Database, RoundTripsEveryColumnType) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  const QByteArray blob("\x00\x01\xff binary", 11);
  const qint64 id = db.insert(
      "INSERT INTO 样例表 (名称, 数量, 大数, 标志, 金额, 单价, 读数, 日期, 附件, ZJ_CNY) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {QString("晴廊'大厦\""), 42, qint64(9000000000LL), true, QVariant::fromValue(*Money::parse("1234567.8912")),
       Money::parse("0.0001")->toVariant(), 12.5, QDateTime(QDate(2024, 1, 31), QTime(8, 30, 5)), blob,
       QString("202401")});
  EXPECT_GT(id, 0);
  Query q = db.query("SELECT * FROM 样例表 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("名称"), "晴廊'大厦\"");
  EXPECT_EQ(q.integer("数量"), 42);
  EXPECT_EQ(q.integer("大数"), 9000000000LL);
  EXPECT_TRUE(q.boolean("标志"));
  EXPECT_EQ(q.money("金额").toString4(), "1234567.8912");
  EXPECT_EQ(q.money("单价").raw(), 1);
  EXPECT_DOUBLE_EQ(q.value("读数").toDouble(), 12.5);
  EXPECT_EQ(q.dateTime("日期"), QDateTime(QDate(2024, 1, 31), QTime(8, 30, 5)));
  EXPECT_EQ(q.text("日期"), "2024-01-31 08:30:05");
  EXPECT_EQ(q.value("附件").toByteArray(), blob);
  // Field names are case-insensitive.
  EXPECT_EQ(q.text("zj_cny"), "202401");
  EXPECT_EQ(q.text("Zj_Cny"), "202401");
}

TEST(Database, NullsReadAsEmpty) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  db.exec("INSERT INTO 样例表 (名称) VALUES (?)", {QVariant()});
  Query q = db.query("SELECT 名称, 金额, 日期, 标志 FROM 样例表");
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.isNull("名称"));
  EXPECT_EQ(q.text("名称"), "");
  EXPECT_TRUE(q.money("金额").isZero());
  EXPECT_FALSE(q.date("日期").isValid());
  EXPECT_FALSE(q.boolean("标志"));
}

TEST(Database, DialectDateTextAndLength) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  const Dialect& d = db.dialect();
  db.exec("INSERT INTO 样例表 (名称, 日期) VALUES (?, ?)", {QString("二〇二四"), QDate(2024, 2, 29)});
  Query q = db.query(QString("SELECT %1 AS d8, %2 AS m6, %3 AS d10, %4 AS n, %5 AS c FROM 样例表")
                         .arg(d.date112("日期"), d.month6("日期"), d.dateText("日期"), d.length("名称"),
                              d.concat({"名称", "'-'", "名称"})));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("d8"), "20240229");
  EXPECT_EQ(q.text("m6"), "202402");
  EXPECT_EQ(q.text("d10"), "2024-02-29");
  EXPECT_EQ(q.integer("n"), 4);
  EXPECT_EQ(q.text("c"), "二〇二四-二〇二四");
  // Date comparison as style-112 text with a bound value.
  EXPECT_TRUE(db.exists(QString("SELECT 1 FROM 样例表 WHERE %1 <= ?").arg(d.date112("日期")), {QString("20240229")}));
  EXPECT_FALSE(db.exists(QString("SELECT 1 FROM 样例表 WHERE %1 < ?").arg(d.date112("日期")), {QString("20240229")}));
  const QVariant later = db.scalar(QString("SELECT %1 FROM 样例表").arg(d.date112(d.addDays("日期", "1"))));
  EXPECT_EQ(dbvalue::text(later), "20240301");
}

TEST(Database, BadStatementThrowsWithDescription) {
  TestDatabase t(sampleSchema());
  try {
    t.db().query("SELECT nothing FROM 不存在的表");
    FAIL() << "no error";
  } catch (const DbError& e) {
    EXPECT_FALSE(e.description().isEmpty());
    EXPECT_FALSE(e.isUniqueViolation());
  }
}

TEST(Transaction, RollsBackUnlessCommitted) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  {
    Transaction tx(db);
    db.exec("INSERT INTO 样例表 (名称) VALUES ('a')");
  }
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 样例表")), 0);
  {
    Transaction tx(db);
    db.exec("INSERT INTO 样例表 (名称) VALUES ('b')");
    tx.commit();
  }
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 样例表")), 1);
}

TEST(Transaction, FailingStepUndoesEarlierWrites) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  auto save = [&] {
    Transaction tx(db);
    db.exec("INSERT INTO 样例表 (名称) VALUES ('first')");
    db.exec("INSERT INTO 没有的表 (x) VALUES (1)");
    tx.commit();
  };
  EXPECT_THROW(save(), DbError);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 样例表")), 0);
  // The connection is usable afterwards.
  db.exec("INSERT INTO 样例表 (名称) VALUES ('after')");
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 样例表")), 1);
}

TEST(Transaction, InnerGuardWithoutCommitRollsBackTheWhole) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  {
    Transaction outer(db);
    db.exec("INSERT INTO 样例表 (名称) VALUES ('outer')");
    {
      Transaction inner(db);
      db.exec("INSERT INTO 样例表 (名称) VALUES ('inner')");
    }
    EXPECT_THROW(outer.commit(), DbError);
  }
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 样例表")), 0);
}
