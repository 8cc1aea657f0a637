/*
 * Sums collected, unrefunded charges per office and billing year, and lists the units behind one
 * office's figure. Both queries build on the same FROM and WHERE text, so a detail and its summary
 * cell select by the same rules. The summary query yields one group per office and year, which is
 * gathered into a table without gaps in the years before a grid is filled. The grid functions need
 * no database: they replace the grid's rows and compute the closing totals from the cells already
 * written.
 */
#include "reports/collection/yearly_breakdown.h"

#include <algorithm>
#include <map>

#include "reports/collection/collected_money.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::collection {

namespace {

// The qualifying rows: contract rows at the contract's first unit, of the
// offices and items, collected within the days and not refunded.
struct 语句 {
  // Runs from FROM to the end of WHERE, so a caller may append further AND conditions before its
  // GROUP BY.
  QString from;
  // In the order of the placeholders in the text; a condition appended there needs its value
  // appended here.
  QVariantList params;
};

语句 合格行(const 年度条件& c) {
  QStringList offices;
  for (const QString& o : c.管理处)
    if (!offices.contains(o)) offices << o;
  const 绑定条件 office = 文本列表条件("b.管理处", offices);
  const 绑定条件 item = 文本列表条件("w.ZJ_LX", c.收费项目);
  // Taking MIN(单元ID) gives one unit per contract, so a charge is not multiplied by the contract's
  // units: with units 7 and 9, a charge of 100 counts once, at unit 7. The inner joins drop
  // charges without a contract or a unit. The upper bound is midnight after the last day and is
  // excluded, so for an end of 2024-01-31 a collection at 18:00 that day still counts.
  return {"FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
          "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
          "INNER JOIN 室表 u ON u.S_ID = f.单元ID INNER JOIN 楼表 b ON b.L_ID = u.L_ID "
          "INNER JOIN 设置管理处 g ON g.GYD_DH = b.管理处 "
          "WHERE " + office.sql + " AND " + item.sql +
              " AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.ZJ_TKRQ IS NULL",
          office.params + item.params +
              QVariantList{QDateTime(c.起始, QTime(0, 0)), QDateTime(c.终止.addDays(1), QTime(0, 0))}};
}

}  // namespace

年度结果 项目实收年度汇总(const Database& db, const 年度条件& c) {
  const 语句 s = 合格行(c);
  Query q = db.query("SELECT b.管理处 AS GYD_DH, g.GYD_NAME AS GYD_NAME, SUBSTR(w.ZJ_CNY, 1, 4) AS 年度, "
                     + 精确合计(db, "w.ZJ_JE") + " AS 金额 " + s.from + " GROUP BY b.管理处, g.GYD_NAME, SUBSTR(w.ZJ_CNY, 1, 4)",
                     s.params);
  // Ordering by length before text puts code 2 ahead of 10, which plain text order would reverse.
  std::map<std::pair<int, QString>, std::pair<QString, std::map<int, Money>>> offices;  // (length, code)
  int first = 0, last = 0;
  while (q.next()) {
    // An office whose rows carry no billing month still has its row, with
    // nothing in any year.
    const QString code = q.text("GYD_DH");
    // An office returns once for each of its years, and the groups meet in this entry. Groups that
    // differ only in name meet here too: their amounts add up and the name read last stays.
    auto& o = offices[{int(code.size()), code}];
    o.first = q.text("GYD_NAME");
    // The year is the first four characters of the billing month, 202401 giving 2024. Null or
    // non-numeric text converts to 0 and is skipped below, which also keeps 0 free to mean that no
    // year has been found yet.
    const int year = q.text("年度").toInt();
    if (year <= 0) continue;
    o.second[year] += 合计值(db, q, "金额");
    first = first == 0 ? year : std::min(first, year);
    last = std::max(last, year);
  }
  年度结果 r;
  // Without a single usable year there are no columns to show, so the result stays empty even if
  // offices were read.
  if (first == 0) return r;
  // Years without money are filled in: amounts in 2021 and 2024 give four columns.
  for (int y = first; y <= last; ++y) r.年度.push_back(y);
  for (auto& [key, o] : offices) {
    年度行 row{key.second, o.first, {}};
    // One amount per year, zero where the office has none, so that 金额 and 年度 share their index;
    // the grid function relies on this. Testing with count avoids inserting the missing years into
    // the map.
    for (int y : r.年度) row.金额.push_back(o.second.count(y) ? o.second[y] : Money());
    r.行.push_back(row);
  }
  return r;
}

