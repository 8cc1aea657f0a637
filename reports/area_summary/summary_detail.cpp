#include "reports/area_summary/summary_detail.h"

#include <QFontMetrics>
#include <array>

#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::area_summary {

namespace {

struct 读出行 {
  应收值 值;
  明细行 行;
  bool 无计费月 = false;  // ZJ_CNY is NULL
};

// A date as it is stored: its time of day only when it has one.
QString 日期文本(const Query& q, const QString& field) {
  const QDateTime dt = q.dateTime(field);
  if (!dt.isValid()) {
    const QDate d = q.date(field);
    return d.isValid() ? d.toString("yyyy-MM-dd") : QString();
  }
  return dt.toString(dt.time() == QTime(0, 0) ? "yyyy-MM-dd" : "yyyy-MM-dd hh:mm:ss");
}

QString 日期月(const Query& q, const QString& field) {
  const QDate d = q.date(field);
  return d.isValid() ? d.toString("yyyyMM") : QString();
}

std::vector<读出行> 读取项目应收(const Database& db, const QString& office, const QStringList& items, bool 按年月) {
  const Dialect& d = db.dialect();
  QStringList codes = items;
  codes.removeDuplicates();
  const 绑定条件 item = 文本列表条件("s.DH", codes);
  const QString sql =
      "SELECT w.ZJ_CNY AS ZJ_CNY, w.ZJ_JE AS ZJ_JE, w.ZJ_SKRQ AS ZJ_SKRQ, w.ZJ_JZRQ AS ZJ_JZRQ, "
      "w.ZJ_TZRQ AS ZJ_TZRQ, w.ZJ_TKRQ AS ZJ_TKRQ, w.ZJ_BDRQ AS ZJ_BDRQ, s.XM AS XM, c.座落 AS 座落, "
      "c.对方单位 AS 对方单位, a.建筑面积 AS 建筑面积 FROM WYZJ w "
      "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
      "INNER JOIN (SELECT cu.合同ID AS 合同ID, SUM(su.建筑面积) AS 建筑面积 FROM 合同单元信息 cu "
      "INNER JOIN 室表 su ON su.S_ID = cu.单元ID GROUP BY cu.合同ID) a ON a.合同ID = c.ID "
      "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
      "INNER JOIN 室表 u ON u.S_ID = f.单元ID "
      "INNER JOIN 楼表 l ON l.L_ID = u.L_ID "
      "INNER JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
      "WHERE l.管理处 = ? AND " + item.sql +
      " ORDER BY l.管理处, l.路, " + d.length("l.弄") + ", l.弄, " + d.length("l.支弄") + ", l.支弄, " +
      d.length("l.号") + ", l.号, " + d.length("u.室") + ", u.室, u.S_ID, " +
      (按年月 ? "w.ZJ_CNY, w.ZJ_LX" : "w.ZJ_LX, w.ZJ_CNY") + ", w.ZJ_ID";
  Query q = db.query(sql, QVariantList{office} + item.params);
  std::vector<读出行> rows;
  while (q.next()) {
    读出行 r;
    r.值.CNY = q.text("ZJ_CNY");
    r.无计费月 = q.isNull("ZJ_CNY");
    r.值.ZJ_Je = q.money("ZJ_JE");
    r.值.收款月 = 日期月(q, "ZJ_SKRQ");
    r.值.结账月 = 日期月(q, "ZJ_JZRQ");
    r.值.调整月 = 日期月(q, "ZJ_TZRQ");
    r.值.退款月 = 日期月(q, "ZJ_TKRQ");
    r.值.补打月 = 日期月(q, "ZJ_BDRQ");
    r.行.座落 = q.text("座落");
    r.行.对方单位 = q.text("对方单位");
    r.行.建筑面积 = q.isNull("建筑面积") ? QString() : q.money("建筑面积").toString2();
    r.行.CNY = r.值.CNY;
    r.行.XM = q.text("XM");
    r.行.收款日期 = 日期文本(q, "ZJ_SKRQ");
    r.行.结账日期 = 日期文本(q, "ZJ_JZRQ");
    r.行.调整日期 = 日期文本(q, "ZJ_TZRQ");
    r.行.补打日期 = 日期文本(q, "ZJ_BDRQ");
    r.行.退款日期 = 日期文本(q, "ZJ_TKRQ");
    rows.push_back(std::move(r));
  }
  return rows;
}

bool 介于(const QString& month, const QString& from, const QString& to) { return from <= month && month <= to; }
// A month compared with a date's month: a row without the date fails.
bool 有月(const QString& month) { return !month.isEmpty(); }

// The rows a cell's list takes: the billing month and the paid month (and in
// the contract position summary the refund month), whatever the column's
// calculator makes of the other dates. A row without billing month fails
// every test of it, as a NULL does in the statement.
bool 期间条件(报表 k, int col, const 应收值& v, const 统计月份& m, bool 无计费月) {
  const QString& c = v.CNY;
  const QString& p = v.收款月;
  const bool paidBy = 有月(p) && p <= m.S;
  if (无计费月 && col >= 首金额列(k) && col <= 末金额列(k)) {
    // Only the columns told by the paid (or refund) month alone take it.
    const bool 仅按日期 = k == 报表::综合月明细 ? col == 21 || col == 22 : col == 6 || col == 10;
    if (!仅按日期) return false;
  }
  if (k == 报表::综合月明细) {
    if (col >= 5 && col <= 16) return c == m.月份(col - 4) && paidBy;
    switch (col) {
      case 2: return c <= m.P12 && 有月(p) && p <= m.P12;
      case 3: return c > m.S && 有月(p) && p <= m.P12;
      case 4: return c < m.Y01 && !paidBy;
      case 17: return 介于(c, m.Y01, m.S) && paidBy;
      case 18: return m.S < c && c <= m.Y12 && paidBy;
      case 19: return c >= m.N01 && paidBy;
      case 20: return 介于(c, m.Y01, m.Y12) && !paidBy;
      case 21: return paidBy;
      case 22: return 有月(p) && p == m.S;
      default: return true;
    }
  }
  const QString& r = v.退款月;
  switch (col) {
    case 2: return c <= m.P12;
    case 3: return c <= m.P12 && paidBy;
    case 4: return c <= m.P12 && !paidBy;
    case 5: return 介于(c, m.Y01, m.Y12) && 有月(p) && p < m.Y01;
    case 6: return 有月(p) && 介于(p, m.Y01, m.S);
    case 7: return c < m.Y01 && 有月(p) && 介于(p, m.Y01, m.S);
    case 8: return 介于(c, m.Y01, m.S);
    case 9: return 介于(c, m.Y01, m.S) && paidBy;
    case 10: return 有月(r) && 介于(r, m.Y01, m.S);
    case 11: return 介于(c, m.Y01, m.S) && !paidBy;
    case 12: return m.S < c && c <= m.Y12 && paidBy;
    case 13: return 介于(c, m.Y01, m.Y12);
    case 14: return 介于(c, m.Y01, m.Y12) && !paidBy;
    case 15: return 介于(c, m.N01, m.N12) && paidBy;
    case 16: return c > m.N12 && paidBy;
    case 17: return 介于(c, m.N01, m.N12);
    default: return true;
  }
}

}  // namespace

