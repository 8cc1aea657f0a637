// Lease notice generation against its physical limit in the same run:
// notices for 3,000 due contracts with 12 open rows each (one notice run:
// read the rows, write the notices, stamp the rows) against the bare
// statements writing the same notices and stamps in one transaction; and the
// same run as the older notice window writes it (every open row of the
// format's items up to the end of the print window) against the same bare
// statements over those rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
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
            "SELECT 'NT' || " + benchPaddedNumber(db.engine(), "i / " + per, 5) + ", '01', "
            "CASE WHEN (i % " + per + ") < " + months + " THEN '2026' || " +
            benchPaddedNumber(db.engine(), "(i % " + months + ") + 1", 2) + " ELSE '2025' || " +
            benchPaddedNumber(db.engine(), "(i % " + months + ") + 1", 2) + " END, "
            "100 + i % 7, CASE WHEN (i % " + per + ") >= " + months + " THEN " +
            benchDateTime(db.engine(), "'2025-12-31 00:00:00'") + " END FROM n");
    tx.commit();
    benchAnalyze(db);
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
  state.counters["goal_ratio"] = 2;
}

// The bare statements of a run, in one transaction: the notices written
// from the grouped totals of the open rows the run bills, and the rows
// stamped with their notice.
void bareNotices(benchmark::State& state, const QString& where, const QVariantList& params, const QString& format) {
  Data& d = data();
  const Database& db = d.t.db();
  const QString open = billing::应收未收条件() + " AND 收费通知ID IS NULL";
  for (auto _ : state) {
    Transaction tx(db);
    const int written =
        db.exec("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 合计金额, 大写, 生成日期, 格式, 通用格式) "
                "SELECT 合同编号, ?, SUM(ZJ_JE), SUM(ZJ_JE), '', " + db.dialect().now() + ", ?, ? FROM WYZJ "
                "WHERE " + where + " AND " + open + " GROUP BY 合同编号",
                QVariantList{kMonth, format, format} + params);
    db.exec("UPDATE WYZJ SET 收费通知ID = n.ID FROM 收费通知单信息 n WHERE n.合同编号 = WYZJ.合同编号 AND "
            "n.单据年月 = ? AND " + where + " AND " + open,
            QVariantList{kMonth} + params);
    tx.commit();
    state.PauseTiming();
    if (written != kContracts) {
      state.SkipWithError("wrong number of notices");
      break;
    }
    d.reset();
    state.ResumeTiming();
  }
  state.counters["goal_ratio"] = 2;
}

void BM_LeaseNotices(benchmark::State& state) {
  notices(state, [](Data& d) { return 生成租赁通知(d.t.db(), d.contracts, d.due, kMonth, {"租赁通知单"}); });
}
BENCHMARK(BM_LeaseNotices)->Unit(benchmark::kMillisecond);

void BM_LeaseNotices_Baseline(benchmark::State& state) {
  bareNotices(state, "ZJ_CNY >= ? AND ZJ_CNY <= ?", {kMonth, 通知截止月(kMonth, kMonths)}, "租赁通知单");
}
BENCHMARK(BM_LeaseNotices_Baseline)->Unit(benchmark::kMillisecond);

void BM_LegacyLeaseNotices(benchmark::State& state) {
  notices(state, [](Data& d) {
    return 生成格式项目通知(d.t.db(), d.contracts, d.due, 项目筛选::从列表(false, {"01 租金"}), kMonth, {"收款通知单"});
  });
}
BENCHMARK(BM_LegacyLeaseNotices)->Unit(benchmark::kMillisecond);

void BM_LegacyLeaseNotices_Baseline(benchmark::State& state) {
  bareNotices(state, "ZJ_LX = '01' AND ZJ_CNY <= ?", {通知截止月(kMonth, kMonths)}, "收款通知单");
}
BENCHMARK(BM_LegacyLeaseNotices_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
