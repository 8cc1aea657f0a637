// The front desk's heavy reads against their physical limit in the same run:
// the open receivable rows of one payer in a receivable table of 1,000,000
// rows (a contract, an owner), and the contract and parking trees of an
// office of 200 buildings with 2,000 contracts and 50 garages with 1,000
// spaces, each against a bare SELECT of the same rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "bench/front_desk_steps.h"
#include "bench/window_bench.h"
#include "billing/receivable_rules.h"
#include "collection/front_desk.h"
#include "property/property_common.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kRows = 1000000, kContracts = 5000, kOwners = 2000;
constexpr int kBuildings = 200, kTreeContracts = 2000, kGarages = 50, kSpaces = 1000;

// The payer data the pairs read, beside whatever else the program's
// database holds: receivables of 5,000 contracts HT0 … HT4999 (160 rows
// each) and 2,000 owners (100 rows each), half of them collected (written
// only on the program's own database: on the estate the contract pairs read
// its contracts); and office "T" of department D01 with its buildings, its
// contracts HT0 … HT1999, garages and spaces. Built by bulk statements both
// engines run.
struct Data {
  const Database& db;
  explicit Data(const Database& d, bool receivables) : db(d) {
    const Engine engine = db.engine();
    Transaction tx(db);
    db.exec("CREATE TABLE bench_n (n INTEGER PRIMARY KEY)");
    db.exec("INSERT INTO bench_n (n) WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < 9999) "
            "SELECT n FROM s");
    if (receivables) {
      db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '6001')");
      db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '6002')");
      db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('03', '空调费', '6003')");
      // Rows 0 … 799,999 belong to contracts, the rest to owners; half of
      // each payer's rows are collected. Months run back from 2026-12.
      const QString k = "(i / 5000)";
      db.exec(QString("INSERT INTO WYZJ (合同编号, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) "
                      "SELECT CASE WHEN i < 800000 THEN 'HT' || CAST(i % %1 AS TEXT) END, "
                      "CASE WHEN i >= 800000 THEN (i % %2) + 1 END, '0' || CAST(i % 3 + 1 AS TEXT), %3 || %4, "
                      "100 + i % 7, CASE WHEN (i / 10000) % 2 = 0 THEN %5 END "
                      "FROM (SELECT a.n * 100 + b.n AS i FROM bench_n a CROSS JOIN bench_n b WHERE b.n < 100) x")
                  .arg(kContracts)
                  .arg(kOwners)
                  .arg(benchPaddedNumber(engine, "2026 - " + k + " / 12 % 20", 4),
                       benchPaddedNumber(engine, "12 - " + k + " % 12", 2),
                       benchDateTime(engine, "'2020-01-01 00:00:00'")));
    }
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('T', '晴廊前台', 1, ?)",
            {kBenchDepartment});
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES (?, 'T')", {kBenchDepartment});
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    // Buildings 0 … 199, 10 units each; contract c on unit c, every tenth
    // ended in a year 2020 … 2025.
    db.exec(QString("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) SELECT 'T', CAST(n AS TEXT), '晴廊路', "
                    "CAST(n AS TEXT) || '号' FROM bench_n WHERE n < %1")
                .arg(kBuildings));
    db.exec(QString("INSERT INTO 室表 (L_ID, 室) SELECT l.L_ID, CAST(100 + x.n AS TEXT) FROM bench_n x "
                    "CROSS JOIN bench_n y INNER JOIN 楼表 l ON l.管理处 = 'T' AND l.楼编号 = CAST(y.n AS TEXT) "
                    "WHERE x.n < %1 AND y.n < %2")
                .arg(kTreeContracts / kBuildings)
                .arg(kBuildings));
    db.exec(QString("INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 座落, 终止日期, 合同中止日期, 流转结束日期, "
                    "流转通过) SELECT 'HT' || CAST(n AS TEXT), 'T', '01', '客户' || CAST(n AS TEXT), '[T]单元' || "
                    "CAST(n AS TEXT), %2, CASE WHEN n % 10 = 0 THEN %3 END, %4, 1 FROM bench_n WHERE n < %1")
                .arg(kTreeContracts)
                .arg(benchDateTime(engine, "'2027-12-31 00:00:00'"),
                     benchDateTime(engine, "'20' || CAST(20 + n % 6 AS TEXT) || '-06-30 00:00:00'"),
                     benchDateTime(engine, "'2024-01-01 00:00:00'")));
    // Contract c leases unit c % 10 of building c / 10.
    db.exec(QString("INSERT INTO 合同单元信息 (合同ID, 单元ID) SELECT h.ID, s.S_ID FROM bench_n x "
                    "INNER JOIN 合同信息 h ON h.合同编号 = 'HT' || CAST(x.n AS TEXT) "
                    "INNER JOIN 楼表 l ON l.管理处 = 'T' AND l.楼编号 = CAST(x.n / %2 AS TEXT) "
                    "INNER JOIN 室表 s ON s.L_ID = l.L_ID AND s.室 = CAST(100 + x.n % %2 AS TEXT) WHERE x.n < %1")
                .arg(kTreeContracts)
                .arg(kTreeContracts / kBuildings));
    // Garages G00 … G49; space s in garage s % 50: the even ones rented,
    // the odd ones owned.
    const QString garage = "'G' || " + benchPaddedNumber(engine, QString("n % %1").arg(kGarages), 2);
    const QString space = benchPaddedNumber(engine, "n", 4);
    db.exec(QString("INSERT INTO 车库名 (管理处, 车库编号, 车库名) SELECT 'T', 'G' || %1, '车库' || CAST(n AS TEXT) "
                    "FROM bench_n WHERE n < %2")
                .arg(benchPaddedNumber(engine, "n", 2))
                .arg(kGarages));
    db.exec(QString("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) SELECT 'T', %1, %2, "
                    "'浙A' || CAST(n AS TEXT), '车主' || CAST(n AS TEXT) FROM bench_n WHERE n < %3 AND n % 2 = 0")
                .arg(garage, space)
                .arg(kSpaces));
    db.exec(QString("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) SELECT 'T', %1, %2 FROM bench_n "
                    "WHERE n < %3 AND n % 2 = 1")
                .arg(garage, space)
                .arg(kSpaces));
    db.exec(QString("INSERT INTO 车位产权 (车位ID, 费用, 产权人, 车牌号) SELECT s.ID, 150, '产权人' || CAST(x.n AS TEXT), "
                    "'浙B' || CAST(x.n AS TEXT) FROM bench_n x INNER JOIN 车位说明表 s ON s.管理处 = 'T' AND "
                    "s.车位编号 = %1 WHERE x.n < %2 AND x.n % 2 = 1")
                .arg(benchPaddedNumber(engine, "x.n", 4))
                .arg(kSpaces));
    db.exec("DROP TABLE bench_n");
    tx.commit();
    benchAnalyze(db);
  }
};

