// What differs between the two engines, as SQL fragments.
#pragma once

#include <QString>
#include <QStringList>

enum class Engine { SQLite, Postgres };

enum class ColumnType {
  Text,      // text(n): VARCHAR(n) / TEXT
  Int,       // 32-bit integer
  BigInt,    // 64-bit integer
  Bit,       // flag stored as 0/1 (SMALLINT on PostgreSQL, so "= 1" works everywhere)
  Money,     // NUMERIC(19,4)
  Decimal,   // NUMERIC(19,4) for quantities and other exact numbers
  Double,    // DOUBLE PRECISION / REAL (measurements only, never money)
  DateTime,  // TIMESTAMP(0) / TEXT "YYYY-MM-DD HH:MM:SS"
  Blob,      // BYTEA / BLOB
  Identity,  // generated integer key
};

class Dialect {
 public:
  explicit Dialect(Engine e) : engine_(e) {}
  Engine engine() const { return engine_; }

  // Style-112 date text "YYYYMMDD" of a date column (Convert(Char(8),x,112)).
  QString date112(const QString& expr) const;
  // Month text "YYYYMM" of a date column.
  QString month6(const QString& expr) const;
  // "YYYY-MM-DD" text of a date column.
  QString dateText(const QString& expr) const;
  // The stored text "YYYY-MM-DD HH:MM:SS" of a date-time column (what
  // dbvalue::text gives for its value), read as text: no date-time value is
  // made for each row of a long read.
  QString storedDateTimeText(const QString& expr) const;
  // Number of characters of a text.
  QString length(const QString& expr) const;
  // a || b || c
  QString concat(const QStringList& parts) const;
  // Clause that keeps the first n rows; put it at the end of the statement.
  QString limit(int n) const;
  // The current local date and time.
  QString now() const;
  // A date expression moved by a number of days (the days may be an expression).
  QString addDays(const QString& dateExpr, const QString& days) const;
  // A column as a value the planner may not reach through an index (SQLite's
  // unary +), for a test that must not pick the way into a table: after
  // ANALYZE SQLite would take an index whose one value covers a large share
  // of the table as selective. PostgreSQL estimates from its own statistics
  // and takes the column as it is.
  QString noIndex(const QString& column) const;
  // The clause that ends a SELECT whose rows the transaction takes against
  // other writers until it ends, as an UPDATE of them would (a second
  // workstation taking them waits; plain readers do not). PostgreSQL: FOR
  // NO KEY UPDATE, the lock of an UPDATE that leaves the key alone, without
  // writing a new version of the row. SQLite: nothing, since a write
  // transaction (BEGIN IMMEDIATE, as Transaction starts it) holds the
  // database's write lock from its start: use it inside one.
  QString lockRows() const;
  // Casts a text expression to an integer.
  QString toInteger(const QString& expr) const;
  // CREATE TEMPORARY TABLE name (columns).
  QString createTempTable(const QString& name, const QString& columns) const;
  // Column type as the engine spells it.
  // `length`: a text's declared length; a decimal's decimals (4 when 0).
  QString typeName(ColumnType t, int length = 0) const;

  // Catalogue queries used by Schema.
  QString listTablesSql() const;               // one column: table name
  QString listAllColumnsSql() const;           // two columns: table name, column name
  // Table and column names of the columns stored as binary floating point
  // (PostgreSQL; SQLite's affinity keeps a decimal the same way either way,
  // so it lists none).
  QString listFloatColumnsSql() const;

 private:
  Engine engine_;
};
