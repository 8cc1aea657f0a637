#include "reports/monthly/monthly_matrix.h"

#include "reports/report_common.h"

namespace reports::monthly {

QString 月报表格式(const QString& 序标题) {
  return "<" + 序标题 + " |<年月   |>历年欠   |>上年欠   |>当年欠   |>当月应收 |>应收合计 |>收历年   |>收上年欠 |>收当年   |"
         ">收当月   |>预收     |>实收合计 |>预收转入 |>应收余额 |>预收余额 |>收缴率  |>溢收    |>退款    |"
         ">结账调整    |>补打调整    ";
}

namespace {

// The month of a date as a number; 0 for an empty date (callers test for
// presence first).
int 月数(const QString& month) { return month.isEmpty() ? 0 : month.toInt(); }

// The rules the three arrears classes share. `欠` and `收` are the class's
// arrears and collection columns. The earlier-year class still counts a row
// settled at or after its billing month as owed in the month of its
// adjustment; the last-year and current-year classes only before it.
// How the arrears rules set a row's billing month against its settlement
// month: by the month texts, or by the settlement month's number against the
// billing month's number B at one step of a class: in the earlier-year class
// (the older copy of the report only) whether the row was billed before its
// settlement month, when exactly one of its paid and correction dates is set;
// in the current-year class whether a row paid before M was settled at or
// before its billing month.
enum class 结账月比较 { 按文本, 历年按数, 当年按数 };

void 欠费规则(月份数字& f, const 应收分组& g, int M, int 欠, int 收, bool 调整月仍欠,
              结账月比较 按数 = 结账月比较::按文本) {
  const QString& C = g.ZJ_CNY;
  const qint64 B = 开头数字(C);
  const bool hasP = !g.收款月.isEmpty(), hasD = !g.补打月.isEmpty(), hasS = !g.结账月.isEmpty(),
             hasA = !g.调整月.isEmpty(), hasR = !g.退款月.isEmpty();
  const int p = 月数(g.收款月), d = 月数(g.补打月), a = 月数(g.调整月), r = 月数(g.退款月);
  const int s = 月数(g.结账月);
  const Money amount = g.金额;
  // Billed before its settlement month / settled at or before its billing
  // month.
  const bool 先于结账 = 按数 == 结账月比较::历年按数 && hasP != hasD ? s > B : C < g.结账月;
  const bool 结账不晚 = 按数 == 结账月比较::当年按数 && p < M ? s <= B : C >= g.结账月;
  // Owed at the start of M: not paid before M, not a correction row of a
  // later month, and not yet cleared by a settlement.
  if ((!hasP || p >= M) && (!hasD || d <= M) &&
      (!hasS || (hasA && (先于结账 || (调整月仍欠 ? a >= M : a > M)))))
    f[欠] += amount;
  if (hasP && p == M) f[收] += amount;
  if (hasP && p <= M && hasS && hasA && a <= M && 结账不晚 && (!hasR || r > M)) f[溢收] += amount;
  if (hasR && r == M) f[退款] += amount;
  if (hasS && hasA && a == M && hasP && p >= M && C >= g.结账月 && C < g.调整月) f[结账调整] -= amount;
  if (hasD && d == M) f[补打调整] += amount;
}

void 当月及以后规则(月份数字& f, const 应收分组& g, int M, bool 按数) {
  const QString& C = g.ZJ_CNY;
  const qint64 c = 开头数字(C);
  const bool hasP = !g.收款月.isEmpty(), hasD = !g.补打月.isEmpty(), hasS = !g.结账月.isEmpty(),
             hasA = !g.调整月.isEmpty(), hasR = !g.退款月.isEmpty();
  const int p = 月数(g.收款月), d = 月数(g.补打月), a = 月数(g.调整月), r = 月数(g.退款月);
  const Money amount = g.金额;
  const bool settledBy = hasS && hasA && C >= g.结账月 && a <= M;
  const bool settledAfter = hasS && hasA && C >= g.结账月 && a > M;
  const bool notRefunded = !hasR || r > M;
  // The older copy closes these rows with the adjustment rule of the arrears
  // classes too; it holds only for a billing month text that sorts before
  // the adjustment month while its number does not.
  const bool 调整规则 = hasS && hasA && a == M && hasP && p >= M && C >= g.结账月 && C < g.调整月;
  if (c == M) {
    if ((!hasD || d <= M) && (!hasS || C < g.结账月 || (hasA && a > M))) f[当月应收] += amount;
    if (hasP && p == M) {
      f[收当月] += amount;
      if (settledBy && notRefunded) f[溢收] += amount;
    }
    if (hasP && p < M) {
      if (按数) {
        // Paid before its month: brought in from the advances unless it was
        // settled (by number, at or before its billing month) and adjusted
        // by M; such a row is an overpayment only when the settlement month
        // text is not after the billing month either.
        if (!hasS || !hasA || 月数(g.结账月) > c || a > M) f[预收转入] += amount;
        else if (C >= g.结账月 && notRefunded) f[溢收] += amount;
      } else if (!settledBy) {
        f[预收转入] += amount;
      } else if (notRefunded) {
        f[溢收] += amount;
      }
    }
    if (hasR && r == M) f[退款] += amount;
    if (按数 && 调整规则) f[结账调整] -= amount;
  } else if (c > M) {
    if (hasP && p == M && (settledBy || settledAfter || notRefunded)) f[预收] += amount;
    if (hasP && p <= M && !settledBy && (settledAfter || notRefunded)) f[预收余额] += amount;
    if (hasP && p <= M && settledBy && notRefunded) f[溢收] += amount;
    if (hasR && r == M) f[退款] += amount;
    if (按数 && 调整规则) f[结账调整] -= amount;
    if (hasD && d == M) f[补打调整] += amount;
  }
}

// Rounds a quotient of two whole numbers half away from zero.
qint64 四舍五入商(__int128 num, __int128 den) {
  if (den < 0) num = -num, den = -den;
  const __int128 q = (2 * (num < 0 ? -num : num) + den) / (2 * den);
  return qint64(num < 0 ? -q : q);
}

Money 两位(Money m) { return m.rounded(2); }

}  // namespace

行类别 分类(int M, const QString& ZJ_CNY) {
  const qint64 C = 开头数字(ZJ_CNY);
  const qint64 Y = M / 100;
  const qint64 L = (Y - 1) * 100 + 1, U = (Y - 1) * 100 + 12, Y01 = Y * 100 + 1;
  if (C < L) return 行类别::历年;
  if (C <= U) return 行类别::上年;
  if (Y01 <= C && C <= M - 1) return 行类别::当年;
  if (C >= M) return 行类别::当月及以后;
  return 行类别::无;
}

void 计入(月份数字& f, const 应收分组& g, int M, bool 较早规则) {
  using enum 结账月比较;
  switch (分类(M, g.ZJ_CNY)) {
    case 行类别::历年: 欠费规则(f, g, M, 历年欠, 收历年, true, 较早规则 ? 历年按数 : 按文本); break;
    case 行类别::上年: 欠费规则(f, g, M, 上年欠, 收上年欠, false); break;
    // A current-year row paid before M is measured against its settlement
    // month by number in both copies of the report.
    case 行类别::当年: 欠费规则(f, g, M, 当年欠, 收当年, false, 当年按数); break;
    case 行类别::当月及以后: 当月及以后规则(f, g, M, 较早规则); break;
    case 行类别::无: break;
  }
}

月份数字 计算月份(const std::vector<应收分组>& groups, int M, bool 较早规则) {
  月份数字 f{};
  for (const 应收分组& g : groups) 计入(f, g, M, 较早规则);
  return f;
}

QString 月报行::文本(int col) const {
  if (col == 列::序) return 序号;
  if (col == 列::年月) return 月份;
  return 值[col] ? 值[col]->toString2() : QString();
}

std::optional<Money> 收缴率值(Money 应收, Money 实收, Money 预收值, Money 预收转入值) {
  if (应收.isZero()) return std::nullopt;
  const __int128 num = __int128((实收 - 预收值 + 预收转入值).raw()) * 100 * 100;
  // hundredths of a percent point, then held as Money
  return Money::fromRaw(四舍五入商(num, 应收.raw()) * 100);
}

月报行 月份行(int 序号, int M, const 月份数字& f) {
  月报行 row;
  row.序号 = QString::number(序号);
  row.月份 = QString("%1").arg(M, 6, 10, QChar('0'));
  auto& v = row.值;
  for (int c : {历年欠, 上年欠, 当年欠, 当月应收, 收历年, 收上年欠, 收当年, 收当月, 预收, 预收转入, 预收余额, 溢收, 退款,
                结账调整, 补打调整})
    v[c] = 两位(f[c]);
  v[应收合计] = *v[历年欠] + *v[上年欠] + *v[当年欠] + *v[当月应收];
  v[实收合计] = *v[收历年] + *v[收上年欠] + *v[收当年] + *v[收当月] + *v[预收];
  v[应收余额] = *v[应收合计] - *v[实收合计] - *v[预收转入] + *v[预收];
  v[收缴率] = 收缴率值(*v[应收合计], *v[实收合计], *v[预收], *v[预收转入]);
  return row;
}

月报行 合计行(int 序号, const std::vector<月报行>& rows) {
  月报行 t;
  t.序号 = QString::number(序号);
  t.月份 = "结余/合计";
  if (rows.empty()) return t;
  auto& v = t.值;
  for (int c : {当月应收, 收历年, 收上年欠, 收当年, 收当月, 预收, 实收合计, 预收转入, 退款, 结账调整, 补打调整}) {
    Money sum;
    for (const 月报行& r : rows) sum += r.值[c].value_or(Money());
    v[c] = sum;
  }
  const auto& L = rows.back().值;
  auto at = [&](int c) { return L[c].value_or(Money()); };
  v[历年欠] = at(历年欠) - at(收历年);
  v[上年欠] = at(上年欠) - at(收上年欠);
  v[当年欠] = at(当年欠) + at(当月应收) - at(收当年) - at(收当月) - at(预收转入);
  v[应收余额] = L[应收余额];
  v[预收余额] = L[预收余额];
  v[溢收] = L[溢收];
  v[应收合计] = v[应收余额];
  return t;
}

int 下一月(int month) {
  int m = month + 1;
  if (m % 100 == 13) m += 88;
  return m;
}

std::vector<int> 月份序列(int first, int last) {
  std::vector<int> months;
  for (int m = first; m <= last; ++m) {
    if (m % 100 == 13) m += 88;
    if (m > last) break;
    months.push_back(m);
  }
  return months;
}

bool 年月有效(const QString& text) {
  if (text.size() != 6) return false;
  for (QChar ch : text)
    if (ch < '0' || ch > '9') return false;
  // Any four-digit year, "0000" included; a month from 01 to 12.
  const int month = text.mid(4).toInt();
  return month >= 1 && month <= 12;
}

月报矩阵失败::月报矩阵失败(int number, const QString& text, std::vector<月报行> done)
    : std::runtime_error(text.toStdString()), 错误号(number), 说明(text), 已算(std::move(done)) {}

std::optional<std::vector<月报行>> 月报矩阵(const std::vector<应收分组>& groups, const std::vector<int>& months,
                                            const std::function<void(int)>& progress,
                                            const std::vector<月份数字>& 起始值, bool 无计费月为错,
                                            bool 较早规则) {
  if (groups.empty() && 起始值.empty()) return std::nullopt;
  std::vector<月报行> rows;
  rows.reserve(months.size() + 1);
  // Month rows from i on that show only the amounts given for them.
  auto 起始行 = [&](size_t from) {
    for (size_t i = from; i < months.size() && i < 起始值.size(); ++i) {
      月报行 r;
      r.序号 = QString::number(i + 1);
      r.月份 = QString("%1").arg(months[i], 6, 10, QChar('0'));
      r.值[历年欠] = 两位(起始值[i][历年欠]);
      r.值[收历年] = 两位(起始值[i][收历年]);
      r.仅起始值 = true;
      rows.push_back(r);
    }
  };
  if (groups.empty()) {
    // No receivable row to walk: the month rows show only the amounts given
    // for them, and no closing row is made.
    起始行(0);
    return rows;
  }
  // The first month row meets such a row before it writes anything.
  if (无计费月为错 && !months.empty())
    for (const 应收分组& g : groups)
      if (g.无计费月) {
        起始行(0);
        throw 月报矩阵失败(94, "无效使用 Null", std::move(rows));
      }
  const int n = int(months.size());
  const qint64 count = qint64(groups.size());
  for (int i = 0; i < n; ++i) {
    try {
      // The bar starts again for each month row and moves with the walk of
      // the receivables: after each one, the share walked before it.
      if (progress) progress(0);
      月份数字 f{};
      for (qint64 k = 0; k < count; ++k) {
        计入(f, groups[size_t(k)], months[i], 较早规则);
        if (progress) progress(int(k * 100 / count));
      }
      if (progress) progress(100);
      if (i < int(起始值.size()))
        for (int c = 0; c < 列数; ++c) f[c] += 起始值[i][c];
      rows.push_back(月份行(i + 1, months[i], f));
    } catch (const std::out_of_range&) {
      起始行(size_t(i));
      throw 月报矩阵失败(6, "溢出", std::move(rows));
    }
    if (progress) progress(int(qint64(i + 1) * 100 / n));
  }
  if (n > 0) {
    try {
      rows.push_back(合计行(n + 1, rows));
    } catch (const std::out_of_range&) {
      throw 月报矩阵失败(6, "溢出", std::move(rows));
    }
  }
  return rows;
}

}  // namespace reports::monthly
