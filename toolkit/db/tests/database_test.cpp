#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <optional>

#include "tests/support/books_check.h"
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

TEST(Database, DialectStoredDateTimeTextIsTheValuesText) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  const Dialect& d = db.dialect();
  for (const QDateTime& at : {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)),
                              QDateTime(QDate(1999, 12, 31), QTime(8, 5, 7, 640))})
    db.exec("INSERT INTO 样例表 (名称, 日期) VALUES (?, ?)", {at.toString(Qt::ISODate), at});
  db.exec("INSERT INTO 样例表 (名称, 日期) VALUES ('空', NULL)");
  Query q = db.query(QString("SELECT 名称, 日期, %1 AS t FROM 样例表").arg(d.storedDateTimeText("日期")));
  int rows = 0;
  while (q.next()) {
    SCOPED_TRACE(q.text("名称").toStdString());
    EXPECT_EQ(q.text("t"), dbvalue::text(q.value(1)));
    ++rows;
  }
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(dbvalue::text(db.scalar(QString("SELECT %1 FROM 样例表 WHERE 名称 = '2024-02-29T23:59:59'")
                                        .arg(d.storedDateTimeText("日期")))),
            "2024-02-29 23:59:59");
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

TEST(ReadTransaction, SeesOneStateWhileAnotherConnectionWrites) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  db.exec("INSERT INTO 样例表 (名称, 数量) VALUES ('a', 1)");
  Database other = t.openSecond();
  auto count = [](const Database& c) { return dbvalue::integer(c.scalar("SELECT COUNT(*) FROM 样例表")); };
  {
    ReadTransaction rt(db);
    EXPECT_EQ(count(db), 1);
    // The other workstation writes and commits without waiting for the read.
    QElapsedTimer waited;
    waited.start();
    {
      Transaction tx(other);
      other.exec("INSERT INTO 样例表 (名称, 数量) VALUES ('b', 2)");
      other.exec("UPDATE 样例表 SET 数量 = 10 WHERE 名称 = 'a'");
      tx.commit();
    }
    EXPECT_LT(waited.elapsed(), 2000);
    EXPECT_EQ(count(other), 2);
    // The read still sees what it saw first, and may fill a work table.
    EXPECT_EQ(count(db), 1);
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT SUM(数量) FROM 样例表")), 1);
    db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS ql_read_work (n INTEGER)");
    db.exec("INSERT INTO ql_read_work (n) SELECT 数量 FROM 样例表");
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT SUM(n) FROM ql_read_work")), 1);
    EXPECT_TRUE(db.inTransaction());
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(count(db), 2);
  // Inside a write transaction it is part of it.
  {
    Transaction tx(db);
    db.exec("INSERT INTO 样例表 (名称) VALUES ('c')");
    { ReadTransaction rt(db); EXPECT_EQ(count(db), 3); }
    tx.commit();
  }
  EXPECT_EQ(count(other), 3);
}

// ------------------------------------------------------------------------
// Connection strings with values that need quoting.

