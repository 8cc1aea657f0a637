// The front desk's heavy reads against their physical limit in the same run:
// the open receivable rows of one payer in a receivable table of 1,000,000
// rows (a contract, an owner), and the contract and parking trees of an
// office of 200 buildings with 2,000 contracts and 50 garages with 1,000
// spaces, each against a bare SELECT of the same rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "billing/receivable_rules.h"
#include "collection/front_desk.h"
#include "property/property_common.h"
#include "tests/support/test_database.h"

namespace {

constexpr int kRows = 1000000, kContracts = 5000, kOwners = 2000;
constexpr int kBuildings = 200, kTreeContracts = 2000, kGarages = 50, kSpaces = 1000;

// One database for every benchmark: receivables of 5,000 contracts (160
// rows each) and 2,000 owners (100 rows each), half of them collected; and
// office "T" with its buildings, contracts, garages and spaces.
struct Data {
  TestDatabase t;
  Data() {
    Database& db = t.db();
    db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '6001')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '6002')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('03', '空调费', '6003')");
    {
      Transaction tx(db);
      // Rows 0 … 799,999 belong to contracts, the rest to owners; half of
      // each payer's rows are collected. Months run back from 2026-12 per payer.
      db.exec(QString("INSERT INTO WYZJ (合同编号, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) "
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "SELECT CASE WHEN i < 800000 THEN 'HT' || (i % %2) END, "
                      "CASE WHEN i >= 800000 THEN (i % %3) + 1 END, "
                      "'0' || ((i % 3) + 1), "
                      "printf('%04d%02d', 2026 - (i / 5000) / 12 % 20, 12 - (i / 5000) % 12), "
                      "100 + i % 7, CASE WHEN (i / 10000) % 2 = 0 THEN '2020-01-01 00:00:00' END FROM n")
                  .arg(kRows - 1)
                  .arg(kContracts)
                  .arg(kOwners));
      tx.commit();
    }
    Transaction tx(db);
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    std::vector<qint64> units;
    for (int b = 0; b < kBuildings; ++b) {
      const qint64 L = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('T', ?, '晴廊路', ?)",
                                 {QString::number(b), QString("%1号").arg(b)}, "L_ID");
      for (int u = 0; u < kTreeContracts / kBuildings; ++u)
        units.push_back(db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {L, QString::number(100 + u)}, "S_ID"));
    }
    for (int c = 0; c < kTreeContracts; ++c) {
      const bool ended = c % 10 == 0;
      const qint64 id = db.insert(
          "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 座落, 终止日期, 合同中止日期, 流转结束日期, 流转通过) "
          "VALUES (?, 'T', '01', ?, ?, '2027-12-31 00:00:00', ?, '2024-01-01 00:00:00', 1)",
          {QString("TT%1").arg(c, 5, 10, QChar('0')), QString("客户%1").arg(c), QString("[T]单元%1").arg(c),
           ended ? QVariant(QString("20%1-06-30 00:00:00").arg(20 + c % 6)) : QVariant(QMetaType::fromType<QString>())},
          "ID");
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, units[size_t(c)]});
    }
    for (int g = 0; g < kGarages; ++g)
      db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('T', ?, ?)",
              {QString("G%1").arg(g, 2, 10, QChar('0')), QString("车库%1").arg(g)});
    for (int s = 0; s < kSpaces; ++s) {
      const QString garage = QString("G%1").arg(s % kGarages, 2, 10, QChar('0'));
      const QString space = QString("%1").arg(s, 4, 10, QChar('0'));
      if (s % 2 == 0) {
        db.exec("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) VALUES ('T', ?, ?, ?, ?)",
                {garage, space, QString("浙A%1").arg(s), QString("车主%1").arg(s)});
      } else {
        const qint64 id = db.insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('T', ?, ?)",
                                    {garage, space}, "ID");
        db.exec("INSERT INTO 车位产权 (车位ID, 费用, 产权人, 车牌号) VALUES (?, 150, ?, ?)",
                {id, QString("产权人%1").arg(s), QString("浙B%1").arg(s)});
      }
    }
    tx.commit();
    db.exec("ANALYZE");
  }
};

Data& data() {
  static Data d;
  return d;
}

// Reads every row and column of a query, as a list does.
qint64 drain(Query q) {
  qint64 n = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
    ++n;
  }
  return n;
}

// ---- open receivables of one payer ------------------------------------------------

