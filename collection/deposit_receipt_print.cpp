/*
 * Prepares and draws the deposit receipt in two steps. 填写押金收据 turns the window's texts into the
 * strings to be printed, and 打印押金收据 only places those strings and the rules, with no calculation
 * of its own. Number formats therefore belong in the first step and positions in the second.
 */
#include "collection/deposit_receipt_print.h"

#include "collection/receipt_lines.h"
#include "common/amount_in_words.h"
#include "toolkit/print/canvas.h"

namespace collection {

namespace {

const QString kFace = QStringLiteral("微软雅黑");

// Sets font and position on every call, so no text depends on what was drawn before it.
void text(Canvas& c, double x, double y, const QString& s, double size = 9.0, bool bold = false) {
  CanvasFont f;
  f.name = kFace;
  f.size = size;
  f.bold = bold;
  c.Font(f);
  c.CurrentX(x);
  c.CurrentY(y);
  c.Print(s);
}

// An empty cell stays empty instead of becoming "0.00"; "12.5" becomes "12.50".
QString 两位(const QString& cell) { return cell.isEmpty() ? QString() : 前导数值(cell).toString2(); }

}  // namespace

押金收据 填写押金收据(const QString& 管理处项, const QString& 票据编号, const QString& 付款人, const QString& 地址,
                    const std::array<std::array<QString, 6>, 4>& 网格行, const QString& 合计, const QString& 收款人,
                    const QString& 收款方式, const QString& 收款日期) {
  押金收据 r;
  // The office entry "12 东区" prints as "东区"; an entry without a blank prints whole.
  const qsizetype blank = 管理处项.indexOf(' ');
  r.小区 = blank < 0 ? 管理处项 : 管理处项.mid(blank + 1);
  r.编号 = 票据编号;
  r.付款人 = 付款人;
  r.地址 = 地址;
  for (size_t i = 0; i < 网格行.size(); ++i) {
    const auto& g = 网格行[i];
    // Stops at the first gap, so a line below an empty one is not printed. The total is taken from
    // `合计`, not added up from the printed lines.
    if (g[0].isEmpty()) break;
    r.行[i] = {g[0], g[1], g[2], g[3], 两位(g[4]), 两位(g[5])};
  }
  const Money total = 前导数值(合计);
  // Words and figures come from the same two-decimal value, so they cannot disagree.
  r.合计大写 = 金额大写(total.toString2());
  r.合计 = total.toString2();
  r.收款人 = 收款人;
  r.收款方式 = 收款方式;
  r.收款日期 = 收款日期;
  return r;
}

void 打印押金收据(Canvas& c, const 押金收据& r) {
  // All positions below are millimetres, so the scale must be set first.
  c.ScaleMode(ScaleUnit::Millimeters);
  text(c, 83.9, 11.1, "押 金 收 据", 14.25, true);
  text(c, 123.3, 20.1, "编号：");
  text(c, 12.2, 25.7, "付款人：");
  text(c, 123.3, 25.7, "地址：");
  const double headingX[] = {25.1, 75.7, 116.2, 131.5, 151.9, 175.9};
  const char* headings[] = {"押金项目", "摘要", "单位", "数量", "单价", "金额"};
  for (int i = 0; i < 6; ++i) text(c, headingX[i], 36.0, headings[i]);
  text(c, 14.3, 92.9, "合计大写");
  text(c, 12.7, 102.7, "收款人：");
  text(c, 80.7, 102.7, "收款方式：");
  text(c, 154.8, 102.7, "收款日期：");
  text(c, 12.4, 20.1, "小   区：");
  text(c, 133.1, 20.1, r.编号);
  text(c, 25.1, 25.9, r.付款人);
  text(c, 133.3, 25.7, r.地址);
  text(c, 26.2, 102.7, r.收款人);
  text(c, 97.6, 102.9, r.收款方式);
  text(c, 170.4, 102.9, r.收款日期);
  text(c, 25.1, 20.4, r.小区);
  // These positions must stay between the vertical rules drawn below: 单位 at 113.2, for instance,
  // stands between 111.1 and 126.5.
  const double cellX[] = {8.7, 55.0, 113.2, 132.6, 155.3, 181.5};
  const double rowY[] = {47.4, 58.7, 70.1, 81.5};
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 6; ++i) {
      const QString& s = r.行[size_t(row)][size_t(i)];
      if (s.isEmpty()) continue;
      text(c, cellX[i], row == 0 && i == 2 ? 47.6 : rowY[row], s);
    }
  text(c, 36.2, 92.6, r.合计大写);
  text(c, 177.3, 92.9, r.合计);
  c.DrawWidth(1);
  const double ys[] = {32.3, 43.7, 55.0, 66.4, 77.8, 89.2, 100.5};
  for (int i = 0; i < 7; ++i) c.Line(i < 2 ? 6.9 : 6.6, ys[i], 192.1, ys[i]);
  // These column rules end at 89.2, above the total row. The one at 166.2 runs on through it to
  // set off the total's figures, and the one at 34.1 divides only that row.
  for (double x : {53.2, 111.1, 126.5, 142.6}) c.Line(x, 32.3, x, 89.2);
  c.Line(6.6, 32.3, 6.6, 100.5);
  c.Line(192.1, 32.3, 192.1, 100.5);
  c.Line(166.2, 32.3, 166.2, 100.8);
  c.Line(34.1, 89.2, 34.1, 100.5);
}

}  // namespace collection
