// The energy charts' statistics against the bare grouped query in the same
// run, on 2,000 meters of one office with 36 months of readings (72,000 rows)
// among 1,000,000 readings of other offices: the shares under the 40 floor
// meters, the month-on-month months of every attribute at the shop level
// and the same months beside two earlier years. The drawings of each chart
// on a chart box the size of the preview page, rendered to its image, are
// timed on their own (the goal is at most one second each).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bench_main.h"
#include "energy/energy_chart_box.h"
#include "energy/energy_charts.h"
#include "tests/support/test_database.h"

namespace {

using namespace energy;

// With the one main meter these make 1 + 40 + 1,959 = 2,000 meters, and 36 months of each make the
// 72,000 rows.
constexpr int kFloors = 40, kShops = 1959, kAttributes = 10;

struct Data {
  TestDatabase t;
  QStringList floors, attributes;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    // Codes run from 0001 to 0010; numbers 3, 6 and 9 get 业户表 = 1.
    for (int a = 1; a <= kAttributes; ++a) {
      attributes << QString("%1").arg(a, 4, 10, QChar('0'));
      db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, '电表')",
              {attributes.back(), QString("属性%1").arg(a), a % 3 == 0 ? 1 : 0, a});
    }
    // The meters form a tree of three levels through 对应总表: Z has 类型 1, the floors under it 2 and
    // the shops under the floors 3. The queries below select by these links and levels.
    db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 属性, 状态) VALUES ('Z', 'B1', '电表', 1, '0001', 1)");
    for (int f = 0; f < kFloors; ++f) {
      floors << QString("F%1").arg(f, 3, 10, QChar('0'));
      db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 属性, 状态) VALUES (?, 'B1', '电表', 2, 'Z', ?, 1)",
              {floors.back(), attributes[f % kAttributes]});
    }
    // Shop 3 hangs under F003 with attribute index 21 % 10 = 1, code 0002. Since 40 is a multiple
    // of 10, the shops of one floor share one attribute, and it takes floors of all ten last
    // digits to cover every attribute.
    for (int s = 0; s < kShops; ++s)
      db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 属性, 状态) VALUES (?, 'B1', '电表', 3, ?, ?, 1)",
              {QString("S%1").arg(s, 4, 10, QChar('0')), floors[s % kFloors], attributes[(s * 7) % kAttributes]});
    // 36 months from 202301 for every meter of the office.
    db.exec(
        "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 35) "
        "INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 谷时耗量) "
        "SELECT 'B1', CAST(2023 + n / 12 AS TEXT) || CASE WHEN n % 12 + 1 < 10 THEN '0' ELSE '' END || "
        "CAST(n % 12 + 1 AS TEXT), '电表', m.电表编号, 100 + (n * 13 + m.DB_ID) % 90 + 0.25, "
        "CASE WHEN m.DB_ID % 4 = 0 THEN 20 ELSE NULL END FROM k CROSS JOIN 电表设置 m WHERE m.管理处 = 'B1'");
    // These rows go to offices O0 to O49 and never to B1, so they add to the table but not to any
    // sum. Months stay within 01 to 09, which is why a plain '0' is enough padding: n = 450 gives
    // office O0 and month 202301.
    db.exec(
        "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 999999) "
        "INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量) "
        "SELECT 'O' || CAST(n % 50 AS TEXT), CAST(2023 + (n / 50) % 3 AS TEXT) || '0' || CAST(n % 9 + 1 AS TEXT), "
        "'电表', 'X' || CAST(n % 20000 AS TEXT), n % 97 FROM k");
    tx.commit();
    benchAnalyze(db);
  }
};

// The database is built once, before the first timed loop, and the statistics only read it
// afterwards.
Data& data() {
  static Data d;
  return d;
}

// Each reading becomes a whole number of ten-thousandths before it is added, so the sum is exact
// in integers. A reading of 100.25 with 20 in 谷时耗量 counts 1,002,500 + 200,000 = 1,202,500; a
// missing value counts as 0.
const QString kSum = "SUM(CAST(ROUND(COALESCE(r.耗量, 0) * 10000) AS INTEGER) + "
                     "CAST(ROUND(COALESCE(r.谷时耗量, 0) * 10000) AS INTEGER))";

