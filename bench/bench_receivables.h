// The receivable rows of the report benchmarks: one row for every contract ×
// charge item × month, each month's dates on all of its rows, written by one
// INSERT … SELECT so a million rows take seconds.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "toolkit/db/database.h"

// One month of the rows: the billing month "yyyymm" and the dates its rows
// carry (an invalid QVariant leaves the column NULL).
struct BenchMonth {
  QString month;
  QVariant paid, settled, adjusted, refunded, changed;  // ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ
  QVariant net;                                        // 收入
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
  // Dates as the engine stores them: text on SQLite, timestamps on PostgreSQL,
  // which casts no text into WYZJ's date columns.
  const QString day = db.engine() == Engine::Postgres ? "TIMESTAMP" : "VARCHAR(19)";
  db.exec("CREATE TABLE bench_month (m VARCHAR(6), p " + day + ", s " + day + ", a " + day + ", r " + day + ", d " + day +
          ", net NUMERIC(19,4))");
  for (const BenchMonth& b : months)
    db.exec("INSERT INTO bench_month (m, p, s, a, r, d, net) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {b.month, b.paid, b.settled, b.adjusted, b.refunded, b.changed, b.net});
  const qint64 before = db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong();
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ) "
          "SELECT H.合同编号, X.DH, M.m, " + amount + ", M.net, M.p, M.s, M.a, M.r, M.d "
          "FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
  if (db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() - before != expectedRows)
    qFatal("wrong number of receivable rows");
}

// The opening items of one owner account: `count` items of 850.25, the k-th
// of charge item items[k % items.size()], each with two receipts, 100 on the
// 10th of month k % 12 + 1 of 2024 and 50 on 2 November 2023, each row
// written by its own INSERT with its values bound.
inline void writeBenchOpeningItems(const Database& db, qint64 account, int count, const QStringList& items) {
  for (int k = 0; k < count; ++k) {
    const qint64 qc = db.insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx) VALUES (?, '850.25', ?)",
                                {account, items[k % items.size()]}, "QC_ID");
    db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '100', ?)",
            {qc, QString("2024-%1-10 00:00:00").arg(k % 12 + 1, 2, 10, QChar('0'))});
    db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '50', '2023-11-02 00:00:00')", {qc});
  }
}

// The estate of the comprehensive monthly report benchmarks: offices 01 and
// 02, `buildings` buildings on 晴廊路 (every other one of office 02), `items`
// daily charge items "01", "02", …, and `contracts` contracts of one unit
// each, the unit's owner account holding openingItems / contracts opening
// balances of 850.25 (less 100 received in 2024 and 50 in November 2023);
// then the receivable rows of 20 months from January 2023 (paid the next
// month for the first 15, every third settled and adjusted, a refund in month
// 12, a correction in month 14), net 1000.47 except every seventh month when
// `withNet`.
struct MonthlyBenchEstate {
  QStringList items, units;
};

inline MonthlyBenchEstate writeMonthlyBenchEstate(Database& db, int contracts, int items, int buildings,
                                                  int openingItems, bool withNet = false) {
  MonthlyBenchEstate e;
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '中心', 1)");
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '广场', 1)");
  std::vector<qint64> buildingIds;
  for (int b = 0; b < buildings; ++b)
    buildingIds.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 路) VALUES (?, ?, ?, '晴廊路')",
                                    {b % 2 ? "02" : "01", QString::number(b), "晴廊路" + QString::number(b) + "号"},
                                    "L_ID"));
  for (int i = 0; i < items; ++i) {
    const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
    e.items << code;
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
  }
  for (int c = 0; c < contracts; ++c) {
    const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
    const qint64 unit =
        db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {buildingIds[size_t(c % buildings)], number}, "S_ID");
    e.units << QString::number(unit);
    const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    const qint64 account = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {unit, number}, "ZH_ID");
    writeBenchOpeningItems(db, account, openingItems / contracts, e.items);
  }
  constexpr int kMonths = 20;
  std::vector<BenchMonth> months;
  for (int m = 0; m < kMonths; ++m)
    months.push_back({benchMonthText(2023, m), m < 15 ? QVariant(benchDay(2023, m + 1)) : QVariant(),
                      m % 3 == 0 ? QVariant(benchDay(2023, m)) : QVariant(),
                      m % 3 == 0 ? QVariant(benchDay(2023, 16)) : QVariant(),
                      m == 12 ? QVariant(benchDay(2023, 15)) : QVariant(),
                      m == 14 ? QVariant(benchDay(2023, 15)) : QVariant(),
                      withNet && m % 7 != 3 ? QVariant("1000.4700") : QVariant()});
  writeBenchReceivables(db, months, "1060.50", qint64(contracts) * items * kMonths);
  return e;
}

// The bare baseline of the monthly reports' opening balances for June 2024:
// per `key` (the unit, s.S_ID, or the office, l.管理处), the opening items
// (QC) with their receipts before the year (QCSR), in the month (SR) and
// from January to the month (LJ).
inline QString openingBaselineSql(const Dialect& d, const QString& key = "s.S_ID") {
  return QString("SELECT %2 AS BZ, SUM(q.QC_yszj) AS QC, SUM(qc.je) AS QCSR, SUM(sr.je) AS SR, SUM(lj.je) AS LJ "
                 "FROM WYZQ q INNER JOIN 业主表 z ON z.ZH_ID = q.ZH_ID INNER JOIN 室表 s ON s.S_ID = z.S_ID "
                 "INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                 "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 < '202401' GROUP BY QC_ID) qc "
                 "ON qc.QC_ID = q.QC_ID "
                 "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 = '202406' GROUP BY QC_ID) sr "
                 "ON sr.QC_ID = q.QC_ID "
                 "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 >= '202401' AND %1 <= '202406' "
                 "GROUP BY QC_ID) lj ON lj.QC_ID = q.QC_ID GROUP BY %2")
      .arg(d.month6("SZ_szrq"), key);
}
