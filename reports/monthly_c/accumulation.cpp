// Accumulation of receivable rows and opening balances into the lines of
// report C.
#include <set>
#include <unordered_map>

#include "reports/monthly_b/column_calculators.h"
#include "reports/monthly_b/report_queries.h"
#include "reports/monthly_c/report_c.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::monthly_c {

namespace {

const QString kFetching = QStringLiteral("正在从数据库获得数据,稍等...");
const QString kCounting = QStringLiteral("正在统计,稍等...");
const QString kDone = QStringLiteral("统计完成");

void tell(const 进度回调& p, const QString& status, int value, int maximum) {
  if (p) p(status, value, maximum);
}

// A progress counter that starts again after its maximum (it shows activity,
// not a fraction of the work).
struct 计数 {
  const 进度回调& progress;
  int maximum;
  int count = 0;
  void step() {
    if (++count > maximum) count = 0;
    tell(progress, kCounting, count, maximum);
  }
};

}  // namespace

namespace {

// `count` rows alike: each adds its share into every summed column (the
// calculators of one column added together first), the cell rounded to the
// 分 after every row; the derived columns follow from the rounded cells.
void 逐行累加应收(报表行& l, const 应收行& r, std::int64_t count, const 报表月份& m) {
  std::array<Money, kColumns> share{};
  std::bitset<kColumns> summed;
  for (const 计算器& c : 全部计算器()) {
    share[size_t(c.列)] += c.算(r, m);
    summed.set(size_t(c.列));
  }
  for (int c = 0; c < kColumns; ++c)
    if (summed.test(size_t(c))) l.置(c, 逐行累加(l.金额(c).rounded(2), share[size_t(c)], count));
  // An advance's tax is in [10] (gross) and in [11]: [12] counts it once.
  const Money tax = monthly_b::计算::预收({r.CNY, r.税额(), r.补打, r.结账, r.调整, r.收款, r.退款}, m);
  l.预收税额 = 逐行累加(l.预收税额.rounded(2), tax, count);
  派生列(l);
}

}  // namespace

void 累加应收(报表行& l, const 应收行& r, const 报表月份& m) { 逐行累加应收(l, r, 1, m); }

bool 读取应收(const Database& db, const 报表语句& st, bool summed,
          const std::function<void(const QString&, const QString&, const 应收行&)>& each,
          const 进度回调& progress) {
  tell(progress, kFetching, 0, 0);
  const Dialect& d = db.dialect();
  QString sql = st.sql;
  if (summed) {
    sql = QString(
              "SELECT t.BZ AS BZ, MAX(t.DZ) AS DZ, t.ZJ_CNY AS ZJ_CNY, %1 AS ZJ_BDRQ, %2 AS ZJ_JZRQ, %3 AS ZJ_TZRQ, "
              "%4 AS ZJ_SKRQ, %5 AS ZJ_TKRQ, SUM(t.ZJ_JE) AS ZJ_JE, SUM(COALESCE(t.收入, 0)) AS 收入, "
              "COUNT(*) - COUNT(t.ZJ_JE) AS 无金额 "
              "FROM (%6) t GROUP BY t.BZ, t.ZJ_CNY, %1, %2, %3, %4, %5")
              .arg(d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"), d.month6("t.ZJ_SKRQ"),
                   d.month6("t.ZJ_TKRQ"), st.sql);
  }
  Query q = db.query(sql, st.params);
  计数 counter{progress, 5000};
  bool any = false;
  while (q.next()) {
    if (!any) {
      any = true;
      tell(progress, kCounting, 0, 5000);
    }
    counter.step();
    if (q.isNull("ZJ_CNY")) throw 报表错误(QStringLiteral("应收记录的收费年月为空，无法统计"));
    if (summed ? q.integer("无金额") != 0 : q.isNull("ZJ_JE"))
      throw 报表错误(QStringLiteral("应收记录的金额为空，无法统计"));
    // Summed rows carry months already; single rows carry the stored dates.
    auto month = [&](const char* field) {
      const QString t = q.text(field);
      return summed ? t : monthly_b::日期月(t);
    };
    应收行 r;
    r.CNY = q.text("ZJ_CNY");
    r.金额 = q.money("ZJ_JE");
    r.收入 = q.isNull("收入") ? Money() : q.money("收入");
    r.补打 = month("ZJ_BDRQ");
    r.结账 = month("ZJ_JZRQ");
    r.调整 = month("ZJ_TZRQ");
    r.收款 = month("ZJ_SKRQ");
    r.退款 = month("ZJ_TKRQ");
    each(q.text("BZ"), q.text("DZ"), r);
  }
  return any;
}

