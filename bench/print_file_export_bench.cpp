// The batch receipt print-file export: the department's receipt books with
// their free counts (200 books of 1,000 numbers among 20 departments' books)
// against the bare grouped count of the same books, and a batch of 1,000
// receipts of five lines written into the template's print file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "receipts/print_file_export.h"
#include "tests/support/test_database.h"
#include "toolkit/office/workbook_writer.h"

namespace {

constexpr int kBooks = 200, kPerBook = 1000, kDepartments = 20;

struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    const auto upTo = [](int last) {
      return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(last) + ") ";
    };
    const int total = kBooks * kDepartments;
    // Department Dk holds the books with i / 200 == k; every third number is issued or voided.
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) " + upTo(total - 1) + "SELECT printf('B%05d', i), 'DS' FROM n");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) " + upTo(total - 1) +
            "SELECT printf('L%05d', i), printf('D%02d', i / " + QString::number(kBooks) + ") FROM n");
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) SELECT 'L' || substr(入库单编号, 2), 入库单编号 FROM 票据入库单");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期) " + upTo(total * kPerBook - 1) +
            "SELECT printf('B%05d', i / " + QString::number(kPerBook) + "), printf('%08d', i % " +
            QString::number(kPerBook) +
            "), CASE WHEN i % 3 = 1 THEN '2026-03-01 00:00:00' END, CASE WHEN i % 3 = 2 THEN '2026-03-02 00:00:00' END "
            "FROM n");
    tx.commit();
    db.exec("ANALYZE");
  }
};

Data& data() {
  static Data d;
  return d;
}

void BM_PrintFileBooks(benchmark::State& state) {
  const Database& db = data().t.db();
  size_t n = 0;
  for (auto _ : state) {
    const auto books = receipts::可用票据簿列表(db, "D07", "DS");
    n = books.size();
    benchmark::DoNotOptimize(books.data());
  }
  if (n != size_t(kBooks)) state.SkipWithError("wrong number of books");
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_PrintFileBooks)->Unit(benchmark::kMillisecond);

void BM_PrintFileBooks_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  size_t n = 0;
  for (auto _ : state) {
    Query q = db.query("SELECT 入库单编号, COUNT(*) FROM 票据 WHERE 开票日期 IS NULL AND 作废日期 IS NULL "
                       "AND 入库单编号 >= 'B01400' AND 入库单编号 < 'B01600' GROUP BY 入库单编号");
    n = 0;
    while (q.next()) ++n;
  }
  if (n != size_t(kBooks)) state.SkipWithError("wrong number of books");
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_PrintFileBooks_Baseline)->Unit(benchmark::kMillisecond);

// 1,000 receipts of five lines into the print file (goal: under 2 s).
void BM_PrintFileBatch(benchmark::State& state) {
  QTemporaryDir dir;
  office::WorkbookWriter w;
  const int s = w.addSheet("GDDSFP");
  for (int c = 0; c < 13; ++c) w.setText(s, 0, c, "列" + QString::number(c));
  const QString templ = QDir(dir.path()).filePath("模板.xlsx");
  w.save(templ);
  std::vector<批量票据信息> batch(1000);
  for (size_t k = 0; k < batch.size(); ++k) {
    批量票据信息& r = batch[k];
    r.开票项目 = "0706 租赁业";
    r.付款方类型 = "1 单位";
    r.付款方名称 = "付款方" + QString::number(k);
    r.付款方证件类型 = "8 纳税人识别号";
    r.合计金额 = "500.00";
    for (int n = 0; n < 5; ++n) r.明细数据 += "项目" + QString::number(n) + ",100.00,备注|";
  }
  const auto receipts = receipts::批量打印票据("10000004 通用", batch);
  const QString out = QDir(dir.path()).filePath("打印文件.xlsx");
  for (auto _ : state)
    if (!receipts::写打印文件(templ, out, receipts)) state.SkipWithError("print file not written");
  state.counters["goal_seconds"] = 2;
}
BENCHMARK(BM_PrintFileBatch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
