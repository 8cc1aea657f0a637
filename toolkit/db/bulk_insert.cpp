#include "toolkit/db/bulk_insert.h"

#include <QHash>
#include <QMutex>
#include <QStringEncoder>
#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>

#include "toolkit/db/database.h"
#include "toolkit/db/sqlite_api.h"

namespace {

// Bound values per statement, measured with 12-column rows into WYZJ and its
// indexes: through QSQLITE a statement costs more per value the more values
// it binds (500 rows a statement take five times as long as 20), so SQLite
// statements stay short; PostgreSQL gains up to about 100 rows a statement
// and nothing beyond. Both far under the engines' limits.
constexpr int kSQLiteValuesPerStatement = 240;
constexpr int kPostgresValuesPerStatement = 1200;
constexpr int kMaxRowsPerStatement = 500;

QString statementHead(const QString& table, const QStringList& columns) {
  return "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES ";
}

QString tuple(int columns) {
  QString t = "(";
  for (int i = 0; i < columns; ++i) t += i ? ", ?" : "?";
  return t + ")";
}

// Runs `each(first, count, sql, params)` for every statement's slice of rows.
template <class F>
void forEachStatement(const Database& db, const QString& table, const QStringList& columns,
                      const std::vector<QVariantList>& rows, F&& each) {
  const int width = int(columns.size());
  const size_t per = size_t(bulkRowsPerStatement(db.engine(), width));
  const QString head = statementHead(table, columns), one = tuple(width);
  for (size_t at = 0; at < rows.size(); at += per) {
    const size_t n = std::min(per, rows.size() - at);
    QString sql = head;
    sql.reserve(head.size() + qsizetype(n) * (one.size() + 2));
    QVariantList params;
    params.reserve(qsizetype(n) * width);
    for (size_t i = 0; i < n; ++i) {
      const QVariantList& r = rows[at + i];
      if (r.size() != width) throw DbError(QStringLiteral("插入的行与列数不符"), {}, head, false);
      if (i) sql += ", ";
      sql += one;
      params += r;
    }
    each(at, n, sql, params);
  }
}

}  // namespace

int bulkRowsPerStatement(Engine engine, int columns) {
  const int values = engine == Engine::SQLite ? kSQLiteValuesPerStatement : kPostgresValuesPerStatement;
  return std::clamp(values / std::max(columns, 1), 1, kMaxRowsPerStatement);
}

void insertRows(const Database& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantList>& rows) {
  forEachStatement(db, table, columns, rows,
                   [&](size_t, size_t, const QString& sql, const QVariantList& params) { db.exec(sql, params); });
}

std::vector<qint64> insertRowsReturningKeys(const Database& db, const QString& table, const QStringList& columns,
                                            const std::vector<QVariantList>& rows, const QString& keyColumn,
                                            const std::vector<int>& match, const std::vector<int>& amounts) {
  std::vector<qint64> keys(rows.size(), 0);
  std::vector<int> returned = match;
  returned.insert(returned.end(), amounts.begin(), amounts.end());
  QString returning = " RETURNING " + keyColumn;
  for (int c : returned) returning += ", " + columns.at(c);
  // The values that tell the rows apart, as one text: stored text for the
  // first match.size() values, exact amounts for the rest.
  const auto identity = [&](auto&& valueAt) {
    QString k;
    for (size_t i = 0; i < returned.size(); ++i) {
      const QVariant v = valueAt(i);
      if (!v.isValid() || v.isNull()) k += QChar(0x1e);
      else if (i < match.size()) k += dbvalue::text(v);
      else k += Money::fromVariant(v).toPlainString();
      k += QChar(0x1f);  // a separator no stored text holds
    }
    return k;
  };
  forEachStatement(db, table, columns, rows, [&](size_t first, size_t n, const QString& sql, const QVariantList& params) {
    QHash<QString, std::deque<size_t>> waiting;
    for (size_t i = first; i < first + n; ++i)
      waiting[identity([&](size_t m) { return db.bindable(rows[i].at(returned[m])); })].push_back(i);
    Query q = db.query(sql + returning, params);
    size_t got = 0;
    while (q.next()) {
      auto it = waiting.find(identity([&](size_t m) { return q.value(int(m) + 1); }));
      if (it == waiting.end() || it->empty())
        throw DbError(QStringLiteral("插入的行返回的键值无法对应"), {}, sql, false);
      keys[it->front()] = dbvalue::integer(q.value(0));
      it->pop_front();
      ++got;
    }
    if (got != n) throw DbError(QStringLiteral("插入的行没有返回键值"), {}, sql, false);
  });
  return keys;
}