// Reads every column of every row, so the baselines pay for fetching the result too, and returns
// the row count for their checks.
int drain(Query& q) {
  int n = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
    ++n;
  }
  return n;
}

void BM_ShareStatistics(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    const auto rows = 能耗占比统计(d.t.db(), {"B1", "电表", "2024", "01", "12", d.floors, true});
    // Two rows more than the ten groups of the bare query are expected, 12 in all.
    if (rows.size() != size_t(kAttributes + 2)) state.SkipWithError("wrong rows");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ShareStatistics)->Unit(benchmark::kMillisecond);

void BM_ShareStatistics_Baseline(benchmark::State& state) {
  Data& d = data();
  QStringList marks;
  // Bound by position: office, first month, last month and kind, then one value for each floor
  // mark. The order has to follow the question marks in the query.
  QVariantList params{"B1", "202401", "202412", "电表"};
  for (const QString& f : d.floors) {
    marks << "?";
    params << f;
  }
  for (auto _ : state) {
    // Only meters directly under a listed floor are summed, which are the shops; the floor meters
    // hang under Z and stay out. That is 1,959 × 12 = 23,508 readings in ten groups.
    Query q = d.t.db().query("SELECT m.属性, " + kSum +
                                 " FROM 单元抄表信息 r INNER JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = ? "
                                 "AND r.年月 >= ? AND r.年月 <= ? AND r.表具种类 = ? AND m.对应总表 IN (" +
                                 marks.join(", ") + ") GROUP BY m.属性",
                             params);
    if (drain(q) != kAttributes) state.SkipWithError("wrong rows");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_ShareStatistics_Baseline)->Unit(benchmark::kMillisecond);

// The 3 is the shop level, the same value that grouped binds to 类型, so both sides of the
// comparison cover the same meters.
月度选择 monthly(const Data& d, const QStringList& years) { return {"B1", "电表", years, "01", "12", 1, 12, 3, d.attributes}; }

// Gives each year its own range joined by OR, so 2024 reads 202401 to 202412. Comparing as text
// works because every month has six digits.
void grouped(benchmark::State& state, const QStringList& years) {
  Data& d = data();
  QStringList ranges;
  QVariantList params{"B1", "电表", 3};
  for (const QString& y : years) {
    ranges << "(r.年月 >= ? AND r.年月 <= ?)";
    params << y + "01" << y + "12";
  }
  for (auto _ : state) {
    Query q = d.t.db().query("SELECT m.属性, r.年月, " + kSum +
                                 " FROM 单元抄表信息 r INNER JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = ? "
                                 "AND r.表具种类 = ? AND m.类型 = ? AND (" + ranges.join(" OR ") + ") GROUP BY m.属性, r.年月",
                             params);
    // One row for each attribute and month: 120 for one year, 360 for three.
    if (drain(q) != kAttributes * 12 * int(years.size())) state.SkipWithError("wrong rows");
  }
  state.counters["goal_ratio"] = 3;
}

void BM_MonthOnMonthStatistics(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    const 月度结果 r = 能耗月度统计(d.t.db(), monthly(d, {"2024"}));
    // A single year was asked for, so front() holds all its rows; the test of the maximum catches
    // a result whose rows are all there but empty of consumption.
    if (r.年度行.front().size() != size_t(kAttributes) || r.最大耗量.isZero()) state.SkipWithError("wrong rows");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthOnMonthStatistics)->Unit(benchmark::kMillisecond);
void BM_MonthOnMonthStatistics_Baseline(benchmark::State& state) { grouped(state, {"2024"}); }
BENCHMARK(BM_MonthOnMonthStatistics_Baseline)->Unit(benchmark::kMillisecond);

void BM_YearOnYearStatistics(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    const 月度结果 r = 能耗月度统计(d.t.db(), monthly(d, {"2025", "2024", "2023"}));
    if (r.年度行.size() != 3u) state.SkipWithError("wrong rows");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_YearOnYearStatistics)->Unit(benchmark::kMillisecond);
void BM_YearOnYearStatistics_Baseline(benchmark::State& state) { grouped(state, {"2025", "2024", "2023"}); }
BENCHMARK(BM_YearOnYearStatistics_Baseline)->Unit(benchmark::kMillisecond);

// The charts of 10 attributes drawn on a box of the preview's size (12300 ×
// 4830 twips) and rendered to the image that prints and goes to the workbook.
// The months 01 … 12 of the trend and the bar chart.
QStringList twelveMonths() {
  QStringList months;
  for (int m = 1; m <= 12; ++m) months << 两位月份(m);
  return months;
}

// The box and the colours are made once, outside the timing. Each pass clears the box first, so
// that a drawing does not land on the one before it, and then asks for the image, so that
// rendering is timed along with drawing.
template <class Draw>
void drawing(benchmark::State& state, Draw draw) {
  能耗图框 box(nullptr, Qt::white);
  // At 15 twips a pixel, 12300 × 4830 twips are 820 × 322 pixels.
  box.resize(820, 322);
  // The bar chart takes the most colours, indices 0 to 29, so the table must hold at least 30.
  const std::vector<QColor> colours = 颜色表生成(进程随机源(), 近色规则::趋势);
  for (auto _ : state) {
    box.Cls();
    draw(box, colours);
    benchmark::DoNotOptimize(box.图像().bits());
  }
  // A limit in seconds, not a ratio: the drawings have no baseline to be measured against.
  state.counters["goal_seconds"] = 1;
}

void BM_PieDrawing(benchmark::State& state) {
  drawing(state, [](能耗图框& box, const std::vector<QColor>& colours) {
    std::vector<饼块> rows;
    // Ten equal slices of 10.00% fill the whole circle.
    for (int i = 0; i < kAttributes; ++i) rows.push_back({1000, "属性", "10.00%", colours[size_t(i)]});
    能耗饼图绘制(box.画布(), box.ScaleWidth(), 2, rows);
  });
}
BENCHMARK(BM_PieDrawing)->Unit(benchmark::kMillisecond);

void BM_TrendDrawing(benchmark::State& state) {
  drawing(state, [](能耗图框& box, const std::vector<QColor>& colours) {
    std::vector<曲线行> rows;
    const QStringList months = twelveMonths();
    for (int i = 0; i < kAttributes; ++i) {
      曲线行 r{{}, colours[size_t(i)]};
      // The highest value is 1000 + 900 + 120 = 2020, which stays below the 2100 passed to the
      // drawing.
      for (int m = 1; m <= 12; ++m) r.值.push_back(1000 + i * 100 + m * 10);
      rows.push_back(r);
    }
    能耗环比趋势图绘制(box.画布(), box.ScaleWidth(), box.ScaleHeight(), months, rows, 2100);
  });
}
BENCHMARK(BM_TrendDrawing)->Unit(benchmark::kMillisecond);

void BM_BarDrawing(benchmark::State& state) {
  drawing(state, [](能耗图框& box, const std::vector<QColor>& colours) {
    std::vector<直方行> rows;
    const QStringList months = twelveMonths();
    // Three bars an attribute, 30 rows, with the year label cycling through 2025, 2024 and 2023.
    // The highest value is 1000 + 290 + 12 = 1302, below the 1400 passed on.
    for (int i = 0; i < kAttributes * 3; ++i) {
      直方行 r{QString::number(2025 - i % 3), {}, colours[size_t(i)]};
      for (int m = 1; m <= 12; ++m) r.值 << QString::number(1000 + i * 10 + m);
      rows.push_back(r);
    }
    能耗同比直方图绘制(box.画布(), box.ScaleWidth(), box.ScaleHeight(), months, rows, 1400);
  });
}
BENCHMARK(BM_BarDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is created, so this has to be set before
  // runBenchmarks; offscreen lets the charts be drawn without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QApplication>(argc, argv);
}
