// The invoicing detail report of one office over a quarter, among 500,000
// invoice lines of 10 offices (100,000 receipts of five lines over 2024,
// each office its own department), read and streamed into a hidden grid; and
// the online-payment query over 1,000,000 receivable rows (5,000 contracts ×
// 10 items × 20 months) of which 50,000 were paid online, into its grid.
// Each model against the bare statement reading the same lines over the same
// joins (its physical limit); the grid filling is timed apart. With
// QL_BENCH_ESTATE=1 both run on the shared estate and record ratio_scan: the
// invoice lines of one office's paid receipts over a quarter (10,000 of its
// 1,000,000 lines), and the online payments of all ten offices (65,000 of
// its 1,000,000 receivable rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "bench/bench_receivables.h"
#include "reports/invoicing/invoice_detail.h"
#include "reports/invoicing/online_payments.h"
#include "tests/support/test_database.h"
#include "toolkit/ui/flex_grid.h"

using namespace reports::invoicing;

namespace {

constexpr int kOffices = 10, kItems = 10, kReceipts = 100000, kLines = 5, kContracts = 5000, kMonths = 20;

QString code(int i) { return QString("%1").arg(i, 2, 10, QChar('0')); }

// Offices 01-10 (departments D01-D10), ten buildings each, items 01-10.
void writeOffices(Database& db, std::vector<qint64>* buildings) {
  for (int o = 1; o <= kOffices; ++o) {
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, 1, ?)",
            {code(o), "管理处" + code(o), "D" + code(o)});
    for (int b = 0; b < 10 && buildings; ++b)
      buildings->push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES (?, ?, ?)",
                                     {code(o), code(o) + QString::number(b), "晴廊路" + code(o) + QString::number(b) + "号"},
                                     "L_ID"));
  }
  for (int i = 1; i <= kItems; ++i)
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code(i), "项目" + code(i)});
}

// The invoice lines the report lists: those of the department's receipts
// issued in the quarter and paid by 现金.
qint64 quarterLines(const Database& db, const QString& department) {
  return db
      .scalar("SELECT COUNT(*) FROM 票据开票数据 k INNER JOIN 票据 p ON p.ID = k.票据ID WHERE p.开票部门编号 = ? AND "
              "p.开票日期 >= '2024-04-01 00:00:00' AND p.开票日期 < '2024-07-01 00:00:00' AND p.收款方式 = '现金'",
              {department})
      .toLongLong();
}

struct InvoiceEstate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  开票条件 c;
  Money amount, tax;
  qint64 lines = 0;
  InvoiceEstate() {
    c.起始 = QDate(2024, 4, 1);
    c.终止 = QDate(2024, 6, 30);
    c.收款方式 = {"现金", "转账", "微信支付"};
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      this->db = &shared.t.db();
      c.管理处 = shared.e.offices[0];
      c.收费项目 = shared.e.items;
      c.票据类型 = {shared.e.receiptType};
      // Every line of the estate's receipts is one item's month: the amount, no tax.
      lines = quarterLines(*this->db, c.管理处);
      amount = Money::parseOrZero(BenchEstate::kAmount).mul(lines);
      return;
    }
    Database& db = own.emplace().db();
    this->db = &db;
    Transaction tx(db);
    writeOffices(db, nullptr);
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 税控) VALUES ('01', '增值税普通发票', 1)");
    for (int b = 0; b < 7; ++b) db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, '01')", {"B" + QString::number(b)});
    db.exec("CREATE TABLE bench_n (n INTEGER)");
    db.exec("INSERT INTO bench_n (n) WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r WHERE n < ?) "
            "SELECT n FROM r",
            {kReceipts - 1});
    // Receipt n: department n % 10 + 1, issued on day n % 360 of 2024.
    db.exec(QString("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 付款人, 开票日期, 收款日期, 收款方式, 开票人, 预开) "
                    "SELECT 'B' || (n % 7), 'N' || n, 'D' || %2, '付款人' || (n % 97), "
                    "%1, %1, '现金', '李开', 0 FROM bench_n")
                .arg(db.engine() == Engine::SQLite
                         ? "datetime('2024-01-01 09:00:00', '+' || ((n / 10) % 360) || ' days')"
                         : "TIMESTAMP '2024-01-01 09:00:00' + ((n / 10) % 360) * INTERVAL '1 day'",
                     benchPaddedNumber(db.engine(), "n % 10 + 1", 2)));
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 金额, 税额, 收费项目代号) "
            "SELECT p.ID, p.入库单编号, p.票据编号, X.XM, '202401', 212.10, 12.01, X.DH FROM 票据 p "
            "CROSS JOIN (SELECT DH, XM FROM SetupSFXM WHERE CAST(DH AS INTEGER) <= ?) X",
            {kLines});
    tx.commit();
    benchAnalyze(db);
    if (db.scalar("SELECT COUNT(*) FROM 票据开票数据").toLongLong() != qint64(kReceipts) * kLines) qFatal("wrong number of lines");
    c.管理处 = "01";
    for (int i = 1; i <= kItems; ++i) c.收费项目 << code(i);
    c.票据类型 = {"01"};
    lines = quarterLines(db, "D01");
    amount = Money::parseOrZero("212.10").mul(lines);
    tax = Money::parseOrZero("12.01").mul(lines);
  }
};

