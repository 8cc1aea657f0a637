// The binding window's heavy reads against their physical limit in the same
// run: the binding tree of an office of 5,000 meters (4,000 of them bound,
// 1,000 with an ended binding before) and the units offered for a new
// binding in an office of 200 buildings and 2,000 contracts, each against a
// bare SELECT of the same rows in the same order.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "energy/meter_binding.h"
#include "property/property_common.h"
#include "tests/support/test_database.h"

namespace {

// The sizes depend on each other: 200 buildings of 20 units make 4,000 units, exactly two for each
// of 2,000 contracts.
constexpr int kMeters = 5000, kBuildings = 200, kContracts = 2000, kUnitsPerContract = 2;
// Every tenth contract is terminated: its 2 bound meters in every 20 leave the tree.
constexpr int kTreeRows = kMeters - 4000 / 20 * 2;

// Filled once and only read afterwards, so the benchmarks can run in any order. The scope holds
// the L_ID of every building, joined by commas.
struct Data {
  TestDatabase t;
  QString scope;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    std::vector<qint64> units;
    QStringList ids;
    // Units are stored building after building, and the later loops find them by position. Meter
    // 45 sits on unit 45, which is room 105 of building 2 and belongs to contract 45 / 2 = 22,
    // TT00022.
    for (int b = 0; b < kBuildings; ++b) {
      const qint64 L = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('T', ?, '晴廊路', ?)",
                                 {QString::number(b), QString("%1号").arg(b)}, "L_ID");
      ids << QString::number(L);
      db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {L});
      // The division must come out even: with a remainder there would be fewer units than the
      // contracts take, and the index below would run past the vector.
      for (int u = 0; u < kContracts * kUnitsPerContract / kBuildings; ++u)
        units.push_back(db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {L, QString::number(100 + u)}, "S_ID"));
    }
    scope = ids.join(',');
    for (int c = 0; c < kContracts; ++c) {
      // Contracts 0, 10, 20 and so on carry a 合同中止日期; the others bind a null value, which the IS
      // NULL tests of both baselines look for.
      const qint64 id = db.insert(
          "INSERT INTO 合同信息 (合同编号, 对方单位, 合同中止日期, 流转结束日期, 流转通过) VALUES (?, ?, ?, "
          "'2024-01-01 00:00:00', 1)",
          {QString("TT%1").arg(c, 5, 10, QChar('0')), QString("客户%1").arg(c),
           c % 10 == 0 ? QVariant("2025-06-30 00:00:00") : QVariant(QMetaType::fromType<QString>())},
          "ID");
      for (int k = 0; k < kUnitsPerContract; ++k)
        db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, units[size_t(c * kUnitsPerContract + k)]});
    }
    for (int m = 0; m < kMeters; ++m) {
      const QString no = QString("DB%1").arg(m);
      db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 状态, 倍率) VALUES (?, 'T', '电表', '0002', 1, 1)", {no});
      // Meters 4000 to 4999 get no binding and stay in the tree as unbound ones.
      if (m >= 4000) continue;
      const qint64 unit = units[size_t(m)];
      const QString contract = QString("TT%1").arg(m / kUnitsPerContract, 5, 10, QChar('0'));
      // Every fourth bound meter first gets a binding that ended in 2023, 1,000 in all, which the
      // reads must pass over in favour of the current one.
      if (m % 4 == 0)
        db.exec("INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 起始年月, 终止日期) "
                "VALUES (?, ?, ?, '电表', '202301', '2023-12-31 00:00:00')",
                {unit, contract, no});
      db.exec("INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 起始年月) VALUES (?, ?, ?, '电表', '202401')",
              {unit, contract, no});
    }
    tx.commit();
    benchAnalyze(db);
  }
};

Data& data() {
  static Data d;
  return d;
}

// Reads every column of every row, so a baseline pays for fetching the values as well as for
// stepping through them.
qint64 drain(Query q) {
  qint64 n = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
    ++n;
  }
  return n;
}

// Expects 4,600 rows: 5,000 meters less the two of each of the 200 terminated contracts.
void BM_BindingTree(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state)
    if (energy::读取表具关联树(db, "T", "电表").size() != size_t(kTreeRows))
      state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_BindingTree)->Unit(benchmark::kMillisecond);

