/*
 * Turns a report month into text bounds and decides, from the months of one receivable row,
 * whether its amount counts in a column as it stands, negated or not at all. Comparisons are made
 * on "YYYYMM" texts, whose string order is their order in time, so no date arithmetic is needed.
 * The small predicates sort the row by billing month, payment, refund and settlement; the
 * calculators combine them and leave the amount to 若 or 加减. Nothing is kept between calls: a
 * result depends only on the row and the bounds handed in.
 */
#include "reports/monthly_b/column_calculators.h"

namespace reports::monthly_b {

// For "202403" the bounds are Y01 "202401", Y1_01 "202301" and Y2_01 "202201".
std::optional<报表月份> 报表月份::of(const QString& month) {
  if (month.size() != 6) return std::nullopt;
  for (QChar c : month)
    if (c < '0' || c > '9') return std::nullopt;
  const int year = month.left(4).toInt();
  const int mon = month.mid(4, 2).toInt();
  if (mon < 1 || mon > 12 || year < 2) return std::nullopt;
  报表月份 m;
  m.M = month;
  m.Y = month.left(4);
  m.Y01 = m.Y + "01";
  m.Y1_01 = QString::number(year - 1) + "01";
  m.Y2_01 = QString::number(year - 2) + "01";
  return m;
}

报表月份 报表月份::原样(const QString& month) {
  if (const std::optional<报表月份> m = of(month)) return *m;
  报表月份 m;
  m.M = month.isNull() ? QStringLiteral("") : month;
  m.Y = m.M.left(4);
  m.Y01 = m.Y + "01";
  // With both bounds empty, 前年 and 前年前 hold for no row, and 去年 takes every row billed before Y01.
  m.Y1_01 = m.Y2_01 = QStringLiteral("");
  return m;
}

QString 日期月(const QString& date) {
  const QString t = date.trimmed();
  if (t.isEmpty()) return {};
  if (t.size() >= 7 && (t[4] == '-' || t[4] == '/')) return t.left(4) + t.mid(5, 2);
  return t.left(6);
}

namespace {

bool set(const QString& d) { return !d.isEmpty(); }

// Age classes of the billing month.
bool 当年前(const 应收参数& r, const 报表月份& m) { return m.Y01 <= r.CNY && r.CNY < m.M; }
bool 年至今(const 应收参数& r, const 报表月份& m) { return m.Y01 <= r.CNY && r.CNY <= m.M; }
// The old ranges are half-open, so an old row falls in exactly one of them: for 202403 they are
// 202301 to 202312, 202201 to 202212, and everything before 202201.
bool 去年(const 应收参数& r, const 报表月份& m) { return m.Y1_01 <= r.CNY && r.CNY < m.Y01; }
bool 前年(const 应收参数& r, const 报表月份& m) { return m.Y2_01 <= r.CNY && r.CNY < m.Y1_01; }
bool 前年前(const 应收参数& r, const 报表月份& m) { return r.CNY < m.Y2_01; }

// The correction date is not after the report month (or there is none).
bool 补打条件(const 应收参数& r, const 报表月份& m) { return !set(r.R) || r.R <= m.M; }
bool 年补打条件(const 应收参数& r, const 报表月份& m) { return !set(r.R) || (m.Y01 <= r.R && r.R <= m.M); }
// Not paid before the report year.
bool 年初未收(const 应收参数& r, const 报表月份& m) { return !set(r.P) || r.P.left(4) >= m.Y; }
// Neither settled nor adjusted, or both and still open in the report month.
bool 仍应收(const 应收参数& r, const 报表月份& m) {
  if (!set(r.A) && !set(r.S)) return true;
  // For 202403, a row billed and settled in 202402 and adjusted in 202403 is closed; adjusted in
  // 202404 it still counts. With only one of the two dates set, the row never counts.
  if (set(r.A) && set(r.S)) return r.A > m.M || r.S > r.CNY;
  return false;
}
bool 月末未退(const 应收参数& r, const 报表月份& m) { return !set(r.K) || r.K > m.M; }
// Unlike 月末未退, a refund in the report month itself still passes here.
bool 月前未退(const 应收参数& r, const 报表月份& m) { return !set(r.K) || r.K >= m.M; }

Money 若(bool c, const 应收参数& r) { return c ? r.ZJ_Je : Money(); }
// Two-part calculators: the amount when the adding condition holds, less the
// amount when the subtracting one holds.
Money 加减(bool add, bool sub, const 应收参数& r) {
  // Both conditions may hold for one row, which then gives zero: 100 paid and refunded in the same
  // month is 100 - 100.
  Money v;
  if (add) v += r.ZJ_Je;
  if (sub) v -= r.ZJ_Je;
  return v;
}

bool 本月收(const 应收参数& r, const 报表月份& m) { return set(r.P) && r.P == m.M; }
bool 本月退(const 应收参数& r, const 报表月份& m) { return set(r.K) && r.K == m.M; }
bool 年内收(const 应收参数& r, const 报表月份& m) { return set(r.P) && m.Y01 <= r.P && r.P <= m.M; }
bool 年内退(const 应收参数& r, const 报表月份& m) { return set(r.K) && m.Y01 <= r.K && r.K <= m.M; }

}  // namespace

namespace 计算 {

// For 202403, 80 billed and settled in 202402 and adjusted in 202403 gives -80; 80 billed in
// 202402 with a correction dated 202403 gives +80.
Money 当月调整(const 应收参数& r, const 报表月份& m) {
  const bool add = 当年前(r, m) && set(r.R) && r.R == m.M;
  const bool sub = 当年前(r, m) && 补打条件(r, m) && set(r.A) && set(r.S) && r.A == m.M && r.S <= r.CNY &&
                   r.CNY < r.A;
  return 加减(add, sub, r);
}
Money 当月应收(const 应收参数& r, const 报表月份& m) {
  return 若(r.CNY == m.M && 补打条件(r, m) && 仍应收(r, m), r);
}
Money 当年累计应收(const 应收参数& r, const 报表月份& m) {
  return 若(年至今(r, m) && 年补打条件(r, m) && 仍应收(r, m), r);
}
Money 前年前旧欠应收(const 应收参数& r, const 报表月份& m) {
  return 若(前年前(r, m) && 年初未收(r, m) && 补打条件(r, m) && 仍应收(r, m), r);
}
Money 前年旧欠应收(const 应收参数& r, const 报表月份& m) {
  return 若(前年(r, m) && 年初未收(r, m) && 补打条件(r, m) && 仍应收(r, m), r);
}
Money 去年旧欠应收(const 应收参数& r, const 报表月份& m) {
  return 若(去年(r, m) && 年初未收(r, m) && 补打条件(r, m) && 仍应收(r, m), r);
}
Money 收当月(const 应收参数& r, const 报表月份& m) { return 若(r.CNY == m.M && 本月收(r, m), r); }
Money 收当年(const 应收参数& r, const 报表月份& m) {
  return 加减(当年前(r, m) && 本月收(r, m), 当年前(r, m) && 本月退(r, m), r);
}
Money 收前年前旧欠(const 应收参数& r, const 报表月份& m) {
  return 加减(前年前(r, m) && 本月收(r, m), 前年前(r, m) && 本月退(r, m), r);
}
Money 收前年旧欠(const 应收参数& r, const 报表月份& m) {
  return 加减(前年(r, m) && 本月收(r, m), 前年(r, m) && 本月退(r, m), r);
}
Money 收去年旧欠(const 应收参数& r, const 报表月份& m) {
  return 加减(去年(r, m) && 本月收(r, m), 去年(r, m) && 本月退(r, m), r);
}
Money 预收(const 应收参数& r, const 报表月份& m) {
  return 加减(r.CNY > m.M && 本月收(r, m), r.CNY > m.M && 本月退(r, m), r);
}
// Follows a prepayment through the months: 100 billed for 202405 and paid in 202403 is 预收 in
// 202403, 预收余额 in 202403 and 202404, and 预收转入 in 202405.
Money 预收转入(const 应收参数& r, const 报表月份& m) {
  return 若(r.CNY == m.M && set(r.P) && r.P < m.M && 月前未退(r, m) && 仍应收(r, m), r);
}
Money 预收余额(const 应收参数& r, const 报表月份& m) {
  return 若(r.CNY > m.M && set(r.P) && r.P <= m.M && 月末未退(r, m) && 仍应收(r, m), r);
}
Money 当年累计数(const 应收参数& r, const 报表月份& m) {
  return 若(年至今(r, m) && set(r.P) && r.P <= m.M && 月末未退(r, m), r);
}
// A refund is subtracted only from a payment of the same year. The refund of an earlier year's
// payment goes, as a positive amount, to 旧欠退款累计 instead.
Money 前年前旧欠累计(const 应收参数& r, const 报表月份& m) {
  const bool add = 前年前(r, m) && 年内收(r, m);
  return 加减(add, add && 年内退(r, m), r);
}
Money 前年旧欠累计(const 应收参数& r, const 报表月份& m) {
  const bool add = 前年(r, m) && 年内收(r, m);
  return 加减(add, add && 年内退(r, m), r);
}
Money 去年旧欠累计(const 应收参数& r, const 报表月份& m) {
  const bool add = 去年(r, m) && 年内收(r, m);
  return 加减(add, add && 年内退(r, m), r);
}
Money 旧欠退款累计(const 应收参数& r, const 报表月份& m) {
  return 若(r.CNY < m.Y01 && set(r.P) && r.P < m.Y01 && 年内退(r, m), r);
}
Money 账面累计实收(const 应收参数& r, const 报表月份& m) {
  return 加减(年内收(r, m), set(r.P) && 年内退(r, m), r);
}
Money 溢收累计(const 应收参数& r, const 报表月份& m) {
  return 若(set(r.P) && r.P <= m.M && set(r.A) && set(r.S) && r.A <= m.M && r.S <= r.CNY && 月末未退(r, m), r);
}

Money 当月税额(const 应收参数& r, const 报表月份& m) { return 若(本月收(r, m), r); }
// A row paid last year and refunded this year gives zero here but minus its amount in 账面累计实收.
Money 当年累计税额(const 应收参数& r, const 报表月份& m) { return 若(年内收(r, m) && 月末未退(r, m), r); }

}  // namespace 计算
}  // namespace reports::monthly_b
