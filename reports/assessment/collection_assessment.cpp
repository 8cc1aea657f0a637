#include "reports/assessment/collection_assessment.h"

#include <QDate>
#include <map>
#include <optional>
#include <stdexcept>

#include "reports/receivable_analysis/receivable_aging.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace reports::assessment {

namespace {

using reports::receivable_analysis::格式无整数位;

// The receivable rows of a department's contracts, each contract placed
// at its unit with the lowest id.
const QString k部门表 = QStringLiteral(
    " FROM WYZJ W INNER JOIN 合同信息 H ON H.合同编号 = W.合同编号"
    " INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) F ON F.合同ID = H.ID"
    " INNER JOIN 室表 S ON S.S_ID = F.单元ID"
    " INNER JOIN 楼表 L ON L.L_ID = S.L_ID"
    " INNER JOIN 设置管理处 G ON G.GYD_DH = L.管理处");
const QString k部门条件 = QStringLiteral(" WHERE G.对应部门代号 = ?");
const QString k部门范围 = k部门表 + k部门条件;

struct 年份 {
  int 年 = 0, 月 = 0;
  QString 年文本;
  QString 月份(int m) const { return 年文本 + QString("%1").arg(m, 2, 10, QChar('0')); }
  // The first day after the report month; none after December 9999, as no
  // date of the year 10000 can be held.
  std::optional<QDate> 截止() const {
    if (年 == 9999 && 月 == 12) return std::nullopt;
    return QDate(年, 月, 1).addMonths(1);
  }
};

年份 解析(const QString& text) {
  if (!年月合法(text)) throw std::invalid_argument("年月非法");
  年份 y;
  y.年文本 = text.left(4);
  y.年 = y.年文本.toInt();
  y.月 = text.mid(4, 2).toInt();
  return y;
}

// A summed amount as the grid shows it: its text and the value of that text.
struct 显示金额 {
  QString 文本;
  Money 值;
};

显示金额 两位无整数位(Money v) {
  const Money shown = v.rounded(2);
  return {格式无整数位(shown), shown};
}

// A sum the database returned: null is shown as "0.00".
std::optional<Money> 读取和(const Query& q, const QString& field) {
  if (q.isNull(field)) return std::nullopt;
  return q.money(field);
}

}  // namespace

bool 年月合法(const QString& text) {
  if (text.size() != 6) return false;
  for (QChar ch : text)
    if (ch < '0' || ch > '9') return false;
  const int year = text.left(4).toInt(), month = text.mid(4).toInt();
  return year >= 1 && month >= 1 && month <= 12;
}

预收矩阵 计算预收矩阵(const Database& db, const 考核条件& c) {
  const 年份 y = 解析(c.年月);
  预收矩阵 m;
  if (c.项目代号.isEmpty()) return m;
  const 绑定条件 items = 文本列表条件("W.ZJ_LX", c.项目代号);
  const QString sql = "SELECT CASE WHEN W.ZJ_SKRQ < ? THEN '' ELSE " + db.dialect().month6("W.ZJ_SKRQ") +
                      " END AS 收款年月, CASE WHEN W.ZJ_CNY > ? THEN '' ELSE W.ZJ_CNY END AS 年月, "
                      "SUM(W.ZJ_JE) AS 金额" +
                      k部门范围 + " AND " + items.sql + (y.截止() ? " AND W.ZJ_SKRQ < ?" : "") +
                      " AND W.ZJ_CNY >= ? GROUP BY 1, 2";
  QVariantList params{QDate(y.年, 1, 1), y.月份(12), c.部门代号};
  params += items.params;
  // December of the year 9999 runs to the end of its last day.
  if (const std::optional<QDate> end = y.截止()) params << *end;
  params << y.月份(1);

  // The cells read, by grid row and column; a null sum is kept as such.
  std::map<std::pair<int, int>, std::optional<Money>> cells;
  Query q = db.query(sql, params);
  while (q.next()) {
    const QString paid = q.text("收款年月"), billed = q.text("年月");
    int row = k以前年度行;
    if (!paid.isEmpty()) {
      if (paid.left(4) != y.年文本) continue;
      row = paid.mid(4, 2).toInt();
      if (row < 1 || row > y.月) continue;
    }
    int col = k以后年度列;
    if (!billed.isEmpty()) {
      if (billed.left(4) != y.年文本) continue;
      const int month = billed.mid(4, 2).toInt();
      if (month < 1 || month > 12) continue;
      // A month row holds the billing months after its own month only.
      if (row != k以前年度行 && month <= row) continue;
      col = month - 1;
    }
    cells[{row, col}] = 读取和(q, "金额");
  }

  // The filled rows: 以前年度 and every month up to the report month. Each
  // shows its 以后年度 cell ("0.00" when nothing came in) and its total, the
  // sum of its cells as shown; 以前年度 counts the billing months up to the
  // report month and 以后年度 only.
  std::array<std::array<Money, k矩阵列数>, k矩阵行数> values{};
  for (int row = 0; row <= y.月; ++row) {
    cells.try_emplace({row, k以后年度列}, std::nullopt);
    Money total;
    for (int col = 0; col <= k以后年度列; ++col) {
      const auto it = cells.find({row, col});
      if (it == cells.end()) continue;
      const 显示金额 shown = it->second ? 两位无整数位(*it->second) : 显示金额{"0.00", Money()};
      m.文本[row][col] = shown.文本;
      values[row][col] = shown.值;
      if (row != k以前年度行 || col == k以后年度列 || col < y.月) total += shown.值;
    }
    const 显示金额 t = 两位无整数位(total);
    m.文本[row][k合计列] = t.文本;
    values[row][k合计列] = t.值;
  }
  // The total row adds up the twelve month rows as shown.
  for (int col = 0; col < k矩阵列数; ++col) {
    Money sum;
    for (int row = 1; row <= 12; ++row) sum += values[row][col];
    m.文本[k合计行][col] = 两位无整数位(sum).文本;
  }
  return m;
}

