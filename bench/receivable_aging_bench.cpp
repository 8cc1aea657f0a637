// The receivables analysis of one office over 300,000 receivable rows (1,500
// contracts × 10 items × 20 months, a third unpaid, a third paid in the
// report month, a third paid before it): the aging table, the monthly
// analysis per contract and a 12-month write-off status, each against one
// bare GROUP BY that gives the same sums on the same rows (its physical
// limit); and the aging window as a user works it (opened, run, its table
// filled) against the aging table's bare statement. With QL_BENCH_ESTATE=1 they run on one office of the shared
// estate (500 contracts × 10 items × 20 months) and record ratio_scan.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "common/session.h"
#include "reports/receivable_analysis/aging_window.h"
#include "reports/receivable_analysis/monthly_analysis.h"
#include "reports/receivable_analysis/receivable_aging.h"
#include "reports/receivable_analysis/write_off_status.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/db/database.h"

using namespace reports::receivable_analysis;

namespace {

constexpr int kContracts = 1500, kItems = 10, kMonths = 20;
const QString kMonth = "202406";

struct Estate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  QString office = "01";
  int contracts = kContracts;
  QStringList items;
  std::vector<qint64> buildings;
  Estate() {
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      db = &shared.t.db();
      office = shared.e.offices[0];
      contracts = BenchEstate::kContracts / BenchEstate::kOffices;
      items = shared.e.items;
      Query q = db->query("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID", {office});
      while (q.next()) buildings.push_back(q.integer("L_ID"));
      return;
    }
    Database& db = own.emplace().db();
    this->db = &db;
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '管理处01', 1)");
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'A', 'A座')", {}, "L_ID");
    buildings.push_back(building);
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 id = db.insert(
          "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 区域代号, 合同状态) VALUES (?, ?, ?, '01', '履行中')",
          {number, "客户" + number, "座落" + number}, "ID");
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, number}, "S_ID");
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    // Due months 202305 … 202412, billed a month before.
    db.exec(QString("CREATE TABLE bench_month (m VARCHAR(6), b VARCHAR(6), p %1)")
                .arg(db.engine() == Engine::Postgres ? "TIMESTAMP" : "VARCHAR(19)"));
    for (int m = 0; m < kMonths; ++m) {
      const QString month = QString("%1%2").arg(2023 + (m + 4) / 12).arg((m + 4) % 12 + 1, 2, 10, QChar('0'));
      const QString bill = QString("%1%2").arg(2023 + (m + 3) / 12).arg((m + 3) % 12 + 1, 2, 10, QChar('0'));
      const QVariant paid = m % 3 == 0 ? QVariant() : QVariant(m % 3 == 1 ? "2024-06-10 16:00:00" : "2024-02-02 09:00:00");
      db.exec("INSERT INTO bench_month (m, b, p) VALUES (?, ?, ?)", {month, bill, paid});
    }
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ) "
            "SELECT H.合同编号, X.DH, M.m, M.b, 1060.50, M.p FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
    tx.commit();
    benchAnalyze(db);
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_Aging(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const 账龄表 t = 计算账龄(*e.db, {e.office, kMonth, e.items});
    if (t.行[账款总计].应收.value_or(Money()).isZero()) state.SkipWithError("no figures");
    benchmark::DoNotOptimize(t);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_Aging)->Unit(benchmark::kMillisecond);

// The items ticked, as an IN list of literals.
QString itemList(const QStringList& items) {
  QStringList quoted;
  for (const QString& i : items) quoted << "'" + i + "'";
  return "(" + quoted.join(", ") + ")";
}

