// Tables described once in C++, rendered per engine. Each folder describes
// the tables it owns in its register_tables(Schema&); Schema::ensure creates
// missing tables, columns and indexes when the program connects.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/db/database.h"

struct ColumnDef {
  QString name;
  ColumnType type = ColumnType::Text;
  int length = 0;
  bool notNull = false;
  QString defaultSql;  // a literal in portable SQL ("0", "''")
};

struct IndexDef {
  QStringList columns;
  bool unique = false;
};

class TableDef {
 public:
  explicit TableDef(QString name) : name_(std::move(name)) {}
  const QString& name() const { return name_; }
  const std::vector<ColumnDef>& columns() const { return columns_; }
  const std::vector<IndexDef>& indexes() const { return indexes_; }
  const ColumnDef* column(const QString& name) const;

  // Builders; each returns *this so a table reads as one statement.
  TableDef& identity(const QString& name = "ID") { return add({name, ColumnType::Identity}); }
  TableDef& text(const QString& name, int length = 0) { return add({name, ColumnType::Text, length}); }
  TableDef& integer(const QString& name) { return add({name, ColumnType::Int}); }
  TableDef& bigint(const QString& name) { return add({name, ColumnType::BigInt}); }
  TableDef& bit(const QString& name) { return add({name, ColumnType::Bit}); }
  TableDef& money(const QString& name) { return add({name, ColumnType::Money}); }
  TableDef& decimal(const QString& name) { return add({name, ColumnType::Decimal}); }
  // An exact number with more decimals than an amount's four (5 to 18).
  TableDef& decimal(const QString& name, int decimals) { return add({name, ColumnType::Decimal, decimals}); }
  TableDef& real(const QString& name) { return add({name, ColumnType::Double}); }
  TableDef& datetime(const QString& name) { return add({name, ColumnType::DateTime}); }
  TableDef& blob(const QString& name) { return add({name, ColumnType::Blob}); }
  // Marks the last column NOT NULL.
  TableDef& notNull();
  // Gives the last column a default.
  TableDef& defaultValue(const QString& sql);
  TableDef& index(const QStringList& columns) { indexes_.push_back({columns, false}); return *this; }
  TableDef& unique(const QStringList& columns) { indexes_.push_back({columns, true}); return *this; }

  QString createSql(const Dialect& d) const;
  QString columnSql(const ColumnDef& c, const Dialect& d) const;
  // A stable, short index name (PostgreSQL cuts names at 63 bytes).
  QString indexName(const IndexDef& ix) const;

 private:
  TableDef& add(ColumnDef c) { columns_.push_back(std::move(c)); return *this; }
  QString name_;
  std::vector<ColumnDef> columns_;
  std::vector<IndexDef> indexes_;
};

class Schema {
 public:
  // Starts the description of a table. Describing a table twice is a
  // programming error and throws std::logic_error.
  TableDef& table(const QString& name);
  const TableDef* find(const QString& name) const;
  const std::vector<TableDef>& tables() const { return tables_; }

  // Creates missing tables, columns and indexes, and turns a column stored as
  // binary floating point that is described as a decimal into that decimal
  // (its values kept as their shortest text gives them). Returns the tables that were
  // created. Runs as one transaction, under an advisory lock on PostgreSQL
  // (SQLite's write lock does the same), so that workstations connecting at
  // once to a new database wait for the first and then find the schema
  // complete. An index that cannot be created (a unique index over duplicates
  // already stored) does not fail the connection: a sentence in Chinese
  // naming the table, the columns and the cause goes to *warnings, which the
  // caller shows to the user (without a list it goes to the log).
  QStringList ensure(const Database& db, QStringList* warnings = nullptr) const;

 private:
  std::vector<TableDef> tables_;
};

// The program's whole schema, installed once at start-up (the catalog does
// it), so that windows can bound their text boxes by the column they fill.
void installSchema(const Schema* schema);
const Schema* installedSchema();
// The declared length of a text column of the installed schema; 0 when the
// column has no length (or is unknown, or no schema is installed).
int columnLength(const QString& table, const QString& column);