TEST(ConnectionString, NastyPasswordsAndUserNamesRoundTrip) {
  const QStringList nasty = {
      "p;w", "'starts with a quote", "\"double", "ends with a quote'", "a'b\"c;d", "''", "'", ";", ";;'';;",
      " leading blank", "trailing blank ", "x=y;Data Source='evil'", "'; Initial Catalog='other",
      "back\\slash\\'", "中文;密码'", "Provider=SQLite", "",
  };
  for (const QString& value : nasty) {
    SCOPED_TRACE(value.toStdString());
    ConnectionSpec target;
    target.engine = Engine::Postgres;
    target.password = value;
    target.user = value;
    target.database = "库;'名";
    target.server = "db.local:5433";
    target.schema = "ql";
    QString err;
    auto back = ConnectionSpec::parse(target.toConnectionString(), &err);
    ASSERT_TRUE(back) << err.toStdString();
    EXPECT_EQ(back->engine, Engine::Postgres);
    EXPECT_EQ(back->password, value);
    EXPECT_EQ(back->user, value);
    EXPECT_EQ(back->database, "库;'名");
    EXPECT_EQ(back->server, "db.local:5433");
    EXPECT_EQ(back->schema, "ql");
    // The masked form still parses, with only the password masked.
    auto masked = ConnectionSpec::parse(target.redacted());
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->password, value.isEmpty() ? "" : "******");
    EXPECT_EQ(masked->user, value);
  }
  // Plain values keep the layout launchers hand over: bare password and user.
  ConnectionSpec plain;
  plain.engine = Engine::Postgres;
  plain.password = "secret";
  plain.user = "ql";
  plain.database = "qinglang";
  plain.server = "h";
  EXPECT_EQ(plain.toConnectionString(),
            "Provider=PostgreSQL;Password=secret;Persist Security Info=False;User ID=ql;"
            "Initial Catalog='qinglang';Data Source='h'");
}

// The driver passes the password on to libpq inside its own connection text:
// a password that looks like further options must stay one value. (The test
// server trusts local connections, so a wrong password would not show; a
// password that leaked into the options would change the database.)
TEST(Database, PasswordThatLooksLikeOptionsStaysOneValue) {
  if (!TestDatabase::postgres()) GTEST_SKIP() << "PostgreSQL only";
  TestDatabase t(sampleSchema());
  const QString wanted = dbvalue::text(t.db().scalar("SELECT current_database()"));
  for (const QString& password : {QString("x' dbname='no_such_db"), QString("a;b dbname=no_such_db"),
                                  QString("\\' dbname=no_such_db \\"), QString("'")}) {
    SCOPED_TRACE(password.toStdString());
    ConnectionSpec target = t.connection();
    target.password = password;
    auto parsed = ConnectionSpec::parse(target.toConnectionString());
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->password, password);
    QString err;
    Database db = Database::open(*parsed, &err, 5);
    ASSERT_TRUE(db.isOpen()) << err.toStdString();
    EXPECT_EQ(dbvalue::text(db.scalar("SELECT current_database()")), wanted);
  }
}

// ------------------------------------------------------------------------
// Files of the embedded database.

TEST(Database, NewSqliteFileAndFolderAreTheUsersOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ConnectionSpec target;
  target.engine = Engine::SQLite;
  target.database = dir.path() + "/new/folder/qinglang.db";
  QString err;
  Database db = Database::open(target, &err);
  ASSERT_TRUE(db.isOpen()) << err.toStdString();
  db.exec("CREATE TABLE t (a INTEGER)");
  db.exec("INSERT INTO t VALUES (1)");
  const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  auto perms = [](const QString& path) {
    return QFileInfo(path).permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);  // the "user" bits repeat owner
  };
  EXPECT_EQ(perms(target.database), owner);
  ASSERT_TRUE(QFileInfo::exists(target.database + "-wal"));
  EXPECT_EQ(perms(target.database + "-wal"), owner);
  EXPECT_EQ(perms(dir.path() + "/new/folder"), owner | QFileDevice::ExeOwner);
}

// ------------------------------------------------------------------------
// Failed statements inside transactions.

