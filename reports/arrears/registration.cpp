/*
 * Hands the window registry a factory for each of this group's report windows, keyed by the
 * window's class name.
 */
#include "reports/arrears/arrears_reports.h"
#include "reports/arrears/contract_arrears_window.h"
#include "reports/arrears/year_bucket_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::arrears {

// Registering builds no window; a lambda runs its `new` only when called.
void register_windows(WindowRegistry& r) {
  r.add("frm项目欠费汇总统计", [] { return new frm项目欠费汇总统计; });
  r.add("frm项目欠费统计", [] { return new frm项目欠费统计; });
  r.add("frm项目溢收汇总统计", [] { return new frm项目溢收汇总统计; });
  r.add("frm项目溢收统计", [] { return new frm项目溢收统计; });
  r.add("frm欠收与溢收汇总", [] { return new frm欠收与溢收汇总; });
}

}  // namespace reports::arrears
