// The readings window's heavy paths against their physical limit in the same
// run: billing 5,000 saved readings into receivables (stamping each) against
// the bare claim, multi-row inserts and stamp of the same rows in one
// transaction, and the tenant
// grid of a building with 1,000 bindings (with prices of the parents'
// time-of-use bills and last month's readings) against a bare SELECT of the
// same rows. The grid's statement count is reported; it does not grow with
// the rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "energy/meter_readings.h"
#include "toolkit/db/bulk_insert.h"
#include "tests/support/test_database.h"

namespace {

using namespace energy;

constexpr int kBilled = 5000, kGrid = 1000;

struct Data {
  TestDatabase t;
  qint64 bigBuilding = 0, gridBuilding = 0;
  std::vector<分表行> rows;  // the billing grid, as loaded
  Data() {
    Database& db = t.db();
    {
      Transaction tx(db);
      db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('04', '电费'), ('10', '附加费')");
      db.exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价, 加权测算单价) VALUES ('P', '202403', 1.1, 1.05)");
      bigBuilding = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('T', 'B', '晴廊路')", {}, "L_ID");
      gridBuilding = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('T', 'G', '晴廊路')", {}, "L_ID");
      for (int i = 0; i < kBilled + kGrid; ++i) {
        const bool grid = i >= kBilled;
        const QString no = QString("M%1").arg(i, 5, 10, QChar('0'));
        const QString contract = QString("HT%1").arg(i, 5, 10, QChar('0'));
        db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 对应总表) VALUES (?, 'T', '电表', 'P')", {no});
        const qint64 unit =
            db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {grid ? gridBuilding : bigBuilding, no}, "S_ID");
        const qint64 c = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {contract, "客户" + no}, "ID");
        db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {c, unit});
        const qint64 b = db.insert(
            "INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 项目ID, 处理流程, 起始年月, 起始抄见数, 倍率, "
            "固定单价, 收附加费, 附加费费率, 附加费项目ID) VALUES (?, ?, ?, '电表', '04', ?, '202301', 100, 1, 1.2, ?, 0.05, "
            "'10')",
            {unit, contract, no, i % 2, i % 10 == 0 ? 1 : 0}, "设置ID");
        db.exec("INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, "
                "抄表日期, 耗量, 倍率, 单价, 应收, 收费项目, 附加费率, 附加金额, 附加收费项目) VALUES (?, ?, 'T', ?, "
                "'电表', ?, 100, 150, '2024-03-25 00:00:00', 50, 1, 1.2, 60, '04', ?, ?, ?)",
                {contract, b, grid ? "202402" : "202403", no, i % 10 == 0 ? QVariant("0.05") : QVariant(),
                 i % 10 == 0 ? QVariant("3") : QVariant(), i % 10 == 0 ? QVariant("10") : QVariant()});
      }
      tx.commit();
    }
    benchAnalyze(db);
    rows = 读取分表(db, sel(bigBuilding)).行;
  }
  抄表选择 sel(qint64 building) const { return {"T", building, "晴廊路", "电表", "202403", 2}; }
  void reset() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("DELETE FROM WYZJ");
    db.exec("UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL");
    tx.commit();
  }
};

Data& data() {
  static Data d;
  return d;
}

void BM_MeteredBilling(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    const 生成结果 r = 生成抄表应收(d.t.db(), d.sel(d.bigBuilding), d.rows);
    if (r.新应收.size() != size_t(kBilled)) state.SkipWithError("wrong number of receivables");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_MeteredBilling)->Unit(benchmark::kMillisecond);