// Payers picked across the table, so no run reads only cached pages.
QString contractOf(qint64 i) { return QString("HT%1").arg((i * 7919) % kContracts); }
qint64 ownerOf(qint64 i) { return (i * 7919) % kOwners + 1; }

void BM_ContractReceivables(benchmark::State& state) {
  const Database& db = data().t.db();
  qint64 i = 0, rows = 0;
  for (auto _ : state) rows += qint64(collection::读取应收(db, collection::应收种类::合同, {contractOf(i++)}, false).size());
  if (rows != qint64(state.iterations()) * 80) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractReceivables)->Unit(benchmark::kMicrosecond);

void BM_ContractReceivables_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  qint64 i = 0, rows = 0;
  for (auto _ : state)
    rows += drain(db.query("SELECT ZJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 日期范围, 备注 FROM WYZJ WHERE 合同编号 = ? AND " +
                               billing::应收未收条件(),
                           {contractOf(i++)}));
  if (rows != qint64(state.iterations()) * 80) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractReceivables_Baseline)->Unit(benchmark::kMicrosecond);

void BM_OwnerReceivables(benchmark::State& state) {
  const Database& db = data().t.db();
  qint64 i = 0, rows = 0;
  for (auto _ : state)
    rows += qint64(collection::读取应收(db, collection::应收种类::业户, {QString::number(ownerOf(i++))}, false).size());
  if (rows != qint64(state.iterations()) * 50) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_OwnerReceivables)->Unit(benchmark::kMicrosecond);

void BM_OwnerReceivables_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  qint64 i = 0, rows = 0;
  for (auto _ : state)
    rows += drain(db.query("SELECT ZJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, DJ_ID FROM WYZJ WHERE ZH_ID = ? AND ZL_ID IS NULL AND " +
                               billing::应收未收条件(),
                           {ownerOf(i++)}));
  if (rows != qint64(state.iterations()) * 50) state.SkipWithError("wrong number of rows");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_OwnerReceivables_Baseline)->Unit(benchmark::kMicrosecond);

// ---- payer trees ----------------------------------------------------------------------

void BM_ContractTree(benchmark::State& state) {
  const Database& db = data().t.db();
  size_t nodes = 0;
  for (auto _ : state) nodes = collection::合同树(db, "T", "", true, QDate(2026, 12, 17)).size();
  // Per building: itself and two groups; per contract one node; years.
  if (nodes < size_t(kBuildings * 3 + kTreeContracts * 9 / 10)) state.SkipWithError("too few nodes");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractTree)->Unit(benchmark::kMillisecond);

void BM_ContractTree_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state) {
    qint64 n = drain(db.query("SELECT L_ID, " + property::楼宇地址SQL("楼表") + " FROM 楼表 WHERE 管理处 = ?", {"T"}));
    n += drain(db.query(
        "SELECT s.L_ID, h.合同编号, h.对方单位, h.终止日期, h.座落, h.合同中止日期 FROM 合同信息 h"
        " INNER JOIN 合同单元信息 u ON h.ID = u.合同ID INNER JOIN 室表 s ON u.单元ID = s.S_ID"
        " INNER JOIN 楼表 l ON s.L_ID = l.L_ID WHERE l.管理处 = ?",
        {"T"}));
    benchmark::DoNotOptimize(n);
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ContractTree_Baseline)->Unit(benchmark::kMillisecond);

void BM_ParkingTree(benchmark::State& state) {
  const Database& db = data().t.db();
  size_t nodes = 0;
  for (auto _ : state) nodes = collection::车位树(db, "T").size();
  if (nodes != size_t(kGarages * 3 + kSpaces)) state.SkipWithError("wrong number of nodes");
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ParkingTree)->Unit(benchmark::kMillisecond);

void BM_ParkingTree_Baseline(benchmark::State& state) {
  const Database& db = data().t.db();
  for (auto _ : state) {
    qint64 n = drain(db.query("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ?", {"T"}));
    n += drain(db.query("SELECT 登记ID, 车库编号, 车位编号, 牌照号, 车主姓名 FROM 车位申请登记表 WHERE 管理处 = ?", {"T"}));
    n += drain(db.query(
        "SELECT p.ID, s.车库编号, s.车位编号, p.车牌号, p.产权人 FROM 车位产权 p INNER JOIN 车位说明表 s ON p.车位ID = s.ID"
        " WHERE s.管理处 = ?",
        {"T"}));
    benchmark::DoNotOptimize(n);
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_ParkingTree_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