std::vector<实收行> 计算项目实收(const Database& db, const 考核条件& c, const QStringList& names) {
  const 年份 y = 解析(c.年月);
  const std::optional<QDate> end = y.截止();
  const int n = int(c.项目代号.size());
  std::vector<实收行> lines(size_t(n) + 1);
  for (int i = 0; i < n; ++i) lines[size_t(i)].名称 = i < names.size() ? names[i] : c.项目代号[i];
  lines.back().名称 = "合计";
  if (n == 0) return lines;
  // The window runs up to the first day of the next year, which cannot be
  // held after 9999.
  if (!end) throw std::out_of_range("日期超出范围");

  // Billing periods: 1 before the year, 2 from January to the report month,
  // 3 after it to December, 4 after the year; the sums per item name.
  const 绑定条件 items = 文本列表条件("W.ZJ_LX", c.项目代号);
  const QString sql =
      "SELECT X.XM, CASE WHEN W.ZJ_CNY < ? THEN 1 WHEN W.ZJ_CNY <= ? THEN 2 WHEN W.ZJ_CNY <= ? THEN 3 "
      "WHEN W.ZJ_CNY > ? THEN 4 END AS 分段, SUM(W.ZJ_JE) AS 金额" +
      k部门表 + " INNER JOIN SetupSFXM X ON X.DH = W.ZJ_LX" + k部门条件 + " AND " + items.sql +
      " AND W.ZJ_SKRQ >= ? AND W.ZJ_SKRQ < ? GROUP BY X.XM, 2";
  QVariantList params{y.月份(1), c.年月, y.月份(12), y.月份(12), c.部门代号};
  params += items.params;
  params << QDate(y.年, 1, 1) << *end;

  std::map<int, std::vector<std::pair<QString, std::optional<Money>>>> byPeriod;
  Query q = db.query(sql, params);
  while (q.next()) {
    if (q.isNull("分段")) continue;  // no billing month
    byPeriod[int(q.integer("分段"))].emplace_back(q.text("XM"), 读取和(q, "金额"));
  }

  // Period by period, each sum goes to the first line of its name as read
  // (no fixed decimals, "0.00" when null) and is added to the line's 合计,
  // which shows two decimals.
  std::vector<std::array<Money, 5>> values(static_cast<size_t>(n));
  for (const auto& [period, sums] : byPeriod) {
    for (const auto& [name, sum] : sums) {
      int i = 0;
      while (i < n && lines[size_t(i)].名称 != name) ++i;
      if (i == n) continue;
      实收行& line = lines[size_t(i)];
      const Money v = sum.value_or(Money());
      line.文本[size_t(period)] = sum ? v.toPlainString() : QString("0.00");
      values[size_t(i)][size_t(period)] = v;
      const 显示金额 total = 两位无整数位(values[size_t(i)][0] + v);
      line.文本[0] = total.文本;
      values[size_t(i)][0] = total.值;
    }
  }
  // The total line adds every item line's cells in turn, at two decimals.
  std::array<Money, 5> column{};
  for (int i = 0; i < n; ++i)
    for (int col = 0; col < 5; ++col) {
      const 显示金额 t = 两位无整数位(column[size_t(col)] + values[size_t(i)][size_t(col)]);
      column[size_t(col)] = t.值;
      lines.back().文本[size_t(col)] = t.文本;
    }
  return lines;
}

}  // namespace reports::assessment
