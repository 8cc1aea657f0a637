// The unit map of an office with 2,000 units in 20 buildings: reading and
// laying out the model, and building the whole map in the property source
// window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/session.h"
#include "property/property_common.h"
#include "property/property_source_window.h"
#include "property/unit_map.h"
#include "tests/support/test_database.h"
#include "toolkit/ui/errors.h"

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

void BM_UnitMapModel(benchmark::State& state) {
  Office& o = office();
  for (auto _ : state) {
    const auto map = property::单元地图::生成(o.t.db(), "01", o.scope, QDateTime::currentDateTime(), 20, false);
    if (map.单元数() != kBuildings * kFloors * kUnitsPerFloor) state.SkipWithError("wrong number of units");
    benchmark::DoNotOptimize(map.单元格数组().data());
  }
  state.SetItemsProcessed(state.iterations() * kBuildings * kFloors * kUnitsPerFloor);
}
BENCHMARK(BM_UnitMapModel)->Unit(benchmark::kMillisecond);

// The whole map as the user sees it: the office chosen in the window's list.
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
}
BENCHMARK(BM_UnitMapWindow)->Unit(benchmark::kMillisecond);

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
  return 0;
}
