// A month's income voucher of one department: 20,000 receipts with 60,000
// printed lines (one routine line over 150,000 paid receivable rows, two
// other lines each). The build against the bare statements reading the same
// receipts, lines and paid rows under the same department, date and method
// and giving the same totals; the save (header, lines, attachment rows, stamps), rolled back
// after each run, against its floor: the attachment list as one INSERT…SELECT
// and one set UPDATE a stamp column over the same rows. With
// QL_BENCH_ESTATE=1 the same pairs run on the shared estate's receipts
// instead: office E01's up to 2024-03-31 (11,000 receipts of five routine
// lines each, 17,000 stamps: the receipts collected by then on both roads,
// the others on the VAT road only), its items booked by the nature of their
// month.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <map>
#include <optional>

#include "bench/bench_main.h"
#include "bench/estate.h"
#include "bench/estate_bench.h"
#include "tests/support/test_database.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/row_scan.h"
#include "vouchers/voucher_book.h"

namespace {

constexpr int kReceipts = 20000, kPaidRows = 150000;
const QDate kCutOff(2024, 3, 31);

struct Data {
  mutable std::optional<TestDatabase> own;
  const Database* shared = nullptr;
  QString department = "D01";
  const Database& db() const { return shared ? *shared : own->db(); }
  Data() {
    if (benchOnEstate()) {
      EstateDatabase& estate = benchEstate();
      shared = &estate.t.db();
      department = estate.e.offices.front();
      // Each item booked by the nature of its month on an account of its own.
      Transaction tx(*shared);
      for (const QString& item : estate.e.items) {
        int n = 0;
        for (const char* nature : {"收历年", "收当年", "预收当年", "预收明年"}) {
          const QString code = "E" + item + QString::number(n++);
          shared->exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {code, "规模科目" + code});
          shared->exec(
              "INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES (?, ?, ?, "
              "?)",
              {item, "规模项目" + item, QString(nature), code});
        }
      }
      tx.commit();
      return;
    }
    Database& db = own.emplace().db();
    Transaction tx(db);
    for (auto [code, name] : std::vector<std::pair<QString, QString>>{
             {"6001", "租金收入"}, {"6101", "以前年度租金收入"}, {"2203", "预收当年"}, {"2204", "预收明年"}, {"2221", "增值税"}})
      db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {code, name});
    for (int i = 0; i < 20; ++i)
      db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {QString("60%1").arg(50 + i), QString("其他%1").arg(i)});
    for (auto [nature, code] : std::vector<std::pair<QString, QString>>{
             {"收历年", "6101"}, {"收当年", "6001"}, {"预收当年", "2203"}, {"预收明年", "2204"}})
      db.exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '租金', ?, ?)",
              {nature, code});
    const auto pad = [&](const QString& expr, int width) { return benchPaddedNumber(db.engine(), expr, width); };
    const auto ts = [&](const QString& text) { return benchDateTime(db.engine(), text); };
    const QString day = ts("'2024-03-' || " + pad("1 + i % 28", 2) + " || ' 10:00:00'");
    db.exec(QString("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 收款方式, 金额, 税额, 付款人, 预开) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'B' || (i / 1000), %2, 'D01', %3, %3, '现金', 1000, 60, 'P' || i, 0 FROM n")
                .arg(kReceipts - 1)
                .arg(pad("i", 8), day));
    // Twenty registered books of a thousand receipts.
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) SELECT DISTINCT 入库单编号, 'SJ' FROM 票据");
    // One routine line a receipt, then two others on twenty accounts.
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 应税科目, 收费项目代号, 非日常) "
            "SELECT ID, 入库单编号, 票据编号, '租金', 700, 0, '6001', '2221', '01', 0 FROM 票据");
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 应税科目, 收费项目代号, 非日常) "
            "SELECT ID, 入库单编号, 票据编号, '杂项' || (ID % 20), 200, 40, '60' || (50 + ID % 20), '2221', NULL, 1 FROM 票据");
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 应税科目, 收费项目代号, 非日常) "
            "SELECT ID, 入库单编号, 票据编号, '杂项' || ((ID + 7) % 20), 100, 20, '60' || (50 + (ID + 7) % 20), '2221', NULL, 1 "
            "FROM 票据");
    db.exec(QString("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 票据入库单编号, 发票号码) "
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT 'HT' || (i % 5000), '01', CAST(2023 + i % 3 AS TEXT) || %2, 93.33, 0, %3, "
                    "'B' || ((i % %4) / 1000), %5 FROM n")
                .arg(kPaidRows - 1)
                .arg(pad("1 + i % 12", 2), ts("'2024-03-01 00:00:00'"))
                .arg(kReceipts)
                .arg(pad(QString("i % %1").arg(kReceipts), 8)));
    tx.commit();
    benchAnalyze(db);
  }
  vouchers::收入凭证输入 input() const {
    vouchers::收入凭证输入 in;
    in.部门编号 = department;
    in.截止日期 = kCutOff;
    in.收款方式 = QStringList{"现金"};
    return in;
  }
};

