#include "reports/area_summary/summary_run.h"

#include <QFontMetrics>
#include <algorithm>
#include <map>

#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::area_summary {

namespace {

QStringList 去重(QStringList codes) {
  codes.removeDuplicates();
  return codes;
}

int 文本宽度(const FlexGrid& g, const QString& text) {
  return QFontMetrics(g.font()).horizontalAdvance(text) * FlexGrid::kTwipsPerPixel;
}

const QString kProjectHeading = "管理处（项目）";
const QString kProjectHeading0 = kProjectHeading + QString(11, ' ');

QStringList 综合表头0(const 统计月份& m) {
  const QString y = QString::number(m.年), py = QString::number(m.年 - 1), ny = QString::number(m.年 + 1);
  QStringList r{"序号", kProjectHeading0, py + "年", py + "年", py + "年", " " + y + "年月收入"};
  for (int c = 6; c <= 16; ++c) r << y + "年月收入";
  r << y + "年1-" + QString::number(m.月) + "月实收合计";
  r << (m.月 < 12 ? y + "年" + QString::number(m.月 + 1) + "-12月实收合计" : y + "年实收合计");
  r << ny + "年及以后年度已预收合计" << y + "年欠收合计" << "至" + y + "年收入总计"
    << " " + m.年月文本() + "实收" << QString();
  return r;
}

QStringList 综合表头1(const 统计月份& m) {
  const QStringList top = 综合表头0(m);
  QStringList r{"序号", kProjectHeading, "实收", "预收", "欠收"};
  for (int month = 1; month <= 12; ++month) r << QString::number(month) + "月";
  for (int c = 17; c <= 21; ++c) r << top[c];
  r << m.年月文本() + "实收" << QString();
  return r;
}

QStringList 明细表头0(const 统计月份& m) {
  const QString y = QString::number(m.年) + "年";
  QStringList r{"序号", kProjectHeading0, "以前年度", "以前年度", "以前年度", "以前年度", " " + y};
  for (int c = 7; c <= 14; ++c) r << y;
  r << "以后年度" << "以后年度" << "以后年度" << QString();
  return r;
}

QStringList 明细表头1(const 统计月份& m) {
  const QString y = QString::number(m.年), ny = QString::number(m.年 + 1);
  return {"序号", kProjectHeading, "合同应收", "合同实收", "合同欠收", "预收" + y + "年度", "累计实收(现金)",
          "截止日收以前年度", "截止日合同应收", "截止日实收", "截止日退款", "截止日欠收", "截止日后预收",
          "当年合同可收", "当年尚可收", "预收" + ny + "年度", "以后年度预收", ny + "合同预计可收", QString()};
}

// The column numbers, in the contract position summary with the formulas
// that label how its columns relate.
QStringList 列号行(报表 k) {
  QStringList r;
  for (int c = 0; c <= 末金额列(k); ++c) r << "[" + QString::number(c) + "]";
  if (k == 报表::明细汇总) {
    r[4] = "[4]=[2]-[3]";
    r[6] = "[6]=[7]+[9]+[12]+[15]-[5]-[10]";
    r[11] = "[11]=[8]-[9]";
    r[14] = "[14]=[13]-[9]-[12]";
  }
  r << QString();
  return r;
}

}  // namespace



std::vector<项目汇总> 读取项目(const Database& db, const QStringList& offices, int columns) {
  const 绑定条件 in = 文本列表条件("GYD_DH", 去重(offices));
  Query q = db.query("SELECT GYD_DH AS BZ, GYD_Name AS 名称 FROM 设置管理处 WHERE " + in.sql + " ORDER BY GYD_DH",
                     in.params);
  std::vector<项目汇总> lines;
  while (q.next()) {
    项目汇总 p;
    p.BZ = q.text("BZ");
    p.DZ = "[" + p.BZ + "] " + q.text("名称");
    p.值.assign(size_t(columns), Money());
    lines.push_back(std::move(p));
  }
  return lines;
}

void 读取应收合计(const Database& db, const 汇总范围& range,
                  const std::function<void(const QString& office, const 应收值& row, int count)>& each) {
  const Dialect& d = db.dialect();
  const 绑定条件 office = 文本列表条件("l.管理处", 去重(range.管理处));
  const 绑定条件 item = 文本列表条件("s.DH", 去重(range.收费项目));
  // SQLite may hold an amount as a binary fraction: it is read as a whole
  // number of ten-thousandths so that it stays exact.
  const bool sqlite = db.engine() == Engine::SQLite;
  const QString amount = sqlite ? "CAST(ROUND(w.ZJ_JE * 10000) AS INTEGER)" : "w.ZJ_JE";
  auto month = [&](const QString& column) { return "COALESCE(" + d.month6(column) + ", '')"; };
  // Rows alike in office, billing month, the months of their dates and their
  // amount give every calculator the same share, so they come as one row with
  // their count; the order is fixed on every engine (an empty month first).
  const QString sql =
      "SELECT l.管理处 AS bz, COALESCE(w.ZJ_CNY, '') AS cny, " + month("w.ZJ_SKRQ") + " AS p, " +
      month("w.ZJ_JZRQ") + " AS s, " + month("w.ZJ_TZRQ") + " AS a, " + month("w.ZJ_TKRQ") + " AS r, " + amount +
      " AS je, COUNT(*) AS n FROM WYZJ w "
      "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
      "INNER JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
      "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
      "INNER JOIN 室表 u ON u.S_ID = f.单元ID "
      "INNER JOIN 楼表 l ON l.L_ID = u.L_ID "
      "INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 "
      "WHERE " + office.sql + " AND " + item.sql + " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7";
  Query q = db.query(sql, office.params + item.params);
  while (q.next()) {
    应收值 v;
    v.CNY = q.text("cny");
    v.收款月 = q.text("p");
    v.结账月 = q.text("s");
    v.调整月 = q.text("a");
    v.退款月 = q.text("r");
    if (sqlite)
      v.ZJ_Je = Money::fromRaw(q.isNull("je") ? 0 : q.integer("je"));
    else
      v.ZJ_Je = q.isNull("je") ? Money() : q.money("je");
    each(q.text("bz"), v, int(q.integer("n")));
  }
}

