#include "toolkit/db/serial.h"

#include <QRandomGenerator>
#include <QThread>

namespace serial {

// On PostgreSQL the number takers of one table queue behind each other for
// the rest of the saving transaction, as SQLite's write lock does; the unique
// index and the retry stay as the safety net.
static void lockForNumbers(const Database& db, const QString& table) {
  if (db.engine() == Engine::Postgres && db.inTransaction())
    db.exec("LOCK TABLE " + table + " IN SHARE ROW EXCLUSIVE MODE");
}

qint64 nextInteger(const Database& db, const QString& table, const QString& column,
                   const QString& where, const QVariantList& params) {
  lockForNumbers(db, table);
  QString sql = QString("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(column, table);
  if (!where.isEmpty()) sql += " WHERE " + where;
  return dbvalue::integer(db.scalar(sql, params));
}

QString nextNumber(const Database& db, const QString& table, const QString& column,
                   const QString& prefix, int width, const QString& where,
                   const QVariantList& params) {
  lockForNumbers(db, table);
  const Dialect& d = db.dialect();
  // Only values of the exact length count; read in descending order, the
  // first whose serial part is all digits is the largest.
  QString sql = QString("SELECT substr(%1, %2) FROM %3 WHERE substr(%1, 1, %4) = ? AND %5 = ?")
                    .arg(column).arg(prefix.size() + 1).arg(table).arg(prefix.size())
                    .arg(d.length(column));
  QVariantList all{prefix, prefix.size() + width};
  if (!where.isEmpty()) {
    sql += " AND (" + where + ")";
    all += params;
  }
  sql += " ORDER BY 1 DESC";
  Query q = db.query(sql, all);
  qint64 last = 0;
  while (q.next()) {
    bool ok = false;
    const qint64 n = q.text(0).toLongLong(&ok);
    if (ok && n >= 0) { last = n; break; }
  }
  return prefix + QString::number(last + 1).rightJustified(width, '0');
}

void backoff(int attempt) {
  QThread::msleep(QRandomGenerator::global()->bounded(1, 5 + 5 * attempt));
}

}  // namespace serial
