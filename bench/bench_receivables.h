// The receivable rows of the report benchmarks: one row for every contract ×
// charge item × month, each month's dates on all of its rows, written by one
// INSERT … SELECT so a million rows take seconds.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "toolkit/db/database.h"

// One month of the rows: the billing month "yyyymm" and the dates its rows
// carry (an invalid QVariant leaves the column NULL).
struct BenchMonth {
  QString month;
  QVariant paid, settled, adjusted, refunded, changed;  // ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ
};

// The m-th month counted from January of firstYear, as "yyyymm".
inline QString benchMonthText(int firstYear, int m) {
  return QString("%1%2").arg(firstYear + m / 12).arg(m % 12 + 1, 2, 10, QChar('0'));
}

// The 15th of the m-th month counted from January of firstYear.
inline QString benchDay(int firstYear, int m) {
  return QString("%1-%2-15 00:00:00").arg(firstYear + m / 12).arg(m % 12 + 1, 2, 10, QChar('0'));
}

// Writes the rows of every contract in 合同信息 × item in SetupSFXM × month,
// each of the amount given, and stops the program unless that wrote the
// number of rows the benchmark is built on.
inline void writeBenchReceivables(Database& db, const std::vector<BenchMonth>& months, const QString& amount,
                                  qint64 expectedRows) {
  db.exec("CREATE TABLE bench_month (m VARCHAR(6), p VARCHAR(19), s VARCHAR(19), a VARCHAR(19), r VARCHAR(19), "
          "d VARCHAR(19))");
  for (const BenchMonth& b : months)
    db.exec("INSERT INTO bench_month (m, p, s, a, r, d) VALUES (?, ?, ?, ?, ?, ?)",
            {b.month, b.paid, b.settled, b.adjusted, b.refunded, b.changed});
  const qint64 before = db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong();
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ) "
          "SELECT H.合同编号, X.DH, M.m, " + amount + ", M.p, M.s, M.a, M.r, M.d "
          "FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
  if (db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() - before != expectedRows)
    qFatal("wrong number of receivable rows");
}