// The aging table's sums for June 2024 written out: per item, the
// receivable and the collection of the five overdue lines and of the
// month, and the month's advance payments by how early they came.
QString agingSql(const Estate& e) {
  const QString pm = e.db->dialect().month6("w.ZJ_SKRQ");
  const QStringList due = {"w.ZJ_NY <= '202311'", "(w.ZJ_NY >= '202312' AND w.ZJ_NY <= '202402')",
                           "w.ZJ_NY = '202403'", "w.ZJ_NY = '202404'", "w.ZJ_NY = '202405'"};
  QStringList sums;
  for (const QString& d : due) {
    sums << "SUM(CASE WHEN " + d + " AND (w.ZJ_SKRQ IS NULL OR " + pm + " >= '202406') THEN w.ZJ_JE ELSE 0 END)";
    sums << "SUM(CASE WHEN " + d + " AND " + pm + " = '202406' THEN w.ZJ_JE ELSE 0 END)";
  }
  sums << "SUM(CASE WHEN w.ZJ_NY = '202406' THEN w.ZJ_JE ELSE 0 END)"
       << "SUM(CASE WHEN w.ZJ_NY = '202406' AND " + pm + " = '202406' THEN w.ZJ_JE ELSE 0 END)";
  for (const QString& paid : {pm + " = '202405'", pm + " = '202404'", pm + " = '202403'",
                              pm + " >= '202312' AND " + pm + " <= '202402'", pm + " <= '202311'"})
    sums << "SUM(CASE WHEN w.ZJ_NY = '202406' AND " + paid + " THEN w.ZJ_JE ELSE 0 END)";
  return "SELECT w.ZJ_LX, " + sums.join(", ") +
         " FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE c.区域代号 = ? AND "
         "w.ZJ_NY <= '202406' AND w.ZJ_LX IN " + itemList(e.items) + " GROUP BY w.ZJ_LX";
}

// One run of the bare statement: the number of item lines, and the
// receivable, collection and advance payment of each table line summed over
// the items (columns 1 … 17 of the statement, each summed).
struct AgingSums {
  int items = 0;
  std::array<Money, 17> columns;
};

AgingSums bareAging(const Estate& e, const QString& sql) {
  AgingSums out;
  Query q = e.db->query(sql, {e.office});
  while (q.next()) {
    ++out.items;
    for (int c = 0; c < 17; ++c) out.columns[size_t(c)] += Money::fromVariant(q.value(c + 1));
  }
  return out;
}

// Whether the bare sums are the table's, line by line, as shown.
bool sameAsTable(const AgingSums& s, const 账龄表& t) {
  for (int line : {0, 1, 2, 3, 4, 6}) {
    const int at = line == 正常小计 ? 10 : 2 * line;
    const 账龄行& r = t.行[line];
    const Money none;
    if (s.columns[size_t(at)].rounded(2) != r.应收.value_or(none) ||
        s.columns[size_t(at + 1)].rounded(2) != r.合计.value_or(none))
      return false;
    if (line < 5 && s.columns[size_t(16 - line)].rounded(2) != r.上月预收.value_or(none)) return false;
  }
  return true;
}

void runAgingBaseline(benchmark::State& state, int goal) {
  Estate& e = data();
  const QString sql = agingSql(e);
  if (!sameAsTable(bareAging(e, sql), 计算账龄(*e.db, {e.office, kMonth, e.items}))) {
    state.SkipWithError("the bare sums differ from the table's");
    return;
  }
  const ScanRatio ratio(*e.db);
  for (auto _ : state)
    if (bareAging(e, sql).items != e.items.size()) state.SkipWithError("wrong number of lines");
  ratio.record(state);
  state.counters["goal_ratio"] = goal;
}

void BM_Aging_Baseline(benchmark::State& state) { runAgingBaseline(state, 3); }
BENCHMARK(BM_Aging_Baseline)->Unit(benchmark::kMillisecond);

// The aging window as a user works it: opened (offices and the item tree
// read), the office and the month chosen, every item ticked, 确定 clicked
// and the table filled.
void BM_AgingWindow(benchmark::State& state) {
  Estate& e = data();
  登录测试用户();
  专项审核权限 = true;  // every commercial office listed
  数据库连接 = *e.db;
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    frmRpt月应收帐款分析 w;
    w.Form_Load();
    w.Combo1->setCurrentIndex(w.Combo1->findText(e.office + " ", Qt::MatchStartsWith));
    w.DTPicker1->setDate(QDate(2024, 6, 1));
    w.Check1->setChecked(true);
    w.Command5_Click();
    if (w.Grid1->Rows() != 2 + 账龄行数 || w.Grid1->Cols() != int(e.items.size()) + 7 ||
        w.Grid1->TextMatrix(2 + 账款总计, 2).trimmed().isEmpty())
      state.SkipWithError("the table is not filled");
  }
  ratio.record(state);
  数据库连接 = Database();
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_AgingWindow)->Unit(benchmark::kMillisecond);

void BM_AgingWindow_Baseline(benchmark::State& state) { runAgingBaseline(state, 2); }
BENCHMARK(BM_AgingWindow_Baseline)->Unit(benchmark::kMillisecond);

