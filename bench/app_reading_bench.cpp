// The app readings' heavy paths against their physical limit in the same run,
// on an office with 3,000 tenant bindings, 36 months of stored readings and
// 3,000 app readings of the month: the analysis with its checks against a
// bare SELECT of the app rows joined with the stored readings of the twelve
// months before, and the import of every row (written and stamped in one
// transaction) against bare INSERTs of the same month rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "energy/app_reading_analysis.h"
#include "tests/support/test_database.h"

namespace {

using namespace energy;

constexpr int kBindings = 3000, kMonths = 36, kBuildings = 10;
const QString kMonth = "202503";

struct Data {
  TestDatabase t;
  抄见分析选择 sel;
  std::vector<抄见导入行> rows;  // the whole grid, confirmed
  Data() {
    Database& db = t.db();
    sel.管理处 = "T";
    sel.年月 = kMonth;
    sel.表具种类 = "电表";
    {
      Transaction tx(db);
      db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('04', '电费')");
      db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0002', '商铺用电', 1, 2, '电表')");
      db.exec("INSERT INTO 能耗差异率设置 (管理处ID, 表具种类, 差异率) VALUES ('T', '电表', 20)");
      for (int b = 0; b < kBuildings; ++b) {
        const qint64 id = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('T', ?, '晴廊路')",
                                    {QString("B%1").arg(b)}, "L_ID");
        sel.楼栋.emplace_back(id, QString("晴廊路B%1").arg(b));
      }
      for (int i = 0; i < kBindings; ++i) {
        const QString no = QString("M%1").arg(i, 5, 10, QChar('0'));
        const QString contract = QString("HT%1").arg(i, 5, 10, QChar('0'));
        db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 倍率) VALUES (?, 'T', '电表', '0002', 1)", {no});
        const qint64 unit =
            db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {sel.楼栋[size_t(i % kBuildings)].first, no}, "S_ID");
        const qint64 c = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {contract, "客户" + no}, "ID");
        db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {c, unit});
        const qint64 binding = db.insert(
            "INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 表具属性编号, 项目ID, 起始年月, 倍率, 固定单价) "
            "VALUES (?, ?, ?, '电表', '0002', '04', '202001', 1, 1.2)",
            {unit, contract, no}, "设置ID");
        int reading = 1000;
        for (int m = kMonths; m >= 1; --m) {
          const int use = 40 + (i + m) % 20;
          db.exec("INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, "
                  "耗量, 倍率, 单价, 应收, 单据生成, 收费项目) VALUES (?, ?, 'T', ?, '电表', ?, ?, ?, ?, 1, 1.2, ?, 1, '04')",
                  {contract, binding, 移月(kMonth, m), no, reading, reading + use, use, use * 1.2});
          reading += use;
        }
        db.exec("INSERT INTO 能耗APP抄见数 (管理处ID, 表具种类, 表具编号, 抄表日期, 抄见数, 抄表人) VALUES ('T', '电表', ?, "
                "'2025-03-20 09:00:00', ?, '抄表员')",
                {no, QString::number(reading + 45) + ".25"});
      }
      tx.commit();
    }
    benchAnalyze(db);
    for (const 抄见分析行& r : 租户表抄见数分析(db, sel)) rows.push_back({r.记录, r.标记.耗量正常, true});
  }
  void reset() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("DELETE FROM 单元抄表信息 WHERE 年月 = ?", {kMonth});
    db.exec("UPDATE 能耗APP抄见数 SET 核对日期 = NULL, 核对人 = NULL");
    tx.commit();
  }
};

Data& data() {
  static Data d;
  return d;
}

void BM_AppReadingAnalysis(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    const auto rows = 租户表抄见数分析(d.t.db(), d.sel);
    if (rows.size() != size_t(kBindings)) state.SkipWithError("wrong number of rows");
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_AppReadingAnalysis)->Unit(benchmark::kMillisecond);

// The month's app rows with the stored readings of the twelve months before,
// each meter's read through its (表具编号, 年月) index in both states of the
// statistics (the office's index would read every meter's months per meter).
void BM_AppReadingAnalysis_Baseline(benchmark::State& state) {
  Data& d = data();
  const Dialect& dialect = d.t.db().dialect();
  for (auto _ : state) {
    Query q = d.t.db().query(
        "SELECT p.ID, p.表具编号, p.抄表日期, p.抄见数, p.图片, r.设置ID, r.年月, r.本月抄见数, r.耗量 FROM 能耗APP抄见数 p "
        "JOIN 单元抄表信息 r ON " + dialect.noIndex("r.管理处") + " = p.管理处ID AND " + dialect.noIndex("r.表具种类") +
            " = p.表具种类 AND r.表具编号 = p.表具编号 "
            "WHERE p.管理处ID = 'T' AND p.表具种类 = '电表' AND p.核对日期 IS NULL AND r.年月 >= ? AND r.年月 < ?",
        {移月(kMonth, 12), kMonth});
    int n = 0;
    while (q.next()) {
      for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
      ++n;
    }
    if (n != kBindings * 12) state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_AppReadingAnalysis_Baseline)->Unit(benchmark::kMillisecond);

void BM_AppReadingImport(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    const 抄见导入结果 r = 导入APP抄见数(d.t.db(), d.rows, true, "张明");
    if (!r.成功 || r.写入 != kBindings) state.SkipWithError("import failed");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_AppReadingImport)->Unit(benchmark::kMillisecond);

// The same month rows inserted one by one in one transaction.
void BM_AppReadingImport_Baseline(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    const Database& db = d.t.db();
    Transaction tx(db);
    for (const 抄见导入行& row : d.rows) {
      const 抄见数导入信息& x = row.记录;
      db.exec("INSERT INTO 单元抄表信息 (年月, 管理处, 表具种类, 表具编号, 合同编号, 设置ID, 上月抄见数, 本月抄见数, 抄表日期, "
              "耗量, 倍率, 单价, 收费项目, 抄表人) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {x.年月, x.管理处, x.表具种类, x.表具编号, x.合同编号, x.设置ID, x.上月抄见数->toPlainString(),
               x.抄见数->toPlainString(), x.抄表日期, x.耗量.toPlainString(), x.倍率.toPlainString(),
               x.单价.toPlainString(), x.项目ID, x.抄表人});
    }
    tx.commit();
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_AppReadingImport_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
