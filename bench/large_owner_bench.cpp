// A lessee company with 40 lease contracts of 48 open months each in a
// receivable table of 1,000,000 rows (QL_BENCH_ESTATE=N: N × as many, the
// company's rows the same): listing its 1,920 open rows of one item,
// and posting them on one receipt, against one bare SELECT of the same rows
// with their lessee's texts and a bare batch UPDATE of them in one
// transaction.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "collection/large_owner.h"
#include "tests/support/test_database.h"

namespace {

// The company's rows number 40 × 48 = 1,920, the count that each benchmark below checks before its
// figure stands.
constexpr int kContracts = 40, kMonths = 48;

// One database serves all the benchmarks here. The list benchmarks only read it; the posting ones
// change it and must call reopen() before each pass and once at the end.
struct Data {
  TestDatabase t;
  QStringList contracts;
  Data() {
    Database& db = t.db();
    StatementTimeoutLift lift(db);  // millions of rows in one statement
    Transaction tx(db);
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '6002')");
    const qint64 building =
        db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'A', '晴廊路88号')", {}, "L_ID");
    // Each contract gets one unit of its own, all in the single building, so office 01 reaches
    // every contract through unit and building.
    for (int c = 0; c < kContracts; ++c) {
      const QString no = QString("HTL%1").arg(c, 2, 10, QChar('0'));
      contracts << no;
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, QString::number(c)}, "S_ID");
      // An end date for the approval flow, 流转通过 = 1 and no 合同中止日期 are what the baseline's contract
      // filter asks for; a contract lacking one of them would drop its 48 rows.
      const qint64 id = db.insert(
          "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 合同类型, 流转结束日期, 流转通过) "
          "VALUES (?, '星河集团', ?, '01', '2024-01-01 00:00:00', 1)",
          {no, QString::number(c)}, "ID");
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
      // Months run from 202501 to 202812, with amounts differing by month and contract: contract 3
      // in month 2 owes 1000 + 14 + 3 = 1017 for 202503.
      for (int m = 0; m < kMonths; ++m)
        db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '02', ?, ?)",
                {no, QDate(2025, 1, 1).addMonths(m).toString("yyyyMM"), QString::number(1000 + m * 7 + c)});
    }
    // Filler brings the table up to its size. The recursion includes its bound, hence the last -
    // 1: at scale 1 it counts 0 to 998,079, which is 998,080 rows beside the 1,920. Integer
    // division gives each 'HT' number up to 48 rows, half of them of item 02; none of these
    // numbers is in 合同信息 or matches 'HTL%'.
    db.exec(QString("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'HT' || (i / 48), '0' || (i % 2 + 1), '202601', 100 + i % 7 FROM n")
                .arg(qint64(1000000) * benchEstateScale() - kContracts * kMonths - 1));
    // This batch and its single receipt are the ones the posting names as B1 and 00000001.
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '03')");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '00000001')");
    tx.commit();
    // Statistics are gathered after the commit, when all the rows are in place.
    benchAnalyze(db);
  }
  // Office 01, lessees and item 02: the baseline spells the same choice as its two parameters and
  // the test for 租赁合同.
  collection::大业主清单条件 condition() const {
    collection::大业主清单条件 k;
    k.管理处 = "01";
    k.类型 = collection::大业主类型::租赁户;
    k.收费项目 = "02";
    return k;
  }
  // Undoes a posting: adjustment rows go, the company's rows lose their payment columns, and the
  // receipt and its invoice lines are cleared. Rows left paid would no longer pass the open-row
  // test, so the next list would come up short.
  void reopen() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("DELETE FROM WYZJ WHERE 备注 = ?", {QString(collection::大业主调整备注)});
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL, 收款方式 = NULL, "
            "收款人 = NULL WHERE 合同编号 LIKE 'HTL%'");
    db.exec("UPDATE 票据 SET 开票日期 = NULL, 付款人 = NULL");
    db.exec("DELETE FROM 票据开票数据");
    tx.commit();
  }
};

// Built on first call, which each benchmark makes ahead of its timed loop, so the million inserts
// are never measured.
Data& data() {
  static Data d;
  return d;
}

void BM_LargeOwnerList(benchmark::State& state) {
  Data& d = data();
  size_t rows = 0;
  // The check expects all 48 months, those after 202612 included. It follows the loop and so adds
  // nothing to the time.
  for (auto _ : state) rows = collection::大业主应收清单(d.t.db(), d.condition(), "202612").size();
  if (rows != size_t(kContracts * kMonths)) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_LargeOwnerList)->Unit(benchmark::kMillisecond);