void BM_MonthlyAnalysis(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = 月分析(*e.db, {e.office, kMonth, e.items});
    if (rows.size() != size_t(e.contracts)) state.SkipWithError("wrong number of lines");
    benchmark::DoNotOptimize(rows);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthlyAnalysis)->Unit(benchmark::kMillisecond);

// The monthly analysis for June 2024 written out: per contract the three
// ages' receivable, what of it was collected before and in June, the
// month's receivable and collection, advance payments in, out and left;
// then the office's contracts.
void BM_MonthlyAnalysis_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QString pm = e.db->dialect().month6("w.ZJ_SKRQ");
  const QStringList ages = {"SUBSTR(w.ZJ_CNY, 1, 4) < '2023'", "SUBSTR(w.ZJ_CNY, 1, 4) = '2023'",
                            "w.ZJ_CNY >= '202401' AND w.ZJ_CNY < '202406'"};
  QStringList sums;
  for (const QString& a : ages)
    sums << "SUM(CASE WHEN " + a + " THEN w.ZJ_JE END)"
         << "SUM(CASE WHEN " + a + " AND " + pm + " < '202406' THEN w.ZJ_JE END)"
         << "SUM(CASE WHEN " + a + " AND " + pm + " = '202406' THEN w.ZJ_JE END)";
  sums << "SUM(CASE WHEN w.ZJ_CNY = '202406' THEN w.ZJ_JE END)"
       << "SUM(CASE WHEN w.ZJ_CNY = '202406' AND " + pm + " = '202406' THEN w.ZJ_JE END)"
       << "SUM(CASE WHEN w.ZJ_CNY > '202406' AND " + pm + " = '202406' THEN w.ZJ_JE END)"
       << "SUM(CASE WHEN w.ZJ_CNY = '202406' AND " + pm + " < '202406' THEN w.ZJ_JE END)"
       << "SUM(CASE WHEN w.ZJ_CNY > '202406' AND " + pm + " <= '202406' THEN w.ZJ_JE END)";
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Query q = e.db->query("SELECT w.合同编号, " + sums.join(", ") +
                          " FROM WYZJ w INNER JOIN SetupSFXM s ON w.ZJ_LX = s.DH INNER JOIN 合同信息 c "
                          "ON c.合同编号 = w.合同编号 WHERE c.区域代号 = ? AND s.DH IN " + itemList(e.items) +
                          " GROUP BY w.合同编号",
                          {e.office});
    int n = 0;
    while (q.next()) ++n;
    Query c = e.db->query("SELECT 合同编号, 对方单位, 座落, 合同中止日期 FROM 合同信息 WHERE 区域代号 = ? "
                          "ORDER BY 合同编号",
                          {e.office});
    while (c.next()) benchmark::DoNotOptimize(c.text("对方单位"));
    if (n != e.contracts) state.SkipWithError("wrong number of lines");
  }
  ratio.record(state);
}
BENCHMARK(BM_MonthlyAnalysis_Baseline)->Unit(benchmark::kMillisecond);

void BM_WriteOff12Months(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = 销帐情况(*e.db, {"2024", 1, 12, e.buildings, e.items});
    if (rows.size() != size_t(e.contracts)) state.SkipWithError("wrong number of lines");
    benchmark::DoNotOptimize(rows);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_WriteOff12Months)->Unit(benchmark::kMillisecond);

void BM_WriteOff12Months_Baseline(benchmark::State& state) {
  Estate& e = data();
  QStringList sums;
  for (int m = 1; m <= 12; ++m) {
    const QString month = QString("2024%1").arg(m, 2, 10, QChar('0'));
    sums << "SUM(CASE WHEN w.ZJ_CNY = '" + month + "' THEN w.ZJ_JE ELSE 0 END)"
         << "SUM(CASE WHEN w.ZJ_CNY = '" + month + "' AND w.ZJ_SKRQ IS NOT NULL THEN w.ZJ_JE ELSE 0 END)";
  }
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Query q = e.db->query("SELECT w.合同编号, " + sums.join(", ") +
                             " FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 WHERE c.区域代号 = ? AND "
                             "w.ZJ_CNY >= '202401' AND w.ZJ_CNY <= '202412' GROUP BY w.合同编号", {e.office});
    int n = 0;
    while (q.next()) ++n;
    if (n != e.contracts) state.SkipWithError("wrong number of lines");
  }
  ratio.record(state);
}
BENCHMARK(BM_WriteOff12Months_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QApplication>(argc, argv);
}
