// The daily report C by office over 1,000,000 receivable rows with VAT
// (5,000 contracts, one unit each, in two offices × 10 items × 20 months,
// with paid, settlement, adjustment, refund and correction dates; every
// seventh month without its net amount) and 20,000 opening balances with
// receipts, against one bare GROUP BY giving columns [2], [7] and [11] by
// conditional sums on the same data; the two are checked equal.
// On the same estate, through the window's path: a whole run by unit (5,000
// lines) against the bare GROUP BY of its receivables statement and opening
// balances, the rows behind one cell against a bare SELECT of them, and the
// month's sheet of the 5,000 lines made from the database against the same
// bare GROUP BY, the sheet's writing timed apart. Each baseline is checked
// once to give the report's sums. With QL_BENCH_ESTATE=1 all of them run on
// the shared estate (10 offices, 5,000 leased units, 1,000,000 receivable
// rows without net amounts, no opening balances) and record ratio_scan.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/monthly_bench.h"
#include "reports/monthly_c/report_c.h"
#include "reports/monthly_c/report_c_run.h"
#include "reports/monthly_c/report_c_sheet.h"
#include "toolkit/ui/flex_grid.h"

using namespace reports::monthly_c;

namespace {

constexpr int kContracts = 5000, kItems = 10, kBuildings = 50, kOpening = 20000;

struct Estate : MonthlyBench {
  Estate() : MonthlyBench(kContracts, kItems, kBuildings, kOpening, true) {}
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
  const 报表范围 scope{报表分组::管理处, e.offices, e.items, {}};
  const long before = peakKb();
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    报表表格 grid;
    for (const QString& o : e.offices) grid.添加(o, o);
    统计New(e.db(), kStatement, kMonth, grid);
    期初统计(e.db(), scope, kMonth, grid);
    if (grid.行数() != e.lines(false)) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(grid.行(0).金额(4));
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
  state.counters["peak_growth_kb"] = double(peakKb() - before);
}
BENCHMARK(BM_DailyReportByOffice)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare sums the report's columns come from: the rows grouped by office,
// billing month and the months of the dates, and the opening balances by
// office. Checked once: columns [2], [7] and [11] of one GROUP BY by office
// equal the report's. (A GROUP BY by office alone reads the offices through
// their index in order and never sorts, but it can give only such columns
// as one conditional sum each makes: the report's thirty need the months.)
void BM_DailyReportByOffice_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.db().dialect();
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
  for (const QString& o : e.offices) report.添加(o, o);
  统计New(e.db(), kStatement, kMonth, report);
  Query q = e.db().query(sql, params);
  int n = 0;
  while (q.next()) {
    const int line = report.查找(q.text("BZ"));
    if (line < 0) return state.SkipWithError("a key without its line");
    const 报表行& l = report.行(line);
    if (l.金额(2) != q.money("C2") || l.金额(7) != q.money("C7") || l.金额(11) != q.money("C11"))
      return state.SkipWithError("the report and the bare sums differ");
    ++n;
  }
  if (n != e.lines(false)) return state.SkipWithError("wrong number of lines");
  runMonthlyBaseline(state, e.db(), kStatement, "SUM(t.ZJ_JE) AS JE, SUM(t.收入) AS SR", "l.管理处");
}
BENCHMARK(BM_DailyReportByOffice_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole run by unit as 统计确定 makes it: key list, receivables, opening
// balances, 合计.
void BM_UnitRun(benchmark::State& state) {
  Estate& e = data();
  const 报表选择 s = e.byUnit();
  const long before = peakKb();
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    const 报表结果 r = reports::monthly_c::运行报表(e.db(), s);
    if (r.表格.行数() != e.lines(true)) state.SkipWithError("wrong report");
    benchmark::DoNotOptimize(r.合计.金额(2));
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
  state.counters["peak_growth_kb"] = double(peakKb() - before);
}
BENCHMARK(BM_UnitRun)->Unit(benchmark::kMillisecond)->Iterations(2);

// The bare sums of a run by unit: its receivables statement grouped by key
// and months, and the opening balances grouped by unit; checked once to give
// the run's sums.
void unitRunBaseline(benchmark::State& state) {
  Estate& e = data();
  const 报表语句 st = reports::monthly_b::应收语句(e.db().dialect(), e.byUnit());
  QString why;
  if (!monthlySumsAgree(e.db(), st, kMonth.M, reports::monthly_c::运行报表(e.db(), e.byUnit()).表格, "t.收入", &why))
    return state.SkipWithError(qPrintable("the report and the bare sums differ: " + why));
  runMonthlyBaseline(state, e.db(), st, "SUM(t.ZJ_JE) AS JE, SUM(t.收入) AS SR");
}

void BM_UnitRun_Baseline(benchmark::State& state) { unitRunBaseline(state); }
BENCHMARK(BM_UnitRun_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);

// The key of the first unit line.
QString firstUnitKey(Estate& e) {
  const 报表语句 keys = reports::monthly_b::键列表语句(e.db().dialect(), e.byUnit());
  Query q = e.db().query(keys.sql, keys.params);
  return q.next() ? q.text("BZ") : QString();
}

// The rows behind the cell [28] of one unit line (receivables and opening
// balances); on the estate, whose rows have no net amounts, the cell [2].
void BM_CellListing(benchmark::State& state) {
  Estate& e = data();
  const 报表选择 s = e.byUnit();
  const QString key = firstUnitKey(e);
  // The list takes the house natures of the run: the opening balances get one.
  if (!e.onEstate) e.db().exec("UPDATE WYZQ SET FWXZ_dh = 'ZZ' WHERE FWXZ_dh IS NULL");
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    const 单元格明细 d = 列出明细(e.db(), s, key, e.onEstate ? 2 : 28, true, true, {"ZZ"});
    if (d.行.empty()) state.SkipWithError("nothing listed");
    benchmark::DoNotOptimize(d.合计);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CellListing)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare SELECT of the line's receivable rows and of the unit's opening
// balances with their receipts.
void BM_CellListing_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QString opening =
      QString("SELECT q.QC_ID, q.QC_yszj, SUM(CASE WHEN %1 < '202401' THEN y.SZ_je END) AS QCSR, "
              "SUM(CASE WHEN %1 = '202406' THEN y.SZ_je END) AS SR, "
              "SUM(CASE WHEN %1 >= '202401' AND %1 <= '202406' THEN y.SZ_je END) AS LJ FROM WYZQ q "
              "INNER JOIN 业主表 z ON z.ZH_ID = q.ZH_ID INNER JOIN 室表 s ON s.S_ID = z.S_ID "
              "LEFT JOIN WYSZ y ON y.QC_ID = q.QC_ID WHERE s.S_ID = ? GROUP BY q.QC_ID, q.QC_yszj")
          .arg(e.db().dialect().month6("y.SZ_szrq"));
  const 报表语句 st = reports::monthly_b::应收语句(e.db().dialect(), e.byUnit(), true);
  QVariantList params = st.params;
  params << firstUnitKey(e);
  const QString sql = "SELECT t.* FROM (" + st.sql + ") t WHERE t.BZ = ? ORDER BY t.O1, t.O2, t.O3, t.O4, t.O5, t.O6, t.O7, t.O8, t.O9, t.O10, t.O11, t.ZJ_CNY, t.ZJ_LX, t.ZJ_ID";
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    Money sum;
    Query q = e.db().query(sql, params);
    while (q.next()) sum += q.money("ZJ_JE");
    Query o = e.db().query(opening, {params.last().toString().section('/', 0, 0).toLongLong()});
    while (o.next()) sum += o.money("QC_yszj");
    benchmark::DoNotOptimize(sum);
  }
  ratio.record(state);
}
BENCHMARK(BM_CellListing_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// The grid of a run as the window fills it.
void fillGrid(FlexGrid& grid, const reports::monthly_c::报表结果& r) {
  grid.setCols(kColumns);
  grid.setRows(3 + r.表格.行数() + 1);
  for (int i = 0; i < r.表格.行数(); ++i) {
    grid.setTextMatrix(3 + i, 0, QString::number(i + 1));
    for (int c = 1; c < kColumns; ++c) grid.setTextMatrix(3 + i, c, r.表格.行(i).文本(c));
  }
  for (int c = 1; c < kColumns; ++c) grid.setTextMatrix(3 + r.表格.行数(), c, r.合计.文本(c));
}

// The month's sheet of the 5,000 unit lines and the 合计 from the database:
// the run, the grid, then the sheet; the sheet's writing is also timed
// apart, in sheet_ms.
void BM_UnitSheet(benchmark::State& state) {
  Estate& e = data();
  const 报表选择 s = e.byUnit();
  QTemporaryDir dir;
  double writing = 0;
  const ScanRatio ratio(e.db());
  for (auto _ : state) {
    const 报表结果 r = reports::monthly_c::运行报表(e.db(), s);
    if (r.表格.行数() != e.lines(true)) state.SkipWithError("wrong report");
    FlexGrid grid;
    fillGrid(grid, r);
    QElapsedTimer t;
    t.start();
    QString error;
    if (!写入实收表(dir.filePath("c.xlsx"), grid, {"202406", "基准", "全部", "室号", "统01-2表"}, &error))
      state.SkipWithError(qPrintable(error));
    writing += double(t.nsecsElapsed()) / 1e6;
  }
  ratio.record(state);
  state.counters["sheet_ms"] = writing / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_UnitSheet)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same bare sums as the run's, checked once to give the run's sums.
void BM_UnitSheet_Baseline(benchmark::State& state) { unitRunBaseline(state); }
BENCHMARK(BM_UnitSheet_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QApplication>(argc, argv);
}