// The program's database: the estate (made ready for the windows) with
// QL_BENCH_ESTATE=1, else a database of its own.
struct Program {
  std::optional<TestDatabase> own;
  const Database* db = nullptr;
  std::optional<Data> data;
  QString deskOffice;  // the office the window steps choose
  Program() {
    if (benchOnEstate()) {
      EstateDatabase& e = benchEstate();
      db = &e.t.db();
      prepareEstateForWindows(*db, e.e);
      deskOffice = e.e.offices[0];
    } else {
      db = &own.emplace().db();
      deskOffice = "T";
    }
    data.emplace(*db, !benchOnEstate());
  }
};

Program& program() {
  static Program p;
  return p;
}
Data& data() { return *program().data; }

// ---- open receivables of one payer ------------------------------------------------

// Each baseline is the read's own statement (the items joined, in the
// list's order) read to the end; the function also builds the rows.
// Payers picked across the table, so no run reads only cached pages.
// On the estate: its contracts ES00000 … ES04999, 70 open rows each.
QString contractOf(qint64 i) {
  if (benchOnEstate()) return QString("ES%1").arg((i * 7919) % BenchEstate::kContracts, 5, 10, QChar('0'));
  return QString("HT%1").arg((i * 7919) % kContracts);
}
qint64 openRowsOfContract() { return benchOnEstate() ? 70 : 80; }
// On the estate: its billed owners, 4 open rows each.
qint64 ownerOf(qint64 i) {
  if (!benchOnEstate()) return (i * 7919) % kOwners + 1;
  static const std::vector<qint64> owners = [] {
    std::vector<qint64> out;
    Query q = benchEstate().t.db().query("SELECT DISTINCT ZH_ID FROM WYZJ WHERE ZH_ID IS NOT NULL ORDER BY ZH_ID");
    while (q.next()) out.push_back(q.integer("ZH_ID"));
    if (out.size() != size_t(BenchEstate::kBilledOwners)) qFatal("the estate's billed owners are missing");
    return out;
  }();
  return owners[size_t((i * 7919) % qint64(owners.size()))];
}
qint64 openRowsOfOwner() { return benchOnEstate() ? BenchEstate::kOwnerOpenRows : 50; }

