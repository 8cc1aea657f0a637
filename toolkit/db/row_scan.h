// Reading many rows of a few columns, each value once, in the order they
// come. QtSql turns every value of every row into a QVariant, and SQLite's
// text into UTF-16 on the way, which for a statement of a hundred thousand
// rows costs more than the statement; on SQLite RowScan steps the engine's
// own statement and hands out its values as they are. On PostgreSQL it reads
// through Query.
#pragma once

#include <QString>
#include <QVariant>
#include <QStringList>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

class RowScan {
 public:
  // Runs the statement (its values bound as Query binds them); throws DbError.
  RowScan(const Database& db, const QString& sql, const QVariantList& params = {});
  ~RowScan();
  RowScan(const RowScan&) = delete;
  RowScan& operator=(const RowScan&) = delete;

  // The next row; false after the last. Throws DbError.
  bool next();

  // The current row's values by column, from 0. A text's bytes (UTF-8) are
  // valid until the next call to next(). A number read as text comes as the
  // engine writes it (SQLite gives a REAL 100 as "100.0"): read numbers as
  // numbers.
  std::string_view utf8(int column) const;
  QString text(int column) const;
  qint64 integer(int column) const;
  // Read as Query::money reads it: rounded to four decimals, NULL as zero.
  Money money(int column) const;
  // Read as dbvalue::boolean reads it: NULL as false.
  bool boolean(int column) const;
  bool isNull(int column) const;

 private:
  friend class GroupSums;
  // Appends the column's value to a group's key (GroupSums).
  void appendKeyOf(std::string& key, int column) const;
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// One group of sumByGroup: its key values (NULL as a null QString) and the
// sums of its amounts.
struct GroupSum {
  QStringList keys;
  std::vector<Money> sums;
};

// Groups summed row by row as a RowScan's rows come: columns
// first … first + keys - 1 of a row are its group's key, the `amounts`
// columns after them are added to the group's sums, exactly. For a
// statement that gives other values of its rows beside the groups'.
class GroupSums {
 public:
  GroupSums(int keys, int amounts) : keys_(keys), amounts_(amounts) {}
  void add(const RowScan& r, int first = 0);
  // The groups in the byte order of their keys' text, a NULL key first.
  std::vector<GroupSum> take();

 private:
  int keys_, amounts_;
  std::map<std::string, GroupSum> groups_;
  std::string key_;
};

// SELECT keys, SUM(amount), … `from` GROUP BY keys, each sum exact. The
// groups come in the byte order of their keys' text, a NULL key first.
// PostgreSQL groups by hashing; SQLite's GROUP BY sorts every row first,
// which for a hundred thousand rows in a dozen groups costs more than
// reading them, so there the rows are read and summed here as they come.
// `from` is the statement's FROM and WHERE; `params` its values.
std::vector<GroupSum> sumByGroup(const Database& db, const QStringList& keys, const QStringList& amounts,
                                 const QString& from, const QVariantList& params = {});
