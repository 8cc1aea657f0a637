// What the settlement and renewal windows share in filling their grids.
#pragma once

#include <QDate>
#include <QFontMetrics>
#include <QString>
#include <optional>

#include "contracts/closeout/closeout.h"
#include "toolkit/ui/flex_grid.h"

namespace closeout {

inline QString 日期文本(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); }

// The database server's date, without its time; a failure is shown ("错误号：",
// "错误描述：", title "提示") and gives no date.
std::optional<QDate> 服务器日期();

// A segment's total as its list shows it; empty when it cannot be counted.
inline QString 总金额文本(const billing::收费时段& s, const Money& 面积) {
  const std::optional<Money> m = 时段总金额(s, 面积);
  return m ? m->toString2() : QString();
}

// Widens the columns 0..lastCol (all but the last by default) of a grid to
// a new line's text plus 90 twips where they are narrower; a hidden
// (zero-width) column stays hidden.
inline void 适配行宽(FlexGrid* g, int row, int lastCol = -1) {
  if (lastCol < 0) lastCol = g->Cols() - 2;
  const QFontMetrics fm(g->font());
  for (int c = 0; c <= lastCol; ++c) {
    if (g->ColWidth(c) == 0) continue;
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * 15 + 90;
    if (g->ColWidth(c) < w) g->setColWidth(c, w);
  }
}

}  // namespace closeout
