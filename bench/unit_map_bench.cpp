// The unit map of an office with 2,000 units in 20 buildings: reading and
// laying out the model against the bare statement that fetches the same rows
// (its physical limit on this data), and building the whole map in the
// property source window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "common/session.h"
#include "property/property_common.h"
#include "property/property_source_window.h"
#include "property/status_map.h"
#include "property/vacancy_report.h"
#include "property/unit_map.h"
#include "tests/support/test_database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/clock/clock.h"

namespace {

constexpr int kBuildings = 20, kFloors = 10, kUnitsPerFloor = 10;

// An office "01" whose 20 buildings each have 10 floors of 10 units; every
// unit has a letting status, every fourth an owner, every third a tenant,
// and user 1001 has all the buildings in scope.
struct Office {
  TestDatabase t;
  QString scope;
  Office() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '晴廊中心', 1)");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
    db.exec("INSERT INTO 业主信息 (业主编号, 业主姓名, 业主属性) VALUES ('Y1', '业主甲', 'S-1')");
    db.exec("INSERT INTO 业主属性 (编号, 性质, 颜色) VALUES ('S-1', '大业主', 255)");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称) VALUES ('K1', '晴廊贸易有限公司')");
    const qint64 contract = db.insert("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES ('HT1', 'K1')", {});
    const QString since = "2020-01-01 00:00:00";
    int n = 0;
    for (int b = 1; b <= kBuildings; ++b) {
      const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', ?, ?)",
                                        {QString("A%1").arg(b), QString("晴廊路%1号").arg(b)}, "L_ID");
      db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
      for (int f = 1; f <= kFloors; ++f)
        for (int u = 1; u <= kUnitsPerFloor; ++u) {
          const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积) VALUES (?, ?, ?, '35.5')",
                                        {building, QString::number(f * 100 + u), QString::number(f)}, "S_ID");
          db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租')", {unit, since});
          if (n % 4 == 0)
            db.exec("INSERT INTO 业主产业 (S_ID, 业主编号, 起始日期) VALUES (?, 'Y1', ?)", {unit, since});
          if (n % 3 == 0)
            db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)", {contract, unit, since});
          ++n;
        }
    }
    tx.commit();
    scope = property::楼域范围列表(db, "1001");
  }
};

Office& office() {
  static Office o;
  return o;
}

// The rows the model reads, fetched by its bare statement alone: the
// buildings of the office in scope and in force today, their units today,
// and the letting status, owners and tenants today of those units. Every
// value is read once and nothing is kept. Returns the number of unit rows.
int bareMapRows(const Database& db, const QString& scope, const QDateTime& now) {
  const property::Condition statement = property::单元地图语句(db.dialect(), "01", scope, now);
  Query q = db.query(statement.sql, statement.params);
  int units = 0;
  const int cols = q.columnCount();
  while (q.next()) {
    if (!q.value(9).isNull()) ++units;
    for (int c = 0; c < cols; ++c) {
      QVariant v = q.value(c);
      benchmark::DoNotOptimize(v);
    }
  }
  return units;
}

constexpr int kUnits = kBuildings * kFloors * kUnitsPerFloor;

void BM_UnitMapModel_Baseline(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state) {
    if (bareMapRows(o.t.db(), o.scope, Clock::now()) != kUnits)
      state.SkipWithError("wrong number of units");
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_UnitMapModel_Baseline)->Unit(benchmark::kMillisecond);

// The model against its baseline: the goal is at most twice the bare
// statement's time. The measured ratio is taken in the same run, the
// baseline timed between the model's iterations so both see the same load.
void BM_UnitMapModel(benchmark::State& state) {
  Office& o = office();
  qint64 modelNs = 0, baselineNs = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    const auto map = property::单元地图::生成(o.t.db(), "01", o.scope, Clock::now(), 20, false);
    modelNs += clock.nsecsElapsed();
    if (map.单元数() != kUnits) state.SkipWithError("wrong number of units");
    benchmark::DoNotOptimize(map.单元格数组()[0]);
    state.PauseTiming();
    clock.start();
    bareMapRows(o.t.db(), o.scope, Clock::now());
    baselineNs += clock.nsecsElapsed();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
  state.counters["goal_ratio"] = 2;
  if (baselineNs > 0) state.counters["ratio"] = double(modelNs) / double(baselineNs);
}
BENCHMARK(BM_UnitMapModel)->Unit(benchmark::kMillisecond);

// The whole map as the user sees it: the office chosen in the window's list,
// timed with the bare reads of its rows beside it. Drawing the 2,000 cells
// takes most of the step, so it carries no goal; the map's model is paired
// above.
void BM_UnitMapWindow(benchmark::State& state) {
  Office& o = office();
  数据库连接 = o.t.db();
  当前工号 = "1001";
  当前部门编号 = "D01";
  frm房源信息 w;
  w.resize(1016, 660);
  w.Form_Load();
  w.show();
  QApplication::processEvents();
  for (auto _ : state) {
    w.Combo1->setCurrentIndex(-1);
    w.Combo1->setCurrentIndex(0);
    QApplication::processEvents();
  }
  if (w.MSFlexGrid1->Rows() == 0) state.SkipWithError("no map drawn");
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_UnitMapWindow)->Unit(benchmark::kMillisecond);

