// Drawing one owner payment notice from the layout elements of its format:
// fixed texts, lines, fields of the notice and of the chosen office, today's
// date, the notice total and the charge columns, on any Canvas (the preview
// page, a printer, a PDF file, a recording canvas in tests).
#pragma once

#include <QDate>
#include <QString>
#include <optional>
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
  // Null: no notice is current, no office chosen, no lines read; an element
  // that needs one stops the drawing.
  const 业主通知单* 通知单 = nullptr;
  const 管理处资料* 管理处 = nullptr;
  const 通知数据* 数据 = nullptr;
  // Whether the chosen format shows its charges per display name; empty
  // while no format is chosen, and then a charge column stops the drawing.
  std::optional<bool> 按显示名 = false;
  QDate 今天 = Clock::today();
};

// A number as a notice shows a quantity: at most seven significant digits,
// a blank (or the minus sign) before it, a blank after it, no zero before the
// point (" .5 ", "-2 ", " 0 "), and from ten million on with an exponent
// (" 1.234568E+07 ").
QString 通知数字(const Money& v);

// Draws the notice at scale divisor BL (coordinates and font sizes divided
// by it); the canvas keeps its own scale. Returns "" when drawn, else why
// nothing was drawn (a divisor of 0, no layout) or why the drawing
// stopped at an element (a notice field with no notice current, an office
// field with no office chosen, a charge column with no format chosen or no
// lines or totals read, a charge cell keyed by a text without the blank that
// ends its charge code); what was drawn before it stays.
QString PrintSource(Canvas& Source, int BL, const 业主通知绘制内容& c);

}  // namespace owners