void BM_ContractReceivables(benchmark::State& state) {
  const Database& db = data().db;
  qint64 i = 0, rows = 0;
  for (auto _ : state) rows += qint64(collection::读取应收(db, collection::应收种类::合同, {contractOf(i++)}, false).size());
  if (rows != qint64(state.iterations()) * openRowsOfContract()) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractReceivables)->Unit(benchmark::kMicrosecond);

void BM_ContractReceivables_Baseline(benchmark::State& state) {
  const Database& db = data().db;
  qint64 i = 0, rows = 0;
  for (auto _ : state)
    rows += benchDrain(db.query("SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, i.XM, i.对应科目, i.合并开票项目, w.日期范围, w.备注 "
                               "FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH WHERE w.合同编号 = ? AND " +
                                   billing::单户应收未收条件(db.dialect(), "w") + " ORDER BY w.ZJ_LX, w.ZJ_CNY, w.ZJ_ID",
                           {contractOf(i++)}));
  if (rows != qint64(state.iterations()) * openRowsOfContract()) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractReceivables_Baseline)->Unit(benchmark::kMicrosecond);

void BM_OwnerReceivables(benchmark::State& state) {
  const Database& db = data().db;
  qint64 i = 0, rows = 0;
  for (auto _ : state)
    rows += qint64(collection::读取应收(db, collection::应收种类::业户, {QString::number(ownerOf(i++))}, false).size());
  if (rows != qint64(state.iterations()) * openRowsOfOwner()) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_OwnerReceivables)->Unit(benchmark::kMicrosecond);

void BM_OwnerReceivables_Baseline(benchmark::State& state) {
  const Database& db = data().db;
  qint64 i = 0, rows = 0;
  for (auto _ : state)
    rows += benchDrain(db.query(
        "SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, i.XM, i.对应科目, i.合并开票项目, w.DJ_ID, k.ID AS 车库ID, k.车库名, "
        "d.车位编号, d.牌照号 FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH "
        "LEFT JOIN 车位申请登记表 d ON w.DJ_ID = d.登记ID LEFT JOIN 车库名 k ON d.管理处 = k.管理处 AND d.车库编号 = k.车库编号 "
        "WHERE w.ZH_ID = ? AND w.ZL_ID IS NULL AND " + billing::单户应收未收条件(db.dialect(), "w") + " ORDER BY i.XM, w.ZJ_CNY, w.ZJ_ID",
        {ownerOf(i++)}));
  if (rows != qint64(state.iterations()) * openRowsOfOwner()) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_OwnerReceivables_Baseline)->Unit(benchmark::kMicrosecond);

// ---- payer trees ----------------------------------------------------------------------

void BM_ContractTree(benchmark::State& state) {
  const Database& db = data().db;
  size_t nodes = 0;
  for (auto _ : state) nodes = collection::合同树(db, "T", "", true, QDate(2026, 12, 17)).size();
  // Per building: itself and two groups; per contract one node; years.
  if (nodes < size_t(kBuildings * 3 + kTreeContracts * 9 / 10)) state.SkipWithError("too few nodes");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractTree)->Unit(benchmark::kMillisecond);

