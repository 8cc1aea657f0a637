// The daily report C by office over 1,000,000 receivable rows with VAT
// (5,000 contracts, one unit each, in two offices × 10 items × 20 months,
// with paid, settlement, adjustment, refund and correction dates; every
// seventh month without its net amount) and 20,000 opening balances with
// receipts, against one bare GROUP BY giving columns [2], [7] and [11] by
// conditional sums on the same data; the two are checked equal.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/bench_receivables.h"
#include "reports/monthly_c/report_c.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_c;

namespace {

constexpr int kContracts = 5000, kItems = 10, kBuildings = 50, kOpening = 20000;

struct Estate {
  TestDatabase t;
  QStringList items;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    const MonthlyBenchEstate e = writeMonthlyBenchEstate(db, kContracts, kItems, kBuildings, kOpening, true);
    items = e.items;
    tx.commit();
  }
};

Estate& data() {
  static Estate e;
  return e;
}

const QString kFrom =
    "FROM WYZJ w INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 INNER JOIN 合同单元信息 u ON u.合同ID = h.ID "
    "INNER JOIN 室表 s ON s.S_ID = u.单元ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID";

const 报表语句 kStatement{"SELECT l.管理处 AS BZ, l.管理处 AS DZ, w.ZJ_CNY, w.ZJ_JE, w.收入, w.ZJ_BDRQ, w.ZJ_JZRQ, "
                         "w.ZJ_TZRQ, w.ZJ_SKRQ, w.ZJ_TKRQ " +
                             kFrom,
                         {}};

const 报表月份 kMonth = *报表月份::of("202406");

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_DailyReportByOffice(benchmark::State& state) {
  Estate& e = data();
  const 报表范围 scope{报表分组::管理处, {"01", "02"}, e.items, {}};
  const long before = peakKb();
  for (auto _ : state) {
    报表表格 grid;
    grid.添加("01", "01 中心");
    grid.添加("02", "02 广场");
    统计New(e.t.db(), kStatement, kMonth, grid);
    期初统计(e.t.db(), scope, kMonth, grid);
    if (grid.行数() != 2) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(grid.行(0).金额(4));
  }
  state.counters["goal_ratio"] = 3;
  state.counters["peak_growth_kb"] = double(peakKb() - before);
}
BENCHMARK(BM_DailyReportByOffice)->Unit(benchmark::kMillisecond)->Iterations(3);

// Columns [2], [7] and [11] by one GROUP BY, checked against the report.
void BM_DailyReportByOffice_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.t.db().dialect();
  const QString bd = d.month6("w.ZJ_BDRQ"), jz = d.month6("w.ZJ_JZRQ"), tz = d.month6("w.ZJ_TZRQ"),
                sk = d.month6("w.ZJ_SKRQ");
  QString sql =
      QString("SELECT l.管理处 AS BZ, "
              "SUM(CASE WHEN w.ZJ_CNY = :m AND (w.ZJ_BDRQ IS NULL OR %1 <= :m) AND ((w.ZJ_JZRQ IS NULL AND "
              "w.ZJ_TZRQ IS NULL) OR (w.ZJ_JZRQ IS NOT NULL AND w.ZJ_TZRQ IS NOT NULL AND NOT (%3 <= :m AND %2 <= "
              "w.ZJ_CNY))) THEN w.ZJ_JE ELSE 0 END) AS C2, "
              "SUM(CASE WHEN w.ZJ_CNY = :m AND %4 = :m THEN COALESCE(w.收入, 0) ELSE 0 END) AS C7, "
              "SUM(CASE WHEN %4 = :m THEN w.ZJ_JE - COALESCE(w.收入, 0) ELSE 0 END) AS C11 %5 GROUP BY l.管理处")
          .arg(bd, jz, tz, sk, kFrom);
  QVariantList params;
  for (int i = 0; i < sql.count(":m"); ++i) params << kMonth.M;
  sql.replace(":m", "?");
  报表表格 report;
  report.添加("01", "01");
  report.添加("02", "02");
  统计New(e.t.db(), kStatement, kMonth, report);
  for (auto _ : state) {
    Query q = e.t.db().query(sql, params);
    while (q.next()) {
      const 报表行& l = report.行(report.查找(q.text("BZ")));
      if (l.金额(2) != q.money("C2") || l.金额(7) != q.money("C7") || l.金额(11) != q.money("C11"))
        state.SkipWithError("the report and the bare sums differ");
    }
  }
}
BENCHMARK(BM_DailyReportByOffice_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