namespace {
const Schema& keyedSchema() {
  static Schema s = [] {
    Schema s;
    s.table("编号表").identity("ID").text("编号", 20).integer("数量").unique({"编号"});
    return s;
  }();
  return s;
}

int preparedStatements(const Database& db) {
  return int(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM pg_prepared_statements")));
}
}  // namespace

TEST(Database, FailedSavesLeaveNoPreparedStatementsBehind) {
  if (!TestDatabase::postgres()) GTEST_SKIP() << "PostgreSQL keeps prepared statements per session";
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("A"), 1});
  const int before = preparedStatements(db);
  int failures = 0;
  for (int i = 0; i < 200; ++i) {
    try {
      Transaction tx(db);
      db.exec("UPDATE 编号表 SET 数量 = 数量 + 1 WHERE 编号 = ?", {QString("A")});
      // A result still held when the transaction fails.
      Query held = db.query("SELECT 编号 FROM 编号表 WHERE 编号 = ?", {QString("A")});
      db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("A"), i});
      tx.commit();
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isUniqueViolation());
      ++failures;
    }
  }
  EXPECT_EQ(failures, 200);
  EXPECT_LE(preparedStatements(db), before + 2);
  // Every save was undone whole, and the connection works on.
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT 数量 FROM 编号表 WHERE 编号 = ?", {QString("A")})), 1);
  db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("B"), 2});
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 编号表")), 2);
  // The loop's three statements and the check above are kept for reuse.
  EXPECT_LE(preparedStatements(db), before + 3);
}

// ------------------------------------------------------------------------
// Prepared queries kept for their text.

TEST(PreparedQueries, ARepeatedTextReusesOneQueryAndNoValueCarriesOver) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  const QString insert = "INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)";
  const int kept = db.preparedCacheCount();
  db.exec(insert, {QString("A"), 1});
  // A null after a value: the value of the earlier run must not stay bound.
  db.exec(insert, {QString("B"), QVariant(QMetaType::fromType<int>())});
  db.exec(insert, {QString("C"), 3});
  EXPECT_EQ(db.preparedCacheCount(), kept + 1);
  EXPECT_TRUE(db.exists("SELECT 1 FROM 编号表 WHERE 编号 = 'B' AND 数量 IS NULL"));
  const QString one = "SELECT 数量 FROM 编号表 WHERE 编号 = ?";
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(dbvalue::integer(db.scalar(one, {QString("A")})), 1);
    EXPECT_EQ(dbvalue::integer(db.scalar(one, {QString("C")})), 3);
    // A key without a row reads no row, not the row of the run before.
    EXPECT_FALSE(db.exists(one, {QString("Z")}));
  }
  EXPECT_EQ(db.preparedCacheCount(), kept + 2);
  if (TestDatabase::postgres()) {
    const int before = preparedStatements(db);
    for (int i = 0; i < 20; ++i) db.scalar(one, {QString("A")});
    EXPECT_EQ(preparedStatements(db), before);
  }
}

TEST(PreparedQueries, TheSameTextWhileItsResultIsStillReadGetsAQueryOfItsOwn) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  for (int i = 1; i <= 5; ++i) db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("N%1").arg(i), i});
  const QString sql = "SELECT 编号, 数量 FROM 编号表 WHERE 数量 >= ? ORDER BY 数量";
  db.query(sql, {1});  // kept, and let go at once
  {
    // The outer result stands on its row while the same text runs again:
    // the nested run has a query of its own, the outer row stays.
    Query outer = db.query(sql, {5});
    ASSERT_TRUE(outer.next());
    Query inner = db.query(sql, {1});
    QStringList all;
    while (inner.next()) all << inner.text("编号");
    EXPECT_EQ(all, QStringList({"N1", "N2", "N3", "N4", "N5"}));
    EXPECT_EQ(outer.text("编号"), "N5");
    EXPECT_EQ(dbvalue::integer(outer.value("数量")), 5);
    EXPECT_FALSE(outer.next());
  }
  if (db.engine() == Engine::SQLite) {
    // Reading on after the nested run (QPSQL reads a forward-only result row
    // by row and drops what is unread of it when another statement runs).
    Query outer = db.query(sql, {1});
    QStringList seen;
    while (outer.next()) {
      seen << outer.text("编号");
      Query inner = db.query(sql, {5});
      ASSERT_TRUE(inner.next());
      EXPECT_EQ(inner.text("编号"), "N5");
      EXPECT_FALSE(inner.next());
      EXPECT_EQ(dbvalue::text(db.scalar(sql, {4})), "N4");
    }
    EXPECT_EQ(seen, QStringList({"N1", "N2", "N3", "N4", "N5"}));
  }
  // A result left half read does not hold on to its rows for the next use.
  {
    Query half = db.query(sql, {1});
    ASSERT_TRUE(half.next());
  }
  Query again = db.query(sql, {3});
  ASSERT_TRUE(again.next());
  EXPECT_EQ(again.text("编号"), "N3");
}

