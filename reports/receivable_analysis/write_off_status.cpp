/*
 * Turns the charge rows of a month range into the text cells of a grid. 销帐情况 runs one grouped
 * query with two conditional sums per month and reads each contract into a 销帐行; amounts keep their
 * full precision there and are rounded only when the text functions format them. The amount row
 * and the rate row both start from 列合计, so they rest on the same sums. Heading, query and cells
 * line up only if they are given the same month range.
 */
#include "reports/receivable_analysis/write_off_status.h"

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::receivable_analysis {

namespace {

// The month is padded to two digits, as in "202603", because the query compares months as text.
QString 月份文本(const QString& year, int m) { return year + QString("%1").arg(m, 2, 10, QChar('0')); }

// The outstanding total: none when either sum is missing.
std::optional<Money> 欠收(const 销帐行& r) {
  if (!r.合计应收 || !r.合计已收) return std::nullopt;
  return *r.合计应收 - *r.合计已收;
}

// Every money column of a line from column 3 on, as the statement sums it
// (the column totals add these amounts, not the cells' two decimals; a
// missing sum adds nothing).
std::vector<Money> 金额列(const 销帐行& r) {
  std::vector<Money> v;
  for (size_t k = 0; k < r.应收.size(); ++k) {
    v.push_back(r.应收[k]);
    v.push_back(r.实收[k]);
  }
  v.push_back(r.合计应收.value_or(Money()));
  v.push_back(r.合计已收.value_or(Money()));
  v.push_back(欠收(r).value_or(Money()));
  return v;
}

std::vector<Money> 列合计(const std::vector<销帐行>& rows) {
  std::vector<Money> sums;
  for (const 销帐行& r : rows) {
    const std::vector<Money> v = 金额列(r);
    // The sums take their width from the first line, so without lines the amount and rate rows
    // hold just their three leading cells.
    if (sums.size() < v.size()) sums.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) sums[i] += v[i];
  }
  return sums;
}

}  // namespace

QStringList 时段列表(bool 按月统计, bool 含按照时段) {
  QStringList out;
  if (按月统计) {
    for (int m = 1; m <= 12; ++m) out << QString::number(m);
    return out;
  }
  // The order must match the table in 时段月份, which knows an entry only by its index.
  out = {"上半年", "下半年", "全年", "第一季度", "第二季度", "第三季度", "第四季度"};
  if (含按照时段) out << "按照时段";
  return out;
}

std::pair<QString, QString> 时段月份(int i) {
  static const char* const ranges[][2] = {{"01", "06"}, {"07", "12"}, {"01", "12"}, {"01", "03"},
                                          {"04", "06"}, {"07", "09"}, {"10", "12"}};
  if (i < 0 || i >= 7) return {"01", "01"};
  return {ranges[i][0], ranges[i][1]};
}

QString 销帐表头(int s, int e) {
  QString f = "<序   |<合同编号/座落             |<客户名称     ";
  for (int m = s; m <= e; ++m) f += "|<" + QString::number(m) + "月     |<收款 ";
  return f + "|>合计应收  |>合计已收  |>合计欠收  ";
}

