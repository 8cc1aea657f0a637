/*
 * Builds SQL with bound parameters that splits WYZJ amounts into four year buckets around a
 * cut-off date, and fills the report grids from the rows read back. 欠费语句 and 溢收语句 each return the
 * bucket sums and the row filter as separate pieces; a query joins them as sums, then filter, and
 * must bind sumParams before fromParams. Summaries group by contract first and then by office and
 * item, while details are sorted in memory and completed from a second query. The grid fills work
 * on the finished rows in the order given, which decides the office colours, and add up the text
 * already in the cells.
 */
#include "reports/arrears/year_buckets.h"

#include <QDateTime>
#include <QFontMetrics>
#include <algorithm>
#include <map>

#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::arrears {

namespace {

// Keeps the first occurrence of each code and the order of the list: 02, 01, 02 becomes 02, 01.
QStringList 去重(const QStringList& codes) {
  QStringList out;
  for (const QString& c : codes)
    if (!out.contains(c)) out << c;
  return out;
}

// The four bucket sums and the filter of counted rows, with their parameters
// in the order they appear.
struct 分段语句 {
  // Parameters are bound by position, so a placeholder added to either text needs its value at the
  // same place in the matching list. The arrears sums take seven values, the overpayment sums six.
  QString sums, from;
  QVariantList sumParams, fromParams;
};

// "YYYYMM" of a year and month.
QString ym(int year, int m) { return QString("%1%2").arg(year, 4, 10, QChar('0')).arg(m, 2, 10, QChar('0')); }

分段语句 欠费语句(const 欠费条件& c) {
  const int y = c.截止日期.year();
  const QString month = c.截止日期.toString("yyyyMM");
  分段语句 s;
  // The bounds are six-digit "YYYYMM" texts, so comparing them as text gives the order of the
  // months.
  s.sums = "SUM(CASE WHEN w.ZJ_CNY < ? THEN w.ZJ_JE ELSE 0 END) AS JinE1, "
           "SUM(CASE WHEN w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END) AS JinE2, "
           "SUM(CASE WHEN w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END) AS JinE3, "
           "SUM(CASE WHEN w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END) AS JinE4";
  // For a cut-off of 2024-05-20 the buckets are before 202201, 202201 to 202212, 202301 to 202312
  // and 202401 to 202412. The last bound may reach December because the filter already stops at
  // 202405.
  s.sumParams = {ym(y - 2, 1), ym(y - 2, 1), ym(y - 2, 12), ym(y - 1, 1), ym(y - 1, 12), ym(y, 1), ym(y, 12)};
  const 绑定条件 office = 文本列表条件("g.GYD_DH", 去重(c.管理处));
  const 绑定条件 item = 文本列表条件("w.ZJ_LX", 去重(c.收费项目));
  // Paid or adjusted at any time of the cut-off day is settled by that day.
  const QDateTime nextDay(c.截止日期.addDays(1), QTime(0, 0));
  // With inner joins, a receivable whose contract, charge item or office has no match is not
  // counted at all.
  s.from = "FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
           "INNER JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
           "INNER JOIN 设置管理处 g ON g.GYD_DH = c.区域代号 "
           "WHERE w.ZJ_CNY <= ? AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?) "
           "AND (w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= ?) AND " + office.sql + " AND " + item.sql;
  // For 2024-05-20 nextDay is 2024-05-21 00:00: a payment at 18:00 on the 20th removes the row,
  // one at midnight of the 21st leaves it owed.
  s.fromParams = QVariantList{month, nextDay, nextDay} + office.params + item.params;
  return s;
}

// Relies on the aliases JinE1 to JinE4 that both statement builders give their sums; JinE1 lands
// at index 0.
void 读分段(const Query& q, std::array<Money, 4>& out) {
  for (int i = 0; i < 4; ++i) out[i] = q.money("JinE" + QString::number(i + 1));
}

// The code is the part before the first blank, so "01 Rent" matches 01 but not 0. A code missing
// from the list is returned bare, and the line still shows where it belongs.
QString 列表文本(const QStringList& texts, const QString& code) {
  for (const QString& t : texts)
    if (t.section(' ', 0, 0) == code) return t;
  return code;
}

// Columns only grow, so calling this for each row leaves a column wide enough for the widest text
// passed. The pixel width is converted to twips, with 90 twips to spare.
void 加宽(FlexGrid& grid, int row, int from, int to) {
  const QFontMetrics fm(grid.font());
  for (int col = from; col <= to; ++col) {
    const int w = fm.horizontalAdvance(grid.TextMatrix(row, col)) * FlexGrid::kTwipsPerPixel + 90;
    if (grid.ColWidth(col) < w) grid.setColWidth(col, w);
  }
}

// Adds what the cells show, so a total agrees with the figures above it as displayed. Row 0 holds
// the headings and is skipped.
Money 列合计(const FlexGrid& grid, int col, int lastRow) {
  Money sum;
  for (int r = 1; r <= lastRow; ++r) sum += Money::parseOrZero(grid.TextMatrix(r, col));
  return sum;
}

}  // namespace