int updateKeyedValues(const Database& db, const QString& table, const QString& keyColumn, const QString& column,
                      const std::vector<std::pair<qint64, qint64>>& pairs, const QString& condition) {
  // The rows are found by their keys (key IN (…), so that PostgreSQL reads
  // them by the key's index instead of scanning a table it takes for small)
  // and joined to the pairs as a VALUES list (column1, column2 on both
  // engines): a CASE over the keys would cost every row a pass over all the
  // statement's pairs.
  const size_t per = size_t(bulkRowsPerStatement(db.engine(), 3));  // three values a row
  const QString where = condition.isEmpty() ? QString() : " AND " + condition;
  const QString head = "UPDATE " + table + " SET " + column + " = v.column2 FROM (VALUES (CAST(? AS BIGINT), CAST(? AS BIGINT))";
  int changed = 0;
  for (size_t at = 0; at < pairs.size(); at += per) {
    const size_t n = std::min(per, pairs.size() - at);
    QString sql = head, keys = "?";
    QVariantList params;
    params.reserve(qsizetype(n) * 3);
    for (size_t i = 0; i < n; ++i) {
      if (i) {
        sql += ", (?, ?)";
        keys += ", ?";
      }
      params << pairs[at + i].first << pairs[at + i].second;
    }
    for (size_t i = 0; i < n; ++i) params << pairs[at + i].first;
    changed += db.exec(sql + ") AS v WHERE " + table + "." + keyColumn + " = v.column1 AND " + table + "." + keyColumn +
                           " IN (" + keys + ")" + where,
                       params);
  }
  return changed;
}

// ------------------------------------------------------------ KeyedRowWriter

namespace {

// The type the PostgreSQL array of a column's values is cast to; the
// column's own length and scale are left to the INSERT (an explicit cast to
// VARCHAR(n) would cut a text that is too long instead of refusing it).
const char* arrayType(ColumnType t) {
  switch (t) {
    case ColumnType::Identity:
    case ColumnType::BigInt: return "BIGINT";
    case ColumnType::Int: return "INTEGER";
    case ColumnType::Bit: return "SMALLINT";
    case ColumnType::Money:
    case ColumnType::Decimal: return "NUMERIC";
    case ColumnType::Double: return "DOUBLE PRECISION";
    case ColumnType::DateTime: return "TIMESTAMP";
    case ColumnType::Text: return "TEXT";
    case ColumnType::Blob: break;
  }
  throw std::logic_error("KeyedRowWriter: a column type it cannot carry");
}

// Rows a SQLite statement of the writer carries at most. Through the
// engine's own interface a bound value costs the same however many a
// statement holds, while every statement run opens and closes a cursor on
// the table and on each of its indexes: into WYZJ (eleven indexes) one row a
// statement took about three times as long a row as 128 rows a statement,
// 32 about one and a half times.
constexpr size_t kSQLiteRowsPerStatement = 128;

// The statement texts of a writer, made once for each engine, table and
// set of columns; each writer holds a copy (QString shares the texts).
struct WriterTexts {
  QString insertFull;  // SQLite: a full statement's INSERT
  QString nextKey, nextKeyWithoutSequences;
  // PostgreSQL, in the statement's order: the keys' part (the sequence's
  // name, quoted as a text, is %1), the guard (its column is %1), the
  // INSERT up to its rows, each column's rows as an array unnested or as
  // one value, and the end.
  QString keysHead, guard, writeHead, writeTail;
  std::vector<QString> unnested, single;
};

}  // namespace

