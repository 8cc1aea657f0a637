// Document numbers taken as Max(…)+1, safe between workstations.
//
// A number is read inside the saving transaction, which from then on holds
// the table's number lock (SQLite: the write lock of BEGIN IMMEDIATE;
// PostgreSQL: a SHARE ROW EXCLUSIVE table lock), so two workstations never
// read the same maximum. The column's unique index is the safety net: should
// a number still be taken twice, the index refuses the insert and the whole
// save runs again (withSerialRetry).
#pragma once

#include <QString>
#include <QVariantList>

#include "toolkit/db/database.h"

namespace serial {

// COALESCE(MAX(column), 0) + 1 over the rows that match `where` (may be empty).
qint64 nextInteger(const Database& db, const QString& table, const QString& column,
                   const QString& where = {}, const QVariantList& params = {});

// For text numbers made of a prefix and a fixed-width serial ("HT2024000012"):
// the largest serial among the column's values that start with `prefix` and
// have exactly prefix + width characters, plus one, formatted to `width`
// digits and appended to the prefix.
QString nextNumber(const Database& db, const QString& table, const QString& column,
                   const QString& prefix, int width, const QString& where = {},
                   const QVariantList& params = {});

// Waits a few random milliseconds before attempt `attempt` + 1.
void backoff(int attempt);

}  // namespace serial

// Runs `save` (which opens its own Transaction and takes its numbers inside
// it) again when a unique index refuses a number, up to `attempts` times.
template <class F>
auto withSerialRetry(F&& save, int attempts = 8) -> decltype(save()) {
  for (int i = 1;; ++i) {
    try {
      return save();
    } catch (const DbError& e) {
      if (!e.isRetryable() || i >= attempts) throw;
      serial::backoff(i);
    }
  }
}