InvoiceEstate& invoices() {
  static InvoiceEstate e;
  return e;
}

// The report's model: the statement and the lines it gives.
void BM_InvoiceReportLines(benchmark::State& state) {
  InvoiceEstate& e = invoices();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto lines = 开票统计(*e.db, e.c);
    Money amount;
    for (const auto& l : lines) amount += l.金额;
    if (qint64(lines.size()) != e.lines || amount != e.amount) state.SkipWithError("wrong report");
  }
  ratio.record(state);
  state.counters["lines"] = double(e.lines);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_InvoiceReportLines)->Unit(benchmark::kMillisecond);

// The bare statement: the same lines over the same joins and conditions in
// the same order, every column read, amounts and taxes summed.
void BM_InvoiceReportLines_Baseline(benchmark::State& state) {
  InvoiceEstate& e = invoices();
  QStringList items;
  QVariantList params{e.c.管理处, QString("2024-04-01 00:00:00"), QString("2024-07-01 00:00:00")};
  for (const QString& i : e.c.收费项目) items << "?", params << i;
  for (const QString& v : e.c.票据类型 + e.c.收款方式) params << v;
  const QString sql =
      "SELECT p.入库单编号, p.票据编号, p.付款人, k.项目, k.摘要, k.金额, k.税额, p.开票日期, p.开票人, p.收款日期, "
      "p.收款方式, p.发票代码 FROM 票据 p "
      "INNER JOIN 票据开票数据 k ON k.票据ID = p.ID INNER JOIN 设置管理处 g ON g.对应部门代号 = p.开票部门编号 "
      "INNER JOIN 票据入库单 r ON r.入库单编号 = p.入库单编号 INNER JOIN SetupSFXM x ON x.DH = k.收费项目代号 "
      "WHERE g.GYD_DH = ? AND p.开票日期 >= ? AND p.开票日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
      "AND p.内换日期 IS NULL AND k.收费项目代号 IN (" + items.join(", ") + ") AND r.票据类型编号 IN (?) "
      "AND p.收款方式 IN (?, ?, ?) ORDER BY p.开票日期, p.入库单编号, p.票据编号, p.付款人, k.ID";
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Money amount, tax;
    qint64 n = 0;
    Query q = e.db->query(sql, params);
    while (q.next()) {
      for (int c : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}) benchmark::DoNotOptimize(q.text(c));
      amount += Money::fromVariant(q.value(5));
      tax += Money::fromVariant(q.value(6));
      ++n;
    }
    if (n != e.lines || amount != e.amount || tax != e.tax) state.SkipWithError("wrong totals");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_InvoiceReportLines_Baseline)->Unit(benchmark::kMillisecond);

// The grid filling, timed apart: the lines read once, then streamed into a
// hidden grid with its totals.
void BM_InvoiceReportGrid(benchmark::State& state) {
  InvoiceEstate& e = invoices();
  const std::vector<开票明细行> lines = 开票统计(*e.db, e.c);
  std::vector<const 开票明细行*> shown;
  for (const auto& l : lines) shown.push_back(&l);
  FlexGrid grid;
  grid.setFormatString(开票网格格式());
  const QFontMetrics fm(grid.font());
  for (auto _ : state) {
    填充开票网格(grid, shown, &fm);
    const int last = grid.Rows() - 1;
    if (grid.TextMatrix(last, 6) != e.amount.toString2() || grid.TextMatrix(last, 7) != e.tax.toString2())
      state.SkipWithError("wrong grid");
  }
  state.counters["lines"] = double(e.lines);
}
BENCHMARK(BM_InvoiceReportGrid)->Unit(benchmark::kMillisecond);