// What choosing the office reads, bare: the map's rows of the 2,000 units.
void BM_UnitMapWindowReads(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state)
    if (bareMapRows(o.t.db(), o.scope, Clock::now()) != kUnits)
      state.SkipWithError("wrong number of units");
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_UnitMapWindowReads)->Unit(benchmark::kMillisecond);

// ---- the status views ----------------------------------------------------------

// The unit map as one bare statement gives it: every unit of the office's
// buildings in scope with its status, owner and tenant on the day, each field
// read once.
int bareMapSelect(const Database& db, const QString& scopeList, const QDate& day, const QDateTime& ownersAfter) {
  const Dialect& d = db.dialect();
  const QString D = day.toString("yyyyMMdd");
  const property::Condition inScope = property::楼域范围条件("楼表.L_ID", scopeList);
  QVariantList p{D, D, ownersAfter, D, D, QString("01")};
  p << inScope.params;
  Query q = db.query(
      "SELECT " + property::楼宇地址SQL() + " AS DZ, 楼表.L_ID, 室表.S_ID, 室表.室, 室表.层次, 室表.建筑面积, "
      "室表.装修日期, ZT.状态, YZ.业主编号, YZ.业主姓名, YZ.业主属性, KH.客户编号, KH.客户名称, KH.客户属性 FROM 楼表 "
      "LEFT JOIN 室表 ON 室表.L_ID = 楼表.L_ID "
      "LEFT JOIN (SELECT 单元ID, 状态 FROM 单元出租状态 WHERE " + d.date112("设置日期") + " <= ? AND (终止日期 IS NULL OR " +
          d.date112("终止日期") + " > ?)) ZT ON ZT.单元ID = 室表.S_ID "
      "LEFT JOIN (SELECT 业主产业.S_ID, 业主信息.业主编号, 业主信息.业主姓名, 业主信息.业主属性 FROM 业主产业 INNER JOIN "
      "业主信息 ON 业主产业.业主编号 = 业主信息.业主编号 WHERE 业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?) YZ ON "
      "YZ.S_ID = 室表.S_ID "
      "LEFT JOIN (SELECT 合同单元信息.单元ID, 合同信息.客户编号, 客户信息.客户名称, 客户信息.客户属性 FROM 合同单元信息 "
      "INNER JOIN 合同信息 ON 合同单元信息.合同ID = 合同信息.ID INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号 "
      "WHERE " + d.date112("合同单元信息.起始日期") + " <= ? AND (合同单元信息.终止日期 IS NULL OR " +
          d.date112("合同单元信息.终止日期") + " > ?)) KH ON KH.单元ID = 室表.S_ID "
      "WHERE 楼表.管理处 = ? AND " + inScope.sql,
      p);
  int n = 0;
  while (q.next()) {
    for (int c = 0; c < 14; ++c) benchmark::DoNotOptimize(q.text(c));
    ++n;
  }
  return n;
}


void BM_StatusMapBuild(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state) {
    const auto m = property::状态图::生成房产状态(o.t.db(), "01", o.scope, Clock::now(), 20);
    if (m.单元数 != kUnits) state.SkipWithError("wrong number of units");
    benchmark::DoNotOptimize(m.单元格数组[0]);
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_StatusMapBuild)->Unit(benchmark::kMillisecond);

void BM_StatusMapBuild_Baseline(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state)
    if (bareMapSelect(o.t.db(), o.scope, Clock::today(), Clock::now()) < kUnits)
      state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_StatusMapBuild_Baseline)->Unit(benchmark::kMillisecond);

