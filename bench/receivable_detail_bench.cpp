// The receivable detail report and the overdue reminder list over 1,000,000
// receivable rows (5,000 contracts × 10 items × 20 months, each contract with
// one unit in one of 50 buildings), each against the bare GROUP BY of the
// same sums on the same data (their physical limit). With QL_BENCH_ESTATE=1
// both run on the shared estate (its 200 buildings) and record ratio_scan.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "bench/estate_bench.h"
#include "reports/receivable_detail.h"
#include "reports/reminders/overdue_receivables.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kContracts = 5000, kItems = 10, kMonths = 20, kBuildings = 50;

struct Estate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  QStringList buildings, items;
  Estate() {
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      db = &shared.t.db();
      items = shared.e.items;
      Query q = db->query("SELECT L_ID FROM 楼表 WHERE 楼编号 LIKE 'EB%' ORDER BY L_ID");
      while (q.next()) buildings << q.text("L_ID");
      return;
    }
    Database& db = own.emplace().db();
    this->db = &db;
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '中心', 1)");
    std::vector<qint64> units;
    for (int b = 0; b < kBuildings; ++b) {
      const qint64 id = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', ?)", {QString::number(b)}, "L_ID");
      buildings << QString::number(id);
    }
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)",
                                    {buildings[c % kBuildings].toLongLong(), number}, "S_ID");
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位, 区域代号) VALUES (?, ?, '01')",
                                  {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    db.exec("CREATE TABLE bench_month (m VARCHAR(6), paid INTEGER)");
    for (int m = 0; m < kMonths; ++m)
      db.exec("INSERT INTO bench_month (m, paid) VALUES (?, ?)",
              {QString("%1%2").arg(2024 + m / 12).arg(m % 12 + 1, 2, 10, QChar('0')), m < 15 ? 1 : 0});
    // Every contract, item and month: the first 15 months paid, the rest open.
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ) "
            "SELECT H.合同编号, X.DH, M.m, 1060.00, CASE WHEN M.paid = 1 THEN 1000.00 END, "
            "CASE WHEN M.paid = 1 THEN " + benchDateTime(db.engine(), "'2025-01-01 00:00:00'") + " END "
            "FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
    tx.commit();
    benchAnalyze(db);
    if (db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() != qint64(kContracts) * kItems * kMonths)
      qFatal("wrong number of receivable rows");
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_ReceivableDetail(benchmark::State& state) {
  Estate& e = data();
  const reports::应收明细条件 c{e.buildings, e.items, "202401", "202508"};
  int progress = 0;
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = reports::统计应收明细(*e.db, c, [&](int n) { progress = n; });
    if (int(rows.size()) != kContracts || progress != kContracts) state.SkipWithError("wrong number of contracts");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ReceivableDetail)->Unit(benchmark::kMillisecond);

// The bare statement: the same four sums per contract and item, read once,
// straight from the (合同编号, ZJ_LX) index in both states of the statistics
// (the months spelt past their index).
void BM_ReceivableDetail_Baseline(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  const Dialect& d = e.db->dialect();
  for (auto _ : state) {
    Query q = e.db->query(
        "SELECT 合同编号, ZJ_LX, SUM(ZJ_JE) AS a, SUM(CASE WHEN ZJ_SKRQ IS NOT NULL THEN ZJ_JE ELSE 0 END) AS b, "
        "SUM(CASE WHEN ZJ_SKRQ IS NOT NULL AND 收入 IS NOT NULL THEN ZJ_JE - 收入 ELSE 0 END) AS c "
        "FROM WYZJ WHERE 合同编号 IS NOT NULL AND " + d.noIndex("ZJ_CNY") + " >= '202401' AND " + d.noIndex("ZJ_CNY") +
        " <= '202508' GROUP BY 合同编号, ZJ_LX");
    qint64 n = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.money("a"));
      ++n;
    }
    if (n != qint64(kContracts) * kItems) state.SkipWithError("wrong number of groups");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ReceivableDetail_Baseline)->Unit(benchmark::kMillisecond);

std::vector<reports::欠费条件项> cutOffs(const Estate& e) {
  std::vector<reports::欠费条件项> out;
  for (const QString& code : e.items) out.push_back({code, "202508"});
  return out;
}

void BM_OverdueList(benchmark::State& state) {
  Estate& e = data();
  const auto conditions = cutOffs(e);
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto lines = reports::查询欠费提醒(*e.db, e.buildings, conditions);
    if (int(lines.size()) != kContracts * kItems) state.SkipWithError("wrong number of lines");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OverdueList)->Unit(benchmark::kMillisecond);

// The bare statement: the same sums per office, contract and item over the
// same joins the list needs (receivable, contract, its units in the chosen
// buildings, their office), with the one cut-off month every item has here.
void BM_OverdueList_Baseline(benchmark::State& state) {
  Estate& e = data();
  QStringList marks;
  QVariantList params;
  for (const QString& b : e.buildings) {
    marks << "?";
    params << b.toLongLong();
  }
  const QString sql =
      "SELECT O.GYD_DH, O.GYD_Name, H.合同编号, H.对方单位, H.座落, W.ZJ_LX, MIN(W.ZJ_CNY), MAX(W.ZJ_CNY), "
      "SUM(W.ZJ_JE) AS s FROM WYZJ W INNER JOIN 合同信息 H ON H.合同编号 = W.合同编号 "
      "INNER JOIN (SELECT DISTINCT G.GYD_DH, G.GYD_Name, CU.合同ID FROM 合同单元信息 CU "
      "INNER JOIN 室表 S ON S.S_ID = CU.单元ID INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
      "INNER JOIN 设置管理处 G ON G.GYD_DH = L.管理处 WHERE S.L_ID IN (" + marks.join(", ") + ")) O "
      "ON O.合同ID = H.ID WHERE W.ZJ_CNY < '202508' AND W.ZJ_SKRQ IS NULL AND W.ZJ_JZRQ IS NULL "
      "AND W.ZJ_TZRQ IS NULL AND W.发票号码 IS NULL "
      "GROUP BY O.GYD_DH, O.GYD_Name, H.合同编号, H.对方单位, H.座落, W.ZJ_LX";
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Query q = e.db->query(sql, params);
    qint64 n = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.money("s"));
      ++n;
    }
    if (n != qint64(kContracts) * kItems) state.SkipWithError("wrong number of groups");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OverdueList_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
