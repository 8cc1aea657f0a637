// Receivable generation for 1,000 contracts of 36 monthly rows each against
// its physical limit: the same rows, computed beforehand, written into the
// same indexed table by INSERT … SELECT, in one transaction or (as the
// charge-standard window runs it) one per segment.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "billing/receivable_generation.h"
#include "toolkit/db/bulk_insert.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kContracts = 1000, kMonths = 36;

struct Segments {
  TestDatabase t;
  std::vector<qint64> ids;
  Segments() {
    Database& db = t.db();
    Transaction tx(db);
    for (int i = 0; i < kContracts; ++i)
      ids.push_back(db.insert(
          "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
          "按面积, 按抄见数, 单价, 固定金额, 说明, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立) VALUES "
          "(?, '01', '租金', '2024-01-01 00:00:00', '2026-12-31 00:00:00', 0, 0, 0, 0, 0, 5000, '租金', 1, 1, 10, 1, 0)",
          {QString("HT%1").arg(i, 5, 10, QChar('0'))}, "ID"));
    tx.commit();
  }
  // Empties WYZJ before each run. On PostgreSQL by TRUNCATE: after a
  // DELETE the table keeps every deleted row until vacuum comes round, and
  // run after run the heap and its indexes swell with them, so that each
  // run (function and floor alike) would find a table of another size.
  void clear() { t.db().exec(t.db().engine() == Engine::Postgres ? "TRUNCATE WYZJ" : "DELETE FROM WYZJ"); }
};

Segments& data() {
  static Segments s;
  return s;
}

// Generates every segment; with `commitEach` each in a transaction of its own
// as one click of the window does, otherwise all in one by the batch
// generation.
void generate(benchmark::State& state, bool commitEach) {
  Segments& s = data();
  std::vector<std::pair<qint64, Money>> all;
  for (qint64 id : s.ids) all.emplace_back(id, Money());
  for (auto _ : state) {
    state.PauseTiming();
    s.clear();
    state.ResumeTiming();
    qint64 rows = 0;
    if (commitEach) {
      for (qint64 id : s.ids) rows += qint64(billing::生成应收帐(s.t.db(), id, Money(), 2).行.size());
    } else {
      for (const billing::生成结果& r : billing::批量生成应收帐(s.t.db(), all, 2)) rows += qint64(r.行.size());
    }
    if (rows != qint64(kContracts) * kMonths) state.SkipWithError("wrong number of rows");
  }
  state.counters["rows"] = double(kContracts) * kMonths;
  state.counters["goal_ratio"] = 2;
}

// The rows of every segment as the generator writes them, computed once.
const std::vector<std::vector<QVariantList>>& precomputed() {
  static const std::vector<std::vector<QVariantList>> all = [] {
    Segments& s = data();
    std::vector<std::vector<QVariantList>> out;
    for (qint64 id : s.ids) {
      const billing::收费时段 seg = *billing::读取收费时段(s.t.db(), id);
      std::vector<QVariantList>& rows = out.emplace_back();
      for (const billing::应收行& r : billing::时段应收行(seg, Money(), 2))
        rows.push_back({seg.ID, seg.收费项目代号, seg.合同编号, r.收费年月, r.区间.起, seg.账期, seg.滞纳金费率,
                        r.区间.计费天数, r.单价->toVariant(), r.金额->toVariant(), r.日期范围, r.费用说明});
    }
    return out;
  }();
  return all;
}

const QStringList kColumns = {"收费时段ID", "ZJ_LX", "合同编号", "ZJ_CNY", "日期", "帐期", "收滞纳金费率",
                              "实耗数", "单价", "ZJ_JE", "日期范围", "费用说明"};

// The rows of every segment, computed once, in a table of their own beside
// WYZJ (indexed by segment), so that the floor reads them in the database.
void stageRows() {
  static const bool staged = [] {
    const Database& db = data().t.db();
    std::vector<QVariantList> flat;
    for (const auto& rows : precomputed()) flat.insert(flat.end(), rows.begin(), rows.end());
    Transaction tx(db);
    db.exec("CREATE TABLE bench_rows AS SELECT " + kColumns.join(", ") + " FROM WYZJ WHERE 1 = 0");
    db.exec("CREATE INDEX bench_rows_segment ON bench_rows (收费时段ID)");
    insertRows(db, "bench_rows", kColumns, flat);
    tx.commit();
    if (db.scalar("SELECT COUNT(*) FROM bench_rows").toLongLong() != qint64(kContracts) * kMonths)
      qFatal("wrong number of staged rows");
    return true;
  }();
  (void)staged;
}

// The floor: the same rows written into the same indexed table by INSERT …
// SELECT, all in one transaction, or one transaction and one statement per
// segment.
void insertPrecomputed(benchmark::State& state, bool commitEach) {
  Segments& s = data();
  stageRows();
  const QString insert = "INSERT INTO WYZJ (" + kColumns.join(", ") + ") SELECT " + kColumns.join(", ") + " FROM bench_rows";
  for (auto _ : state) {
    state.PauseTiming();
    s.clear();
    state.ResumeTiming();
    const Database& db = s.t.db();
    qint64 rows = 0;
    if (commitEach) {
      for (qint64 id : s.ids) {
        Transaction tx(db);
        rows += db.exec(insert + " WHERE 收费时段ID = ?", {id});
        tx.commit();
      }
    } else {
      Transaction tx(db);
      rows = db.exec(insert);
      tx.commit();
    }
    if (rows != qint64(kContracts) * kMonths) state.SkipWithError("wrong number of rows");
  }
  state.counters["rows"] = double(kContracts) * kMonths;
  state.counters["goal_ratio"] = 2;
}

void BM_ReceivableGeneration(benchmark::State& state) { generate(state, false); }
BENCHMARK(BM_ReceivableGeneration)->Unit(benchmark::kMillisecond);

void BM_ReceivableGeneration_Baseline(benchmark::State& state) { insertPrecomputed(state, false); }
BENCHMARK(BM_ReceivableGeneration_Baseline)->Unit(benchmark::kMillisecond);

// With a durable commit per segment, as the window does it.
void BM_ReceivableGenerationCommitEach(benchmark::State& state) { generate(state, true); }
BENCHMARK(BM_ReceivableGenerationCommitEach)->Unit(benchmark::kMillisecond);

void BM_ReceivableGenerationCommitEach_Baseline(benchmark::State& state) { insertPrecomputed(state, true); }
BENCHMARK(BM_ReceivableGenerationCommitEach_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
