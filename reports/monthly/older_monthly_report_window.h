// Frm月报表 "月报表": the older copy of the monthly arrears and collection
// report. It is the report window Frm月报表New in its older layout (months
// and buttons under the charge items, first columns headed 序1/序2/序3), and
// adds the unit report over owner accounts, which the window's own 统计 never
// runs (the unit page is refused as in the newer window). Opened by name only.
#pragma once

#include "reports/monthly/monthly_report_window.h"

class Frm月报表 : public Frm月报表New {
 public:
  Frm月报表();

  // The unit page's report over the owner accounts of the ticked units of
  // the building chosen, for the house natures given (codes FWXZ_DH, in
  // order) and the ticked charge items: each month starts from the owners'
  // opening items less what was received against them before the month
  // (历年欠), with what was received in the month (收历年), and adds the
  // owners' receivable rows by the report's rules, read from the run's work
  // table (named ZJTJ_ and the second the run starts, before any check, and
  // dropped once the figures are made). True when the report was
  // made; false after a refusal or a failure, each with its message.
  bool 按单元统计(const QStringList& 房屋性质);

  // This copy's name for the tab control of the three pages.
  QTabWidget*& STab = SSTab1;
};