struct KeyedRowWriter::Impl {
  // A value set for a column, held as the engine is given it.
  struct Value {
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    qint64 i = 0;
    double d = 0;
    std::string bytes;  // UTF-8 text or the bytes of a blob
  };

  const Database& db;
  QString table, keyColumn;
  QStringList names;
  int width = 0;
  std::vector<bool> isSet;
  std::vector<qint64> keys;

  // SQLite: the values set now, the rows waiting for the next statement
  // (width values each, at most perStatement rows), the statement of a full
  // batch (prepared when first needed) and the one that reads the next key.
  sqlite3* conn = nullptr;
  std::vector<Value> current, waiting;
  size_t pending = 0, perStatement = 1;
  sqlite3_stmt* full = nullptr;
  sqlite3_stmt* nextKey = nullptr;
  QString fullSql, nextKeySql;
  QStringEncoder encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};

  // PostgreSQL: the pieces of the writing statement; each column's current
  // value, as an array's element and as itself (a null text for NULL), its
  // value in the statement's first row and, once a row differs from it, its
  // array so far. A column whose rows all hold one value goes in as that
  // value rather than as an array.
  WriterTexts texts;
  QString keysHead;   // up to the guard, the sequence named
  QString guardText;  // the guard, its column named (onlyWhileNone)
  std::vector<QString> currentText, currentValue, firstText, firstValue, arrays;
  std::vector<bool> varies;

  // The guard (onlyWhileNone): checked before the first rows go in; when it
  // found rows, nothing is written.
  QString guardColumn;
  qint64 guardValue = 0;
  bool guardPending = false, refused = false;
  std::vector<qint64> found;

  explicit Impl(const Database& d) : db(d) {}
  ~Impl() {
    if (full) sqlite_api::api().finalize(full);
    if (nextKey) sqlite_api::api().finalize(nextKey);
  }

  // ---- SQLite

  [[noreturn]] void fail(sqlite3_stmt* st, const QString& text) {
    const int code = sqlite_api::api().extended_errcode(conn);
    const QString message = QString::fromUtf8(sqlite_api::api().errmsg(conn));
    if (st) sqlite_api::api().reset(st);
    throw db.sqliteError(code, message, text);
  }
  sqlite3_stmt* prepare(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite_api::api().prepare_v2(conn, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
      if (st) sqlite_api::api().finalize(st);
      fail(nullptr, text);
    }
    return st;
  }
  // INSERT … VALUES of n rows, each its key first.
  QString insertSql(size_t n) const {
    QString row = "(?";
    for (int c = 0; c < width; ++c) row += ", ?";
    row += ')';
    QString out = "INSERT OR FAIL INTO " + table + " (" + keyColumn + ", " + names.join(", ") + ") VALUES ";
    for (size_t r = 0; r < n; ++r) out += (r ? ", " : "") + row;
    return out;
  }
  void setText(int c, QStringView text) {
    Value& v = current[size_t(c)];
    v.kind = Value::Text;
    v.bytes.resize(size_t(text.size()) * 3 + 1);
    char* end = encoder.appendToBuffer(v.bytes.data(), text);
    v.bytes.resize(size_t(end - v.bytes.data()));
  }
  void bind(sqlite3_stmt* st, int index, const Value& v, const QString& text) {
    int rc = SQLITE_OK;
    switch (v.kind) {
      case Value::Null: rc = sqlite_api::api().bind_null(st, index); break;
      case Value::Integer: rc = sqlite_api::api().bind_int64(st, index, v.i); break;
      case Value::Real: rc = sqlite_api::api().bind_double(st, index, v.d); break;
      case Value::Text:
        rc = sqlite_api::api().bind_text(st, index, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
        break;
      case Value::Blob:
        rc = sqlite_api::api().bind_blob(st, index, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK) fail(st, text);
  }
  // The key the engine would give the next row: one more than the highest
  // the table holds or (AUTOINCREMENT) has ever held. The caller's
  // transaction holds the database's write lock, so nobody takes it first.
  qint64 nextKeyValue() {
    const int rc = sqlite_api::api().step(nextKey);
    if (rc != SQLITE_ROW) fail(nextKey, nextKeySql);
    const qint64 highest = sqlite_api::api().column_int64(nextKey, 0);
    sqlite_api::api().reset(nextKey);
    return highest;
  }
  // The keys of the rows the guard finds, read just before the first write
  // (or on its own when there is nothing to write).
  void checkGuard() {
    guardPending = false;
    const QString text = "SELECT " + keyColumn + " FROM " + table + " WHERE " + guardColumn + " = ? ORDER BY " + keyColumn;
    Query q = db.query(text, {guardValue});
    while (q.next()) found.push_back(dbvalue::integer(q.value(0)));
    refused = !found.empty();
  }
  void flushSQLite() {
    if (pending == 0) return;
    if (guardPending) checkGuard();
    if (refused) {
      pending = 0;
      return;
    }
    // A batch short of a full statement gets a statement of its own size.
    QString text = fullSql;
    if (pending == perStatement && !full) full = prepare(fullSql);
    sqlite3_stmt* st = full;
    if (pending != perStatement) {
      text = insertSql(pending);
      st = prepare(text);
    }
    struct Finalize {
      sqlite3_stmt* st;
      bool own;
      ~Finalize() {
        if (own) sqlite_api::api().finalize(st);
      }
    } guard{st, st != full};
    const qint64 highest = nextKeyValue();
    if (highest > std::numeric_limits<qint64>::max() - qint64(pending))
      throw DbError(QStringLiteral("表%1的键值已经用尽").arg(table), {}, text, false);
    const int stride = width + 1;
    for (size_t r = 0; r < pending; ++r) {
      const int base = int(r) * stride;
      if (sqlite_api::api().bind_int64(st, base + 1, highest + 1 + qint64(r)) != SQLITE_OK) fail(st, text);
      for (int c = 0; c < width; ++c) bind(st, base + c + 2, waiting[r * size_t(width) + size_t(c)], text);
    }
    if (sqlite_api::api().step(st) != SQLITE_DONE) fail(st, text);
    sqlite_api::api().reset(st);
    if (sqlite_api::api().last_insert_rowid(conn) != highest + qint64(pending))
      throw DbError(QStringLiteral("插入的行没有返回键值"), {}, text, false);
    for (size_t r = 0; r < pending; ++r) keys.push_back(highest + 1 + qint64(r));
    pending = 0;
  }

  // ---- PostgreSQL

  // Appends the keys of an array's text ("{7,8,9}") to `keys`; returns how
  // many.
  size_t appendKeys(const QString& array, const QString& text) {
    QStringView v(array);
    if (!v.startsWith(u'{') || !v.endsWith(u'}'))
      throw DbError(QStringLiteral("插入的行返回的键值无法对应"), {}, text, false);
    v = v.mid(1, v.size() - 2);
    size_t n = 0;
    for (QStringView part : v.tokenize(u',')) {
      bool ok = false;
      const qint64 key = part.toLongLong(&ok);
      if (!ok) throw DbError(QStringLiteral("插入的行返回的键值无法对应"), {}, text, false);
      keys.push_back(key);
      ++n;
    }
    return n;
  }

  void flushPostgres() {
    if (pending == 0) return;
    if (refused) {
      for (QString& a : arrays) a.clear();
      pending = 0;
      return;
    }
    QVariantList params;
    params.reserve(width + 2);
    params << qint64(pending);
    if (guardPending) params << guardValue;  // its marker comes before the columns'
    QString rows;
    for (int c = 0; c < width; ++c) {
      const size_t i = size_t(c);
      if (varies[i]) {
        rows += texts.unnested[i];
        params << QString('{' + arrays[i] + '}');
      } else {
        rows += texts.single[i];
        params << (firstValue[i].isNull() ? QVariant() : QVariant(firstValue[i]));
      }
    }
    const size_t base = keys.size();
    for (int attempt = 0;; ++attempt) {
      const bool guarded = guardPending;
      const QString text = keysHead + (guarded ? guardText : QString()) + texts.writeHead + rows +
                           texts.writeTail;
      // One row: every key in the order of its row's place in the arrays
      // (NULL when no row went in).
      size_t got = 0;
      {
        Query q = db.query(text, params);
        if (!q.next()) throw DbError(QStringLiteral("插入的行没有返回键值"), {}, text, false);
        if (const QVariant v = q.value(0); !v.isNull()) got = appendKeys(v.toString(), text);
        while (q.next()) {
        }
      }
      if (guarded && got == 0) {
        // The guard held the rows back: which rows it found is read now
        // (in the rare case that they are gone meanwhile, the rows are
        // written after all, still guarded).
        checkGuard();
        if (refused) break;
        if (attempt == 2) throw DbError(QStringLiteral("要写入的行正被其他工作站同时改动，请稍后再试。"), {}, text, false);
        guardPending = true;
        continue;
      }
      guardPending = false;
      if (got != pending) {
        keys.resize(base);
        throw DbError(QStringLiteral("插入的行没有返回键值"), {}, text, false);
      }
      break;
    }
    for (QString& a : arrays) a.clear();
    pending = 0;
  }
};

namespace {

WriterTexts writerTexts(Engine engine, const QString& table, const QString& keyColumn,
                        const std::vector<std::pair<QString, ColumnType>>& columns, const QStringList& names,
                        size_t perStatement) {
  static QMutex lock;
  static QHash<QString, WriterTexts> made;
  QString key = QString::number(int(engine)) + '|' + table + '|' + keyColumn;
  for (const auto& c : columns) key += '|' + c.first + ':' + QString::number(int(c.second));
  QMutexLocker locked(&lock);
  if (auto it = made.constFind(key); it != made.constEnd()) return *it;
  WriterTexts t;
  if (engine == Engine::SQLite) {
    QString quoted = table;
    quoted.replace('\'', "''");
    QString row = "(?";
    for (size_t c = 0; c < columns.size(); ++c) row += ", ?";
    row += ')';
    t.insertFull = "INSERT OR FAIL INTO " + table + " (" + keyColumn + ", " + names.join(", ") + ") VALUES ";
    for (size_t r = 0; r < perStatement; ++r) t.insertFull += (r ? ", " : "") + row;
    const QString highest = "IFNULL((SELECT MAX(" + keyColumn + ") FROM " + table + "), 0)";
    t.nextKey = "SELECT MAX(IFNULL((SELECT seq FROM sqlite_sequence WHERE name = '" + quoted + "' COLLATE NOCASE), 0), " +
                highest + ")";
    t.nextKeyWithoutSequences = "SELECT " + highest;
  } else {
    // The identity's sequence is named in the text (asked once a
    // connection), which spares every run a look-up of it in the catalog.
    // The keys are taken first, as many as the arrays have elements and in
    // that order, into one array (the only value the statement keeps aside);
    // the rows are the arrays and the keys unnested side by side in the
    // select list, element for element, and the statement gives the keys.
    // A column whose rows all hold one value is that value in each row.
    for (const auto& c : columns) {
      const QString type = arrayType(c.second);
      t.unnested.push_back(", unnest(CAST(? AS " + type + "[]))");
      t.single.push_back(", CAST(? AS " + type + ")");
    }
    t.keysHead = "WITH k AS MATERIALIZED (SELECT array_agg(nextval(%1)) AS keys FROM generate_series(1, CAST(? AS INTEGER))";
    t.writeHead = "), w AS (INSERT INTO " + table + " (" + keyColumn + ", " + names.join(", ") + ") SELECT unnest(k.keys)";
    t.writeTail = " FROM k WHERE k.keys IS NOT NULL) SELECT keys FROM k";
    // The guard is looked at by the writing statement, whose snapshot is
    // taken after every lock the transaction took before; while the table
    // has such rows no key is taken and nothing is unnested.
    t.guard = " WHERE NOT EXISTS (SELECT 1 FROM " + table + " WHERE %1 = CAST(? AS BIGINT))";
  }
  return *made.insert(key, t);
}

}  // namespace

void setPostgresArrayElement(QString& out, QStringView text) {
  out.truncate(0);
  out.reserve(text.size() + 2);
  out += u'"';
  for (const QChar c : text) {
    if (c == u'\\' || c == u'"') out += u'\\';
    out += c;
  }
  out += u'"';
}

void PostgresArray::addText(QStringView text) {
  QString element;
  setPostgresArrayElement(element, text);
  append(element);
}

KeyedRowWriter::KeyedRowWriter(const Database& db, const QString& table, const QString& keyColumn,
                               const std::vector<std::pair<QString, ColumnType>>& columns)
    : d_(std::make_unique<Impl>(db)) {
  Impl& d = *d_;
  d.table = table;
  d.keyColumn = keyColumn;
  d.width = int(columns.size());
  d.isSet.assign(columns.size(), false);
  for (const auto& c : columns) d.names << c.first;
  if (db.engine() == Engine::SQLite) {
    if (!db.inTransaction()) throw std::logic_error("KeyedRowWriter: SQLite rows go in inside a transaction");
    // Well under the engine's 32,766 bound values a statement.
    d.perStatement = std::clamp<size_t>(30000 / (columns.size() + 1), 1, kSQLiteRowsPerStatement);
    const WriterTexts& t = writerTexts(db.engine(), table, keyColumn, columns, d.names, d.perStatement);
    d.fullSql = t.insertFull;
    d.conn = db.sqliteHandle(d.fullSql);
    if (!d.conn) throw DbError(QStringLiteral("数据库连接没有打开"), {}, d.fullSql, false);
    d.current.resize(columns.size());
    d.waiting.resize(d.perStatement * columns.size());
    // sqlite_sequence is there once a table with AUTOINCREMENT was made.
    d.nextKeySql = t.nextKey;
    const QByteArray text = d.nextKeySql.toUtf8();
    if (sqlite_api::api().prepare_v2(d.conn, text.constData(), int(text.size()), &d.nextKey, nullptr) != SQLITE_OK) {
      if (d.nextKey) sqlite_api::api().finalize(d.nextKey);
      d.nextKey = nullptr;
      d.nextKeySql = t.nextKeyWithoutSequences;
      d.nextKey = d.prepare(d.nextKeySql);
    }
  } else {
    d.texts = writerTexts(db.engine(), table, keyColumn, columns, d.names, 0);
    QString sequence = db.identitySequence(table, keyColumn);
    sequence.replace('\'', "''");
    d.keysHead = d.texts.keysHead.arg('\'' + sequence + '\'');
    for (auto* v : {&d.currentText, &d.currentValue, &d.firstText, &d.firstValue, &d.arrays}) v->resize(columns.size());
    d.varies.resize(columns.size());
  }
}

KeyedRowWriter::~KeyedRowWriter() = default;

void KeyedRowWriter::set(int column, const QVariant& value) {
  if (Database::bindsNull(value)) return setNull(column);
  const QVariant v = d_->db.bindable(value);
  d_->isSet[size_t(column)] = true;
  if (!d_->conn) {
    d_->currentValue[size_t(column)] = dbvalue::text(v);
    setPostgresArrayElement(d_->currentText[size_t(column)], d_->currentValue[size_t(column)]);
    return;
  }
  // As the SQLite driver binds each kind of value.
  Impl::Value& out = d_->current[size_t(column)];
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      out.kind = Impl::Value::Integer;
      out.i = v.toLongLong();
      break;
    case QMetaType::Double:
      out.kind = Impl::Value::Real;
      out.d = v.toDouble();
      break;
    case QMetaType::QByteArray: {
      const QByteArray bytes = v.toByteArray();
      out.kind = Impl::Value::Blob;
      out.bytes.assign(bytes.constData(), size_t(bytes.size()));
      break;
    }
    case QMetaType::QString: d_->setText(column, *static_cast<const QString*>(v.constData())); break;
    default: d_->setText(column, v.toString()); break;
  }
}

