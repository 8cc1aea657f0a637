// Lease notice generation against its physical limit in the same run:
// notices for 3,000 due contracts with 12 open rows each (one notice run:
// read the rows, write the notices, stamp the rows) against a bare grouped
// SELECT of the same rows' totals; and the same run as the older notice
// window writes it (every open row of the format's items up to the end of
// the print window, one transaction per notice) against its bare SELECT.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "billing/receivable_rules.h"
#include "notices/payment_notices.h"
#include "tests/support/test_database.h"

using namespace notices;

namespace {

constexpr int kContracts = 3000, kMonths = 12;
const QString kMonth = "202601";

struct Data {
  TestDatabase t;
  QStringList contracts;
  std::vector<应打印标准信息> due;
  Data() {
    Database& db = t.db();
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金'), ('02', '物业管理费')");
    Transaction tx(db);
    for (int c = 0; c < kContracts; ++c) {
      const QString no = QString("NT%1").arg(c, 5, 10, QChar('0'));
      contracts << no;
      db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位) VALUES (?, 'N', ?)", {no, "客户" + no});
      db.exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期, 通知单打印起始月份, 通知单打印月份数) "
              "VALUES (?, '01', '2025-01-01 00:00:00', '2027-12-31 00:00:00', '202601', 12)",
              {no});
    }
    // 12 open rows per contract in the notice's window, and as many rows
    // outside it (earlier months, collected) that neither side bills.
    const QString rows = QString::number(kContracts * kMonths * 2 - 1), per = QString::number(kMonths * 2),
                  months = QString::number(kMonths);
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows + ") "
            "SELECT printf('NT%05d', i / " + per + "), '01', "
            "CASE WHEN (i % " + per + ") < " + months + " THEN printf('2026%02d', (i % " + months + ") + 1) "
            "ELSE printf('2025%02d', (i % " + months + ") + 1) END, "
            "100 + i % 7, CASE WHEN (i % " + per + ") >= " + months + " THEN '2025-12-31 00:00:00' END FROM n");
    tx.commit();
    db.exec("ANALYZE");
    due = 应打印合同(db, "N", 项目筛选::从列表(false, {"01 租金"}), kMonth);
    if (int(due.size()) != kContracts) qFatal("wrong number of due segments");
  }
  void reset() {
    Transaction tx(t.db());
    t.db().exec("UPDATE WYZJ SET 收费通知ID = NULL WHERE 收费通知ID IS NOT NULL");
    t.db().exec("DELETE FROM 收费通知单信息");
    tx.commit();
  }
};

Data& data() {
  static Data d;
  return d;
}

// A notice run of every contract, checked (one notice of all 12 rows each)
// and undone between iterations.
template <class Run>
void notices(benchmark::State& state, Run run) {
  Data& d = data();
  for (auto _ : state) {
    const std::vector<std::pair<QString, 生成结果>> written = run(d);
    bool right = int(written.size()) == kContracts;
    for (const auto& [c, r] : written) right = right && r.行数 == kMonths;
    state.PauseTiming();
    if (!right) {
      state.SkipWithError("wrong notices");
      break;
    }
    d.reset();
    state.ResumeTiming();
  }
  state.counters["goal_ratio"] = 10;
}

// The bare grouped totals of the rows such a run bills.
void totals(benchmark::State& state, const QString& where, const QVariantList& params) {
  Data& d = data();
  for (auto _ : state) {
    Query q = d.t.db().query("SELECT 合同编号, SUM(ZJ_JE) FROM WYZJ WHERE " + where + " AND " +
                                 billing::应收未收条件() + " AND 收费通知ID IS NULL GROUP BY 合同编号",
                             params);
    int n = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.value(1));
      ++n;
    }
    if (n != kContracts) state.SkipWithError("wrong number of contracts");
  }
  state.counters["goal_ratio"] = 10;
}

void BM_LeaseNotices(benchmark::State& state) {
  notices(state, [](Data& d) { return 生成租赁通知(d.t.db(), d.contracts, d.due, kMonth, {"租赁通知单"}); });
}
BENCHMARK(BM_LeaseNotices)->Unit(benchmark::kMillisecond);

void BM_LeaseNotices_Baseline(benchmark::State& state) {
  totals(state, "ZJ_CNY >= ? AND ZJ_CNY <= ?", {kMonth, 通知截止月(kMonth, kMonths)});
}
BENCHMARK(BM_LeaseNotices_Baseline)->Unit(benchmark::kMillisecond);

void BM_LegacyLeaseNotices(benchmark::State& state) {
  notices(state, [](Data& d) {
    return 生成格式项目通知(d.t.db(), d.contracts, d.due, 项目筛选::从列表(false, {"01 租金"}), kMonth, {"收款通知单"});
  });
}
BENCHMARK(BM_LegacyLeaseNotices)->Unit(benchmark::kMillisecond);

void BM_LegacyLeaseNotices_Baseline(benchmark::State& state) {
  totals(state, "ZJ_LX = '01' AND ZJ_CNY <= ?", {通知截止月(kMonth, kMonths)});
}
BENCHMARK(BM_LegacyLeaseNotices_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