// The tree's two statements as they stand, read to the end: the office's
// lease contracts in tree order with their dates as the tree shows them,
// and its buildings in address order.
void BM_ContractTree_Baseline(benchmark::State& state) {
  const Database& db = data().db;
  const Dialect& d = db.dialect();
  const auto ordered = [&](const QStringList& columns) {
    QStringList parts;
    for (const QString& c : columns) parts << d.length("COALESCE(" + c + ", '')") << "COALESCE(" + c + ", '')";
    return parts.join(", ");
  };
  const QString contracts =
      "SELECT s.L_ID, h.合同编号, h.对方单位, " + d.date112("h.终止日期") + " AS 止, h.座落, substr(" +
      d.date112("h.合同中止日期") + ", 1, 4) AS 年 FROM 合同信息 h INNER JOIN 合同单元信息 u ON h.ID = u.合同ID "
      "INNER JOIN 室表 s ON u.单元ID = s.S_ID INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号 "
      "WHERE t.合同类型 = '租赁合同' AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1 "
      "AND s.L_ID IN (SELECT l.L_ID FROM 楼表 l WHERE l.管理处 = ?) ORDER BY s.L_ID, COALESCE(h.座落, ''), h.合同编号";
  const QString buildings = "SELECT l.L_ID, " + property::楼宇地址SQL("l") + " AS 地址 FROM 楼表 l WHERE l.管理处 = ? ORDER BY " +
                            ordered({"l.楼编号"}) + ", COALESCE(l.路, ''), " + ordered({"l.弄", "l.支弄", "l.号"}) +
                            ", l.L_ID";
  for (auto _ : state) {
    qint64 n = benchDrain(db.query(contracts, {"T"}));
    n += benchDrain(db.query(buildings, {"T"}));
    benchmark::DoNotOptimize(n);
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractTree_Baseline)->Unit(benchmark::kMillisecond);

void BM_ParkingTree(benchmark::State& state) {
  const Database& db = data().db;
  size_t nodes = 0;
  for (auto _ : state) nodes = collection::车位树(db, "T").size();
  if (nodes != size_t(kGarages * 3 + kSpaces)) state.SkipWithError("wrong number of nodes");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ParkingTree)->Unit(benchmark::kMillisecond);

// The tree's three statements as they stand (filters and order), read to
// the end.
void BM_ParkingTree_Baseline(benchmark::State& state) {
  const Database& db = data().db;
  for (auto _ : state) {
    qint64 n = benchDrain(db.query("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY 车库编号, ID", {"T"}));
    n += benchDrain(db.query("SELECT 登记ID, 车库编号, 车位编号, 牌照号, 车主姓名 FROM 车位申请登记表 WHERE 管理处 = ? "
                             "AND ZH_ID IS NULL AND 结账日期 IS NULL ORDER BY 车库编号, 车位编号, 登记ID",
                             {"T"}));
    n += benchDrain(db.query(
        "SELECT p.ID, s.车库编号, s.车位编号, p.车牌号, p.产权人 FROM 车位产权 p INNER JOIN 车位说明表 s ON p.车位ID = s.ID"
        " WHERE p.结账日期 IS NULL AND p.费用 IS NOT NULL AND p.费用 <> 0 AND s.管理处 = ? AND p.ZH_ID IS NULL"
        " ORDER BY s.车库编号, s.车位编号, p.ID",
        {"T"}));
    benchmark::DoNotOptimize(n);
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ParkingTree_Baseline)->Unit(benchmark::kMillisecond);

// ---- the window, step by step -------------------------------------------------------
//
// Each step is timed whole, widgets included, with the bare reads of its rows
// timed beside it (…Reads) to show their share. Building and painting the
// widgets takes most of a step, so these carry no goal; the reads behind the
// steps are paired above (the trees, a payer's open rows).

void BM_FrontDeskOpen(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  for (auto _ : state) {
    Frm前台收款处理* w = openDesk();
    state.PauseTiming();
    if (officeIndex(*w, p.deskOffice) < 0) state.SkipWithError("the office is not listed");
    delete w;
    state.ResumeTiming();
  }
  benchNoBoxes(state);
}
BENCHMARK(BM_FrontDeskOpen)->Unit(benchmark::kMillisecond);

// What opening reads: the department's offices and the user's granted
// ones, the payment methods, the user's building scope and the scan-to-pay
// address. Returns the number of offices.
qint64 bareOpenRows(const Database& db) {
  const qint64 offices = benchBareOfficeList(db);
  benchDrain(db.query("SELECT ID, 收款方式 FROM 收款方式列表"));
  benchDrain(db.query("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ?", {kBenchUser}));
  benchDrain(db.query("SELECT 值 FROM 系统设置表 WHERE 名称 = '扫码支付接口URL'"));
  return offices;
}

void BM_FrontDeskOpenReads(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  {
    std::unique_ptr<Frm前台收款处理> w(openDesk());
    if (bareOpenRows(*p.db) != w->Combo3->count()) state.SkipWithError("not the offices the window lists");
  }
  for (auto _ : state) benchmark::DoNotOptimize(bareOpenRows(*p.db));
}
BENCHMARK(BM_FrontDeskOpenReads)->Unit(benchmark::kMillisecond);

void BM_FrontDeskChooseOffice(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  std::unique_ptr<Frm前台收款处理> w(openDesk());
  const int index = officeIndex(*w, p.deskOffice);
  for (auto _ : state) chooseOffice(*w, index);
  if (w->节点顺序(w->TreeView4).empty()) state.SkipWithError("empty contract tree");
  benchNoBoxes(state);
}
BENCHMARK(BM_FrontDeskChooseOffice)->Unit(benchmark::kMillisecond);

// What choosing the office reads: its push switch and department, the
// department's receipt types, custom formats, fixed-value books and staff,
// the office's charge items with their tax settings, and the contract tree:
// the lease contracts of the office's buildings in the scope, the buildings,
// and whether the scope holds any of them. Returns the number of contract
// unit rows.
qint64 bareOfficeRows(const Database& db, const QString& office, const QString& scopeList) {
  benchDrain(db.query("SELECT 中台数据推送, 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?", {office}));
  benchDrain(db.query("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0"));
  benchDrain(db.query("SELECT 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ?", {kBenchDepartment}));
  benchDrain(db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?", {kBenchDepartment}));
  benchDrain(db.query("SELECT DISTINCT b.入库单编号, t.票据类型, t.面值 FROM 票据入库单 b "
                 "INNER JOIN 票据领用清单 l ON b.入库单编号 = l.入库单编号 "
                 "INNER JOIN 票据领用记录 r ON l.领用记录编号 = r.票据领用记录编号 "
                 "INNER JOIN 票据类型 t ON b.票据类型编号 = t.票据类型代号 "
                 "WHERE t.定额 = 1 AND l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ?",
                 {kBenchDepartment}));
  benchDrain(db.query("SELECT e.姓名 FROM 岗位信息new p INNER JOIN 员工档案 e ON p.工号 = e.工号 WHERE p.职能部门代号 = ?",
                 {kBenchDepartment}));
  benchDrain(db.query("SELECT i.DH, i.XM, i.对应科目, i.收费类别, s.税率, s.应税科目, s.SKDH, s.SKXM, s.增值税特殊管理, "
                 "s.特定约束类型代码, s.零税率标识, s.收费项目显示 FROM SetupSFXM i LEFT JOIN 税控盘收费项目设置 s "
                 "ON s.DH = i.DH AND s.管理处 = ? WHERE i.终止日期 IS NULL AND (i.收费类别 IS NULL OR i.收费类别 <> '押金')",
                 {office}));
  const property::Condition scope = scopeList.isEmpty() ? property::Condition{"1 = 1", {}}
                                                        : property::楼域范围条件("L_ID", scopeList);
  QVariantList params{office};
  params += scope.params;
  const qint64 rows = benchDrain(db.query(
      "SELECT s.L_ID, h.合同编号, h.对方单位, h.终止日期, h.座落, h.合同中止日期 FROM 合同信息 h "
      "INNER JOIN 合同单元信息 u ON h.ID = u.合同ID INNER JOIN 室表 s ON u.单元ID = s.S_ID "
      "INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号 WHERE t.合同类型 = '租赁合同' AND h.流转结束日期 IS NOT NULL "
      "AND h.流转通过 = 1 AND s.L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = ? AND " + scope.sql + ")",
      params));
  benchDrain(db.query("SELECT L_ID, " + property::楼宇地址SQL("楼表") + " FROM 楼表 WHERE 管理处 = ? AND " + scope.sql, params));
  if (!scopeList.isEmpty()) {
    benchDrain(db.query("SELECT 1 FROM 楼表 WHERE 管理处 = ?", {office}));
    benchDrain(db.query("SELECT 1 FROM 楼表 WHERE 管理处 = ? AND " + scope.sql, params));
  }
  return rows;
}

void BM_FrontDeskChooseOfficeReads(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  const QString scope = property::楼域范围列表(*p.db, kBenchUser);
  {
    std::unique_ptr<Frm前台收款处理> w(openDesk());
    chooseOffice(*w, officeIndex(*w, p.deskOffice));
    // Each contract node and each year node stands for unit rows read.
    if (bareOfficeRows(*p.db, p.deskOffice, scope) < qint64(contractNodes(*w).size()))
      state.SkipWithError("fewer rows than the tree shows");
  }
  for (auto _ : state) benchmark::DoNotOptimize(bareOfficeRows(*p.db, p.deskOffice, scope));
}
BENCHMARK(BM_FrontDeskChooseOfficeReads)->Unit(benchmark::kMillisecond);

void BM_FrontDeskChoosePayer(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  std::unique_ptr<Frm前台收款处理> w(openDesk());
  chooseOffice(*w, officeIndex(*w, p.deskOffice));
  const std::vector<QTreeWidgetItem*> nodes = contractNodes(*w);
  if (nodes.empty()) state.SkipWithError("no contract in the tree");
  qint64 i = 0, rows = 0;
  for (auto _ : state) {
    QTreeWidgetItem* n = nodes[size_t((i++ * 7919) % qint64(nodes.size()))];
    w->TreeView4->setCurrentItem(n);
    w->TreeView4_NodeClick(n);
    QApplication::processEvents();
    rows += w->MSFlexGrid1->Rows() - 1;
  }
  if (rows == 0) state.SkipWithError("no receivable row listed");
  benchNoBoxes(state);
}
BENCHMARK(BM_FrontDeskChoosePayer)->Unit(benchmark::kMillisecond);

// What choosing a contract reads: its customer's invoicing data and its
// open rows with their items. Returns the number of open rows.
qint64 barePayerRows(const Database& db, const QString& contract) {
  benchDrain(db.query("SELECT k.税号, k.账号, k.开票地址及电话 FROM 客户信息 k INNER JOIN 合同信息 h ON k.客户编号 = h.客户编号 "
                 "WHERE h.合同编号 = ?",
                 {contract}));
  return benchDrain(db.query("SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, i.XM, i.对应科目, i.合并开票项目, w.日期范围, w.备注 "
                        "FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH WHERE w.合同编号 = ? AND " +
                            billing::应收未收条件("w"),
                        {contract}));
}

void BM_FrontDeskChoosePayerReads(benchmark::State& state) {
  Program& p = program();
  benchWindowSession(*p.db);
  std::vector<QString> contracts;
  qint64 listed = 0;
  {
    std::unique_ptr<Frm前台收款处理> w(openDesk());
    chooseOffice(*w, officeIndex(*w, p.deskOffice));
    for (QTreeWidgetItem* n : contractNodes(*w)) {
      const QString tag = n->data(0, Qt::UserRole + 1).toString();
      contracts.push_back(tag.mid(tag.indexOf("$$") + 2));
    }
    if (contracts.empty()) {
      state.SkipWithError("no contract in the tree");
      return;
    }
    w->TreeView4_NodeClick(contractNodes(*w).front());
    listed = w->MSFlexGrid1->Rows() - 1;
  }
  if (barePayerRows(*p.db, contracts.front()) != listed) state.SkipWithError("not the rows the window lists");
  qint64 i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(barePayerRows(*p.db, contracts[size_t((i++ * 7919) % qint64(contracts.size()))]));
}
BENCHMARK(BM_FrontDeskChoosePayerReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runBenchmarks<QApplication>(argc, argv);
}
