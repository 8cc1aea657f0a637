// The daily report C by office over 1,000,000 receivable rows with VAT
// (5,000 contracts, one unit each, in two offices × 10 items × 20 months,
// with paid, settlement, adjustment, refund and correction dates; every
// seventh month without its net amount) and 20,000 opening balances with
// receipts, against one bare GROUP BY giving columns [2], [7] and [11] by
// conditional sums on the same data; the two are checked equal.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "reports/monthly_c/report_c.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_c;

namespace {

constexpr int kContracts = 5000, kItems = 10, kMonths = 20, kBuildings = 50, kOpening = 20000;

struct Estate {
  TestDatabase t;
  QStringList items;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '中心', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '广场', 1)");
    std::vector<qint64> buildings;
    for (int b = 0; b < kBuildings; ++b)
      buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 路) VALUES (?, ?, '晴廊路')",
                                    {b % 2 ? "02" : "01", QString::number(b)}, "L_ID"));
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 unit =
          db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {buildings[size_t(c % kBuildings)], number}, "S_ID");
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
      const qint64 account = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {unit, number}, "ZH_ID");
      for (int k = 0; k < kOpening / kContracts; ++k) {
        const qint64 qc = db.insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx) VALUES (?, '850.25', ?)",
                                    {account, items[k % kItems]}, "QC_ID");
        db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '100', ?)",
                {qc, QString("2024-%1-10 00:00:00").arg(k % 12 + 1, 2, 10, QChar('0'))});
        db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '50', '2023-11-02 00:00:00')", {qc});
      }
    }
    db.exec("CREATE TABLE bench_month (m VARCHAR(6), p VARCHAR(19), s VARCHAR(19), a VARCHAR(19), r VARCHAR(19), "
            "d VARCHAR(19), net NUMERIC(19,4))");
    auto day = [](int m) { return QString("%1-%2-15 00:00:00").arg(2023 + m / 12).arg(m % 12 + 1, 2, 10, QChar('0')); };
    for (int m = 0; m < kMonths; ++m)
      db.exec("INSERT INTO bench_month (m, p, s, a, r, d, net) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {QString("%1%2").arg(2023 + m / 12).arg(m % 12 + 1, 2, 10, QChar('0')),
               m < 15 ? QVariant(day(m + 1)) : QVariant(), m % 3 == 0 ? QVariant(day(m)) : QVariant(),
               m % 3 == 0 ? QVariant(day(16)) : QVariant(), m == 12 ? QVariant(day(15)) : QVariant(),
               m == 14 ? QVariant(day(15)) : QVariant(), m % 7 == 3 ? QVariant() : QVariant("1000.4700")});
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ) "
            "SELECT H.合同编号, X.DH, M.m, 1060.50, M.net, M.p, M.s, M.a, M.r, M.d "
            "FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
    tx.commit();
    if (db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() != qint64(kContracts) * kItems * kMonths)
      qFatal("wrong number of receivable rows");
  }
};

Estate& data() {
  static Estate e;
  return e;
}

const QString kFrom =
    "FROM WYZJ w INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 INNER JOIN 合同单元信息 u ON u.合同ID = h.ID "
    "INNER JOIN 室表 s ON s.S_ID = u.单元ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID";

const 报表语句 kStatement{"SELECT l.管理处 AS BZ, l.管理处 AS DZ, w.ZJ_CNY, w.ZJ_JE, w.收入, w.ZJ_BDRQ, w.ZJ_JZRQ, "
                         "w.ZJ_TZRQ, w.ZJ_SKRQ, w.ZJ_TKRQ " +
                             kFrom,
                         {}};

const 报表月份 kMonth = *报表月份::of("202406");

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_DailyReportByOffice(benchmark::State& state) {
  Estate& e = data();
  const 报表范围 scope{报表分组::管理处, {"01", "02"}, e.items, {}};
  const long before = peakKb();
  for (auto _ : state) {
    报表表格 grid;
    grid.添加("01", "01 中心");
    grid.添加("02", "02 广场");
    统计New(e.t.db(), kStatement, kMonth, grid);
    期初统计(e.t.db(), scope, kMonth, grid);
    if (grid.行数() != 2) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(grid.行(0).金额(4));
  }
  state.counters["goal_ratio"] = 3;
  state.counters["peak_growth_kb"] = double(peakKb() - before);
}
BENCHMARK(BM_DailyReportByOffice)->Unit(benchmark::kMillisecond)->Iterations(3);

// Columns [2], [7] and [11] by one GROUP BY, checked against the report.
void BM_DailyReportByOffice_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.t.db().dialect();
  const QString bd = d.month6("w.ZJ_BDRQ"), jz = d.month6("w.ZJ_JZRQ"), tz = d.month6("w.ZJ_TZRQ"),
                sk = d.month6("w.ZJ_SKRQ");
  QString sql =
      QString("SELECT l.管理处 AS BZ, "
              "SUM(CASE WHEN w.ZJ_CNY = :m AND (w.ZJ_BDRQ IS NULL OR %1 <= :m) AND ((w.ZJ_JZRQ IS NULL AND "
              "w.ZJ_TZRQ IS NULL) OR (w.ZJ_JZRQ IS NOT NULL AND w.ZJ_TZRQ IS NOT NULL AND NOT (%3 <= :m AND %2 <= "
              "w.ZJ_CNY))) THEN w.ZJ_JE ELSE 0 END) AS C2, "
              "SUM(CASE WHEN w.ZJ_CNY = :m AND %4 = :m THEN COALESCE(w.收入, 0) ELSE 0 END) AS C7, "
              "SUM(CASE WHEN %4 = :m THEN w.ZJ_JE - COALESCE(w.收入, 0) ELSE 0 END) AS C11 %5 GROUP BY l.管理处")
          .arg(bd, jz, tz, sk, kFrom);
  QVariantList params;
  for (int i = 0; i < sql.count(":m"); ++i) params << kMonth.M;
  sql.replace(":m", "?");
  报表表格 report;
  report.添加("01", "01");
  report.添加("02", "02");
  统计New(e.t.db(), kStatement, kMonth, report);
  for (auto _ : state) {
    Query q = e.t.db().query(sql, params);
    while (q.next()) {
      const 报表行& l = report.行(report.查找(q.text("BZ")));
      if (l.金额(2) != q.money("C2") || l.金额(7) != q.money("C7") || l.金额(11) != q.money("C11"))
        state.SkipWithError("the report and the bare sums differ");
    }
  }
}
BENCHMARK(BM_DailyReportByOffice_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
