// Master-meter differences against bare SQL in the same run: loading,
// spreading, saving and billing the difference of one master meter over
// 1,000 sub-meters, against the same reads and writes as bare statements;
// and the summary report over 50 master meters of 40 sub-meters each with 24
// months of receivables, against one bare grouped SELECT.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "billing/receivable_rules.h"
#include "energy/apportion_reports.h"
#include "energy/apportionment.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

namespace {

using namespace energy;

// Office R gets 50 × 40 × 24 = 48,000 receivables, of which one month covers 2,000.
constexpr int kSubs = 1000, kMasters = 50, kPerMaster = 40, kMonths = 24, kBuildings = 10;
const QString kMonth = "202503";

// Counts back from March 2025, which must stay equal to kMonth: month(0) is 202503, while month(3)
// starts at m = 0 and wraps to 202412. The loop repeats for longer spans, so month(23) gives
// 202304.
QString month(int back) {
  int y = 2025, m = 3 - back;
  while (m < 1) {
    m += 12;
    --y;
  }
  return QString("%1%2").arg(y).arg(m, 2, 10, QChar('0'));
}

// One database serves all four benchmarks. Office T holds the data that gets written and reset,
// office R the data that the summary only reads, so neither pair disturbs the other.
struct Data {
  TestDatabase t;
  qint64 masterReading = 0;
  Data() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('04', '电费'), ('10', '电费附加')");
    std::vector<qint64> buildings;
    for (int b = 0; b < kBuildings; ++b)
      buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('T', ?, '晴廊路')",
                                    {QString("B%1").arg(b)}, "L_ID"));
    // One master of 1,000 sub-meters, office T.
    db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型) VALUES ('MT', 'T', '电表', 1)");
    // The amount of 100000 is repeated as a literal in both apportionment benchmarks, so change
    // them together. The ID is kept because reset, saving and billing address this reading by it.
    masterReading = db.insert(
        "INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 应收, 帐单金额, 分摊, 单据生成) VALUES "
        "('T', ?, '电表', 'MT', 90000, 100000, 100000, 0, 0)",
        {kMonth}, "ID");
    // Builds the whole chain behind one sub-meter: meter, unit, contract, binding and one charge
    // of 80 per month, counted back from kMonth. The contract number derives from the meter
    // number, so it is unique as long as that is. The binding charges a 5 percent surcharge under
    // item 10.
    auto sub = [&](const QString& office, const QString& master, const QString& no, qint64 building, int months) {
      const QString contract = "HT" + no;
      db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表) VALUES (?, ?, '电表', 2, ?)", {no, office, master});
      const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, no}, "S_ID");
      db.exec("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {contract, "客户" + no});
      const qint64 binding = db.insert(
          "INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 项目ID, 起始年月, 收附加费, 附加费费率, "
          "附加费项目ID) VALUES (?, ?, ?, '电表', '04', '202001', 1, 5, '10')",
          {unit, contract, no}, "设置ID");
      for (int m = 0; m < months; ++m)
        db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 表具编号, ZJ_JE) VALUES (?, '04', ?, ?, 80)",
                {contract, month(m), no});
      return std::pair{contract, binding};
    };
    for (int i = 0; i < kSubs; ++i) {
      const QString no = QString("S%1").arg(i, 4, 10, QChar('0'));
      const auto [contract, binding] = sub("T", "MT", no, buildings[size_t(i % kBuildings)], 1);
      // The amount is the usage times the price of 1.2: for i = 7 it is 57 and 68.4. Every seventh
      // meter has a fixed subsidy of 10 and the others NULL, so both cases are covered.
      db.exec("INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 耗量, 单价, 应收, 固定补贴金额) "
              "VALUES (?, ?, 'T', ?, '电表', ?, ?, 1.2, ?, ?)",
              {contract, binding, kMonth, no, 50 + i % 30, 60 + i % 30 * 1.2, i % 7 == 0 ? QVariant(10) : QVariant()});
    }
    // 50 masters of 40 sub-meters, office R, 24 months of receivables.
    for (int m = 0; m < kMasters; ++m) {
      const QString master = QString("R%1").arg(m, 2, 10, QChar('0'));
      db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型) VALUES (?, 'R', '电表', 1)", {master});
      db.exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 帐单金额) VALUES ('R', ?, '电表', ?, 5000)",
              {kMonth, master});
      // These numbers start with R, which keeps them out of the 'S%' filters in reset. The 40
      // meters cycle through ten buildings, four in each.
      for (int s = 0; s < kPerMaster; ++s)
        sub("R", master, QString("%1-%2").arg(master).arg(s, 2, 10, QChar('0')), buildings[size_t(s % kBuildings)],
            kMonths);
    }
    tx.commit();
    benchAnalyze(db);
  }
  // Puts office T back to its seeded state. Without it a second iteration would add its share to
  // charges already raised and find the master reading marked as billed. Both benchmarks call it
  // with the timing paused.
  void reset() {
    const Database& db = t.db();
    Transaction tx(db);
    db.exec("DELETE FROM 差额分摊");
    db.exec("DELETE FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 LIKE 'S%'");
    db.exec("UPDATE WYZJ SET ZJ_Je = 80, 分摊金额 = NULL, 费用说明 = NULL WHERE 表具编号 LIKE 'S%'");
    db.exec("UPDATE 单元抄表信息 SET 分摊 = 0, 单据生成 = 0 WHERE ID = ?", {masterReading});
    tx.commit();
  }
};

