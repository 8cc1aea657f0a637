/*
 * Enters four windows in the registry, each under its class name with a lambda that creates a new
 * instance when called. Registering builds no window, and a changed name string changes the lookup
 * key.
 */
#include "reports/receivable_analysis/aging_window.h"
#include "reports/receivable_analysis/monthly_analysis_window.h"
#include "reports/receivable_analysis/receivable_analysis.h"
#include "reports/receivable_analysis/receivable_totals_window.h"
#include "reports/receivable_analysis/write_off_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::receivable_analysis {

void register_windows(WindowRegistry& r) {
  r.add("frmRpt月应收帐款分析", [] { return new frmRpt月应收帐款分析; });
  r.add("frm月分析报表", [] { return new frm月分析报表; });
  r.add("frm租金收缴情况", [] { return new frm租金收缴情况; });
  r.add("frm应收帐款统计", [] { return new frm应收帐款统计; });
}

}  // namespace reports::receivable_analysis
