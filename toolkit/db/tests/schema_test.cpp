#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <vector>

#include "tests/support/test_database.h"
#include "toolkit/db/schema.h"

namespace {
const Schema& v1() {
  static Schema s = [] {
    Schema s;
    s.table("设置表").identity().text("名称", 20).unique({"名称"});
    return s;
  }();
  return s;
}
}  // namespace

TEST(Schema, AddsMissingTablesColumnsAndIndexes) {
  TestDatabase t(v1());
  Database& db = t.db();
  db.exec("INSERT INTO 设置表 (名称) VALUES ('甲')");

  Schema v2;
  v2.table("设置表").identity().text("名称", 20).integer("顺序").defaultValue("0").notNull().unique({"名称"});
  v2.table("新表").identity().text("代号", 10).index({"代号"});
  QStringList warnings;
  const QStringList created = v2.ensure(db, &warnings);
  EXPECT_EQ(created, QStringList({"新表"}));
  EXPECT_TRUE(warnings.isEmpty());
  // The old row is kept and the new column has its default.
  Query q = db.query("SELECT 名称, 顺序 FROM 设置表");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("名称"), "甲");
  EXPECT_EQ(q.integer("顺序"), 0);
  db.exec("INSERT INTO 新表 (代号) VALUES ('x')");
  // Running it again changes nothing.
  EXPECT_TRUE(v2.ensure(db).isEmpty());
  // The unique index refuses a duplicate and says so.
  try {
    db.exec("INSERT INTO 设置表 (名称) VALUES ('甲')");
    FAIL() << "duplicate accepted";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isUniqueViolation());
  }
}

// A column kept as binary floating point and now described as a decimal of
// ten places becomes that decimal, its values the decimals they were
// written from; new values keep every digit from then on.
TEST(Schema, AFloatColumnDescribedAsADecimalBecomesThatDecimal) {
  Schema v1;
  v1.table("价格表").identity().real("净价");
  TestDatabase t(v1);
  Database& db = t.db();
  db.exec("INSERT INTO 价格表 (净价) VALUES (?)", {QVariant(917.4770642202)});
  db.exec("INSERT INTO 价格表 (净价) VALUES (?)", {QVariant(0.1)});
  Schema v2;
  v2.table("价格表").identity().decimal("净价", 10);
  EXPECT_TRUE(v2.ensure(db).isEmpty());
  EXPECT_EQ(db.query(db.dialect().listFloatColumnsSql()).next(), false);
  // SQLite holds a decimal as a binary REAL either way: fifteen significant
  // digits are exact there.
  const QString large = db.engine() == Engine::Postgres ? "1092537.9557522124" : "99999.1234567891";
  db.exec("INSERT INTO 价格表 (净价) VALUES (?)", {large});
  QStringList texts;
  Query q = db.query("SELECT 净价 FROM 价格表 ORDER BY ID");
  while (q.next()) texts << decimal::text(decimal::fromVariant(q.value(0), 10).value_or(-1), 10);
  EXPECT_EQ(texts, QStringList({"917.4770642202", "0.1000000000", large}));
  // Running it again changes nothing.
  EXPECT_TRUE(v2.ensure(db).isEmpty());
}

TEST(Schema, DescribingATableTwiceIsRefused) {
  Schema s;
  s.table("甲");
  EXPECT_THROW(s.table("甲"), std::logic_error);
}

namespace {
// Enough tables that workstations starting together really collide.
const Schema& wideSchema() {
  static Schema s = [] {
    Schema s;
    for (int i = 0; i < 40; ++i)
      s.table(QString("并发表%1").arg(i))
          .identity()
          .text("编号", 20)
          .integer("数量")
          .datetime("日期")
          .unique({"编号"})
          .index({"数量", "日期"});
    return s;
  }();
  return s;
}

bool indexExists(const Database& db, const QString& name) {
  const QString sql = db.engine() == Engine::Postgres
                          ? "SELECT 1 FROM pg_indexes WHERE indexname = ? AND schemaname = current_schema()"
                          : "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?";
  return db.exists(sql, {name});
}
}  // namespace