void KeyedRowWriter::setText(int column, const QString& text) {
  if (text.isNull()) return setNull(column);
  d_->isSet[size_t(column)] = true;
  if (d_->conn) {
    d_->setText(column, text);
  } else {
    d_->currentValue[size_t(column)] = text;
    setPostgresArrayElement(d_->currentText[size_t(column)], text);
  }
}

void KeyedRowWriter::setInteger(int column, qint64 value) {
  d_->isSet[size_t(column)] = true;
  if (d_->conn) {
    d_->current[size_t(column)].kind = Impl::Value::Integer;
    d_->current[size_t(column)].i = value;
  } else {
    d_->currentText[size_t(column)] = QString::number(value);
    d_->currentValue[size_t(column)] = d_->currentText[size_t(column)];
  }
}

void KeyedRowWriter::setNull(int column) {
  d_->isSet[size_t(column)] = true;
  if (d_->conn) {
    d_->current[size_t(column)].kind = Impl::Value::Null;
  } else {
    d_->currentText[size_t(column)] = QStringLiteral("NULL");
    d_->currentValue[size_t(column)] = QString();
  }
}

void KeyedRowWriter::onlyWhileNone(const QString& column, qint64 value) {
  Impl& d = *d_;
  if (!d.keys.empty() || d.pending || d.guardPending)
    throw std::logic_error("KeyedRowWriter: the guard comes before the rows");
  d.guardColumn = column;
  d.guardValue = value;
  d.guardPending = true;
  if (!d.conn) d.guardText = d.texts.guard.arg(column);
}

