#include "toolkit/db/bulk_insert.h"

#include <QHash>
#include <algorithm>
#include <deque>

#include "toolkit/db/database.h"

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
