// Drawing one owner payment notice from the layout elements of its format:
// fixed texts, lines, fields of the notice and of the chosen office, today's
// date, the notice total and the charge columns, on any Canvas (the preview
// page, a printer, a PDF file, a recording canvas in tests).
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "notices/notice_layout.h"
#include "owners/owner_billing.h"
#include "toolkit/clock/clock.h"

class Canvas;

namespace owners {

// One office of the window's office list.
struct 管理处资料 {
  QString GYD_DH, Gyd_name, GYD_DZ, GYD_TEL;
};

struct 业主通知绘制内容 {
  const std::vector<notices::通知单元素信息>* 元素 = nullptr;
  const 业主通知单* 通知单 = nullptr;  // null: the notice's fields draw empty
  const 管理处资料* 管理处 = nullptr;  // null: the office's fields draw empty
  const 通知数据* 数据 = nullptr;      // null: no charge columns, no total
  bool 按显示名 = false;
  QDate 今天 = Clock::today();
};

// A number as a notice shows a quantity: at most seven significant digits,
// a blank (or the minus sign) before it, a blank after it, no zero before the
// point (" .5 ", "-2 ", " 0 ").
QString 通知数字(const Money& v);

// Draws the notice at scale divisor BL (coordinates and font sizes divided
// by it). Returns "" when drawn, else why nothing was drawn (a divisor below
// 1, no layout) or why the drawing stopped at an element (a charge cell keyed
// by a text without the blank that ends its charge code); what was drawn
// before it stays.
QString PrintSource(Canvas& Source, int BL, const 业主通知绘制内容& c);

}  // namespace owners
