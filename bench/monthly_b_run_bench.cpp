// A whole run of the comprehensive monthly report B by unit: 5,000 report
// lines over 1,000,000 receivable rows (5,000 contracts of one unit each, in
// two offices × 10 items × 20 months, with paid, settlement, adjustment,
// refund and correction dates) and 50,000 opening items with receipts, then
// the month's sheet of those lines; against the bare GROUP BY of the same
// sums on the same data.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_b/report_run.h"
#include "tests/support/test_database.h"
#include "toolkit/ui/flex_grid.h"

using namespace reports::monthly_b;

namespace {

constexpr int kContracts = 5000, kItems = 10, kMonths = 20, kBuildings = 50, kOpeningItems = 50000;

struct Estate {
  TestDatabase t;
  QStringList items, units;
  Estate() {
    Database& db = t.db();
    Transaction tx(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '中心', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '广场', 1)");
    std::vector<qint64> buildings;
    for (int b = 0; b < kBuildings; ++b)
      buildings.push_back(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 路) VALUES (?, ?, ?, '晴廊路')",
                                    {b % 2 ? "02" : "01", QString::number(b), "晴廊路" + QString::number(b) + "号"},
                                    "L_ID"));
    for (int i = 0; i < kItems; ++i) {
      const QString code = QString("%1").arg(i + 1, 2, 10, QChar('0'));
      items << code;
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, '日常')", {code, "项目" + code});
    }
    for (int c = 0; c < kContracts; ++c) {
      const QString number = QString("HT%1").arg(c, 5, 10, QChar('0'));
      const qint64 unit =
          db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {buildings[size_t(c % kBuildings)], number}, "S_ID");
      units << QString::number(unit);
      const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位) VALUES (?, ?)", {number, "客户" + number});
      db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
      const qint64 account = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {unit, number}, "ZH_ID");
      for (int k = 0; k < kOpeningItems / kContracts; ++k) {
        const qint64 qc = db.insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx) VALUES (?, '850.25', ?)",
                                    {account, items[k % kItems]}, "QC_ID");
        db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '100', ?)",
                {qc, QString("2024-%1-10 00:00:00").arg(k % 12 + 1, 2, 10, QChar('0'))});
        db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '50', '2023-11-02 00:00:00')", {qc});
      }
    }
    db.exec("CREATE TABLE bench_month (m VARCHAR(6), p VARCHAR(19), s VARCHAR(19), a VARCHAR(19), r VARCHAR(19), "
            "d VARCHAR(19))");
    auto day = [](int m) { return QString("%1-%2-15 00:00:00").arg(2023 + m / 12).arg(m % 12 + 1, 2, 10, QChar('0')); };
    for (int m = 0; m < kMonths; ++m)
      db.exec("INSERT INTO bench_month (m, p, s, a, r, d) VALUES (?, ?, ?, ?, ?, ?)",
              {QString("%1%2").arg(2023 + m / 12).arg(m % 12 + 1, 2, 10, QChar('0')),
               m < 15 ? QVariant(day(m + 1)) : QVariant(), m % 3 == 0 ? QVariant(day(m)) : QVariant(),
               m % 3 == 0 ? QVariant(day(16)) : QVariant(), m == 12 ? QVariant(day(15)) : QVariant(),
               m == 14 ? QVariant(day(15)) : QVariant()});
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ) "
            "SELECT H.合同编号, X.DH, M.m, 1060.50, M.p, M.s, M.a, M.r, M.d "
            "FROM 合同信息 H CROSS JOIN SetupSFXM X CROSS JOIN bench_month M");
    tx.commit();
    if (db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() != qint64(kContracts) * kItems * kMonths)
      qFatal("wrong number of receivable rows");
  }
  报表选择 selection() const {
    报表选择 s;
    s.管理处 = {"01", "02"};
    s.收费项目 = items;
    s.统计年月 = "202406";
    s.日常分组 = 报表分组::单元;
    s.楼室 = units;
    return s;
  }
};

Estate& data() {
  static Estate e;
  return e;
}

void BM_MonthlyBRun(benchmark::State& state) {
  Estate& e = data();
  const 报表选择 s = e.selection();
  QTemporaryDir dir;
  FlexGrid grid;
  grid.setCols(29);
  for (auto _ : state) {
    int calls = 0, last = 0, maximum = 0;
    const 报表结果 r = 运行报表(e.t.db(), s, [&](const QString&, int v, int m) {
      ++calls;
      last = v;
      maximum = m;
    });
    if (r.表格.行数() != kContracts || calls < 2) state.SkipWithError("wrong report");
    grid.setRows(3);
    填写报表网格(grid, r);
    QString error;
    if (!写入实收表(dir.filePath("run.xlsx"), grid, {"202406", "基准", "全部", "室号", "统01-2表"}, &error))
      state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(last + maximum);
  }
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MonthlyBRun)->Unit(benchmark::kMillisecond)->Iterations(2);

// The bare sums: the receivable rows of the run's statement grouped by key
// and months, and the opening items grouped by unit.
void BM_MonthlyBRun_Baseline(benchmark::State& state) {
  Estate& e = data();
  const Dialect& d = e.t.db().dialect();
  const 报表语句 st = 应收语句(d, e.selection());
  const QString sql = QString("SELECT t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5, SUM(t.ZJ_JE) AS JE FROM (%6) t "
                              "GROUP BY t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5")
                          .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"),
                               d.month6("t.ZJ_SKRQ"), d.month6("t.ZJ_TKRQ"), st.sql);
  const QString month = d.month6("SZ_szrq");
  const QString opening = QString("SELECT s.S_ID, SUM(q.QC_yszj), SUM(qc.je), SUM(sr.je), SUM(lj.je) FROM WYZQ q "
                                  "INNER JOIN 业主表 z ON z.ZH_ID = q.ZH_ID INNER JOIN 室表 s ON s.S_ID = z.S_ID "
                                  "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 < '202401' GROUP BY QC_ID) qc "
                                  "ON qc.QC_ID = q.QC_ID "
                                  "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 = '202406' GROUP BY QC_ID) sr "
                                  "ON sr.QC_ID = q.QC_ID "
                                  "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 >= '202401' AND %1 <= '202406' "
                                  "GROUP BY QC_ID) lj ON lj.QC_ID = q.QC_ID GROUP BY s.S_ID")
                              .arg(month);
  for (auto _ : state) {
    Money sum;
    Query q = e.t.db().query(sql, st.params);
    while (q.next()) sum += q.money("JE");
    Query o = e.t.db().query(opening);
    int n = 0;
    while (o.next()) ++n;
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_MonthlyBRun_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return runBenchmarks<QApplication>(argc, argv);
}
