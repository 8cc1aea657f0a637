// The batch receipt print-file export: the department's receipt books with
// their free counts (200 books of 1,000 numbers among 20 departments' books)
// against the bare grouped count of the same books, and a batch of 1,000
// receipts of five lines written into the template's print file against the
// bare read of the template's sheet and a bare workbook holding the same
// cells.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "receipts/print_file_export.h"
#include "tests/support/test_database.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"

namespace {

constexpr int kBooks = 200, kPerBook = 1000, kDepartments = 20;

struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    StatementTimeoutLift lift(db);  // four million numbers
    Transaction tx(db);
    const auto upTo = [](int last) {
      return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(last) + ") ";
    };
    const int total = kBooks * kDepartments;
    const Engine e = db.engine();
    const auto pad = [e](const QString& expr, int width) { return benchPaddedNumber(e, expr, width); };
    // Department Dk holds the books with i / 200 == k; every third number is issued or voided.
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) " + upTo(total - 1) + "SELECT 'B' || " + pad("i", 5) +
            ", 'DS' FROM n");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) " + upTo(total - 1) + "SELECT 'L' || " +
            pad("i", 5) + ", 'D' || " + pad("i / " + QString::number(kBooks), 2) + " FROM n");
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) SELECT 'L' || substr(入库单编号, 2), 入库单编号 FROM 票据入库单");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期) " + upTo(total * kPerBook - 1) + "SELECT 'B' || " +
            pad("i / " + QString::number(kPerBook), 5) + ", " + pad("i % " + QString::number(kPerBook), 8) +
            ", CASE WHEN i % 3 = 1 THEN " + benchDateTime(e, "'2026-03-01 00:00:00'") + " END, CASE WHEN i % 3 = 2 THEN " +
            benchDateTime(e, "'2026-03-02 00:00:00'") + " END FROM n");
    tx.commit();
    benchAnalyze(db);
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

// The template of the print file and a batch of 1,000 receipts of five lines.
struct Batch {
  QTemporaryDir dir;
  QString templ;
  std::vector<receipts::打印票据> receipts;
  Batch() {
    office::WorkbookWriter w;
    const int s = w.addSheet("GDDSFP");
    for (int c = 0; c < 13; ++c) w.setText(s, 0, c, "列" + QString::number(c));
    templ = QDir(dir.path()).filePath("模板.xlsx");
    if (!w.save(templ)) qFatal("template not written");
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
    receipts = receipts::批量打印票据("10000004 通用", batch);
  }
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

Batch& batch() {
  static Batch b;
  return b;
}

void BM_PrintFileBatch(benchmark::State& state) {
  const Batch& b = batch();
  const QString out = b.path("打印文件.xlsx");
  for (auto _ : state)
    if (!receipts::写打印文件(b.templ, out, b.receipts)) state.SkipWithError("print file not written");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_PrintFileBatch)->Unit(benchmark::kMillisecond);

// The template's sheet read, and a workbook of that one sheet written with
// the template's first row and the receipts' rows below it.
bool barePrintFile(const Batch& b, const QString& out) {
  office::SheetReader reader;
  if (!reader.open(b.templ)) return false;
  const office::ReadSheet* sheet = reader.sheet("GDDSFP");
  if (!sheet) return false;
  office::WorkbookWriter w;
  const int s = w.addSheet("GDDSFP");
  for (const auto& [at, cell] : sheet->cells)
    if (at.first == 0) w.setText(s, 0, at.second, cell.text, cell.style);
  const office::CellStyle text = office::CellStyle::format("@");
  // A batch gives the mobile and certificate columns the text format only
  // when one of its receipts keeps its number as text.
  bool asText = false;
  for (const receipts::打印票据& r : b.receipts) asText = asText || r.号码为文本;
  int row = 1;
  for (const receipts::打印票据& r : b.receipts) {
    w.setNumber(s, row, 0, r.序号);
    for (int c = 0; c < 9; ++c)
      w.setText(s, row, c + 1, r.栏[size_t(c)], asText && (c == 3 || c == 6) ? text : office::CellStyle{});
    for (const receipts::明细行& l : r.行) {
      w.setText(s, row, 10, l.开票项目说明);
      w.setText(s, row, 11, l.金额);
      w.setText(s, row, 12, l.备注);
      ++row;
    }
  }
  return w.save(out);
}

// The cells of the print file's sheet, as read back.
std::map<std::pair<int, int>, QString> printFileCells(const QString& path) {
  office::SheetReader reader;
  std::map<std::pair<int, int>, QString> out;
  if (!reader.open(path)) return out;
  if (const office::ReadSheet* sheet = reader.sheet("GDDSFP"))
    for (const auto& [at, cell] : sheet->cells) out[at] = cell.text;
  return out;
}

void BM_PrintFileBatch_Baseline(benchmark::State& state) {
  const Batch& b = batch();
  const QString out = b.path("裸写.xlsx"), made = b.path("对照.xlsx");
  if (!receipts::写打印文件(b.templ, made, b.receipts) || !barePrintFile(b, out) ||
      printFileCells(made) != printFileCells(out) || printFileCells(out).rbegin()->first.first != 5000) {
    state.SkipWithError("not the cells of the print file");
    return;
  }
  for (auto _ : state)
    if (!barePrintFile(b, out)) state.SkipWithError("workbook not written");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_PrintFileBatch_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
