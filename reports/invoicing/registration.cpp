/*
 * Gives the window registry a name and a factory for both invoicing report windows, so they open
 * by that name.
 */
#include "reports/invoicing/invoice_report_window.h"
#include "reports/invoicing/invoicing_reports.h"
#include "reports/invoicing/online_payment_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::invoicing {

void register_windows(WindowRegistry& r) {
  r.add("frm开票数据统计", [] { return new frm开票数据统计; });
  r.add("frm线上收费查询", [] { return new frm线上收费查询; });
}

}  // namespace reports::invoicing