void 统计New(const Database& db, const 报表语句& st, const 报表月份& month, 报表表格& grid, const 进度回调& progress) {
  StatementTimeoutLift lift(db);
  tell(progress, kFetching, 0, 0);
  报表表格 work = grid;
  const Dialect& d = db.dialect();
  // Every row is added into its cells and each cell rounded to the 分 at
  // once, in an order fixed on every engine: within a key first the rows
  // whose amount and net are in whole 分 (their sums are exact whatever the
  // order, so they come summed by billing month and date months), then the
  // others by billing month, date months and amounts, alike rows once with
  // their count.
  const bool sqlite = db.engine() == Engine::SQLite;
  const QString je = sqlite ? "CAST(ROUND(t.ZJ_JE * 10000) AS INTEGER)" : "t.ZJ_JE";
  const QString sr = sqlite ? "CAST(ROUND(COALESCE(t.收入, 0) * 10000) AS INTEGER)" : "COALESCE(t.收入, 0)";
  const QString fraction = sqlite ? "(" + je + " % 100 <> 0 OR " + sr + " % 100 <> 0)"
                                  : "(t.ZJ_JE <> ROUND(t.ZJ_JE, 2) OR " + sr + " <> ROUND(" + sr + ", 2))";
  auto 月 = [&](const QString& e) { return "COALESCE(" + d.month6(e) + ", '')"; };
  const QString sql =
      QString(
          "SELECT u.BZ AS BZ, MAX(u.DZ) AS DZ, u.ZJ_CNY AS ZJ_CNY, u.R AS R, u.S AS S, u.A AS A, u.P AS P, "
          "u.K AS K, u.FJE AS FJE, u.FSR AS FSR, SUM(u.JE) AS JE, SUM(u.SR) AS SR, COUNT(*) AS 行数, "
          "COUNT(*) - COUNT(u.JE) AS 无金额 FROM ("
          "SELECT t.BZ AS BZ, t.DZ AS DZ, t.ZJ_CNY AS ZJ_CNY, %1 AS R, %2 AS S, %3 AS A, %4 AS P, %5 AS K, "
          "%7 AS JE, %8 AS SR, CASE WHEN %9 THEN %7 END AS FJE, CASE WHEN %9 THEN %8 END AS FSR FROM (%6) t) u "
          "GROUP BY u.BZ, u.ZJ_CNY, u.R, u.S, u.A, u.P, u.K, u.FJE, u.FSR "
          "ORDER BY u.BZ, CASE WHEN u.FJE IS NULL AND u.FSR IS NULL THEN 0 ELSE 1 END, u.ZJ_CNY, u.R, u.S, u.A, "
          "u.P, u.K, u.FJE, u.FSR")
          .arg(月("t.ZJ_BDRQ"), 月("t.ZJ_JZRQ"), 月("t.ZJ_TZRQ"), 月("t.ZJ_SKRQ"), 月("t.ZJ_TKRQ"), st.sql, je, sr,
               fraction);
  Query q = db.query(sql, st.params);
  计数 counter{progress, 5000};
  // The line current when the pass begins, the grid's last, is completed
  // at the first change of key: it gets its rates ("—") and arrears (0.00)
  // even when no row reaches it.
  const int current = work.行数() - 1;
  std::set<int> changed;
  bool any = false;
  while (q.next()) {
    if (!any) {
      any = true;
      tell(progress, kCounting, 0, 5000);
    }
    counter.step();
    if (q.isNull("ZJ_CNY")) throw 报表错误(QStringLiteral("应收记录的收费年月为空，无法统计"));
    if (q.integer("无金额") != 0) throw 报表错误(QStringLiteral("应收记录的金额为空，无法统计"));
    const bool whole = q.isNull("FJE") && q.isNull("FSR");
    auto amount = [&](const char* field) { return sqlite ? Money::fromRaw(q.integer(field)) : q.money(field); };
    应收行 r;
    r.CNY = q.text("ZJ_CNY");
    r.金额 = amount(whole ? "JE" : "FJE");
    r.收入 = amount(whole ? "SR" : "FSR");
    r.补打 = q.text("R");
    r.结账 = q.text("S");
    r.调整 = q.text("A");
    r.收款 = q.text("P");
    r.退款 = q.text("K");
    const int line = work.查找或添加(q.text("BZ"), q.text("DZ"));
    逐行累加应收(work.行(line), r, whole ? 1 : q.integer("行数"), month);
    changed.insert(line);
  }
  if (!any) {
    tell(progress, kDone, 0, 0);
    return;
  }
  if (current >= 0) 率计算(work.行(current));
  for (int line : changed) 率计算(work.行(line));
  grid = std::move(work);
}

