// The receivables analysis of one office over 300,000 receivable rows (1,500
// contracts × 10 items × 20 months, a third unpaid, a third paid in the
// report month, a third paid before it): the aging table, the monthly
// analysis per contract and a 12-month write-off status, each against one
// bare GROUP BY that gives the same sums on the same rows (its physical
// limit).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "reports/receivable_analysis/monthly_analysis.h"
#include "reports/receivable_analysis/receivable_aging.h"
#include "reports/receivable_analysis/write_off_status.h"
#include "tests/support/test_database.h"
#include "toolkit/db/database.h"

using namespace reports::receivable_analysis;

namespace {

constexpr int kContracts = 1500, kItems = 10, kMonths = 20;
const QString kMonth = "202406";

struct Estate {
  TestDatabase t;
  QStringList items;
  qint64 building = 0;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '管理处01', 1)");
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    building = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'A', 'A座')", {}, "L_ID");
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 id = db.insert(
          "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 区域代号, 合同状态) VALUES (?, ?, ?, '01', '履行中')",
          {number, "客户" + number, "座落" + number}, "ID");
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, number}, "S_ID");
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    // Due months 202305 … 202412, billed a month before.
    db.exec("CREATE TABLE bench_month (m VARCHAR(6), b VARCHAR(6), p VARCHAR(19))");
    for (int m = 0; m < kMonths; ++m) {
      const QString month = QString("%1%2").arg(2023 + (m + 4) / 12).arg((m + 4) % 12 + 1, 2, 10, QChar('0'));
      const QString bill = QString("%1%2").arg(2023 + (m + 3) / 12).arg((m + 3) % 12 + 1, 2, 10, QChar('0'));
      const QVariant paid = m % 3 == 0 ? QVariant() : QVariant(m % 3 == 1 ? "2024-06-10 16:00:00" : "2024-02-02 09:00:00");
      db.exec("INSERT INTO bench_month (m, b, p) VALUES (?, ?, ?)", {month, bill, paid});
    }
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ) "
            "SELECT H.合同编号, X.DH, M.m, M.b, 1060.50, M.p FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
    tx.commit();
    db.exec("ANALYZE");
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_Aging(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const 账龄表 t = 计算账龄(e.t.db(), {"01", kMonth, e.items});
    if (t.行[账款总计].应收.isZero()) state.SkipWithError("no figures");
    benchmark::DoNotOptimize(t);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_Aging)->Unit(benchmark::kMillisecond);

void BM_Aging_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QString pm = e.t.db().dialect().month6("w.ZJ_SKRQ");
  QStringList sums;
  for (int g = 0; g < 6; ++g) {
    sums << "SUM(CASE WHEN w.ZJ_NY = '202405' AND (w.ZJ_SKRQ IS NULL OR " + pm + " >= '202406') THEN w.ZJ_JE ELSE 0 END)";
    sums << "SUM(CASE WHEN w.ZJ_NY = '202405' AND " + pm + " = '202406' THEN w.ZJ_JE ELSE 0 END)";
  }
  for (int g = 0; g < 5; ++g) sums << "SUM(CASE WHEN w.ZJ_NY = '202406' AND " + pm + " = '202405' THEN w.ZJ_JE ELSE 0 END)";
  for (auto _ : state) {
    Query q = e.t.db().query("SELECT w.ZJ_LX, " + sums.join(", ") +
                             " FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE c.区域代号 = '01' AND "
                             "w.ZJ_NY <= '202406' GROUP BY w.ZJ_LX");
    int n = 0;
    while (q.next()) ++n;
    if (n != kItems) state.SkipWithError("wrong number of lines");
  }
}
BENCHMARK(BM_Aging_Baseline)->Unit(benchmark::kMillisecond);

void BM_MonthlyAnalysis(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const auto rows = 月分析(e.t.db(), {"01", kMonth, e.items});
    if (rows.size() != size_t(kContracts)) state.SkipWithError("wrong number of lines");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthlyAnalysis)->Unit(benchmark::kMillisecond);

void BM_MonthlyAnalysis_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QString pm = e.t.db().dialect().month6("w.ZJ_SKRQ");
  QStringList sums;
  for (int g = 0; g < 14; ++g)
    sums << "SUM(CASE WHEN w.ZJ_CNY < '202406' AND " + pm + " = '202406' THEN w.ZJ_JE END)";
  for (auto _ : state) {
    Query q = e.t.db().query("SELECT w.合同编号, " + sums.join(", ") +
                             " FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE c.区域代号 = '01' "
                             "GROUP BY w.合同编号");
    int n = 0;
    while (q.next()) ++n;
    if (n != kContracts) state.SkipWithError("wrong number of lines");
  }
}
BENCHMARK(BM_MonthlyAnalysis_Baseline)->Unit(benchmark::kMillisecond);

void BM_WriteOff12Months(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const auto rows = 销帐情况(e.t.db(), {"2024", 1, 12, {e.building}, e.items});
    if (rows.size() != size_t(kContracts)) state.SkipWithError("wrong number of lines");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_WriteOff12Months)->Unit(benchmark::kMillisecond);

void BM_WriteOff12Months_Baseline(benchmark::State& state) {
  Estate& e = data();
  QStringList sums;
  for (int m = 1; m <= 12; ++m) {
    const QString month = QString("2024%1").arg(m, 2, 10, QChar('0'));
    sums << "SUM(CASE WHEN w.ZJ_CNY = '" + month + "' THEN w.ZJ_JE ELSE 0 END)"
         << "SUM(CASE WHEN w.ZJ_CNY = '" + month + "' AND w.ZJ_SKRQ IS NOT NULL THEN w.ZJ_JE ELSE 0 END)";
  }
  for (auto _ : state) {
    Query q = e.t.db().query("SELECT w.合同编号, " + sums.join(", ") +
                             " FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE w.ZJ_CNY >= '202401' "
                             "AND w.ZJ_CNY <= '202412' GROUP BY w.合同编号");
    int n = 0;
    while (q.next()) ++n;
    if (n != kContracts) state.SkipWithError("wrong number of lines");
  }
}
BENCHMARK(BM_WriteOff12Months_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