Data& data() {
  // Seeded at the first call, which each benchmark makes before its loop, so the seeding is not
  // timed.
  static Data d;
  return d;
}

const 差额分摊范围 kScope{"T", "电表", kMonth};

void BM_Apportion(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    const Database& db = d.t.db();
    下级表明细 m = 读取下级表明细(db, kScope, "MT", Money::fromInt(100000));
    const 分摊计算结果 c = 计算分摊(m, 分摊方式::按自用金额, 2, 0.5);
    // The calculated shares are matched to the rows by position, so the rows must keep their order
    // between calculating and saving.
    for (std::size_t i = 0; i < m.行.size(); ++i) m.行[i].分摊金额 = c.分摊金额[i];
    // The && chain stops at the first failure, so billing runs only after the shares were saved.
    const bool ok = m.行.size() == size_t(kSubs) && c.成功 &&
                    保存差额分摊(db, kScope, "MT", d.masterReading, m.行, "张明", Clock::now()).结果 ==
                        分摊写入结果::完成 &&
                    生成分摊应收(db, kScope, "MT", d.masterReading, 2, "张明", Clock::now()).结果 ==
                        分摊写入结果::完成;
    if (!ok) state.SkipWithError("apportionment failed");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_Apportion)->Unit(benchmark::kMillisecond);