void 期初统计(const Database& db, const 报表范围& scope, const 报表月份& month, 报表表格& grid,
          const 进度回调& progress) {
  // After the receivable rows, as long a pass: without the time-out either.
  StatementTimeoutLift lift(db);
  tell(progress, kFetching, 0, 0);
  报表表格 work = grid;
  // By unit a line's key is the unit and a contract ("S_ID/ID"): a unit's
  // opening items go into the first line of the unit.
  std::unordered_map<QString, int> unitLine;
  if (scope.分组 == 报表分组::单元)
    for (int i = 0; i < work.行数(); ++i) {
      const QString& k = work.行(i).键;
      if (k.contains('/')) unitLine.try_emplace(k.section('/', 0, 0), i);
    }
  std::set<int> changed;
  计数 counter{progress, 500};
  bool any = false;
  monthly_b::期初逐项(db, scope, month, false, [&](const monthly_b::期初项& e) {
    if (!any) {
      any = true;
      tell(progress, kCounting, 0, 500);
    }
    counter.step();
    const auto unit = unitLine.find(e.键);
    int line = unit != unitLine.end() ? unit->second : work.查找(e.键);
    const bool appended = line < 0;
    // The group's name as one text: none when a part of it is missing (by
    // building or unit, a building without a road).
    if (appended) line = work.添加(e.键, e.名称不全 ? QString() : e.名称);
    报表行& l = work.行(line);
    // Each cell rounded to the 分 as it is written.
    auto add = [&l](int c, const Money& v) { l.置(c, (l.金额(c).rounded(2) + v).rounded(2)); };
    add(5, e.年初未收);
    add(9, e.本月收);
    add(17, e.本年收);
    if (appended || e.本年有收) add(28, e.本年收);
    // [6], [12], [30] and [32] take the opening figures in; [33] holds none
    // of them and stays as the receivables left it, and [30] stays empty
    // while both its parts are (a line they never reached).
    const bool had30 = l.已写.test(30), had33 = l.已写.test(33);
    派生列(l);
    if (!had30 && !l.已写.test(28) && !l.已写.test(29)) l.已写.reset(30);
    if (!had33) l.已写.reset(33);
    changed.insert(line);
  });
  if (!any) {
    tell(progress, kDone, 0, 0);
    return;
  }
  for (int line : changed) 率计算(work.行(line));
  grid = std::move(work);
}

namespace {

// A unit's address: the road, then lane, sub-lane, number and room each
// with its word where it is set; none without a road.
QString 单元地址(const Query& q) {
  if (q.isNull("路")) return {};
  QString a = q.text("路");
  for (const char* part : {"弄", "支弄", "号", "室"})
    if (!q.isNull(part)) a += q.text(part) + QString::fromUtf8(part);
  return a;
}

}  // namespace

