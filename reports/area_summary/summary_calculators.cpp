#include "reports/area_summary/summary_calculators.h"

namespace reports::area_summary {

namespace {

QString ym(int year, int month) {
  return QString("%1%2").arg(year, 4, 10, QChar('0')).arg(month, 2, 10, QChar('0'));
}

// Months are six-character texts; an empty month orders before every month.
bool 之间(const QString& month, const QString& from, const QString& to) { return from <= month && month <= to; }
bool 已收(const 应收值& r, const 统计月份& m) { return !r.收款月.isEmpty() && r.收款月 <= m.S; }
bool 未收(const 应收值& r, const 统计月份& m) { return !已收(r, m); }
bool 未退(const 应收值& r, const 统计月份& m) { return r.退款月.isEmpty() || r.退款月 > m.S; }
Money 若(bool holds, const 应收值& r) { return holds ? r.ZJ_Je : Money(); }

// A prepayment still stands unless the row was adjusted by the report month
// and not billed before its settlement month; one of the two dates alone
// takes it out.
bool 结帐检查(const 应收值& r, const 统计月份& m) {
  const bool tz = !r.调整月.isEmpty(), jz = !r.结账月.isEmpty();
  if (!tz && !jz) return true;
  if (tz && jz && r.调整月 > m.S) return true;
  if (tz && jz && r.CNY < r.结账月) return true;
  return false;
}

}  // namespace

统计月份 统计月份::of(int year, int month) {
  统计月份 m;
  m.年 = year;
  m.月 = month;
  m.S = ym(year, month);
  m.Y01 = ym(year, 1);
  m.Y12 = ym(year, 12);
  m.P12 = ym(year - 1, 12);
  m.N01 = ym(year + 1, 1);
  m.N12 = ym(year + 1, 12);
  return m;
}

统计月份 统计月份::of(const QDate& d) { return of(d.year(), d.month()); }

QString 统计月份::月份(int month) const { return ym(年, month); }

QString 统计月份::年月文本() const {
  return QString("%1年%2月").arg(年, 4, 10, QChar('0')).arg(月, 2, 10, QChar('0'));
}

QString 日期月份(const QString& date) {
  const QString t = date.trimmed();
  if (t.isEmpty()) return {};
  if (t.size() >= 7 && (t[4] == '-' || t[4] == '/')) return t.left(4) + t.mid(5, 2);
  return t.left(6);
}

namespace 综合 {
Money 当年累计数(const 应收值& r, const 统计月份& m) {
  return 若(之间(r.CNY, m.Y01, m.S) && 已收(r, m) && 未退(r, m), r);
}
Money 本年度预收余额(const 应收值& r, const 统计月份& m) {
  return 若(m.S < r.CNY && r.CNY <= m.Y12 && 已收(r, m) && 未退(r, m) && 结帐检查(r, m), r);
}
Money 下年度及以后预收余额(const 应收值& r, const 统计月份& m) {
  return 若(r.CNY > m.Y12 && 已收(r, m) && 未退(r, m) && 结帐检查(r, m), r);
}
Money 本年度欠收合计(const 应收值& r, const 统计月份& m) { return 若(之间(r.CNY, m.Y01, m.Y12) && 未收(r, m), r); }
Money 收入总计(const 应收值& r, const 统计月份& m) { return 若(已收(r, m) && 未退(r, m), r); }
Money 截止上年度实收(const 应收值& r, const 统计月份& m) {
  if (r.CNY > m.P12) return {};
  Money result;
  if (!r.收款月.isEmpty() && r.收款月 <= m.P12) result = r.ZJ_Je;
  if (!r.退款月.isEmpty() && r.退款月 <= m.P12) result -= r.ZJ_Je;
  return result;
}
Money 截止上年度预收余额(const 应收值& r, const 统计月份& m) {
  return 若(r.CNY > m.S && !r.收款月.isEmpty() && r.收款月 <= m.P12, r);
}
Money 截止上年度欠收余额(const 应收值& r, const 统计月份& m) { return 若(r.CNY < m.Y01 && 未收(r, m), r); }
Money 月收入(const 应收值& r, const 统计月份& m) {
  bool inYear = false;
  for (int month = 1; month <= 12 && !inYear; ++month) inYear = r.CNY == m.月份(month);
  return 若(inYear && 已收(r, m) && 未退(r, m), r);
}
Money 本月实收合计(const 应收值& r, const 统计月份& m) {
  return 若(!r.收款月.isEmpty() && r.收款月 == m.S && 未退(r, m), r);
}
}  // namespace 综合

namespace 明细 {
Money 截止上年度应收(const 应收值& r, const 统计月份& m) { return 若(r.CNY <= m.P12, r); }
Money 截止上年度实收(const 应收值& r, const 统计月份& m) { return 若(r.CNY <= m.P12 && 已收(r, m), r); }
Money 截止上年度欠收(const 应收值& r, const 统计月份& m) { return 若(r.CNY <= m.P12 && 未收(r, m), r); }
Money 以前年度预收下年度(const 应收值& r, const 统计月份& m) {
  return 若(之间(r.CNY, m.Y01, m.Y12) && !r.收款月.isEmpty() && r.收款月 < m.Y01 &&
               (r.退款月.isEmpty() || r.退款月 >= m.Y01),
           r);
}
Money 截止日收以前年度(const 应收值& r, const 统计月份& m) {
  return 若(r.CNY < m.Y01 && !r.收款月.isEmpty() && 之间(r.收款月, m.Y01, m.S) && 未退(r, m), r);
}
Money 截止日合同应收(const 应收值& r, const 统计月份& m) { return 若(之间(r.CNY, m.Y01, m.S), r); }
Money 截止日实收(const 应收值& r, const 统计月份& m) { return 若(之间(r.CNY, m.Y01, m.S) && 已收(r, m), r); }
Money 截止日退款(const 应收值& r, const 统计月份& m) {
  return 若(!r.收款月.isEmpty() && 之间(r.退款月, m.Y01, m.S), r);
}
Money 截止日欠收(const 应收值& r, const 统计月份& m) { return 若(之间(r.CNY, m.Y01, m.S) && 未收(r, m), r); }
Money 截止日后预收(const 应收值& r, const 统计月份& m) {
  return 若(m.S < r.CNY && r.CNY <= m.Y12 && 已收(r, m) && 未退(r, m), r);
}
Money 当年合同可收(const 应收值& r, const 统计月份& m) { return 若(之间(r.CNY, m.Y01, m.Y12), r); }
Money 当年尚可收(const 应收值& r, const 统计月份& m) {
  return 若(之间(r.CNY, m.Y01, m.Y12) && 未收(r, m) && r.结账月.isEmpty() && r.调整月.isEmpty(), r);
}
Money 下年度预收(const 应收值& r, const 统计月份& m) {
  return 若(之间(r.CNY, m.N01, m.N12) && 已收(r, m) && 未退(r, m), r);
}
Money 以后年度预收(const 应收值& r, const 统计月份& m) { return 若(r.CNY > m.N12 && 已收(r, m) && 未退(r, m), r); }
Money 下年度预计可收(const 应收值& r, const 统计月份& m) { return 若(之间(r.CNY, m.N01, m.N12), r); }
Money 累计实收数(const 应收值& r, const 统计月份& m) { return 若(之间(r.收款月, m.Y01, m.S), r); }
Money 累计退款数(const 应收值& r, const 统计月份& m) { return 若(之间(r.退款月, m.Y01, m.S), r); }
}  // namespace 明细

int 首金额列(报表) { return 2; }
int 末金额列(报表 k) { return k == 报表::综合月明细 ? 22 : 17; }
int 列数(报表 k) { return 末金额列(k) + 2; }

Money 列金额(报表 k, int col, const 应收值& r, const 统计月份& m) {
  if (k == 报表::综合月明细) {
    using namespace 综合;
    if (col >= 5 && col <= 16) return r.CNY == m.月份(col - 4) ? 月收入(r, m) : Money();
    switch (col) {
      case 2: return 截止上年度实收(r, m);
      case 3: return 截止上年度预收余额(r, m);
      case 4: return 截止上年度欠收余额(r, m);
      case 17: return 当年累计数(r, m);
      case 18: return 本年度预收余额(r, m);
      case 19: return 下年度及以后预收余额(r, m);
      case 20: return 本年度欠收合计(r, m);
      case 21: return 收入总计(r, m);
      case 22: return 本月实收合计(r, m);
      default: return {};
    }
  }
  using namespace 明细;
  switch (col) {
    case 2: return 截止上年度应收(r, m);
    case 3: return 截止上年度实收(r, m);
    case 4: return 截止上年度欠收(r, m);
    case 5: return 以前年度预收下年度(r, m);
    case 6: return 累计实收数(r, m) - 累计退款数(r, m);
    case 7: return 截止日收以前年度(r, m);
    case 8: return 截止日合同应收(r, m);
    case 9: return 截止日实收(r, m);
    case 10: return 截止日退款(r, m);
    case 11: return 截止日欠收(r, m);
    case 12: return 截止日后预收(r, m);
    case 13: return 当年合同可收(r, m);
    case 14: return 当年尚可收(r, m);
    case 15: return 下年度预收(r, m);
    case 16: return 以后年度预收(r, m);
    case 17: return 下年度预计可收(r, m);
    default: return {};
  }
}

}  // namespace reports::area_summary
