// Owner receivable generation for 2,000 holdings × 3 charge items × 12
// months (standards read, existing rows looked up, month closing checked,
// amounts rounded, rows written in one transaction) against a bare bulk
// INSERT of the same 72,000 rows in one transaction.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "owners/owner_billing.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kHoldings = 2000, kMonths = 12;
const QStringList kItems = {"01", "02", "03"};

struct Holdings {
  TestDatabase t;
  std::vector<owners::选定产业> ticked;
  Holdings() {
    Database& db = t.db();
    Transaction tx(db);
    for (int i = 0; i < kHoldings; ++i) {
      const QString owner = QString("Y%1").arg(i, 5, 10, QChar('0'));
      const qint64 zh = db.insert("INSERT INTO 业主表 (S_ID, 业主编号, 说明) VALUES (?, ?, '新进户')", {i + 1, owner},
                                  "ZH_ID");
      const Money area = Money::fromRaw(500000 + 3725 * (i % 97));  // 50 to about 86 m²
      db.exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门) VALUES "
              "(?, '2024-01-01 00:00:00', '01', 12.35, '单价*建筑面积', '角', '余数进位', 'D01')",
              {zh});
      db.exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门) VALUES "
              "(?, '2024-01-01 00:00:00', '02', 3.3333, '单价*建筑面积', '元', '四舍五入', 'D01')",
              {zh});
      db.exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 收费部门) VALUES (?, '2024-01-01 00:00:00', '03', 800, 'D01')",
              {zh});
      ticked.push_back({zh, owner, area, owner});
    }
    tx.commit();
    benchAnalyze(db);
  }
  void clear() { t.db().exec("DELETE FROM WYZJ"); }
};

Holdings& data() {
  static Holdings h;
  return h;
}

void BM_OwnerReceivableGeneration(benchmark::State& state) {
  Holdings& h = data();
  for (auto _ : state) {
    state.PauseTiming();
    h.clear();
    state.ResumeTiming();
    const auto standards = owners::读取应收标准(h.t.db(), h.ticked, kItems, 202501, 202512);
    const auto r = owners::生成业主应收(h.t.db(), standards, 202501, 202512);
    if (r.行.size() != size_t(kHoldings) * kItems.size() * kMonths) state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_OwnerReceivableGeneration)->Unit(benchmark::kMillisecond);

void BM_OwnerReceivableGeneration_Baseline(benchmark::State& state) {
  Holdings& h = data();
  // The rows themselves, computed once outside the timing.
  const auto standards = owners::读取应收标准(h.t.db(), h.ticked, kItems, 202501, 202512);
  std::vector<QVariantList> rows;
  for (const owners::应收标准& s : standards)
    for (int m = 202501; m <= 202512; ++m) {
      const Money amount = s.计算方式 ? owners::按精度取舍(s.JE, s.面积, s.精度, s.取舍).金额 : s.JE;
      rows.push_back({s.ZH_ID, s.DH, QString::number(m), amount.toVariant(), s.收费部门, s.业主编号});
    }
  for (auto _ : state) {
    state.PauseTiming();
    h.clear();
    state.ResumeTiming();
    const Database& db = h.t.db();
    Transaction tx(db);
    for (size_t at = 0; at < rows.size(); at += 100) {
      const size_t n = std::min<size_t>(100, rows.size() - at);
      QStringList tuples;
      QVariantList params;
      for (size_t i = 0; i < n; ++i) {
        tuples << "(?, ?, ?, ?, ?, ?)";
        params += rows[at + i];
      }
      db.exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, 业主编号) VALUES " + tuples.join(", "), params);
    }
    tx.commit();
    if (rows.size() != size_t(kHoldings) * kItems.size() * kMonths) state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_OwnerReceivableGeneration_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