// Ten workstations start at once against an empty database: each opens its
// own connection and creates the schema. All succeed, every table is created
// once, and the schema is complete.
TEST(Schema, FirstConnectionsStartingAtOnceAllSucceed) {
  TestDatabase t(v1());  // gives the server, or a folder for a new file
  ConnectionSpec target = t.connection();
  QTemporaryDir dir;
  if (target.engine == Engine::Postgres) target.schema = target.schema + "_new";
  else target.database = dir.path() + "/new.db";

  constexpr int kStarts = 10;
  std::latch opening(kStarts), ensuring(kStarts);
  QMutex lock;
  QStringList errors;
  std::vector<QStringList> created(kStarts);
  std::vector<std::unique_ptr<QThread>> threads;
  for (int i = 0; i < kStarts; ++i) {
    threads.emplace_back(QThread::create([&, i] {
      opening.arrive_and_wait();
      QString err;
      Database db = Database::open(target, &err);
      ensuring.arrive_and_wait();
      try {
        if (!db.isOpen()) throw std::runtime_error(err.toStdString());
        QStringList warnings;
        created[size_t(i)] = wideSchema().ensure(db, &warnings);
        if (!warnings.isEmpty()) throw std::runtime_error(warnings.join("\n").toStdString());
      } catch (const std::exception& e) {
        QMutexLocker l(&lock);
        errors << QString::fromUtf8(e.what());
      }
    }));
    threads.back()->start();
  }
  for (auto& th : threads) th->wait();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();

  QStringList all;
  for (const QStringList& c : created) all += c;
  EXPECT_EQ(all.size(), int(wideSchema().tables().size()));  // each table created by one workstation
  all.removeDuplicates();
  EXPECT_EQ(all.size(), int(wideSchema().tables().size()));

  QString err;
  Database db = Database::open(target, &err);
  ASSERT_TRUE(db.isOpen()) << err.toStdString();
  for (const TableDef& table : wideSchema().tables()) {
    for (const IndexDef& ix : table.indexes()) EXPECT_TRUE(indexExists(db, table.indexName(ix))) << table.name().toStdString();
    db.exec(QString("INSERT INTO %1 (编号, 数量) VALUES ('A', 1)").arg(table.name()));
  }
  EXPECT_TRUE(wideSchema().ensure(db).isEmpty());
  db.close();
  if (target.engine == Engine::Postgres) t.db().exec("DROP SCHEMA " + target.schema + " CASCADE");
}

// A unique index over duplicates already stored cannot be created: the
// caller is told which table and columns, and everything else is built.
TEST(Schema, AnIndexThatCannotBeCreatedIsReported) {
  static const Schema loose = [] {
    Schema s;
    s.table("客户表").identity().text("客户编号", 20).text("名称", 50);
    return s;
  }();
  TestDatabase t(loose);
  Database& db = t.db();
  for (const char* row : {"K1", "K1", "K2"}) db.exec("INSERT INTO 客户表 (客户编号) VALUES (?)", {QString(row)});

  Schema strict;
  strict.table("客户表").identity().text("客户编号", 20).text("名称", 50).unique({"客户编号"}).index({"名称"});
  strict.table("客户附表").identity().text("客户编号", 20).index({"客户编号"});
  const TableDef& customers = *strict.find("客户表");
  const QString uniqueName = customers.indexName(customers.indexes()[0]);

  QStringList warnings;
  EXPECT_EQ(strict.ensure(db, &warnings), QStringList({"客户附表"}));
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].startsWith("表 客户表 的唯一索引（客户编号）无法建立")) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains("重复"));
  EXPECT_FALSE(indexExists(db, uniqueName));
  EXPECT_TRUE(indexExists(db, customers.indexName(customers.indexes()[1])));
  const TableDef& extra = *strict.find("客户附表");
  EXPECT_TRUE(indexExists(db, extra.indexName(extra.indexes()[0])));
  // The connection goes on working.
  db.exec("INSERT INTO 客户附表 (客户编号) VALUES ('K1')");

  // Once the duplicate is gone the next start builds the index quietly.
  db.exec("DELETE FROM 客户表 WHERE ID = (SELECT MAX(ID) FROM 客户表 WHERE 客户编号 = 'K1')");
  warnings.clear();
  EXPECT_TRUE(strict.ensure(db, &warnings).isEmpty());
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_TRUE(indexExists(db, uniqueName));
  EXPECT_THROW(db.exec("INSERT INTO 客户表 (客户编号) VALUES ('K2')"), DbError);
}

// Every test starts on empty tables whose identities start again at 1,
// whatever the test before it wrote: a table with rows, one whose rows were
// deleted again, one with an index and no identity, one left alone.
TEST(Schema, EachTestDatabaseStartsEmptyWithIdentitiesFromOne) {
  static Schema s = [] {
    Schema s;
    s.table("写入表").identity().text("名称", 20);
    s.table("删空表").identity().text("名称", 20);
    s.table("索引表").text("代号", 10).index({"代号"});
    s.table("未动表").identity().text("名称", 20);
    return s;
  }();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    TestDatabase t(s);
    Database& db = t.db();
    for (const char* table : {"写入表", "删空表", "索引表", "未动表"})
      EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM ") + table).toInt(), 0) << table;
    EXPECT_EQ(db.insert("INSERT INTO 写入表 (名称) VALUES ('甲')", {}, "ID"), 1);
    EXPECT_EQ(db.insert("INSERT INTO 删空表 (名称) VALUES ('乙')", {}, "ID"), 1);
    db.exec("INSERT INTO 写入表 (名称) VALUES ('丙')");
    db.exec("DELETE FROM 删空表");
    db.exec("INSERT INTO 索引表 (代号) VALUES ('K1')");
  }
}