// The floor of the same work: the sub-meter rows read as the screen lists
// them (the whole address, the tenant, the screen's order), then in one
// transaction the master reading marked, the 1,000 share rows written by one
// INSERT … SELECT (each share the difference spread by the tenant's own
// amount, already stamped as billed), the tenants' metered
// rows charged by one UPDATE … FROM the shares and the 1,000 surcharge rows
// written by one INSERT … SELECT; each statement must touch a row per
// sub-meter, as the function writes.
void BM_Apportion_Baseline(benchmark::State& state) {
  Data& d = data();
  const Database& db = d.t.db();
  const QString when = dbvalue::stored(Clock::now());
  // The first placeholder is the difference to spread, the second the total of the tenants' own
  // amounts. With the seeded data, meter S0000 gets 22720 × (60 - 10) / 75850, rounded to 14.98.
  const QString share = "ROUND(? * (r.应收 - COALESCE(r.固定补贴金额, 0)) / ?, 2)";
  // Holds one placeholder, the month, so each statement that embeds it must bind kMonth at that
  // position.
  const QString ofShares = "d.管理处 = 'T' AND d.年月 = ? AND d.种类 = '电表' AND d.总表编号 = 'MT'";
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
    Money own, fixed;
    int rows = 0;
    {
      Query q = db.query(
          "SELECT r.表具编号, r.合同编号, r.耗量, r.应收, r.固定补贴金额, r.单价, l.地址1, l.字1, l.地址2, l.字2, l.地址3, "
          "l.字3, l.地址4, l.字4, s.室, h.对方单位 FROM 电表设置 m JOIN 单元抄表信息 r ON r.表具编号 = m.电表编号 JOIN "
          "单元表具设置 b ON b.设置ID = r.设置ID JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
          "LEFT JOIN 合同信息 h ON h.合同编号 = b.合同编号 WHERE m.对应总表 = 'MT' AND r.年月 = ? AND r.表具种类 = '电表' "
          "ORDER BY m.电表编号, r.ID",
          {kMonth});
      while (q.next()) {
        const Money fix = q.isNull("固定补贴金额") ? Money() : q.money("固定补贴金额");
        // The own amount is net of the subsidy, and a NULL subsidy counts as zero. The seeded rows
        // add up to 75,850 own and 1,430 fixed.
        own += q.money("应收") - fix;
        fixed += fix;
        ++rows;
      }
    }
    // 100000 - 75850 - 1430 leaves 22,720 to spread.
    const Money difference = Money::fromInt(100000) - own - fixed;
    Transaction tx(db);
    const int marked = db.exec("UPDATE 单元抄表信息 SET 分摊 = 1, 单据生成 = 1 WHERE ID = ?", {d.masterReading});
    // The bind order follows the text: month, the two values of the share, both dates, then the
    // month of the WHERE.
    const int shares = db.exec(
        "INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 自用耗量, 自用金额, 固定补贴金额, 合同编号, 单价, "
        "分摊金额, 分摊日期, 分摊人, 单据生成, 单据生成日期, 单据生成人) SELECT 'T', ?, '电表', 'MT', r.表具编号, r.耗量, "
        "r.应收 - COALESCE(r.固定补贴金额, 0), r.固定补贴金额, r.合同编号, r.单价, " + share + ", ?, '张明', 1, ?, '张明' "
        "FROM 电表设置 m JOIN 单元抄表信息 r ON r.表具编号 = m.电表编号 WHERE m.对应总表 = 'MT' AND r.年月 = ? AND "
        "r.表具种类 = '电表'",
        {kMonth, QVariant::fromValue(difference), QVariant::fromValue(own), when, when, kMonth});
    // Reads the shares just inserted, so it must follow that INSERT. COALESCE is needed because
    // reset leaves the description NULL, and adding to NULL gives NULL. The charge of S0000 goes
    // from 80 to 94.98.
    const int charged = db.exec(
        "UPDATE WYZJ SET ZJ_Je = COALESCE(WYZJ.ZJ_Je, 0) + d.分摊金额, 分摊金额 = d.分摊金额, 费用说明 = " +
            db.dialect().concat({"COALESCE(WYZJ.费用说明, '')", "' ，[差额分摊数：'", "CAST(d.分摊金额 AS TEXT)", "']'"}) +
            " FROM 差额分摊 d WHERE " + ofShares + " AND WYZJ.ZJ_CNY = ? AND WYZJ.ZJ_LX = '04' AND WYZJ.合同编号 = "
            "d.合同编号 AND WYZJ.表具编号 = d.表具编号 AND " + billing::应收未收条件("WYZJ"),
        {kMonth, kMonth});
    // Five percent of a share of 14.98 is 0.749, rounded to 0.75.
    const QString surcharge = "ROUND(d.分摊金额 * b.附加费费率 / 100, 2)";
    const int surcharges = db.exec(
        "INSERT INTO WYZJ (ZJ_LX, ZJ_Je, 附加费率, 附加费, 费用说明, ZJ_CNY, 合同编号, 表具编号) SELECT b.附加费项目ID, " +
            surcharge + ", b.附加费费率, " + surcharge + ", " +
            db.dialect().concat({"f.XM", "'差额分摊数'", "CAST(d.分摊金额 AS TEXT)", "'×'",
                                 "CAST(b.附加费费率 AS TEXT)", "'%'"}) +
            ", d.年月, d.合同编号, d.表具编号 FROM 差额分摊 d JOIN 单元表具设置 b ON b.合同编号 = d.合同编号 AND "
            "b.表具编号 = d.表具编号 JOIN SETUPSFXM f ON f.DH = b.项目ID WHERE " + ofShares + " AND b.收附加费 = 1",
        {kMonth});
    tx.commit();
    // A statement that missed rows would make the baseline look faster than the real work, so each
    // count is checked.
    if (rows != kSubs || marked != 1 || shares != kSubs || charged != kSubs || surcharges != kSubs)
      state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_Apportion_Baseline)->Unit(benchmark::kMillisecond);

void BM_Summary(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    const 分摊汇总 s = 读取分摊汇总(d.t.db(), {"R", "电表", kMonth});
    // 80 × 50 × 40 = 160,000 is the total of a single month; counting other months too would break
    // the check.
    if (s.总表.size() != size_t(kMasters) || s.分摊合计 != Money::fromInt(80 * kMasters * kPerMaster))
      state.SkipWithError("wrong summary");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond);

// The month's receivables of the sub-meters grouped by master and building.
void BM_Summary_Baseline(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    Query q = d.t.db().query(
        "SELECT m.对应总表, s.L_ID, SUM(w.ZJ_JE) FROM WYZJ w JOIN 电表设置 m ON m.电表编号 = w.表具编号 "
        "JOIN 单元表具设置 b ON b.表具编号 = w.表具编号 AND b.合同编号 = w.合同编号 JOIN 室表 s ON s.S_ID = b.单元ID "
        "WHERE w.ZJ_CNY = ? AND m.管理处 = 'R' GROUP BY m.对应总表, s.L_ID",
        {kMonth});
    int n = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.value(2));
      ++n;
    }
    // Each of the 50 masters has sub-meters in all ten buildings, which makes 500 groups.
    if (n != kMasters * kBuildings) state.SkipWithError("wrong number of rows");
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_Summary_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
