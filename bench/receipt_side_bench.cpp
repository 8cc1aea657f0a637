// The receipt side of the front desk on a large receipt stock (200 books of
// 1,000 receipts): writing off a run of 100 fixed-value receipts, against a
// bare batch of the same UPDATE and INSERT statements (without the month
// closing check and the check that each receipt is still free) in one
// transaction; and finding the book of a typed number among the books
// offered, against the bare query giving the same rows (the number in each
// offered book of the type).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "collection/receipt_lines.h"
#include "collection/receipt_writeoff.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kBooks = 200, kPerBook = 1000, kRun = 100;

struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('09', '定额票', 1, 10)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('03', '收据', 0)");
    db.exec(QString("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'B' || %2, CASE WHEN i = 0 THEN '09' ELSE '03' END FROM n")
                .arg(kBooks - 1)
                .arg(benchPaddedNumber(db.engine(), "i", 3)));
    db.exec(QString("INSERT INTO 票据 (入库单编号, 票据编号, 金额) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'B' || %2, %3, 10 FROM n")
                .arg(kBooks * kPerBook - 1)
                .arg(benchPaddedNumber(db.engine(), QString("(i / %1)").arg(kPerBook), 3),
                     benchPaddedNumber(db.engine(), QString("(i % %1)").arg(kPerBook), 8)));
    tx.commit();
    benchAnalyze(db);
  }
};

Data& data() {
  static Data d;
  return d;
}

// Returns the fixed-value book's written-off receipts to the stock, so that
// every repetition (and the run after ANALYZE) writes off free receipts.
void restock(const Database& db) {
  Transaction tx(db);
  db.exec("DELETE FROM 票据开票数据 WHERE 入库单编号 = 'B000'");
  db.exec("UPDATE 票据 SET 开票部门编号 = NULL, 管理处 = NULL, 开票日期 = NULL, 付款人 = NULL, 收款日期 = NULL, "
          "开票人 = NULL, 收款人 = NULL, 收款方式 = NULL, 金额 = 10, 税额 = NULL WHERE 入库单编号 = 'B000'");
  tx.commit();
}

collection::定额销账请求 request(const Database& db) {
  QString price;
  if (collection::定额票据号(db, "B000", &price).size() < size_t(kRun)) restock(db);
  collection::定额销账请求 r;
  r.部门编号 = "D01";
  r.管理处 = "01";
  r.入库单编号 = "B000";
  r.面值 = 10;
  r.张数 = QString::number(kRun);
  QString unit;
  r.票据 = collection::定额票据号(db, "B000", &unit);
  r.票据.resize(std::min<size_t>(r.票据.size(), kRun));
  collection::收费项目税控信息 item;
  item.DH = "06";
  item.XM = "停车费";
  item.税率 = Money::fromInt(9);
  r.项目 = item;
  r.收款日期 = r.开票日期 = QDate(2026, 3, 1);
  r.付款人 = "星河公司";
  r.开票人 = r.收款人 = "李华";
  r.收款方式 = "现金";
  return r;
}

int written = 0;

void BM_FixedValueWriteOff(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state) {
    state.PauseTiming();
    const collection::定额销账请求 r = request(db);
    state.ResumeTiming();
    const collection::定额销账结果 done = collection::定额票据销账(db, r);
    if (done.状态 != collection::定额销账状态::已销账) state.SkipWithError(done.消息.toStdString().c_str());
    written += done.张数;
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_FixedValueWriteOff)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_FixedValueWriteOff_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  const Money tax = collection::定额票税额计算(Money::fromInt(9), 10);
  for (auto _ : state) {
    state.PauseTiming();
    const collection::定额销账请求 r = request(db);
    state.ResumeTiming();
    Transaction tx(db);
    for (const collection::列表项& e : r.票据) {
      db.exec("UPDATE 票据 SET 开票部门编号 = ?, 管理处 = ?, 开票日期 = ?, 付款人 = ?, 收款日期 = ?, 开票人 = ?, 收款人 = ?, "
              "收款方式 = ?, 金额 = ?, 税额 = ? WHERE 入库单编号 = ? AND 票据编号 = ?",
              {r.部门编号, r.管理处, QVariant(r.开票日期), r.付款人, QVariant(r.收款日期), r.开票人, r.收款人, r.收款方式,
               10, tax.toVariant(), r.入库单编号, e.文本});
      db.exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 金额, 税率, 税额, 科目代号, 收费项目代号, "
              "应税科目, 非日常) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
              {e.文本, r.入库单编号, e.数据, r.项目->XM, QVariant(), 10, "0.09", tax.toVariant(), QVariant(), r.项目->DH,
               QVariant()});
    }
    tx.commit();
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_FixedValueWriteOff_Baseline)->Unit(benchmark::kMillisecond)->Iterations(4);

const QStringList kOffered = {"B007", "B050", "B123", "B199"};

void BM_ReceiptLocator(benchmark::State& state) {
  const Database& db = data().t.db();
  int found = 0;
  for (auto _ : state) {
    const std::optional<collection::票据位置> at = collection::定位票据(db, "00000777", "03", kOffered);
    found += at && at->可用 ? 1 : 0;
  }
  if (found != state.iterations()) state.SkipWithError("number not found");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ReceiptLocator)->Unit(benchmark::kMillisecond);

void BM_ReceiptLocator_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  int rows = 0;
  for (auto _ : state) {
    Query q = db.query(
        "SELECT p.入库单编号, p.开票日期, p.作废日期 FROM 票据 p INNER JOIN 票据入库单 b ON p.入库单编号 = b.入库单编号 "
        "WHERE p.票据编号 = ? AND b.票据类型编号 = ? AND p.入库单编号 IN (?, ?, ?, ?)",
        {"00000777", "03", kOffered[0], kOffered[1], kOffered[2], kOffered[3]});
    while (q.next()) ++rows;
  }
  if (rows != qint64(state.iterations()) * kOffered.size()) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ReceiptLocator_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
