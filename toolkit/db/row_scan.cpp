#include "toolkit/db/row_scan.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/db/sqlite_api.h"

struct RowScan::Impl {
  Database db;
  QString sql;
  // SQLite
  sqlite3* conn = nullptr;
  sqlite3_stmt* st = nullptr;
  std::vector<QByteArray> bound;  // the texts and bytes bound, alive while the statement runs
  // PostgreSQL
  std::optional<Query> q;
  mutable std::vector<QByteArray> texts;

  Impl(const Database& d, const QString& s) : db(d), sql(s) {}
  ~Impl() {
    if (st) sqlite_api::api().finalize(st);
  }
  [[noreturn]] void fail() const {
    throw db.sqliteError(sqlite_api::api().extended_errcode(conn), QString::fromUtf8(sqlite_api::api().errmsg(conn)),
                         sql);
  }
};

RowScan::RowScan(const Database& db, const QString& sql, const QVariantList& params)
    : d_(std::make_unique<Impl>(db, sql)) {
  if (db.engine() != Engine::SQLite) {
    d_->q.emplace(db.query(sql, params));
    return;
  }
  d_->conn = db.sqliteHandle(sql);
  const QByteArray utf8 = sql.toUtf8();
  if (sqlite_api::api().prepare_v2(d_->conn, utf8.constData(), int(utf8.size()), &d_->st, nullptr) != SQLITE_OK)
    d_->fail();
  d_->bound.reserve(size_t(params.size()));
  for (int i = 0; i < params.size(); ++i) {
    const QVariant v = db.bindable(params[i]);
    int rc = SQLITE_OK;
    if (Database::bindsNull(v)) {
      rc = sqlite_api::api().bind_null(d_->st, i + 1);
    } else {
      switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short: rc = sqlite_api::api().bind_int64(d_->st, i + 1, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite_api::api().bind_double(d_->st, i + 1, v.toDouble()); break;
        case QMetaType::QByteArray:  // as the driver binds bytes: a blob
          d_->bound.push_back(v.toByteArray());
          rc = sqlite_api::api().bind_blob(d_->st, i + 1, d_->bound.back().constData(), int(d_->bound.back().size()),
                                           SQLITE_STATIC);
          break;
        default:
          d_->bound.push_back(v.toString().toUtf8());
          rc = sqlite_api::api().bind_text(d_->st, i + 1, d_->bound.back().constData(), int(d_->bound.back().size()),
                                           SQLITE_STATIC);
      }
    }
    if (rc != SQLITE_OK) d_->fail();
  }
}

RowScan::~RowScan() = default;

bool RowScan::next() {
  if (d_->q) return d_->q->next();
  const int rc = sqlite_api::api().step(d_->st);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) d_->fail();
  return false;
}

namespace {

// A value's text (UTF-8) as the engine gives it; empty for NULL.
std::string_view textOf(const sqlite_api::Api& a, sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(a.value_text(v));
  return p ? std::string_view(p, size_t(a.value_bytes(v))) : std::string_view();
}

}  // namespace

// On SQLite each value is read through the one call that takes the
// connection's lock (column_value), then without it: over a scan of a
// hundred thousand rows of several columns the lock's taking and giving
// back, twice a value through the column_… calls, costs as much as the
// engine's stepping.
std::string_view RowScan::utf8(int column) const {
  if (d_->q) {
    if (d_->texts.size() <= size_t(column)) d_->texts.resize(size_t(column) + 1);
    d_->texts[size_t(column)] = d_->q->text(column).toUtf8();
    return {d_->texts[size_t(column)].constData(), size_t(d_->texts[size_t(column)].size())};
  }
  const sqlite_api::Api& a = sqlite_api::api();
  return textOf(a, a.column_value(d_->st, column));
}

