// Growth: an office-scoped step on the estate at 1× and at 3× (the other
// offices' data tripled, the office's own rows unchanged), each in a
// database of its own. Every benchmark runs at scale 1, then 3; the 3× row
// records ratio_1x, its time over the 1× time of the same step in the same
// run (goal_ratio 1.3: the office's time does not grow with the others').
// The estates are built on first use (the 3× one takes a few minutes), with
// the contracts as leases and the items' accounts beside them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/estate_bench.h"
#include "collection/front_desk.h"
#include "contracts/contract_register.h"
#include "reports/arrears/year_buckets.h"
#include "reports/collection/collection_summary.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_source.h"
#include "vouchers/voucher_book.h"

namespace {

struct ScaledEstate {
  TestDatabase t;
  BenchEstate e;
  QStringList officeContracts;  // the first office's contracts, in number order
  explicit ScaledEstate(int scale) : e(writeBenchEstate(t.db(), scale)) {
    // The estate's contracts as leases, for the contract list.
    {
      Transaction tx(t.db());
      t.db().exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('E1', '租赁合同')");
      t.db().exec("UPDATE 合同信息 SET 合同类型 = 'E1' WHERE 合同编号 LIKE 'ES%'");
      // The accounts of the items' natures, for the income voucher.
      for (auto [code, name] : std::vector<std::pair<QString, QString>>{
               {"6001", "租金收入"}, {"6101", "以前年度租金收入"}, {"2203", "预收当年"}, {"2204", "预收明年"}, {"2221", "增值税"}})
        t.db().exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {code, name});
      for (const QString& item : e.items)
        for (auto [nature, code] : std::vector<std::pair<QString, QString>>{
                 {"收历年", "6101"}, {"收当年", "6001"}, {"预收当年", "2203"}, {"预收明年", "2204"}})
          t.db().exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES (?, ?, ?, ?)",
                      {item, "规模项目" + item, nature, code});
      // The printed lines' own accounts, which an exchanged receipt's
      // lines are booked back on: those of the first office's receipts, the
      // voucher's department (the same rows at every scale).
      t.db().exec("UPDATE 票据开票数据 SET 科目代号 = '6001', 应税科目 = '2221' WHERE 票据ID IN "
                  "(SELECT ID FROM 票据 WHERE 开票部门编号 = ?)",
                  {e.offices.front()});
      // The invoices the receipts were exchanged for stand on an earlier
      // voucher (their lines name no receivable rows of their own).
      t.db().exec("UPDATE 票据 SET 收款凭证编号 = 'I202400000000', 税额凭证编号 = 'I202400000000' WHERE 入库单编号 = ?",
                  {e.exchangeBook});
      tx.commit();
    }
    benchAnalyze(t.db());
    Query q = t.db().query("SELECT 合同编号 FROM 合同信息 WHERE 区域代号 = ? ORDER BY 合同编号", {e.offices.front()});
    while (q.next()) officeContracts << q.text(0);
  }
};

ScaledEstate& estateAt(int scale) {
  static std::map<int, std::unique_ptr<ScaledEstate>> estates;
  std::unique_ptr<ScaledEstate>& e = estates[scale];
  if (!e) e = std::make_unique<ScaledEstate>(scale);
  return *e;
}

// Seconds an iteration at scale 1 took, by step and statistics state, for
// the 3× row's ratio.
std::map<std::string, double>& timesAtOne() {
  static std::map<std::string, double> times;
  return times;
}

// Times `step` on the estate at state.range(0) and records, at 3×, the
// ratio to the 1× time of the same step.
template <class Step>
void timeGrowth(benchmark::State& state, const std::string& name, Step step) {
  const int scale = int(state.range(0));
  ScaledEstate& estate = estateAt(scale);
  const std::string key = name + benchStatisticsSuffix(benchStatisticsState());
  QElapsedTimer clock;
  clock.start();
  for (auto _ : state)
    if (!step(estate)) state.SkipWithError("wrong result");
  if (state.iterations() == 0) return;
  const double perIteration = double(clock.nsecsElapsed()) / 1e9 / double(state.iterations());
  if (scale == 1) {
    timesAtOne()[key] = perIteration;
  } else if (const auto one = timesAtOne().find(key); one != timesAtOne().end()) {
    state.counters["ratio_1x"] = perIteration / one->second;
  }
  state.counters["goal_ratio"] = 1.3;
}

