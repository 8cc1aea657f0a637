/*
 * Checks the typed texts of an arrears or collections query, runs the summary and detail
 * statements, and lays their rows out in grids. 检查欠收输入 yields the 欠收条件 that 欠收汇总 and 欠收明细 hand to
 * 行条件, so both statements take their date and month tests from one place. 构建小计网格 does not query:
 * it reads a filled summary grid back and relies on its order by contract and on its closing total
 * row. Nothing is kept between calls.
 */
#include "reports/arrears/contract_arrears.h"

#include <QColor>
#include <QDateTime>
#include <QFontMetrics>
#include <algorithm>

#include "common/grid_procedures.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"

namespace reports::arrears {

namespace {

// An empty text passes, so callers test the length themselves. Only ASCII digits count.
bool 全是数字(const QString& t) {
  for (QChar ch : t)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The number the leading digits of a text make (0 without any).
qint64 前导数值(const QString& text) {
  const QString t = text.trimmed();
  // Stops after 18 digits: every 18-digit number fits a qint64, so this cannot overflow.
  qint64 n = 0;
  for (int i = 0; i < t.size() && i < 18 && t[i] >= '0' && t[i] <= '9'; ++i) n = n * 10 + (t[i].unicode() - '0');
  return n;
}

}  // namespace

std::optional<QString> 规范年月(const QString& text) {
  // A month text is its first four and its last two characters, whatever
  // stands between them ("YYYYMM", "YYYY-MM", "YYYY/MM").
  const QString t = text.trimmed();
  // Shorter texts have no full year to take. "2024-03" is cut into "2024" and "03" and becomes
  // "202403"; month 13 or year 0000 is refused below.
  if (t.size() < 4) return std::nullopt;
  const QString y = t.left(4), m = t.right(2);
  if (!全是数字(y) || !全是数字(m)) return std::nullopt;
  const int month = m.toInt();
  if (y.toInt() < 1 || month < 1 || month > 12) return std::nullopt;
  return y + m;
}

std::optional<QDate> 解析日期(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 10) return std::nullopt;
  QStringList parts;
  // "2024-1-5" has eight characters as well, so it is the digit test that sends it to the
  // separator branch.
  if (t.size() == 8 && 全是数字(t)) {
    parts = {t.left(4), t.mid(4, 2), t.mid(6, 2)};
  } else {
    const QChar sep = t.contains('/') ? QChar('/') : QChar('-');
    parts = t.split(sep);
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].isEmpty() || parts[1].size() > 2 ||
        parts[2].isEmpty() || parts[2].size() > 2)
      return std::nullopt;
  }
  // toInt would also accept a sign, so a day typed as "+5" has to be stopped here.
  for (const QString& p : parts)
    if (!全是数字(p)) return std::nullopt;
  const QDate d(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

欠收检查 检查欠收输入(const 欠收输入& in, const QString& 程序名) {
  欠收检查 r;
  // Fills the shared result and returns a copy, so a check can leave at once and the first one
  // that fails decides the message. 条件 may be partly filled by then and is to be read only when ok
  // is true.
  const auto fail = [&](const QString& text, int buttons, const QString& title, const QString& focus) {
    r.ok = false;
    r.提示 = text;
    r.按钮 = buttons;
    r.标题 = title;
    r.焦点 = focus;
    return r;
  };
  const QString 月份提示 = "请输入统计年月！";
  欠收条件& c = r.条件;
  c.范围 = in.范围;
  // Every box is checked, those of the mode not chosen too. The cut-off
  // month and the collection date may stay empty (blanks are no month and
  // no date).
  std::optional<QString> month;
  if (!in.Text1.isEmpty()) {
    month = 规范年月(in.Text1);
    if (!month) return fail(月份提示, vbOKOnly, "提醒", "Text1");
  }
  std::optional<QDate> day;
  if (!in.Text2.isEmpty()) {
    day = 解析日期(in.Text2);
    if (!day) return fail("请输入收款截止日期！", vbOKOnly, "提醒", "Text2");
  }
  const auto a = 规范年月(in.Text3);
  if (!a) return fail(月份提示, vbOKOnly, "提醒", "Text3");
  const auto b = 规范年月(in.Text4);
  if (!b) return fail(月份提示, vbOKOnly, "提醒", "Text4");
  // The range's order is checked on the numbers the texts begin with.
  if (前导数值(in.Text4) < 前导数值(in.Text3))
    return fail("起始年月不能大于截止年月，请重新输入！", vbOKOnly | vbInformation, "提醒！", QString());
  c.截止年月 = month.value_or(QString());
  if (day) c.收款截止日期 = *day;
  c.起始年月 = *a;
  c.终止年月 = *b;
  if (in.楼号.empty()) return fail("请选择门牌号", vbOKOnly, "提醒", QString());
  if (in.收费项目.isEmpty()) return fail("请选择统计项目", vbOKOnly, 程序名, QString());
  c.楼号 = in.楼号;
  c.收费项目 = in.收费项目;
  c.履行中 = in.履行中;
  c.已中止 = in.已中止;
  r.ok = true;
  return r;
}

namespace {

// The collection-date, month, settlement and item conditions shared by the
// summary and the detail, with their bound values in order.
绑定条件 行条件(const Database& db, 欠收类别 kind, const 欠收条件& c) {
  绑定条件 w;
  // Whole days: a payment at any hour of the cut-off day is by it.
  // Without a collection date every row counts as unpaid and none as
  // collected.
  QStringList parts;
  if (!c.收款截止日期.isValid()) {
    if (kind != 欠收类别::欠费) parts << "1 = 0";
  } else {
    // For a cut-off of 2024-03-31 the bound is 2024-04-01 00:00: a payment on 31 March at 17:30 is
    // collected, one at 00:00 on 1 April is still owed. Both kinds use the same bound, so no row
    // passes as both.
    const QDateTime nextDay(c.收款截止日期.addDays(1), QTime(0, 0));
    if (kind == 欠收类别::欠费) {
      parts << "(w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?)";
      w.params << nextDay;
    } else {
      // Collected by the day; a later refund does not undo the collection.
      parts << "w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ < ?";
      w.params << nextDay;
    }
  }
  // Both ends are included. YYYYMM texts sort in order of time, 202312 before 202401, so comparing
  // them as text is enough.
  if (c.范围) {
    parts << "w.ZJ_CNY >= ? AND w.ZJ_CNY <= ?";
    w.params << c.起始年月 << c.终止年月;
  } else if (c.截止年月.isEmpty()) {
    // No cut-off month: compared with the empty text, nothing is owed and
    // every month's collection counts.
    parts << (kind == 欠收类别::欠费 ? "w.ZJ_CNY <= ''" : "w.ZJ_CNY > ''");
  } else {
    parts << (kind == 欠收类别::欠费 ? "w.ZJ_CNY <= ?" : "w.ZJ_CNY > ?");
    w.params << c.截止年月;
  }
  // A row of 202403 with a ZJ_JZRQ in April 2024 passes, as 202403 is below 202404; with a date in
  // March or earlier it drops out.
  parts << "(w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < " + db.dialect().month6("w.ZJ_JZRQ") + ")";
  w.sql = parts.join(" AND ");
  return w;
}

QString 可空文本(const Query& q, const QString& f) { return q.isNull(f) ? QString() : q.text(f); }

// Widens every column to its text in `row` plus 120 twips; never narrows.
void 加宽(FlexGrid& grid, int row) {
  const QFontMetrics fm(grid.font());
  for (int col = 0; col < grid.Cols(); ++col) {
    const int w = fm.horizontalAdvance(grid.TextMatrix(row, col)) * FlexGrid::kTwipsPerPixel + 120;
    if (grid.ColWidth(col) < w) grid.setColWidth(col, w);
  }
}

const QColor k合计底色(216, 221, 232);
const QColor k小计底色(243, 243, 243);
const QColor k蓝字(0, 0, 255);

}  // namespace

// The inner select reduces the buildings to contract ids before the receivables are joined.
// Without its GROUP BY, a contract with three units there would have each receivable joined three
// times, and 100 would be summed as 300. All joins are inner ones, so a receivable whose item code
// is not in SetupSFXM yields no line.
std::vector<欠收汇总行> 欠收汇总(const Database& db, 欠收类别 kind, const 欠收条件& c) {
  QStringList ids;
  for (qint64 id : c.楼号) ids << QString::number(id);
  const 绑定条件 buildings = 编号列表条件("u.L_ID", ids);
  const 绑定条件 items = 文本列表条件("w.ZJ_LX", c.收费项目);
  // The values are bound by position in the order the conditions stand in the statement:
  // buildings, rows, items, state. Moving a condition means moving its values too.
  const 绑定条件 rows = 行条件(db, kind, c);
  QStringList states;
  if (c.履行中) states << "履行中";
  if (c.已中止) states << "已中止";
  // Choosing neither state sets no limit; choosing both still admits only contracts with one of
  // these two texts.
  const 绑定条件 state = states.isEmpty() ? 绑定条件{"1 = 1", {}} : 文本列表条件("c.合同状态", states);
  // Each contract with a unit in a chosen building once, however many of
  // its units lie there.
  Query q = db.query(
      "SELECT c.合同编号 AS 合同编号, c.对方单位 AS 对方单位, c.座落 AS 座落, s.XM AS XM, s.DH AS DH, "
      "MIN(w.ZJ_CNY) AS 最小年月, MAX(w.ZJ_CNY) AS 最大年月, SUM(w.ZJ_JE) AS 金额, COUNT(*) AS 月份数, "
      "MAX(c.面积) AS 面积 FROM 合同信息 c INNER JOIN (SELECT cu.合同ID AS 合同ID FROM 合同单元信息 cu "
      "INNER JOIN 室表 u ON u.S_ID = cu.单元ID INNER JOIN 楼表 b ON b.L_ID = u.L_ID "
      "INNER JOIN 设置管理处 g ON g.GYD_DH = b.管理处 WHERE " + buildings.sql +
          " GROUP BY cu.合同ID) k ON k.合同ID = c.ID INNER JOIN WYZJ w ON w.合同编号 = c.合同编号 "
          "INNER JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE " + rows.sql + " AND " + items.sql + " AND " + state.sql +
          " GROUP BY c.合同编号, c.对方单位, c.座落, s.XM, s.DH ORDER BY c.合同编号, c.座落, c.对方单位, s.XM",
      buildings.params + rows.params + items.params + state.params);
  std::vector<欠收汇总行> out;
  while (q.next()) {
    欠收汇总行 r;
    r.合同编号 = 可空文本(q, "合同编号");
    r.对方单位 = 可空文本(q, "对方单位");
    r.座落 = 可空文本(q, "座落");
    r.XM = 可空文本(q, "XM");
    r.DH = 可空文本(q, "DH");
    r.最小年月 = 可空文本(q, "最小年月");
    r.最大年月 = 可空文本(q, "最大年月");
    r.月份数 = int(q.integer("月份数"));
    r.金额 = q.money("金额");
    // SUM is NULL only when no row of the group has an amount; the flag lets the grid show a blank
    // there instead of a zero.
    r.金额为空 = q.isNull("金额");
    if (!q.isNull("面积")) r.面积 = q.money("面积").toPlainString();
    out.push_back(r);
  }
  return out;
}

// The contract and item are those of a summary line, so buildings and contract states are not
// tested again. ZJ_ID fixes the order of rows within one month.
std::vector<欠收明细行> 欠收明细(const Database& db, 欠收类别 kind, const 欠收条件& c, const QString& 合同编号,
                              const QString& 项目) {
  const 绑定条件 rows = 行条件(db, kind, c);
  Query q = db.query(
      "SELECT c.合同编号 AS 合同编号, c.对方单位 AS 对方单位, c.座落 AS 座落, s.XM AS XM, w.ZJ_CNY AS ZJ_CNY, "
      "w.ZJ_JE AS ZJ_JE, w.ZJ_SKRQ AS ZJ_SKRQ FROM 合同信息 c INNER JOIN WYZJ w ON w.合同编号 = c.合同编号 "
      "INNER JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE " + rows.sql +
          " AND w.ZJ_LX = ? AND c.合同编号 = ? ORDER BY w.ZJ_CNY, w.ZJ_ID",
      rows.params + QVariantList{项目, 合同编号});
  std::vector<欠收明细行> out;
  while (q.next()) {
    欠收明细行 r;
    r.合同编号 = 可空文本(q, "合同编号");
    r.对方单位 = 可空文本(q, "对方单位");
    r.座落 = 可空文本(q, "座落");
    r.XM = 可空文本(q, "XM");
    r.ZJ_CNY = 可空文本(q, "ZJ_CNY");
    if (!q.isNull("ZJ_JE")) r.金额 = q.money("ZJ_JE");
    if (!q.isNull("ZJ_SKRQ")) r.收款日期 = q.date("ZJ_SKRQ");
    out.push_back(r);
  }
  return out;
}

void 填充欠收汇总网格(FlexGrid& grid, const std::vector<欠收汇总行>& rows) {
  grid.setRedraw(false);
  grid.setRows(1);
  Money total;
  for (const 欠收汇总行& l : rows) {
    // The row count before growing is the new row's index and, as the heading is row 0, also its
    // running number: the first result gets 1.
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setRowTexts(row, {QString::number(row), l.合同编号, l.对方单位, l.座落, l.面积, l.XM,
                           l.最小年月 + "-" + l.最大年月, QString::number(l.月份数),
                           l.金额为空 ? QString() : l.金额.toString2(), "明细",
                           l.DH});
    // Read back from the cell, so anything toString2 leaves out stays out of the total as well.
    // 构建小计网格 adds up the same texts.
    total += Money::parseOrZero(grid.TextMatrix(row, 8));
    grid.setCellForeColor(row, 9, k蓝字);
    加宽(grid, row);
    // 加宽 has just widened this column for the item code, so it must be closed again after each
    // call.
    grid.setColWidth(10, 0);
  }
  if (grid.Rows() > 1) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 1, "合计");
    grid.setCellFontBold(row, 1, true);
    grid.setTextMatrix(row, 8, total.toString2());
    for (int col = 1; col <= 10; ++col) grid.setCellBackColor(row, col, k合计底色);
  }
  加宽(grid, grid.Rows() - 1);
  grid.setColWidth(10, 0);
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int col = 1; col <= 3; ++col) grid.setMergeCol(col, true);
  grid.setRedraw(true);
}