// The meters with their current binding's contract, as plain rows in the
// tree's order; checked once to be the tree's rows.
QString bindingSql(const Database& db) {
  // The test for an open binding belongs to the join: in WHERE it would lose a meter whose
  // bindings have all ended, instead of showing it unbound. Sorting by length first puts DB9
  // before DB10.
  return "SELECT m.电表编号, m.状态, b.设置ID, b.合同编号, c.对方单位, c.合同中止日期 FROM 电表设置 m "
         "LEFT JOIN 单元表具设置 b ON b.表具编号 = m.电表编号 AND b.终止日期 IS NULL "
         "LEFT JOIN 合同信息 c ON c.合同编号 = b.合同编号 WHERE m.管理处 = 'T' AND m.种类 = '电表' AND m.停用日期 IS "
         "NULL "
         "AND (b.设置ID IS NULL OR b.合同编号 IS NULL OR b.合同编号 = '' OR (c.合同中止日期 IS NULL AND "
         "c.流转结束日期 IS NOT NULL AND c.流转通过 = 1)) "
         "ORDER BY " +
         db.dialect().length("m.电表编号") + ", m.电表编号, b.设置ID";
}

void BM_BindingTree_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  {
    // Compares meter, binding and lessee row by row, so a difference in order fails as well. It
    // runs ahead of the loop and costs no measured time.
    QStringList tree, bare;
    for (const energy::关联表具行& r : energy::读取表具关联树(db, "T", "电表"))
      tree << r.电表编号 + "/" + QString::number(r.设置ID) + "/" + r.对方单位;
    Query q = db.query(bindingSql(db));
    while (q.next()) bare << q.text(0) + "/" + QString::number(dbvalue::integer(q.value(2))) + "/" + q.text(4);
    if (tree != bare) {
      state.SkipWithError("not the rows of the binding tree");
      return;
    }
  }
  const QString sql = bindingSql(db);
  for (auto _ : state)
    if (drain(db.query(sql)) != kTreeRows) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_BindingTree_Baseline)->Unit(benchmark::kMillisecond);

// 1,800 running contracts with two units each, 3,600 rows.
constexpr qint64 kRunningUnits = qint64(kContracts - kContracts / 10) * kUnitsPerContract;

void BM_ContractUnitTree(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state)
    if (qint64(energy::读取合同单元树(db, "T", data().scope, false).size()) != kRunningUnits)
      state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractUnitTree)->Unit(benchmark::kMillisecond);

// The running contracts' units with their open binding, in the tree's
// order, without the building scope (every building is in it); checked once
// to be the tree's rows.
QString unitSql() {
  // The address expression is built for alias l, the name 楼表 has in the statement, and serves as a
  // column and as two sort keys.
  const QString dz = property::楼宇地址SQL("l");
  // Each unit has one open binding, so the join keeps one row per unit. Without the test on b.终止日期
  // the ended bindings of running contracts would add 800 rows.
  return "SELECT c.合同编号, c.对方单位, c.合同中止日期, s.S_ID, s.L_ID, s.室, " + dz +
         ", b.表具编号 "
         "FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 s ON s.S_ID = u.单元ID "
         "JOIN 楼表 l ON l.L_ID = s.L_ID LEFT JOIN 单元表具设置 b ON b.单元ID = s.S_ID AND b.终止日期 IS NULL "
         "WHERE l.管理处 = 'T' AND c.合同中止日期 IS NULL AND u.终止日期 IS NULL "
         "ORDER BY c.合同编号, length(" + dz + "), " + dz + ", COALESCE(s.室, ''), s.S_ID, b.表具编号";
}

void BM_ContractUnitTree_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  {
    // Contract, unit and meter must agree in the same order before anything is timed; on a
    // mismatch the benchmark returns without entering its loop.
    QStringList tree, bare;
    for (const energy::合同单元行& r : energy::读取合同单元树(db, "T", data().scope, false))
      tree << r.合同编号 + "/" + QString::number(r.S_ID) + "/" + r.表具编号;
    Query q = db.query(unitSql());
    while (q.next()) bare << q.text(0) + "/" + QString::number(dbvalue::integer(q.value(3))) + "/" + q.text(7);
    if (tree != bare) {
      state.SkipWithError("not the rows of the unit tree");
      return;
    }
  }
  const QString sql = unitSql();
  for (auto _ : state)
    if (drain(db.query(sql)) != kRunningUnits) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractUnitTree_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
