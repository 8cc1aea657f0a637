// Custom receipts against their physical limits in the same run: recording a
// self-numbered receipt of three lines under a category code that already
// holds 20,000 receipts (the next serial taken in the transaction), against
// the bare statements taking the next serial of a book and inserting the
// same row and lines (goal: at most twice as long);
// and drawing a receipt page of 60 elements (goal: well under a millisecond).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "receipts/receipt_recording.h"
#include "tests/support/test_database.h"
#include "toolkit/print/recording_canvas.h"

using namespace receipts;

namespace {

constexpr int kExisting = 20000;

struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票日期) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QString::number(kExisting) + ") SELECT 'ZS', " + benchPaddedNumber(db.engine(), "i", 8) + ", i, " +
            benchDateTime(db.engine(), "'2026-01-05 00:00:00'") + " FROM n");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "SELECT 'QT', " + benchPaddedNumber(db.engine(), "i", 8) + ", i FROM n");
    tx.commit();
    benchAnalyze(db);
  }
};

Data& data() {
  static Data d;
  return d;
}

票据记录 receipt() {
  票据记录 r;
  r.编号字 = "ZS";
  r.部门编号 = "D01";
  r.当前姓名 = "王出纳";
  r.头.金额 = Money::fromInt(1500);
  r.头.开票日期 = r.头.收款日期 = QDate(2026, 3, 5);
  r.付款人框 = "星河咖啡";
  for (int i = 0; i < 3; ++i)
    r.行.push_back({"物业费", "202601-202603", "月", Money::fromInt(3), Money::fromInt(100), Money::fromInt(500),
                    Money::parseOrZero("0.06"), Money::parseOrZero("28.30"), "5001", "物业服务", "01", 0});
  return r;
}

void BM_RecordSelfNumbered(benchmark::State& state) {
  const Database& db = data().t.db();
  const 票据记录 r = receipt();
  for (auto _ : state) {
    const 记录结果 done = 记录票据(db, r);
    if (done.状态 != 记录状态::已记录) state.SkipWithError("not recorded");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_RecordSelfNumbered)->Unit(benchmark::kMicrosecond);

// The floor: in one transaction the book's next serial read, then the same
// row and lines inserted under it.
void BM_RecordSelfNumbered_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  const 票据记录 r = receipt();
  for (auto _ : state) {
    Transaction tx(db);
    const qint64 n = dbvalue::integer(db.scalar("SELECT MAX(流水号) FROM 票据 WHERE 入库单编号 = 'BARE'")) + 1;
    const qint64 id = db.insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 金额, 税额, 开票人, 收款人, 流水号, "
        "收款方式, 付款人) VALUES ('BARE', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {QString::number(n), r.部门编号, QVariant(r.头.开票日期), QVariant(r.头.收款日期), r.头.金额.toVariant(),
         r.头.税额.toVariant(), r.当前姓名, r.当前姓名, n, r.头.收款方式, *r.付款人框});
    for (const 开票数据信息& l : r.行)
      db.exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
              "科目代号, 收费项目代号, 应税科目, 非日常) VALUES (?, 'BARE', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {QString::number(n), id, l.项目, l.摘要, l.单位, l.数量.toVariant(), l.单价.toVariant(),
               l.金额.toVariant(), l.税率.toVariant(), l.税额.toVariant(), l.科目代号, l.收费项目代号, l.应税科目,
               l.非日常});
    tx.commit();
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_RecordSelfNumbered_Baseline)->Unit(benchmark::kMicrosecond);

void BM_DrawPage(benchmark::State& state) {
  票据格式 f;
  f.宽 = 210;
  f.高 = 140;
  for (int i = 0; i < 10; ++i) f.线.push_back({0, 10, 30.0 + 8 * i, 200, 30.0 + 8 * i, 1});
  for (int i = 0; i < 7; ++i) {
    for (const char* name : {"项目", "摘要", "税率", "税额", "金额"})
      f.内容.push_back({0, name, 12.0 + 30 * (i % 5), 40.0 + 8 * i, 28, i + 1, "宋体", 9, false});
  }
  for (const char* name : {"付款人", "票据编号", "大写", "合计金额", "开票日期"})
    f.内容.push_back({0, name, 30, 100, 60, 1, "宋体", 9, false});
  票据页 page = 生成票据页(f);
  前台收款数据 d;
  d.收款日期 = QDate(2026, 3, 5);
  for (int i = 0; i < 7; ++i)
    d.行.push_back({{"物业费", "202601,202602,202603,202605", "月", "3", "100", "300", "0.06", "16.98"}, true});
  装载前台收款数据(page, d);
  for (auto _ : state) {
    RecordingCanvas c;
    打印票据页(c, page);
    benchmark::DoNotOptimize(c.items().size());
  }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QGuiApplication>(argc, argv); }
