#include "reports/monthly_b/accumulation.h"

#include <set>

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::monthly_b {

namespace {

const QString kFetching = QStringLiteral("正在从数据库获得数据,稍等...");
const QString kCounting = QStringLiteral("正在统计,稍等...");
const QString kDone = QStringLiteral("统计完成");

void tell(const 进度回调& p, const QString& status, int value, int maximum) {
  if (p) p(status, value, maximum);
}

}  // namespace

应收份额 份额(const 应收参数& r, const 报表月份& m) {
  using namespace 计算;
  应收份额 v{};
  v[2] = 当月应收(r, m);
  v[3] = 当月调整(r, m);
  v[4] = 当年累计应收(r, m);
  v[5] = 前年前旧欠应收(r, m) + 前年旧欠应收(r, m) + 去年旧欠应收(r, m);
  v[6] = v[4] + v[5];
  v[7] = 收当月(r, m);
  v[8] = 收当年(r, m);
  v[9] = 收前年前旧欠(r, m) + 收前年旧欠(r, m) + 收去年旧欠(r, m);
  v[10] = 预收(r, m);
  v[11] = v[7] + v[8] + v[9] + v[10];
  v[12] = 预收转入(r, m);
  v[13] = 预收余额(r, m);
  v[14] = 当年累计数(r, m);
  v[15] = 前年前旧欠累计(r, m) + 前年旧欠累计(r, m) + 去年旧欠累计(r, m);
  v[16] = 旧欠退款累计(r, m);
  v[21] = v[4] - v[14];
  v[22] = v[5] - v[15];
  v[24] = 账面累计实收(r, m);
  v[25] = 溢收累计(r, m);
  v[26] = v[8] + v[9];
  v[27] = v[2] - v[7] - v[12];
  return v;
}

应收参数 读取应收参数(const Query& q) {
  if (q.isNull("ZJ_CNY")) throw 报表错误(QStringLiteral("应收记录的收费年月为空，无法统计"));
  if (q.isNull("ZJ_JE")) throw 报表错误(QStringLiteral("应收记录的金额为空，无法统计"));
  应收参数 r;
  r.CNY = q.text("ZJ_CNY");
  r.ZJ_Je = q.money("ZJ_JE");
  r.R = 日期月(q.text("ZJ_BDRQ"));
  r.S = 日期月(q.text("ZJ_JZRQ"));
  r.A = 日期月(q.text("ZJ_TZRQ"));
  r.P = 日期月(q.text("ZJ_SKRQ"));
  r.K = 日期月(q.text("ZJ_TKRQ"));
  return r;
}

namespace {

// The columns a row adds into (its calculators' results, three of them
// added together for [5], [9] and [15]) and those recomputed from them.
constexpr std::array<int, 15> k相加列{2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 24, 25};

void 重算(报表行& l) {
  l.置(6, l.金额(4) + l.金额(5));
  l.置(11, l.金额(7) + l.金额(8) + l.金额(9) + l.金额(10));
  l.置(21, l.金额(4) - l.金额(14));
  l.置(22, l.金额(5) - l.金额(15));
  l.置(26, l.金额(8) + l.金额(9));
  l.置(27, l.金额(2) - l.金额(7) - l.金额(12));
}

// `count` rows alike: each adds its share into every summed cell, the cell
// rounded to the 分 after every addition; the derived cells follow.
void 逐行累加应收(报表行& l, const 应收参数& r, std::int64_t count, const 报表月份& m) {
  const 应收份额 v = 份额(r, m);
  for (int c : k相加列) l.置(c, 逐行累加(l.金额(c).rounded(2), v[size_t(c)], count));
  重算(l);
}

}  // namespace

void 累加应收(报表行& l, const 应收参数& r, const 报表月份& m) { 逐行累加应收(l, r, 1, m); }

void 统计New(const Database& db, const 报表语句& st, const 报表月份& month, 报表表格& grid, const 进度回调& progress) {
  tell(progress, kFetching, 0, 0);
  const Dialect& d = db.dialect();
  const QStringList months = {d.month6("t.ZJ_BDRQ"), d.month6("t.ZJ_JZRQ"), d.month6("t.ZJ_TZRQ"),
                              d.month6("t.ZJ_SKRQ"), d.month6("t.ZJ_TKRQ")};
  auto 月 = [](const QString& e) { return "COALESCE(" + e + ", '')"; };
  // The calculators read only the key, the billing month, the months of the
  // dates and the amount, and each cell is rounded to the 分 after every row,
  // so the order is fixed on every engine: within a key first the rows in
  // whole 分 (their sums are exact whatever the order, so they come summed
  // by billing month and date months), then the others by billing month,
  // date months (an empty one first) and amount, alike rows once with their
  // count.
  const bool sqlite = db.engine() == Engine::SQLite;
  const QString je = sqlite ? "CAST(ROUND(t.ZJ_JE * 10000) AS INTEGER)" : "t.ZJ_JE";
  const QString fraction = sqlite ? "CASE WHEN " + je + " % 100 <> 0 THEN " + je + " END"
                                  : "CASE WHEN t.ZJ_JE <> ROUND(t.ZJ_JE, 2) THEN t.ZJ_JE END";
  const QString sql =
      QString(
          "SELECT u.BZ AS BZ, MAX(u.DZ) AS DZ, u.ZJ_CNY AS ZJ_CNY, u.R AS R, u.S AS S, u.A AS A, u.P AS P, "
          "u.K AS K, u.厘 AS 厘, SUM(u.JE) AS JE, COUNT(*) AS 行数, COUNT(*) - COUNT(u.JE) AS 无金额 FROM ("
          "SELECT t.BZ AS BZ, t.DZ AS DZ, t.ZJ_CNY AS ZJ_CNY, %1 AS R, %2 AS S, %3 AS A, %4 AS P, %5 AS K, "
          "%7 AS JE, %8 AS 厘 FROM (%6) t) u "
          "GROUP BY u.BZ, u.ZJ_CNY, u.R, u.S, u.A, u.P, u.K, u.厘 "
          "ORDER BY u.BZ, CASE WHEN u.厘 IS NULL THEN 0 ELSE 1 END, u.ZJ_CNY, u.R, u.S, u.A, u.P, u.K, u.厘")
          .arg(月(months[0]), 月(months[1]), 月(months[2]), 月(months[3]), 月(months[4]), st.sql, je, fraction);
  // The bar counts the receivable rows read, 1 to 5000 and round again from
  // 0: the statement is read once, without counting its rows first.
  Query q = db.query(sql, st.params);
  std::set<int> changed;
  std::int64_t counter = 0;
  // The first change of key completes the line that was current when the
  // pass began, the grid's last line: a line no row reaches gets its rates
  // ("—") and arrears (0.00) then.
  const int current = grid.行数() - 1;
  bool any = false;
  while (q.next()) {
    if (!any) {
      any = true;
      tell(progress, kCounting, 0, 5000);
    }
    if (q.isNull("ZJ_CNY")) throw 报表错误(QStringLiteral("应收记录的收费年月为空，无法统计"));
    if (q.integer("无金额") != 0) throw 报表错误(QStringLiteral("应收记录的金额为空，无法统计"));
    const int line = grid.查找或添加(q.text("BZ"), q.text("DZ"));
    应收参数 r;
    r.CNY = q.text("ZJ_CNY");
    // Rows in whole 分 come summed, the others one amount with its count.
    const bool whole = q.isNull("厘");
    const char* amount = whole ? "JE" : "厘";
    r.ZJ_Je = sqlite ? Money::fromRaw(q.integer(amount)) : q.money(amount);
    r.R = q.text("R");
    r.S = q.text("S");
    r.A = q.text("A");
    r.P = q.text("P");
    r.K = q.text("K");
    逐行累加应收(grid.行(line), r, whole ? 1 : q.integer("行数"), month);
    changed.insert(line);
    counter = (counter + q.integer("行数")) % 5001;
    tell(progress, kCounting, int(counter), 5000);
  }
  if (!any) {
    tell(progress, kDone, 0, 0);
    return;
  }
  if (current >= 0) 率计算(grid.行(current));
  for (int line : changed) 率计算(grid.行(line));
}

// ---------------------------------------------------------------- opening balances

namespace {

QString 楼址(const Query& q) {
  QString a = q.text("路");
  if (!q.isNull("弄")) a += q.text("弄") + "弄";
  if (!q.isNull("支弄")) a += q.text("支弄") + "支弄";
  if (!q.isNull("号")) a += q.text("号") + "号";
  return a;
}

QString 室址(const Query& q) {
  QString a = 楼址(q);
  if (!q.isNull("室")) a += q.text("室") + "室";
  return a;
}

QString 名称(const Query& q, 报表分组 g) {
  switch (g) {
    case 报表分组::管理处: return q.text("GYD_DH") + " " + q.text("GYD_Name");
    case 报表分组::性质: return "[" + q.text("FWXZ_DH") + "] " + q.text("FWXZ_XZ");
    case 报表分组::项目: return "[" + q.text("DH") + "] " + q.text("XM");
    case 报表分组::街坊: return q.text("YWH_MC");
    case 报表分组::楼: return 楼址(q);
    case 报表分组::单元: return 室址(q);
  }
  return {};
}

bool 名称不全(const Query& q, 报表分组 g) {
  switch (g) {
    case 报表分组::管理处: return q.isNull("GYD_DH") || q.isNull("GYD_Name");
    case 报表分组::性质: return q.isNull("FWXZ_DH") || q.isNull("FWXZ_XZ");
    case 报表分组::项目: return q.isNull("DH") || q.isNull("XM");
    case 报表分组::街坊: return q.isNull("YWH_MC");
    case 报表分组::楼:
    case 报表分组::单元: return q.isNull("路");
  }
  return false;
}

QString 占位(const QStringList& list, QVariantList& params) {
  QStringList marks;
  for (const QString& v : list) {
    marks << "?";
    params << v;
  }
  return marks.join(", ");
}

// One row per opening item of the scope with its group key, the parts of its
// display texts and the three receipt sums. An empty scope list selects nothing.
// A run by building or unit takes the items of its buildings or units; the
// items of one line of a cell (`lineKey`) are those of the chosen offices
// whatever the grouping, the line's building or unit by its key.
std::optional<Query> 期初语句(const Database& db, const 报表范围& s, const 报表月份& m, bool ordered,
                          const QString* lineKey = nullptr) {
  if (s.收费项目.isEmpty()) return std::nullopt;
  const bool place = s.分组 == 报表分组::楼 || s.分组 == 报表分组::单元;
  const bool byPlace = place && !lineKey;
  if (byPlace ? s.楼室.isEmpty() : s.管理处.isEmpty()) return std::nullopt;
  // A building or unit id is a whole number: a key that is none names no line of them.
  bool keyIsId = false;
  const qint64 keyId = place && lineKey ? lineKey->toLongLong(&keyIsId) : 0;
  if (place && lineKey && !keyIsId) return std::nullopt;
  const Dialect& d = db.dialect();
  const QString month = d.month6("SZ_szrq");
  QString key, joins;
  switch (s.分组) {
    case 报表分组::管理处:
      key = "l.管理处";
      joins = " INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处";
      break;
    case 报表分组::性质:
      key = "q.FWXZ_dh";
      joins = " INNER JOIN FWXZK x ON x.FWXZ_DH = q.FWXZ_dh";
      break;
    case 报表分组::项目: key = "f.DH"; break;
    case 报表分组::街坊:
      key = "y.YWH_ID";
      joins = " INNER JOIN YWH_FW yf ON yf.L_ID = l.L_ID INNER JOIN YWH y ON y.YWH_ID = yf.YWH_ID";
      break;
    case 报表分组::楼: key = "l.L_ID"; break;
    case 报表分组::单元: key = "s.S_ID"; break;
  }
  QString extra;
  if (s.分组 == 报表分组::管理处) extra = ", g.GYD_DH, g.GYD_Name";
  if (s.分组 == 报表分组::性质) extra = ", x.FWXZ_DH, x.FWXZ_XZ";
  if (s.分组 == 报表分组::街坊) extra = ", y.YWH_MC";
  // A cell's items lie in an office of the register (by committee, in a
  // committee), whatever the line's grouping; no name is read for them.
  if (lineKey && s.分组 != 报表分组::街坊) {
    joins = " INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处";
    extra.clear();
  }
  QVariantList params{m.Y01, m.M, m.Y01, m.M};
  QString where = byPlace ? (s.分组 == 报表分组::楼 ? "l.L_ID" : "s.S_ID") + QString(" IN (%1)").arg(占位(s.楼室, params))
                          : QString("l.管理处 IN (%1)").arg(占位(s.管理处, params));
  if (place && lineKey) {
    where += s.分组 == 报表分组::楼 ? " AND l.L_ID = ?" : " AND s.S_ID = ?";
    params << keyId;
  }
  where += QString(" AND f.DH IN (%1)").arg(占位(s.收费项目, params));
  // The receipt sums: for a few units (a cell's own line) each item's own
  // receipts through the index on QC_ID; otherwise the receipts summed per
  // item once, for every item of a wide scope at a time.
  const bool fewItems = (s.分组 == 报表分组::单元 && (lineKey || s.楼室.size() <= 200));
  QString sums, receipts;
  if (fewItems) {
    const QString sum = "(SELECT SUM(sz.SZ_je) FROM WYSZ sz WHERE sz.QC_ID = q.QC_ID AND %1)";
    const QString paid = d.month6("sz.SZ_szrq");
    sums = sum.arg(paid + " < ?") + " AS QCSrje, " + sum.arg(paid + " = ?") + " AS DYSrje, " +
           sum.arg(paid + " >= ? AND " + paid + " <= ?") + " AS LJSrje";
  } else {
    sums = "qc.je AS QCSrje, sr.je AS DYSrje, lj.je AS LJSrje";
    receipts = QString("LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 < ? GROUP BY QC_ID) qc "
                       "ON qc.QC_ID = q.QC_ID "
                       "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 = ? GROUP BY QC_ID) sr "
                       "ON sr.QC_ID = q.QC_ID "
                       "LEFT JOIN (SELECT QC_ID, SUM(SZ_je) AS je FROM WYSZ WHERE %1 >= ? AND %1 <= ? GROUP BY QC_ID) lj "
                       "ON lj.QC_ID = q.QC_ID ")
                   .arg(month);
  }
  QString sql = QString(
                    "SELECT %1 AS BZ, q.QC_ID, q.QC_yszj, q.QC_lx, f.DH, f.XM, q.FWXZ_dh, l.管理处, l.路, l.弄, l.支弄, "
                    "l.号, s.S_ID, s.室%2, %4 "
                    "FROM WYZQ q INNER JOIN 业主表 z ON z.ZH_ID = q.ZH_ID INNER JOIN 室表 s ON s.S_ID = z.S_ID "
                    "INNER JOIN 楼表 l ON l.L_ID = s.L_ID%3 %5"
                    "INNER JOIN SetupSFXM f ON f.DH = q.QC_lx WHERE %6")
                    .arg(key, extra, joins, sums, receipts, where);
  if (ordered)
    sql += QString(" ORDER BY l.管理处, l.路, %1, l.弄, %2, l.支弄, %3, l.号, %4, s.室, s.S_ID, q.QC_lx, q.QC_ID")
               .arg(d.length("l.弄"), d.length("l.支弄"), d.length("l.号"), d.length("s.室"));
  return db.query(sql, params);
}

}  // namespace

void 期初统计(const Database& db, const 报表范围& scope, const 报表月份& month, 报表表格& grid,
          const 进度回调& progress, const 期初找行& findLine) {
  tell(progress, kFetching, 0, 0);
  std::optional<Query> q = 期初语句(db, scope, month, false);
  std::set<int> changed;
  int count = 0;
  bool any = false;
  while (q && q->next()) {
    if (!any) {
      any = true;
      tell(progress, kCounting, 0, 500);
    }
    if (++count > 500) count = 0;
    tell(progress, kCounting, count, 500);
    const QString key = q->text("BZ");
    int line = findLine ? findLine(grid, key) : grid.查找(key);
    const bool appended = line < 0;
    if (appended) line = grid.添加(key, 名称(*q, scope.分组));
    报表行& l = grid.行(line);
    const Money open = q->money("QC_yszj") - q->money("QCSrje");
    const Money inMonth = q->money("DYSrje");
    const Money inYear = q->money("LJSrje");
    // Each item adds into the cells as they show, the sum rounded to the 分
    // at once, as the receivable rows do.
    auto add = [&l](int column, Money amount) { l.置(column, (l.金额(column).rounded(2) + amount).rounded(2)); };
    add(5, open);
    add(6, open);
    add(9, inMonth);
    add(11, inMonth);
    add(15, inYear);
    if (appended || !q->isNull("LJSrje")) add(24, inYear);
    changed.insert(line);
  }
  if (!any) {
    tell(progress, kDone, 0, 0);
    return;
  }
  for (int line : changed) 率计算(grid.行(line));
}

std::vector<期初明细> 期初详细(const Database& db, const 报表范围& scope, const 报表月份& month, const QString& key,
                          int column, Money* total) {
  std::vector<期初明细> out;
  if (column != 5 && column != 9 && column != 15 && column != 24) return out;
  std::optional<Query> q = 期初语句(db, scope, month, true, &key);
  while (q && q->next()) {
    if (q->text("BZ") != key) continue;
    // An item without a receivable amount has no outstanding to list in [5],
    // though the run counts its amount as 0.
    if (column == 5 && q->isNull("QC_yszj")) continue;
    Money je;
    const Money open = q->money("QC_yszj") - q->money("QCSrje");
    if (column == 5) je = open;
    else if (column == 9) je = q->money("DYSrje");
    else je = q->money("LJSrje");
    if (je.isZero()) continue;
    out.push_back({室址(*q), q->text("XM"), je});
    if (total) *total += je;
  }
  return out;
}

void 期初逐项(const Database& db, const 报表范围& scope, const 报表月份& month, bool ordered,
          const std::function<void(const 期初项&)>& each) {
  std::optional<Query> q = 期初语句(db, scope, month, ordered);
  while (q && q->next()) {
    期初项 e;
    e.键 = q->text("BZ");
    e.名称 = 名称(*q, scope.分组);
    e.地址 = 室址(*q);
    e.项目 = q->text("XM");
    e.项目代号 = q->text("QC_lx").trimmed();
    e.年初未收 = q->money("QC_yszj") - q->money("QCSrje");
    e.本月收 = q->money("DYSrje");
    e.本年收 = q->money("LJSrje");
    e.本年有收 = !q->isNull("LJSrje");
    e.无路 = q->isNull("路");
    e.名称不全 = 名称不全(*q, scope.分组);
    each(e);
  }
}

}  // namespace reports::monthly_b