// The order must follow JinE1 to JinE4. For 2024 the headings name before 2022, then 2022, 2023
// and 2024.
QStringList 欠费年度标题(int year) {
  return {QString::number(year - 2) + "年前欠费", QString::number(year - 2) + "年欠费",
          QString::number(year - 1) + "年欠费", QString::number(year) + "年欠费"};
}

namespace {

// Per office and item: the year buckets summed over contracts, with the
// number of contracts; ordered by office code (shorter first), then item.
std::vector<欠费汇总行> 按合同汇总(const Database& db, const 分段语句& s) {
  // The inner query leaves one row per office, item and contract, so the outer COUNT(*) counts
  // contracts and not receivables: three unpaid months of one contract count as 1. A contract with
  // two items counts once under each.
  Query q = db.query(
      "SELECT t.GYD_DH AS GYD_DH, t.ZJ_LX AS ZJ_LX, COUNT(*) AS 客户数, SUM(t.JinE1) AS JinE1, "
      "SUM(t.JinE2) AS JinE2, SUM(t.JinE3) AS JinE3, SUM(t.JinE4) AS JinE4 FROM ("
      "SELECT g.GYD_DH AS GYD_DH, w.ZJ_LX AS ZJ_LX, w.合同编号 AS 合同编号, " + s.sums + " " + s.from +
          " GROUP BY g.GYD_DH, w.ZJ_LX, w.合同编号) t GROUP BY t.GYD_DH, t.ZJ_LX",
      s.sumParams + s.fromParams);
  std::vector<欠费汇总行> rows;
  while (q.next()) {
    欠费汇总行 r;
    r.GYD_DH = q.text("GYD_DH");
    r.ZJ_LX = q.text("ZJ_LX");
    r.客户数 = q.value("客户数").toInt();
    读分段(q, r.JinE);
    rows.push_back(r);
  }
  // Comparing the length first puts office 9 before 10. It also keeps the lines of an office
  // together, which the alternating colours and the merged office column of the summary grid build
  // on.
  std::sort(rows.begin(), rows.end(), [](const 欠费汇总行& a, const 欠费汇总行& b) {
    return std::tuple(a.GYD_DH.size(), a.GYD_DH, a.ZJ_LX) < std::tuple(b.GYD_DH.size(), b.GYD_DH, b.ZJ_LX);
  });
  return rows;
}

}  // namespace

std::vector<欠费汇总行> 项目欠费汇总(const Database& db, const 欠费条件& c) {
  const 分段语句 s = 欠费语句(c);
  return 按合同汇总(db, s);
}

