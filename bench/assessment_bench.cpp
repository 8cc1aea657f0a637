// The collection assessment of one department over 500,000 receivable rows
// (2,500 contracts of one unit each × 10 items × 20 billing months from July
// 2025 to February 2027, paid from two months early to one month late) at
// report month 202612: the advance-collection matrix and the item view, each
// against one bare GROUP BY over the same rows giving the same sums.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/bench_receivables.h"
#include "reports/assessment/collection_assessment.h"
#include "tests/support/test_database.h"
#include "toolkit/db/database.h"

using namespace reports::assessment;

namespace {

constexpr int kContracts = 2500, kItems = 10, kMonths = 20;

// Joining only the lowest unit id of each contract keeps a contract with several units from
// multiplying its receivable rows. The text ends inside an open WHERE so that callers can append "
// AND …". The item list is written out and must match the codes the fixture makes from kItems.
const QString kScope =
    " FROM WYZJ W INNER JOIN 合同信息 H ON H.合同编号 = W.合同编号"
    " INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) F ON F.合同ID = H.ID"
    " INNER JOIN 室表 S ON S.S_ID = F.单元ID INNER JOIN 楼表 L ON L.L_ID = S.L_ID"
    " INNER JOIN 设置管理处 G ON G.GYD_DH = L.管理处 WHERE G.对应部门代号 = 'D01' AND W.ZJ_LX IN "
    "('01', '02', '03', '04', '05', '06', '07', '08', '09', '10')";

struct Estate {
  TestDatabase t;
  // items and names run in parallel: names[i] is the name stored for code items[i].
  QStringList items, names;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '管理处01', 1, 'D01')");
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      names << "项目" + code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'A', 'A座')", {}, "L_ID");
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位, 区域代号) VALUES (?, ?, '01')",
                                  {number, "客户" + number}, "ID");
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, number}, "S_ID");
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    // Billing months 202507 … 202702; month m is paid in month m − 2 … m + 1.
    std::vector<BenchMonth> months;
    for (int m = 0; m < kMonths; ++m) {
      // Month indexes count from January 2025, so billing month m has index 6 + m. For m = 0 this
      // gives 4, paid 2025-05-15 for 202507, two months early; for m = 3 it gives 10, paid
      // 2025-11-15 for 202510, one month late.
      const int paid = 6 + m + (m % 4) - 2;
      months.push_back({benchMonthText(2025, 6 + m), QVariant(benchDay(2025, paid))});
    }
    writeBenchReceivables(db, months, "1060.50", qint64(kContracts) * kItems * kMonths);
    // The commit has to come before benchAnalyze, which in the run without statistics changes the
    // SQLite schema through a second connection; an open write transaction here would block it.
    tx.commit();
    benchAnalyze(db);
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_AssessmentMatrix(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const 预收矩阵 m = 计算预收矩阵(e.t.db(), {"D01", "202612", e.items});
    // A total cell reading ".00" means the report summed nothing, and its time would say nothing
    // about the work.
    if (m.文本[k合计行][k合计列] == ".00") state.SkipWithError("no figures");
    benchmark::DoNotOptimize(m);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_AssessmentMatrix)->Unit(benchmark::kMillisecond);

void BM_AssessmentMatrix_Baseline(benchmark::State& state) {
  // The statement is put together outside the loop, so only running it and fetching its rows is
  // timed. Billing months 202601 … 202612 pass both limits, and as each has a single payment month
  // they give 12 groups of 2500 × 10 × 1060.50 = 26,512,500. The months 202701 and 202702 are paid
  // in 2027 and drop out.
  Estate& e = data();
  const QString sql = "SELECT " + e.t.db().dialect().month6("W.ZJ_SKRQ") + ", W.ZJ_CNY, SUM(W.ZJ_JE)" + kScope +
                      " AND W.ZJ_SKRQ < '2027-01-01 00:00:00' AND W.ZJ_CNY >= '202601' GROUP BY 1, 2";
  for (auto _ : state) {
    Query q = e.t.db().query(sql);
    int n = 0;
    while (q.next()) ++n;
    if (n == 0) state.SkipWithError("no groups");
  }
}
BENCHMARK(BM_AssessmentMatrix_Baseline)->Unit(benchmark::kMillisecond);

void BM_AssessmentItems(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state) {
    const auto lines = 计算项目实收(e.t.db(), {"D01", "202612", e.items}, e.names);
    // One line more than there are items is expected. The size is tested first, so lines[0] is not
    // read when the result is empty.
    if (lines.size() != size_t(kItems) + 1 || lines[0].文本[0].isEmpty()) state.SkipWithError("wrong lines");
    benchmark::DoNotOptimize(lines);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_AssessmentItems)->Unit(benchmark::kMillisecond);

void BM_AssessmentItems_Baseline(benchmark::State& state) {
  Estate& e = data();
  // The copy of kScope gets the join to SetupSFXM put in front of its single WHERE; a second "
  // WHERE " in kScope would be replaced too. The sums have no ELSE, so a bucket without rows gives
  // NULL, not 0. The rows paid in 2026 are here exactly those billed for 202601 … 202612, so they
  // all fall into the middle sum.
  const QString sql =
      "SELECT X.XM, SUM(CASE WHEN W.ZJ_CNY < '202601' THEN W.ZJ_JE END), "
      "SUM(CASE WHEN W.ZJ_CNY >= '202601' AND W.ZJ_CNY <= '202612' THEN W.ZJ_JE END), "
      "SUM(CASE WHEN W.ZJ_CNY > '202612' THEN W.ZJ_JE END)" +
      QString(kScope).replace(" WHERE ", " INNER JOIN SetupSFXM X ON X.DH = W.ZJ_LX WHERE ") +
      " AND W.ZJ_SKRQ >= '2026-01-01 00:00:00' AND W.ZJ_SKRQ < '2027-01-01 00:00:00' GROUP BY X.XM";
  for (auto _ : state) {
    Query q = e.t.db().query(sql);
    int n = 0;
    while (q.next()) ++n;
    if (n != kItems) state.SkipWithError("wrong number of lines");
  }
}
BENCHMARK(BM_AssessmentItems_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

// When the benchmarks run once per state of the statistics, the fixture is not rebuilt for the
// second run; its database is only analysed.
int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