struct OnlineEstate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  线上收费条件 c;
  Money total;
  qint64 online = 0;
  OnlineEstate() {
    c.排序 = 线上排序::地址;
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      this->db = &shared.t.db();
      c.起始 = QDate(2023, 1, 1);
      c.终止 = QDate(2025, 12, 31);
      c.管理处 = shared.e.offices;
      online = this->db->scalar("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toLongLong();
      if (online == 0) qFatal("the estate has no online payments");
      total = Money::parseOrZero(BenchEstate::kAmount).mul(online);
      return;
    }
    Database& db = own.emplace().db();
    this->db = &db;
    Transaction tx(db);
    std::vector<qint64> buildings;
    writeOffices(db, &buildings);
    for (int k = 0; k < kContracts; ++k) {
      const QString number = QString("HT%1").arg(k, 5, 10, QChar('0'));
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)",
                                    {buildings[size_t(k % buildings.size())], QString::number(100 + k % 50)}, "S_ID");
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    std::vector<BenchMonth> months;
    for (int m = 0; m < kMonths; ++m) months.push_back({benchMonthText(2023, m), benchDay(2023, m + 1)});
    writeBenchReceivables(db, months, "1060.50", qint64(kContracts) * kItems * kMonths);
    // One row in twenty was paid online.
    db.exec("UPDATE WYZJ SET 交易订单号 = '42000' || ZJ_ID WHERE ZJ_ID % 20 = 0");
    tx.commit();
    benchAnalyze(db);
    c.起始 = QDate(2023, 1, 1);
    c.终止 = QDate(2024, 12, 31);
    for (int o = 1; o <= kOffices; ++o) c.管理处 << code(o);
    online = db.scalar("SELECT COUNT(*) FROM WYZJ WHERE 交易订单号 IS NOT NULL").toLongLong();
    if (online != qint64(kContracts) * kItems * kMonths / 20) qFatal("wrong number of online rows");
    total = Money::parseOrZero("1060.50").mul(online);
  }
};

OnlineEstate& onlines() {
  static OnlineEstate e;
  return e;
}

// The list's model: the statement and the lines it gives.
void BM_OnlinePaymentsLines(benchmark::State& state) {
  OnlineEstate& e = onlines();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto rows = 查询线上收费(*e.db, e.c);
    Money total;
    for (const auto& r : rows) total += r.缴费金额;
    if (qint64(rows.size()) != e.online || total != e.total) state.SkipWithError("wrong list");
  }
  ratio.record(state);
  state.counters["lines"] = double(e.online);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OnlinePaymentsLines)->Unit(benchmark::kMillisecond);

// The bare statement: the same rows over the same joins (each contract's
// first unit in a chosen office) in the same order, every column read.
void BM_OnlinePaymentsLines_Baseline(benchmark::State& state) {
  OnlineEstate& e = onlines();
  QStringList marks;
  QVariantList params;
  for (const QString& o : e.c.管理处) marks << "?", params << o;
  params << QDateTime(e.c.起始, QTime(0, 0)) << QDateTime(e.c.终止.addDays(1), QTime(0, 0));
  QStringList parts;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
    parts << QString("COALESCE(l.%1, '')").arg(QString::fromUtf8(c));
  const QString sql =
      "SELECT w.ZJ_CNY, w.ZJ_SKRQ, w.ZJ_JE, w.交易订单号, x.XM, h.对方单位, s.室, s.字, " + e.db->dialect().concat(parts) +
      " AS DZ FROM WYZJ w "
      "INNER JOIN SetupSFXM x ON x.DH = w.ZJ_LX INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
      "INNER JOIN (SELECT f2.合同ID, MIN(f2.ID) AS 首单元 FROM 合同单元信息 f2 INNER JOIN 室表 s2 ON s2.S_ID = f2.单元ID "
      "INNER JOIN 楼表 l2 ON l2.L_ID = s2.L_ID WHERE l2.管理处 IN (" + marks.join(", ") + ") GROUP BY f2.合同ID) u "
      "ON u.合同ID = h.ID INNER JOIN 合同单元信息 f ON f.ID = u.首单元 INNER JOIN 室表 s ON s.S_ID = f.单元ID "
      "INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.交易订单号 IS NOT NULL "
      "ORDER BY DZ, x.XM, w.ZJ_SKRQ, w.ZJ_ID";
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    Money total;
    qint64 n = 0;
    Query q = e.db->query(sql, params);
    while (q.next()) {
      for (int c : {0, 1, 3, 4, 5, 6, 7, 8}) benchmark::DoNotOptimize(q.text(c));
      total += Money::fromVariant(q.value(2));
      ++n;
    }
    if (n != e.online || total != e.total) state.SkipWithError("wrong total");
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_OnlinePaymentsLines_Baseline)->Unit(benchmark::kMillisecond);

// The grid filling, timed apart.
void BM_OnlinePaymentsGrid(benchmark::State& state) {
  OnlineEstate& e = onlines();
  const auto rows = 查询线上收费(*e.db, e.c);
  FlexGrid grid;
  grid.setFormatString(线上收费网格格式());
  const QFontMetrics fm(grid.font());
  for (auto _ : state) {
    填充线上收费网格(grid, rows, &fm);
    if (grid.TextMatrix(grid.Rows() - 1, 6) != e.total.toString2()) state.SkipWithError("wrong grid");
  }
  state.counters["lines"] = double(e.online);
}
BENCHMARK(BM_OnlinePaymentsGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QApplication>(argc, argv);
}