std::vector<欠费明细行> 项目欠费明细(const Database& db, const 欠费条件& c) {
  const 分段语句 s = 欠费语句(c);
  // Location and tenant are selected without an aggregate, so they have to stand in the GROUP BY
  // as well.
  Query q = db.query("SELECT w.合同编号 AS 合同编号, w.ZJ_LX AS ZJ_LX, g.GYD_DH AS GYD_DH, c.座落 AS 座落, "
                     "c.对方单位 AS 对方单位, " + s.sums + " " + s.from +
                         " GROUP BY w.合同编号, w.ZJ_LX, g.GYD_DH, c.座落, c.对方单位",
                     s.sumParams + s.fromParams);
  std::vector<欠费明细行> rows;
  while (q.next()) {
    欠费明细行 r;
    r.合同编号 = q.text("合同编号");
    r.ZJ_LX = q.text("ZJ_LX");
    r.GYD_DH = q.text("GYD_DH");
    r.座落 = q.text("座落");
    r.对方单位 = q.text("对方单位");
    读分段(q, r.JinE);
    rows.push_back(r);
  }
  // Contract number and item settle the order of lines that share a location and tenant.
  std::stable_sort(rows.begin(), rows.end(), [](const 欠费明细行& a, const 欠费明细行& b) {
    return std::tie(a.座落, a.对方单位, a.合同编号, a.ZJ_LX) < std::tie(b.座落, b.对方单位, b.合同编号, b.ZJ_LX);
  });
  if (rows.empty()) return rows;
  // The latest positive fixed charge of every contract of the offices, in one
  // query: the first row per contract, latest start first; a segment without
  // a start comes after every dated one on both engines (PostgreSQL would
  // put it first in a descending order).
  const 绑定条件 office = 文本列表条件("c.区域代号", 去重(c.管理处));
  // Only the offices limit this query, so it also returns contracts without arrears, which are
  // then ignored. Of two segments with the same start, the higher ID comes first.
  Query f = db.query(
      "SELECT f.合同编号 AS 合同编号, f.固定金额 AS 固定金额, f.起始日期 AS 起始日期 FROM 合同收费标准设置 f "
      "WHERE f.固定金额 > 0 AND f.合同编号 IN (SELECT c.合同编号 FROM 合同信息 c WHERE " +
          office.sql +
          ") ORDER BY f.合同编号, CASE WHEN f.起始日期 IS NULL THEN 1 ELSE 0 END, f.起始日期 DESC, f.ID DESC",
      office.params);
  // Only the first row met for a contract is stored, so the ORDER BY above decides which charge
  // wins.
  std::map<QString, std::pair<Money, QDate>> latest;
  while (f.next()) {
    const QString contract = f.text("合同编号");
    if (!latest.count(contract)) latest[contract] = {f.money("固定金额"), f.date("起始日期")};
  }
  // The lookup is by contract alone: all item lines of one contract get the same charge. A
  // contract not found keeps 有收费标准 false, and its two grid cells stay empty.
  for (欠费明细行& r : rows) {
    const auto it = latest.find(r.合同编号);
    if (it == latest.end()) continue;
    r.有收费标准 = true;
    r.收费标准 = it->second.first;
    r.起始时间 = it->second.second;
  }
  return rows;
}

