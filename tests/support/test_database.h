// A fresh database per test, with a whole schema.
//
// SQLite: the schema is created once per test program into a template file,
// and every TestDatabase starts from a copy of it. PostgreSQL (when
// QL_TEST_PG holds a connection string): each test program works in a schema
// of its own, created once, and every TestDatabase empties the tables an
// earlier test wrote to.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <map>

#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

class TestDatabase {
 public:
  // A database with the program's whole schema (tests that link ql_test_catalog).
  TestDatabase();
  // A database with the given schema (kept alive by the caller, usually static).
  explicit TestDatabase(const Schema& schema);
  ~TestDatabase();

  Database& db() { return db_; }
  Engine engine() const { return db_.engine(); }
  // Another connection to the same database (a second workstation).
  Database openSecond() const;
  // The connection string of this database.
  QString connectionString() const { return target_.toConnectionString(); }
  const ConnectionSpec& connection() const { return target_; }

  static bool postgres();
  // Drops the PostgreSQL schemas this program made. A GoogleTest program
  // does it after its last test; a program without GoogleTest's main (a
  // benchmark) calls it before it ends, or its schemas stay on the server.
  static void dropSchemasMade();
  // The program's whole schema (defined by ql_test_catalog).
  static const Schema& fullSchema();

 private:
  ConnectionSpec target_;
  Database db_;
  QString file_;
};

// A table out of reach while it lives, so that a read of it fails: renamed,
// and given its name back at the end of the scope (also when the test fails).
class 表暂时不可读 {
 public:
  表暂时不可读(const Database& db, const QString& table) : db_(db), table_(table) {
    db_.exec("ALTER TABLE " + table_ + " RENAME TO " + table_ + "_暂");
  }
  ~表暂时不可读() { db_.exec("ALTER TABLE " + table_ + "_暂 RENAME TO " + table_); }
  表暂时不可读(const 表暂时不可读&) = delete;
  表暂时不可读& operator=(const 表暂时不可读&) = delete;

 private:
  const Database& db_;
  QString table_;
};

// A receivable row of WYZJ for a test: the defaults (contract HT-1, item 01,
// office 01, 100.00, the month given), overridden by the columns given.
// Returns its ZJ_ID.
qint64 插入测试应收行(const Database& db, const QString& month, const std::map<QString, QVariant>& columns = {});
