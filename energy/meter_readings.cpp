#include "energy/meter_readings.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>

#include "billing/receivable_rules.h"
#include "common/amount_in_words.h"
#include "common/month_closing_check.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace energy {

namespace {

namespace C = 分表列;
namespace U = 总表列;

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant nullOr(const QString& cell) { return cell.trimmed().isEmpty() ? nullText() : QVariant(单元格值(cell).toPlainString()); }
QVariant moneyOrNull(const QVariant& v) { return v.isNull() ? QVariant() : QVariant::fromValue(Money::fromVariant(v)); }

// The place of a column in a result, for the loops over many rows that read
// by place instead of looking each field up by its name on every row.
int 列号(const Query& q, const char* name) {
  const QString n = QString::fromUtf8(name);
  for (int c = 0; c < q.columnCount(); ++c)
    if (q.columnName(c).compare(n, Qt::CaseInsensitive) == 0) return c;
  throw DbError(QStringLiteral("结果中没有字段 %1").arg(n), {}, {}, false);
}

// The text of a stored number in its plain form ("12.5", "1").
QString plain(const Money& v) { return v.toPlainString(); }

std::int64_t pow10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A number in a cell that is not empty must read as a number.
bool cellIsNumber(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || Money::parse(t).has_value();
}

QString rowList(const std::vector<int>& rows) {
  QStringList s;
  for (int r : rows) s << QString::number(r);
  return s.join("、");
}

}  // namespace

namespace {
// A cell holding nothing but a plain number ("-12.50", ".5", "7."), read
// without the pattern: the usual cell, read many times a row.
bool 纯数字(const QString& t) {
  qsizetype i = t.startsWith(u'-') ? 1 : 0;
  const qsizetype intStart = i;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
  const bool intDigits = i > intStart;
  if (i < t.size() && t[i] == u'.') {
    const qsizetype fracStart = ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
    if (!intDigits && i == fracStart) return false;
  } else if (!intDigits) {
    return false;
  }
  return i == t.size();
}
}  // namespace

