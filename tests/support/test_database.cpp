#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

namespace {

QString tempRoot() {
  static QTemporaryDir dir(QDir::tempPath() + "/ql_testdb_XXXXXX");
  return dir.path();
}

QString pgConnectionString() { return QString::fromLocal8Bit(qgetenv("QL_TEST_PG")); }

struct Prepared {
  QString templateFile;   // SQLite
  QString pgSchema;       // PostgreSQL
  QString pgEmpty;        // PostgreSQL: empties what an earlier test wrote
  QStringList tables;
};

QHash<const Schema*, Prepared>& prepared() {
  static QHash<const Schema*, Prepared> p;
  return p;
}

std::vector<QString>& createdPgSchemas() {
  static std::vector<QString> s;
  return s;
}

void dropPgSchemas() {
  if (createdPgSchemas().empty()) return;
  const std::vector<QString> made = std::exchange(createdPgSchemas(), {});
  auto target = ConnectionSpec::parse(pgConnectionString());
  QString err;
  Database db = Database::open(*target, &err);
  if (!db.isOpen()) return;
  StatementTimeoutLift lift(db);  // a benchmark's estate takes a while
  for (const QString& s : made) {
    try { db.exec("DROP SCHEMA IF EXISTS " + s + " CASCADE"); } catch (...) {}
  }
}

class DropSchemas : public ::testing::Environment {
 public:
  void TearDown() override { dropPgSchemas(); }
};
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new DropSchemas);

// PostgreSQL: the statement that empties, in one round trip, the schema's
// tables that an earlier test wrote to (a table written to has pages, even
// when its rows were deleted again; a sequence drawn from has a last value),
// and only those: a TRUNCATE of every table costs about 180 ms a test on a
// schema of a few hundred tables, and most tests write to a handful. The
// tables and their sequences are named once, from the catalogue.
QString emptyingStatement(const Database& db) {
  Query q = db.query(
      "SELECT quote_ident(c.relname), quote_ident(s.relname) FROM pg_class c "
      "LEFT JOIN (pg_depend d JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S') "
      " ON d.refclassid = 'pg_class'::regclass AND d.refobjid = c.oid "
      " AND d.classid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
      "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'");
  auto literal = [](const QString& v) {
    return v.isEmpty() ? QString("NULL") : "'" + QString(v).replace("'", "''") + "'";
  };
  QStringList rows;
  while (q.next()) rows << "(" + literal(q.text(0)) + ", " + literal(q.text(1)) + ")";
  if (rows.isEmpty()) return {};
  return "DO $$\nDECLARE dirty text;\nBEGIN\n"
         "  SELECT string_agg(DISTINCT t, ', ') INTO dirty FROM (VALUES " +
         rows.join(", ") +
         ") AS x(t, s)\n"
         "   WHERE pg_relation_size(to_regclass(t)) > 0 OR pg_sequence_last_value(to_regclass(s)) IS NOT NULL;\n"
         "  IF dirty IS NOT NULL THEN EXECUTE 'TRUNCATE ' || dirty || ' RESTART IDENTITY'; END IF;\n"
         "END\n$$";
}

const Prepared& prepare(const Schema& schema) {
  auto it = prepared().find(&schema);
  if (it != prepared().end()) return *it;
  Prepared p;
  for (const TableDef& t : schema.tables()) p.tables << t.name();
  QString err;
  if (TestDatabase::postgres()) {
    auto target = ConnectionSpec::parse(pgConnectionString(), &err);
    if (!target) throw std::runtime_error(("QL_TEST_PG: " + err).toStdString());
    static int n = 0;
    p.pgSchema = QString("t_%1_%2_%3").arg(getpid()).arg(++n).arg(QUuid::createUuid().toString(QUuid::Id128).left(6));
    target->schema = p.pgSchema;
    Database db = Database::open(*target, &err);
    if (!db.isOpen()) throw std::runtime_error(("PostgreSQL: " + err).toStdString());
    createdPgSchemas().push_back(p.pgSchema);
    schema.ensure(db);
    p.pgEmpty = emptyingStatement(db);
  } else {
    p.templateFile = tempRoot() + QString("/template_%1.db").arg(prepared().size());
    ConnectionSpec target;
    target.engine = Engine::SQLite;
    target.database = p.templateFile;
    Database db = Database::open(target, &err);
    if (!db.isOpen()) throw std::runtime_error(("SQLite: " + err).toStdString());
    db.exec("PRAGMA journal_mode=DELETE");
    schema.ensure(db);
    db.close();
  }
  return *prepared().insert(&schema, p);
}

}  // namespace

bool TestDatabase::postgres() { return !pgConnectionString().isEmpty(); }

void TestDatabase::dropSchemasMade() { dropPgSchemas(); }

TestDatabase::TestDatabase(const Schema& schema) {
  const Prepared& p = prepare(schema);
  QString err;
  if (postgres()) {
    target_ = *ConnectionSpec::parse(pgConnectionString());
    target_.schema = p.pgSchema;
    db_ = Database::open(target_, &err);
    if (!db_.isOpen()) throw std::runtime_error(("PostgreSQL: " + err).toStdString());
    if (!p.tables.isEmpty()) {
      QStringList names;
      for (const QString& t : p.tables) names << "'" + QString(t).replace("'", "''") + "'";
      if (db_.exists("SELECT 1 FROM unnest(ARRAY[" + names.join(", ") + "]) AS n WHERE to_regclass(n) IS NULL"))
        schema.ensure(db_);  // an earlier test dropped a table
      if (!p.pgEmpty.isEmpty()) db_.exec(p.pgEmpty);
    }
  } else {
    static int n = 0;
    file_ = tempRoot() + QString("/test_%1.db").arg(++n);
    QFile::remove(file_);
    if (!QFile::copy(p.templateFile, file_)) throw std::runtime_error("cannot copy the template database");
    QFile(file_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    target_.engine = Engine::SQLite;
    target_.database = file_;
    db_ = Database::open(target_, &err);
    if (!db_.isOpen()) throw std::runtime_error(("SQLite: " + err).toStdString());
  }
}

TestDatabase::~TestDatabase() {
  db_.close();
  db_ = Database();
  if (!file_.isEmpty()) {
    QFile::remove(file_);
    QFile::remove(file_ + "-wal");
    QFile::remove(file_ + "-shm");
  }
}

Database TestDatabase::openSecond() const {
  QString err;
  Database d = Database::open(target_, &err);
  if (!d.isOpen()) throw std::runtime_error(err.toStdString());
  return d;
}

qint64 插入测试应收行(const Database& db, const QString& month, const std::map<QString, QVariant>& columns) {
  std::map<QString, QVariant> all = {
      {"合同编号", "HT-1"}, {"ZJ_LX", "01"}, {"ZJ_CNY", month}, {"ZJ_JE", "100"}, {"GYD", "01"}};
  for (const auto& [k, v] : columns) all[k] = v;
  QStringList names, marks;
  QVariantList values;
  for (const auto& [k, v] : all) {
    names << k;
    marks << "?";
    values << v;
  }
  return db.insert("INSERT INTO WYZJ (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values, "ZJ_ID");
}
