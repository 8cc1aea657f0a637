// Multi-row inserts and updates: a batch of rows of one table goes in as
// INSERT … VALUES (…), (…), … statements (or is changed by UPDATE … FROM
// (VALUES …) statements) instead of one statement per row, each statement
// kept well under the engines' limits on bound values (SQLite 32,766,
// PostgreSQL 65,535) and at the size each engine takes fastest.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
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
