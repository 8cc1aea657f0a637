// The database layer: one connection over QtSql to SQLite (embedded) or
// PostgreSQL (shared server). Every value is bound as a parameter; SQL text is
// written once in a portable subset and what differs between the engines goes
// through Dialect.
//
// Money on SQLite, and the bound of a sum the database adds up. A
// NUMERIC(19,4) column holds a bound '12.34' as a binary REAL (typeof 'real';
// a whole amount as an INTEGER), and Query::money rounds every value it reads
// to four decimals, so each stored amount reads back exactly. SUM() (SQLite
// 3.40) is a plain double sum, one rounding per row: with u = 2^-53 the sum
// of n rows is off by at most about n·u·Σ|x| (each addition rounds by half a
// unit in the last place of the running total; each row adds its own u·|x|).
// The sum read back is therefore exact
//   to the cent (amounts in cents) while n·Σ|x| < 0.00495·2^53 ≈ 4.4·10^13:
//     up to 20,000 rows of at most 100,000.00 each (2·10^9 in all);
//   to four decimals while n·Σ|x| < 0.00005·2^53 ≈ 4.5·10^11:
//     up to 2,000 rows of at most 100,000.00 each.
// (0.00495: half a cent less the half ten-thousandth the reading rounds.)
// Beyond the bound the result is usually still right to the cent, since the
// errors largely cancel (a million rows of 0.01 to 99,999.99, 5·10^10 in
// all, a firm's whole history, came out 0.000045 off: right to the cent, and
// to four decimals only just), but nothing guarantees it: one large amount and many small ones drift by whole
// cents (10,000 cents added to 100,000,000,000 lose 5 of them). A sum that
// can pass the bound is summed exactly: as whole ten-thousandths on SQLite,
// SUM(CAST(ROUND(x * 10000) AS INTEGER)) read with Money::fromRaw (an integer
// sum, which fails rather than wraps), or row by row with Money. PostgreSQL
// sums NUMERIC exactly. See tests/money_sum_test.cpp.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <list>
#include <memory>
#include <optional>
#include <vector>
#include <stdexcept>

#include "toolkit/db/dialect.h"
#include "toolkit/money/money.h"

Q_DECLARE_METATYPE(Money)

struct sqlite3;

// What a statement that found the connection to the server lost says: the
// connection has been reopened, the action did not happen, the user tries again.
inline const QString kConnectionReopenedText = QStringLiteral("与数据库服务器的连接中断，已重新连接，请重试。");
// What a statement says that found the connection lost and could not reach
// the server again within the reconnection's few seconds.
inline const QString kReopenFailedText = QStringLiteral("与数据库服务器的连接中断，重新连接没有成功，请稍后再试。");
// The opening of what a save says that landed although the answer to its
// COMMIT was lost with the connection (see Transaction).
inline const QString kConnectionReopenedCommitted = QStringLiteral("与数据库服务器的连接在提交时中断，已重新连接。");

// A database failure: the engine's message, its native code and the
// statement that failed. A time-out carries a Chinese description of its own
// ("数据库操作超时…") instead of the engine's text, and so does a lost
// connection (kConnectionReopenedText, or kReopenFailedText; the driver's own
// account of a failed reopening goes to the log).
class DbError : public std::runtime_error {
 public:
  DbError(QString description, QString nativeCode, QString sql, bool uniqueViolation, bool timeout = false);
  // The connection to the server was found lost (it has been reopened when
  // the description says so); the statement did not run, or ran in a
  // transaction that is gone.
  static DbError connectionLost(QString description, QString nativeCode, QString sql);
  // A COMMIT was sent and its answer lost, and afterwards the server could
  // not tell whether it landed (see Transaction).
  static DbError outcomeUnknown(QString description);
  const QString& description() const { return description_; }
  const QString& nativeCode() const { return nativeCode_; }
  const QString& sql() const { return sql_; }
  // A unique index refused the row (a number another workstation took first).
  bool isUniqueViolation() const { return uniqueViolation_; }
  // The statement ran, or waited for a lock held by another connection,
  // longer than the connection's statement time-out (Database::setStatementTimeout).
  bool isTimeout() const { return timeout_; }
  // Worth running the whole transaction again: a unique-index conflict, a
  // deadlock or a serialization failure between workstations.
  bool isRetryable() const {
    return uniqueViolation_ || nativeCode_ == "40P01" || nativeCode_ == "40001";
  }
  bool isConnectionLost() const { return connectionLost_ || outcomeUnknown_; }
  bool isOutcomeUnknown() const { return outcomeUnknown_; }
  // The number shown to users in "错误号：" boxes (the native code when numeric).
  int number() const;