void 填充年度网格(FlexGrid& grid, const 年度结果& r) {
  grid.setRows(1);
  grid.setCols(2);
  grid.setTextMatrix(0, 0, "序");
  grid.setTextMatrix(0, 1, "管理处");
  const int years = int(r.年度.size());
  // Number and office take the first two columns, the row total the last: three years make six
  // columns with the total at index 5.
  grid.setCols(2 + years + 1);
  for (int i = 0; i < years; ++i) {
    grid.setTextMatrix(0, 2 + i, QString::number(r.年度[i]) + "年度");
    grid.setColAlignment(2 + i, FlexGrid::flexAlignRightCenter);
  }
  const int totalCol = 2 + years;
  grid.setTextMatrix(0, totalCol, "实收合计");
  grid.setCellFontBold(0, totalCol, true);
  grid.setColAlignment(totalCol, FlexGrid::flexAlignRightCenter);
  for (const 年度行& o : r.行) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    // The heading is row 0, so the row index is also the running number.
    grid.setTextMatrix(row, 0, QString::number(row));
    grid.setTextMatrix(row, 1, o.代号 + " " + o.名称);
    // The row's total adds the amounts as they came, before they were shown
    // with two decimals; the 实收小计 row adds the cells as shown.
    Money sum;
    for (int i = 0; i < years; ++i) {
      grid.setTextMatrix(row, 2 + i, o.金额[i].toString2());
      sum += o.金额[i];
    }
    grid.setTextMatrix(row, totalCol, sum.toString2());
    grid.setCellBackColor(row, totalCol, QColor(234, 234, 234));
  }
  if (r.行.empty()) return;
  const int row = grid.Rows();
  grid.setRows(row + 1);
  grid.setTextMatrix(row, 1, "实收小计");
  grid.setCellFontBold(row, 1, true);
  for (int col = 1; col <= totalCol; ++col) grid.setCellBackColor(row, col, QColor(216, 221, 232));
  const QFontMetrics fm(grid.font());
  // Includes the total column, so the bottom right cell adds the row totals as shown. The columns
  // are only ever widened, never narrowed.
  for (int col = 2; col <= totalCol; ++col) {
    Money sum;
    for (int r2 = 1; r2 < row; ++r2) sum += Money::parseOrZero(grid.TextMatrix(r2, col));
    grid.setTextMatrix(row, col, sum.toString2());
    const int w = fm.horizontalAdvance(sum.toString2()) * FlexGrid::kTwipsPerPixel + 200;
    if (grid.ColWidth(col) < w) grid.setColWidth(col, w);
  }
}

std::vector<年度明细行> 年度单元明细(const Database& db, const 年度条件& c, const QString& 管理处,
                                 std::optional<int> 年度) {
  年度条件 one = c;
  // Replaces the whole office list, so the detail covers one office whatever the summary was run
  // for.
  one.管理处 = QStringList{管理处};
  语句 s = 合格行(one);
  // Without a year the detail also includes rows that have no usable billing month, which the
  // summary puts in no column.
  if (年度) {
    s.from += " AND SUBSTR(w.ZJ_CNY, 1, 4) = ?";
    s.params << QString::number(*年度);
  }
  Query q = db.query(
      "SELECT b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, u.室, c.对方单位, u.建筑面积, "
      "SUM(w.ZJ_JE) AS ZJ_JE " + s.from +
          " GROUP BY b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, u.室, c.对方单位, u.建筑面积",
      s.params);
  struct Keyed {
    QStringList order;
    年度明细行 row;
  };
  std::vector<Keyed> rows;
  while (q.next()) {
    QStringList parts;
    // Address and suffix alternate, so the four address parts sit at the even indexes 0, 2, 4 and
    // 6, which the sort key below picks out.
    for (int i = 1; i <= 4; ++i) parts << q.text("地址" + QString::number(i)) << q.text("字" + QString::number(i));
    const QString room = q.text("室");
    Keyed k;
    k.row.地址 = room.isEmpty() ? QString() : 楼宇地址文本(parts) + room + "室";
    k.row.对方单位 = q.text("对方单位");
    k.row.建筑面积 = q.isNull("建筑面积") ? QString() : Money::fromVariant(q.value("建筑面积")).toPlainString();
    k.row.金额 = q.money("ZJ_JE");
    // SUM is null only if each amount in the group is null; the flag keeps that apart from a real
    // zero.
    k.row.金额为空 = q.isNull("ZJ_JE");
    // Address parts by length, then text, as a unit list reads.
    for (const QString& p : {parts[0], parts[2], parts[4], parts[6], room})
      k.order << QString("%1").arg(p.size(), 6, 10, QChar('0')) + p;
    rows.push_back(k);
  }
  // Tenant and area are not part of the key, so rows of the same address keep the order the query
  // gave them.
  std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
  std::vector<年度明细行> out;
  for (const Keyed& k : rows) out.push_back(k.row);
  return out;
}

void 填充年度明细网格(FlexGrid& grid, const std::vector<年度明细行>& rows) {
  grid.setRows(1);
  for (const 年度明细行& r : rows) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    // The amount as a plain number, as many decimals as it has.
    grid.setRowTexts(row, {QString::number(row), r.地址, r.对方单位, r.建筑面积,
                           r.金额为空 ? QString("0.00") : r.金额.toPlainString()});
  }
  if (rows.empty()) return;
  const int row = grid.Rows();
  grid.setRows(row + 1);
  Money sum;
  // Adds the cells above with the decimals they show; only the finished sum is formatted with two.
  for (int r = 1; r < row; ++r) sum += Money::parseOrZero(grid.TextMatrix(r, 4));
  grid.setRowTexts(row, {{}, "合计", {}, {}, sum.toString2()});
  grid.setCellFontBold(row, 1, true);
  for (int col = 1; col <= 4; ++col) grid.setCellBackColor(row, col, QColor(216, 221, 232));
  // Each column fits its 合计 cell: 250 twips beside the text once 200 no
  // longer fit.
  const QFontMetrics fm(grid.font());
  for (int col = 1; col <= 4; ++col) {
    const int text = fm.horizontalAdvance(grid.TextMatrix(row, col)) * FlexGrid::kTwipsPerPixel;
    // With a text of 900 twips, a column of 1000 is widened to 1150, and one of 1100 stays as it
    // is.
    if (text + 200 > grid.ColWidth(col)) grid.setColWidth(col, text + 250);
  }
}

}  // namespace reports::collection
