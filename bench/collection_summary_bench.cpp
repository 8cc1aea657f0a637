// The collection summary of 10 offices over a year: 500,000 receipt lines
// (100,000 receipts of five lines, each naming its office) and 1,000,000
// receivable rows collected without a receipt (5,000 contracts × 10 items ×
// 20 months, paid in 2024), against the bare aggregate queries of the same
// rows by office and item, with the filters and parts the summary reads (its
// physical limit). With QL_BENCH_ESTATE=1 the
// summary of the shared estate's offices over 2024 (its receipts, each
// office its own department) runs instead and records ratio_scan; with
// QL_BENCH_ESTATE=5 that is 50 offices of 500 contracts each. In both, a
// second pair sums the same money for the offices of 50 departments (the
// others collect nothing): the plan of a firm of many offices.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <optional>
#include <set>
#include <utility>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "reports/collection/collection_summary.h"
#include "tests/support/test_database.h"

namespace {

// The office blocks' items: an item collected by receipt and without one
// has a row for each, one item all the same.
size_t itemsOf(const reports::collection::汇总结果& r) {
  std::set<std::pair<int, QString>> items;
  for (const auto& row : r.行) items.insert({row.块, row.收费项目代号});
  return items.size();
}

constexpr int kOffices = 10, kContracts = 5000, kItems = 10, kMonths = 20, kReceipts = 100000, kLines = 5;

// A list of codes as SQL ("('a', 'b')").
QString inList(const QStringList& codes) {
  QStringList quoted;
  for (const QString& c : codes) quoted << "'" + c + "'";
  return "(" + quoted.join(", ") + ")";
}

// The bare statements of what the summary reads, summed by office and item
// and read once: the departments' receipt lines collected in the year (not
// refunded, voided or an exchange's replacement: a receipt exchanged for an
// invoice counts once, on the receipt), and the offices' receivable rows
// collected without a receipt, by contract (its first unit's office), by
// parking registration and by owned space. Each written with the plan the
// rows ask for in both states of the statistics: the exchanged receipts
// looked up in a list read once, the registrations' and spaces' rows
// reached from them through their keys (CROSS JOIN keeps SQLite from
// walking WYZJ first without statistics, the empty payer keys are tested
// past their indexes and the filled ones said to be filled), and the lines'
// item tested past its index, so that the receipts lead by department and
// day however many departments are listed.
Money bareTotal(const Database& db, const QStringList& offices, const QStringList& departments,
                const QStringList& items) {
  const Dialect& d = db.dialect();
  const QVariantList year{QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 1, 1), QTime(0, 0))};
  const QString methods = inList({"现金", "转账"}), itemList = inList(items);
  Money total;
  const QString exchanged = "FROM 票据 WHERE 开票部门编号 IN " + inList(departments) +
                            " AND 内换日期 IS NOT NULL AND COALESCE(内换票据编号, '') <> ''";
  Query r = db.query(
      "SELECT p.开票部门编号, p.管理处, k.收费项目代号, SUM(k.金额) AS je, "
      "SUM(CASE WHEN k.税额 IS NULL THEN k.金额 ELSE k.金额 - k.税额 END) AS sr "
      "FROM 票据 p INNER JOIN 票据开票数据 k ON k.票据ID = p.ID "
      "WHERE p.开票部门编号 IN " +
          inList(departments) +
          " AND p.收款日期 >= ? AND p.收款日期 < ? AND p.退票日期 IS NULL "
          "AND p.作废日期 IS NULL AND (p.被换票票据编号 IS NULL OR length(p.被换票票据编号) = 0) "
          "AND NOT (COALESCE(p.票据编号, '') IN (SELECT 内换票据编号 " +
          exchanged +
          ") "
          "AND (p.开票部门编号, COALESCE(p.票据编号, ''), COALESCE(p.入库单编号, '')) IN "
          "(SELECT 开票部门编号, 内换票据编号, COALESCE(对应调换票据入库单, '') " +
          exchanged +
          ")) "
          "AND p.收款方式 IN " +
          methods + " AND " + d.noIndex("k.收费项目代号") + " IN " + itemList +
          " GROUP BY p.开票部门编号, p.管理处, k.收费项目代号",
      year);
  while (r.next()) total += r.money("je");
  const QString unreceipted = " AND (w.票据入库单编号 IS NULL OR length(w.票据入库单编号) = 0) AND "
                              "(w.发票号码 IS NULL OR length(w.发票号码) = 0) AND w.收款方式 IN " + methods +
                              " AND w.ZJ_LX IN " + itemList;
  const QString byDate = " AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ?";
  const QString byPayer = " AND " + d.noIndex("w.ZJ_SKRQ") + " >= ? AND " + d.noIndex("w.ZJ_SKRQ") + " < ?";
  const QString noOwner = d.noIndex("w.ZH_ID") + " IS NULL";
  const QString sums = "w.ZJ_LX, SUM(w.ZJ_JE) AS je, SUM(COALESCE(w.收入, w.ZJ_JE)) AS sr ";
  for (const QString& sql :
       {"SELECT b.管理处, " + sums +
            "FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
            "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
            "INNER JOIN 室表 u ON u.S_ID = f.单元ID INNER JOIN 楼表 b ON b.L_ID = u.L_ID WHERE b.管理处 IN " +
            inList(offices) + byDate + unreceipted + " GROUP BY b.管理处, w.ZJ_LX",
        "SELECT r.管理处, " + sums + "FROM 车位申请登记表 r CROSS JOIN WYZJ w WHERE w.DJ_ID = r.登记ID AND " +
            d.noIndex("w.DJ_ID") + " IS NOT NULL AND r.管理处 IN " + inList(offices) +
            " AND COALESCE(w.合同编号, '') = '' AND " + noOwner + byPayer + unreceipted + " GROUP BY r.管理处, w.ZJ_LX",
        "SELECT v.管理处, " + sums +
            "FROM 车位说明表 v INNER JOIN 车位产权 o ON o.车位ID = v.ID CROSS JOIN WYZJ w "
            "WHERE w.CW_ID = o.ID AND " +
            d.noIndex("w.CW_ID") + " IS NOT NULL AND v.管理处 IN " + inList(offices) +
            " AND COALESCE(w.合同编号, '') = '' AND " + noOwner + " AND " + d.noIndex("w.DJ_ID") + " IS NULL" +
            byPayer + unreceipted + " GROUP BY v.管理处, w.ZJ_LX"}) {
    Query w = db.query(sql, year);
    while (w.next()) total += w.money("je");
  }
  return total;
}

