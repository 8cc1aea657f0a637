// The search of the exchange window on a receipt table of 1,000,000 rows
// (20 departments, two years of issue days, some exchanged or voided): the
// open receipts of one department in one month, against the bare indexed
// query giving the same rows, each of their values read.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "invoicing/exchange.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kRows = 1000000, kDepartments = 20;

struct Data {
  TestDatabase t;
  int expected = 0;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B01', '03')");
    const bool pg = db.engine() == Engine::Postgres;
    const QString day = "(i / " + QString::number(kDepartments) + " % 730)";
    // The day of 2025-01-01 plus `day`, at 10:30.
    const QString issued = pg ? "CAST('2025-01-01 10:30:00' AS TIMESTAMP) + " + day + " * INTERVAL '1 day'"
                              : "date('2025-01-01', '+' || " + day + " || ' days') || ' 10:30:00'";
    const QString marked = benchDateTime(db.engine(), "'2026-01-01 00:00:00'");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 管理处, 内换日期, 作废日期) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(kRows - 1) + ") SELECT 'B01', " + benchPaddedNumber(db.engine(), "i", 8) + ", 'D' || " +
            benchPaddedNumber(db.engine(), "i % " + QString::number(kDepartments), 2) + ", " + issued +
            ", '付款人' || CAST(i % 997 AS TEXT), '01', CASE WHEN i % 13 = 0 THEN " + marked +
            " END, CASE WHEN i % 17 = 0 THEN " + marked + " END FROM n");
    tx.commit();
    benchAnalyze(db);
  }
};

Data& data() {
  static Data d;
  return d;
}

const QString kDept = "D04";
const QDate kFrom(2025, 11, 1), kTo(2025, 11, 30);

void BM_ExchangeSearch(benchmark::State& state) {
  const Database& db = data().t.db();
  exchange::检索条件 c;
  c.起 = kFrom;
  c.止 = kTo;
  size_t rows = 0;
  for (auto _ : state) rows = exchange::检索票据(db, kDept, c).size();
  if (rows < 1000) state.SkipWithError("too few receipts found");
  state.counters["rows"] = double(rows);
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ExchangeSearch)->Unit(benchmark::kMillisecond);

void BM_ExchangeSearch_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  // The issue date as text on both engines, as the search reads it.
  const QString issued =
      db.engine() == Engine::Postgres ? "to_char(p.开票日期, 'YYYY-MM-DD HH24:MI:SS')" : "p.开票日期";
  int rows = 0;
  for (auto _ : state) {
    rows = 0;
    Query q = db.query(
        "SELECT p.ID, p.入库单编号, p.票据编号, r.票据类型编号, p.付款人, p.地址, p.税号, p.账号, " + issued +
        ", p.ZH_ID, p.DJ_ID, p.CW_ID, p.合同编号, p.管理处 FROM 票据 p LEFT JOIN 票据入库单 r ON r.入库单编号 = p.入库单编号 "
        "WHERE p.开票部门编号 = ? AND p.开票日期 >= ? AND p.开票日期 < ? AND p.内换日期 IS NULL "
        "AND p.对应调换票据入库单 IS NULL AND p.作废日期 IS NULL AND p.退票日期 IS NULL",
        {kDept, QVariant(kFrom.startOfDay()), QVariant(kTo.addDays(1).startOfDay())});
    while (q.next()) {
      for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
      ++rows;
    }
  }
  if (rows < 1000) state.SkipWithError("too few receipts found");
  state.counters["rows"] = rows;
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ExchangeSearch_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