void 填充欠收明细网格(FlexGrid& grid, const std::vector<欠收明细行>& rows) {
  grid.setRedraw(false);
  grid.setRows(1);
  // The grid's own format decides whether dates are written: column index 7 exists only in an
  // eight-column grid.
  const bool 收款日期 = grid.Cols() > 7;
  Money total;
  for (const 欠收明细行& l : rows) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    QStringList cells{QString::number(row), l.合同编号, l.对方单位, l.座落, l.XM, l.ZJ_CNY,
                      l.金额 ? l.金额->toString2() : QString()};
    if (收款日期) cells << (l.收款日期.isValid() ? l.收款日期.toString("yyyy-MM-dd") : QString());
    grid.setRowTexts(row, cells);
    total += Money::parseOrZero(grid.TextMatrix(row, 6));
    加宽(grid, row);
  }
  if (grid.Rows() > 1) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 1, "合计：");
    grid.setTextMatrix(row, 6, total.toString2());
  }
  加宽(grid, grid.Rows() - 1);
  grid.setRedraw(true);
}

void 构建小计网格(const FlexGrid& source, FlexGrid& view, const QWidget& 测量窗口) {
  view.setRedraw(false);
  view.setRows(1);
  const int cols = std::min(source.Cols(), view.Cols());
  const auto 小计行 = [&](const Money& sum) {
    const int row = view.Rows();
    view.setRows(row + 1);
    view.setTextMatrix(row, 0, QString::number(row));
    view.setTextMatrix(row, 1, "小计");
    view.setTextMatrix(row, 8, sum.toString2());
    view.setCellFontBold(row, 1, true);
    view.setCellFontBold(row, 8, true);
    for (int col = 1; col < view.Cols(); ++col) view.setCellBackColor(row, col, k小计底色);
  };
  // The source's last row is its own total row; only the rows above it.
  const int last = source.Rows() - 2;
  QString contract;
  Money group, total;
  // With two rows for contract A and one for B the source has five rows, so last is 3. The view
  // becomes A, A, 小计, B, 小计 and, after the loop, 合计, numbered 1 to 6. A source with only its
  // heading gives last = -1 and no pass.
  for (int r = 1; r <= last; ++r) {
    const QString number = source.TextMatrix(r, 1);
    if (contract.isEmpty()) {
      contract = number;
    } else if (number != contract) {
      // The finished contract's subtotal goes in before the next contract's first row is copied.
      // Only a change of number closes a group, so the source must keep a contract's rows
      // together.
      小计行(group);
      contract = number;
      group = Money();
    }
    const int row = view.Rows();
    view.setRows(row + 1);
    view.setTextMatrix(row, 0, QString::number(row));
    for (int col = 1; col < cols; ++col) view.setTextMatrix(row, col, source.TextMatrix(r, col));
    view.setCellForeColor(row, 9, k蓝字);
    const Money amount = Money::parseOrZero(source.TextMatrix(r, 8));
    group += amount;
    total += amount;
    // No change of number follows the last row, so its group is closed here.
    if (r == last) 小计行(group);
  }
  自动列宽(view, 测量窗口);
  view.setColWidth(view.Cols() - 1, 0);
  view.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int col = 1; col <= 3; ++col) view.setMergeCol(col, true);
  if (view.Rows() > 1) {
    const int row = view.Rows();
    view.setRows(row + 1);
    view.setTextMatrix(row, 0, QString::number(row));
    view.setTextMatrix(row, 1, "合计");
    view.setTextMatrix(row, 8, total.toString2());
    view.setCellFontBold(row, 1, true);
    view.setCellFontBold(row, 8, true);
    // The total row was added after the widths were fitted, so it is measured separately. A text
    // of 1000 twips in a column of 1100 fails the 200 margin, and the column becomes 1400.
    const QFontMetrics fm(测量窗口.font());
    for (int col = 1; col <= 8; ++col) {
      view.setCellBackColor(row, col, k合计底色);
      const int w = fm.horizontalAdvance(view.TextMatrix(row, col)) * FlexGrid::kTwipsPerPixel;
      if (w + 200 > view.ColWidth(col)) view.setColWidth(col, w + 400);
    }
  }
  view.setRedraw(true);
}

}  // namespace reports::arrears