void 填充欠费汇总网格(FlexGrid& grid, const std::vector<欠费汇总行>& rows, const QStringList& offices,
                      const QStringList& items, const QColor& 首色, const QColor& 次色, bool 显示零行) {
  grid.setRedraw(false);
  grid.setRows(1);
  QString lastOffice;
  bool first = true, useA = false;  // the first office takes 首色
  for (const 欠费汇总行& l : rows) {
    // Buckets of 100.00 and -100.00 add up to zero and drop the line here, unless 显示零行 is set.
    if (!显示零行 && l.合计() == Money()) continue;
    const int row = grid.Rows();
    grid.setRows(row + 1);
    // Numbered by grid row and not by position in the input, so skipped lines leave no gaps.
    grid.setTextMatrix(row, 0, QString::number(row));
    grid.setTextMatrix(row, 1, 列表文本(offices, l.GYD_DH));
    grid.setTextMatrix(row, 2, 列表文本(items, l.ZJ_LX));
    Money total;
    for (int i = 0; i < 4; ++i) {
      grid.setTextMatrix(row, 3 + i, l.JinE[i].toString2());
      // Summed from the cell texts, so the row total matches the four amounts shown beside it.
      total += Money::parseOrZero(grid.TextMatrix(row, 3 + i));
    }
    grid.setTextMatrix(row, 7, total.toString2());
    grid.setTextMatrix(row, 8, QString::number(l.客户数));
    grid.setTextMatrix(row, 9, "0.00");
    加宽(grid, row, 1, 9);
    // Offices 01, 01, 02, 03 give 首色, 首色, 次色, 首色. Skipped lines never reach this point and cannot
    // flip the colour.
    if (first) useA = true;
    else if (l.GYD_DH != lastOffice) useA = !useA;
    first = false;
    lastOffice = l.GYD_DH;
    for (int col = 1; col <= 9; ++col) grid.setCellBackColor(row, col, useA ? 首色 : 次色);
  }
  // Taken before the total row is added, so the total never includes itself. It is 0 when no line
  // was shown, and the total row then keeps its amounts empty.
  const int last = grid.Rows() - 1;
  const int total = grid.Rows();
  grid.setRows(total + 1);
  grid.setTextMatrix(total, 1, "合计");
  grid.setTextMatrix(total, 2, "合计");
  if (last >= 1)
    for (int col = 3; col <= 9; ++col) {
      const Money sum = 列合计(grid, col, last);
      // Column 8 holds the number of contracts and is written without decimals.
      grid.setTextMatrix(total, col, col == 8 ? sum.toString(0) : sum.toString2());
    }
  grid.setMergeCol(1, true);
  grid.setMergeRow(total, true);
  grid.setRedraw(true);
}

void 填写收费标准(FlexGrid& grid, int row, const 欠费明细行& line) {
  if (!line.有收费标准) return;
  grid.setTextMatrix(row, 5, line.收费标准.toString2());
  grid.setTextMatrix(row, 6, line.起始时间.toString("yyyy-MM-dd"));
}

void 填充欠费明细网格(FlexGrid& grid, const std::vector<欠费明细行>& rows, const QStringList& offices,
                      const QStringList& items, const QColor& 首色, const QColor& 次色, const QColor& rowColour) {
  grid.setRedraw(false);
  grid.setRows(1);
  QString lastOffice;
  bool first = true, useA = false;  // the first office takes 首色
  for (const 欠费明细行& l : rows) {
    // Unlike the summary, a line is dropped only if every bucket is zero: 100.00 and -100.00 stay
    // visible with a total of zero.
    if (std::all_of(l.JinE.begin(), l.JinE.end(), [](Money m) { return m == Money(); })) continue;
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 0, QString::number(row));
    grid.setTextMatrix(row, 1, 列表文本(offices, l.GYD_DH));
    grid.setTextMatrix(row, 2, l.座落);
    grid.setTextMatrix(row, 3, l.对方单位);
    grid.setTextMatrix(row, 4, 列表文本(items, l.ZJ_LX));
    填写收费标准(grid, row, l);
    Money total;
    for (int i = 0; i < 4; ++i) {
      grid.setTextMatrix(row, 7 + i, l.JinE[i].toString2());
      total += Money::parseOrZero(grid.TextMatrix(row, 7 + i));
    }
    grid.setTextMatrix(row, 11, total.toPlainString());
    加宽(grid, row, 1, 12);
    if (first) useA = true;
    else if (l.GYD_DH != lastOffice) useA = !useA;
    first = false;
    lastOffice = l.GYD_DH;
    // Only column 1 carries the office colour. Columns 4 to 12 alternate by row number instead,
    // and columns 2 and 3 are not coloured here.
    grid.setCellBackColor(row, 1, useA ? 首色 : 次色);
    for (int col = 4; col <= 12; ++col) grid.setCellBackColor(row, col, row % 2 == 1 ? 首色 : rowColour);
  }
  const int last = grid.Rows() - 1;
  const int total = grid.Rows();
  grid.setRows(total + 1);
  grid.setTextMatrix(total, 1, "合计");
  grid.setTextMatrix(total, 2, "合计");
  // Columns 5 and 6 hold the charge standard and its start date, so the totals begin at the first
  // bucket in column 7.
  if (last >= 1)
    for (int col = 7; col <= 11; ++col) grid.setTextMatrix(total, col, 列合计(grid, col, last).toString2());
  for (int col : {1, 2, 3}) grid.setMergeCol(col, true);
  grid.setMergeRow(total, true);
  grid.setRedraw(true);
}

