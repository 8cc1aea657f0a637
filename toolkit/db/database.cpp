#include "toolkit/db/database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <climits>
#include <mutex>
#include <poll.h>
#include <vector>

#include "toolkit/db/libpq.h"

// ---------------------------------------------------------------- DbError

DbError::DbError(QString description, QString nativeCode, QString sql, bool unique, bool timeout)
    : std::runtime_error((description + (sql.isEmpty() ? QString() : " [" + sql + "]")).toStdString()),
      description_(std::move(description)),
      nativeCode_(std::move(nativeCode)),
      sql_(std::move(sql)),
      uniqueViolation_(unique),
      timeout_(timeout) {}

DbError DbError::connectionLost(QString description, QString nativeCode, QString sql) {
  DbError e(std::move(description), std::move(nativeCode), std::move(sql), false);
  e.connectionLost_ = true;
  return e;
}

DbError DbError::outcomeUnknown(QString description) {
  DbError e(std::move(description), {}, {}, false);
  e.outcomeUnknown_ = true;
  return e;
}

QString 用户可读说明(const DbError& e) {
  if (e.isTimeout() || e.isConnectionLost()) return e.description();
  if (e.isUniqueViolation())
    return QStringLiteral("保存没有完成：相同编号的资料已经存在（可能是另一工作站刚刚保存的）。请刷新后再试。");
  if (e.isRetryable())
    return QStringLiteral("保存没有完成：与另一工作站同时修改了相同的资料，本次修改已撤销。请再试一次。");
  return e.description();
}

int DbError::number() const {
  bool ok = false;
  const int n = nativeCode_.toInt(&ok);
  return ok ? n : -1;
}

// --------------------------------------------------------- ConnectionSpec

// Splits "k=v;k='v;x';…" into pairs; quoted values may hold ';'.
static QList<QPair<QString, QString>> splitPairs(const QString& s) {
  QList<QPair<QString, QString>> out;
  int i = 0;
  while (i < s.size()) {
    const int eq = s.indexOf('=', i);
    if (eq < 0) break;
    const QString key = s.mid(i, eq - i).trimmed();
    int j = eq + 1;
    QString value;
    int q = j;
    while (q < s.size() && s[q] == ' ') ++q;  // "Key= 'value'" is quoted too
    if (q < s.size() && (s[q] == '\'' || s[q] == '"')) {
      j = q;
      const QChar quote = s[j];
      ++j;
      while (j < s.size()) {
        if (s[j] == quote) {
          if (j + 1 < s.size() && s[j + 1] == quote) { value += quote; j += 2; continue; }
          ++j;
          break;
        }
        value += s[j++];
      }
      while (j < s.size() && s[j] != ';') ++j;
    } else {
      const int semi = s.indexOf(';', j);
      const int end = semi < 0 ? s.size() : semi;
      value = s.mid(j, end - j);
      j = end;
    }
    out.append({key, value});
    i = j + 1;
  }
  return out;
}

std::optional<ConnectionSpec> ConnectionSpec::parse(const QString& cs, QString* error) {
  ConnectionSpec target;
  QString provider;
  for (const auto& [k, v] : splitPairs(cs)) {
    const QString key = k.toLower();
    if (key == "provider") provider = v.trimmed();
    else if (key == "password" || key == "pwd") target.password = v;
    else if (key == "user id" || key == "uid") target.user = v;
    else if (key == "initial catalog" || key == "database") target.database = v;
    else if (key == "data source" || key == "server") target.server = v;
    else if (key == "schema") target.schema = v;
  }
  const QString p = provider.toLower();
  if (p.startsWith("sqlite")) {
    target.engine = Engine::SQLite;
    // The file may stand under either name.
    if (target.database.isEmpty()) target.database = target.server;
    target.server.clear();
    if (target.database.isEmpty()) {
      if (error) *error = QStringLiteral("连接字符串没有指定数据库文件");
      return std::nullopt;
    }
  } else if (p.startsWith("postgres") || p == "pgsql" || p == "psql") {
    target.engine = Engine::Postgres;
  } else {
    if (error) *error = QStringLiteral("连接字符串的 Provider 不是 SQLite 或 PostgreSQL：%1").arg(provider);
    return std::nullopt;
  }
  return target;
}

static QString quoted(const QString& v) {
  QString q = v;
  q.replace("'", "''");
  return "'" + q + "'";
}

// A value written bare unless parse would not give it back as it is.
static QString bareOrQuoted(const QString& v) {
  const bool plain = !v.contains(';') && !v.contains('\'') && !v.contains('"') && v.trimmed() == v;
  return plain ? v : quoted(v);
}

QString ConnectionSpec::toConnectionString() const {
  const QString provider = engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
  QString s = QString("Provider=%1;Password=%2;Persist Security Info=False;User ID=%3;Initial Catalog=%4;Data Source=%5")
                  .arg(provider, bareOrQuoted(password), bareOrQuoted(user), quoted(database), quoted(server));
  if (!schema.isEmpty()) s += ";Schema=" + quoted(schema);
  return s;
}

QString ConnectionSpec::redacted() const {
  ConnectionSpec c = *this;
  if (!c.password.isEmpty()) c.password = "******";
  return c.toConnectionString();
}

// --------------------------------------------------------------- Database

namespace dbdetail {

// One query object of the connection. Shared by the copies of a Query and,
// for a kept prepared statement, by the cache; `released` marks one whose
// connection was reopened under it.
struct QueryHandle {
  QSqlQuery q;
  bool released = false;
  bool cached = false;
};

}  // namespace dbdetail

using dbdetail::QueryHandle;

struct Database::State {
  QString name;
  Engine engine = Engine::SQLite;
  Dialect dialect{Engine::SQLite};
  ConnectionSpec target;
  int depth = 0;           // nested Transaction guards
  bool rollbackOnly = false;
  int timeoutSeconds = Database::kDefaultStatementTimeout;
  int lifts = 0;           // StatementTimeoutLift guards alive
  // PostgreSQL cannot free a prepared statement (DEALLOCATE) while the
  // transaction is aborted, and the driver frees it when its query object is
  // destroyed, which a failed statement does at once. So after a failure the
  // query objects are parked here and released once a statement has
  // succeeded again (the ROLLBACK at the latest); otherwise each failed save
  // would leave a prepared statement behind for the rest of the session.
  bool failed = false;
  std::vector<QSqlQuery> parked;

  // Prepared queries kept for their statement text, most recently used
  // first, with the number of values they take.
  struct Kept {
    QString sql;
    qsizetype values = 0;
    std::shared_ptr<QueryHandle> h;
  };
  std::list<Kept> kept;
  // identitySequence's answers, by "table.column"; let go with the kept
  // queries.
  QHash<QString, QString> sequences;
  // Every query handed out, so that a reopening can let go of them first:
  // a query released after the reopening would free its prepared statement
  // on the new connection, and the failing DEALLOCATE abort its transaction.
  // Each query is listed once, when it is made; the gone ones are pruned
  // whenever the list has doubled since the last pruning.
  std::vector<std::weak_ptr<QueryHandle>> issued;
  size_t pruneAt = 64;

