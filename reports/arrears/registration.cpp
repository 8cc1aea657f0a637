#include "reports/arrears/arrears_reports.h"
#include "reports/arrears/year_bucket_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::arrears {

void register_windows(WindowRegistry& r) {
  r.add("frm项目欠费汇总统计", [] { return new frm项目欠费汇总统计; });
  r.add("frm项目欠费统计", [] { return new frm项目欠费统计; });
  r.add("frm项目溢收汇总统计", [] { return new frm项目溢收汇总统计; });
  r.add("frm项目溢收统计", [] { return new frm项目溢收统计; });
}

}  // namespace reports::arrears
