// The estate of the comprehensive monthly report benchmarks (B and C) in a
// test database, the selection of a whole run by unit, and the bare
// baseline of such a run.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/bench_receivables.h"
#include "reports/monthly_b/report_queries.h"
#include "tests/support/test_database.h"

struct MonthlyBench {
  TestDatabase t;
  QStringList items, units;
  MonthlyBench(int contracts, int itemCount, int buildings, int openingItems, bool withNet = false) {
    Database& db = t.db();
    Transaction tx(db);
    const MonthlyBenchEstate e = writeMonthlyBenchEstate(db, contracts, itemCount, buildings, openingItems, withNet);
    items = e.items;
    units = e.units;
    tx.commit();
  }
  // The window's choice: both offices, every item, by unit, every unit.
  reports::monthly_b::报表选择 byUnit() const {
    reports::monthly_b::报表选择 s;
    s.管理处 = {"01", "02"};
    s.收费项目 = items;
    s.统计年月 = "202406";
    s.日常分组 = reports::monthly_b::报表分组::单元;
    s.楼室 = units;
    return s;
  }
};

// The bare sums of a run: the rows of its receivables statement grouped by
// key and months with `sums` (JE the amount), and the opening balances
// grouped by unit.
inline void runMonthlyBaseline(benchmark::State& state, Database& db, const reports::monthly_b::报表语句& st,
                               const QString& sums) {
  const Dialect& d = db.dialect();
  const QString sql = QString("SELECT t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5, %6 FROM (%7) t "
                              "GROUP BY t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5")
                          .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"),
                               d.month6("t.ZJ_SKRQ"), d.month6("t.ZJ_TKRQ"), sums, st.sql);
  const QString opening = openingBaselineSql(d);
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
}
