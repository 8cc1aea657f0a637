// Growth: an office-scoped step on the estate at 1× and at 3× (the other
// offices' data tripled, the office's own rows unchanged), each in a
// database of its own. Every benchmark runs at scale 1, then 3; the 3× row
// records ratio_1x, its time over the 1× time of the same step in the same
// run (goal_ratio 1.3: the office's time does not grow with the others').
// The estates are built on first use (the 3× one takes a few minutes), with
// the contracts as approved leases in effect, the items' accounts beside
// them, and user 1001 of department D01 working on office E01 alone (its
// buildings as the user's scope) for the front desk's steps. A write step
// puts back what it wrote between iterations, untimed, so every iteration
// does the same work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/posted_lines.h"
#include "bench/estate_bench.h"
#include "bench/front_desk_steps.h"
#include "bench/window_bench.h"
#include "billing/charge_standards.h"
#include "billing/receivable_generation.h"
#include "collection/front_desk.h"
#include "collection/posting.h"
#include "contracts/contract_register.h"
#include "reports/arrears/year_buckets.h"
#include "reports/collection/collection_summary.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_source.h"
#include "vouchers/voucher_book.h"

namespace {

// The program's schema, one object a scale: on PostgreSQL the test
// databases of one Schema object share one server schema, each emptying it
// as it is made, so each estate takes a server schema of its own.
const Schema& schemaAt(int scale) {
  static std::map<int, Schema> copies;
  return copies.try_emplace(scale, TestDatabase::fullSchema()).first->second;
}

struct ScaledEstate {
  TestDatabase t;
  BenchEstate e;
  QStringList officeContracts;  // the first office's contracts, in number order
  explicit ScaledEstate(int scale) : t(schemaAt(scale)), e(writeBenchEstate(t.db(), scale)) {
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
    prepareDesk();
    // On PostgreSQL the rows just written are vacuumed, as autovacuum leaves
    // a live database's tables: the first reads of a step then set no hint
    // bits and find the visibility map, at either scale.
    if (t.db().engine() == Engine::Postgres) {
      StatementTimeoutLift lift(t.db());
      for (const char* table : {"WYZJ", "票据", "票据开票数据", "合同信息", "合同单元信息", "合同收费标准设置", "室表", "楼表",
                                "业主表", "业主信息", "业主产业", "电表设置", "单元表具设置", "车位申请登记表", "车位产权"})
        t.db().exec(QString("VACUUM ") + table);
    }
    benchAnalyze(t.db());
    Query q = t.db().query("SELECT 合同编号 FROM 合同信息 WHERE 区域代号 = ? ORDER BY 合同编号", {e.offices.front()});
    while (q.next()) officeContracts << q.text(0);
    // The billed owner of office E01 (its unit in one of the office's
    // buildings).
    ownerOfOffice = t.db()
                        .scalar("SELECT MIN(w.ZH_ID) FROM WYZJ w INNER JOIN 业主表 y ON y.ZH_ID = w.ZH_ID "
                                "INNER JOIN 室表 r ON r.S_ID = y.S_ID INNER JOIN 楼表 l ON l.L_ID = r.L_ID "
                                "WHERE l.管理处 = ? AND w.ZH_ID IS NOT NULL",
                                {e.offices.front()})
                        .toLongLong();
  }

  // The contracts approved and in effect as the contract save leaves them
  // (those the estate ended, ended); department D01 works on office E01
  // alone and user 1001's building scope is its buildings. The offices keep
  // their own departments, which issue their receipts. A free number of a
  // book of its own for the collection step.
  void prepareDesk() {
    const Database& db = t.db();
    const auto ts = [&](const char* day) { return benchDateTime(db.engine(), QString("'%1 00:00:00'").arg(day)); };
    Transaction tx(db);
    db.exec("UPDATE 合同信息 SET 提交日期 = " + ts("2023-03-01") + ", 流转结束日期 = " + ts("2023-04-01") +
            ", 流转通过 = 1, 合同签订日期 = " + ts("2023-04-15") + ", 合同生效日期 = " + ts("2023-05-01") +
            ", 起租日期 = " + ts("2023-05-01") + ", 终止日期 = " + ts("2026-04-30") +
            ", 合同中止日期 = CASE WHEN 合同状态 = '已中止' THEN " + ts("2024-06-30") + " END WHERE 合同编号 LIKE 'ES%'");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES (?, ?)",
            {kBenchDepartment, e.offices.front()});
    db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) SELECT ?, L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID",
            {kBenchUser, e.offices.front()});
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 入库日期, 起始编号, 终止编号, 张数, 入库人) "
            "VALUES (?, ?, " + ts("2024-12-01") + ", " + ts("2024-12-01") + ", '00000001', '00000001', 1, '规模')",
            {kCollectionBook, e.receiptType});
    freeCollectionReceipt();
    tx.commit();
  }

  // The collection step's receipt number, free (its earlier use and lines
  // gone).
  void freeCollectionReceipt() {
    const Database& db = t.db();
    db.exec("DELETE FROM 票据开票数据 WHERE 入库单编号 = ?", {kCollectionBook});
    db.exec("DELETE FROM 票据 WHERE 入库单编号 = ?", {kCollectionBook});
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES (?, '00000001', 1)", {kCollectionBook});
  }

  static inline const QString kCollectionBook = QStringLiteral("EGF");
  qint64 ownerOfOffice = 0;
};

