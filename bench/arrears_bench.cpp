// Arrears as at a cut-off date over 1,000,000 receivable rows (5,000
// contracts of 10 offices × 10 items × 20 months, a third unpaid, a third
// paid after the cut-off date): the year-bucket summary of the 10 offices,
// one office's year-bucket detail with the contracts' fixed charges, and one
// office's per-contract arrears (欠收与溢收), each against one bare GROUP BY
// that gives the same sums on the same rows (its physical limit). With
// QL_BENCH_ESTATE=1 the same reports run on the shared estate (the same
// sizes, its own payments and receipts) and record ratio_scan.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "bench/bench_receivables.h"
#include "reports/arrears/contract_arrears.h"
#include "reports/arrears/year_buckets.h"
#include "tests/support/test_database.h"

using namespace reports::arrears;

namespace {

// The line counts checked below follow from these: 10 offices × 10 items = 100 summary lines, and
// 5000 / 10 × 10 = 5000 lines for one office. The contracts are dealt out over 100 buildings, so
// kContracts must stay a multiple of 100 for the offices to hold equal shares.
constexpr int kOffices = 10, kContracts = 5000, kItems = 10, kMonths = 20;
// The SQL of the baselines spells this date out as month '202406' and as the first moment after
// it, '2024-07-01 00:00:00', and BM_PerContractArrears repeats the month. A new cut-off date has
// to be changed in all of them together.
const QDate kCutOff(2024, 6, 30);

// The benchmarks read through db in both modes. It points into own when the fixture builds its
// rows itself, so an Estate must not be copied or moved; on the shared estate own stays empty.
struct Estate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  QStringList offices, items;
  std::vector<qint64> office1Buildings;
  Estate() {
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      db = &shared.t.db();
      offices = shared.e.offices;
      items = shared.e.items;
      // BM_PerContractArrears selects by building id while its baseline selects by office code, so
      // the ids of the first office's buildings are looked up here.
      Query q = db->query("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID", {offices[0]});
      while (q.next()) office1Buildings.push_back(q.integer("L_ID"));
      return;
    }
    // This local reference hides the member db, hence this->db in the next line.
    Database& db = own.emplace().db();
    this->db = &db;
    Transaction tx(db);
    std::vector<qint64> buildings;
    // Buildings are appended office by office, ten each; the contract loop derives a contract's
    // office from that order.
    for (int o = 1; o <= kOffices; ++o) {
      const QString code = QString("%1").arg(o, 2, 10, QChar('0'));
      offices << code;
      db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES (?, ?, 1)", {code, "管理处" + code});
      for (int b = 0; b < 10; ++b) {
        buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES (?, ?, ?)",
                                      {code, code + QString::number(b), "楼" + code + QString::number(b)}, "L_ID"));
        if (o == 1) office1Buildings.push_back(buildings.back());
      }
    }
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      // Contract 137, for example: 137 % 100 = 37 takes buildings[37], and 37 / 10 = 3 takes
      // offices[3], "04". The contract's 区域代号 thus equals its building's 管理处, so choosing by
      // building or by office reaches the same 500 contracts.
      const qint64 building = buildings[size_t(c % buildings.size())];
      const QString office = offices[(c % buildings.size()) / 10];
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, number}, "S_ID");
      const qint64 id = db.insert(
          "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 面积, 区域代号, 合同状态) VALUES (?, ?, ?, 88.5, ?, ?)",
          {number, "客户" + number, "座落" + number, office, c % 7 == 0 ? "已中止" : "履行中"});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
      // Only item 01 gets fixed charges, 1000 from 2023 and 1100 from 2024; the other nine items
      // have none.
      db.exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 固定金额) VALUES "
              "(?, '01', '2023-01-01 00:00:00', 1000), (?, '01', '2024-01-01 00:00:00', 1100)",
              {number, number});
    }
    // Months 202305 … 202412: a third unpaid, a third paid before the
    // cut-off date, a third paid after it.
    std::vector<BenchMonth> months;
    // Months 0 … 13 reach 202406. Of these 0, 3, 6, 9, 12 are unpaid and 2, 5, 8, 11 are paid on 2
    // July, so 9 × 1060.50 = 9544.50 is open per contract and item. The other payments fall at
    // 16:00 on the cut-off day itself: a comparison with that day's midnight would count them as
    // arrears.
    for (int m = 0; m < kMonths; ++m)
      months.push_back({benchMonthText(2023, m + 4),
                        m % 3 == 0 ? QVariant() : QVariant(m % 3 == 1 ? "2024-06-30 16:00:00" : "2024-07-02 09:00:00")});
    // This crosses all contracts and items already in the tables, so it has to follow both loops
    // above; a wrong row count ends the program.
    writeBenchReceivables(db, months, "1060.50", qint64(kContracts) * kItems * kMonths);
    tx.commit();
    benchAnalyze(db);
  }
};

// The fixture is built on the first call, before that benchmark's timed loop, and then shared by
// every benchmark here. It must live to the end of the program because benchAnalyze keeps the
// address of its database.
Estate& data() {
  static Estate e;
  return e;
}