// A kept statement run again and again is still planned for the values of
// each run: the server never falls back to one plan for any values, which
// cannot see how many rows a month range or a list of buildings takes.
TEST(PreparedQueries, ARepeatedStatementIsPlannedForItsValues) {
  if (!TestDatabase::postgres()) GTEST_SKIP() << "the server's plans";
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  db.exec("INSERT INTO 编号表 (编号, 数量) SELECT 'N' || i, i FROM generate_series(1, 2000) AS i");
  db.exec("ANALYZE 编号表");
  const QString sql = "SELECT SUM(数量) FROM 编号表 WHERE 数量 >= ? AND 编号 <> 'plan'";
  for (int run = 1; run <= 12; ++run) EXPECT_EQ(dbvalue::integer(db.scalar(sql, {1})), 2001000);
  Query q = db.query(
      "SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE statement LIKE '%<> ''plan''%'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(dbvalue::integer(q.value(0)), 0);
  EXPECT_EQ(dbvalue::integer(q.value(1)), 12);
}

// However many statements a long session runs, what the connection keeps
// track of stays bounded: a kept query run again is not listed again.
TEST(PreparedQueries, ALongSessionKeepsTrackOfABoundedNumberOfQueries) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("A"), 1});
  for (int i = 0; i < 5000; ++i) {
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT 数量 FROM 编号表 WHERE 编号 = ?", {QString("A")})), 1);
    db.exec("UPDATE 编号表 SET 数量 = ? WHERE 编号 = ?", {1, QString("A")});
    Query q = db.query(QString("SELECT 编号 FROM 编号表 WHERE 数量 = ? AND %1 = %1").arg(i % 100), {1});
    ASSERT_TRUE(q.next());
  }
  EXPECT_LE(db.listedQueryCount(), 4 * Database::kPreparedCacheSize);
}

TEST(PreparedQueries, TheCacheIsBounded) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  const int before = TestDatabase::postgres() ? preparedStatements(db) : 0;
  for (int i = 0; i < Database::kPreparedCacheSize + 40; ++i)
    EXPECT_FALSE(db.exists(QString("SELECT %1 FROM 编号表 WHERE 编号 = ?").arg(i), {QString("none")}));
  EXPECT_EQ(db.preparedCacheCount(), Database::kPreparedCacheSize);
  if (TestDatabase::postgres()) { EXPECT_LE(preparedStatements(db), before + Database::kPreparedCacheSize); }
  // A new text pushes the oldest out while its own rows are being read:
  // letting the old one go must not cost the new result a row.
  for (int i = 1; i <= 3; ++i) db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("R%1").arg(i), i});
  Query q = db.query("SELECT 编号 FROM 编号表 WHERE 数量 >= ? ORDER BY 数量", {1});
  QStringList all;
  while (q.next()) all << q.text(0);
  EXPECT_EQ(all, QStringList({"R1", "R2", "R3"}));
}

// ------------------------------------------------------------------------
// Numbered saves.