std::vector<销帐行> 销帐情况(const Database& db, const 销帐条件& c) {
  std::vector<销帐行> out;
  if (c.楼.empty() || c.项目代号.isEmpty() || c.结束月 < c.起始月) return out;
  QStringList sums;
  QVariantList params;
  for (int m = c.起始月; m <= c.结束月; ++m) {
    const QString month = 月份文本(c.年, m);
    sums << QString("SUM(CASE WHEN W.ZJ_CNY = ? THEN W.ZJ_JE ELSE 0 END) AS y%1").arg(m)
         << QString("SUM(CASE WHEN W.ZJ_CNY = ? AND W.ZJ_SKRQ IS NOT NULL THEN W.ZJ_JE ELSE 0 END) AS s%1").arg(m);
    // Parameters bind by position: the month pairs of the select list first, then buildings, items
    // and the two range ends, as the placeholders stand in the SQL.
    params << month << month;
  }
  QStringList ids;
  for (qint64 id : c.楼) ids << QString::number(id);
  const 绑定条件 buildings = 编号列表条件("R.L_ID", ids);
  const 绑定条件 items = 文本列表条件("W.ZJ_LX", c.项目代号);
  params += buildings.params;
  params += items.params;
  params << 月份文本(c.年, c.起始月) << 月份文本(c.年, c.结束月);
  // Units are tested in a subquery, since joining them would count HT1's charges twice for its two
  // units.
  const QString sql =
      "SELECT H.合同编号, H.对方单位, H.座落, H.合同中止日期, " + sums.join(", ") +
      ", SUM(W.ZJ_JE) AS ys, SUM(CASE WHEN W.ZJ_SKRQ IS NOT NULL THEN W.ZJ_JE ELSE 0 END) AS ss"
      " FROM (合同信息 H INNER JOIN WYZJ W ON W.合同编号 = H.合同编号) INNER JOIN SetupSFXM S ON W.ZJ_LX = S.DH"
      " WHERE H.ID IN (SELECT U.合同ID FROM 合同单元信息 U INNER JOIN 室表 R ON U.单元ID = R.S_ID WHERE " +
      buildings.sql + ") AND " + items.sql +
      " AND W.ZJ_CNY >= ? AND W.ZJ_CNY <= ?"
      " GROUP BY H.合同编号, H.对方单位, H.座落, H.合同中止日期 ORDER BY H.合同编号";
  Query q = db.query(sql, params);
  while (q.next()) {
    销帐行 r;
    if (!q.isNull("座落")) r.合同座落 = q.text("合同编号") + "/" + q.text("座落");
    r.对方单位 = q.text("对方单位");
    // Any termination date counts, even a future one.
    r.已中止 = !q.isNull("合同中止日期") && !q.text("合同中止日期").isEmpty();
    for (int m = c.起始月; m <= c.结束月; ++m) {
      r.应收.push_back(q.money(QString("y%1").arg(m)));
      r.实收.push_back(q.money(QString("s%1").arg(m)));
    }
    if (!q.isNull("ys")) r.合计应收 = q.money("ys");
    if (!q.isNull("ss")) r.合计已收 = q.money("ss");
    out.push_back(std::move(r));
  }
  return out;
}

QStringList 销帐行文本(const 销帐行& r, int 序) {
  QStringList cells{QString::number(序), r.合同座落, r.对方单位 + (r.已中止 ? "[已中止]" : QString())};
  for (size_t k = 0; k < r.应收.size(); ++k) {
    // Rounding comes before both tests: 1.0099 due and 1.0049 collected compare as 1.01 and 1.00,
    // so no tick. A month of 50.00 and -50.00 shows "-", yet its collected 50.00 still enters the
    // column total.
    const Money due = r.应收[k].rounded(2), paid = r.实收[k].rounded(2);
    if (due.isZero()) {
      cells << "-" << "-";
    } else {
      cells << due.toString2() << (paid == due ? QString("√") : paid.toString2());
    }
  }
  auto shown = [](const std::optional<Money>& v) { return v ? v->toString2() : QString(); };
  cells << shown(r.合计应收) << shown(r.合计已收) << shown(欠收(r));
  return cells;
}

QStringList 销帐金额行文本(const std::vector<销帐行>& rows) {
  QStringList cells{QString(), "按金额统计：", QString()};
  for (const Money& v : 列合计(rows)) cells << v.toString2();
  return cells;
}

QStringList 销帐收缴率行文本(const std::vector<销帐行>& rows) {
  // The totals as the amount row shows them.
  std::vector<Money> sums = 列合计(rows);
  for (Money& v : sums) v = v.rounded(2);
  QStringList cells{QString(), "按金额统计收缴率：", QString()};
  // sums[i] is grid column i + 3: collected columns (and 合计已收) are odd i.
  for (size_t i = 0; i < sums.size(); ++i) {
    // A zero receivable leaves the rate blank, which also prevents a division by zero.
    if (i % 2 == 1 && !sums[i - 1].isZero()) {
      // Scaling by 10000 yields hundredths of a percent, in 128 bits so the product cannot
      // overflow: 450.00 of 800.00 gives 5625, shown as 56.25%.
      const qint64 hundredths = roundedDivide(__int128(sums[i].raw()) * 10000, sums[i - 1].raw(),
                                              Rounding::HalfAwayFromZero);
      cells << Money::fromRaw(hundredths * 100).toString2() + "%";
    } else {
      cells << QString();
    }
  }
  return cells;
}

}  // namespace reports::receivable_analysis