  // PostgreSQL: the connection went away and could not be reopened yet; the
  // next statement tries again.
  bool lost = false;
  // The connection was lost inside a transaction and reopened: the server's
  // transaction is gone, so every statement up to the end of the outer guard
  // is refused (none may run outside the transaction it belongs to).
  bool transactionLost = false;
  bool reopening = false;  // the session set-up of a reopening runs
  bool closedByCaller = false;
  int reopenings = 0;      // successful reopenings, for the tests' view

  void releaseParked() {
    std::vector<QSqlQuery> done;
    done.swap(parked);
  }
  // Lets a query go. On PostgreSQL it is parked and freed before the next
  // statement runs: freeing sends DEALLOCATE, which the driver runs as a
  // statement of its own, dropping the unread rows of whatever result is
  // being read at that moment (and it cannot run while a transaction is
  // aborted).
  void drop(QSqlQuery&& q) {
    if (engine == Engine::Postgres) parked.push_back(std::move(q));
    else QSqlQuery gone(std::move(q));
  }
  // The kept query of the text, moved to the front, unless somebody is still
  // reading it (then the caller runs a query of its own, not kept: *known).
  std::shared_ptr<QueryHandle> takeKept(const QString& sql, qsizetype values, bool* known) {
    *known = false;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
      if (it->sql != sql || it->values != values) continue;
      *known = true;
      if (it->h.use_count() > 1) return nullptr;
      kept.splice(kept.begin(), kept, it);
      return kept.front().h;
    }
    return nullptr;
  }
  void keep(const QString& sql, qsizetype values, const std::shared_ptr<QueryHandle>& h) {
    h->cached = true;
    kept.push_front({sql, values, h});
    while (kept.size() > size_t(Database::kPreparedCacheSize)) {
      Kept last = std::move(kept.back());
      kept.pop_back();
      last.h->cached = false;
      if (last.h.use_count() == 1) drop(std::move(last.h->q));
    }
  }
  // Every kept query let go (after a change of tables, whose kept plans on
  // PostgreSQL could no longer give the result they were prepared for).
  void dropKept() {
    sequences.clear();
    std::list<Kept> gone;
    gone.swap(kept);
    for (Kept& k : gone) {
      k.h->cached = false;
      if (k.h.use_count() == 1) drop(std::move(k.h->q));
    }
  }
  void forget(const std::shared_ptr<QueryHandle>& h) {
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if (it->h == h) { kept.erase(it); break; }
    h->cached = false;
  }
  void track(const std::shared_ptr<QueryHandle>& h) {
    if (issued.size() >= pruneAt) {
      std::erase_if(issued, [](const std::weak_ptr<QueryHandle>& w) { return w.expired(); });
      pruneAt = std::max<size_t>(64, 2 * issued.size());
    }
    issued.push_back(h);
  }
  // Every query of the connection let go while it is still the old one.
  void releaseAll() {
    for (const auto& w : issued)
      if (auto h = w.lock()) {
        h->q = QSqlQuery();
        h->released = true;
        h->cached = false;
      }
    issued.clear();
    pruneAt = 64;
    for (Kept& k : kept) {
      k.h->q = QSqlQuery();
      k.h->cached = false;
    }
    kept.clear();
    parked.clear();
    failed = false;
  }
  // Closes the connection for good: nothing of it is left with QtSql.
  void closeForGood() {
    releaseAll();
    if (!name.isEmpty()) {
      { QSqlDatabase db = QSqlDatabase::database(name, false); if (db.isOpen()) db.close(); }
      QSqlDatabase::removeDatabase(name);
      name.clear();
    }
  }
  ~State() { closeForGood(); }

  // Every connection of the process. The application's end closes those that
  // are still held (by a global or a static) while Qt's SQL module is there:
  // closed later, from the program's exit handlers, they would crash it (and
  // leave an SQLite file's write-ahead log unchecked).
  static std::mutex& liveMutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::weak_ptr<State>>& live() {
    static std::vector<std::weak_ptr<State>> v;
    return v;
  }
  static bool& closingRegistered() {
    static bool r = false;
    return r;
  }
  static void enlist(const std::shared_ptr<State>& st) {
    std::lock_guard lock(liveMutex());
    std::erase_if(live(), [](const std::weak_ptr<State>& w) { return w.expired(); });
    live().push_back(st);
    if (!closingRegistered() && QCoreApplication::instance()) {
      closingRegistered() = true;
      qAddPostRoutine(&State::closeEveryConnection);
    }
  }
  static void closeEveryConnection() {
    std::vector<std::shared_ptr<State>> open;
    {
      std::lock_guard lock(liveMutex());
      for (const auto& w : live())
        if (auto st = w.lock()) open.push_back(std::move(st));
      live().clear();
      closingRegistered() = false;
    }
    for (const auto& st : open) st->closeForGood();
  }
};

Database::Database() = default;

static bool isUnique(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  return code == "23505" || code == "2067" || code == "1555" ||
         e.databaseText().contains("UNIQUE constraint failed");
}

// PostgreSQL: statement_timeout and lock_timeout (both "57014"/"55P03" when
// they strike). SQLite: SQLITE_BUSY and its extended codes (5, 261, 517, 773):
// the busy time-out ran out while another connection held the lock.
static bool isTimeoutCode(Engine engine, const QString& code) {
  if (engine == Engine::Postgres) return code == "57014" || code == "55P03";
  bool ok = false;
  const int n = code.toInt(&ok);
  return ok && (n & 0xff) == 5;
}

static const QString kSeveralStatements = QStringLiteral("只能执行一条语句，这段语句中有多条语句");

static QString timeoutText(int seconds) {
  return seconds > 0 ? QStringLiteral("数据库操作超时（超过 %1 秒）：所需的资料可能正被其他工作站占用，本次操作没有完成。请稍后再试。")
                           .arg(seconds)
                     : QStringLiteral("数据库操作超时：所需的资料可能正被其他工作站占用，本次操作没有完成。请稍后再试。");
}

static DbError makeError(const QSqlError& e, const QString& sql, Engine engine, int timeoutSeconds) {
  if (isTimeoutCode(engine, e.nativeErrorCode()))
    return DbError(timeoutText(timeoutSeconds), e.nativeErrorCode(), sql, false, true);
  if (e.driverText().contains("multiple statements"))  // QSQLITE refusing a second statement
    return DbError(kSeveralStatements, e.nativeErrorCode(), sql, false);
  QString text = e.databaseText().trimmed();
  if (text.isEmpty() || text == "not an error") text = e.text().trimmed();
  return DbError(text, e.nativeErrorCode(), sql, isUnique(e));
}

