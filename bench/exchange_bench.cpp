// The search of the exchange window on a receipt table of 1,000,000 rows
// (20 departments, two years of issue days, some exchanged or voided): the
// open receipts of one department in one month, against the bare indexed
// query giving the same rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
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
    // Numbers go in by concatenation: the printf formats hold % markers
    // that QString::arg would take for its own.
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 管理处, 内换日期, 作废日期) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(kRows - 1) +
            ") SELECT 'B01', printf('%08d', i), printf('D%02d', i % " + QString::number(kDepartments) +
            "), date('2025-01-01', '+' || (i / " + QString::number(kDepartments) +
            " % 730) || ' days') || ' 10:30:00', printf('付款人%d', i % 997), '01', "
            "CASE WHEN i % 13 = 0 THEN '2026-01-01 00:00:00' END, CASE WHEN i % 17 = 0 THEN '2026-01-01 00:00:00' END "
            "FROM n");
    tx.commit();
    db.exec("ANALYZE");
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
  int rows = 0;
  for (auto _ : state) {
    rows = 0;
    Query q = db.query(
        "SELECT ID, 入库单编号, 票据编号, 付款人, 地址, 税号, 账号, 开票日期, ZH_ID, DJ_ID, CW_ID, 合同编号, 管理处 "
        "FROM 票据 WHERE 开票部门编号 = ? AND 开票日期 >= ? AND 开票日期 < ? AND 内换日期 IS NULL "
        "AND 对应调换票据入库单 IS NULL AND 作废日期 IS NULL AND 退票日期 IS NULL",
        {kDept, QVariant(kFrom.startOfDay()), QVariant(kTo.addDays(1).startOfDay())});
    while (q.next()) ++rows;
  }
  if (rows < 1000) state.SkipWithError("too few receipts found");
  state.counters["rows"] = rows;
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ExchangeSearch_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
