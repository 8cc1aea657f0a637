/*
 * Ties window names to factories, so that code holding only the name text can open a report or
 * reminder window; each factory call builds a new window and hands out its pointer.
 */
#include "reports/customer_list_window.h"
#include "reports/receivable_detail_window.h"
#include "reports/reminders/contract_expiry_window.h"
#include "reports/reminders/overdue_receivables_window.h"
#include "reports/reminders/reminder_settings_window.h"
#include "reports/reports.h"
#include "toolkit/ui/window_registry.h"

namespace reports {

void register_windows(WindowRegistry& r) {
  r.add("frm应收明细", [] { return new frm应收明细; });
  r.add("Frm客户信息一览表", [] { return new Frm客户信息一览表; });
  r.add("Frm合同提醒设置", [] { return new Frm合同提醒设置; });
  r.add("frm合同到期提醒", [] { return new frm合同到期提醒; });
  r.add("frm应收帐款到期提醒", [] { return new frm应收帐款到期提醒; });
}

}  // namespace reports