Money 单元格值(const QString& text) {
  if (text.isEmpty()) return Money();
  if (纯数字(text)) return Money::parse(text).value_or(Money());
  static const QRegularExpression lead(QStringLiteral("^\\s*(-?(\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch mt = lead.match(text);
  if (!mt.hasMatch()) return Money();
  return Money::parse(mt.captured(1)).value_or(Money());
}

QString 定格(Money v, int decimals) { return v.toString(decimals); }

QString 归一(Money v, int decimals) {
  const Money r = v.rounded(decimals);
  return r.isZero() ? QString() : r.toString(decimals);
}

Money 乘加(Money a, Money b, Money c, int decimals) {
  // a and b carry four decimals each: the product is exact at eight.
  const __int128 exact = __int128(a.raw()) * b.raw() + __int128(c.raw()) * Money::kScale;
  const std::int64_t q = roundedDivide(exact, pow10(8 - decimals), Rounding::HalfAwayFromZero);
  return Money::fromWide(__int128(q) * pow10(4 - decimals));
}

QString 乘积文本(Money a, Money b) {
  // Exact at eight decimals; then at most 15 significant digits.
  __int128 p = __int128(a.raw()) * b.raw();
  const bool negative = p < 0;
  if (negative) p = -p;
  const auto digitsOf = [](__int128 v) {
    QString t;
    do {
      t.prepend(QChar(u'0' + int(v % 10)));
      v /= 10;
    } while (v > 0);
    return t;
  };
  const QString all = digitsOf(p);
  // The decimals the 15 digits leave, counted from the first digit that is
  // not 0 (below 1 the zeros after the point do not count).
  const int keep = 15 - (int(all.size()) - 8);
  if (keep < 8) {
    const __int128 unit = pow10(8 - std::max(keep, 0));
    p = __int128(roundedDivide(p, unit, Rounding::HalfAwayFromZero)) * unit;
  }
  QString t = digitsOf(p).rightJustified(9, u'0');
  QString whole = t.left(t.size() - 8), frac = t.right(8);
  while (frac.endsWith(u'0')) frac.chop(1);
  QString out = frac.isEmpty() ? whole : whole + "." + frac;
  if (negative && p != 0) out.prepend(u'-');
  return out;
}

QString 干净表号(const QString& shown) {
  QString s = shown;
  if (s.endsWith(停用标记)) s.chop(停用标记.size());
  return s;
}

QDate 读取日期(const QString& text) {
  QString t = text.trimmed();
  t.replace('/', '-');
  if (t.size() > 10) t = t.left(10);
  QDate d = QDate::fromString(t, "yyyy-M-d");
  return d;
}

bool 月份有效(const QString& month) {
  if (month.size() != 6) return false;
  for (QChar c : month)
    if (c < '0' || c > '9') return false;
  return QDate(month.left(4).toInt(), month.right(2).toInt(), 1).isValid();
}

QString 耗量比较月份(const QString& month) {
  bool ok = false;
  if (month.endsWith("01")) {
    const int year = month.left(4).toInt(&ok);
    return ok ? QString::number(year - 1) + "12" : QString();
  }
  const qlonglong n = month.toLongLong(&ok);
  return ok ? QString::number(n - 1) : QString();
}

Money 取月耗量(const Database& db, const QString& 表具编号, const QString& 月份) {
  Query q = db.query("SELECT 耗量 FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 = ? ORDER BY ID", {表具编号, 月份});
  return q.next() ? Money::fromVariant(q.value("耗量")) : Money();
}

QString 月份移动(const QString& month, int delta) {
  if (!月份有效(month)) return {};
  const QDate d = QDate(month.left(4).toInt(), month.right(2).toInt(), 1).addMonths(delta);
  return d.toString("yyyyMM");
}

// --- recomputations -------------------------------------------------------

namespace {
// An amount is left empty only when it is 0 itself: one that rounds to 0
// at the precision (0.04 at 元) shows as 0.
QString nonZeroAt(Money v, int decimals) { return v.isZero() ? QString() : 定格(v, decimals); }

void surcharge(分表行& r, int decimals) {
  if (r[C::附加费率].trimmed().isEmpty()) return;
  r[C::附加费] = 定格(乘加(单元格值(r[C::应收金额]), 单元格值(r[C::附加费率]), Money(), decimals), decimals);
}
}  // namespace

void 读数录入重算(分表行& r, int d) {
  const Money use = 乘加(单元格值(r[C::本月]) - 单元格值(r[C::上月]), 单元格值(r[C::倍率]), Money(), 2);
  r[C::耗量] = 定格(use, 2);
  const Money amount = 乘加(use, 单元格值(r[C::单价]), 单元格值(r[C::固定补额]), 2);
  r[C::应收金额] = nonZeroAt(amount, d);
  // A reading is emptied only when it is 0 itself: 0.004 shows as 0.00.
  r[C::上月] = nonZeroAt(单元格值(r[C::上月]), 2);
  r[C::本月] = nonZeroAt(单元格值(r[C::本月]), 2);
  surcharge(r, d);
}

void 耗量录入重算(分表行& r, int d) {
  if (单元格值(r[C::上月]).isZero() && 单元格值(r[C::本月]).isZero())
    r[C::耗量] = 定格(乘加(单元格值(r[C::耗量]), 单元格值(r[C::倍率]), Money(), 3), 3);
  // The amount is rounded once, from the exact product, to the precision.
  const Money use = 单元格值(r[C::耗量]), price = 单元格值(r[C::单价]), subsidy = 单元格值(r[C::固定补额]);
  // Empty only when the exact amount is 0: one that rounds to nothing at
  // the precision still shows as 0.
  const bool none = __int128(use.raw()) * price.raw() + __int128(subsidy.raw()) * Money::kScale == 0;
  r[C::应收金额] = none ? QString() : 定格(乘加(use, price, subsidy, d), d);
}

void 单价录入重算(分表行& r, int d) {
  r[C::应收金额] = 定格(乘加(单元格值(r[C::耗量]), 单元格值(r[C::单价]), 单元格值(r[C::固定补额]), d), d);
  surcharge(r, d);
}

void 导入重算(分表行& r, int d) {
  if (单元格值(r[C::本月]).isZero()) {
    r[C::耗量].clear();
  } else {
    r[C::耗量] = 定格(乘加(单元格值(r[C::本月]) - 单元格值(r[C::上月]), 单元格值(r[C::倍率]), Money(), 2), 2);
  }
  r[C::应收金额] = 定格(乘加(单元格值(r[C::耗量]), 单元格值(r[C::单价]), 单元格值(r[C::固定补额]), d), d);
  if (!单元格值(r[C::附加费率]).isZero()) surcharge(r, d);
}

void 精度重算(分表行& r, int d) {
  const Money amount = 乘加(单元格值(r[C::单价]), 单元格值(r[C::耗量]), 单元格值(r[C::固定补额]), 2);
  r[C::应收金额] = nonZeroAt(amount, d);
}

bool 读数倒退(const 分表行& r) {
  const Money now = 单元格值(r[C::本月]);
  return now > Money() && 单元格值(r[C::上月]) > now;
}

bool 耗量突增(const 分表行& r, Money p) {
  const Money use = 单元格值(r[C::耗量]);
  if (use <= Money() || p <= Money()) return false;
  // (use − p) / p > 30 %  ⇔  use > 1.3 p, exactly.
  return __int128(use.raw()) * 10 > __int128(p.raw()) * 13;
}

// --- listing --------------------------------------------------------------

std::optional<Money> 月测算单价(const Database& db, const QString& 总表编号, const QString& 月份) {
  Query q = db.query("SELECT 加权测算单价, 测算单价 FROM 分时电表信息 WHERE 总表编号 = ? AND 年月 = ? ORDER BY ID",
                     {总表编号, 月份});
  std::optional<Money> first, weighted;
  int bills = 0;
  while (q.next()) {
    ++bills;
    if (!weighted && !q.isNull("加权测算单价") && !q.money("加权测算单价").isZero()) weighted = q.money("加权测算单价");
    if (!first && !q.isNull("测算单价")) first = q.money("测算单价");
  }
  return bills > 1 && weighted ? weighted : first;
}

分表数据 读取分表(const Database& db, const 抄表选择& s) {
  分表数据 out;
  const QString prevMonth = 耗量比较月份(s.月份);
  const Dialect& d = db.dialect();
  const QString sql =
      "SELECT b.设置ID, b.表具编号, b.终止日期, b.起始抄见数, b.处理流程, b.固定单价, b.倍率 AS 绑定倍率, "
      "b.固定补贴金额 AS 绑定补贴, b.项目ID, x1.XM AS 项目名, b.收附加费, b.附加费费率, b.附加费项目ID, x2.XM AS "
      "附加名, "
      "s.室, s.字, c.对方单位, c.合同编号, e.对应总表, "
      "m.ID AS 读数ID, m.上月抄见数, m.本月抄见数, m.抄表日期, m.耗量, m.倍率 AS 读数倍率, m.单价 AS 读数单价, "
      "m.固定补贴金额 AS 读数补贴, m.收费项目, y1.XM AS 读数项目名, m.应收, m.附加费率 AS 读数费率, m.附加收费项目, "
      "y2.XM AS 读数附加名, m.单据生成, m.单据ID, "
      "(SELECT p.本月抄见数 FROM 单元抄表信息 p WHERE p.设置ID = b.设置ID AND p.年月 < ? AND p.本月抄见数 IS NOT NULL "
      "ORDER BY p.年月 DESC " +
      d.limit(1) +
      ") AS 前读数, "
      "(SELECT p.耗量 FROM 单元抄表信息 p WHERE p.表具编号 = b.表具编号 AND p.年月 = ? ORDER BY p.ID " +
      d.limit(1) +
      ") AS 上月耗量 "
      "FROM 室表 s JOIN 合同单元信息 cu ON cu.单元ID = s.S_ID JOIN 合同信息 c ON c.ID = cu.合同ID "
      "JOIN 单元表具设置 b ON b.单元ID = cu.单元ID AND b.合同编号 = c.合同编号 "
      "LEFT JOIN 电表设置 e ON e.电表编号 = b.表具编号 "
      "LEFT JOIN 单元抄表信息 m ON m.设置ID = b.设置ID AND m.年月 = ? "
      "LEFT JOIN SetupSFXM x1 ON x1.DH = b.项目ID LEFT JOIN SetupSFXM x2 ON x2.DH = b.附加费项目ID "
      "LEFT JOIN SetupSFXM y1 ON y1.DH = m.收费项目 LEFT JOIN SetupSFXM y2 ON y2.DH = m.附加收费项目 "
      "WHERE s.L_ID = ? AND b.表具种类 = ? AND b.起始年月 <= ? AND (b.终止日期 IS NULL OR " +
      d.month6("b.终止日期") +
      " >= ?) "
      "ORDER BY s.层次, " +
      d.length("s.室") + ", s.室, c.合同编号, b.设置ID";
  // Months are compared as "YYYYMM" texts, the month as it was typed.
  Query q = db.query(sql, {s.月份, prevMonth, s.月份, s.L_ID, s.种类, s.月份, s.月份});
  ++out.查询数;

  struct Pending {
    size_t row;
    QString parent;
  };
  std::vector<Pending> needPrice;
  std::vector<bool> noStoredAmount;
  // Each column's place, found once: looking every field up by its name on
  // every row cost as much as reading the rows.
  const int c室 = 列号(q, "室"), c字 = 列号(q, "字"), c对方单位 = 列号(q, "对方单位"), c表具编号 = 列号(q, "表具编号"),
            c终止日期 = 列号(q, "终止日期"), c上月抄见数 = 列号(q, "上月抄见数"), c前读数 = 列号(q, "前读数"),
            c起始抄见数 = 列号(q, "起始抄见数"), c本月抄见数 = 列号(q, "本月抄见数"), c抄表日期 = 列号(q, "抄表日期"),
            c耗量 = 列号(q, "耗量"), c读数倍率 = 列号(q, "读数倍率"), c绑定倍率 = 列号(q, "绑定倍率"),
            c处理流程 = 列号(q, "处理流程"), c读数单价 = 列号(q, "读数单价"), c对应总表 = 列号(q, "对应总表"),
            c固定单价 = 列号(q, "固定单价"), c读数补贴 = 列号(q, "读数补贴"), c绑定补贴 = 列号(q, "绑定补贴"),
            c读数项目名 = 列号(q, "读数项目名"), c收费项目 = 列号(q, "收费项目"), c项目名 = 列号(q, "项目名"),
            c项目ID = 列号(q, "项目ID"), c读数费率 = 列号(q, "读数费率"), c读数附加名 = 列号(q, "读数附加名"),
            c附加收费项目 = 列号(q, "附加收费项目"), c收附加费 = 列号(q, "收附加费"), c附加费费率 = 列号(q, "附加费费率"),
            c附加名 = 列号(q, "附加名"), c附加费项目ID = 列号(q, "附加费项目ID"), c单据生成 = 列号(q, "单据生成"),
            c合同编号 = 列号(q, "合同编号"), c设置ID = 列号(q, "设置ID"), c单据ID = 列号(q, "单据ID"),
            c读数ID = 列号(q, "读数ID"), c应收 = 列号(q, "应收"), c上月耗量 = 列号(q, "上月耗量");
  while (q.next()) {
    const auto text = [&q](int c) { return q.text(c); };
    const auto money = [&q](const QVariant& v) { return Money::fromVariant(v); };
    分表行 r;
    const size_t i = out.行.size();
    r[C::序] = QString::number(i + 1);
    r[C::座落] = s.楼文本 + text(c室) + text(c字);
    r[C::客户] = text(c对方单位);
    r[C::表具编号] = text(c表具编号) + (q.value(c终止日期).isNull() ? QString() : 停用标记);
    Money prev;
    const QVariant before = q.value(c上月抄见数), earlier = q.value(c前读数), start = q.value(c起始抄见数);
    if (!before.isNull()) prev = money(before);
    else if (!earlier.isNull()) prev = money(earlier);
    else if (!start.isNull()) prev = money(start);
    r[C::上月] = 归一(prev, 2);
    const QVariant now = q.value(c本月抄见数), date = q.value(c抄表日期), use = q.value(c耗量);
    r[C::本月] = now.isNull() ? QString() : 归一(money(now), 2);
    r[C::抄表日期] = date.isNull() ? QString() : dbvalue::date(date).toString("yyyy-MM-dd");
    r[C::耗量] = use.isNull() ? QString() : 归一(money(use).rounded(3), 2);
    const QVariant readingRate = q.value(c读数倍率);
    const Money rate = readingRate.isNull() ? money(q.value(c绑定倍率)) : money(readingRate);
    r[C::倍率] = rate.isZero() ? QString() : plain(rate);
    if (!单元格值(r[C::本月]).isZero())
      r[C::耗量] = 归一(乘加(单元格值(r[C::本月]) - 单元格值(r[C::上月]), 单元格值(r[C::倍率]), Money(), 2), 2);
    const qint64 flow = dbvalue::integer(q.value(c处理流程));
    const QVariant readingPrice = q.value(c读数单价);
    if (!readingPrice.isNull()) {
      r[C::单价] = 归一(money(readingPrice), 4);
    } else if (flow == 1 || flow == 2) {
      needPrice.push_back({i, text(c对应总表)});
    } else {
      r[C::单价] = 归一(money(q.value(c固定单价)), 4);
    }
    const QVariant readingSubsidy = q.value(c读数补贴);
    r[C::固定补额] = 归一(readingSubsidy.isNull() ? money(q.value(c绑定补贴)) : money(readingSubsidy), 2);
    const QVariant readingItem = q.value(c读数项目名);
    if (!readingItem.isNull()) {
      r[C::对应项目] = dbvalue::text(readingItem);
      r[C::项目代号] = text(c收费项目);
    } else {
      const QVariant item = q.value(c项目名);
      r[C::对应项目] = item.isNull() ? QStringLiteral("0") : dbvalue::text(item);
      r[C::项目代号] = text(c项目ID);
    }
    const QVariant readingSurcharge = q.value(c读数费率);
    if (!readingSurcharge.isNull()) {
      r[C::附加费率] = money(readingSurcharge).isZero() ? QString() : plain(money(readingSurcharge));
      r[C::附加费项目] = text(c读数附加名);
      r[C::附加项目代号] = text(c附加收费项目);
    } else if (dbvalue::boolean(q.value(c收附加费))) {
      const Money surchargeRate = money(q.value(c附加费费率));
      r[C::附加费率] = surchargeRate.isZero() ? QString() : plain(surchargeRate);
      r[C::附加费项目] = text(c附加名);
      r[C::附加项目代号] = text(c附加费项目ID);
    }
    r[C::应收生成] = dbvalue::boolean(q.value(c单据生成)) ? "是" : "否";
    r[C::合同编号] = text(c合同编号);
    r[C::设置ID] = text(c设置ID);
    r[C::单据ID] = text(c单据ID);
    r[C::读数ID] = text(c读数ID);
    // The stored amount is kept as stored; without one it is worked out.
    const QVariant amount = q.value(c应收), lastUse = q.value(c上月耗量);
    if (!amount.isNull()) r[C::应收金额] = money(amount).isZero() ? QString() : money(amount).toString2();
    out.行.push_back(r);
    // The rise is looked up by the meter column's whole text, so a stopped
    // meter's row, whose number carries the stopped mark, finds none.
    const bool stopped = !q.value(c终止日期).isNull();
    out.上月耗量.push_back(lastUse.isNull() || stopped ? Money() : money(lastUse));
    noStoredAmount.push_back(amount.isNull());
  }

  if (!needPrice.empty()) {
    // One query for the month's time-of-use bills of every parent meter.
    Query p = db.query("SELECT 总表编号, 加权测算单价, 测算单价 FROM 分时电表信息 WHERE 年月 = ? ORDER BY ID", {s.月份});
    ++out.查询数;
    QHash<QString, Money> weighted, first;
    QHash<QString, int> bills;
    while (p.next()) {
      const QString parent = p.text("总表编号");
      ++bills[parent];
      if (!p.isNull("加权测算单价") && !p.money("加权测算单价").isZero() && !weighted.contains(parent))
        weighted.insert(parent, p.money("加权测算单价"));
      if (!p.isNull("测算单价") && !first.contains(parent)) first.insert(parent, p.money("测算单价"));
    }
    for (const Pending& n : needPrice) {
      // A lone bill gives its own calculated price; of several, the
      // month's weighted price they carry.
      Money price;
      if (bills.value(n.parent) > 1 && weighted.contains(n.parent)) price = weighted.value(n.parent);
      else if (first.contains(n.parent)) price = first.value(n.parent);
      out.行[n.row][C::单价] = 归一(price, 4);
    }
  }

  for (size_t i = 0; i < out.行.size(); ++i) {
    分表行& r = out.行[i];
    if (noStoredAmount[i]) {
      r[C::应收金额] = r[C::耗量].isEmpty()
                           ? QString()
                           : 乘加(单元格值(r[C::耗量]), 单元格值(r[C::单价]), 单元格值(r[C::固定补额]), 2).toString2();
    }
    r[C::应收金额] = 归一(单元格值(r[C::应收金额]), s.小数);
    if (!r[C::附加费率].isEmpty() && !r[C::应收金额].isEmpty())
      r[C::附加费] = 归一(乘加(单元格值(r[C::附加费率]), 单元格值(r[C::应收金额]), Money(), 2), 2);
  }
  return out;
}

namespace {

// The meter's current binding: the latest of its bindings without an end
// date (the alias names the meter's number column).
QString 当前绑定(const QString& meterColumn) {
  return "(SELECT MAX(x.设置ID) FROM 单元表具设置 x WHERE x.表具编号 = " + meterColumn + " AND x.终止日期 IS NULL)";
}

// Of a meter's readings of one office, kind and month, the one the upper
// grid shows and its save writes: the office's own row (no binding) first,
// then the reading of the meter's current binding, then the latest row. A
// meter that is also bound to a tenant has only the tenant's reading as a
// rule; that row is then the master meter's reading too.
QString 月读数次序(const QString& alias, const QString& bindingKey) {
  return "CASE WHEN " + alias + ".设置ID IS NULL THEN 0 WHEN " + alias + ".设置ID = " + bindingKey + " THEN 1 ELSE 2 END, " +
         alias + ".ID DESC";
}

}  // namespace

std::optional<QDate> 总表月后首日(const QString& month) {
  bool yearOk = false, monthOk = false;
  const int year = month.left(4).toInt(&yearOk), m = month.right(2).toInt(&monthOk);
  if (!yearOk || !monthOk) return std::nullopt;
  return QDate(year, 1, 1).addMonths(m);
}

std::vector<总表行> 读取总表(const Database& db, const 抄表选择& s) {
  std::vector<总表行> out;
  读取总表(db, s, {}, [&out](const 总表行& r) { out.push_back(r); });
  return out;
}

void 读取总表(const Database& db, const 抄表选择& s, const std::function<void()>& 开始,
              const std::function<void(const 总表行&)>& 每行) {
  int n = 0;
  // Installation months are compared as year × 12 + month, so a month
  // text such as "202413" reaches into the next year.
  QDateTime nextMonth;
  if (const std::optional<QDate> after = 总表月后首日(s.月份)) nextMonth = QDateTime(*after, QTime(0, 0));
  const Dialect& d = db.dialect();
  // One row per reading of the month (one row when there is none), each
  // with the meter's binding: the current one, else the latest. Listing
  // the meter once per binding too would give one reading two rows, and
  // the save would then write it twice, or add two readings of a month.
  const QString sql =
      "SELECT e.电表编号, e.初始数, a.属性 AS 表具属性, b.倍率 AS 绑定倍率, b.分摊, m.ID AS 读数ID, m.上月抄见数, "
      "m.本月抄见数, m.抄表日期, m.耗量, m.应收, m.帐单金额, m.倍率 AS 读数倍率, "
      "(SELECT p.本月抄见数 FROM 单元抄表信息 p WHERE p.表具编号 = e.电表编号 AND p.管理处 = e.管理处 "
      "AND p.表具种类 = e.种类 AND p.年月 <= ? AND p.本月抄见数 IS NOT NULL ORDER BY p.年月 DESC, " +
      月读数次序("p", 当前绑定("p.表具编号")) + " " + d.limit(1) +
      ") AS Q本月抄见数 "
      "FROM 电表设置 e JOIN 表具属性设置 a ON a.编号 = e.属性 "
      "LEFT JOIN 单元表具设置 b ON b.设置ID = (SELECT x.设置ID FROM 单元表具设置 x WHERE x.表具编号 = e.电表编号 "
      "ORDER BY CASE WHEN x.终止日期 IS NULL THEN 0 ELSE 1 END, x.设置ID DESC " +
      d.limit(1) +
      ") "
      "LEFT JOIN 单元抄表信息 m ON m.表具编号 = e.电表编号 AND m.管理处 = e.管理处 AND m.表具种类 = e.种类 AND m.年月 "
      "= ? "
      "WHERE e.种类 = ? AND e.管理处 = ? AND (e.安装日期 IS NULL OR e.安装日期 < ?) AND (a.业户表 = 0 OR "
      "e.电表编号 IN (SELECT t.对应总表 FROM 电表设置 t WHERE t.对应总表 IS NOT NULL AND t.对应总表 <> '')) "
      "ORDER BY e.电表编号, m.ID";
  Query q = db.query(sql, {s.月份, s.月份, s.种类, s.管理处, QVariant(nextMonth)});
  if (开始) 开始();
  while (q.next()) {
    总表行 r;
    r[U::序] = QString::number(++n);
    r[U::表具编号] = q.isNull("表具属性") ? q.text("电表编号") : q.text("电表编号") + " " + q.text("表具属性");
    Money prev;
    if (!q.isNull("上月抄见数")) prev = q.money("上月抄见数");
    else if (!q.isNull("Q本月抄见数")) prev = q.money("Q本月抄见数");
    else prev = q.money("初始数");
    r[U::上月] = plain(prev);
    r[U::本月] = q.isNull("本月抄见数") ? QString() : plain(q.money("本月抄见数"));
    r[U::抄表日期] = q.isNull("抄表日期") ? QString() : q.date("抄表日期").toString("yyyy-MM-dd");
    // The multiplier stored with the reading, else the binding's. Entry
    // recomputes 耗量 from this cell and the save writes it back, so a
    // stored one shown as the binding's (or as nothing) would be lost.
    const char* rate = !q.isNull("读数倍率") ? "读数倍率" : "绑定倍率";
    r[U::倍率] = q.isNull(rate) ? QString() : plain(q.money(rate));
    r[U::耗量] = q.isNull("耗量") ? QString() : q.money("耗量").toString2();
    r[U::金额] = q.isNull("应收") ? QString() : q.money("应收").toString2();
    r[U::帐单金额] = q.isNull("帐单金额") ? QString() : q.money("帐单金额").toString2();
    r[U::分摊] = q.boolean("分摊") ? "√" : "";
    r[U::读数ID] = q.text("读数ID");
    每行(r);
  }
}

// --- save and delete ------------------------------------------------------

namespace {

// Runs a writing step in one transaction; a conflict with another
// workstation (a unique index, a deadlock) is tried again, twice.
template <class F>
void inTransaction(const Database& db, F&& f) {
  for (int attempt = 0;; ++attempt) {
    try {
      Transaction t(db);
      f();
      t.commit();
      return;
    } catch (const DbError& e) {
      if (attempt >= 2 || !e.isRetryable()) throw;
    }
  }
}

// One reading per binding (upper meters: per meter) and month: saves of the
// same office, kind and month take turns, so the lookup before an insert
// sees what the other wrote. SQLite's write transaction already does this.
void lockMonth(const Database& db, const 抄表选择& s) {
  if (db.engine() == Engine::Postgres)
    db.exec("SELECT pg_advisory_xact_lock(hashtext(?))", {"单元抄表信息|" + s.管理处 + "|" + s.种类 + "|" + s.月份});
}

bool tenantRowToWrite(const 分表行& r) {
  return !单元格值(r[C::本月]).isZero() || !单元格值(r[C::耗量]).isZero() || !单元格值(r[C::固定补额]).isZero() ||
         !r[C::读数ID].trimmed().isEmpty();
}

}  // namespace

操作结果 保存分表(const Database& db, const 抄表选择& s, const QString& 抄表人, std::vector<分表行>& rows) {
  操作结果 res;
  // Checks first: nothing is written while a row is wrong.
  std::vector<int> badNumbers, badDates;
  for (size_t i = 0; i < rows.size(); ++i) {
    const 分表行& r = rows[i];
    if (r[C::应收生成] == "是" || !tenantRowToWrite(r)) continue;
    for (int c : {C::上月, C::本月, C::耗量, C::倍率, C::单价, C::固定补额, C::应收金额, C::附加费率, C::附加费})
      if (!cellIsNumber(r[c])) {
        badNumbers.push_back(int(i) + 1);
        break;
      }
    const bool dated = !r[C::抄表日期].trimmed().isEmpty();
    // A row without an amount may go without a date; a date typed that
    // does not read as one cannot be stored.
    if ((!单元格值(r[C::应收金额]).isZero() || dated) && !读取日期(r[C::抄表日期]).isValid())
      badDates.push_back(int(i) + 1);
  }
  if (!badNumbers.empty()) {
    res.行 = badNumbers;
    res.行号 = badNumbers.front();
    res.消息 = "第" + rowList(badNumbers) + "行的数字格式错误,请重新输入";
    return res;
  }
  if (!badDates.empty()) {
    res.行 = badDates;
    res.行号 = badDates.front();
    res.消息 = "第" + rowList(badDates) + "行抄表日期格式错误或为空,请重新输入";
    res.列 = 分表列::抄表日期;
    return res;
  }

  std::vector<QString> keys(rows.size());
  std::vector<int> billed;
  inTransaction(db, [&] {
    billed.clear();
    res.写入 = 0;
    lockMonth(db, s);
    for (size_t i = 0; i < rows.size(); ++i) {
      const 分表行& r = rows[i];
      keys[i] = r[C::读数ID];
      if (r[C::应收生成] == "是" || !tenantRowToWrite(r)) continue;
      const QVariantList values{单元格值(r[C::上月]).toPlainString(),
                                nullOr(r[C::本月]),
                                r[C::抄表日期].trimmed().isEmpty() ? QVariant() : QVariant(读取日期(r[C::抄表日期])),
                                nullOr(r[C::耗量]),
                                r[C::倍率].trimmed().isEmpty() ? QStringLiteral("1") : 单元格值(r[C::倍率]).toPlainString(),
                                单元格值(r[C::单价]).toPlainString(),
                                nullOr(r[C::固定补额]),
                                单元格值(r[C::应收金额]).toPlainString(),
                                nullOr(r[C::附加费率]),
                                nullOr(r[C::附加费]),
                                r[C::项目代号].isEmpty() ? nullText() : QVariant(r[C::项目代号]),
                                r[C::附加项目代号].isEmpty() ? nullText() : QVariant(r[C::附加项目代号]),
                                抄表人};
      // The month's reading of the binding, whatever its charge item.
      Query found = db.query("SELECT ID, 单据生成 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = ?",
                             {r[C::设置ID].toLongLong(), s.月份});
      if (found.next()) {
        const qint64 id = found.integer("ID");
        keys[i] = QString::number(id);
        QVariantList p = values;
        p << id;
        const int n = db.exec(
            "UPDATE 单元抄表信息 SET 上月抄见数 = ?, 本月抄见数 = ?, 抄表日期 = ?, 耗量 = ?, 倍率 = ?, 单价 = ?, "
            "固定补贴金额 = ?, 应收 = ?, 附加费率 = ?, 附加金额 = ?, 收费项目 = ?, 附加收费项目 = ?, 抄表人 = ? "
            "WHERE ID = ? AND (单据生成 IS NULL OR 单据生成 = 0)",
            p);
        if (n == 0) billed.push_back(int(i) + 1);
        else ++res.写入;
        continue;
      }
      QVariantList p{r[C::合同编号], r[C::设置ID].toLongLong(), s.管理处, s.种类, s.月份, 干净表号(r[C::表具编号])};
      p.append(values);
      keys[i] = QString::number(db.insert(
          "INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 表具种类, 年月, 表具编号, 上月抄见数, 本月抄见数, "
          "抄表日期, 耗量, 倍率, 单价, 固定补贴金额, 应收, 附加费率, 附加金额, 收费项目, 附加收费项目, 抄表人) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          p, "ID"));
      ++res.写入;
    }
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i][C::读数ID] = keys[i];
  res.成功 = true;
  if (!billed.empty()) {
    res.行 = billed;
    res.行号 = billed.front();
    res.消息 = "第" + rowList(billed) + "行的抄表数据已经生成应收，未作修改";
  }
  return res;
}

操作结果 保存总表(const Database& db, const 抄表选择& s, std::vector<总表行>& rows) {
  操作结果 res;
  std::vector<int> badNumbers, badDates;
  for (size_t i = 0; i < rows.size(); ++i) {
    const 总表行& r = rows[i];
    for (int c : {U::上月, U::本月, U::倍率, U::耗量, U::金额, U::帐单金额})
      if (!cellIsNumber(r[c])) {
        badNumbers.push_back(int(i) + 1);
        break;
      }
    if (!r[U::抄表日期].trimmed().isEmpty() && !读取日期(r[U::抄表日期]).isValid()) badDates.push_back(int(i) + 1);
  }
  if (!badNumbers.empty() || !badDates.empty()) {
    res.行 = badNumbers.empty() ? badDates : badNumbers;
    res.行号 = res.行.front();
    res.消息 = badNumbers.empty() ? "第" + rowList(badDates) + "行抄表日期格式错误,请重新输入"
                                  : "第" + rowList(badNumbers) + "行的数字格式错误,请重新输入";
    return res;
  }
  std::vector<QString> keys(rows.size());
  std::vector<int> locked, changed;
  const Dialect& d = db.dialect();
  inTransaction(db, [&] {
    res.写入 = 0;
    locked.clear();
    changed.clear();
    // Saves of the office, kind and month take turns (also with the tenant
    // grid's and the app import's), so what is read here stays so until the
    // commit: a meter gets a new row only while it has none at all for the
    // office, kind and month, and never a second one without a binding.
    lockMonth(db, s);
    for (size_t i = 0; i < rows.size(); ++i) {
      const 总表行& r = rows[i];
      const QString meter = r[U::表具编号].section(' ', 0, 0);
      const QString shown = r[U::读数ID].trimmed();
      keys[i] = shown;
      const QVariantList where{s.管理处, s.种类, meter, s.月份};
      // The row the grid showed (by its key), or, without a key, the row
      // the grid would show now.
      Query found = shown.isEmpty()
                        ? db.query("SELECT r.ID, r.设置ID, r.单据生成, r.分摊 FROM 单元抄表信息 r WHERE r.管理处 = ? "
                                   "AND r.表具种类 = ? AND r.表具编号 = ? AND r.年月 = ? ORDER BY " +
                                       月读数次序("r", 当前绑定("r.表具编号")) + " " + d.limit(1),
                                   where)
                        : db.query("SELECT r.ID, r.设置ID, r.单据生成, r.分摊 FROM 单元抄表信息 r WHERE r.管理处 = ? "
                                   "AND r.表具种类 = ? AND r.表具编号 = ? AND r.年月 = ? AND r.ID = ?",
                                   QVariantList(where) << shown.toLongLong());
      const QVariant date = r[U::抄表日期].trimmed().isEmpty() ? QVariant() : QVariant(读取日期(r[U::抄表日期]));
      if (found.next()) {
        const qint64 id = found.integer("ID");
        const bool tenant = !found.isNull("设置ID");
        if (found.boolean("单据生成") || found.boolean("分摊")) {
          // Billed or apportioned: left as it is.
          keys[i] = QString::number(id);
          locked.push_back(int(i) + 1);
          continue;
        }
        if (shown.isEmpty() && tenant) {
          // A tenant's reading stored since the grid was filled: the grid
          // never showed it, so its empty cells do not replace it.
          changed.push_back(int(i) + 1);
          continue;
        }
        keys[i] = QString::number(id);
        // A tenant's reading keeps its amount receivable: that is the
        // tenant grid's, and billing reads it.
        QVariantList p{nullOr(r[U::上月]), nullOr(r[U::本月]), date, nullOr(r[U::倍率]), nullOr(r[U::耗量])};
        if (!tenant) p << nullOr(r[U::金额]);
        p << nullOr(r[U::帐单金额]) << id;
        // Billed or apportioned meanwhile (the apportionment takes no turn
        // here): the condition keeps it as it is.
        if (db.exec(QString("UPDATE 单元抄表信息 SET 上月抄见数 = ?, 本月抄见数 = ?, 抄表日期 = ?, 倍率 = ?, 耗量 = ?, ") +
                        (tenant ? "" : "应收 = ?, ") +
                        "帐单金额 = ? WHERE ID = ? AND (分摊 IS NULL OR 分摊 = 0) AND (单据生成 IS NULL OR 单据生成 = 0)",
                    p) == 0)
          locked.push_back(int(i) + 1);
        else
          ++res.写入;
        continue;
      }
      if (!shown.isEmpty()) continue;  // its row is gone: nothing to write
      const QVariantList p{s.管理处, s.种类, s.月份, meter, nullOr(r[U::上月]), nullOr(r[U::本月]), date,
                           nullOr(r[U::倍率]), nullOr(r[U::耗量]), nullOr(r[U::金额]), nullOr(r[U::帐单金额])};
      keys[i] = QString::number(db.insert(
          "INSERT INTO 单元抄表信息 (管理处, 表具种类, 年月, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, 倍率, 耗量, 应收, "
          "帐单金额) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          p, "ID"));
      ++res.写入;
    }
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i][U::读数ID] = keys[i];
  res.成功 = true;
  QStringList notes;
  if (!locked.empty()) notes << "第" + rowList(locked) + "行的抄表数据已经分摊或生成应收，未作修改";
  if (!changed.empty()) notes << "第" + rowList(changed) + "行的抄表数据已在分表中录入，未作修改，请重新显示后再录入";
  if (!notes.isEmpty()) {
    res.行 = locked;
    res.行.insert(res.行.end(), changed.begin(), changed.end());
    res.行号 = res.行.front();
    res.消息 = notes.join("\n");
  }
  return res;
}

操作结果 删除读数(const Database& db, qint64 id) {
  操作结果 res;
  inTransaction(db, [&] {
    res.写入 = db.exec(
        "DELETE FROM 单元抄表信息 WHERE ID = ? AND (单据生成 IS NULL OR 单据生成 = 0) AND (分摊 IS NULL OR 分摊 = 0)",
        {id});
  });
  if (res.写入 == 0 && db.exists("SELECT ID FROM 单元抄表信息 WHERE ID = ?", {id})) {
    res.消息 = "该抄表数据已经生成应收或已分摊，不能删除！";
    return res;
  }
  res.成功 = true;
  return res;
}

// --- billing --------------------------------------------------------------

bool 月份已封帐(const Database& db, const QString& 管理处, const QString& 月份) {
  封帐锁定(db);
  return db.exists("SELECT 管理处 FROM 封帐 WHERE 管理处 = ? AND 封帐年月 = ?", {管理处, 月份});
}

namespace {

constexpr size_t kSlice = 400;  // keys or contracts a statement

// A billed reading's surcharge: its contract, meter, item and rate, the
// reading's amount and its surcharge as the grid shows it.
struct 附加费键 {
  QString contract, meter, item, rate;
  Money amount;
  QString surcharge;
};

QString marks(size_t n) {
  QStringList m;
  for (size_t i = 0; i < n; ++i) m << "?";
  return m.join(", ");
}

// The surcharge of a contract, meter, month and item is the sum of the
// surcharges of its billed readings; what paid (or otherwise closed) rows
// already hold is not billed again, the rest stands on the one open row (the
// first), or on a new row when there is none and something is due. Settled
// for all the readings' surcharges at once: each contract, meter and item
// once, with the rate of its last reading, read by one query of each kind a
// slice of contracts and the new rows written by multi-row inserts in the
// order the surcharges first come. The row's 费用说明 is the text of the last
// reading applied to it: on a row it starts, the exact product of its rate
// and amount; on a row that was there or that an earlier reading of the run
// started, its surcharge alone. Its 附加费 is the surcharge of that last
// reading alone, as the grid shows it; ZJ_Je holds the whole.
void settleSurcharges(const Database& db, const QString& month, const std::vector<附加费键>& readings) {
  const auto keyOf = [](const QString& contract, const QString& meter, const QString& item) {
    return contract + QChar(0x1f) + meter + QChar(0x1f) + item;
  };
  std::vector<附加费键> keys;
  std::vector<int> count;  // readings of each key
  QHash<QString, size_t> index;
  QStringList contracts;
  QSet<QString> seen;
  for (const 附加费键& r : readings) {
    const QString k = keyOf(r.contract, r.meter, r.item);
    const auto at = index.constFind(k);
    if (at != index.constEnd()) {
      keys[*at].rate = r.rate;
      keys[*at].amount = r.amount;
      keys[*at].surcharge = r.surcharge;
      ++count[*at];
      continue;
    }
    if (!seen.contains(r.contract)) {
      seen.insert(r.contract);
      contracts << r.contract;
    }
    index.insert(k, keys.size());
    keys.push_back(r);
    count.push_back(1);
  }
  std::vector<Money> billed(keys.size()), closed(keys.size());
  std::vector<qint64> openRow(keys.size(), 0);
  // Each group's figure on its surcharge; groups of other meters or items,
  // and groups keyed by a missing value (which no surcharge names), are
  // passed over.
  const auto read = [&](const QString& sql, const QVariantList& p, auto&& take) {
    Query q = db.query(sql, p);
    while (q.next()) {
      if (q.isNull("合同编号") || q.isNull("表具编号") || q.isNull("项目")) continue;
      const auto at = index.constFind(keyOf(q.text("合同编号"), q.text("表具编号"), q.text("项目")));
      if (at != index.constEnd()) take(*at, q);
    }
  };
  const QString open = billing::单户应收未收条件(db.dialect());
  for (qsizetype from = 0; from < contracts.size(); from += qsizetype(kSlice)) {
    const QStringList chunk = contracts.mid(from, qsizetype(kSlice));
    QVariantList p;
    for (const QString& c : chunk) p << c;
    p << month;
    const QString in = "合同编号 IN (" + marks(size_t(chunk.size())) + ")";
    read("SELECT 合同编号, 表具编号, 附加收费项目 AS 项目, SUM(附加金额) AS 金额 FROM 单元抄表信息 WHERE " + in +
             " AND 年月 = ? AND 单据生成 = 1 GROUP BY 合同编号, 表具编号, 附加收费项目",
         p, [&](size_t k, const Query& q) { billed[k] = q.money("金额"); });
    read("SELECT 合同编号, 表具编号, ZJ_LX AS 项目, SUM(ZJ_Je) AS 金额 FROM WYZJ WHERE " + in + " AND ZJ_CNY = ? AND NOT " +
             open + " GROUP BY 合同编号, 表具编号, ZJ_LX",
         p, [&](size_t k, const Query& q) { closed[k] = q.money("金额"); });
    read("SELECT 合同编号, 表具编号, ZJ_LX AS 项目, MIN(ZJ_ID) AS 行 FROM WYZJ WHERE " + in + " AND ZJ_CNY = ? AND " +
             open + " GROUP BY 合同编号, 表具编号, ZJ_LX",
         p, [&](size_t k, const Query& q) { openRow[k] = q.integer("行"); });
  }
  std::vector<QVariantList> added;
  for (size_t k = 0; k < keys.size(); ++k) {
    const 附加费键& s = keys[k];
    const Money due = billed[k] - closed[k];
    const QString words = 金额大写Var(due.toString2());
    // An amount that spells nothing is spelt as the word NULL.
    const QVariant dx = words.isEmpty() ? QVariant(QStringLiteral("NULL")) : QVariant(words);
    const bool starts = !openRow[k] && count[k] == 1;
    const QString note = "[附加费金额：" +
                         (starts ? exactProduct(Money::parseOrZero(s.rate), s.amount).toPlainString() : s.surcharge) +
                         "]";
    const QString last = 单元格值(s.surcharge).toPlainString();
    if (openRow[k]) {
      db.exec("UPDATE WYZJ SET ZJ_Je = ?, 附加费 = ?, 附加费率 = ?, 费用说明 = ?, ZJ_DX = ? WHERE ZJ_ID = ? AND " + open,
              {due.toPlainString(), last, nullOr(s.rate), note, dx, openRow[k]});
    } else if (due > Money()) {
      added.push_back({s.contract, s.meter, s.item, month, month, note, nullOr(s.rate), last, due.toPlainString(), dx});
    }
  }
  insertRows(db, "WYZJ", {"合同编号", "表具编号", "ZJ_LX", "ZJ_CNY", "ZJ_NY", "费用说明", "附加费率", "附加费", "ZJ_Je", "ZJ_DX"},
             added);
}

// "ID IN (?, ?, …)" over a slice of keys.
QString inList(size_t n) { return "ID IN (" + marks(n) + ")"; }

}  // namespace

QString 生成单据进度文本(int 行号, int 行数) {
  // Ten-thousandths of a percent, cut: "#0.00" then rounds them exactly.
  const qint64 share = 行数 > 0 ? qint64(行号) * 1000000 / 行数 : 0;
  return QStringLiteral("正在生成单据...完成") + Money::fromRaw(share).toString2() + "%";
}

生成结果 生成抄表应收(const Database& db, const 抄表选择& s, const std::vector<分表行>& rows, const 生成进度& 进度) {
  生成结果 res;
  if (月份已封帐(db, s.管理处, s.月份)) {
    res.封帐 = true;
    res.消息 = s.月份 + "已经封帐,不能再生成该月份的单据！";
    return res;
  }
  // The grid must show what is stored: a reading without a key, or a saved
  // reading changed since, stops the run before anything is written.
  QHash<qint64, int> stored;  // key → index in `found`
  struct Stored {
    Money now, use, price, subsidy, amount;
    bool billed = false;
  };
  std::vector<Stored> found;
  {
    Query q = db.query(
        "SELECT ID, 本月抄见数, 耗量, 单价, 固定补贴金额, 应收, 单据生成 FROM 单元抄表信息 WHERE 管理处 = ? AND 年月 = ? "
        "AND 表具种类 = ? AND 设置ID IS NOT NULL",
        {s.管理处, s.月份, s.种类});
    while (q.next()) {
      stored.insert(q.integer("ID"), int(found.size()));
      found.push_back({q.money("本月抄见数"), q.money("耗量"), q.money("单价"), q.money("固定补贴金额"), q.money("应收"),
                       q.boolean("单据生成")});
    }
  }
  std::vector<int> unsaved;
  std::vector<qint64> keys;
  std::vector<int> dealt;  // the rows the run goes through, for its progress
  auto same = [](const QString& cell, const Money& v, int d) { return 单元格值(cell).rounded(d) == v.rounded(d); };
  for (size_t i = 0; i < rows.size(); ++i) {
    const 分表行& r = rows[i];
    const QString key = r[C::读数ID].trimmed();
    if (key.isEmpty()) {
      if (!单元格值(r[C::本月]).isZero()) unsaved.push_back(int(i) + 1);
      continue;
    }
    if (r[C::应收生成].isEmpty() || r[C::应收生成] == "否") dealt.push_back(int(i) + 1);
    const auto at = stored.constFind(key.toLongLong());
    if (at == stored.constEnd()) {
      unsaved.push_back(int(i) + 1);
      continue;
    }
    const Stored& v = found[size_t(*at)];
    if (v.billed || r[C::应收生成] == "是") continue;
    if (!same(r[C::本月], v.now, 2) || !same(r[C::耗量], v.use, 2) || !same(r[C::单价], v.price, 4) ||
        !same(r[C::固定补额], v.subsidy, 2) || !same(r[C::应收金额], v.amount, 2)) {
      unsaved.push_back(int(i) + 1);
      continue;
    }
    if (!v.amount.isZero()) keys.push_back(key.toLongLong());
  }
  if (!unsaved.empty()) {
    res.未保存 = true;
    res.行 = unsaved;
    res.行号 = unsaved.front();
    res.消息 = "当前抄表数据存在未保存的状态，请先保存数据！";
    return res;
  }

  QHash<qint64, int> gridRow;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i][C::读数ID].trimmed().isEmpty()) gridRow.insert(rows[i][C::读数ID].trimmed().toLongLong(), int(i) + 1);

  inTransaction(db, [&] {
    res.新应收.clear();
    res.已生成行.clear();
    // The closing is read again inside the transaction that writes.
    if (月份已封帐(db, s.管理处, s.月份)) {
      res.封帐 = true;
      return;
    }
    // Claim the readings: a reading another workstation has billed (or is
    // billing) meanwhile is not taken; the claimed ones carry 单据ID -1
    // until their receivable row exists.
    for (size_t from = 0; from < keys.size(); from += kSlice) {
      const size_t n = std::min(kSlice, keys.size() - from);
      QVariantList p;
      for (size_t k = 0; k < n; ++k) p << keys[from + k];
      db.exec("UPDATE 单元抄表信息 SET 单据生成 = 1, 单据ID = -1 WHERE (单据生成 IS NULL OR 单据生成 = 0) AND " + inList(n),
              p);
    }
    struct Claimed {
      qint64 id = 0;
      int row = 0;
      QVariantList values;
      Money amount, surcharge;
      QString contract, meter, item, rate;
    };
    std::vector<Claimed> claimed;
    Query q = db.query(
        "SELECT ID, 合同编号, 表具编号, 收费项目, 上月抄见数, 本月抄见数, 抄表日期, 耗量, 倍率, 单价, 固定补贴金额, 应收, "
        "附加费率, 附加金额, 附加收费项目 FROM 单元抄表信息 WHERE 单据ID = -1 AND 管理处 = ? AND 年月 = ? AND 表具种类 = ?",
        {s.管理处, s.月份, s.种类});
    const int cID = 列号(q, "ID"), c合同编号 = 列号(q, "合同编号"), c表具编号 = 列号(q, "表具编号"),
              c收费项目 = 列号(q, "收费项目"), c上月抄见数 = 列号(q, "上月抄见数"), c本月抄见数 = 列号(q, "本月抄见数"),
              c抄表日期 = 列号(q, "抄表日期"), c耗量 = 列号(q, "耗量"), c倍率 = 列号(q, "倍率"), c单价 = 列号(q, "单价"),
              c固定补贴金额 = 列号(q, "固定补贴金额"), c应收 = 列号(q, "应收"), c附加费率 = 列号(q, "附加费率"),
              c附加金额 = 列号(q, "附加金额"), c附加收费项目 = 列号(q, "附加收费项目");
    while (q.next()) {
      Claimed c;
      c.id = dbvalue::integer(q.value(cID));
      c.row = gridRow.value(c.id);
      // A multiplier the grid shows empty (none, or 0) is not written.
      const bool noRate = c.row > 0 && rows[size_t(c.row - 1)][C::倍率].trimmed().isEmpty();
      // Nor a previous reading the grid shows empty (0).
      const bool noPrevious = c.row > 0 && rows[size_t(c.row - 1)][C::上月].trimmed().isEmpty();
      c.amount = Money::fromVariant(q.value(c应收));
      const Money subsidy = Money::fromVariant(q.value(c固定补贴金额));
      const QString words = 金额大写Var(c.amount.toString2());
      c.contract = q.text(c合同编号);
      c.meter = q.text(c表具编号);
      c.values = {c.contract,
                  c.meter,
                  q.text(c收费项目),
                  noPrevious ? QVariant() : moneyOrNull(q.value(c上月抄见数)),
                  moneyOrNull(q.value(c本月抄见数)),
                  q.value(c抄表日期),
                  Money::fromVariant(q.value(c耗量)).toPlainString(),
                  noRate ? QVariant() : moneyOrNull(q.value(c倍率)),
                  Money::fromVariant(q.value(c单价)).toPlainString(),
                  s.月份,
                  s.月份,
                  s.种类,
                  c.amount.toPlainString(),
                  subsidy.isZero() ? nullText() : QVariant("[固定补贴金额：" + subsidy.toString(1) + "]"),
                  subsidy.isZero() ? QVariant() : QVariant::fromValue(subsidy),
                  words.isEmpty() ? nullText() : QVariant(words)};
      c.surcharge = Money::fromVariant(q.value(c附加金额));
      c.item = q.text(c附加收费项目);
      c.rate = q.text(c附加费率);
      claimed.push_back(std::move(c));
    }
    std::sort(claimed.begin(), claimed.end(), [](const Claimed& a, const Claimed& b) { return a.row < b.row; });
    // The receivable rows by multi-row inserts, each key matched to its
    // reading by what the row holds of it; then each reading is pointed at
    // its row, a slice of readings a statement.
    static const QStringList columns = {"合同编号", "表具编号", "ZJ_LX", "上次抄见数", "本次抄见数", "抄表日期",
                                        "实耗数", "倍率", "单价", "ZJ_CNY", "ZJ_NY", "表具种类", "ZJ_Je",
                                        "费用说明", "固定补贴金额", "ZJ_DX"};
    std::vector<QVariantList> values;
    values.reserve(claimed.size());
    for (const Claimed& c : claimed) values.push_back(c.values);
    const std::vector<qint64> keys =
        insertRowsReturningKeys(db, "WYZJ", columns, values, "ZJ_ID", {0, 1, 2, 5, 9, 11, 13, 15}, {3, 4, 6, 7, 8, 12, 14});
    std::vector<std::pair<qint64, qint64>> stamps;
    stamps.reserve(claimed.size());
    for (size_t i = 0; i < claimed.size(); ++i) stamps.emplace_back(claimed[i].id, keys[i]);
    updateKeyedValues(db, "单元抄表信息", "ID", "单据ID", stamps);
    std::vector<附加费键> surcharges;
    for (size_t i = 0; i < claimed.size(); ++i) {
      const Claimed& c = claimed[i];
      res.新应收.push_back(keys[i]);
      res.已生成行.push_back(c.row);
      if (!c.surcharge.isZero() && !c.item.isEmpty())
        // A surcharge row that is there already tells the reading's
        // surcharge as the grid shows it.
        surcharges.push_back({c.contract, c.meter, c.item, c.rate, c.amount,
                              c.row > 0 ? rows[size_t(c.row - 1)][C::附加费] : c.surcharge.toPlainString()});
    }
    settleSurcharges(db, s.月份, surcharges);
  });
  if (res.封帐) {
    res.新应收.clear();
    res.已生成行.clear();
    res.消息 = s.月份 + "已经封帐,不能再生成该月份的单据！";
    return res;
  }
  res.写入 = int(res.新应收.size());
  res.成功 = true;
  if (进度)
    for (int row : dealt) 进度(row);
  return res;
}

}  // namespace energy