TEST(NumberedTransaction, ACommitTheServerRefusesIsKnownNotCommitted) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  // A deferred reference fails at COMMIT itself, with the server's answer.
  db.exec("DROP TABLE IF EXISTS 子表");
  db.exec("DROP TABLE IF EXISTS 父表");
  db.exec("CREATE TABLE 父表 (k INT PRIMARY KEY)");
  db.exec("CREATE TABLE 子表 (k INT REFERENCES 父表 (k) DEFERRABLE INITIALLY DEFERRED)");
  if (db.engine() == Engine::SQLite) db.exec("PRAGMA foreign_keys = ON");
  {
    NumberedTransaction tx(db);
    tx.describe("收款", "票据【B1】0001", "已开票据查询");
    db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("A"), 1});
    db.exec("INSERT INTO 子表 (k) VALUES (?)", {7});
    try {
      tx.commit();
      ADD_FAILURE() << "a refused COMMIT reported as landed";
    } catch (const DbError& e) {
      EXPECT_FALSE(e.isOutcomeUnknown()) << e.what();
      EXPECT_FALSE(e.isConnectionLost()) << e.what();
    }
    EXPECT_FALSE(tx.recovered());
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_FALSE(db.exists("SELECT 1 FROM 编号表"));
  // An ordinary numbered save lands, and says nothing of a reconnection.
  {
    NumberedTransaction tx(db);
    db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("B"), 2});
    tx.commit();
    EXPECT_FALSE(tx.recovered());
  }
  EXPECT_TRUE(db.exists("SELECT 1 FROM 编号表 WHERE 编号 = 'B'"));
  if (db.engine() == Engine::SQLite) db.exec("PRAGMA foreign_keys = OFF");
  db.exec("DROP TABLE 子表");
  db.exec("DROP TABLE 父表");
}

TEST(NumberedTransaction, InsideAnotherTransactionTheOuterOneDecides) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  {
    Transaction outer(db);
    {
      NumberedTransaction inner(db);
      db.exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("A"), 1});
      inner.commit();
    }
    EXPECT_TRUE(db.inTransaction());
  }  // not committed
  EXPECT_FALSE(db.exists("SELECT 1 FROM 编号表"));
}

// ------------------------------------------------------------------------
// Statement time-out.

TEST(Database, StatementTimeoutStartsAtItsDefaultAndIsSet) {
  TestDatabase t(keyedSchema());
  Database db = t.openSecond();
  EXPECT_EQ(db.statementTimeout(), 30);
  auto engineValue = [&] {
    return db.engine() == Engine::Postgres ? dbvalue::text(db.scalar("SHOW statement_timeout")) + "/" +
                                                 dbvalue::text(db.scalar("SHOW lock_timeout"))
                                           : dbvalue::text(db.scalar("PRAGMA busy_timeout"));
  };
  const bool pg = db.engine() == Engine::Postgres;
  EXPECT_EQ(engineValue(), pg ? "30s/30s" : "30000");
  db.setStatementTimeout(5);
  EXPECT_EQ(db.statementTimeout(), 5);
  EXPECT_EQ(engineValue(), pg ? "5s/5s" : "5000");
  db.setStatementTimeout(0);  // no limit
  EXPECT_EQ(engineValue(), pg ? "0/0" : QString::number(INT_MAX));
  EXPECT_BOOKS_BALANCE(t.db());
}

// Row A (数量 1) of 编号表 in `t`, and a second workstation on it that waits
// a second at most for a lock.
namespace {
Database rowAWithWaiter(TestDatabase& t) {
  t.db().exec("INSERT INTO 编号表 (编号, 数量) VALUES (?, ?)", {QString("A"), 1});
  Database waiter = t.openSecond();
  waiter.setStatementTimeout(1);
  return waiter;
}
}  // namespace

