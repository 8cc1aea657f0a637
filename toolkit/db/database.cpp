#include "toolkit/db/database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

// ---------------------------------------------------------------- DbError

DbError::DbError(QString description, QString nativeCode, QString sql, bool unique)
    : std::runtime_error((description + (sql.isEmpty() ? QString() : " [" + sql + "]")).toStdString()),
      description_(std::move(description)),
      nativeCode_(std::move(nativeCode)),
      sql_(std::move(sql)),
      uniqueViolation_(unique) {}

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
    if (j < s.size() && (s[j] == '\'' || s[j] == '"')) {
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

QString ConnectionSpec::toConnectionString() const {
  const QString provider = engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
  QString s = QString("Provider=%1;Password=%2;Persist Security Info=False;User ID=%3;Initial Catalog=%4;Data Source=%5")
                  .arg(provider, password, user, quoted(database), quoted(server));
  if (!schema.isEmpty()) s += ";Schema=" + quoted(schema);
  return s;
}

QString ConnectionSpec::redacted() const {
  ConnectionSpec c = *this;
  if (!c.password.isEmpty()) c.password = "******";
  return c.toConnectionString();
}

// --------------------------------------------------------------- Database

struct Database::State {
  QString name;
  Engine engine = Engine::SQLite;
  Dialect dialect{Engine::SQLite};
  ConnectionSpec target;
  int depth = 0;           // nested Transaction guards
  bool rollbackOnly = false;
  ~State() {
    if (!name.isEmpty()) {
      { QSqlDatabase db = QSqlDatabase::database(name, false); if (db.isOpen()) db.close(); }
      QSqlDatabase::removeDatabase(name);
    }
  }
};

Database::Database() = default;

static bool isUnique(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  return code == "23505" || code == "2067" || code == "1555" ||
         e.databaseText().contains("UNIQUE constraint failed");
}

static DbError makeError(const QSqlError& e, const QString& sql) {
  QString text = e.databaseText().trimmed();
  if (text.isEmpty()) text = e.text().trimmed();
  return DbError(text, e.nativeErrorCode(), sql, isUnique(e));
}

Database Database::open(const ConnectionSpec& target, QString* error, int timeoutSeconds) {
  static QAtomicInt counter;
  auto st = std::make_shared<State>();
  st->name = QString("ql_%1_%2").arg(counter.fetchAndAddRelaxed(1)).arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  st->engine = target.engine;
  st->dialect = Dialect(target.engine);
  st->target = target;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(target.engine == Engine::SQLite ? "QSQLITE" : "QPSQL", st->name);
    if (target.engine == Engine::SQLite) {
      QDir().mkpath(QFileInfo(target.database).absolutePath());
      db.setDatabaseName(target.database);
      db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(timeoutSeconds, 1) * 1000));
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
  Database out;
  out.d_ = st;
  try {
    if (target.engine == Engine::SQLite) {
      out.query("PRAGMA journal_mode=WAL");
    } else {
      out.exec("SET client_min_messages TO WARNING");
      if (!target.schema.isEmpty()) {
        out.exec("CREATE SCHEMA IF NOT EXISTS " + target.schema);
        out.exec("SET search_path TO " + target.schema);
      }
    }
  } catch (const DbError& e) {
    if (error) *error = e.description();
    return Database();
  }
  return out;
}

bool Database::isOpen() const { return d_ && QSqlDatabase::database(d_->name, false).isOpen(); }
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
    QSqlDatabase db = qt();
    if (db.isOpen()) db.close();
  }
}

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

static QSqlQuery prepared(const Database& db, const QString& sql, const QVariantList& params) {
  QSqlDatabase q = db.qt();
  if (!q.isOpen()) throw DbError(QStringLiteral("数据库连接没有打开"), {}, sql, false);
  QSqlQuery query(q);
  query.setForwardOnly(true);
  query.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // Statements without values run directly: PostgreSQL cannot prepare
  // utility statements (BEGIN, SET, CREATE …).
  if (params.isEmpty()) {
    if (!query.exec(sql)) throw makeError(query.lastError(), sql);
    return query;
  }
  if (!query.prepare(sql)) throw makeError(query.lastError(), sql);
  for (const QVariant& p : params) query.addBindValue(db.bindable(p));
  if (!query.exec()) throw makeError(query.lastError(), sql);
  return query;
}

Query Database::query(const QString& sql, const QVariantList& params) const {
  return Query(prepared(*this, sql, params));
}

int Database::exec(const QString& sql, const QVariantList& params) const {
  QSqlQuery q = prepared(*this, sql, params);
  return q.numRowsAffected();
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) const {
  QSqlQuery q = prepared(*this, sql, params);
  if (!q.next()) return QVariant();
  return q.value(0);
}

bool Database::exists(const QString& sql, const QVariantList& params) const {
  QSqlQuery q = prepared(*this, sql, params);
  return q.next();
}

qint64 Database::insert(const QString& sql, const QVariantList& params, const QString& keyColumn) const {
  QSqlQuery q = prepared(*this, sql + " RETURNING " + keyColumn, params);
  if (!q.next()) throw DbError(QStringLiteral("插入的行没有返回键值"), {}, sql, false);
  return dbvalue::integer(q.value(0));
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
    try { db_.rollback(); } catch (...) {}
  } else {
    db_.d_->rollbackOnly = true;
  }
}

void Transaction::commit() {
  if (done_) return;
  done_ = true;
  --db_.d_->depth;
  if (!outer_) return;
  if (db_.d_->rollbackOnly) {
    try { db_.rollback(); } catch (...) {}
    throw DbError(QStringLiteral("事务中有一步失败，全部写入已撤销"), {}, {}, false);
  }
  try {
    db_.commit();
  } catch (...) {
    try { db_.rollback(); } catch (...) {}
    throw;
  }
}

// ----------------------------------------------------------------- Query

static QVariant fieldValue(const QSqlQuery& q, const QString& field) {
  const int i = q.record().indexOf(field);
  if (i < 0) throw DbError(QStringLiteral("结果中没有字段 %1").arg(field), {}, q.lastQuery(), false);
  return q.value(i);
}

bool Query::isNull(const QString& f) const { return fieldValue(q_, f).isNull(); }
QVariant Query::value(const QString& f) const { return fieldValue(q_, f); }
QVariant Query::value(int i) const { return q_.value(i); }
QString Query::text(const QString& f) const { return dbvalue::text(fieldValue(q_, f)); }
QString Query::text(int i) const { return dbvalue::text(q_.value(i)); }
qint64 Query::integer(const QString& f) const { return dbvalue::integer(fieldValue(q_, f)); }
bool Query::boolean(const QString& f) const { return dbvalue::boolean(fieldValue(q_, f)); }
Money Query::money(const QString& f) const { return Money::fromVariant(fieldValue(q_, f)); }
QDate Query::date(const QString& f) const { return dbvalue::date(fieldValue(q_, f)); }
QDateTime Query::dateTime(const QString& f) const { return dbvalue::dateTime(fieldValue(q_, f)); }

namespace dbvalue {

QString stored(const QDateTime& dt) { return dt.toString("yyyy-MM-dd HH:mm:ss"); }
QString stored(const QDate& d) { return d.toString("yyyy-MM-dd") + " 00:00:00"; }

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

QDate date(const QVariant& v) { return dateTime(v).date(); }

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