const std::vector<qint64>& KeyedRowWriter::found() const { return d_->found; }

void KeyedRowWriter::add() {
  Impl& d = *d_;
  if (std::find(d.isSet.begin(), d.isSet.end(), false) != d.isSet.end())
    throw std::logic_error("KeyedRowWriter: a row with a column not set");
  if (d.conn) {
    std::copy(d.current.begin(), d.current.end(), d.waiting.begin() + ptrdiff_t(d.pending * size_t(d.width)));
    if (++d.pending == d.perStatement) d.flushSQLite();
    return;
  }
  for (size_t c = 0; c < size_t(d.width); ++c) {
    const QString& now = d.currentText[c];
    if (d.pending == 0) {
      d.firstText[c] = now;
      d.firstValue[c] = d.currentValue[c];
      d.varies[c] = false;
      continue;
    }
    QString& a = d.arrays[c];
    if (!d.varies[c]) {
      if (now == d.firstText[c]) continue;
      // The first row that differs: the rows before it held the first value.
      d.varies[c] = true;
      a.clear();
      for (size_t r = 0; r < d.pending; ++r) a += d.firstText[c] + ',';
    } else {
      a += ',';
    }
    a += now;
  }
  if (++d.pending == kPostgresRowsPerStatement) d.flushPostgres();
}

std::vector<qint64> KeyedRowWriter::finish() {
  if (d_->guardPending && d_->pending == 0) d_->checkGuard();
  if (d_->conn) d_->flushSQLite();
  else d_->flushPostgres();
  return std::move(d_->keys);
}