// One connection holds a lock; the other's statement gives up after the
// (short) time-out with a Chinese description instead of hanging, also while
// the time-out is lifted (only the running time is lifted).
TEST(Database, LockWaitEndsWithATimeoutError) {
  TestDatabase t(keyedSchema());
  Database& holder = t.db();
  Database waiter = rowAWithWaiter(t);
  Transaction tx(holder);
  holder.exec("UPDATE 编号表 SET 数量 = 2 WHERE 编号 = ?", {QString("A")});
  for (bool lifted : {false, true}) {
    SCOPED_TRACE(lifted ? "lifted" : "not lifted");
    std::optional<StatementTimeoutLift> lift;
    if (lifted) lift.emplace(waiter);
    QElapsedTimer clock;
    clock.start();
    try {
      waiter.exec("UPDATE 编号表 SET 数量 = 3 WHERE 编号 = ?", {QString("A")});
      FAIL() << "the statement did not wait for the lock";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isTimeout()) << e.what();
      EXPECT_TRUE(e.description().startsWith("数据库操作超时")) << e.description().toStdString();
      EXPECT_EQ(用户可读说明(e), e.description());
      EXPECT_FALSE(e.isRetryable());
    }
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 10000);
  }
  tx.commit();
  // Once the lock is gone the statement goes through.
  EXPECT_EQ(waiter.exec("UPDATE 编号表 SET 数量 = 3 WHERE 编号 = ?", {QString("A")}), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

// Rows a transaction read with Dialect::lockRows are its own until it ends:
// another workstation that changes them or takes them too waits (here up to
// its short time-out), a plain reader does not, and once the transaction is
// over the other one goes through.
TEST(Database, RowsReadWithTheLockClauseHoldOffOtherWritersUntilTheEnd) {
  TestDatabase t(keyedSchema());
  Database& holder = t.db();
  Database waiter = rowAWithWaiter(t);
  const QString lockA = "SELECT 数量 FROM 编号表 WHERE 编号 = ?" + holder.dialect().lockRows();
  {
    Transaction tx(holder);
    Query q = holder.query(lockA, {QString("A")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer("数量"), 1);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(dbvalue::integer(waiter.scalar("SELECT 数量 FROM 编号表 WHERE 编号 = ?", {QString("A")})), 1);
    try {
      waiter.exec("UPDATE 编号表 SET 数量 = 3 WHERE 编号 = ?", {QString("A")});
      FAIL() << "the change did not wait for the locked row";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isTimeout()) << e.what();
    }
    try {
      Transaction other(waiter);
      waiter.query(lockA, {QString("A")});
      FAIL() << "the second lock did not wait for the first";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isTimeout()) << e.what();
    }
    tx.commit();
  }
  {
    Transaction other(waiter);
    Query q = waiter.query(lockA, {QString("A")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer("数量"), 1);
    EXPECT_EQ(waiter.exec("UPDATE 编号表 SET 数量 = 3 WHERE 编号 = ?", {QString("A")}), 1);
    other.commit();
  }
  EXPECT_EQ(dbvalue::integer(holder.scalar("SELECT 数量 FROM 编号表 WHERE 编号 = ?", {QString("A")})), 3);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST(Database, LiftAllowsALongStatementAndIsRestored) {
  TestDatabase t(keyedSchema());
  Database& db = t.db();
  db.setStatementTimeout(1);
  if (db.engine() == Engine::SQLite) {
    // A SQLite statement is not stopped while it runs; the lock wait stays bounded.
    {
      StatementTimeoutLift lift(db);
      EXPECT_EQ(dbvalue::integer(db.scalar("PRAGMA busy_timeout")), 1000);
    }
    EXPECT_EQ(dbvalue::integer(db.scalar("PRAGMA busy_timeout")), 1000);
    return;
  }
  auto sleep = [&] { db.exec("SELECT pg_sleep(1.3)"); };
  try {
    sleep();
    FAIL() << "the statement ran past the time-out";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isTimeout());
  }
  {
    StatementTimeoutLift outer(db);
    EXPECT_NO_THROW(sleep());
    {
      StatementTimeoutLift inner(db);
      EXPECT_NO_THROW(sleep());
    }
    EXPECT_EQ(dbvalue::text(db.scalar("SHOW statement_timeout")), "0");  // the outer guard still holds
    // A failed transaction under the lift rolls back; the guard still restores.
    try {
      Transaction tx(db);
      db.exec("INSERT INTO 编号表 (编号) VALUES (?)", {QString("X")});
      db.exec("INSERT INTO 编号表 (编号) VALUES (?)", {QString("X")});
      tx.commit();
    } catch (const DbError&) {
    }
  }
  EXPECT_EQ(dbvalue::text(db.scalar("SHOW statement_timeout")), "1s");
  EXPECT_EQ(dbvalue::text(db.scalar("SHOW lock_timeout")), "1s");
  EXPECT_THROW(sleep(), DbError);
}

// ------------------------------------------------------------------------
// Statements that must be exactly one.

TEST(Database, SingleStatementRefusesASecondStatementBeforeRunningIt) {
  TestDatabase t(sampleSchema());
  Database& db = t.db();
  for (const char* name : {"甲", "乙", "丙"}) db.exec("INSERT INTO 样例表 (名称) VALUES (?)", {QString(name)});
  const bool pg = db.engine() == Engine::Postgres;
  QStringList attacks = {
      "SELECT 'x' AS a; DELETE FROM 样例表; SELECT 1 AS b",
      "SELECT 1 AS a; DELETE FROM 样例表",
      "SELECT 名称 FROM 样例表 WHERE 名称 = ?; DELETE FROM 样例表 WHERE 名称 <> ?",
  };
  if (pg) attacks << "SELECT E'\\'' AS a; COMMIT; DELETE FROM 样例表; SELECT 1 AS b --'";
  for (const QString& sql : attacks) {
    SCOPED_TRACE(sql.toStdString());
    const QVariantList params = sql.contains('?') ? QVariantList{QString("甲"), QString("甲")} : QVariantList{};
    if (pg) db.exec("BEGIN READ ONLY");
    try {
      db.querySingleStatement(sql, params);
      ADD_FAILURE() << "ran";
    } catch (const DbError& e) {
      EXPECT_EQ(e.description(), "只能执行一条语句，这段语句中有多条语句");
    }
    if (pg) db.exec("ROLLBACK");
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 样例表")), 3);
  }
  // One statement runs, with its values and quoted texts as they are.
  Query q = db.querySingleStatement(
      "SELECT 名称, 'it''s; fine' AS t, CAST(? AS INTEGER) AS v FROM 样例表 WHERE 名称 = ? -- a comment; DELETE",
      {7, QString("乙")});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("名称"), "乙");
  EXPECT_EQ(q.text("t"), "it's; fine");
  EXPECT_EQ(q.integer("v"), 7);
  EXPECT_FALSE(q.next());
  if (pg) {
    Query e = db.querySingleStatement("SELECT E'a\\'b;' AS e, $$c;'d$$ AS d, CAST(? AS TEXT) AS v", {QString("值")});
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.text("e"), "a'b;");
    EXPECT_EQ(e.text("d"), "c;'d");
    EXPECT_EQ(e.text("v"), "值");
  }
}