// The bucket sums of the year-bucket reports, written bare.
const char* kBuckets =
    "SUM(CASE WHEN w.ZJ_CNY < '202201' THEN w.ZJ_JE ELSE 0 END), "
    "SUM(CASE WHEN w.ZJ_CNY >= '202201' AND w.ZJ_CNY <= '202212' THEN w.ZJ_JE ELSE 0 END), "
    "SUM(CASE WHEN w.ZJ_CNY >= '202301' AND w.ZJ_CNY <= '202312' THEN w.ZJ_JE ELSE 0 END), "
    "SUM(CASE WHEN w.ZJ_CNY >= '202401' AND w.ZJ_CNY <= '202412' THEN w.ZJ_JE ELSE 0 END)";
// A payment after the cut-off day leaves the row open as at that day. Months are fixed-width
// "yyyymm" text, so comparing them as text follows the calendar.
const char* kOpen =
    "w.ZJ_CNY <= '202406' AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2024-07-01 00:00:00') AND w.ZJ_TZRQ IS NULL";

void BM_ArrearsSummary(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = 项目欠费汇总(*e.db, {kCutOff, e.offices, e.items});
    if (rows.size() != size_t(kOffices * kItems)) state.SkipWithError("wrong number of lines");
    benchmark::DoNotOptimize(rows);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ArrearsSummary)->Unit(benchmark::kMillisecond);

void BM_ArrearsSummary_Baseline(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    // Each contract's rows through its (合同编号, ZJ_CNY) index (CROSS JOIN
    // keeps SQLite from walking the months' index without statistics).
    Query q = e.db->query(QString("SELECT c.区域代号, w.ZJ_LX, COUNT(DISTINCT w.合同编号), ") + kBuckets +
                             " FROM 合同信息 c CROSS JOIN WYZJ w WHERE c.合同编号 = w.合同编号 AND " + kOpen +
                             " GROUP BY c.区域代号, w.ZJ_LX");
    int n = 0;
    while (q.next()) ++n;
    if (n != kOffices * kItems) state.SkipWithError("wrong number of lines");
  }
  ratio.record(state);
}
BENCHMARK(BM_ArrearsSummary_Baseline)->Unit(benchmark::kMillisecond);

void BM_ArrearsDetail(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = 项目欠费明细(*e.db, {kCutOff, {e.offices[0]}, e.items});
    // The size is tested first, so front() is not reached on an empty result. The second test
    // makes sure the charges were really looked up.
    if (rows.size() != size_t(kContracts / kOffices * kItems) || !rows.front().有收费标准)
      state.SkipWithError("wrong lines");
    benchmark::DoNotOptimize(rows);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ArrearsDetail)->Unit(benchmark::kMillisecond);

void BM_ArrearsDetail_Baseline(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Query q = e.db->query(QString("SELECT w.合同编号, w.ZJ_LX, c.座落, c.对方单位, ") + kBuckets +
                             " FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE c.区域代号 = ? AND " +
                             kOpen + " GROUP BY w.合同编号, w.ZJ_LX, c.座落, c.对方单位", {e.offices[0]});
    int n = 0;
    while (q.next()) ++n;
    if (n != kContracts / kOffices * kItems) state.SkipWithError("wrong number of lines");
  }
  ratio.record(state);
}
BENCHMARK(BM_ArrearsDetail_Baseline)->Unit(benchmark::kMillisecond);

void BM_PerContractArrears(benchmark::State& state) {
  Estate& e = data();
  欠收条件 c;
  c.截止年月 = "202406";
  c.收款截止日期 = kCutOff;
  // The month limit and the payment date limit are set separately here, matching the two
  // conditions in the baseline's WHERE.
  c.楼号 = e.office1Buildings;
  c.收费项目 = e.items;
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = 欠收汇总(*e.db, 欠收类别::欠费, c);
    if (rows.size() != size_t(kContracts / kOffices * kItems)) state.SkipWithError("wrong number of lines");
    benchmark::DoNotOptimize(rows);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_PerContractArrears)->Unit(benchmark::kMillisecond);

void BM_PerContractArrears_Baseline(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    // Unlike kOpen this has no condition on ZJ_TZRQ; the fixture's own rows leave that column
    // NULL, so there both conditions pick the same rows.
    Query q = e.db->query(
        "SELECT w.合同编号, w.ZJ_LX, MIN(w.ZJ_CNY), MAX(w.ZJ_CNY), SUM(w.ZJ_JE), COUNT(*) FROM WYZJ w "
        "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE c.区域代号 = ? AND w.ZJ_CNY <= '202406' AND "
        "(w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2024-07-01 00:00:00') GROUP BY w.合同编号, w.ZJ_LX", {e.offices[0]});
    int n = 0;
    while (q.next()) ++n;
    if (n != kContracts / kOffices * kItems) state.SkipWithError("wrong number of lines");
  }
  ratio.record(state);
}
BENCHMARK(BM_PerContractArrears_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

// runBenchmarks sets the data folder and creates the application object before any benchmark, and
// so before data() builds the fixture.
int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
