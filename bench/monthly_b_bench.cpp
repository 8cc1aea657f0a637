// The accumulation of the comprehensive monthly report B over 1,000,000
// receivable rows (5,000 contracts, one unit each, in two offices × 10 items
// × 20 months, with paid, settlement, adjustment, refund and correction
// dates) and the opening balances of 50,000 owner items with receipts, by
// office and by unit (5,000 lines), each against the bare GROUP BY of the
// same sums on the same data.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/bench_receivables.h"
#include "reports/monthly_b/accumulation.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_b;

namespace {

constexpr int kContracts = 5000, kItems = 10, kMonths = 20, kBuildings = 50, kOpeningItems = 50000;

struct Estate {
  TestDatabase t;
  QStringList items, units;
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
      units << QString::number(unit);
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
      const qint64 account = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {unit, number}, "ZH_ID");
      for (int k = 0; k < kOpeningItems / kContracts; ++k) {
        const qint64 qc = db.insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx) VALUES (?, '850.25', ?)",
                                    {account, items[k % kItems]}, "QC_ID");
        db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '100', ?)",
                {qc, QString("2024-%1-10 00:00:00").arg(k % 12 + 1, 2, 10, QChar('0'))});
        db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '50', '2023-11-02 00:00:00')", {qc});
      }
    }
    std::vector<BenchMonth> months;
    for (int m = 0; m < kMonths; ++m)
      months.push_back({benchMonthText(2023, m), m < 15 ? QVariant(benchDay(2023, m + 1)) : QVariant(),
                        m % 3 == 0 ? QVariant(benchDay(2023, m)) : QVariant(),
                        m % 3 == 0 ? QVariant(benchDay(2023, 16)) : QVariant(),
                        m == 12 ? QVariant(benchDay(2023, 15)) : QVariant(),
                        m == 14 ? QVariant(benchDay(2023, 15)) : QVariant()});
    writeBenchReceivables(db, months, "1060.50", qint64(kContracts) * kItems * kMonths);
    tx.commit();
  }
};

Estate& data() {
  static Estate e;
  return e;
}

报表语句 statement(bool byUnit) {
  return {QString("SELECT %1 AS BZ, %1 AS DZ, w.ZJ_CNY, w.ZJ_JE, w.ZJ_BDRQ, w.ZJ_JZRQ, w.ZJ_TZRQ, w.ZJ_SKRQ, "
                  "w.ZJ_TKRQ FROM WYZJ w INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
                  "INNER JOIN 合同单元信息 u ON u.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID "
                  "INNER JOIN 楼表 l ON l.L_ID = s.L_ID")
              .arg(byUnit ? "s.S_ID" : "l.管理处"),
          {}};
}

const 报表月份 kMonth = *报表月份::of("202406");

void BM_Accumulation(benchmark::State& state) {
  Estate& e = data();
  const bool byUnit = state.range(0) == 1;
  for (auto _ : state) {
    报表表格 grid;
    int calls = 0;
    统计New(e.t.db(), statement(byUnit), kMonth, grid, [&](const QString&, int, int) { ++calls; });
    if (grid.行数() != (byUnit ? kContracts : 2) || calls < 2) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(grid.行(0).金额(4));
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_Accumulation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Accumulation_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.t.db().dialect();
  const 报表语句 st = statement(state.range(0) == 1);
  const QString sql = QString("SELECT t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5, SUM(t.ZJ_JE) AS JE FROM (%6) t "
                              "GROUP BY t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5")
                          .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"),
                               d.month6("t.ZJ_SKRQ"), d.month6("t.ZJ_TKRQ"), st.sql);
  for (auto _ : state) {
    Query q = e.t.db().query(sql);
    Money sum;
    while (q.next()) sum += q.money("JE");
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Accumulation_Baseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpeningBalances(benchmark::State& state) {
  Estate& e = data();
  const bool byUnit = state.range(0) == 1;
  报表范围 scope{byUnit ? 报表分组::单元 : 报表分组::管理处, {"01", "02"}, e.items, byUnit ? e.units : QStringList{}};
  for (auto _ : state) {
    报表表格 grid;
    期初统计(e.t.db(), scope, kMonth, grid);
    if (grid.行数() != (byUnit ? kContracts : 2)) state.SkipWithError("wrong opening balances");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OpeningBalances)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpeningBalances_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QString key = state.range(0) == 1 ? "s.S_ID" : "l.管理处";
  const QString month = e.t.db().dialect().month6("SZ_szrq");
  const QString sql = QString("SELECT %1 AS BZ, SUM(q.QC_yszj), SUM(qc.je), SUM(sr.je), SUM(lj.je) FROM WYZQ q "
                              "INNER JOIN 业主表 z ON z.ZH_ID = q.ZH_ID INNER JOIN 室表 s ON s.S_ID = z.S_ID "
                              "INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                              "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %2 < '202401' GROUP BY QC_ID) qc "
                              "ON qc.QC_ID = q.QC_ID "
                              "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %2 = '202406' GROUP BY QC_ID) sr "
                              "ON sr.QC_ID = q.QC_ID "
                              "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %2 >= '202401' AND %2 <= '202406' "
                              "GROUP BY QC_ID) lj ON lj.QC_ID = q.QC_ID GROUP BY %1")
                          .arg(key, month);
  for (auto _ : state) {
    Query q = e.t.db().query(sql);
    int n = 0;
    while (q.next()) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_OpeningBalances_Baseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
