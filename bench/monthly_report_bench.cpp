// The monthly report over 1,000,000 receivable rows (5,000 contracts in two
// offices × 10 items × 20 months, with paid, settlement, adjustment, refund
// and correction dates), 24 month rows, against the bare GROUP BY of the
// same rows by billing month and the months of the five dates (its
// physical limit). With QL_BENCH_ESTATE=1 both run on the shared estate
// (all ten offices) and record ratio_scan.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "bench/bench_receivables.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_source.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kContracts = 5000, kItems = 10, kMonths = 20, kBuildings = 50;

struct Estate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  QStringList offices = {"01", "02"}, items;
  Estate() {
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      db = &shared.t.db();
      offices = shared.e.offices;
      items = shared.e.items;
      return;
    }
    Database& db = own.emplace().db();
    this->db = &db;
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '中心', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '广场', 1)");
    std::vector<qint64> buildings;
    for (int b = 0; b < kBuildings; ++b)
      buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES (?, ?)",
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
    }
    // Month m of 2024–2025: paid the next month (the first 15), settled at
    // month 6 and adjusted at month 10 (every third), refunded (month 12),
    // a correction row (month 14).
    std::vector<BenchMonth> months;
    for (int m = 0; m < kMonths; ++m)
      months.push_back({benchMonthText(2024, m), m < 15 ? QVariant(benchDay(2024, m + 1)) : QVariant(),
                        m % 3 == 0 ? QVariant(benchDay(2024, 6)) : QVariant(),
                        m % 3 == 0 ? QVariant(benchDay(2024, 10)) : QVariant(),
                        m == 12 ? QVariant(benchDay(2024, 13)) : QVariant(),
                        m == 14 ? QVariant(benchDay(2024, 15)) : QVariant()});
    writeBenchReceivables(db, months, "1060.50", qint64(kContracts) * kItems * kMonths);
    tx.commit();
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_MonthlyReport(benchmark::State& state) {
  Estate& e = data();
  reports::monthly::月报范围 scope;
  scope.收费项目 = e.items;
  scope.管理处 = e.offices;
  const std::vector<int> months = reports::monthly::月份序列(202401, 202512);
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    int steps = 0, last = 0;
    const auto groups = reports::monthly::读取应收分组(*e.db, scope);
    const auto rows = reports::monthly::月报矩阵(groups, months, [&](int v) { ++steps, last = v; });
    // The bar starts again for each month row: 0, once after each group,
    // 100, and the rows done.
    const int expectedSteps = int(months.size() * (groups.size() + 3));
    if (!rows || rows->size() != 25 || steps != expectedSteps || last != 100) state.SkipWithError("wrong report");
    // Every receivable of 2024–2025 was billed in its month.
    Money billed;
    for (size_t i = 0; i + 1 < rows->size(); ++i) billed += *(*rows)[i].值[reports::monthly::当月应收];
    benchmark::DoNotOptimize(billed);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthlyReport)->Unit(benchmark::kMillisecond);

// The bare statement: the same rows over the same joins, summed by billing
// month and the months of the five dates, read once.
void BM_MonthlyReport_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.db->dialect();
  const QString sql =
      "SELECT w.ZJ_CNY, " + d.month6("w.ZJ_SKRQ") + ", " + d.month6("w.ZJ_BDRQ") + ", " + d.month6("w.ZJ_JZRQ") +
      ", " + d.month6("w.ZJ_TZRQ") + ", " + d.month6("w.ZJ_TKRQ") + ", SUM(w.ZJ_JE) AS je FROM WYZJ w "
      "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
      "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
      "INNER JOIN 室表 u ON u.S_ID = f.单元ID INNER JOIN 楼表 l ON l.L_ID = u.L_ID "
      "INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 GROUP BY 1, 2, 3, 4, 5, 6";
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Query q = e.db->query(sql);
    qint64 n = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.money("je"));
      ++n;
    }
    if (n != kMonths) state.SkipWithError("wrong number of groups");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthlyReport_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