 private:
  QString description_, nativeCode_, sql_;
  bool uniqueViolation_;
  bool timeout_;
  bool connectionLost_ = false;
  bool outcomeUnknown_ = false;
};

// What a window tells the user about a failed database operation: a plain
// account of a conflict with another workstation (a unique index, a deadlock,
// a serialization failure) or of a time-out; otherwise the engine's
// description.
QString 用户可读说明(const DbError& e);

// Where to connect. Parsed from and rendered to the connection-string layout
// "Provider=…;Password=…;Persist Security Info=False;User ID=…;
// Initial Catalog='…';Data Source='…'", with Provider naming the engine
// ("SQLite" or "PostgreSQL"). For SQLite the data source is the file path.
// A value may be enclosed in single or double quotes, the quote doubled
// inside; the password and the user name are written bare unless they hold a
// ';' or a quote, or begin or end with a blank (then they are quoted, so that
// parse gives back exactly what was written).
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
namespace dbdetail {
struct QueryHandle;
}

// PostgreSQL advisory locks taken while schemas and tables are created, so
// that workstations connecting at once to a new server wait for the first:
// (kSchemaLockKey, 0) for CREATE SCHEMA, (kSchemaLockKey, hash of the schema)
// for its tables (Schema::ensure).
inline constexpr int kSchemaLockKey = 0x514C5343;

class Database {
 public:
  Database();  // not connected

  // Opens a new connection (timeoutSeconds bounds the connecting itself). A
  // new SQLite file, and a folder made for it, are readable by the user only.
  // The connection starts with the default statement time-out. On failure
  // returns a closed Database and sets *error to the engine's description
  // (never containing the password).
  static Database open(const ConnectionSpec& target, QString* error, int timeoutSeconds = 30);

  // The statement time-out, in seconds; 0 is no limit. A statement that waits
  // longer than this for a lock held by another connection, or (PostgreSQL)
  // runs longer than this, fails with a DbError whose isTimeout() is true.
  //   PostgreSQL: statement_timeout and lock_timeout of the session.
  //   SQLite: the busy time-out, which is what bounds a wait for another
  //   connection's lock (the same as the QSQLITE_BUSY_TIMEOUT option); a
  //   SQLite statement that is not waiting for a lock runs to its end.
  // The program sets it from the settings store after every open (see
  // app/connection.h); a long statement lifts it with StatementTimeoutLift.
  static constexpr int kDefaultStatementTimeout = 30;
  void setStatementTimeout(int seconds);
  int statementTimeout() const;

  bool isOpen() const;
  // PostgreSQL: reopens the connection now when it was found lost or the
  // server has closed it meanwhile (no statement runs in between); true when
  // it is open. Throws nothing.
  //
  // A reopening asks for the connection again over a few seconds (after 0.2,
  // 0.5, 1, 2 and 4 s, within the statement time-out), so a server that
  // restarts is found again once it is back; the driver's account of an
  // attempt that failed goes to the log, the error says
  // kReopenFailedText.
  bool reconnectIfLost() const;
  // How many times the connection was reopened (the tests' view).
  int reopenCount() const;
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
  // Runs a text that must be exactly one statement, always prepared so that
  // the engine itself refuses a text holding several statements before any
  // of them runs (the query methods above run a text without values
  // unprepared). For statements kept in the database rather than in the
  // code. '?' marks each value, as above; on PostgreSQL a '?' inside a quoted
  // text or a comment is refused. Throws DbError.
  Query querySingleStatement(const QString& sql, const QVariantList& params = {}) const;
  // Runs an INSERT and returns the generated key of the named identity column,
  // once the statement is over (committed, outside a transaction).
  qint64 insert(const QString& insertSql, const QVariantList& params, const QString& keyColumn = "ID") const;
  // PostgreSQL: the name of the sequence behind a table's identity column,
  // qualified by its schema as the server gives it; asked once a connection
  // and kept until tables change. Throws DbError, also when the column has
  // no sequence.
  QString identitySequence(const QString& table, const QString& column) const;

