// The contract window of an office with 500 lease contracts: opened, the
// office chosen and its contracts in force listed, timed whole with the
// bare SELECTs of the rows that step reads timed beside it (building the
// window takes most of the step, so the step carries no goal). The office is office 01 of the program's own
// data (20 buildings, one unit a contract, every seventh contract ended), or
// office E01 of the shared estate with QL_BENCH_ESTATE=1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "bench/window_bench.h"
#include "contracts/contract_register.h"
#include "contracts/contract_window.h"
#include "property/property_common.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kBuildings = 20, kContracts = 500;

struct Program {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  QString office;
  Program() {
    if (benchOnEstate()) {
      EstateDatabase& e = benchEstate();
      db = &e.t.db();
      prepareEstateForWindows(*db, e.e);
      office = e.e.offices[0];
      return;
    }
    Database& d = own.emplace().db();
    db = &d;
    office = "01";
    Transaction tx(d);
    d.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, ?)",
           {kBenchDepartment});
    d.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES (?, '01')", {kBenchDepartment});
    d.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    std::vector<qint64> buildings;
    for (int b = 0; b < kBuildings; ++b) {
      buildings.push_back(d.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', ?, ?)",
                                   {QString::number(b), QString("晴廊路%1号").arg(b)}, "L_ID"));
      d.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES (?, ?)", {kBenchUser, buildings.back()});
    }
    for (int c = 0; c < kContracts; ++c) {
      const bool ended = c % 7 == 0;
      const qint64 unit = d.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)",
                                   {buildings[size_t(c % kBuildings)], QString::number(100 + c / kBuildings)}, "S_ID");
      const qint64 id = d.insert(
          "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 座落, 合同状态, 提交日期, 流转结束日期, 流转通过, "
          "合同签订日期, 合同生效日期, 合同中止日期) VALUES (?, '01', '01', ?, ?, ?, '2023-03-01 00:00:00', "
          "'2023-04-01 00:00:00', 1, '2023-04-15 00:00:00', '2023-05-01 00:00:00', ?)",
          {QString("HT%1").arg(c, 5, 10, QChar('0')), QString("客户%1").arg(c), QString("[01]单元%1").arg(c),
           ended ? "已中止" : "履行中", ended ? QVariant(QString("2024-06-30 00:00:00")) : QVariant()},
          "ID");
      d.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    }
    tx.commit();
    benchAnalyze(d);
  }
};

Program& program() {
  static Program p;
  return p;
}

// The window opened, the office chosen: its contracts in force listed.
Frm合同信息* openAndList(const QString& office) {
  auto* w = new Frm合同信息;
  w->resize(1280, 760);
  w->Form_Load();
  w->show();
  for (int i = 0; i < w->Combo1->count(); ++i)
    if (w->Combo1->itemText(i).startsWith(office + " ")) w->Combo1->setCurrentIndex(i);
  QApplication::processEvents();
  return w;
}

void BM_ContractListOpen(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  qint64 listed = 0;
  for (auto _ : state) {
    Frm合同信息* w = openAndList(p.office);
    state.PauseTiming();
    listed = w->TreeView1->topLevelItemCount();
    delete w;
    state.ResumeTiming();
  }
  if (listed == 0) state.SkipWithError("no contract listed");
  state.counters["contracts"] = double(listed);
  benchNoBoxes(state);
}
BENCHMARK(BM_ContractListOpen)->Unit(benchmark::kMillisecond);

// What the step reads: the department's offices and the user's granted
// ones, the user's building scope, and the office's lease contracts in
// force with a unit in the scope. Returns the number of contracts.
qint64 bareListRows(const Database& db, const QString& office) {
  benchBareOfficeList(db);
  QVariantList ids;
  Query scope = db.query("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ?", {kBenchUser});
  while (scope.next()) ids << scope.value(0);
  QStringList marks;
  for (qsizetype i = 0; i < ids.size(); ++i) marks << "?";
  QVariantList params{office, contracts::合同状态::履行中};
  params += ids;
  return benchDrain(db.query(
      "SELECT h.合同编号, h.对方单位, h.合同中止日期, h.合同状态 FROM 合同信息 h "
      "INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号 WHERE h.区域代号 = ? AND t.合同类型 = '租赁合同' AND "
      "h.合同中止日期 IS NULL AND h.合同生效日期 IS NOT NULL AND h.合同状态 = ? AND EXISTS (SELECT 1 FROM 合同单元信息 u "
      "INNER JOIN 室表 s ON u.单元ID = s.S_ID WHERE u.合同ID = h.ID AND s.L_ID IN (" + marks.join(", ") + "))",
      params));
}

void BM_ContractListOpenReads(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  {
    std::unique_ptr<Frm合同信息> w(openAndList(p.office));
    if (bareListRows(*p.db, p.office) != w->TreeView1->topLevelItemCount())
      state.SkipWithError("not the contracts the window lists");
  }
  for (auto _ : state) benchmark::DoNotOptimize(bareListRows(*p.db, p.office));
}
BENCHMARK(BM_ContractListOpenReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QApplication>(argc, argv); }