namespace {

// The overpayment buckets and rows: billed after D's month, paid on or
// before D at 00:00 and not adjusted by then (a time later on D is after the
// cut-off). Settlement and refund dates play no part. `officeColumn` names
// the column that holds the office code.
分段语句 溢收语句(const 欠费条件& c, const QString& joins, const QString& officeColumn) {
  const int y = c.截止日期.year();
  const QString month = c.截止日期.toString("yyyyMM");
  分段语句 s;
  s.sums = "SUM(CASE WHEN w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END) AS JinE1, "
           "SUM(CASE WHEN w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END) AS JinE2, "
           "SUM(CASE WHEN w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END) AS JinE3, "
           "SUM(CASE WHEN w.ZJ_CNY > ? THEN w.ZJ_JE ELSE 0 END) AS JinE4";
  // For a cut-off of 2024-05-20 the buckets are up to 202412, 2025, 2026 and after 202612. The
  // filter admits only months after 202405, so the first holds 202406 to 202412; with a December
  // cut-off it is empty.
  s.sumParams = {ym(y, 12), ym(y + 1, 1), ym(y + 1, 12), ym(y + 2, 1), ym(y + 2, 12), ym(y + 2, 12)};
  // The column name goes into the SQL as text, not as a parameter, and its table alias must be
  // defined in `joins`.
  const 绑定条件 office = 文本列表条件(officeColumn, 去重(c.管理处));
  const 绑定条件 item = 文本列表条件("w.ZJ_LX", 去重(c.收费项目));
  const QDateTime cutOff(c.截止日期, QTime(0, 0));
  s.from = "FROM WYZJ w " + joins +
           " WHERE w.ZJ_CNY > ? AND w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ <= ? "
           "AND (w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ > ?) AND " +
           office.sql + " AND " + item.sql;
  s.fromParams = QVariantList{month, cutOff, cutOff} + office.params + item.params;
  return s;
}

}  // namespace

// The last two headings share a year: for 2024 they name 2026 and after 2026.
QStringList 溢收年度标题(int year) {
  return {QString::number(year) + "年溢收", QString::number(year + 1) + "年溢收",
          QString::number(year + 2) + "年溢收", QString::number(year + 2) + "年后溢收"};
}

std::vector<欠费汇总行> 项目溢收汇总(const Database& db, const 欠费条件& c) {
  // 按合同汇总 selects g.GYD_DH and w.合同编号 itself, so these joins must keep the alias g.
  const 分段语句 s = 溢收语句(c,
                            "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
                            "INNER JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                            "INNER JOIN 设置管理处 g ON g.GYD_DH = c.区域代号",
                            "g.GYD_DH");
  return 按合同汇总(db, s);
}