Data& data() {
  static Data d;
  return d;
}

void BM_IncomeVoucherBuild(benchmark::State& state) {
  Data& d = data();
  size_t lines = 0;
  for (auto _ : state) {
    const vouchers::收入凭证草稿 v = vouchers::生成收入凭证(d.db(), d.input());
    lines = 0;
    for (const auto& p : v.页) lines += p.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = double(lines);
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_IncomeVoucherBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare statements of the build on the same rows: the department's
// receipts that the voucher takes (issued by the cut-off day, of the method
// or pre-issued, their VAT not yet booked), read whole as the attachment list
// lists them; their printed lines summed by account and by whether the
// receipt was collected by the cut-off day (of the method, not yet booked);
// and the paid receivable rows behind the collected receipts' routine lines
// summed by item and billing month, each row once. The voucher total is the
// collected receipts' other lines' income, every line's VAT and the rows'
// money; the attachments' total the receipts' (a pre-issued one not yet
// collected lists its VAT).
struct VoucherTotals {
  Money lines, attachments;
  int receipts = 0;
  bool operator==(const VoucherTotals&) const = default;
};

// The receipts on the VAT road ("p."), and those also on the collection
// road; their values: the department, the moment after the cut-off day and
// the method.
QString onTheVatRoad(const QString& p = "p.") {
  return QString(
             "%1开票部门编号 = ? AND %1作废日期 IS NULL AND %1开票日期 < ? AND (%1收款方式 IN (?) OR %1预开 = 1) "
             "AND %1税额凭证编号 IS NULL")
      .arg(p);
}
QString onTheCollectionRoad(const QString& p = "p.") {
  return QString(
             "%1开票部门编号 = ? AND %1作废日期 IS NULL AND %1收款日期 < ? AND %1收款方式 IN (?) AND %1收款凭证编号 IS "
             "NULL")
      .arg(p);
}

VoucherTotals bareVoucher(const Data& d) {
  const Database& db = d.db();
  const bool sqlite = db.engine() == Engine::SQLite;
  const QVariant after = QDateTime(kCutOff.addDays(1), QTime(0, 0));
  const QVariantList params{d.department, after, "现金"};
  // One read, as the build's, and on PostgreSQL without JIT compilation
  // and with the working memory of the build's statements.
  ReadTransaction snapshot(db);
  if (!sqlite) {
    db.exec("SELECT set_config('jit', 'off', true)");
    db.exec("SELECT set_config('work_mem', '64MB', true)");
  }
  // The receipts the voucher takes ("p"), their condition tested once. On
  // SQLite their keys go first into a work table, by one INSERT…SELECT, and
  // the reads below reach the receipts, their lines and their paid rows in
  // key order: reached in the order of the department's index, the lines and
  // paid rows would be read at random over their tables. PostgreSQL, reading
  // from its own buffers, reaches them as fast by the condition itself.
  QString from = "FROM 票据 p ", where = "WHERE " + onTheVatRoad();
  QVariantList whereParams = params;
  if (sqlite) {
    db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS bench_voucher_ids (id INTEGER PRIMARY KEY)");
    db.exec("DELETE FROM bench_voucher_ids");
    db.exec("INSERT INTO bench_voucher_ids (id) SELECT p.ID FROM 票据 p WHERE " + onTheVatRoad(), params);
    db.exec("ANALYZE temp.bench_voucher_ids");  // its size, as the build tells the planner its work table's
    from = "FROM bench_voucher_ids i CROSS JOIN 票据 p ON p.ID = i.id ";
    where.clear();
    whereParams.clear();
  }
  VoucherTotals t;
  // Read as the build reads its receipts: every value, by position.
  RowScan r(
      db,
      "SELECT p.ID, p.入库单编号, p.票据编号, p.开票日期, p.收款日期, p.收款方式, p.金额, p.税额, p.付款人, p.地址, "
      "p.开票人, p.收款人, CASE WHEN p.预开 = 1 AND (p.收款日期 IS NULL OR p.收款日期 >= ?) THEN p.税额 ELSE "
      "p.金额 END " +
          from + where,
      QVariantList{after} + whereParams);
  while (r.next()) {
    for (int c = 0; c < 12; ++c) benchmark::DoNotOptimize(r.text(c));
    t.attachments += r.money(12);
    ++t.receipts;
  }
  // Summed exactly by group (sumByGroup: on SQLite as the rows come, which
  // beats its sorting GROUP BY over so many rows in so few groups).
  // Whether a VAT-road receipt is on the collection road too, its values
  // written out (PostgreSQL groups by an expression of no parameters only).
  const QString collected = "CASE WHEN p.收款日期 < " +
                            benchDateTime(db.engine(), "'" + kCutOff.addDays(1).toString("yyyy-MM-dd") + " 00:00:00'") +
                            " AND p.收款方式 IN ('现金') AND p.收款凭证编号 IS NULL THEN 1 ELSE 0 END";
  for (const GroupSum& g : sumByGroup(db, {"d.科目代号", "d.应税科目", "d.非日常", collected}, {"d.金额", "d.税额"},
                                      from +
                                          "INNER JOIN 票据开票数据 d ON d.入库单编号 = p.入库单编号 AND d.票据编号 = "
                                          "p.票据编号 " +
                                          where,
                                      whereParams)) {
    if (g.keys[2] == "1" && g.keys[3] == "1") t.lines += g.sums[0] - g.sums[1];
    t.lines += g.sums[1];
  }
  // The paid rows behind the collected receipts with a routine line. On
  // SQLite the receipts with one come from joining their routine lines,
  // grouped in key order as the rows come: a correlated EXISTS a receipt
  // takes longer.
  const QString routine =
      "d.入库单编号 = p.入库单编号 AND d.票据编号 = p.票据编号 AND (d.非日常 IS NULL OR d.非日常 = 0)";
  const QString paidFrom =
      sqlite ? "FROM (SELECT p.入库单编号 AS b, p.票据编号 AS n " + from + "CROSS JOIN 票据开票数据 d ON " + routine +
                   " WHERE " + onTheCollectionRoad() +
                   " GROUP BY i.id) p INNER JOIN WYZJ w ON w.票据入库单编号 = p.b AND w.发票号码 = p.n"
             : from + "INNER JOIN WYZJ w ON w.票据入库单编号 = p.入库单编号 AND w.发票号码 = p.票据编号 WHERE " +
                   onTheCollectionRoad() + " AND EXISTS (SELECT 1 FROM 票据开票数据 d WHERE " + routine + ")";
  for (const GroupSum& g :
       sumByGroup(db, {"w.ZJ_LX", "w.ZJ_CNY"}, {"CASE WHEN w.收入 IS NULL OR w.收入 = 0 THEN w.ZJ_JE ELSE w.收入 END"},
                  paidFrom, params))
    t.lines += g.sums[0];
  return t;
}

void BM_IncomeVoucherBuild_Baseline(benchmark::State& state) {
  Data& d = data();
  const vouchers::收入凭证草稿 v = vouchers::生成收入凭证(d.db(), d.input());
  if (bareVoucher(d) != VoucherTotals{v.合计, v.附件金额, v.附件张数} || (!d.shared && v.附件张数 != kReceipts)) {
    state.SkipWithError("the bare totals differ from the voucher's");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(bareVoucher(d));
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_IncomeVoucherBuild_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IncomeVoucherSave(benchmark::State& state) {
  Data& d = data();
  const vouchers::收入凭证草稿 v = vouchers::生成收入凭证(d.db(), d.input());
  for (auto _ : state) {
    Transaction outer(d.db());  // rolled back: every run saves the same voucher
    vouchers::保存收入凭证(d.db(), v, "现金", {d.department, "张明", QDateTime(kCutOff, QTime(18, 0))});
  }
  state.counters["stamps"] = double(v.印记.size());
  state.counters["goal_ratio"] = 2;
}
BENCHMARK(BM_IncomeVoucherSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of the save: the header and its lines, the attachment list as
// one INSERT…SELECT of the voucher's receipts, and one set UPDATE a stamp
// column over the receipts of its road: the rows the function writes, each
// changed count checked against the voucher's.
void BM_IncomeVoucherSave_Baseline(benchmark::State& state) {
  Data& d = data();
  const vouchers::收入凭证草稿 v = vouchers::生成收入凭证(d.db(), d.input());
  const Database& db = d.db();
  std::map<QString, int> stampsByColumn;
  for (const auto& s : v.印记) ++stampsByColumn[vouchers::印记列(s.道)];
  const std::map<QString, QString> roadOf{{vouchers::印记列(vouchers::票据道::收款), onTheCollectionRoad("")},
                                          {vouchers::印记列(vouchers::票据道::税额), onTheVatRoad("")}};
  for (const auto& [column, stamps] : stampsByColumn)
    if (!roadOf.count(column)) {
      state.SkipWithError("a road the floor does not write");
      return;
    }
  const QVariant before = QDateTime(kCutOff.addDays(1), QTime(0, 0));
  const QVariant none;
  for (auto _ : state) {
    Transaction outer(db);
    if (db.engine() == Engine::Postgres) {  // as the save runs its statements
      db.exec("SELECT set_config('jit', 'off', true)");
      db.exec("SELECT set_config('work_mem', '64MB', true)");
    }
    const qint64 id =
        db.insert("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 金额, 流水号) VALUES ('I202403999999', ?, 1, 999999)",
                  {d.department});
    std::vector<QVariantList> lines;
    for (const auto& p : v.页)
      for (const auto& l : p)
        lines.push_back({id, l.摘要, l.科目代号, l.科目名称, l.贷方 ? db.bindable(QVariant::fromValue(*l.贷方)) : none,
                         l.借方 ? db.bindable(QVariant::fromValue(*l.借方)) : none});
    insertRows(db, "收入凭证明细", {"凭证ID", "摘要", "科目代号", "科目名称", "贷方金额", "借方金额"}, lines);
    const int attachments = db.exec(
        "INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, "
        "收款日期) "
        "SELECT ?, p.入库单编号, p.票据编号, p.付款人, p.开票日期, p.金额, p.税额, p.开票人, p.收款人, p.收款日期 "
        "FROM 票据 p WHERE " +
            onTheVatRoad() + " ORDER BY p.入库单编号, p.票据编号",
        {id, d.department, before, "现金"});
    bool same = attachments == int(v.附件.size());
    for (const auto& [column, stamps] : stampsByColumn)
      same = same && db.exec(QString("UPDATE 票据 SET %1 = 'I202403999999' WHERE %2").arg(column, roadOf.at(column)),
                             {d.department, before, "现金"}) == stamps;
    if (!same) {
      state.SkipWithError("the bare statements write other rows than the voucher's");
      return;
    }
  }
  state.counters["stamps"] = double(v.印记.size());
}
BENCHMARK(BM_IncomeVoucherSave_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