// The same rows in the same order, with their lessee's name, location and
// first building address, in one statement; every value read. The rows are
// reached through the payers' contracts: the unpaid test is spelt past the
// ZJ_SKRQ index, which without statistics would lead through every unpaid
// row of the table.
void BM_LargeOwnerList_Baseline(benchmark::State& state) {
  Data& d = data();
  const Database& db = d.t.db();
  // Each part is wrapped in COALESCE because joining a NULL with || gives NULL in standard SQL,
  // and the contracts' buildings here fill only 地址1.
  QStringList address;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
    address << QString("COALESCE(l.%1, '')").arg(c);
  // Grouping by contract number leaves one payer row per contract, so a contract with several
  // units could not multiply its receivable rows.
  const QString sql =
      "SELECT w.ZJ_CNY, w.ZJ_Je, w.ZJ_ID, w.合同编号, w.FWXZ_DH, w.ZH_ID, p.名称, p.座落, p.地址 FROM WYZJ w "
      "JOIN (SELECT c.合同编号, MIN(c.对方单位) AS 名称, MIN(c.座落) AS 座落, MIN(" +
      db.dialect().concat(address) +
      ") AS 地址 FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 r ON u.单元ID = r.S_ID "
      "JOIN 楼表 l ON r.L_ID = l.L_ID JOIN 合同类型 t ON c.合同类型 = t.合同类型编号 WHERE l.管理处 = ? "
      "AND t.合同类型 = '租赁合同' AND c.合同中止日期 IS NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 "
      "GROUP BY c.合同编号) p ON p.合同编号 = w.合同编号 WHERE w.ZJ_LX = ? AND " +
      db.dialect().noIndex("w.ZJ_SKRQ") +
      " IS NULL "
      "AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL AND w.发票号码 IS NULL ORDER BY p.地址, p.座落, w.ZJ_CNY, w.ZJ_ID";
  const QVariantList params{"01", "02"};
  // Sums the amounts only when given a total; the timed passes hand in nullptr and pay for reading
  // alone.
  const auto run = [&](Money* total) {
    size_t rows = 0;
    Query q = db.query(sql, params);
    while (q.next()) {
      for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
      if (total) *total += Money::fromVariant(q.value(1));
      ++rows;
    }
    return rows;
  };
  // Before timing, the statement must add up to the same money as the list. From the amounts above
  // that is 1,920,000 + 315,840 + 37,440 = 2,273,280, so a filter that picked other rows would
  // show even if their count agreed.
  Money expected, total;
  for (const auto& r : collection::大业主应收清单(db, d.condition(), "202612")) expected += r.金额;
  run(&total);
  if (total != expected) state.SkipWithError("the baseline's total differs from the list's");
  size_t rows = 0;
  for (auto _ : state) rows = run(nullptr);
  if (rows != size_t(kContracts * kMonths)) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_LargeOwnerList_Baseline)->Unit(benchmark::kMillisecond);

void BM_LargeOwnerPosting(benchmark::State& state) {
  Data& d = data();
  int rows = 0;
  for (auto _ : state) {
    // Reopening, listing and matching stay outside the clock; only the call to 大业主收款过账 is
    // measured.
    state.PauseTiming();
    d.reopen();
    const auto list = collection::大业主应收清单(d.t.db(), d.condition(), "202612");
    Money total;
    for (const auto& r : list) total += r.金额;
    const Money rate = Money::parseOrZero("0.06");
    // The total handed over is the sum of the list just read, so the amount collected and the rows
    // agree.
    const collection::匹配结果 m =
        collection::匹配应收(list, collection::不符处理方式::按清单金额, total, collection::含税额(total, rate), rate);
    collection::大业主收款记录 c;
    c.部门编号 = "D01";
    c.管理处 = "01";
    c.收款日期 = QDate(2026, 2, 10);
    c.开票日期 = c.收款日期;
    c.收款方式 = "转账";
    c.当前姓名 = "张明";
    c.入库单编号 = "B1";
    c.票据编号 = "00000001";
    c.付款人 = "星河集团";
    c.金额 = total;
    c.应收 = m.行;
    state.ResumeTiming();
    const collection::过账结果 r = collection::大业主收款过账(d.t.db(), c, QDate(2026, 2, 10));
    // SkipWithError does not leave the loop body, so the line after it still runs; the loop ends
    // at its next test.
    if (r.状态 != collection::过账状态::已记录) state.SkipWithError(r.消息.toStdString().c_str());
    rows = r.应收行数;
  }
  // The rows are open again for the benchmarks that follow (the other state
  // of the statistics, the next repetition of the list).
  d.reopen();
  if (rows != kContracts * kMonths) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
// A fixed count keeps the library from choosing the number of passes by the timed part alone,
// since each pass also carries an untimed reopen and list.
BENCHMARK(BM_LargeOwnerPosting)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LargeOwnerPosting_Baseline(benchmark::State& state) {
  Data& d = data();
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.reopen();
    // The keys are collected before the clock starts, so the timed part is just one UPDATE per key
    // and the commit.
    std::vector<qint64> ids;
    Query q = d.t.db().query("SELECT ZJ_ID FROM WYZJ WHERE 合同编号 LIKE 'HTL%' ORDER BY ZJ_ID");
    while (q.next()) ids.push_back(q.integer("ZJ_ID"));
    state.ResumeTiming();
    // Starts again on each pass; otherwise five passes would add up to 9,600 and fail the check.
    rows = 0;
    Transaction tx(d.t.db());
    for (qint64 id : ids)
      rows += d.t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式 = ?, 收款人 = ?, 发票号码 = ?, 票据入库单编号 = ?, "
                            "updatedate = ?, 收入 = ? WHERE ZJ_ID = ?",
                            {QVariant(QDate(2026, 2, 10)), "转账", "张明", "00000001", "B1", QVariant(QDate(2026, 2, 10)),
                             "900", id});
    tx.commit();
  }
  d.reopen();
  if (rows != kContracts * kMonths) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_LargeOwnerPosting_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