  // Statements with values keep their prepared query for the next run of the
  // same text (at most kPreparedCacheSize texts, the least recently used
  // leaves first); emptied when the connection is reopened.
  static constexpr int kPreparedCacheSize = 64;
  int preparedCacheCount() const;
  // The queries the connection lists to let go of on a reopening (the
  // tests' view: it stays bounded however many statements run).
  int listedQueryCount() const;

  // Told on the statement's own thread just before each statement runs
  // (a reopening of a lost connection included), whether the statement may
  // wait for another workstation: any statement inside a transaction, and
  // every one that writes or starts a transaction. The UI toolkit installs
  // one so that the user sees that the program is busy (this layer knows no
  // windows); none by default.
  using StatementWatcher = void (*)(bool mayWait);
  static void setStatementWatcher(StatementWatcher watcher);

  // Transactions; use the Transaction guard rather than these.
  void begin();
  void commit();
  void rollback();
  bool inTransaction() const;

  // Converts a value to what the engine stores (dates as text in the stored
  // form, Money as exact decimal text, booleans as 0/1).
  QVariant bindable(const QVariant& v) const;
  // Whether the drivers bind the value as NULL: an empty value, a null one,
  // and a null text, date or byte string.
  static bool bindsNull(const QVariant& v);

  // SQLite: the engine's own handle of the open connection, for a writer
  // that runs one prepared statement many times through the engine's
  // interface (KeyedRowWriter); the statement watcher is told as for any
  // statement of that text. Null on PostgreSQL. Throws DbError when the
  // connection is not open.
  sqlite3* sqliteHandle(const QString& sql) const;
  // The DbError of a failure the engine's interface reported with its
  // extended result code: a time-out, a unique index, or the engine's text,
  // as a failing statement reports it.
  DbError sqliteError(int code, const QString& message, const QString& sql) const;

  bool operator==(const Database& o) const { return d_ == o.d_; }

 private:
  struct State;
  // Runs one statement; see the .cpp for how failures are cleaned up.
  std::shared_ptr<dbdetail::QueryHandle> run(const QString& sql, const QVariantList& params, bool alwaysPrepare) const;
  // What every connection runs once opened (and again when reopened).
  void setUpSession() const;
  void applyTimeouts() const;
  // Before a statement: a lost connection is reopened (or the statement refused).
  void ensureUsable(const QString& sql) const;
  // Closes and opens the same connection again after a loss, with the session
  // set-up; empty when it worked, else the reason.
  QString reopen() const;
  // Throws the error of a lost connection after reopening it.
  [[noreturn]] void connectionLost(const QString& nativeCode, const QString& sql) const;
  // After the last row of a result: throws when the result ended in an error
  // instead of its end (the statement failed after sending rows).
  void endOfRows(const std::shared_ptr<dbdetail::QueryHandle>& h, const QString& sql) const;
  // PostgreSQL: whether transaction `xid`, whose COMMIT lost its answer with
  // the connection, committed, asking the server again over a few seconds.
  enum class Landed { Yes, No, Unknown };
  Landed landed(const QString& xid) const;

  std::shared_ptr<State> d_;
  friend class Transaction;
  friend class ReadTransaction;
  friend class Query;
  friend class StatementTimeoutLift;
};

// A result set read forward. Field access by name is case-insensitive.
// A result whose connection was reopened meanwhile throws the connection's
// DbError at its next next(); so does a result that ends in an error where
// its end should be (PostgreSQL sends rows before the statement is over: a
// read cut short, a write whose commit failed after its rows).
class Query {
 public:
  Query(const Query&) = default;
  Query& operator=(const Query& o) {
    if (this != &o) {
      release();
      h_ = o.h_;
      owner_ = o.owner_;
      fields_ = o.fields_;
    }
    return *this;
  }
  Query(Query&& o) noexcept : h_(std::move(o.h_)), owner_(std::move(o.owner_)), fields_(std::move(o.fields_)) {}
  Query& operator=(Query&& o) noexcept {
    if (this != &o) {
      release();
      h_ = std::move(o.h_);
      owner_ = std::move(o.owner_);
      fields_ = std::move(o.fields_);
    }
    return *this;
  }
  ~Query();
  bool next();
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
  int columnCount() const { return int(fields().size()); }
  QString columnName(int i) const;
  QSqlRecord record() const;
  QSqlQuery& qt();

