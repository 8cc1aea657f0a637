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
      const QString truncate = "TRUNCATE " + p.tables.join(", ") + " RESTART IDENTITY";
      try {
        db_.exec(truncate);
      } catch (const DbError&) {
        schema.ensure(db_);  // an earlier test dropped a table
        db_.exec(truncate);
      }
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