QString RowScan::text(int column) const {
  if (d_->q) return d_->q->text(column);
  const std::string_view s = utf8(column);
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

qint64 RowScan::integer(int column) const {
  if (d_->q) return dbvalue::integer(d_->q->value(column));
  return sqlite_api::api().column_int64(d_->st, column);
}

Money RowScan::money(int column) const {
  if (d_->q) return Money::fromVariant(d_->q->value(column));
  const sqlite_api::Api& a = sqlite_api::api();
  sqlite3_value* v = a.column_value(d_->st, column);
  switch (a.value_type(v)) {
    case SQLITE_NULL: return Money();
    case SQLITE_INTEGER: return Money::fromVariant(QVariant(qlonglong(a.value_int64(v))));
    case SQLITE_FLOAT: return Money::fromDouble(a.value_double(v));
    default: {
      const std::string_view s = textOf(a, v);
      return Money::fromVariant(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
  }
}

bool RowScan::boolean(int column) const {
  if (d_->q) return dbvalue::boolean(d_->q->value(column));
  switch (sqlite_api::api().column_type(d_->st, column)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite_api::api().column_int64(d_->st, column) != 0;
    case SQLITE_FLOAT: return sqlite_api::api().column_double(d_->st, column) != 0;
    default: return dbvalue::boolean(QVariant(text(column)));
  }
}

bool RowScan::isNull(int column) const {
  if (d_->q) return d_->q->value(column).isNull();
  return sqlite_api::api().column_type(d_->st, column) == SQLITE_NULL;
}

namespace {

// A key value as a map key: NULL as one byte 0, a text as byte 1 and its
// UTF-8, so that NULL and the empty text stay two groups as in SQL.
void appendKey(std::string& out, bool null, std::string_view text) {
  out += null ? '\0' : '\1';
  if (null) return;
  out.append(text);
  out += '\0';
}

// The key of a whole number: that of its text as the engine writes it
// (decimal digits, a leading minus), without the engine converting the
// value into text in the row, which for a key column of whole numbers
// costs more than the rest of the row's grouping.
void appendKey(std::string& out, qint64 number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  appendKey(out, false, std::string_view(digits, size_t(end - digits)));
}

}  // namespace

void RowScan::appendKeyOf(std::string& key, int column) const {
  if (d_->q) {
    appendKey(key, isNull(column), utf8(column));
    return;
  }
  const sqlite_api::Api& a = sqlite_api::api();
  sqlite3_value* v = a.column_value(d_->st, column);
  switch (a.value_type(v)) {
    case SQLITE_NULL: appendKey(key, true, {}); break;
    case SQLITE_INTEGER: appendKey(key, a.value_int64(v)); break;
    default: appendKey(key, false, textOf(a, v));
  }
}

void GroupSums::add(const RowScan& r, int first) {
  key_.clear();
  for (int i = 0; i < keys_; ++i) r.appendKeyOf(key_, first + i);
  auto it = groups_.find(key_);
  if (it == groups_.end()) {
    GroupSum g;
    for (int i = 0; i < keys_; ++i) g.keys << (r.isNull(first + i) ? QString() : r.text(first + i));
    g.sums.resize(size_t(amounts_));
    it = groups_.emplace(key_, std::move(g)).first;
  }
  for (int i = 0; i < amounts_; ++i) it->second.sums[size_t(i)] += r.money(first + keys_ + i);
}

std::vector<GroupSum> GroupSums::take() {
  std::vector<GroupSum> out;
  out.reserve(groups_.size());
  for (auto& [_, g] : groups_) out.push_back(std::move(g));
  groups_.clear();
  return out;
}

std::vector<GroupSum> sumByGroup(const Database& db, const QStringList& keys, const QStringList& amounts,
                                 const QString& from, const QVariantList& params) {
  const int k = int(keys.size()), a = int(amounts.size());
  std::map<std::string, GroupSum> groups;
  auto groupOf = [&](const std::string& key, const auto& valueOf) -> GroupSum& {
    auto it = groups.find(key);
    if (it == groups.end()) {
      GroupSum g;
      for (int i = 0; i < k; ++i) g.keys << valueOf(i);
      g.sums.resize(size_t(a));
      it = groups.emplace(key, std::move(g)).first;
    }
    return it->second;
  };
  std::string key;
  if (db.engine() == Engine::SQLite) {
    RowScan r(db, "SELECT " + keys.join(", ") + ", " + amounts.join(", ") + " " + from, params);
    GroupSums sums(k, a);
    while (r.next()) sums.add(r);
    return sums.take();
  } else {
    QStringList sums;
    for (const QString& amount : amounts) sums << "SUM(" + amount + ")";
    Query q = db.query("SELECT " + keys.join(", ") + ", " + sums.join(", ") + " " + from + " GROUP BY " + keys.join(", "),
                       params);
    while (q.next()) {
      key.clear();
      for (int i = 0; i < k; ++i) appendKey(key, q.value(i).isNull(), q.text(i).toUtf8().toStdString());
      GroupSum& g = groupOf(key, [&](int i) { return q.value(i).isNull() ? QString() : q.text(i); });
      for (int i = 0; i < a; ++i) g.sums[size_t(i)] = Money::fromVariant(q.value(k + i));
    }
  }
  std::vector<GroupSum> out;
  out.reserve(groups.size());
  for (auto& [_, g] : groups) out.push_back(std::move(g));
  return out;
}
