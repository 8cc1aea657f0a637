#include "billing/segment_periods.h"

#include <QStringList>
#include <algorithm>

namespace billing {

namespace {

// Writes yyyy-MM-dd (or yyyyMM with `monthOnly`) of a date of the years
// 1–9999 at `out`; returns the end.
QChar* putDate(QChar* out, int y, int m, int d, bool monthOnly) {
  const auto digit = [](int v) { return QChar(char16_t(u'0' + v)); };
  *out++ = digit(y / 1000);
  *out++ = digit(y / 100 % 10);
  *out++ = digit(y / 10 % 10);
  *out++ = digit(y % 10);
  if (!monthOnly) *out++ = u'-';
  *out++ = digit(m / 10);
  *out++ = digit(m % 10);
  if (monthOnly) return out;
  *out++ = u'-';
  *out++ = digit(d / 10);
  *out++ = digit(d % 10);
  return out;
}

bool writable(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }

// yyyy-MM-dd (or yyyyMM with `monthOnly`), formatted by hand: QDate::toString
// goes through the locale machinery, and generation formats three dates a row.
QString dateText(const QDate& d, bool monthOnly = false) {
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  if (!d.isValid() || y < 1 || y > 9999) return d.toString(monthOnly ? "yyyyMM" : "yyyy-MM-dd");
  QChar text[10];
  return QString(text, putDate(text, y, m, day, monthOnly) - text);
}

// "从yyyy-mm-dd至yyyy-mm-dd止", in one piece.
QString dateRange(const QDate& from, const QDate& to) {
  if (!writable(from) || !writable(to)) return "从" + dateText(from) + "至" + dateText(to) + "止";
  QChar text[23];
  QChar* p = text;
  int y = 0, m = 0, d = 0;
  *p++ = u'从';
  from.getDate(&y, &m, &d);
  p = putDate(p, y, m, d, false);
  *p++ = u'至';
  to.getDate(&y, &m, &d);
  p = putDate(p, y, m, d, false);
  *p++ = u'止';
  return QString(text, p - text);
}

// The billing day of a month: the segment's day, or the month's last day
// when the month is shorter. The month may run past 12 or below 1.
QDate 计费日(int year, int month, int day) {
  const int index = year * 12 + (month - 1);
  const int y = index >= 0 ? index / 12 : (index - 11) / 12;
  const int m = index - y * 12 + 1;
  return QDate(y, m, std::min(day, 月天数(y, m)));
}

int 月序(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// Takes the waived days of the months [first, last] (month indexes) off the
// interval: every entry of a month counts, so a month listed twice is taken
// off twice; with `firstEntryOnly` (the first month on its own) only the
// first entry of the month counts.
void 减免(计费区间& r, const std::vector<减免项>& free, int first, int last, bool firstEntryOnly = false) {
  for (int idx = first; idx <= last; ++idx) {
    const int y = idx / 12, m = idx % 12 + 1;
    for (const 减免项& f : free) {
      if (f.月份 != m) continue;
      r.减免天数 += f.天数 == 0 ? 月天数(y, m) : f.天数;
      if (firstEntryOnly) break;
    }
  }
  r.计费天数 = std::max(0, r.天数 - r.减免天数);
}

计费区间 区间(const QDate& from, const QDate& to, bool first = false) {
  计费区间 r;
  r.起 = from;
  r.止 = to;
  r.首月 = first;
  r.天数 = int(from.daysTo(to)) + 1;
  r.计费天数 = r.天数;
  return r;
}

}  // namespace

Money 面积金额(int n, const Money& price, const Money& area, int p) {
  const __int128 e8 = static_cast<__int128>(price.raw()) * n * area.raw();  // in 1e-8
  __int128 div = 1;
  for (int i = 0; i < 8 - p; ++i) div *= 10;
  __int128 q = e8 / div;
  const __int128 rem = e8 % div;
  if (2 * (rem < 0 ? -rem : rem) >= div) q += e8 < 0 ? -1 : 1;
  std::int64_t scale = 1;
  for (int i = 0; i < 4 - p; ++i) scale *= 10;
  return Money::fromRaw(static_cast<std::int64_t>(q) * scale);
}

int 月天数(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return QDate(year, month, 1).daysInMonth();
}

收费方式类别 收费时段::类别() const {
  if (!按抄见数 && !按面积 && !按数量) return 按天计费 ? 收费方式类别::固定按天 : 收费方式类别::固定每间隔;
  if (按抄见数) return 收费方式类别::按抄见数;
  if (按面积) return 按天计费 ? 收费方式类别::面积按天 : 收费方式类别::面积按数量;
  return 收费方式类别::按实际数量;
}

QString 收费方式文本(收费方式类别 k) {
  switch (k) {
    case 收费方式类别::固定每间隔: return "每月按固定标准收费";
    case 收费方式类别::固定按天: return "每一个计费间隔按固定标准×实际天数收费";
    case 收费方式类别::面积按天: return "每一个计费间隔按单价×租赁面积×实际天数收费";
    case 收费方式类别::按抄见数: return "按抄见数×单价收费";
    case 收费方式类别::面积按数量: return "按租赁面积×单价×数量收费";
    case 收费方式类别::按实际数量: return "按实际发生数×单价收费";
  }
  return {};
}

bool 计价(收费方式类别 k) {
  return k == 收费方式类别::固定每间隔 || k == 收费方式类别::固定按天 || k == 收费方式类别::面积按天;
}

std::optional<std::vector<减免项>> 读取减免(const QString& 月份, const QString& 天数) {
  std::vector<减免项> out;
  const QString months = 月份.trimmed(), days = 天数.trimmed();
  if (months.isEmpty()) return days.isEmpty() ? std::optional(out) : std::nullopt;
  const QStringList ms = months.split(','), ds = days.split(',');
  if (ms.size() != ds.size()) return std::nullopt;
  for (qsizetype i = 0; i < ms.size(); ++i) {
    bool okM = false, okD = false;
    const int m = ms[i].trimmed().toInt(&okM), d = ds[i].trimmed().toInt(&okD);
    if (!okM || !okD || m < 1 || m > 12 || d < 0 || d > 31) return std::nullopt;
    out.push_back({m, d});
  }
  return out;
}

时段问题 检查时段(const 收费时段& s) {
  if (!s.起始日期.isValid() || !s.终止日期.isValid()) return 时段问题::日期无效;
  if (s.终止日期 < s.起始日期) return 时段问题::终止早于起始;
  if (s.计费间隔 < 1 || s.计费间隔 > 120) return 时段问题::计费间隔无效;
  if (s.计费日期 < 1 || s.计费日期 > 31) return 时段问题::计费日期无效;
  if (!读取减免(s.减免月份, s.减免天数)) {
    const QString months = s.减免月份.trimmed();
    bool monthsOk = true;
    if (!months.isEmpty())
      for (const QString& m : months.split(',')) {
        bool ok = false;
        const int v = m.trimmed().toInt(&ok);
        monthsOk = monthsOk && ok && v >= 1 && v <= 12;
      }
    return monthsOk ? 时段问题::减免天数无效 : 时段问题::减免月份无效;
  }
  return 时段问题::无;
}

QString 时段问题文本(时段问题 p) {
  switch (p) {
    case 时段问题::无: return {};
    case 时段问题::日期无效: return "收费时段的起始日期或终止日期无效！";
    case 时段问题::终止早于起始: return "收费时段的终止日期早于起始日期！";
    case 时段问题::计费间隔无效: return "计费间隔必须是1至120之间的整数月数！";
    case 时段问题::计费日期无效: return "计费日期必须是1至31之间的日子！";
    case 时段问题::减免月份无效: return "减免月份只能是1至12的月份，以逗号分隔！";
    case 时段问题::减免天数无效: return "减免天数必须与减免月份一一对应，且为0至31的整数！";
  }
  return {};
}

std::vector<计费区间> 计费区间表(const 收费时段& s) {
  std::vector<计费区间> out;
  if (检查时段(s) != 时段问题::无) return out;
  const std::vector<减免项> free = *读取减免(s.减免月份, s.减免天数);
  const QDate end = s.终止日期;
  const int B = s.计费日期, I = s.计费间隔;
  QDate D = s.起始日期;

  if (s.首月独立) {
    const QDate next = 计费日(D.year(), D.month() + 1, B);
    计费区间 r = 区间(D, std::min(next.addDays(-1), end), true);
    减免(r, free, 月序(D), 月序(D), true);
    out.push_back(r);
    if (r.止 >= end) return out;
    D = r.止.addDays(1);
  }
  for (;;) {
    const QDate N = 计费日(D.year(), D.month() + I, B);
    if (N > end) break;
    计费区间 r = 区间(D, N.addDays(-1));
    减免(r, free, 月序(D), 月序(N) - 1);
    out.push_back(r);
    D = N;
  }
  if (D <= end && 计费日(D.year(), D.month(), B) <= end) {
    计费区间 r = 区间(D, end);
    减免(r, free, 月序(D), 月序(end));
    out.push_back(r);
  }
  return out;
}

std::vector<应收行> 时段应收行(const 收费时段& s, const Money& 租赁面积, 精度 p,
                               const std::optional<QString>& 面积文本) {
  std::vector<应收行> out;
  const 收费方式类别 k = s.类别();
  const QString remark = s.说明.trimmed();
  // What every row of the segment shares of its remark is written once:
  // the whole remark of a fixed charge per interval, the text around the
  // counted days of the others.
  QString before, after = " " + remark;
  switch (k) {
    case 收费方式类别::固定每间隔: before = "每月" + s.固定金额.toString2() + after; break;
    case 收费方式类别::固定按天: before = s.固定金额.toString2() + "×"; break;
    case 收费方式类别::面积按天:  // the lease area as the contract shows it
      before = s.单价.toString4() + "×" + 面积文本.value_or(租赁面积.toPlainString()) + "×";
      break;
    default: break;
  }
  const std::vector<计费区间> intervals = 计费区间表(s);
  out.reserve(intervals.size());
  for (const 计费区间& r : intervals) {
    if (r.计费天数 <= 0) continue;
    应收行 row;
    row.区间 = r;
    row.收费年月 = dateText(r.起, true);
    row.日期范围 = dateRange(r.起, r.止);
    const auto counted = [&] {
      const QString n = QString::number(r.计费天数);
      QString text;
      text.reserve(before.size() + n.size() + after.size());
      return text.append(before).append(n).append(after);
    };
    switch (k) {
      case 收费方式类别::固定每间隔:
        row.单价 = s.固定金额;
        row.金额 = s.固定金额.rounded(p);
        row.费用说明 = before;
        break;
      case 收费方式类别::固定按天:
        row.单价 = s.固定金额;
        row.金额 = s.固定金额.mul(r.计费天数).rounded(p);
        row.费用说明 = counted();
        break;
      case 收费方式类别::面积按天:
        row.单价 = s.单价;
        row.金额 = 面积金额(r.计费天数, s.单价, 租赁面积, p);
        row.费用说明 = counted();
        break;
      default:
        break;
    }
    out.push_back(std::move(row));
  }
  return out;
}

时段金额结果 时段金额(const 收费时段& s, const Money& 租赁面积, 精度 p) {
  时段金额结果 out;
  const 收费方式类别 k = s.类别();
  if (!计价(k)) return out;
  for (const 应收行& r : 时段应收行(s, 租赁面积, p)) {
    out.金额 += r.金额.value_or(Money());
    out.数量 += k == 收费方式类别::固定每间隔 ? 1 : r.区间.计费天数;
  }
  return out;
}

}  // namespace billing
