// Multi-row inserts and updates: a batch of rows of one table goes in as
// INSERT … VALUES (…), (…), … statements (or is changed by UPDATE … FROM
// (VALUES …) statements) instead of one statement per row, each statement
// kept well under the engines' limits on bound values (SQLite 32,766,
// PostgreSQL 65,535) and at the size each engine takes fastest.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/db/dialect.h"

class Database;

// The rows one statement carries on the engine for a table row of
// `columns` values.
int bulkRowsPerStatement(Engine engine, int columns);

// Inserts the rows, each holding one value per column, in statements of at
// most bulkRowsPerStatement rows. Run it inside the caller's transaction.
// Throws DbError.
void insertRows(const Database& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantList>& rows);

// Inserts the rows as insertRows does and returns each row's generated key
// (the identity column `keyColumn`), in the order of `rows`. Neither engine
// promises the order in which INSERT … RETURNING gives its rows, so each
// statement also returns the columns listed in `match` (indexes into
// `columns`; values compared by their stored text: texts, whole numbers,
// dates) and `amounts` (indexes into `columns` of amounts, compared as
// Money), and a key goes to the row holding the same values.
// Rows alike in all of them take their keys in the order returned: choose
// `match` so that such rows are alike in everything the caller keeps of
// them. Throws DbError, also when a returned row matches none sent.
std::vector<qint64> insertRowsReturningKeys(const Database& db, const QString& table, const QStringList& columns,
                                            const std::vector<QVariantList>& rows, const QString& keyColumn,
                                            const std::vector<int>& match, const std::vector<int>& amounts = {});

// Sets `column` of each row whose whole-number key `keyColumn` is the first
// of a pair to the pair's second value (a whole number), in statements of
// UPDATE … SET column = … FROM (VALUES (key, value), …) WHERE key matches
// AND `condition` (SQL without bound values over the table's own columns;
// empty for none). The keys are distinct. Returns the number of rows
// changed, for the caller to compare with the pairs it sent. Run it inside
// the caller's transaction. Throws DbError.
int updateKeyedValues(const Database& db, const QString& table, const QString& keyColumn, const QString& column,
                      const std::vector<std::pair<qint64, qint64>>& pairs, const QString& condition = {});

// One element of a PostgreSQL array literal ('{…}' text bound as a value
// and cast to an array): quoted, with '\' and '"' escaped. The first form
// writes it over `out`, whose buffer is used again.
void setPostgresArrayElement(QString& out, QStringView text);

// The text of a PostgreSQL array literal ("{7,8,"a"}"), built element by
// element, to be bound as one value and cast in the statement
// (CAST(? AS BIGINT[])).
class PostgresArray {
 public:
  void add(qint64 value) { append(QString::number(value)); }
  void addNumber(const QString& plain) { append(plain); }  // a number's plain text
  void addText(QStringView text);                          // quoted and escaped
  QString text() const { return '{' + items_ + '}'; }

 private:
  void append(const QString& element) {
    if (!items_.isEmpty()) items_ += u',';
    items_ += element;
  }
  QString items_;
};

// Writes rows into a table whose key is an identity column and gives each
// row's key, in the order the rows were added. A row's values are set
// column by column, and a value stays set for the rows that follow until it
// is set again, so a value many rows share is converted once. Values are
// stored as a bound value is (Database::bindable; a null text is NULL): a
// text, whole number, date or Money stores what insertRows stores for it.
//   SQLite: up to 128 rows a statement (INSERT OR FAIL … VALUES), prepared
//   and bound through the engine's own interface, not the driver's value
//   lists. Each row is given the key the engine would give it (one above the
//   highest the table holds or has held, read inside the transaction, whose
//   write lock nobody else can take meanwhile). OR FAIL spares the engine a
//   statement journal: a statement that fails keeps the rows it wrote
//   before the failure, so the caller's transaction must be rolled back, as
//   after any failure.
//   PostgreSQL: each column's values are gathered into one array (or, when
//   every row of the statement holds the same, go in as that one value) and
//   the rows go in kPostgresRowsPerStatement a statement. The statement
//   first takes one key a row from the identity's sequence, into one array;
//   the rows are that array and the columns' arrays unnested side by side,
//   element for element, and the statement returns the keys' array, so
//   every key is its own row's.
// Use it inside the caller's transaction (on SQLite it refuses to run
// without one). Throws DbError.
class KeyedRowWriter {
 public:
  static constexpr size_t kPostgresRowsPerStatement = 5000;
  // The columns written, with their types (the types of the PostgreSQL
  // arrays, which carry no Blob), and the identity column.
  KeyedRowWriter(const Database& db, const QString& table, const QString& keyColumn,
                 const std::vector<std::pair<QString, ColumnType>>& columns);
  ~KeyedRowWriter();
  KeyedRowWriter(const KeyedRowWriter&) = delete;
  KeyedRowWriter& operator=(const KeyedRowWriter&) = delete;

  void set(int column, const QVariant& value);
  void setText(int column, const QString& text);  // a null text is NULL
  void setInteger(int column, qint64 value);
  void setNull(int column);
  // Writes the rows only while the table holds no row whose whole-number
  // column `column` is `value` (rows an earlier write left): checked inside
  // the transaction just before the first rows go in, on PostgreSQL by the
  // writing statement itself (one round trip for the check and the write).
  // When there are such rows nothing is written: finish() returns no keys
  // and found() gives theirs, in key order. Set before the first row.
  void onlyWhileNone(const QString& column, qint64 value);
  const std::vector<qint64>& found() const;
  // Adds a row of the values set now (every column must have been set).
  void add();
  // Writes the rows not yet written and returns the keys of every row added.
  std::vector<qint64> finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