void BM_UnitListMapBuild(benchmark::State& state) {
  Office& o = office();
  const QDate day = Clock::today();
  for (auto _ : state) {
    const auto m = property::状态图::生成房源一览表(o.t.db(), "01", o.scope, day, 20);
    if (m.单元数 != kUnits) state.SkipWithError("wrong number of units");
    benchmark::DoNotOptimize(m.单元格数组[0]);
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_UnitListMapBuild)->Unit(benchmark::kMillisecond);

void BM_UnitListMapBuild_Baseline(benchmark::State& state) {
  Office& o = office();
  const QDate day = Clock::today();
  for (auto _ : state)
    if (bareMapSelect(o.t.db(), o.scope, day, QDateTime(day, QTime(0, 0))) < kUnits)
      state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_UnitListMapBuild_Baseline)->Unit(benchmark::kMillisecond);

// The vacant units report over two such offices: office 02 is a copy of
// office 01 whose contract ends in ten days; every unit of both has six
// details.
const QStringList kDetailNames{"朝向", "层高", "承重", "网络", "空调", "电力"};

Office& twoOffices() {
  static bool done = false;
  Office& o = office();
  if (done) return o;
  done = true;
  Database& db = o.t.db();
  Transaction tx(db);
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '晴廊广场', 1)");
  const qint64 contract = db.insert("INSERT INTO 合同信息 (合同编号, 客户编号, 终止日期) VALUES ('HT2', 'K1', ?)",
                                    {QVariant(Clock::today().addDays(10))});
  const QString since = "2020-01-01 00:00:00";
  int n = 0;
  for (int b = 1; b <= kBuildings; ++b) {
    const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('02', ?, ?)",
                                      {QString("B%1").arg(b), QString("广场路%1号").arg(b)}, "L_ID");
    for (int f = 1; f <= kFloors; ++f)
      for (int u = 1; u <= kUnitsPerFloor; ++u) {
        const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积) VALUES (?, ?, ?, '35.5')",
                                      {building, QString::number(f * 100 + u), QString::number(f)}, "S_ID");
        db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租')", {unit, since});
        if (n % 4 == 0) db.exec("INSERT INTO 业主产业 (S_ID, 业主编号, 起始日期) VALUES (?, 'Y1', ?)", {unit, since});
        if (n % 3 == 0)
          db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)", {contract, unit, since});
        ++n;
      }
  }
  Query units = db.query("SELECT S_ID FROM 室表");
  std::vector<qint64> ids;
  while (units.next()) ids.push_back(units.integer("S_ID"));
  for (qint64 id : ids)
    for (const QString& name : kDetailNames)
      db.exec("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, ?, ?)", {id, name, name + "值"});
  tx.commit();
  return o;
}

void BM_VacancyReport(benchmark::State& state) {
  Office& o = twoOffices();
  const QDate day = Clock::today();
  for (auto _ : state) {
    const auto rows = property::读取空置单元明细(o.t.db(), {"01", "02"}, day, 30, kDetailNames);
    if (rows.empty()) state.SkipWithError("no rows");
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_VacancyReport)->Unit(benchmark::kMillisecond);

// The same rows bare: every unit of the two offices with its owner and
// contract end on the day, and the details of those units.
void BM_VacancyReport_Baseline(benchmark::State& state) {
  Office& o = twoOffices();
  const Database& db = o.t.db();
  const Dialect& d = db.dialect();
  const QDate day = Clock::today();
  const QString D = day.toString("yyyyMMdd");
  for (auto _ : state) {
    int n = 0;
    Query q = db.query(
        "SELECT 设置管理处.GYD_name, " + property::楼宇地址SQL() + " AS DZ, 室表.S_ID, 室表.室, 室表.建筑面积, "
        "YZ.S_ID AS 业主单元, KH.终止日期 FROM 楼表 INNER JOIN 设置管理处 ON 楼表.管理处 = 设置管理处.GYD_DH "
        "INNER JOIN 室表 ON 室表.L_ID = 楼表.L_ID "
        "LEFT JOIN (SELECT 业主产业.S_ID FROM 业主产业 INNER JOIN 业主信息 ON 业主产业.业主编号 = 业主信息.业主编号 "
        "WHERE 业主产业.中止日期 IS NULL OR 业主产业.中止日期 > ?) YZ ON YZ.S_ID = 室表.S_ID "
        "LEFT JOIN (SELECT 合同单元信息.单元ID, 合同信息.终止日期 FROM 合同单元信息 INNER JOIN 合同信息 ON "
        "合同单元信息.合同ID = 合同信息.ID INNER JOIN 客户信息 ON 合同信息.客户编号 = 客户信息.客户编号 WHERE " +
            d.date112("合同单元信息.起始日期") + " <= ? AND (合同单元信息.终止日期 IS NULL OR " +
            d.date112("合同单元信息.终止日期") + " > ?)) KH ON KH.单元ID = 室表.S_ID WHERE 楼表.管理处 IN (?, ?)",
        {QVariant(QDateTime(day, QTime(0, 0))), D, D, QString("01"), QString("02")});
    while (q.next()) {
      for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(q.text(c));
      ++n;
    }
    Query details = db.query(
        "SELECT 室详细.S_ID, 室详细.名称, MAX(室详细.大小) AS 大小 FROM 室详细 INNER JOIN 室表 ON 室表.S_ID = 室详细.S_ID "
        "INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.管理处 IN (?, ?) GROUP BY 室详细.S_ID, 室详细.名称",
        {QString("01"), QString("02")});
    while (details.next())
      for (int c = 0; c < 3; ++c) benchmark::DoNotOptimize(details.text(c));
    if (n < 2 * kUnits) state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_VacancyReport_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home(QDir::tempPath() + "/ql_bench_XXXXXX");
  qputenv("QL_DATA_DIR", (home.path() + "/data").toLocal8Bit());
  qputenv("QL_SETTINGS_FILE", (home.path() + "/settings.conf").toLocal8Bit());
  QDir().mkpath(home.path() + "/data");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  数据库连接 = Database();
  benchmark::Shutdown();
  TestDatabase::dropSchemasMade();
  return 0;
}