TEST(DbErrorText, ConflictsBetweenWorkstationsReadAsChinese) {
  const DbError unique("duplicate key value violates unique constraint \"ix\"", "23505", "INSERT", true);
  EXPECT_TRUE(用户可读说明(unique).contains("另一工作站"));
  const DbError deadlock("deadlock detected", "40P01", "UPDATE", false);
  EXPECT_TRUE(用户可读说明(deadlock).contains("另一工作站"));
  EXPECT_FALSE(用户可读说明(deadlock).contains("deadlock"));
  const DbError other("no such table: x", "1", "SELECT", false);
  EXPECT_EQ(用户可读说明(other), "no such table: x");
}

TEST(Database, FieldsAreFoundByNameInAnyCaseAndAnUnknownNameIsAnError) {
  TestDatabase t(sampleSchema());
  t.db().exec("INSERT INTO 样例表 (名称, ZJ_CNY) VALUES ('甲', 'ab')");
  Query q = t.db().query("SELECT 样例表.名称, ZJ_CNY FROM 样例表");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.columnCount(), 2);
  EXPECT_EQ(q.text("名称"), "甲");
  EXPECT_EQ(q.text("样例表.名称"), "甲");  // a name qualified by its table finds the column
  EXPECT_EQ(q.text("zj_cny"), "ab");
  EXPECT_EQ(q.text("ZJ_CNY"), "ab");
  EXPECT_THROW(q.text("数量"), DbError);
  EXPECT_EQ(q.columnName(5), "");
}