// Creates a missing folder for the database file, readable by the user only.
static void makePrivateFolder(const QString& path) {
  const QString dir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  if (QFileInfo::exists(dir)) return;
  QDir().mkpath(QFileInfo(dir).absolutePath());
  QDir().mkdir(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Creates a missing SQLite file empty, readable and writable by the user
// only; SQLite gives its journal and WAL files the same permissions.
static void makePrivateFile(const QString& path) {
  if (QFileInfo::exists(path)) return;
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) f.close();
}

Database Database::open(const ConnectionSpec& target, QString* error, int timeoutSeconds) {
  static QAtomicInt counter;
  auto st = std::make_shared<State>();
  st->name = QString("ql_%1_%2").arg(counter.fetchAndAddRelaxed(1)).arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  st->engine = target.engine;
  st->dialect = Dialect(target.engine);
  st->target = target;
  {
    // PostgreSQL's client library is loaded with the first connection to a server.
    if (target.engine == Engine::Postgres && !libpq::api(error)) return Database();
    QSqlDatabase db = QSqlDatabase::addDatabase(target.engine == Engine::SQLite ? "QSQLITE" : "QPSQL", st->name);
    if (target.engine == Engine::SQLite) {
      if (target.database != ":memory:") {
        makePrivateFolder(QFileInfo(target.database).absolutePath());
        makePrivateFile(target.database);
      }
      db.setDatabaseName(target.database);
      db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(kDefaultStatementTimeout * 1000));
    } else {
      // "host", "host:port", "host,port", or a socket folder "/run/x" with an optional ":port".
      QString host = target.server.trimmed();
      int port = -1;
      const int sep = std::max(host.lastIndexOf(':'), host.lastIndexOf(','));
      if (sep > 0) {
        bool ok = false;
        const int p = host.mid(sep + 1).toInt(&ok);
        if (ok) { port = p; host = host.left(sep); }
      }
      // The driver quotes these in the libpq connection text itself; only
      // the connect options are passed as they stand, so nothing taken from
      // the connection string goes there.
      db.setHostName(host);
      if (port > 0) db.setPort(port);
      db.setUserName(target.user);
      db.setPassword(target.password);
      db.setDatabaseName(target.database);
      if (timeoutSeconds > 0) db.setConnectOptions(QString("connect_timeout=%1").arg(timeoutSeconds));
    }
    if (!db.open()) {
      QString text = db.lastError().databaseText().trimmed();
      if (text.isEmpty()) text = db.lastError().text().trimmed();
      if (!target.password.isEmpty()) text.replace(target.password, "******");
      if (error) *error = text.isEmpty() ? QStringLiteral("无法打开数据库") : text;
      return Database();
    }
  }
  if (!target.schema.isEmpty() &&
      !QRegularExpression("^[A-Za-z_][A-Za-z0-9_]{0,62}$").match(target.schema).hasMatch()) {
    if (error) *error = QStringLiteral("连接字符串中的 Schema 名称无效");
    return Database();
  }
  State::enlist(st);
  Database out;
  out.d_ = st;
  try {
    if (target.engine == Engine::Postgres && !target.schema.isEmpty()) {
      // Several workstations starting at once on a new server: CREATE
      // SCHEMA IF NOT EXISTS is not safe against a concurrent twin, so the
      // first creates it under a lock while the others wait.
      if (!out.exists("SELECT 1 FROM pg_namespace WHERE nspname = ?", {target.schema.toLower()})) {
        Transaction tx(out);
        out.exec("SELECT pg_advisory_xact_lock(" + QString::number(kSchemaLockKey) + ", 0)");
        out.exec("CREATE SCHEMA IF NOT EXISTS " + target.schema);
        tx.commit();
      }
    }
    out.setUpSession();
  } catch (const DbError& e) {
    if (error) *error = e.description();
    return Database();
  }
  return out;
}

void Database::setUpSession() const {
  if (engine() == Engine::SQLite) {
    // Switching a new file to WAL takes it for a moment alone: a workstation
    // that finds another one switching is refused at once, without the busy
    // wait, and asks again until its time-out.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      try {
        query("PRAGMA journal_mode=WAL");
        break;
      } catch (const DbError& e) {
        if (!e.isTimeout() || waited.elapsed() >= qint64(d_->timeoutSeconds > 0 ? d_->timeoutSeconds : 30) * 1000) throw;
        QThread::msleep(20);
      }
    }
  } else {
    exec("SET client_min_messages TO WARNING");
    // Kept statements are planned for the values of each run. After a few
    // runs the server would switch to one plan for any values, which cannot
    // see how many rows a month range or a list of buildings takes and reads
    // a whole report's table through an index, several times slower.
    exec("SET plan_cache_mode TO force_custom_plan");
    if (!d_->target.schema.isEmpty()) exec("SET search_path TO " + d_->target.schema);
  }
  applyTimeouts();
}

bool Database::isOpen() const { return d_ && QSqlDatabase::database(d_->name, false).isOpen(); }

int Database::preparedCacheCount() const { return d_ ? int(d_->kept.size()) : 0; }
int Database::listedQueryCount() const { return d_ ? int(d_->issued.size()) : 0; }
int Database::reopenCount() const { return d_ ? d_->reopenings : 0; }
Engine Database::engine() const { return d_ ? d_->engine : Engine::SQLite; }
const Dialect& Database::dialect() const {
  static const Dialect none(Engine::SQLite);
  return d_ ? d_->dialect : none;
}
const ConnectionSpec& Database::connection() const {
  static const ConnectionSpec none;
  return d_ ? d_->target : none;
}
QSqlDatabase Database::qt() const { return d_ ? QSqlDatabase::database(d_->name, false) : QSqlDatabase(); }

void Database::close() {
  if (d_) {
    d_->releaseAll();
    d_->closedByCaller = true;
    QSqlDatabase db = qt();
    if (db.isOpen()) db.close();
  }
}

// ------------------------------------------------------------ time-outs

void Database::setStatementTimeout(int seconds) {
  if (!d_) return;
  d_->timeoutSeconds = std::max(0, seconds);
  applyTimeouts();
}

int Database::statementTimeout() const { return d_ ? d_->timeoutSeconds : kDefaultStatementTimeout; }

void Database::applyTimeouts() const {
  const int ms = d_->timeoutSeconds * 1000;
  if (engine() == Engine::SQLite) {
    // No limit: wait as long as SQLite can count (0 would mean not at all).
    exec(QString("PRAGMA busy_timeout = %1").arg(ms > 0 ? ms : INT_MAX));
  } else {
    exec(QString("SET lock_timeout = %1").arg(ms));
    exec(QString("SET statement_timeout = %1").arg(d_->lifts > 0 ? 0 : ms));
  }
}

