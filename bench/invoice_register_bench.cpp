// The invoice register of a department with 2,000 books of 100 numbers in a
// receipt table of 2,000,000 rows (the other rows belong to 18 other
// departments): reading the department's book list, the numbers of one book
// with their states, and the pre-issued list, each against the bare query
// giving the same rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "bench/window_bench.h"
#include "toolkit/db/dialect.h"
#include "invoicing/register.h"
#include "invoicing/register_preissued.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kBooks = 2000, kPerBook = 100, kDepartments = 10;

struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    // Two million receipts take longer than the statement time-out on a
    // busy shared server.
    StatementTimeoutLift lift(db);
    Transaction tx(db);
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('03', '收据', 0, 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('PC', 'PC小票', 0, 0)");
    // Books B00000..B19999: department Dk holds the books with i / 2000 == k.
    const int total = kBooks * kDepartments;
    const auto upTo = [](int last) {
      return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(last) + ") ";
    };
    const auto pad = [&](const QString& expr, int width) { return benchPaddedNumber(db.engine(), expr, width); };
    const auto at = [&](const char* text) { return benchDateTime(db.engine(), QString("'%1'").arg(text)); };
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) " + upTo(total - 1) + "SELECT 'B' || " + pad("i", 5) +
            ", '03' FROM n");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) " + upTo(total - 1) + "SELECT 'L' || " + pad("i", 5) +
            ", 'D' || " + pad("i / " + QString::number(kBooks), 2) + " FROM n");
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) SELECT 'L' || substr(入库单编号, 2), 入库单编号 FROM 票据入库单");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 内换日期) " +
            upTo(total * kPerBook - 1) + "SELECT 'B' || " + pad("i / " + QString::number(kPerBook), 5) + ", " +
            pad("i % " + QString::number(kPerBook), 8) + ", 'D' || " +
            pad("i / " + QString::number(kBooks * kPerBook), 2) + ", CASE WHEN i % 7 = 0 THEN NULL ELSE " +
            at("2026-03-01 00:00:00") + " END, CASE WHEN i % 5 = 0 THEN NULL ELSE " + at("2026-03-01 00:00:00") +
            " END, CASE WHEN i % 11 = 0 THEN " + at("2026-03-02 00:00:00") + " ELSE NULL END FROM n");
    // One line for every uncollected receipt: the pre-issued list joins them.
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额) "
            "SELECT ID, 入库单编号, 票据编号, '物业费', 100, 5.66 FROM 票据 WHERE 收款日期 IS NULL");
    tx.commit();
    benchAnalyze(db);
  }
};

Data& data() {
  static Data d;
  return d;
}

const QString kDept = "D04", kBook = "B09123";

void BM_RegisterBooks(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state) {
    const auto books = invoicing::读取票据簿(db, kDept);
    if (books.size() != kBooks + 1) state.SkipWithError("wrong number of books");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_RegisterBooks)->Unit(benchmark::kMillisecond);

