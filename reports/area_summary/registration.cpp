#include "reports/area_summary/area_summary.h"
#include "reports/area_summary/area_summary_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::area_summary {

void register_windows(WindowRegistry& r) {
  r.add("Frm综合月明细汇总表", [] { return new Frm综合月明细汇总表; });
  r.add("Frm明细汇总表", [] { return new Frm明细汇总表; });
}

}  // namespace reports::area_summary
