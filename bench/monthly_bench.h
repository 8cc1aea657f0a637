// The estate of the comprehensive monthly report benchmarks (B and C) in a
// test database, the selection of a whole run by unit, the bare baseline of
// such a run and the check that a baseline's rows give the report's sums.
// With QL_BENCH_ESTATE=1 the benchmarks run on the shared estate instead
// (10 offices, 5,000 leased units, 1,000,000 receivable rows, no opening
// items).
#pragma once

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/bench_receivables.h"
#include "bench/estate_bench.h"
#include "reports/monthly_b/report_queries.h"
#include "tests/support/test_database.h"

struct MonthlyBench {
  std::optional<TestDatabase> own;
  const Database* database = nullptr;
  // The baselines' statements over a million rows run as long as the
  // reports' own, which lift the time-out too.
  std::optional<StatementTimeoutLift> lift;
  QStringList offices{"01", "02"}, items, units;
  bool onEstate = benchOnEstate();
  MonthlyBench(int contracts, int itemCount, int buildings, int openingItems, bool withNet = false) {
    if (onEstate) {
      EstateDatabase& shared = benchEstate();
      database = &shared.t.db();
      lift.emplace(*database);
      offices = shared.e.offices;
      items = shared.e.items;
      Query q = database->query(
          "SELECT u.单元ID FROM 合同单元信息 u INNER JOIN 合同信息 h ON h.ID = u.合同ID WHERE h.合同编号 LIKE 'ES%' "
          "ORDER BY u.单元ID");
      while (q.next()) units << q.text(0);
      return;
    }
    Database& db = own.emplace().db();
    database = &db;
    lift.emplace(db);
    Transaction tx(db);
    const MonthlyBenchEstate e = writeMonthlyBenchEstate(db, contracts, itemCount, buildings, openingItems, withNet);
    items = e.items;
    units = e.units;
    tx.commit();
  }
  const Database& db() const { return *database; }
  // The report's lines: one an office, or one a leased unit.
  int lines(bool byUnit) const { return byUnit ? int(units.size()) : int(offices.size()); }
  // The window's choice: every office, every item, by unit, every unit.
  reports::monthly_b::报表选择 byUnit() const {
    reports::monthly_b::报表选择 s;
    s.管理处 = offices;
    s.收费项目 = items;
    s.统计年月 = "202406";
    s.日常分组 = reports::monthly_b::报表分组::单元;
    s.楼室 = units;
    return s;
  }
};

// Whether a report's lines hold, key by key, the sums of columns [2] (the
// month's receivable) and [7] (collected of it in the month) that one bare
// GROUP BY gives over the rows of `st` (columns BZ, ZJ_CNY, ZJ_JE and the
// five dates; [7] adds `collected`, ZJ_JE for report B, the net 收入 for
// report C), and every key of the sums has its line. Otherwise false with
// the first difference in `why`.
template <class Grid>
bool monthlySumsAgree(const Database& db, const reports::monthly_b::报表语句& st, const QString& month,
                      const Grid& grid, const QString& collected, QString* why) {
  const Dialect& d = db.dialect();
  QString sql =
      QString("SELECT t.BZ AS BZ, "
              "SUM(CASE WHEN t.ZJ_CNY = :m AND (t.ZJ_BDRQ IS NULL OR %1 <= :m) AND ((t.ZJ_JZRQ IS NULL AND "
              "t.ZJ_TZRQ IS NULL) OR (t.ZJ_JZRQ IS NOT NULL AND t.ZJ_TZRQ IS NOT NULL AND NOT (%3 <= :m AND %2 <= "
              "t.ZJ_CNY))) THEN t.ZJ_JE ELSE 0 END) AS C2, "
              "SUM(CASE WHEN t.ZJ_CNY = :m AND %4 = :m THEN COALESCE(%5, 0) ELSE 0 END) AS C7 "
              "FROM (%6) t GROUP BY t.BZ")
          .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"), d.month6("t.ZJ_SKRQ"),
               collected, st.sql);
  // The month's marks all stand before the statement's.
  QVariantList params;
  for (int i = 0; i < sql.count(":m"); ++i) params << month;
  params << st.params;
  sql.replace(":m", "?");
  Query q = db.query(sql, params);
  int keys = 0;
  while (q.next()) {
    ++keys;
    const int line = grid.查找(q.text("BZ"));
    if (line < 0) {
      *why = "no line for key " + q.text("BZ");
      return false;
    }
    const auto& l = grid.行(line);
    if (l.金额(2) != q.money("C2") || l.金额(7) != q.money("C7")) {
      *why = QString("key %1: report %2 / %3, bare sums %4 / %5")
                 .arg(q.text("BZ"), l.金额(2).toString2(), l.金额(7).toString2(), q.money("C2").toString2(),
                      q.money("C7").toString2());
      return false;
    }
  }
  if (keys == 0) {
    *why = "no rows";
    return false;
  }
  return true;
}

// The bare sums of a run: the rows of its receivables statement grouped by
// key and months with `sums` (JE the amount), and the opening balances
// grouped by `openingKey` (the unit, or l.管理处 for the office).
inline void runMonthlyBaseline(benchmark::State& state, const Database& db, const reports::monthly_b::报表语句& st,
                               const QString& sums, const QString& openingKey = "s.S_ID") {
  const Dialect& d = db.dialect();
  const QString sql = QString("SELECT t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5, %6 FROM (%7) t "
                              "GROUP BY t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5")
                          .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"),
                               d.month6("t.ZJ_SKRQ"), d.month6("t.ZJ_TKRQ"), sums, st.sql);
  const QString opening = openingBaselineSql(d, openingKey);
  const ScanRatio ratio(db);
  for (auto _ : state) {
    Money sum;
    Query q = db.query(sql, st.params);
    while (q.next()) sum += q.money("JE");
    Query o = db.query(opening);
    int n = 0;
    while (o.next()) ++n;
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(n);
  }
  ratio.record(state);
}