 private:
  friend class Database;
  Query(std::shared_ptr<dbdetail::QueryHandle> h, std::weak_ptr<void> owner) : h_(std::move(h)), owner_(std::move(owner)) {}
  // Lets go of the result: a kept prepared query is finished for its next
  // use; see the .cpp.
  void release() noexcept;
  const QSqlQuery& q() const;
  // The column names, read from the result once: the drivers build a whole
  // record (with every field's metadata) on each record() call.
  const std::vector<QString>& fields() const;
  int indexOf(const QString& field) const;
  std::shared_ptr<dbdetail::QueryHandle> h_;
  std::weak_ptr<void> owner_;  // the connection's state
  mutable std::shared_ptr<const std::vector<QString>> fields_;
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

// Lifts the statement time-out of a connection for one long statement (a
// large report) and puts it back when the guard goes out of scope; guards
// nest. Only the running time is lifted: a wait for a lock held by another
// connection stays bounded by the time-out (PostgreSQL lock_timeout, SQLite
// busy time-out), so a long report never hangs the window on another
// workstation's lock. On SQLite there is nothing to lift.
class StatementTimeoutLift {
 public:
  explicit StatementTimeoutLift(const Database& db);
  ~StatementTimeoutLift();
  StatementTimeoutLift(const StatementTimeoutLift&) = delete;
  StatementTimeoutLift& operator=(const StatementTimeoutLift&) = delete;

 private:
  Database db_;
};

// A transaction guard: rolls back unless commit() was called. Guards nest:
// only the outermost one commits; an inner one that is not committed makes
// the whole transaction roll back.
//
// A COMMIT whose answer is lost with the connection is settled instead of
// guessed, for every save (a generation, an exchange, a posting, a numbered
// document alike): on PostgreSQL the transaction's id is asked just before
// the COMMIT, and after the connection is reopened the server is asked
// whether that transaction committed. SQLite has no connection to lose: a
// failed COMMIT is rolled back, its outcome known. What a save wrote is
// never the test: a number or a row freed by a rolled-back save may already
// be another workstation's.
//
// commit() returns when the save landed (recovered() tells whether it landed
// although the connection broke at COMMIT, so the window can say so); throws
// the DbError of the failure when it did not land (a connection lost before
// the COMMIT, or a transaction the server rolled back, says
// kConnectionReopenedText); and throws a DbError whose isOutcomeUnknown() is
// true, worded from describe(), when nobody can tell. Nested inside another
// transaction it is an ordinary inner guard: the outer one decides.
class Transaction {
 public:
  explicit Transaction(const Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // What the message of an unknown outcome names: the action ("收款"), the
  // document ("票据【B1】00000061"; may be empty) and where the user checks it
  // ("已开票据查询"). Without it the message speaks of a save.
  void describe(const QString& action, const QString& document, const QString& whereToCheck);
  void commit();
  bool recovered() const { return recovered_; }
  // The message of an unknown outcome for these words.
  static QString unknownText(const QString& action, const QString& document, const QString& whereToCheck);

 private:
  // After the answer to the COMMIT of transaction `xid` was lost (`lost`):
  // returns when the server says it committed, else throws (see commit()).
  void settle(const QString& xid, const DbError& lost);

  Database db_;
  bool outer_ = false;
  bool done_ = false;
  QString action_, document_, where_;
  bool recovered_ = false;
};

// A read of several statements that must all see one state of the
// database: a document that lists its rows and then totals them reads both
// from the same committed data while other workstations go on writing.
// SQLite: a deferred transaction, whose snapshot is taken at its first read
// (in WAL mode writers are not held up); PostgreSQL: REPEATABLE READ.
// Nothing is committed: the guard rolls the transaction back when it goes
// out of scope, so only temporary work tables may be written inside it.
// Inside another transaction it is part of that one, which decides what is
// seen.
class ReadTransaction {
 public:
  explicit ReadTransaction(const Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Database db_;
  bool outer_ = false;
};

// The transaction of a save that numbers a document (a receipt, a voucher, a
// notice, a claim, a settlement). Every Transaction settles a COMMIT whose
// answer was lost; the name says that the save relies on it.
class NumberedTransaction : public Transaction {
 public:
  using Transaction::Transaction;
};
