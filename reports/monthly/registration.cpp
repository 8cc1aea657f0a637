#include "reports/monthly/monthly.h"
#include "reports/monthly/monthly_report_window.h"
#include "reports/monthly/older_monthly_report_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::monthly {

void register_windows(WindowRegistry& r) {
  r.add("Frm月报表New", [] { return new Frm月报表New; });
  // The older copy is opened by name only; no menu offers it.
  r.add("Frm月报表", [] { return new Frm月报表; });
}

}  // namespace reports::monthly