TEST(DbValue, DatesReadFromEveryStoredForm) {
  const struct {
    QVariant stored;
    QDate day;
  } cases[] = {
      {QString("2025-03-01"), QDate(2025, 3, 1)},
      {QString("2025-03-01 23:59:59"), QDate(2025, 3, 1)},
      {QString("2025-03-01 24:00:00"), QDate()},  // no such time: no date either
      {QString("2025-02-30"), QDate()},
      {QString("2025-02-30 00:00:00"), QDate()},
      {QString("2024-02-29 12:30:05"), QDate(2024, 2, 29)},
      {QString("2025-03-01 12:60:00"), QDate()},
      {QString("2025-03-0x"), QDate()},
      {QString("2025-3-01 08:00:00"), QDate()},
      {QString("2025-03-01T08:00:00"), QDate(2025, 3, 1)},
      {QString("2025/3/1"), QDate(2025, 3, 1)},
      {QString("20250301"), QDate(2025, 3, 1)},
      {QString("下周"), QDate()},
      {QString(""), QDate()},
      {QVariant(QDate(2024, 2, 29)), QDate(2024, 2, 29)},
      {QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 0))), QDate(2024, 12, 31)},
      {QVariant(), QDate()},
  };
  for (const auto& c : cases) EXPECT_EQ(dbvalue::date(c.stored), c.day) << c.stored.toString().toStdString();
}

// A column spelt past its index selects the same rows as the column, bound
// dates and empty values alike, and SQLite then plans without that index
// even after ANALYZE.
TEST(Database, NoIndexKeepsTheRowsAndLeavesTheIndex) {
  static Schema s = [] {
    Schema s;
    s.table("索引样例").identity("ID").integer("户").datetime("日期").index({"日期"}).index({"户"});
    return s;
  }();
  TestDatabase t(s);
  Database& db = t.db();
  const Dialect& d = db.dialect();
  for (int i = 0; i < 200; ++i)
    db.exec("INSERT INTO 索引样例 (户, 日期) VALUES (?, ?)",
            {i % 3 == 0 ? QVariant(i % 7) : QVariant(),
             i % 4 == 0 ? QVariant() : QVariant(QDateTime(QDate(2024, 1, 1).addDays(i), QTime(9, 30)))});
  db.exec("ANALYZE 索引样例");
  const QVariantList span{QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 1), QTime(0, 0))};
  const auto ids = [&](const QString& where, const QVariantList& params) {
    QStringList out;
    Query q = db.query("SELECT ID FROM 索引样例 WHERE " + where + " ORDER BY ID", params);
    while (q.next()) out << q.text("ID");
    return out;
  };
  const QString plain = "日期 >= ? AND 日期 < ?", past = d.noIndex("日期") + " >= ? AND " + d.noIndex("日期") + " < ?";
  EXPECT_EQ(ids(past, span).size(), 22);
  EXPECT_EQ(ids(past, span), ids(plain, span));
  EXPECT_EQ(ids("户 = ? AND " + d.noIndex("日期") + " IS NULL", {3}), ids("户 = ? AND 日期 IS NULL", {3}));
  EXPECT_FALSE(ids("户 = ? AND " + d.noIndex("日期") + " IS NULL", {3}).isEmpty());
  if (db.engine() != Engine::SQLite) return;
  QString plan;
  Query q = db.query("EXPLAIN QUERY PLAN SELECT ID FROM 索引样例 WHERE " + past, span);
  while (q.next()) plan += q.text("detail") + "\n";
  EXPECT_FALSE(plan.contains("日期")) << qPrintable(plan);
}