constexpr int kManyDepartments = 50;

struct Estate {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  QStringList offices, items;
  QStringList codes, departments;  // the offices' codes, their departments
  Money expected;
  // The same offices with further ones of their own departments, which
  // collect nothing, up to kManyDepartments departments: the summary of a
  // firm of many offices, whose list of departments decides the plan.
  QStringList manyOffices, manyCodes, manyDepartments;
  Estate() {
    build();
    manyOffices = offices;
    manyCodes = codes;
    manyDepartments = departments;
    for (int n = 1; manyDepartments.size() < kManyDepartments; ++n) {
      const QString code = QString("X%1").arg(n, 2, 10, QChar('0'));
      db->exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, 1, ?)",
               {code, "管理处" + code, code});
      manyOffices << code + " 管理处" + code;
      manyCodes << code;
      manyDepartments << code;
    }
    if (bareTotal(*db, manyCodes, manyDepartments, items) != expected) qFatal("wrong totals of the many offices");
  }
  void build() {
    if (benchOnEstate()) {
      EstateDatabase& shared = benchEstate();
      db = &shared.t.db();
      // The estate's offices issue their receipts as their own departments.
      for (const QString& office : shared.e.offices) {
        db->exec("UPDATE 设置管理处 SET 对应部门代号 = GYD_DH WHERE GYD_DH = ?", {office});
        offices << office + " 规模管理处";
      }
      items = shared.e.items;
      codes = departments = shared.e.offices;
      expected = bareTotal(*db, codes, departments, items);
      if (!db->exists("SELECT 1 FROM WYZJ WHERE DJ_ID IS NOT NULL AND ZJ_SKRQ >= '2024-01-01'") ||
          !db->exists("SELECT 1 FROM WYZJ WHERE CW_ID IS NOT NULL AND ZJ_SKRQ >= '2024-01-01'") ||
          !db->exists("SELECT 1 FROM 票据 WHERE 被换票票据编号 IS NOT NULL AND 收款日期 >= '2024-01-01'"))
        qFatal("the estate lacks parking rows or exchanged receipts");
      return;
    }
    Database& db = own.emplace().db();
    this->db = &db;
    for (int o = 1; o <= kOffices; ++o) {
      offices << QString("%1 管理处").arg(o, 2, 10, QChar('0'));
      codes << QString("%1").arg(o, 2, 10, QChar('0'));
    }
    departments = QStringList{"D01"};
    Transaction tx(db);
    std::vector<qint64> buildings;
    for (int o = 1; o <= kOffices; ++o) {
      const QString code = QString("%1").arg(o, 2, 10, QChar('0'));
      db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, 1, 'D01')",
              {code, "管理处" + code});
      for (int b = 0; b < 10; ++b)
        buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES (?, ?)",
                                      {code, code + QString::number(b)}, "L_ID"));
    }
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)",
                                    {buildings[size_t(c % buildings.size())], number}, "S_ID");
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    db.exec(QString("CREATE TABLE bench_month (m VARCHAR(6), p %1)")
                .arg(db.engine() == Engine::Postgres ? "TIMESTAMP" : "VARCHAR(19)"));
    for (int m = 0; m < kMonths; ++m)
      db.exec("INSERT INTO bench_month (m, p) VALUES (?, ?)",
              {QString("%1%2").arg(2023 + (m + 4) / 12).arg((m + 4) % 12 + 1, 2, 10, QChar('0')),
               QString("2024-%1-15 10:00:00").arg(m % 12 + 1, 2, 10, QChar('0'))});
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式) "
            "SELECT H.合同编号, X.DH, M.m, 1060.50, 1000.47, M.p, '现金' "
            "FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
    db.exec("CREATE TABLE bench_n (n INTEGER)");
    db.exec("INSERT INTO bench_n (n) WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r WHERE n < ?) "
            "SELECT n FROM r",
            {kReceipts - 1});
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 管理处, 付款人, 收款日期, 收款方式) "
            "SELECT 'B' || (n % 7), 'N' || n, 'D01', g.GYD_DH, '付款人', " +
            benchDateTime(db.engine(), "'2024-' || " + benchPaddedNumber(db.engine(), "n % 12 + 1", 2) + " || '-10 09:00:00'") +
            ", '现金' "
            "FROM bench_n INNER JOIN 设置管理处 g ON CAST(g.GYD_DH AS INTEGER) = n % 10 + 1");
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 收费项目代号) "
            "SELECT p.ID, p.入库单编号, p.票据编号, X.XM, 212.10, 12.01, X.DH FROM 票据 p "
            "CROSS JOIN (SELECT DH, XM FROM SetupSFXM WHERE CAST(DH AS INTEGER) <= ?) X",
            {kLines});
    tx.commit();
    if (db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() != qint64(kContracts) * kItems * kMonths ||
        db.scalar("SELECT COUNT(*) FROM 票据开票数据").toLongLong() != qint64(kReceipts) * kLines)
      qFatal("wrong number of rows");
    benchAnalyze(db);
    expected = Money::parseOrZero("1060.50").mul(qint64(kContracts) * kItems * kMonths) +
               Money::parseOrZero("212.10").mul(qint64(kReceipts) * kLines);
    if (bareTotal(db, codes, departments, items) != expected) qFatal("wrong totals");
  }
  reports::collection::汇总条件 conditions(bool many = false) {
    reports::collection::汇总条件 c;
    c.管理处 = reports::collection::汇总管理处列表(*db, many ? manyOffices : offices);
    c.起始 = QDate(2024, 1, 1);
    c.终止 = QDate(2024, 12, 31);
    c.收费项目 = items;
    c.收款方式 = {"现金", "转账"};
    return c;
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_CollectionSummary(benchmark::State& state) {
  Estate& e = data();
  const auto c = e.conditions();
  const ScanRatio ratio(*e.db);
  for (auto _ : state) {
    const auto result = reports::collection::收款汇总统计(*e.db, c);
    // Every office of the one department shows all its receipts; the total
    // has the money once.
    const Money total = result.合计金额;
    if (total != e.expected || itemsOf(result) != size_t(e.codes.size() * kItems))
      state.SkipWithError("wrong summary");
    benchmark::DoNotOptimize(total);
  }
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CollectionSummary)->Unit(benchmark::kMillisecond);

void BM_CollectionSummary_Baseline(benchmark::State& state) {
  Estate& e = data();
  const ScanRatio ratio(*e.db);
  for (auto _ : state)
    if (bareTotal(*e.db, e.codes, e.departments, e.items) != e.expected) state.SkipWithError("wrong totals");
  ratio.record(state);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CollectionSummary_Baseline)->Unit(benchmark::kMillisecond);

// The same money summed for 50 departments' offices, the plan a firm of
// many offices is given.
void BM_CollectionSummaryManyOffices(benchmark::State& state) {
  Estate& e = data();
  const auto c = e.conditions(true);
  for (auto _ : state) {
    const auto result = reports::collection::收款汇总统计(*e.db, c);
    if (result.合计金额 != e.expected || itemsOf(result) != size_t(e.codes.size() * kItems))
      state.SkipWithError("wrong summary");
    benchmark::DoNotOptimize(result.合计金额);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CollectionSummaryManyOffices)->Unit(benchmark::kMillisecond);

void BM_CollectionSummaryManyOffices_Baseline(benchmark::State& state) {
  Estate& e = data();
  for (auto _ : state)
    if (bareTotal(*e.db, e.manyCodes, e.manyDepartments, e.items) != e.expected) state.SkipWithError("wrong totals");
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_CollectionSummaryManyOffices_Baseline)->Unit(benchmark::kMillisecond);

// On the estate: the summary of office E01 alone (its own department), the
// office-scoped read whose time is not to grow with the other offices'
// receipts and rows.
void BM_CollectionSummaryOneOffice(benchmark::State& state) {
  Estate& e = data();
  auto c = e.conditions();
  c.管理处.resize(1);
  const QStringList one{e.codes.front()};
  static const Money expected = bareTotal(*e.db, one, one, e.items);
  for (auto _ : state) {
    const auto result = reports::collection::收款汇总统计(*e.db, c);
    if (result.合计金额 != expected || itemsOf(result) != size_t(kItems)) state.SkipWithError("wrong summary");
    benchmark::DoNotOptimize(result.合计金额);
  }
  state.counters["goal_ratio"] = 3;
}

void BM_CollectionSummaryOneOffice_Baseline(benchmark::State& state) {
  Estate& e = data();
  const QStringList one{e.codes.front()};
  const Money expected = bareTotal(*e.db, one, one, e.items);
  for (auto _ : state)
    if (bareTotal(*e.db, one, one, e.items) != expected) state.SkipWithError("wrong totals");
  state.counters["goal_ratio"] = 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (benchOnEstate()) {
    benchmark::RegisterBenchmark("BM_CollectionSummaryOneOffice", BM_CollectionSummaryOneOffice)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CollectionSummaryOneOffice_Baseline", BM_CollectionSummaryOneOffice_Baseline)
        ->Unit(benchmark::kMillisecond);
  }
  return runBenchmarks<QCoreApplication>(argc, argv);
}