// The estates made so far, by scale. Their connections are opened after the
// map is made, so the program closes them itself before it ends (the SQL
// driver's own registry is gone by the time the map would be destroyed).
std::map<int, std::unique_ptr<ScaledEstate>>& estates() {
  static std::map<int, std::unique_ptr<ScaledEstate>> made;
  return made;
}

ScaledEstate& estateAt(int scale) {
  // The schemas are made first, so they outlive the estates whose databases
  // use them.
  schemaAt(scale);
  std::unique_ptr<ScaledEstate>& e = estates()[scale];
  if (!e) e = std::make_unique<ScaledEstate>(scale);
  return *e;
}

// Seconds an iteration at scale 1 took in each repetition, by step and
// statistics state, for the 3× rows' ratio.
std::map<std::string, std::vector<double>>& timesAtOne() {
  static std::map<std::string, std::vector<double>> times;
  return times;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct NoReset {  // a step that changes nothing
  void operator()(ScaledEstate&) const {}
};

// Times `step` on the estate at state.range(0) and records, at 3×, the
// ratio to the 1× time of the same step (the median of the 1× repetitions
// run before). `ready` brings the estate to the state every iteration
// starts from, untimed, before the first and after each: it opens what a
// step works in and puts back what a write step wrote.
template <class Step, class Ready = NoReset>
void timeGrowth(benchmark::State& state, const std::string& name, Step step, Ready ready = {}) {
  const int scale = int(state.range(0));
  ScaledEstate& estate = estateAt(scale);
  benchWindowSession(estate.t.db());
  const std::string key = name + benchStatisticsSuffix(benchStatisticsState());
  ready(estate);
  qint64 nanoseconds = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    const bool right = step(estate);
    nanoseconds += clock.nsecsElapsed();
    if (!right) {
      state.SkipWithError("wrong result");
      break;
    }
    state.PauseTiming();
    ready(estate);
    state.ResumeTiming();
  }
  benchNoBoxes(state);
  if (state.iterations() == 0 || state.error_occurred()) return;
  const double perIteration = double(nanoseconds) / 1e9 / double(state.iterations());
  if (scale == 1) {
    timesAtOne()[key].push_back(perIteration);
  } else if (const auto one = timesAtOne().find(key); one != timesAtOne().end()) {
    state.counters["ratio_1x"] = perIteration / median(one->second);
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
    // An item collected by receipt and without one has a row for each.
    std::set<QString> items;
    for (const auto& row : result.行) items.insert(row.收费项目代号);
    return result.合计金额 > Money() && result.合计金额 == *first && items.size() == size_t(BenchEstate::kItems);
  });
}
BENCHMARK(BM_Growth_CollectionSummaryOneOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The front desk as user 1001 (department D01, office E01) opens it: built,
// loaded and shown; its office list holds E01 at every scale.
void BM_Growth_FrontDeskOpen(benchmark::State& state) {
  std::unique_ptr<Frm前台收款处理> w;
  timeGrowth(
      state, "front_desk_open",
      [&](ScaledEstate& s) {
        w.reset(openDesk());
        return w->Combo3->count() == 1 && officeIndex(*w, s.e.offices.front()) == 0;
      },
      [&](ScaledEstate&) { w.reset(); });
}
BENCHMARK(BM_Growth_FrontDeskOpen)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Choosing office E01 in the open front desk: its department's books and
// staff, its items, and the trees of its buildings in the user's scope (500
// contracts at every scale).
void BM_Growth_FrontDeskChooseOffice(benchmark::State& state) {
  static std::optional<size_t> first;
  std::unique_ptr<Frm前台收款处理> w;
  timeGrowth(
      state, "front_desk_choose_office",
      [&](ScaledEstate& s) {
        chooseOffice(*w, officeIndex(*w, s.e.offices.front()));
        const size_t nodes = contractNodes(*w).size();
        if (!first) first = nodes;
        return nodes > 0 && nodes == *first;
      },
      [&](ScaledEstate&) {
        if (!w) w.reset(openDesk());
      });
}
BENCHMARK(BM_Growth_FrontDeskChooseOffice)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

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

// The front desk's open rows of an owner billed on its account (payer kind
// 业户): the owner of office E01, 4 open rows at every scale.
void BM_Growth_OwnerReceivables(benchmark::State& state) {
  timeGrowth(state, "owner_receivables", [&](ScaledEstate& s) {
    const auto rows = collection::读取应收(s.t.db(), collection::应收种类::业户, {QString::number(s.ownerOfOffice)}, false);
    benchmark::DoNotOptimize(rows.data());
    return s.ownerOfOffice != 0 && rows.size() == size_t(BenchEstate::kOwnerOpenRows);
  });
}
BENCHMARK(BM_Growth_OwnerReceivables)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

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

// Generation of office E01's second contract as the charge-standard window
// runs it: each of its segments generated (20 monthly rows of item E01) and
// its rows read back for the list. The rows are deleted between
// iterations, so each one generates a segment without earlier rows. (The
// first contract was ended.)
void BM_Growth_ContractGeneration(benchmark::State& state) {
  std::map<const ScaledEstate*, std::vector<qint64>> segments;
  const auto segmentsOf = [&](ScaledEstate& s) -> const std::vector<qint64>& {
    std::vector<qint64>& ids = segments[&s];
    if (ids.empty() && s.officeContracts.size() > 1) {
      Query q = s.t.db().query("SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = ? ORDER BY ID", {s.officeContracts[1]});
      while (q.next()) ids.push_back(q.integer("ID"));
    }
    return ids;
  };
  timeGrowth(
      state, "contract_generation",
      [&](ScaledEstate& s) {
        const std::vector<qint64>& ids = segmentsOf(s);
        size_t rows = 0;
        for (qint64 id : ids) {
          const billing::生成结果 r = billing::生成应收帐(s.t.db(), id, Money::parseOrZero("88.5"), 2);
          if (r.状态 != billing::生成状态::已生成) return false;
          const auto listed = billing::读取时段应收(s.t.db(), id);
          benchmark::DoNotOptimize(listed.data());
          if (listed.size() != r.行.size()) return false;
          rows += listed.size();
        }
        return !ids.empty() && rows == ids.size() * size_t(BenchEstate::kMonths);
      },
      [&](ScaledEstate& s) {
        for (qint64 id : segmentsOf(s)) s.t.db().exec("DELETE FROM WYZJ WHERE 收费时段ID = ?", {id});
      });
}
BENCHMARK(BM_Growth_ContractGeneration)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// One collection at the front desk through the function its confirmation
// calls: the 70 open rows of office E01's second contract on one receipt of
// a free number, a line an item. Between iterations the rows are open again
// and the number free.
void BM_Growth_Collection(benchmark::State& state) {
  std::map<const ScaledEstate*, collection::收款记录> records;
  const auto recordOf = [&](ScaledEstate& s) -> const collection::收款记录& {
    collection::收款记录& c = records[&s];
    if (!c.行.empty() || s.officeContracts.size() < 2) return c;
    c.部门编号 = s.e.offices.front();
    c.收款日期 = QDate(2024, 12, 20);
    c.开票日期 = c.收款日期;
    c.收款方式 = "现金";
    c.当前姓名 = "收款员";
    c.收款人 = "收款员";
    c.开票人 = "收款员";
    c.入库单编号 = ScaledEstate::kCollectionBook;
    c.票据编号 = "00000001";
    c.付款人 = collection::付款人种类::合同;
    c.付款人ID = s.officeContracts[1];
    c.付款人名称 = "客户" + c.付款人ID.mid(2);
    c.无需打印票据 = true;
    std::map<QString, collection::过账开票行> lines;
    for (const collection::应收行& r : collection::读取应收(s.t.db(), collection::应收种类::合同, {c.付款人ID}, false)) {
      collection::过账开票行& l = lines[r.收费项目代号];
      l.项目 = r.项目;
      l.收费项目代号 = r.收费项目代号;
      l.日常 = true;
      l.应收.push_back({r.ZJ_ID, r.金额.value_or(Money())});
    }
    for (auto& [item, l] : lines) benchAddPostedLine(c, l);
    return c;
  };
  const auto rowsOf = [](const collection::收款记录& c) {
    QStringList ids;
    for (const auto& l : c.行)
      for (const auto& r : l.应收) ids << QString::number(r.ZJ_ID);
    return ids;
  };
  timeGrowth(
      state, "collection",
      [&](ScaledEstate& s) {
        const collection::收款记录& c = recordOf(s);
        const collection::过账结果 r = collection::记录收款(s.t.db(), c, QDateTime(QDate(2024, 12, 20), QTime(10, 0)));
        return r.状态 == collection::过账状态::已记录 && r.应收行数 == 70;
      },
      [&](ScaledEstate& s) {
        const collection::收款记录& c = recordOf(s);
        Transaction tx(s.t.db());
        s.t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款方式 = NULL, 收款人 = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, "
                      "updatedate = NULL, 收入 = NULL WHERE ZJ_ID IN (" + rowsOf(c).join(", ") + ")");
        s.freeCollectionReceipt();
        tx.commit();
      });
}
BENCHMARK(BM_Growth_Collection)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int status = runBenchmarks<QApplication>(argc, argv);
  estates().clear();
  return status;
}