void 累加(报表 k, std::vector<Money>& cells, const 应收值& v, int count, const 统计月份& m) {
  for (int col = 首金额列(k); col <= 末金额列(k); ++col) {
    const Money share = 列金额(k, col, v, m);
    Money& cell = cells[size_t(col)];
    if (share.isZero()) continue;
    cell = 逐行累加(cell, share, count);
  }
}

std::vector<项目汇总> 计算汇总(报表 k, const Database& db, const 汇总范围& range, const 统计月份& m,
                               const std::function<void(int)>& progress) {
  std::vector<项目汇总> lines = 读取项目(db, range.管理处, 列数(k));
  if (lines.empty()) return lines;
  std::map<QString, size_t> index;
  for (size_t i = 0; i < lines.size(); ++i) index.emplace(lines[i].BZ, i);
  QString current;
  项目汇总* line = nullptr;
  int rows = 0;
  读取应收合计(db, range, [&](const QString& office, const 应收值& v, int count) {
    rows += count;
    if (office != current || !line) {
      current = office;
      const auto it = index.find(office);
      line = it == index.end() ? nullptr : &lines[it->second];
    }
    // Both statements take the same offices; nothing else is expected.
    if (line) {
      line->有应收 = true;
      累加(k, line->值, v, count, m);
    }
    if (progress) progress(rows);
  });
  return lines;
}

void 布置表头(报表 k, FlexGrid& g, const 统计月份& m) {
  const QStringList h0 = k == 报表::综合月明细 ? 综合表头0(m) : 明细表头0(m);
  const QStringList h1 = k == 报表::综合月明细 ? 综合表头1(m) : 明细表头1(m);
  const QStringList h2 = 列号行(k);
  const int cols = 列数(k);
  g.setFixedCols(0);
  g.setFixedRows(0);
  g.setRows(4);
  g.setCols(cols);
  g.setFixedRows(3);
  g.setFixedCols(2);
  for (int c = 0; c < cols; ++c) {
    g.setTextMatrix(0, c, h0[c]);
    g.setTextMatrix(1, c, h1[c]);
    g.setTextMatrix(2, c, h2[c]);
    g.setTextMatrix(3, c, QString());
  }
  g.setColWidth(0, 文本宽度(g, "序号") + 120);
  g.setColWidth(1, 文本宽度(g, kProjectHeading0) + 120);
  // Every amount column has one width, measured on a sample text; in the
  // contract position summary column 6 is as wide as its formula.
  const int w = k == 报表::综合月明细 ? 文本宽度(g, "累计回收率率") + 90 : 文本宽度(g, "当年合同可收租金") + 120;
  for (int c = 2; c <= 末金额列(k); ++c) g.setColWidth(c, w);
  if (k == 报表::明细汇总) g.setColWidth(6, 文本宽度(g, h2[6]) + 120);
  g.setColWidth(cols - 1, 0);
  for (int c = 0; c < cols; ++c) g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
  g.setMergeCells(FlexGrid::flexMergeFree);
  for (int c = 0; c < cols; ++c) g.setMergeCol(c, false);
  g.setMergeRow(0, true);
  g.setMergeCol(0, true);
  g.setMergeCol(1, true);
  if (k == 报表::综合月明细)
    for (int c = 17; c <= 22; ++c) g.setMergeCol(c, true);
}

void 填充汇总网格(报表 k, FlexGrid& g, const std::vector<项目汇总>& lines) {
  const int cols = 列数(k), first = 首金额列(k), last = 末金额列(k);
  g.setRows(3);
  std::vector<Money> totals(static_cast<size_t>(cols), Money());
  for (const 项目汇总& p : lines) {
    const int row = g.Rows();
    g.setRows(row + 1);
    g.setTextMatrix(row, 0, QString::number(row - 2));
    g.setTextMatrix(row, 1, p.DZ + " ");
    g.setTextMatrix(row, cols - 1, p.BZ);
    if (!p.有应收) continue;
    for (int c = first; c <= last; ++c) {
      // Each cell was rounded at every addition; the totals add what shows.
      const Money shown = p.值[size_t(c)].rounded(2);
      g.setTextMatrix(row, c, shown.toString2());
      totals[size_t(c)] += shown;
    }
  }
  const int row = g.Rows();
  g.setRows(row + 1);
  g.setTextMatrix(row, 0, QString::number(row - 2));
  g.setTextMatrix(row, 1, "合计");
  if (!lines.empty())
    for (int c = first; c <= last; ++c) g.setTextMatrix(row, c, totals[size_t(c)].toString2());
  g.setRow(row);
}

}  // namespace reports::area_summary
