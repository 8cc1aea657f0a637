// The database layer: one connection over QtSql to SQLite (embedded) or
// PostgreSQL (shared server). Every value is bound as a parameter; SQL text is
// written once in a portable subset and what differs between the engines goes
// through Dialect.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

#include "toolkit/db/dialect.h"
#include "toolkit/money/money.h"

Q_DECLARE_METATYPE(Money)

// A database failure: the engine's message, its native code and the
// statement that failed.
class DbError : public std::runtime_error {
 public:
  DbError(QString description, QString nativeCode, QString sql, bool uniqueViolation);
  const QString& description() const { return description_; }
  const QString& nativeCode() const { return nativeCode_; }
  const QString& sql() const { return sql_; }
  // A unique index refused the row (a number another workstation took first).
  bool isUniqueViolation() const { return uniqueViolation_; }
  // Worth running the whole transaction again: a unique-index conflict, a
  // deadlock or a serialization failure between workstations.
  bool isRetryable() const {
    return uniqueViolation_ || nativeCode_ == "40P01" || nativeCode_ == "40001";
  }
  // The number shown to users in "错误号：" boxes (the native code when numeric).
  int number() const;

 private:
  QString description_, nativeCode_, sql_;
  bool uniqueViolation_;
};

// Where to connect. Parsed from and rendered to the connection-string layout
// "Provider=…;Password=…;Persist Security Info=False;User ID=…;
// Initial Catalog='…';Data Source='…'", with Provider naming the engine
// ("SQLite" or "PostgreSQL"). For SQLite the data source is the file path.
struct ConnectionSpec {
  Engine engine = Engine::SQLite;
  QString server;    // PostgreSQL: host, "host:port", "host,port" or a socket folder
  QString user;
  QString password;
  QString database;  // PostgreSQL: database name; SQLite: file path
  QString schema;    // PostgreSQL: schema to work in (search_path); empty for the default

  static std::optional<ConnectionSpec> parse(const QString& connectionString, QString* error = nullptr);
  QString toConnectionString() const;
  // The connection string with the password masked, for messages.
  QString redacted() const;
};

class Query;

class Database {
 public:
  Database();  // not connected

  // Opens a new connection. On failure returns a closed Database and sets
  // *error to the engine's description (never containing the password).
  static Database open(const ConnectionSpec& target, QString* error, int timeoutSeconds = 30);

  bool isOpen() const;
  Engine engine() const;
  const Dialect& dialect() const;
  const ConnectionSpec& connection() const;
  QSqlDatabase qt() const;
  void close();

  // Runs a statement that returns rows. Throws DbError.
  Query query(const QString& sql, const QVariantList& params = {}) const;
  // Runs a statement and returns the number of rows it changed. Throws DbError.
  int exec(const QString& sql, const QVariantList& params = {}) const;
  // The first column of the first row, or an invalid QVariant without rows.
  QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
  bool exists(const QString& sql, const QVariantList& params = {}) const;
  // Runs an INSERT and returns the generated key of the named identity column.
  qint64 insert(const QString& insertSql, const QVariantList& params, const QString& keyColumn = "ID") const;

  // Transactions; use the Transaction guard rather than these.
  void begin();
  void commit();
  void rollback();
  bool inTransaction() const;

  // Converts a value to what the engine stores (dates as text in the stored
  // form, Money as exact decimal text, booleans as 0/1).
  QVariant bindable(const QVariant& v) const;

  bool operator==(const Database& o) const { return d_ == o.d_; }

 private:
  struct State;
  std::shared_ptr<State> d_;
  friend class Transaction;
};

// A result set read forward. Field access by name is case-insensitive.
class Query {
 public:
  bool next() { return q_.next(); }
  bool isNull(const QString& field) const;
  QVariant value(const QString& field) const;
  QVariant value(int index) const;
  // Text of a field: null as "", dates as "YYYY-MM-DD HH:MM:SS" (see date()).
  QString text(const QString& field) const;
  QString text(int index) const;
  qint64 integer(const QString& field) const;
  bool boolean(const QString& field) const;
  Money money(const QString& field) const;
  QDate date(const QString& field) const;
  QDateTime dateTime(const QString& field) const;
  int columnCount() const { return q_.record().count(); }
  QString columnName(int i) const { return q_.record().fieldName(i); }
  QSqlRecord record() const { return q_.record(); }
  QSqlQuery& qt() { return q_; }

 private:
  friend class Database;
  explicit Query(QSqlQuery q) : q_(std::move(q)) {}
  QSqlQuery q_;
};

// Value conversions shared by Query and callers that hold a QVariant.
namespace dbvalue {
QString text(const QVariant& v);
QDate date(const QVariant& v);
QDateTime dateTime(const QVariant& v);
bool boolean(const QVariant& v);
qint64 integer(const QVariant& v);
// "YYYY-MM-DD HH:MM:SS", the stored form of dates.
QString stored(const QDateTime& dt);
QString stored(const QDate& d);
}  // namespace dbvalue

// A transaction guard: rolls back unless commit() was called. Guards nest:
// only the outermost one commits; an inner one that is not committed makes
// the whole transaction roll back.
class Transaction {
 public:
  explicit Transaction(const Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database db_;
  bool outer_ = false;
  bool done_ = false;
};
