/*
 * Ages one office's WYZJ rows against a report month M and lists the rows behind the figures. 计算账龄
 * checks the month, reads sums per charge item in one grouped query, then fills the table in a
 * fixed order: queried lines, overdue subtotal, current-month corrections, total, since later
 * steps read earlier ones. 账龄行文本 turns a finished line into grid texts. 读取账龄明细 and 支付月明细 run their
 * own queries, built on the same month arithmetic. Values are bound to ? marks, so parameters must
 * be appended in the order their marks appear in the SQL text.
 */
#include "reports/receivable_analysis/receivable_aging.h"

#include <QDate>
#include <stdexcept>
#include <utility>

#include "toolkit/db/database.h"

namespace reports::receivable_analysis {

// Counts months from year 0, so a year end needs no special case: 202403 moved back 6 gives 2024 *
// 12 + 2 - 6 = 24284, which is year 2023 with remainder 8, so 202309. With k = 0 a valid month
// comes back unchanged, which 检查条件 uses as its validity test.
QString 前移月份(const QString& 年月, int k) {
  if (年月.size() != 6) return {};
  for (QChar ch : 年月)
    if (ch < '0' || ch > '9') return {};
  const int year = 年月.left(4).toInt(), month = 年月.mid(4).toInt();
  if (month < 1 || month > 12) return {};
  const int index = year * 12 + (month - 1) - k;
  if (index < 0) return {};
  return QString("%1%2").arg(index / 12, 4, 10, QChar('0')).arg(index % 12 + 1, 2, 10, QChar('0'));
}

// Compares calendar months alone; the year of ym plays no part. Start month 11 with period 3 tries
// 11, 2, 5, 8 and 11 again, and a period above 12 tries just the start month.
bool isCurrentMonth(int 首月, const QString& ym, int 周期) {
  if (周期 == 0) throw std::domain_error("Division by zero");
  if (周期 < 0 || ym.size() != 6) return false;
  for (int k = 0; k * 周期 <= 12; ++k) {
    int m = 首月 + k * 周期;
    // One subtraction is enough for a 首月 of 1 to 12, because the offset is at most 12.
    if (m > 12) m -= 12;
    if (ym == ym.left(4) + QString("%1").arg(m, 2, 10, QChar('0'))) return true;
  }
  return false;
}

QString 项目标题(const QString& 名称) { return 名称.contains(' ') ? 名称.section(' ', 1) : 名称; }

QString 格式两位(Money v) { return v.toString2(); }

// 0.50 becomes .50, -0.50 becomes -.50 and 0.00 becomes .00; 12.30 stays as it is.
QString 格式无整数位(Money v) {
  QString t = v.toString2();
  if (t.startsWith("0.")) return t.mid(1);
  if (t.startsWith("-0.")) return "-" + t.mid(2);
  return t;
}

QString 格式前空两位(Money v) { return " " + v.toString2(); }

// The factor 100 brings hundredths of a percent to the raw scale of Money: 9550 becomes raw 955000
// and prints as 95.50%.
QString 格式百分比(qint64 万分) { return Money::fromRaw(万分 * 100).toString2() + "%"; }

namespace {

Money 两位(Money v) { return v.rounded(2); }

// The due-month condition of an overdue line, with its parameters.
struct 月份条件 {
  QString sql;
  QVariantList params;
};

// The column is a parameter because the same month ranges serve the due month ZJ_NY and, in
// 读取账龄明细, the paid month. The params must match the ? marks in number and order. The subtotal and
// total lines get an empty condition, so callers must not join it into a WHERE clause.
月份条件 逾期月份(int 行号, const QString& M, const QString& column) {
  switch (行号) {
    case 逾期6月以上: return {column + " <= ?", {前移月份(M, 7)}};
    case 逾期4到6月: return {"(" + column + " >= ? AND " + column + " <= ?)", {前移月份(M, 6), 前移月份(M, 4)}};
    case 逾期3月: return {column + " = ?", {前移月份(M, 3)}};
    case 逾期2月: return {column + " = ?", {前移月份(M, 2)}};
    case 逾期1月: return {column + " = ?", {前移月份(M, 1)}};
    case 正常小计: return {column + " = ?", {M}};
    default: return {};
  }
}

QString 占位(int n) {
  QStringList marks;
  for (int i = 0; i < n; ++i) marks << "?";
  return marks.join(", ");
}

void 检查条件(const 账龄条件& c) {
  if (前移月份(c.年月, 0).isEmpty()) throw std::invalid_argument("统计年月无效");
  // Seven months is the furthest any condition reaches back, so once this passes, none of the
  // shifted months bound later can be empty.
  if (前移月份(c.年月, 7).isEmpty()) throw std::invalid_argument("统计年月无效");
}

}  // namespace

账龄表 计算账龄(const Database& db, const 账龄条件& c) {
  检查条件(c);
  const int n = int(c.项目代号.size());
  账龄表 t;
  // Sized before the early return, so each line has one cell per item whatever the queries find.
  // With no items, every cell stays empty, the total line's included.
  for (账龄行& r : t.行) r.项目实收.assign(n, std::nullopt);
  if (n == 0) return t;
  const QString M = c.年月;
  const QString PM = db.dialect().month6("W.ZJ_SKRQ");
  // Open at the start of M means unpaid, or paid in M or later. Rows paid before M are thereby
  // left out of the overdue receivable.
  const QString open = "(W.ZJ_SKRQ IS NULL OR " + PM + " >= ?)";

  // One pass over the office's rows due up to M, grouped by item: the
  // receivable and the collection of every overdue line, the current month
  // and its advance payments by how early they came.
  QStringList sums;
  QVariantList params;
  // Appends a column and its parameters together, which keeps the marks of the SELECT list in step
  // with the values. The WHERE parameters may be added only after the last call.
  auto sum = [&](const QString& alias, const QString& condition, const QVariantList& p) {
    sums << "SUM(CASE WHEN " + condition + " THEN W.ZJ_JE ELSE 0 END) AS " + alias;
    params += p;
  };
  for (int line = 逾期6月以上; line <= 逾期1月; ++line) {
    const 月份条件 due = 逾期月份(line, M, "W.ZJ_NY");
    sum(QString("ys%1").arg(line), due.sql + " AND " + open, due.params + QVariantList{M});
    sum(QString("ss%1").arg(line), due.sql + " AND " + PM + " = ?", due.params + QVariantList{M});
  }
  // The current month has no open condition: rows due in M and paid early still count as
  // receivable, and their payments are taken off the balance further down.
  sum("ys6", "W.ZJ_NY = ?", {M});
  sum("ss6", "W.ZJ_NY = ? AND " + PM + " = ?", {M, M});
  // Advance payments of the current month, by the overdue line they show on.
  sum("yf4", "W.ZJ_NY = ? AND " + PM + " = ?", {M, 前移月份(M, 1)});
  sum("yf3", "W.ZJ_NY = ? AND " + PM + " = ?", {M, 前移月份(M, 2)});
  sum("yf2", "W.ZJ_NY = ? AND " + PM + " = ?", {M, 前移月份(M, 3)});
  sum("yf1", "W.ZJ_NY = ? AND " + PM + " >= ? AND " + PM + " <= ?", {M, 前移月份(M, 6), 前移月份(M, 4)});
  sum("yf0", "W.ZJ_NY = ? AND " + PM + " <= ?", {M, 前移月份(M, 7)});

  const QString sql = "SELECT W.ZJ_LX, " + sums.join(", ") +
                      " FROM WYZJ W INNER JOIN 合同信息 H ON W.合同编号 = H.合同编号"
                      " WHERE H.区域代号 = ? AND W.ZJ_NY <= ? AND W.ZJ_LX IN (" + 占位(n) + ")"
                      " GROUP BY W.ZJ_LX";
  params << c.管理处 << M;
  for (const QString& code : c.项目代号) params << code;

  // Exact sums per item and line.
  std::vector<std::array<Money, 7>> 应收(n), 实收(n);
  // Indexed by line, but holding payments for rows due in M: what was paid in M-1 sits at 4
  // (逾期1月), and what was paid in M-7 or earlier at 0.
  std::array<Money, 5> 预收{};
  Query q = db.query(sql, params);
  while (q.next()) {
    const QString code = q.text("ZJ_LX");
    for (int i = 0; i < n; ++i) {
      if (c.项目代号[i] != code) continue;
      // These are the lines with sums of their own; 5 and 7 are the subtotal and the total,
      // computed later from the others.
      for (int line : {0, 1, 2, 3, 4, 6}) {
        应收[i][line] += q.money(QString("ys%1").arg(line));
        实收[i][line] += q.money(QString("ss%1").arg(line));
      }
      for (int line = 0; line < 5; ++line) 预收[line] += q.money(QString("yf%1").arg(line));
      break;  // a code ticked twice counts once
    }
  }

  // An item's column adds the collections of every ticked item named as its
  // heading, one after the other, each sum shown at two decimals; a name
  // with a blank is headed by its part after the blank, so such an item adds
  // its own collections to its column too.
  std::vector<QString> names(static_cast<size_t>(n)), headings(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    names[size_t(i)] = i < c.项目名称.size() ? c.项目名称[i] : c.项目代号[i];
    headings[size_t(i)] = 项目标题(names[size_t(i)]);
  }
  // A queried cell: empty when its exact sum is 0, else that sum as shown.
  auto cell = [](Money exact) -> 账龄格 {
    if (exact.isZero()) return std::nullopt;
    return 两位(exact);
  };
  auto value = [](const 账龄格& v) { return v.value_or(Money()); };
  // The queried lines.
  for (int line : {0, 1, 2, 3, 4, 6}) {
    账龄行& r = t.行[line];
    Money ys, ss;
    for (int i = 0; i < n; ++i) {
      ys += 应收[i][line];
      ss += 实收[i][line];
    }
    // With 水费 at 100.00 and "A 水费" at 50.00, both columns are headed 水费: the first shows 100.00,
    // the second 150.00. 合计 adds each item once and shows 150.00, so the item columns need not add
    // up to it.
    for (int col = 0; col < n; ++col) {
      账龄格 shown;
      for (int i = 0; i < n; ++i)
        if (names[size_t(i)] == headings[size_t(col)] || (i == col && names[size_t(i)] != headings[size_t(i)]))
          shown = cell(value(shown) + 实收[i][line]);
      r.项目实收[col] = shown;
    }
    r.应收 = cell(ys);
    r.合计 = cell(ss);
    r.未收 = cell(ys - ss);
    // 正常小计 gets no advance cell, so the total line's advances come from the overdue subtotal
    // alone.
    if (line < 5) r.上月预收 = cell(预收[line]);
  }
  // The subtotal of the overdue lines as shown; empty where it comes to 0.
  auto nonzero = [](Money v) -> 账龄格 {
    if (v.isZero()) return std::nullopt;
    return v;
  };
  // Adds the rounded cells, so the subtotal agrees with the lines on screen. It must be filled
  // before the current month, whose rate and balance use its advances.
  账龄行& sub = t.行[逾期小计];
  {
    Money ys, ss, yf, ws;
    std::vector<Money> items(static_cast<size_t>(n));
    for (int line = 0; line < 5; ++line) {
      const 账龄行& r = t.行[line];
      ys += value(r.应收);
      ss += value(r.合计);
      yf += value(r.上月预收);
      ws += value(r.未收);
      for (int i = 0; i < n; ++i) items[size_t(i)] += value(r.项目实收[i]);
    }
    sub.应收 = nonzero(ys);
    sub.合计 = nonzero(ss);
    sub.上月预收 = nonzero(yf);
    sub.未收 = nonzero(ws);
    for (int i = 0; i < n; ++i) sub.项目实收[i] = nonzero(items[size_t(i)]);
  }
  // The current month: what was neither collected in M nor paid in advance
  // is uncollected; the rate counts both.
  账龄行& cur = t.行[正常小计];
  // With 1000.00 receivable, 700.00 collected in M and 255.00 in advance, the rate is 955 * 10000
  // / 1000 = 9550, shown as 95.50%. The 128-bit product keeps the scaling from overflowing, and
  // the test prevents a division by zero.
  if (!value(cur.应收).isZero())
    t.回款率 = roundedDivide(__int128((value(cur.合计) + value(sub.上月预收)).raw()) * 10000, value(cur.应收).raw(),
                             Rounding::HalfAwayFromZero);
  // In the same example 1000.00 - 700.00 = 300.00 becomes 45.00. A cell that was already empty
  // stays empty.
  if (cur.未收) cur.未收 = *cur.未收 - value(sub.上月预收);
  // The total line is always shown, 0.00 included.
  账龄行& all = t.行[账款总计];
  // Comes last because it needs the balance after the advances have been taken off.
  all.应收 = value(sub.应收) + value(cur.应收);
  all.合计 = value(sub.合计) + value(cur.合计);
  all.上月预收 = value(sub.上月预收) + value(cur.上月预收);
  all.未收 = value(sub.未收) + value(cur.未收);
  for (int i = 0; i < n; ++i) all.项目实收[i] = value(sub.项目实收[i]) + value(cur.项目实收[i]);
  return t;
}

// Each branch must yield n + 5 cells in the same column order, so a column without a figure gets
// an empty text instead of being left out.
QStringList 账龄行文本(const 账龄表& t, int line) {
  const 账龄行& r = t.行[line];
  auto shown = [](const 账龄格& v, QString (*f)(Money)) { return v ? f(*v) : QString(); };
  QStringList cells;
  if (line == 逾期小计 || line == 账款总计) {
    cells << shown(r.应收, 格式前空两位);
    for (const 账龄格& v : r.项目实收) cells << shown(v, 格式前空两位);
    cells << shown(r.合计, 格式前空两位) << shown(r.上月预收, 格式前空两位) << shown(r.未收, 格式前空两位) << QString();
    return cells;
  }
  cells << shown(r.应收, 格式两位);
  for (const 账龄格& v : r.项目实收) cells << shown(v, 格式两位);
  cells << shown(r.合计, 格式两位);
  if (line == 正常小计) {
    // Empty when nothing is left before the advance payments; otherwise the
    // balance after them, 0.00 included.
    cells << QString() << shown(r.未收, 格式两位) << (t.回款率 ? 格式百分比(*t.回款率) : QString());
    return cells;
  }
  cells << shown(r.上月预收, 格式无整数位) << shown(r.未收, 格式无整数位) << QString();
  return cells;
}

std::vector<明细行> 读取账龄明细(const Database& db, const 账龄条件& c, int line, 明细列 kind, const QString& 标题,
                                 const QString& 本项目代号) {
  std::vector<明细行> rows;
  检查条件(c);
  // Computed lines have no due-month condition, so they are turned away before any SQL is built.
  if (line == 逾期小计 || line == 账款总计 || line < 0 || line >= 账龄行数) return rows;
  const QString M = c.年月;
  const QString PM = db.dialect().month6("W.ZJ_SKRQ");
  QStringList where{"H.区域代号 = ?"};
  QVariantList params{c.管理处};
  // An empty item list becomes a condition that is never true, since IN () is not valid standard
  // SQL. Called at the point where its marks belong, so that params stay in order.
  auto items = [&] {
    if (c.项目代号.isEmpty()) {
      where << "1 = 0";
      return;
    }
    where << "W.ZJ_LX IN (" + 占位(int(c.项目代号.size())) + ")";
    for (const QString& code : c.项目代号) params << code;
  };
  QString order = "S.DH, W.ZJ_CNY";
  // The ticked items are not applied here, and the line selects by paid month, while the other
  // kinds select by due month.
  if (kind == 明细列::上月预收) {
    // The rows due in M of every item, paid as early as the line says;
    // 正常小计 has no paid-month condition.
    where << "W.ZJ_NY = ?";
    params << M;
    switch (line) {
      case 逾期1月: where << PM + " = ?"; params << 前移月份(M, 1); break;
      case 逾期2月: where << PM + " = ?"; params << 前移月份(M, 2); break;
      case 逾期3月: where << PM + " = ?"; params << 前移月份(M, 3); break;
      case 正常小计: break;
      default: {
        const 月份条件 paid = 逾期月份(line, M, PM);
        where << paid.sql;
        params += paid.params;
        break;
      }
    }
    order = "H.合同编号, W.ZJ_LX, W.ZJ_CNY";
  } else {
    const 月份条件 due = 逾期月份(line, M, "W.ZJ_NY");
    where << due.sql;
    params += due.params;
    switch (kind) {
      case 明细列::应收:
        items();
        where << "(W.ZJ_SKRQ IS NULL OR " + PM + " >= ?)";
        params << M;
        break;
      case 明细列::项目实收:
        // Without an own code the heading alone selects the rows. With one, the item's rows are
        // added by code, because its full name differs from the heading.
        if (本项目代号.isEmpty()) {
          where << "S.XM = ?";
          params << 标题;
        } else {
          where << "(S.XM = ? OR W.ZJ_LX = ?)";
          params << 标题 << 本项目代号;
        }
        where << PM + " = ?";
        params << M;
        break;
      case 明细列::合计:
        items();
        where << PM + " = ?";
        params << M;
        break;
      case 明细列::未收:
        // Strictly later than M, unlike 应收: a row paid in M was open at the start of the month but
        // is no longer uncollected.
        items();
        where << "(W.ZJ_SKRQ IS NULL OR " + PM + " > ?)";
        params << M;
        order = "H.合同编号, S.DH, W.ZJ_CNY";
        break;
      case 明细列::上月预收: break;
    }
  }
  const QString sql =
      "SELECT H.合同编号, H.对方单位, H.座落, S.XM, W.ZJ_NY, W.ZJ_CNY, W.ZJ_JE, W.ZJ_SKRQ"
      " FROM (WYZJ W INNER JOIN 合同信息 H ON W.合同编号 = H.合同编号)"
      " INNER JOIN SetupSFXM S ON W.ZJ_LX = S.DH WHERE " + where.join(" AND ") + " ORDER BY " + order;
  Query q = db.query(sql, params);
  while (q.next()) {
    明细行 r;
    r.合同编号 = q.text("合同编号");
    r.对方单位 = q.text("对方单位");
    r.座落 = q.text("座落");
    r.项目名称 = q.text("XM");
    r.应收年月 = q.text("ZJ_NY");
    r.收费年月 = q.text("ZJ_CNY");
    // A missing amount stays none, distinct from an amount of 0.
    if (!q.isNull("ZJ_JE")) r.金额 = q.money("ZJ_JE");
    if (!q.isNull("ZJ_SKRQ")) r.收款日期 = q.dateTime("ZJ_SKRQ");
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<支付月记录> 支付月明细(const Database& db, const QString& office, const QStringList& items,
                                const QDate& date, int line, int passes) {
  std::vector<支付月记录> out;
  if (items.isEmpty() || !date.isValid()) return out;
  const QString M = date.toString("yyyyMM");
  const Dialect& d = db.dialect();
  const QString PM = d.month6("ZJ_SKRQ");
  QVariantList termParams{office};
  QStringList marks;
  for (const QString& code : items) {
    marks << "?";
    termParams << code;
  }
  // M is bound twice: the term must have begun by M and must not have ended before it.
  termParams << M << M;
  // The paid-month condition of the current line.
  QString paidSql;
  QVariantList paidParams;
  switch (line) {
    case 逾期1月: paidSql = " AND " + PM + " = ?"; paidParams << 前移月份(M, 1); break;
    case 逾期2月: paidSql = " AND " + PM + " = ?"; paidParams << 前移月份(M, 2); break;
    case 逾期3月: paidSql = " AND " + PM + " = ?"; paidParams << 前移月份(M, 3); break;
    case 逾期4到6月:
      paidSql = " AND " + PM + " >= ? AND " + PM + " <= ?";
      paidParams << 前移月份(M, 6) << 前移月份(M, 4);
      break;
    case 逾期6月以上: paidSql = " AND " + PM + " <= ?"; paidParams << 前移月份(M, 7); break;
    default: break;
  }
  // Runs passes + 1 times, so 0 gives a single listing and 1 gives each row twice.
  for (int pass = 0; pass <= passes; ++pass) {
    Query t = db.query(
        "SELECT H.ID, H.合同编号, H.对方单位, H.座落, P.收费项目代号, S.XM AS 收费项目名称, P.开始日期, P.支付月份数, "
        "P.含本月 FROM (合同信息 H INNER JOIN 合同支付方式设置 P ON H.ID = P.合同ID)"
        " INNER JOIN SetupSFXM S ON P.收费项目代号 = S.DH"
        " WHERE H.区域代号 = ? AND P.收费项目代号 IN (" + marks.join(", ") + ") AND " + d.month6("P.开始日期") +
            " <= ? AND " + d.month6("P.结束日期") + " >= ? ORDER BY H.合同编号, P.收费项目代号, P.开始日期",
        termParams);
    while (t.next()) {
      const QDate start = t.date("开始日期");
      const int p = int(t.integer("支付月份数"));
      // Terms of no months per payment have no payment month.
      if (!start.isValid() || p == 0 || !isCurrentMonth(start.month(), M, p)) continue;
      // A missing 含本月 counts as including the payment's own month.
      const bool own = t.isNull("含本月") || t.boolean("含本月");
      QDate from = own ? date : date.addMonths(1);
      // For a report date in 202403 and p = 3 the payment covers 202403 to 202405, or 202404 to
      // 202406 when its own month is not included. Only year and month are used, so the day
      // addMonths may shorten does not matter.
      QDate to = from.addMonths(p - 1);
      if (to < from) std::swap(from, to);
      QVariantList params{t.text("合同编号"), t.text("收费项目代号"), from.toString("yyyyMM"), to.toString("yyyyMM")};
      params += paidParams;
      Query w = db.query("SELECT ZJ_CNY, ZJ_JE, ZJ_SKRQ FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = ? AND ZJ_CNY >= ? AND "
                         "ZJ_CNY <= ?" + paidSql + " ORDER BY ZJ_LX, ZJ_CNY",
                         params);
      // The contract fields come from the current row of t, so t must not advance inside this
      // loop.
      while (w.next()) {
        支付月记录 r;
        r.合同ID = t.integer("ID");
        r.合同编号 = t.text("合同编号");
        r.对方单位 = t.text("对方单位");
        r.座落 = t.text("座落");
        r.开始日期 = start;
        r.支付月份数 = p;
        r.含本月 = own;
        r.项目代号 = t.text("收费项目代号");
        r.项目名称 = t.text("收费项目名称");
        r.收费年月 = w.text("ZJ_CNY");
        r.金额 = w.money("ZJ_JE");
        if (!w.isNull("ZJ_SKRQ")) r.收款日期 = w.dateTime("ZJ_SKRQ");
        out.push_back(std::move(r));
      }
    }
  }
  return out;
}

}  // namespace reports::receivable_analysis
