/*
 * Computes one month's figures per contract in two queries and turns them into text cells. 月分析
 * first sums the charge rows by contract, with conditional SUMs side by side in one statement, and
 * keeps the results in a hash; it then walks the office's contracts in number order and picks up
 * those with something to show. The two text functions work on the rows it returns, and both take
 * the derived totals from 行合计, so a contract's line and the grand total follow the same formula.
 */
#include "reports/receivable_analysis/monthly_analysis.h"

#include <QHash>

#include "toolkit/db/database.h"

namespace reports::receivable_analysis {

namespace {

QString 三位(Money v) { return v.toString(3); }

// The derived columns of a line: 应收合计, 实收合计, 欠收合计.
struct 合计 {
  Money 应收, 实收, 欠收;
};

// A missing figure counts as zero. 预收 raises 实收 but does not lower 欠收, while 预收转入 does the
// reverse. With 应收 at 150, 30 collected against it, 10 collected in advance and 20 paid before M,
// 实收 is 40 and 欠收 is 100.
合计 行合计(const 月分析行& r) {
  auto v = [&](int i) { return r.数[i].value_or(Money()); };
  合计 t;
  t.应收 = v(历年欠) + v(上年欠) + v(当年欠) + v(当月应收);
  const Money collected = v(收历年欠) + v(收上年欠) + v(收当年欠) + v(收当月);
  t.实收 = collected + v(预收);
  t.欠收 = t.应收 - (collected + v(预收转入));
  return t;
}

}  // namespace

bool 月分析年月合法(const QString& m) {
  if (m.size() != 6) return false;
  for (QChar ch : m)
    if (ch < '0' || ch > '9') return false;
  const int month = m.mid(4).toInt();
  return m.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}

std::vector<月分析行> 月分析(const Database& db, const 月分析条件& c) {
  if (!月分析年月合法(c.年月)) throw std::invalid_argument("统计年月非法");
  std::vector<月分析行> out;
  // Without this return the query would contain an empty IN (), which standard SQL does not
  // accept.
  if (c.项目代号.isEmpty()) return out;
  const QString M = c.年月, Y = M.left(4), P = QString::number(Y.toInt() - 1), Y01 = Y + "01";
  const QString PM = db.dialect().month6("W.ZJ_SKRQ");
  const QString year = "SUBSTR(W.ZJ_CNY, 1, 4)";
  // The billing-month ranges of the three ages, with their parameters.
  struct Range { QString sql; QVariantList params; };
  // For M = 202405 the ranges are the years before 2023, the year 2023, and 202401 to 202404. For
  // a January the last range is empty.
  const Range ages[3] = {{year + " < ?", {P}}, {year + " = ?", {P}}, {"W.ZJ_CNY >= ? AND W.ZJ_CNY < ?", {Y01, M}}};
  QStringList sums;
  QVariantList params;
  // Placeholders are positional, so each sum adds its text and its parameters together, and the
  // WHERE parameters may follow only after the last sum. With no ELSE, a sum that no row matches
  // is NULL and ends up as a blank cell.
  auto sum = [&](const QString& alias, const QString& condition, const QVariantList& p) {
    sums << "SUM(CASE WHEN " + condition + " THEN W.ZJ_JE END) AS " + alias;
    params += p;
  };
  for (int a = 0; a < 3; ++a) {
    sum(QString("ys%1").arg(a), ages[a].sql, ages[a].params);
    sum(QString("sk%1").arg(a), ages[a].sql + " AND " + PM + " < ?", ages[a].params + QVariantList{M});
    sum(QString("ss%1").arg(a), ages[a].sql + " AND " + PM + " = ?", ages[a].params + QVariantList{M});
  }
  sum("dyys", "W.ZJ_CNY = ?", {M});
  sum("ssdy", "W.ZJ_CNY = ? AND " + PM + " = ?", {M, M});
  sum("ssyy", "W.ZJ_CNY > ? AND " + PM + " = ?", {M, M});
  sum("yszr", "W.ZJ_CNY = ? AND " + PM + " < ?", {M, M});
  sum("ysye", "W.ZJ_CNY > ? AND " + PM + " <= ?", {M, M});
  QStringList marks;
  for (int i = 0; i < c.项目代号.size(); ++i) marks << "?";
  params << c.管理处;
  for (const QString& code : c.项目代号) params << code;
  QHash<QString, std::array<std::optional<Money>, 月分析数个数>> figures;
  {
    Query q = db.query("SELECT W.合同编号, " + sums.join(", ") +
                           " FROM (WYZJ W INNER JOIN SetupSFXM S ON W.ZJ_LX = S.DH)"
                           " INNER JOIN 合同信息 H ON W.合同编号 = H.合同编号"
                           " WHERE H.区域代号 = ? AND S.DH IN (" + marks.join(", ") + ") GROUP BY W.合同编号",
                       params);
    auto get = [&](const QString& alias) -> std::optional<Money> {
      if (q.isNull(alias)) return std::nullopt;
      return q.money(alias);
    };
    while (q.next()) {
      std::array<std::optional<Money>, 月分析数个数> f{};
      for (int a = 0; a < 3; ++a) {
        // What of the age's rows was still unpaid at the start of M.
        const auto due = get(QString("ys%1").arg(a));
        // Adding a to the first index relies on the three ages standing side by side in the enum.
        // 1000 billed with 400 paid before M leaves 600; a fully paid age leaves a zero, not a
        // blank.
        if (due) f[历年欠 + a] = *due - get(QString("sk%1").arg(a)).value_or(Money());
        f[收历年欠 + a] = get(QString("ss%1").arg(a));
      }
      f[当月应收] = get("dyys");
      f[收当月] = get("ssdy");
      f[预收] = get("ssyy");
      f[预收转入] = get("yszr");
      f[预收余额] = get("ysye");
      figures.insert(q.text("合同编号"), f);
    }
  }
  Query q = db.query("SELECT 合同编号, 对方单位, 座落, 合同中止日期 FROM 合同信息 WHERE 区域代号 = ? ORDER BY 合同编号",
                     {c.管理处});
  while (q.next()) {
    const auto it = figures.constFind(q.text("合同编号"));
    if (it == figures.constEnd()) continue;
    bool shown = false;
    // The two figures left out bring in no rows of their own: those behind 预收 also count in 预收余额,
    // those behind 预收转入 also in 当月应收.
    for (int i : {历年欠, 上年欠, 当年欠, 当月应收, 预收余额, 收历年欠, 收上年欠, 收当年欠, 收当月})
      shown = shown || ((*it)[i] && !(*it)[i]->isZero());
    if (!shown) continue;
    月分析行 r;
    r.合同编号 = q.text("合同编号");
    r.对方单位 = q.text("对方单位");
    r.座落 = q.text("座落");
    r.已中止 = !q.isNull("合同中止日期") && !q.text("合同中止日期").isEmpty();
    // Rounded before 行合计 sees the figures, so the totals add up what the cells show.
    for (int i = 0; i < 月分析数个数; ++i)
      if ((*it)[i]) r.数[i] = (*it)[i]->rounded(3);
    out.push_back(std::move(r));
  }
  return out;
}

QStringList 月分析行文本(const 月分析行& r, int 序) {
  auto f = [&](int i) { return r.数[i] ? 三位(*r.数[i]) : QString(); };
  const 合计 t = 行合计(r);
  QString name = r.合同编号 + " " + r.对方单位;
  if (r.已中止) name += " *已中止*";
  return {QString::number(序), name, f(历年欠), f(上年欠), f(当年欠), f(当月应收), 三位(t.应收),
          f(收历年欠), f(收上年欠), f(收当年欠), f(收当月), f(预收), 三位(t.实收), f(预收转入), f(预收余额),
          三位(t.欠收)};
}

QStringList 月分析总计文本(const std::vector<月分析行>& rows) {
  std::array<Money, 16> sums{};
  for (const 月分析行& r : rows) {
    auto v = [&](int i) { return r.数[i].value_or(Money()); };
    const 合计 t = 行合计(r);
    const Money cells[14] = {v(历年欠), v(上年欠), v(当年欠), v(当月应收), t.应收, v(收历年欠), v(收上年欠),
                             v(收当年欠), v(收当月), v(预收), t.实收, v(预收转入), v(预收余额), t.欠收};
    // Cell i belongs to column i + 2, after the number and the name.
    for (int i = 0; i < 14; ++i) sums[i + 2] += cells[i];
  }
  QStringList out{QString(), "总计"};
  for (int c = 2; c < 16; ++c) out << (sums[c].isZero() ? QString() : 三位(sums[c]));
  return out;
}

}  // namespace reports::receivable_analysis