// 收款汇总统计 of office E01 over 2024, every item, 现金 and 转账: its
// receipts (its own department) and its rows collected without one. The
// total is the same at every scale.
void BM_Growth_CollectionSummaryOneOffice(benchmark::State& state) {
  static std::optional<Money> first;
  timeGrowth(state, "collection_summary_one_office", [&](ScaledEstate& s) {
    const Database& db = s.t.db();
    reports::collection::汇总条件 c;
    c.管理处 = reports::collection::汇总管理处列表(db, {s.e.offices.front() + " 规模管理处"});
    c.起始 = QDate(2024, 1, 1);
    c.终止 = QDate(2024, 12, 31);
    c.收费项目 = s.e.items;
    c.收款方式 = {"现金", "转账"};
    const auto result = reports::collection::收款汇总统计(db, c);
    benchmark::DoNotOptimize(result.合计金额);
    if (!first) first = result.合计金额;
    return result.合计金额 > Money() && result.合计金额 == *first && result.行.size() == size_t(BenchEstate::kItems);
  });
}
BENCHMARK(BM_Growth_CollectionSummaryOneOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The front desk's open rows of one payer: contracts of office E01 in turn,
// 70 open rows each, at every scale.
void BM_Growth_PayerReceivables(benchmark::State& state) {
  qint64 i = 0;
  timeGrowth(state, "payer_receivables", [&](ScaledEstate& s) {
    if (s.officeContracts.isEmpty()) return false;
    const QString payer = s.officeContracts[qsizetype((i++ * 7919) % s.officeContracts.size())];
    const auto rows = collection::读取应收(s.t.db(), collection::应收种类::合同, {payer}, false);
    benchmark::DoNotOptimize(rows.data());
    return rows.size() == 70;
  });
}
BENCHMARK(BM_Growth_PayerReceivables)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The contract list of office E01, every status, its buildings as the
// user's scope: its 500 contracts at every scale.
void BM_Growth_ContractListOneOffice(benchmark::State& state) {
  timeGrowth(state, "contract_list_one_office", [&](ScaledEstate& s) {
    static std::map<const ScaledEstate*, QString> scopes;
    QString& scope = scopes[&s];
    if (scope.isEmpty()) {
      QStringList ids;
      Query q = s.t.db().query("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID", {s.e.offices.front()});
      while (q.next()) ids << q.text(0);
      scope = ids.join(",");
    }
    const auto rows = contracts::读取合同列表(s.t.db(), s.e.offices.front(), scope, contracts::状态选项::全部);
    benchmark::DoNotOptimize(rows.data());
    return rows.size() == size_t(BenchEstate::kContracts / BenchEstate::kOffices);
  });
}
BENCHMARK(BM_Growth_ContractListOneOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// 项目欠费明细 of office E01 at 2024-06-30, every item: a line per contract
// and item, the same lines at every scale.
void BM_Growth_ArrearsDetailOneOffice(benchmark::State& state) {
  timeGrowth(state, "arrears_detail_one_office", [&](ScaledEstate& s) {
    const auto rows = reports::arrears::项目欠费明细(s.t.db(), {QDate(2024, 6, 30), {s.e.offices.front()}, s.e.items});
    benchmark::DoNotOptimize(rows.data());
    return rows.size() == size_t(BenchEstate::kContracts / BenchEstate::kOffices * BenchEstate::kItems);
  });
}
BENCHMARK(BM_Growth_ArrearsDetailOneOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The monthly report of office E01 over the estate's months, every item:
// its groups read and the matrix built; the year's billing the same at
// every scale.
void BM_Growth_MonthlyReportOneOffice(benchmark::State& state) {
  static std::optional<Money> first;
  timeGrowth(state, "monthly_report_one_office", [&](ScaledEstate& s) {
    reports::monthly::月报范围 scope;
    scope.收费项目 = s.e.items;
    scope.管理处 = {s.e.offices.front()};
    const auto rows = reports::monthly::月报矩阵(reports::monthly::读取应收分组(s.t.db(), scope),
                                               reports::monthly::月份序列(202305, 202412));
    if (!rows || rows->empty()) return false;
    Money billed;
    for (size_t i = 0; i + 1 < rows->size(); ++i)
      if (const auto& v = (*rows)[i].值[reports::monthly::当月应收]) billed += *v;
    benchmark::DoNotOptimize(billed);
    if (!first) first = billed;
    return billed > Money() && billed == *first;
  });
}
BENCHMARK(BM_Growth_MonthlyReportOneOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The income voucher build of department E01 (office E01 issues as its own
// department), its 现金 receipts by 2024-12-31: the same attachments and
// total at every scale.
void BM_Growth_VoucherBuildOneDepartment(benchmark::State& state) {
  static std::optional<Money> first;
  timeGrowth(state, "voucher_build_one_department", [&](ScaledEstate& s) {
    vouchers::收入凭证输入 in;
    in.部门编号 = s.e.offices.front();
    in.截止日期 = QDate(2024, 12, 31);
    in.收款方式 = QStringList{"现金"};
    const vouchers::收入凭证草稿 v = vouchers::生成收入凭证(s.t.db(), in);
    benchmark::DoNotOptimize(v.合计);
    if (!first) first = v.附件金额;
    return v.附件张数 > 0 && v.附件金额 == *first;
  });
}
BENCHMARK(BM_Growth_VoucherBuildOneDepartment)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QL_BENCH_ESTATE", "1");
  return runBenchmarks<QCoreApplication>(argc, argv);
}