QString 明细表格式() {
  return "序 |地址/车位               |建筑面积|年月   |项目              |金额     |收款日期    |结账日期    |"
         "调整日期    |补打日期    |退款日期    ";
}

明细列表 读取明细(报表 k, const Database& db, const QString& office, const QStringList& items, int col,
                  const 统计月份& m, bool 按年月) {
  明细列表 list;
  const bool cash = k == 报表::明细汇总 && col == 6;
  list.有退款部分 = cash;
  for (读出行& r : 读取项目应收(db, office, items, 按年月)) {
    r.行.金额 = r.值.ZJ_Je;
    if (cash) {
      // Payments of the year to the report month, then its refunds.
      if (期间条件(k, col, r.值, m, r.无计费月)) {
        明细行 row = r.行;
        row.退款日期.clear();
        list.主行.push_back(row);
      }
      if (有月(r.值.退款月) && 介于(r.值.退款月, m.Y01, m.S)) {
        明细行 row = r.行;
        row.收款日期.clear();
        list.退款行.push_back(row);
      }
      continue;
    }
    if (期间条件(k, col, r.值, m, r.无计费月)) list.主行.push_back(r.行);
  }
  return list;
}

namespace {

// The six totals: 金额 and the amounts of the rows carrying each date.
using 合计 = std::array<Money, 6>;

QStringList 行文本(int number, const 明细行& r) {
  return {QString::number(number), r.座落 + " " + r.对方单位, r.建筑面积, r.CNY, r.XM, r.金额.toString2(),
          r.收款日期, r.结账日期, r.调整日期, r.补打日期, r.退款日期};
}

void 加入合计(合计& t, const 明细行& r) {
  t[0] += r.金额;
  const std::array<const QString*, 5> dates{&r.收款日期, &r.结账日期, &r.调整日期, &r.补打日期, &r.退款日期};
  for (size_t i = 0; i < dates.size(); ++i)
    if (!dates[i]->isEmpty()) t[i + 1] += r.金额;
}

void 加宽(FlexGrid& g, int row) {
  const QFontMetrics fm(g.font());
  for (int c = 2; c < g.Cols(); ++c) {
    const int w = fm.horizontalAdvance(g.TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 120;
    if (w > g.ColWidth(c)) g.setColWidth(c, w);
  }
}

}  // namespace

void 填充明细网格(报表 k, FlexGrid& g, const 明细列表& list) {
  const bool monthly = k == 报表::综合月明细;
  const QColor shade = monthly ? QColor(208, 218, 250) : QColor(224, 224, 224);
  // The previous list goes whole: its totals rows stop merging across
  // before the rows are cut, or a row of the new list at their place would
  // join its equal neighbouring cells.
  for (int r = 0; r < g.Rows(); ++r) g.setMergeRow(r, false);
  g.setRows(1);
  g.setMergeCol(1, monthly);
  g.setMergeCol(2, monthly);

  const auto rows = [&](const std::vector<明细行>& part) {
    合计 t{};
    for (const 明细行& r : part) {
      const int row = g.Rows();
      g.setRows(row + 1);
      g.setRowTexts(row, 行文本(row, r));
      加入合计(t, r);
      加宽(g, row);
      if (row % 2 == 0)
        for (int c = 3; c < g.Cols(); ++c) g.setCellBackColor(row, c, shade);
    }
    return t;
  };
  const auto totalsRow = [&](const 合计& t) {
    const int row = g.Rows();
    g.setRows(row + 1);
    QStringList texts{QString::number(row), "合计", "合计", "合计", "合计"};
    for (const Money& v : t) texts << v.toString2();
    g.setRowTexts(row, texts);
    // Only the receivable rows widen the columns.
    g.setMergeRow(row, true);
  };

  const 合计 main = rows(list.主行);
  totalsRow(main);
  if (monthly) return;
  const Money A = main[0];
  Money R = main[5];
  if (list.有退款部分) {
    const 合计 refunds = rows(list.退款行);
    totalsRow(refunds);
    R += refunds[5];
  }
  if (!R.isZero()) {
    const int row = g.Rows();
    g.setRows(row + 1);
    const QString balance = (A - R).toString2();
    g.setRowTexts(row, {QString::number(row), "余额", "余额", "余额", "余额", balance, balance, QString(), QString(),
                        QString(), QString()});
    g.setMergeRow(row, true);
  }
}

}  // namespace reports::area_summary