// What the list reads, in the fewest bare statements: the departments
// sharing their books with this one, the books of them all joined to the
// receipt types and the custom formats kept with books, in the list's order,
// then in one statement the department's own custom formats and the two
// types listed after the books.
void BM_RegisterBooks_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  const Dialect& d = db.dialect();
  const QString books =
      "SELECT T.票据类型, T.类别, T.定额, T.面值, T.税控, L.入库单编号 FROM 票据领用记录 R "
      "JOIN 票据领用清单 L ON R.票据领用记录编号 = L.领用记录编号 JOIN 票据入库单 B ON B.入库单编号 = L.入库单编号 "
      "JOIN (SELECT 票据类型代号, 票据类型, 定额, 面值, 税控, 类别 FROM 票据类型 UNION ALL SELECT 编号字, 格式名称, 0, 0, 0, "
      "'自定义' FROM 票据自定义格式 WHERE 票据管理 = 1) T ON B.票据类型编号 = T.票据类型代号 WHERE R.领用部门代号 IN (%1) "
      "ORDER BY " + d.length("T.票据类型") + ", T.票据类型, " + d.length("L.入库单编号") + ", L.入库单编号";
  const QString after =
      "SELECT 0 AS 段, ID, 格式名称, '自定义', 0, 0, 0, 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0 "
      "UNION ALL SELECT CASE WHEN 票据类型 = 'PC小票' THEN 1 ELSE 2 END, ID, 票据类型, 类别, 定额, 面值, 税控, 票据类型 "
      "FROM 票据类型 WHERE 票据类型 IN ('PC小票', '全电发票') ORDER BY 1, 2";
  for (auto _ : state) {
    QVariantList departments{kDept};
    Query shared = db.query("SELECT DISTINCT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?", {kDept});
    while (shared.next())
      if (const QString code = shared.text(0); code != kDept) departments << code;
    QStringList marks;
    for (qsizetype i = 0; i < departments.size(); ++i) marks << QStringLiteral("?");
    qint64 rows = benchDrain(db.query(books.arg(marks.join(", ")), departments));
    rows += benchDrain(db.query(after, {kDept}));
    if (rows != kBooks + 1) state.SkipWithError("wrong number of books");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_RegisterBooks_Baseline)->Unit(benchmark::kMillisecond);

void BM_RegisterNumbers(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state) {
    const QStringList items = invoicing::读取票据号列表(db, kBook, kDept, false);
    if (items.size() != kPerBook) state.SkipWithError("wrong number of numbers");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_RegisterNumbers)->Unit(benchmark::kMillisecond);

void BM_RegisterNumbers_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state) {
    int rows = 0;
    Query q = db.query(
        "SELECT 票据编号, 收款凭证编号, 核销日期, 作废日期, 开票日期, 收款日期, 内换日期 FROM 票据 "
        "WHERE 入库单编号 = ? AND 开票部门编号 = ? ORDER BY 票据编号",
        {kBook, kDept});
    while (q.next()) ++rows;
    if (rows != kPerBook) state.SkipWithError("wrong number of numbers");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_RegisterNumbers_Baseline)->Unit(benchmark::kMillisecond);

// Uncollected receipts of the department (each has a line).
int preIssuedRows() {
  static const int n = [] {
    Query q = data().t.db().query(
        "SELECT COUNT(*) FROM 票据 WHERE 开票部门编号 = ? AND 收款日期 IS NULL", {kDept});
    q.next();
    return q.text(0).toInt();
  }();
  return n;
}

void BM_PreIssuedList(benchmark::State& state) {
  const Database& db = data().t.db();
  const size_t expected = size_t(preIssuedRows());
  for (auto _ : state) {
    const auto rows = invoicing::读取预开票据(db, kDept);
    if (rows.size() != expected) state.SkipWithError("wrong number of pre-issued receipts");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_PreIssuedList)->Unit(benchmark::kMillisecond);

void BM_PreIssuedList_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  const int expected = preIssuedRows();
  for (auto _ : state) {
    int rows = 0;
    Query q = db.query(
        "SELECT P.入库单编号, P.票据编号, P.付款人, P.开票日期, SUM(D.金额), SUM(D.税额) FROM 票据 P "
        "JOIN 票据开票数据 D ON D.票据编号 = P.票据编号 AND D.入库单编号 = P.入库单编号 "
        "WHERE P.开票部门编号 = ? AND P.收款日期 IS NULL AND P.退票日期 IS NULL AND P.作废日期 IS NULL "
        "AND P.ID NOT IN (SELECT E.ID FROM 票据 E WHERE E.入库单编号 = '全电发票' AND E.预开 = 1 AND E.收款日期 IS NULL "
        "AND E.开票部门编号 = ? AND (E.发票流水号 IS NULL OR E.发票流水号 <> '人工全电发票销账')) "
        "GROUP BY P.入库单编号, P.票据编号, P.付款人, P.开票日期 ORDER BY P.开票日期, P.入库单编号, P.票据编号",
        {kDept, kDept});
    while (q.next()) ++rows;
    if (rows != expected) state.SkipWithError("wrong number of pre-issued receipts");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_PreIssuedList_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