// The same work in bare statements, in one transaction: the month's
// readings claimed, their receivable rows (computed beforehand, as the
// receivable generation's baseline has them) written by multi-row inserts,
// the surcharge rows by INSERT … SELECT, and each reading stamped with the
// key its row's insert returned.
void BM_MeteredBilling_Baseline(benchmark::State& state) {
  Data& d = data();
  const Database& db = d.t.db();
  const QStringList columns = {"合同编号", "表具编号", "ZJ_LX", "上次抄见数", "本次抄见数", "抄表日期", "实耗数", "倍率",
                               "单价", "ZJ_CNY", "ZJ_NY", "表具种类", "ZJ_Je", "费用说明", "固定补贴金额", "ZJ_DX"};
  std::vector<QVariantList> values;
  std::vector<qint64> ids;
  {
    Query q = db.query("SELECT ID, 合同编号, 表具编号, 收费项目, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 倍率, 单价, 年月, "
                       "表具种类, 应收 FROM 单元抄表信息 WHERE 年月 = '202403' AND 管理处 = 'T' AND 表具种类 = '电表'");
    while (q.next()) {
      ids.push_back(q.integer("ID"));
      values.push_back({q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7), q.value(8),
                        q.value(9), q.value(10), q.value(10), q.value(11), q.value(12), QVariant(), QVariant(),
                        "陆拾元整"});
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    Transaction tx(db);
    const int claimed = db.exec(
        "UPDATE 单元抄表信息 SET 单据生成 = 1, 单据ID = -1 WHERE 年月 = '202403' AND 管理处 = 'T' AND 表具种类 = '电表' "
        "AND (单据生成 IS NULL OR 单据生成 = 0)");
    const std::vector<qint64> keys =
        insertRowsReturningKeys(db, "WYZJ", columns, values, "ZJ_ID", {0, 1, 2, 5, 9, 11, 13, 15}, {3, 4, 6, 7, 8, 12, 14});
    db.exec("INSERT INTO WYZJ (合同编号, 表具编号, ZJ_LX, ZJ_CNY, ZJ_NY, 费用说明, 附加费率, 附加费, ZJ_Je, ZJ_DX) "
            "SELECT 合同编号, 表具编号, 附加收费项目, 年月, 年月, '[附加费金额：3.00]', 附加费率, 附加金额, 附加金额, '叁元整' "
            "FROM 单元抄表信息 WHERE 单据ID = -1 AND 附加金额 <> 0 AND 附加收费项目 IS NOT NULL");
    const size_t slice = size_t(bulkRowsPerStatement(db.engine(), 3));
    for (size_t from = 0; from < ids.size(); from += slice) {
      const size_t n = std::min(slice, ids.size() - from);
      QString cases, marks;
      QVariantList p;
      for (size_t k = 0; k < n; ++k) {
        cases += " WHEN ? THEN CAST(? AS BIGINT)";
        marks += k ? ", ?" : "?";
        p << ids[from + k] << keys[from + k];
      }
      for (size_t k = 0; k < n; ++k) p << ids[from + k];
      db.exec("UPDATE 单元抄表信息 SET 单据ID = CASE ID" + cases + " END WHERE ID IN (" + marks + ")", p);
    }
    tx.commit();
    if (claimed != kBilled || values.size() != size_t(kBilled)) state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_MeteredBilling_Baseline)->Unit(benchmark::kMillisecond);

void BM_TenantGrid(benchmark::State& state) {
  Data& d = data();
  int queries = 0;
  for (auto _ : state) {
    const 分表数据 g = 读取分表(d.t.db(), d.sel(d.gridBuilding));
    if (g.行.size() != size_t(kGrid)) state.SkipWithError("wrong number of rows");
    queries = g.查询数;
  }
  state.counters["queries"] = queries;
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_TenantGrid)->Unit(benchmark::kMillisecond);

// The same statement bare: the bindings of the building with their unit,
// contract, meter and item names, the month's reading, the last reading
// before the month and last month's use; then the price of their parent's
// time-of-use bill. Every column read.
void BM_TenantGrid_Baseline(benchmark::State& state) {
  Data& d = data();
  const Dialect& dialect = d.t.db().dialect();
  const QString sql =
      "SELECT b.设置ID, b.表具编号, b.终止日期, b.起始抄见数, b.处理流程, b.固定单价, b.倍率, b.固定补贴金额, b.项目ID, "
      "x1.XM, b.收附加费, b.附加费费率, b.附加费项目ID, x2.XM, s.室, s.字, c.对方单位, c.合同编号, e.对应总表, m.ID, "
      "m.上月抄见数, m.本月抄见数, m.抄表日期, m.耗量, m.倍率, m.单价, m.固定补贴金额, m.收费项目, y1.XM, m.应收, "
      "m.附加费率, m.附加收费项目, y2.XM, m.单据生成, m.单据ID, "
      "(SELECT p.本月抄见数 FROM 单元抄表信息 p WHERE p.设置ID = b.设置ID AND p.年月 < '202403' ORDER BY p.年月 DESC " +
      dialect.limit(1) + "), (SELECT p.耗量 FROM 单元抄表信息 p WHERE p.表具编号 = b.表具编号 AND p.年月 = '202402' "
      "ORDER BY p.ID " + dialect.limit(1) + ") "
      "FROM 室表 s JOIN 合同单元信息 cu ON cu.单元ID = s.S_ID JOIN 合同信息 c ON c.ID = cu.合同ID "
      "JOIN 单元表具设置 b ON b.单元ID = cu.单元ID AND b.合同编号 = c.合同编号 LEFT JOIN 电表设置 e ON e.电表编号 = b.表具编号 "
      "LEFT JOIN 单元抄表信息 m ON m.设置ID = b.设置ID AND m.年月 = '202403' "
      "LEFT JOIN SetupSFXM x1 ON x1.DH = b.项目ID LEFT JOIN SetupSFXM x2 ON x2.DH = b.附加费项目ID "
      "LEFT JOIN SetupSFXM y1 ON y1.DH = m.收费项目 LEFT JOIN SetupSFXM y2 ON y2.DH = m.附加收费项目 "
      "WHERE s.L_ID = ? AND b.表具种类 = '电表' AND b.起始年月 <= '202403' AND (b.终止日期 IS NULL OR "
      "b.终止日期 >= '2024-03-01 00:00:00') ORDER BY s.层次, " + dialect.length("s.室") + ", s.室, c.合同编号, b.设置ID";
  for (auto _ : state) {
    Query q = d.t.db().query(sql, {d.gridBuilding});
    int n = 0;
    while (q.next()) {
      for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
      ++n;
    }
    Query prices = d.t.db().query("SELECT 总表编号, 测算单价, 加权测算单价 FROM 分时电表信息 WHERE 年月 = '202403'");
    while (prices.next()) benchmark::DoNotOptimize(prices.value(1));
    if (n != kGrid) state.SkipWithError(QString("%1 rows").arg(n).toStdString().c_str());
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_TenantGrid_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