std::vector<期初明细> 期初详细(const Database& db, const 报表范围& scope, const 报表月份& month, const QString& key,
                               int column, const QStringList& natures, Money* total) {
  std::vector<期初明细> out;
  if (column != 5 && column != 9 && column != 17 && column != 28) return out;
  StatementTimeoutLift lift(db);
  const Dialect& d = db.dialect();
  const QString paid = d.month6("SZ_szrq");
  QVariantList params;
  QString sums;
  if (column == 5) {
    sums = paid + " < ?";
    params << month.Y01;
  } else if (column == 9) {
    sums = paid + " = ?";
    params << month.M;
  } else {
    sums = paid + " >= ? AND " + paid + " <= ?";
    params << month.Y01 << month.M;
  }
  const QString je = column == 5 ? "q.QC_yszj - COALESCE(t.je, 0)" : "COALESCE(t.je, 0)";
  const bool committee = scope.分组 == 报表分组::街坊;
  const QString joins = committee ? " INNER JOIN YWH_FW yf ON yf.L_ID = l.L_ID INNER JOIN YWH y ON y.YWH_ID = yf.YWH_ID"
                                  : " INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处";
  QString row;
  bool numeric = false;
  switch (scope.分组) {
    case 报表分组::管理处: row = "l.管理处 = ?"; break;
    case 报表分组::性质: row = "q.FWXZ_dh = ?"; break;
    case 报表分组::项目: row = "q.QC_lx = ?"; break;
    case 报表分组::街坊: row = "yf.YWH_ID = ?", numeric = true; break;
    case 报表分组::楼: row = "l.L_ID = ?", numeric = true; break;
    case 报表分组::单元: row = "s.S_ID = ?", numeric = true; break;
  }
  // The values in the statement's order: the sums' months, then the lists.
  const QString offices = monthly_b::值占位(scope.管理处, params);
  const QString items = monthly_b::值占位(scope.收费项目, params);
  const QString kinds = monthly_b::值占位(natures, params);
  const QString sql =
      QString(
          "SELECT s.S_ID AS BZ, l.路, l.弄, l.支弄, l.号, s.室, q.QC_lx, q.FWXZ_dh, f.XM AS XM, %1 AS JE "
          "FROM WYZQ q INNER JOIN 业主表 z ON z.ZH_ID = q.ZH_ID INNER JOIN 室表 s ON s.S_ID = z.S_ID "
          "INNER JOIN 楼表 l ON l.L_ID = s.L_ID%2 "
          "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %3 GROUP BY QC_ID) t ON t.QC_ID = q.QC_ID "
          "LEFT JOIN SetupSFXM f ON f.DH = q.QC_lx "
          "WHERE l.管理处 IN (%4) AND q.QC_lx IN (%5) AND q.FWXZ_dh IN (%6) AND %1 <> 0 AND %7 "
          "ORDER BY l.管理处, l.路, %8, l.弄, %9, l.支弄, %10, l.号, %11, s.室, s.S_ID, q.QC_lx, q.QC_ID")
          .arg(je, joins, sums, offices, items, kinds, row, d.length("l.弄"), d.length("l.支弄"))
          .arg(d.length("l.号"), d.length("s.室"));
  bool ok = false;
  const qint64 number = key.toLongLong(&ok);
  if (numeric && !ok) return out;
  params << (numeric ? QVariant(number) : QVariant(key));
  Query q = db.query(sql, params);
  Money sum;
  while (q.next()) {
    const Money amount = q.money("JE");
    const QString code = q.text("QC_lx").trimmed();
    out.push_back({单元地址(q), q.isNull("XM") ? QString() : code + " " + q.text("XM"), amount});
    sum += amount;
  }
  if (total) *total += sum;
  return out;
}

}  // namespace reports::monthly_c