StatementTimeoutLift::StatementTimeoutLift(const Database& db) : db_(db) {
  if (!db_.d_) return;
  if (db_.d_->lifts++ == 0 && db_.engine() == Engine::Postgres) db_.exec("SET statement_timeout = 0");
}

StatementTimeoutLift::~StatementTimeoutLift() {
  if (!db_.d_) return;
  if (--db_.d_->lifts == 0 && db_.engine() == Engine::Postgres) {
    // Inside an aborted transaction the SET fails, but the rollback that
    // follows undoes the lift's SET as well.
    try {
      db_.exec(QString("SET statement_timeout = %1").arg(db_.d_->timeoutSeconds * 1000));
    } catch (const DbError&) {
    }
  }
}

// ------------------------------------------------------------ statements

QVariant Database::bindable(const QVariant& v) const {
  if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
  if (v.isNull()) return QVariant(v.metaType());
  switch (v.typeId()) {
    case QMetaType::QDate: return dbvalue::stored(v.toDate());
    case QMetaType::QDateTime: return dbvalue::stored(v.toDateTime());
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: break;
  }
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toPlainString();
  return v;
}

bool Database::bindsNull(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime*>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isNull();
    default: return false;
  }
}

namespace {

// PostgreSQL: the text with each '?' marker outside quoted texts, quoted
// names, dollar-quoted texts and comments replaced by $1, $2, … Sets
// *stray when a '?' is left inside one of those, *unterminated when one of
// them does not end.
QString numberedMarkers(const QString& sql, bool* stray, bool* unterminated) {
  QString out;
  out.reserve(sql.size() + 16);
  *stray = false;
  *unterminated = false;
  int n = 0;
  const int len = int(sql.size());
  auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; };
  int i = 0;
  auto copyUntil = [&](int end) {  // copies sql[i, end) and notes a '?' in it
    const QStringView part = QStringView(sql).mid(i, end - i);
    if (part.contains('?')) *stray = true;
    out += part;
    i = end;
  };
  while (i < len) {
    const QChar c = sql[i];
    if (c == '\'') {
      // E'…' (backslash escapes) when an E starts the token.
      const bool escapes = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') && (i < 2 || !identChar(sql[i - 2]));
      int j = i + 1;
      for (;;) {
        if (j >= len) { *unterminated = true; break; }
        if (escapes && sql[j] == '\\') { j += 2; continue; }
        if (sql[j] == '\'') {
          if (j + 1 < len && sql[j + 1] == '\'') { j += 2; continue; }
          break;
        }
        ++j;
      }
      copyUntil(std::min(j + 1, len));
    } else if (c == '"') {
      int j = i + 1;
      for (;;) {
        if (j >= len) { *unterminated = true; break; }
        if (sql[j] == '"') {
          if (j + 1 < len && sql[j + 1] == '"') { j += 2; continue; }
          break;
        }
        ++j;
      }
      copyUntil(std::min(j + 1, len));
    } else if (c == '-' && i + 1 < len && sql[i + 1] == '-') {
      int j = int(sql.indexOf('\n', i));
      copyUntil(j < 0 ? len : j);
    } else if (c == '/' && i + 1 < len && sql[i + 1] == '*') {
      int depth = 0, j = i;
      while (j < len) {
        if (sql[j] == '/' && j + 1 < len && sql[j + 1] == '*') { ++depth; j += 2; continue; }
        if (sql[j] == '*' && j + 1 < len && sql[j + 1] == '/') { j += 2; if (--depth == 0) break; continue; }
        ++j;
      }
      if (depth > 0) *unterminated = true;
      copyUntil(j);
    } else if (c == '$' && (i == 0 || !identChar(sql[i - 1]))) {
      // $tag$ … $tag$ (a tag does not start with a digit: $1 is a marker).
      int j = i + 1;
      while (j < len && (sql[j].isLetterOrNumber() || sql[j] == '_') && !(j == i + 1 && sql[j].isDigit())) ++j;
      if (j < len && sql[j] == '$' && !(j > i + 1 && sql[i + 1].isDigit())) {
        const QString tag = sql.mid(i, j - i + 1);
        const int end = int(sql.indexOf(tag, j + 1));
        if (end < 0) { *unterminated = true; copyUntil(len); }
        else copyUntil(end + int(tag.size()));
      } else {
        out += c;
        ++i;
      }
    } else if (c == '?') {
      out += '$' + QString::number(++n);
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

PGconn* pgConnection(const QSqlDatabase& db) {
  const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
  // Qt names the type by the struct behind the typedef.
  if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
    return *static_cast<PGconn* const*>(h.constData());
  return nullptr;
}

}  // namespace

// ------------------------------------------------------ lost connections

namespace {

// PostgreSQL: whether a failure means the connection is gone. The server
// ending the session says so with SQLSTATE class 08 or 57P01–57P03 (and the
// connection turns bad); a server that vanished at once (an immediate
// shutdown, a cut cable) leaves an error without any SQLSTATE while libpq
// still reports the connection as fine.
bool isLostConnection(PGconn* conn, const QString& code) {
  if (!conn || libpq::api()->status(conn) != CONNECTION_OK) return true;
  if (code.isEmpty()) return true;
  return code.startsWith("08") || code == "57P01" || code == "57P02" || code == "57P03";
}

// Whether the server closed the connection while it sat idle (a restart, an
// ended session): the socket reads as ended. What waits on it is taken into
// libpq, which keeps it for the next result, so nothing is lost by looking.
bool closedWhileIdle(PGconn* conn) {
  const libpq::Api& pq = *libpq::api();
  const int fd = pq.socket(conn);
  if (fd < 0) return true;
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  if (!pq.consumeInput(conn)) return true;
  return pq.status(conn) != CONNECTION_OK;
}

// Whether the connection under `db` is gone or no longer usable.
bool connectionGone(const QSqlDatabase& db) {
  PGconn* conn = pgConnection(db);
  return !db.isOpen() || !conn || libpq::api()->status(conn) != CONNECTION_OK || closedWhileIdle(conn);
}

}  // namespace

QString Database::reopen() const {
  State& st = *d_;
  // First every query of the old connection, while it is still the one
  // their prepared statements belong to.
  st.releaseAll();
  QSqlDatabase db = qt();
  // A server that restarts is gone for a moment and refuses connections
  // while it starts up again: the connection is asked for again after 0.2,
  // 0.5, 1, 2 and 4 s, as long as the statement time-out allows.
  static constexpr int kPausesMs[] = {0, 200, 500, 1000, 2000, 4000};
  const qint64 budgetMs = st.timeoutSeconds > 0 ? qint64(st.timeoutSeconds) * 1000 : LLONG_MAX;
  QElapsedTimer clock;
  clock.start();
  QString error;
  int attempts = 0;
  for (const int pause : kPausesMs) {
    if (attempts > 0 && clock.elapsed() + pause > budgetMs) break;
    if (pause > 0) QThread::msleep(pause);
    ++attempts;
    db.close();
    if (budgetMs != LLONG_MAX) {
      // One attempt waits no longer than what is left (libpq waits 2 s at least).
      const qint64 left = std::max<qint64>(2, (budgetMs - clock.elapsed() + 999) / 1000);
      db.setConnectOptions(QString("connect_timeout=%1").arg(std::min<qint64>(left, 30)));
    }
    error.clear();
    if (!db.open()) {
      error = db.lastError().databaseText().trimmed();
      if (error.isEmpty()) error = db.lastError().text().trimmed();
      if (!st.target.password.isEmpty()) error.replace(st.target.password, "******");
      if (error.isEmpty()) error = QStringLiteral("无法打开数据库");
      continue;
    }
    st.reopening = true;
    try {
      setUpSession();
    } catch (const DbError& e) {
      error = e.description();
    }
    st.reopening = false;
    st.releaseAll();  // the set-up's own queries
    if (error.isEmpty()) break;
    db.close();
  }
  st.lost = !error.isEmpty();
  if (st.lost) {
    qWarning("PostgreSQL: the connection to %s could not be reopened (%d attempts in %lld ms): %s",
             qUtf8Printable(st.target.server), attempts, qint64(clock.elapsed()), qUtf8Printable(error));
  } else {
    ++st.reopenings;
  }
  // A transaction the lost connection held is gone with it.
  if (st.depth > 0) st.transactionLost = true;
  return error;
}

bool Database::reconnectIfLost() const {
  if (!d_ || d_->closedByCaller) return isOpen();
  if (d_->engine == Engine::Postgres) {
    if (d_->lost || connectionGone(qt())) return reopen().isEmpty();
  }
  return isOpen();
}

void Database::connectionLost(const QString& nativeCode, const QString& sql) const {
  const QString error = reopen();
  throw DbError::connectionLost(error.isEmpty() ? kConnectionReopenedText : kReopenFailedText, nativeCode, sql);
}

void Database::endOfRows(const std::shared_ptr<QueryHandle>& h, const QString& sql) const {
  const QSqlError e = h->q.lastError();
  if (!e.isValid()) return;
  State& st = *d_;
  if (st.engine == Engine::Postgres) {
    PGconn* conn = pgConnection(qt());
    const QString code = e.nativeErrorCode();
    const bool gone = !conn || libpq::api()->status(conn) != CONNECTION_OK;
    // The driver's own note, without the server's code, on a connection that
    // is fine: another statement ran meanwhile and took the rest of the rows.
    // That is the caller's mistake, not a failure of the statement.
    if (!gone && code.isEmpty()) return;
    if (h->cached) st.forget(h);
    if (!st.reopening && (gone || isLostConnection(conn, code))) connectionLost(code, sql);
    // Parked as after any failed statement (see State::parked).
    st.failed = true;
    st.parked.push_back(std::move(h->q));
    h->q = QSqlQuery();
  } else if (h->cached) {
    st.forget(h);
  }
  throw makeError(e, sql, st.engine, st.timeoutSeconds);
}

void Database::ensureUsable(const QString& sql) const {
  if (!d_) throw DbError(QStringLiteral("数据库连接没有打开"), {}, sql, false);
  State& st = *d_;
  if (st.reopening) return;
  if (st.transactionLost) {
    if (st.depth > 0) throw DbError::connectionLost(kConnectionReopenedText, {}, sql);
    st.transactionLost = false;
  }
  QSqlDatabase db = qt();
  if (st.engine == Engine::Postgres && !st.closedByCaller) {
    if (st.lost || connectionGone(db)) {
      // Found lost between statements: inside a transaction that is the
      // transaction's end; outside one, the connection is reopened and the
      // statement runs on it.
      if (st.depth > 0) connectionLost({}, sql);
      const QString error = reopen();
      if (!error.isEmpty()) throw DbError::connectionLost(kReopenFailedText, {}, sql);
      return;
    }
  }
  if (!db.isOpen()) throw DbError(QStringLiteral("数据库连接没有打开"), {}, sql, false);
}

namespace {
std::atomic<Database::StatementWatcher> g_watcher{nullptr};

// A statement that only reads, outside a transaction, waits for nobody.
bool mayWait(const QString& sql, bool inTransaction) {
  if (inTransaction) return true;
  const QStringView head = QStringView(sql).trimmed().left(6);
  return !(head.startsWith(u"SELECT", Qt::CaseInsensitive) || head.startsWith(u"WITH", Qt::CaseInsensitive) ||
           head.startsWith(u"SHOW", Qt::CaseInsensitive) || head.startsWith(u"PRAGMA", Qt::CaseInsensitive));
}
}  // namespace

void Database::setStatementWatcher(StatementWatcher watcher) { g_watcher.store(watcher); }

// Every statement goes through here. A statement without values runs
// directly (PostgreSQL cannot prepare utility statements: BEGIN, SET,
// CREATE …) unless alwaysPrepare asks for the single-statement check. A
// statement with values reuses the prepared query of its text when one is
// kept and nobody is reading it (a nested use of the same text while the
// outer result is still read gets a query of its own); every value is bound
// again, so nothing of an earlier run carries over.
std::shared_ptr<QueryHandle> Database::run(const QString& sql, const QVariantList& params, bool alwaysPrepare) const {
  if (const StatementWatcher w = g_watcher.load(std::memory_order_relaxed); w && d_ && !d_->reopening)
    w(mayWait(sql, d_->depth > 0));
  ensureUsable(sql);
  State& st = *d_;
  QSqlDatabase q = qt();
  // The previous failure is over once a statement succeeded, so parked
  // statements can be freed before this one runs.
  if (!st.failed) st.releaseParked();

  const bool prepared = alwaysPrepare || !params.isEmpty();
  const bool keepable = prepared && !alwaysPrepare && !st.reopening;
  bool known = false;
  std::shared_ptr<QueryHandle> h = keepable ? st.takeKept(sql, params.size(), &known) : nullptr;
  const bool fresh = !h;
  if (fresh) {
    h = std::make_shared<QueryHandle>();
    h->q = QSqlQuery(q);
    h->q.setForwardOnly(true);
    h->q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  }
  QSqlQuery& query = h->q;
  auto fail = [&](const QSqlError& e, bool preparedOnServer) {
    if (st.engine == Engine::Postgres && !st.reopening && isLostConnection(pgConnection(q), e.nativeErrorCode())) {
      // This query too goes before the reopening (see State::issued).
      if (!fresh) st.forget(h);
      query = QSqlQuery();
      connectionLost(e.nativeErrorCode(), sql);
    }
    DbError error = makeError(e, sql, st.engine, st.timeoutSeconds);
    // A kept query that failed is not kept: whatever made it fail (a table
    // changed under it) is not carried into its next use.
    if (!fresh) st.forget(h);
    if (st.engine == Engine::Postgres) {
      st.failed = true;
      if (preparedOnServer) st.parked.push_back(std::move(query));
    } else {
      query.finish();
    }
    throw error;
  };

  QString text = sql;
  if (alwaysPrepare && st.engine == Engine::Postgres) {
    // The driver prepares through the simple protocol ("PREPARE x AS …"),
    // which would run a second statement after the first before refusing
    // the text. The server's own parse, through the extended protocol,
    // refuses several statements without running any, so the text is checked
    // there first; then the driver runs exactly the checked text (every
    // marker already numbered, none left for it to rewrite).
    bool stray = false, unterminated = false;
    text = numberedMarkers(sql, &stray, &unterminated);
    if (unterminated || stray) {
      throw DbError(unterminated ? QStringLiteral("语句中有未结束的引号或注释")
                                 : QStringLiteral("语句的引号或注释中不能有问号"),
                    {}, sql, false);
    }
    PGconn* conn = pgConnection(q);
    if (!conn) throw DbError(QStringLiteral("数据库连接没有打开"), {}, sql, false);
    const libpq::Api& pq = *libpq::api();
    PGresult* r = pq.prepare(conn, "", text.toUtf8().constData(), 0, nullptr);
    const bool ok = r && pq.resultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) {
      const QString code = r ? QString::fromLatin1(pq.resultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
      const QString message = QString::fromUtf8(r ? pq.resultErrorMessage(r) : pq.errorMessage(conn)).trimmed();
      if (r) pq.clear(r);
      if (isLostConnection(conn, code)) connectionLost(code, sql);
      st.failed = true;
      if (message.contains("multiple commands")) throw DbError(kSeveralStatements, code, sql, false);
      throw DbError(message.isEmpty() ? QStringLiteral("语句无法执行") : message, code, sql, false);
    }
    pq.clear(r);
  }

  if (!prepared) {
    if (!query.exec(text)) fail(query.lastError(), false);
  } else {
    if (fresh && !query.prepare(text)) fail(query.lastError(), false);
    for (qsizetype i = 0; i < params.size(); ++i) query.bindValue(int(i), bindable(params[i]));
    if (!query.exec()) fail(query.lastError(), true);
    if (fresh && keepable && !known) st.keep(sql, params.size(), h);
  }
  st.failed = false;
  if (!prepared && (!st.kept.empty() || !st.sequences.isEmpty())) {
    const QString head = sql.trimmed().left(5).toUpper();
    if (head.startsWith("ALTER") || head.startsWith("DROP")) st.dropKept();
  }
  // A kept query run again is listed already.
  if (fresh && !st.reopening) st.track(h);
  // Nothing is left to read of a statement that returns no rows, so the
  // parked statements can go now (the usual case: the ROLLBACK after a
  // failed save).
  if (!query.isSelect()) st.releaseParked();
  return h;
}

sqlite3* Database::sqliteHandle(const QString& sql) const {
  if (!d_) throw DbError(QStringLiteral("数据库连接没有打开"), {}, sql, false);
  if (const StatementWatcher w = g_watcher.load(std::memory_order_relaxed); w && !d_->reopening)
    w(mayWait(sql, d_->depth > 0));
  ensureUsable(sql);
  if (d_->engine != Engine::SQLite) return nullptr;
  const QSqlDatabase db = qt();
  const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  sqlite3* conn = *static_cast<sqlite3* const*>(h.constData());
  if (!conn) throw DbError(QStringLiteral("数据库连接没有打开"), {}, sql, false);
  return conn;
}

DbError Database::sqliteError(int code, const QString& message, const QString& sql) const {
  const QString native = QString::number(code);
  if (isTimeoutCode(Engine::SQLite, native)) return DbError(timeoutText(statementTimeout()), native, sql, false, true);
  const bool unique = code == 2067 || code == 1555 || message.contains("UNIQUE constraint failed");
  return DbError(message.trimmed().isEmpty() ? QStringLiteral("语句无法执行") : message.trimmed(), native, sql, unique);
}

namespace {
// A query run for its row count or first value is done with at once; a kept
// one is finished for its next use.
void finished(const std::shared_ptr<QueryHandle>& h) {
  if (h->cached) h->q.finish();
}
}  // namespace

Query Database::query(const QString& sql, const QVariantList& params) const {
  return Query(run(sql, params, false), d_);
}

Query Database::querySingleStatement(const QString& sql, const QVariantList& params) const {
  return Query(run(sql, params, true), d_);
}

int Database::exec(const QString& sql, const QVariantList& params) const {
  auto h = run(sql, params, false);
  const int n = h->q.numRowsAffected();
  finished(h);
  return n;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const {
  auto h = run(sql, params, false);
  QVariant v = h->q.next() ? h->q.value(0) : QVariant();
  finished(h);
  return v;
}

bool Database::exists(const QString& sql, const QVariantList& params) const {
  auto h = run(sql, params, false);
  const bool found = h->q.next();
  finished(h);
  return found;
}

qint64 Database::insert(const QString& sql, const QVariantList& params, const QString& keyColumn) const {
  // PostgreSQL sends the key before an INSERT outside a transaction has
  // committed: the key counts once the result has ended without an error (a
  // commit refused after it leaves no row). A session that ends after the
  // key came is settled by asking the server about the transaction, whose id
  // comes with the key.
  const bool autocommit = d_ && d_->engine == Engine::Postgres && d_->depth == 0;
  auto h = run(sql + " RETURNING " + keyColumn + (autocommit ? ", pg_current_xact_id()::text" : ""), params, false);
  const bool returned = h->q.next();
  const qint64 key = returned ? dbvalue::integer(h->q.value(0)) : 0;
  const QString xid = returned && autocommit ? h->q.value(1).toString() : QString();
  if (returned)
    while (h->q.next()) {
    }
  try {
    endOfRows(h, sql);
  } catch (const DbError& e) {
    if (!e.isConnectionLost() || xid.isEmpty()) throw;
    switch (landed(xid)) {
      case Landed::Yes: return key;
      case Landed::No: throw;
      case Landed::Unknown: break;
    }
    throw DbError::outcomeUnknown(Transaction::unknownText({}, {}, {}));
  }
  finished(h);
  if (!returned) throw DbError(QStringLiteral("插入的行没有返回键值"), {}, sql, false);
  return key;
}

QString Database::identitySequence(const QString& table, const QString& column) const {
  if (!d_) throw DbError(QStringLiteral("数据库连接没有打开"), {}, {}, false);
  const QString key = table + '.' + column;
  if (const auto it = d_->sequences.constFind(key); it != d_->sequences.constEnd()) return *it;
  const QString sql = QStringLiteral("SELECT pg_get_serial_sequence(?, ?)");
  const QString name = scalar(sql, {table, column.toLower()}).toString();
  if (name.isEmpty()) throw DbError(QStringLiteral("表%1的%2列没有自动编号").arg(table, column), {}, sql, false);
  d_->sequences.insert(key, name);
  return name;
}

void Database::begin() {
  if (engine() == Engine::SQLite) exec("BEGIN IMMEDIATE");
  else exec("BEGIN");
}
void Database::commit() { exec("COMMIT"); }
void Database::rollback() { exec("ROLLBACK"); }
bool Database::inTransaction() const { return d_ && d_->depth > 0; }

// ----------------------------------------------------------- Transaction

Transaction::Transaction(const Database& db) : db_(db) {
  if (!db_.d_) throw DbError(QStringLiteral("数据库连接没有打开"), {}, {}, false);
  if (db_.d_->depth == 0) {
    db_.begin();
    outer_ = true;
    db_.d_->rollbackOnly = false;
  }
  ++db_.d_->depth;
}

Transaction::~Transaction() {
  if (done_) return;
  --db_.d_->depth;
  if (outer_) {
    // A transaction lost with its connection has nothing left to roll back.
    if (db_.d_->transactionLost) db_.d_->transactionLost = false;
    else try { db_.rollback(); } catch (...) {}
  } else {
    db_.d_->rollbackOnly = true;
  }
}

void Transaction::describe(const QString& action, const QString& document, const QString& whereToCheck) {
  action_ = action;
  document_ = document;
  where_ = whereToCheck;
}

QString Transaction::unknownText(const QString& action, const QString& document, const QString& where) {
  const QString a = action.isEmpty() ? QStringLiteral("保存") : action;
  QString t = QStringLiteral("与数据库服务器的连接在提交时中断，无法确定%1是否已记录").arg(a);
  if (!document.isEmpty()) t += QStringLiteral("（%1）").arg(document);
  t += where.isEmpty() ? QStringLiteral("。请先核对，再决定是否重新%1。").arg(a)
                       : QStringLiteral("。请先在%1中核对，再决定是否重新%2。").arg(where, a);
  return t;
}

void Transaction::commit() {
  if (done_) return;
  done_ = true;
  Database::State& st = *db_.d_;
  if (!outer_) {
    --st.depth;
    return;
  }
  if (st.transactionLost) {
    --st.depth;
    st.transactionLost = false;
    throw DbError::connectionLost(kConnectionReopenedText, {}, "COMMIT");
  }
  if (st.rollbackOnly) {
    --st.depth;
    try { db_.rollback(); } catch (...) {}
    throw DbError(QStringLiteral("事务中有一步失败，全部写入已撤销"), {}, {}, false);
  }
  // The statements below run while the transaction still counts as open, so
  // that a connection found lost just before them ends the transaction
  // instead of being reopened for a COMMIT of nothing.
  QString xid;
  try {
    // The id the server knows the transaction by, when it wrote anything
    // (one that wrote nothing has nothing to settle).
    if (st.engine == Engine::Postgres) xid = db_.scalar("SELECT pg_current_xact_id_if_assigned()::text").toString();
    db_.commit();
    --st.depth;
  } catch (const DbError& e) {
    --st.depth;
    st.transactionLost = false;
    // With the connection gone there is no transaction left to roll back.
    if (!e.isConnectionLost()) {
      try {
        db_.rollback();
      } catch (...) {
      }
      throw;
    }
    if (xid.isEmpty()) throw;
    settle(xid, e);
  } catch (...) {
    --st.depth;
    try { db_.rollback(); } catch (...) {}
    throw;
  }
}

Database::Landed Database::landed(const QString& xid) const {
  // Asked of the server; a session the server has not ended yet still holds
  // the transaction ("in progress") for a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // A reconnection that has just spent its seconds in vain is not
    // started over: nobody can tell.
    if (d_->lost || !reconnectIfLost()) break;
    QString status;
    try {
      status = scalar("SELECT pg_xact_status(?::xid8)", {xid}).toString();
    } catch (const DbError& again) {
      if (again.isConnectionLost()) continue;  // reopened by the failure: asked again
      // A server that went down with the transaction unwritten counts
      // transaction ids from before it after starting again: an id it has
      // not reached never committed.
      if (again.nativeCode() == "22023") return Landed::No;  // "transaction ID … is in the future"
      break;
    }
    if (status == "committed") return Landed::Yes;
    if (status == "aborted") return Landed::No;
    if (status != "in progress") break;
    QThread::msleep(100);
  }
  return Landed::Unknown;
}

void Transaction::settle(const QString& xid, const DbError& lost) {
  // The COMMIT was sent and its answer lost (or the connection was found
  // lost just before it).
  switch (db_.landed(xid)) {
    case Database::Landed::Yes: recovered_ = true; return;
    case Database::Landed::No: throw lost;
    case Database::Landed::Unknown: break;
  }
  throw DbError::outcomeUnknown(unknownText(action_, document_, where_));
}

// ------------------------------------------------------- ReadTransaction

ReadTransaction::ReadTransaction(const Database& db) : db_(db) {
  if (!db_.d_) throw DbError(QStringLiteral("数据库连接没有打开"), {}, {}, false);
  if (db_.d_->depth == 0) {
    db_.exec(db_.engine() == Engine::SQLite ? "BEGIN DEFERRED" : "BEGIN ISOLATION LEVEL REPEATABLE READ");
    outer_ = true;
    db_.d_->rollbackOnly = false;
  }
  ++db_.d_->depth;
}

ReadTransaction::~ReadTransaction() {
  --db_.d_->depth;
  if (!outer_) return;
  // A transaction lost with its connection has nothing left to end.
  if (db_.d_->transactionLost) db_.d_->transactionLost = false;
  else try { db_.rollback(); } catch (...) {}
}

// ----------------------------------------------------------------- Query

Query::~Query() { release(); }

void Query::release() noexcept {
  if (!h_) return;
  std::shared_ptr<QueryHandle> h = std::move(h_);
  auto owner = std::static_pointer_cast<Database::State>(owner_.lock());
  if (!owner || h->released) return;
  if (h->cached) {
    // Kept for the next run of its text: the result is let go now (on
    // SQLite an unfinished statement would hold its read lock), once no
    // other copy reads it.
    if (h.use_count() == 2) h->q.finish();
  } else if (h.use_count() == 1) {
    owner->drop(std::move(h->q));  // freed before the next statement (see State::drop)
  }
}

bool Query::next() {
  if (h_ && h_->released)
    throw DbError::connectionLost(kConnectionReopenedText, {}, {});
  if (!h_) return false;
  if (h_->q.next()) return true;
  if (h_->q.lastError().isValid()) {
    if (auto owner = std::static_pointer_cast<Database::State>(owner_.lock())) {
      Database db;
      db.d_ = std::move(owner);
      const std::shared_ptr<QueryHandle> h = h_;  // the reopening lets go of h_'s query
      db.endOfRows(h, h->q.lastQuery());
    }
  }
  return false;
}

const QSqlQuery& Query::q() const {
  static const QSqlQuery none;
  return h_ ? h_->q : none;
}

QSqlRecord Query::record() const { return q().record(); }

QSqlQuery& Query::qt() {
  static QSqlQuery none;
  return h_ ? h_->q : none;
}

const std::vector<QString>& Query::fields() const {
  if (!fields_) {
    const QSqlRecord r = q().record();
    auto names = std::make_shared<std::vector<QString>>();
    names->reserve(size_t(r.count()));
    for (int i = 0; i < r.count(); ++i) names->push_back(r.fieldName(i));
    fields_ = std::move(names);
  }
  return *fields_;
}

QString Query::columnName(int i) const {
  const std::vector<QString>& f = fields();
  return i >= 0 && size_t(i) < f.size() ? f[size_t(i)] : QString();
}

// The column of a name, compared without case; a name qualified by its
// table ("室表.室") also finds the bare column, as QSqlRecord::indexOf does.
int Query::indexOf(const QString& field) const {
  const std::vector<QString>& f = fields();
  for (size_t i = 0; i < f.size(); ++i)  // the name as the statement spells it, the usual case
    if (f[i] == field) return int(i);
  for (size_t i = 0; i < f.size(); ++i)
    if (f[i].compare(field, Qt::CaseInsensitive) == 0) return int(i);
  const qsizetype dot = field.lastIndexOf(u'.');
  if (dot >= 0) {
    const QString bare = field.mid(dot + 1);
    for (size_t i = 0; i < f.size(); ++i)
      if (f[i].compare(bare, Qt::CaseInsensitive) == 0) return int(i);
  }
  throw DbError(QStringLiteral("结果中没有字段 %1").arg(field), {}, q().lastQuery(), false);
}

bool Query::isNull(const QString& f) const { return q().isNull(indexOf(f)); }
QVariant Query::value(const QString& f) const { return q().value(indexOf(f)); }
QVariant Query::value(int i) const { return q().value(i); }
QString Query::text(const QString& f) const { return dbvalue::text(q().value(indexOf(f))); }
QString Query::text(int i) const { return dbvalue::text(q().value(i)); }
qint64 Query::integer(const QString& f) const { return dbvalue::integer(q().value(indexOf(f))); }
bool Query::boolean(const QString& f) const { return dbvalue::boolean(q().value(indexOf(f))); }
Money Query::money(const QString& f) const { return Money::fromVariant(q().value(indexOf(f))); }
QDate Query::date(const QString& f) const { return dbvalue::date(q().value(indexOf(f))); }
QDateTime Query::dateTime(const QString& f) const { return dbvalue::dateTime(q().value(indexOf(f))); }

namespace dbvalue {

QString stored(const QDateTime& dt) { return dt.toString("yyyy-MM-dd HH:mm:ss"); }
QString stored(const QDate& d) {
  // Formatted by hand: QDate::toString goes through the locale machinery,
  // and a bulk write stores tens of thousands of dates.
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  if (!d.isValid() || y < 1 || y > 9999) return d.toString("yyyy-MM-dd") + " 00:00:00";
  const char16_t text[19] = {char16_t(u'0' + y / 1000),      char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                             char16_t(u'0' + y % 10),        u'-',                          char16_t(u'0' + m / 10),
                             char16_t(u'0' + m % 10),        u'-',                          char16_t(u'0' + day / 10),
                             char16_t(u'0' + day % 10),      u' ',                          u'0',
                             u'0',                           u':',                          u'0',
                             u'0',                           u':',                          u'0',
                             u'0'};
  return QString(reinterpret_cast<const QChar*>(text), 19);
}

QDateTime dateTime(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
  const QString s = v.toString().trimmed();
  for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                        "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy/MM/dd HH:mm:ss"}) {
    QDateTime dt = QDateTime::fromString(s, f);
    if (dt.isValid()) return dt;
  }
  for (const char* f : {"yyyy-MM-dd", "yyyy/MM/dd", "yyyyMMdd", "yyyy-M-d", "yyyy/M/d"}) {
    QDate d = QDate::fromString(s, f);
    if (d.isValid()) return d.startOfDay();
  }
  return {};
}

namespace {

// The number written by the ASCII digits s[from, from + n), or -1.
int digitsAt(const QString& s, qsizetype from, int n) {
  int value = 0;
  for (qsizetype i = from; i < from + n; ++i) {
    const char16_t c = s.at(i).unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The date of a stored form "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" read digit
// by digit (a list reads tens of thousands of them; the format parsers take
// most of its time); invalid when the text is not exactly that.
QDate storedDate(const QString& s) {
  if (s.size() != 10 && s.size() != 19) return {};
  if (s.at(4) != u'-' || s.at(7) != u'-') return {};
  if (s.size() == 19) {
    if (s.at(10) != u' ' || s.at(13) != u':' || s.at(16) != u':') return {};
    const int h = digitsAt(s, 11, 2), m = digitsAt(s, 14, 2), sec = digitsAt(s, 17, 2);
    if (h < 0 || m < 0 || sec < 0 || !QTime::isValid(h, m, sec)) return {};
  }
  const int y = digitsAt(s, 0, 4), mo = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
  if (y < 0 || mo < 0 || d < 0) return {};
  return QDate(y, mo, d);
}

}  // namespace

QDate date(const QVariant& v) {
  // The stored forms are read without building a local date-time, which
  // asks the time zone database on every call.
  if (v.isValid() && !v.isNull() && v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    const QDate fast = storedDate(s);
    if (fast.isValid()) return fast;
    if (s.size() == 10 || (s.size() == 19 && s.at(10) == u' ' && QTime::fromString(s.mid(11), "HH:mm:ss").isValid())) {
      const QDate d = QDate::fromString(s.left(10), "yyyy-MM-dd");
      if (d.isValid()) return d;
    }
  }
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return dateTime(v).date();
}

QString text(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QDateTime: return stored(v.toDateTime());
    case QMetaType::QDate: return stored(v.toDate());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
  }
}

bool boolean(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
      const QString s = v.toString().trimmed().toLower();
      return s == "1" || s == "true" || s == "t" || s == "-1" || s == "yes";
    }
    default: return v.toLongLong() != 0;
  }
}

qint64 integer(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    if (ok) return n;
    return Money::parseOrZero(s).rounded(0).raw() / Money::kScale;
  }
  if (v.typeId() == QMetaType::Double) return qRound64(v.toDouble());
  return v.toLongLong();
}

}  // namespace dbvalue
