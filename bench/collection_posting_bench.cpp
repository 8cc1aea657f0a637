// Recording a collection of 200 receivable rows (two receipt lines of 100
// rows each) on a free receipt number, in a receivable table of 1,000,000
// rows, against a bare batch of the same statements in one transaction:
// the receipt taken only while its number is free, its key read back, the
// lines inserted and each row marked only while it is open.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "bench/posted_lines.h"
#include "collection/posting.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

namespace {

// One million rows at 200 a contract make 5,000 contracts, HT0 to HT4999. Each iteration uses up
// one contract and one number, so the contracts run out before the 20,000 numbers.
constexpr int kRows = 1000000, kPerCollection = 200, kNumbers = 20000;

struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    // Counting from 0 to kRows - 1 gives exactly kRows rows. Row 250 falls to contract 250 / 200 =
    // HT1 with item (250 / 100) % 2 + 1 = '01', so the rows of each contract are 100 of item 01,
    // then 100 of item 02.
    db.exec(QString("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'HT' || (i / %2), '0' || ((i / 100) % 2 + 1), '202601', 100 + i % 7 FROM n")
                .arg(kRows - 1)
                .arg(kPerCollection));
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '03')");
    // The padded width of 8 has to agree with the number collectionOf writes, or the posting finds
    // no such receipt.
    db.exec(QString("INSERT INTO 票据 (入库单编号, 票据编号) "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'B1', %2 FROM n")
                .arg(kNumbers)
                .arg(benchPaddedNumber(db.engine(), "i", 8)));
    tx.commit();
    benchAnalyze(db);
  }
};

Data& data() {
  // Built on the first call, which both benchmarks make before their timed loop, and then shared,
  // so what one benchmark posts stays posted for the other.
  static Data d;
  return d;
}

// The collection number i: contract HT<i>'s 200 rows on number i + 1.
collection::收款记录 collectionOf(const Database& db, int i) {
  collection::收款记录 c;
  c.部门编号 = "D01";
  c.收款日期 = QDate(2026, 2, 10);
  c.开票日期 = c.收款日期;
  c.收款方式 = "现金";
  c.当前姓名 = "张明";
  c.入库单编号 = "B1";
  // Number i + 1 because the seeded numbers start at 1: i = 0 gives 00000001.
  c.票据编号 = QString("%1").arg(i + 1, 8, 10, QChar('0'));
  c.付款人 = collection::付款人种类::合同;
  c.付款人ID = QString("HT%1").arg(i);
  Query q = db.query("SELECT ZJ_ID, ZJ_JE, ZJ_LX FROM WYZJ WHERE 合同编号 = ? ORDER BY ZJ_ID", {c.付款人ID});
  collection::过账开票行 lines[2];
  while (q.next()) {
    // Item 01 goes to the first line and any other to the second, which splits the seeded rows 100
    // and 100.
    collection::过账开票行& l = lines[q.text(2) == "01" ? 0 : 1];
    l.应收.push_back({q.integer("ZJ_ID"), q.money("ZJ_JE")});
  }
  for (collection::过账开票行& l : lines) {
    l.项目 = "租金";
    l.日常 = true;
    benchAddPostedLine(c, l);
  }
  return c;
}

// Shared by both benchmarks and never reset: a posted number is no longer free and its rows no
// longer open, so no collection can be posted twice.
int next = 0;

void BM_PostCollection(benchmark::State& state) {
  const Database& db = data().t.db();
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Built while the timer is paused, so that reading the 200 rows is not counted as posting.
    const collection::收款记录 c = collectionOf(db, next++);
    state.ResumeTiming();
    const collection::过账结果 r = collection::记录收款(db, c, Clock::now());
    if (r.状态 != collection::过账状态::已记录) state.SkipWithError(r.消息.toStdString().c_str());
    rows += r.应收行数;
  }
  // 200 iterations have to mark 200 × 200 = 40,000 rows; a row left unmarked shows here.
  if (rows != qint64(state.iterations()) * kPerCollection) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
// The fixed count bounds what is used up: one run of both benchmarks takes 400 of the 5,000
// contracts.
BENCHMARK(BM_PostCollection)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PostCollection_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const collection::收款记录 c = collectionOf(db, next++);
    state.ResumeTiming();
    Transaction tx(db);
    // The two IS NULL tests take the number and check it in one statement: a number already issued
    // or voided changes 0 rows instead of 1.
    const int taken = db.exec(
        "UPDATE 票据 SET 开票部门编号 = ?, 合同编号 = ?, 开票日期 = ?, 付款人 = ?, 开票人 = ?, 税号 = ?, 地址 = ?, "
        "账号 = ?, 备注 = ?, 无需打印票据 = 1, 金额 = ?, 税额 = ?, 收款日期 = ?, 预开 = 0, 收款人 = ?, 收款方式 = ? "
        "WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
        {c.部门编号, c.付款人ID, QVariant(c.开票日期), c.付款人名称, c.开票人, c.税号, c.地址, c.账号, c.备注,
         c.金额.toVariant(), c.税额.toVariant(), QVariant(c.收款日期), c.收款人, c.收款方式, c.入库单编号, c.票据编号});
    if (taken != 1) state.SkipWithError("the number was not free");
    // The UPDATE gives back only a row count, so the key that the lines store as 票据ID is read by
    // the same pair of numbers.
    const qint64 receiptId =
        db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.入库单编号, c.票据编号}).toLongLong();
    for (const auto& l : c.行) {
      db.exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
              "不含税单价, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {c.票据编号, c.入库单编号, receiptId, l.项目, l.摘要, l.单位, l.数量->toVariant(), QVariant(), l.金额->toVariant(),
               l.税率.toVariant(), l.税额.toVariant(), 0, l.不含税金额.toVariant(), l.科目代号, l.收费项目代号, l.应税科目, 0});
      // One amount for each receivable row, in the order of l.应收, since the loop below pairs the
      // two by index.
      const std::vector<Money> incomes = [&] {
        std::vector<Money> a;
        for (const auto& r : l.应收) a.push_back(r.金额);
        return collection::税额分摊New(l.税额, l.税率, a);
      }();
      for (size_t i = 0; i < l.应收.size(); ++i)
        rows += db.exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式 = ?, 收款人 = ?, 发票号码 = ?, 票据入库单编号 = ?, "
                        "updatedate = ?, 收入 = ? WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND ZJ_JZRQ IS NULL "
                        "AND ZJ_TZRQ IS NULL AND 发票号码 IS NULL",
                        {QVariant(c.收款日期), c.收款方式, c.当前姓名, c.票据编号, c.入库单编号,
                         QVariant(Clock::now()), incomes[i].toVariant(), l.应收[i].ZJ_ID});
    }
    // One commit for the receipt, both lines and all 200 rows.
    tx.commit();
  }
  if (rows != qint64(state.iterations()) * kPerCollection) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_PostCollection_Baseline)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
