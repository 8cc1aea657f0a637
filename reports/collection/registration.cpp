/*
 * Enters the collection windows in the registry under their form names, each with a function that
 * makes a new window whenever it is called.
 */
#include "reports/collection/collection_reports.h"
#include "reports/collection/collection_summary_window.h"
#include "reports/collection/daily_report_window.h"
#include "reports/collection/refund_detail_window.h"
#include "reports/collection/yearly_breakdown_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::collection {

void register_windows(WindowRegistry& r) {
  r.add("frm收款日报表", [] { return new frm收款日报表; });
  r.add("frm收款汇总表", [] { return new frm收款汇总表; });
  r.add("frm收退款明细统计", [] { return new frm收退款明细统计; });
  r.add("frm项目实收年度汇总统计", [] { return new frm项目实收年度汇总统计; });
}

}  // namespace reports::collection