std::vector<欠费明细行> 项目溢收明细(const Database& db, const 欠费条件& c) {
  const QString joins = "INNER JOIN 业主表 o ON o.ZH_ID = w.ZH_ID INNER JOIN 室表 u ON u.S_ID = o.S_ID "
                        "INNER JOIN 楼表 b ON b.L_ID = u.L_ID";
  const 分段语句 s = 溢收语句(c, joins, "b.管理处");
  // Summed per owner account and item first; the standard is joined after,
  // so two current standards never double the sums.
  const QString keys = "b.管理处, o.ZH_ID, w.ZJ_LX, o.姓名, o.开始收费日期, u.室, u.字, b.地址1, b.字1, b.地址2, "
                       "b.字2, b.地址3, b.字3, b.地址4, b.字4";
  // Each plain column selected here must also be in `keys`; a new one has to be added to both.
  Query q = db.query("SELECT b.管理处 AS GYD_DH, o.ZH_ID AS ZH_ID, w.ZJ_LX AS ZJ_LX, o.姓名 AS 姓名, "
                     "o.开始收费日期 AS 开始收费日期, u.室 AS 室, u.字 AS 字, b.地址1 AS 地址1, b.字1 AS 字1, "
                     "b.地址2 AS 地址2, b.字2 AS 字2, b.地址3 AS 地址3, b.字3 AS 字3, b.地址4 AS 地址4, "
                     "b.字4 AS 字4, " + s.sums + " " + s.from + " GROUP BY " + keys,
                     s.sumParams + s.fromParams);
  // The address parts are run together in 座落, so the sort key is built while they are still
  // separate and travels with its row.
  struct Keyed {
    QStringList order;
    欠费明细行 row;
  };
  std::vector<Keyed> rows;
  // Puts the length in front, so numbers of different length sort by value: "9" becomes 0000019
  // and "10" becomes 00000210. An empty part sorts first.
  const auto key = [](const QString& t) { return QString("%1").arg(t.size(), 6, 10, QChar('0')) + t; };
  while (q.next()) {
    Keyed k;
    欠费明细行& r = k.row;
    r.GYD_DH = q.text("GYD_DH");
    r.合同编号 = q.text("ZH_ID");
    r.ZJ_LX = q.text("ZJ_LX");
    r.对方单位 = q.text("姓名");
    r.起始时间 = q.date("开始收费日期");
    for (int i = 1; i <= 4; ++i) r.座落 += q.text("地址" + QString::number(i)) + q.text("字" + QString::number(i));
    r.座落 += q.text("室") + q.text("字");
    // Set for each line, because the grid fill writes the start of charging only with this flag.
    // Without a matching standard the amount keeps its default value.
    r.有收费标准 = true;
    读分段(q, r.JinE);
    k.order << key(r.GYD_DH);
    for (int i = 1; i <= 4; ++i) k.order << key(q.text("地址" + QString::number(i)));
    // Zeros on the left make account 7 sort before account 12 within the same room.
    k.order << key(q.text("室")) << r.合同编号.rightJustified(20, '0') << r.ZJ_LX;
    rows.push_back(k);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
  std::vector<欠费明细行> out;
  for (const Keyed& k : rows) out.push_back(k.row);
  if (out.empty()) return out;
  // One current standard per owner account and item (the latest), in one query.
  const 绑定条件 office = 文本列表条件("b.管理处", 去重(c.管理处));
  Query f = db.query("SELECT d.ZH_ID AS ZH_ID, d.DH AS DH, d.JE AS JE FROM WYDJ d "
                     "INNER JOIN 业主表 o ON o.ZH_ID = d.ZH_ID INNER JOIN 室表 u ON u.S_ID = o.S_ID "
                     "INNER JOIN 楼表 b ON b.L_ID = u.L_ID WHERE d.Histroy = 0 AND " + office.sql +
                         " ORDER BY d.ZH_ID, d.DH, d.StDate DESC, d.ID DESC",
                     office.params);
  // Keyed by account and item, as one owner can have a different standard for each. try_emplace
  // ignores later rows of the same pair, so the latest start wins, then the higher ID.
  std::map<std::pair<QString, QString>, Money> standard;
  while (f.next()) standard.try_emplace({f.text("ZH_ID"), f.text("DH")}, f.money("JE"));
  for (欠费明细行& r : out) {
    const auto it = standard.find({r.合同编号, r.ZJ_LX});
    if (it != standard.end()) r.收费标准 = it->second;
  }
  return out;
}

}  // namespace reports::arrears
