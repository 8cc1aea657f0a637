/*
 * Registers the report window by name, with a factory that builds a new one.
 */
#include "reports/monthly_b/monthly_b.h"
#include "reports/monthly_b/monthly_b_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::monthly_b {

void register_windows(WindowRegistry& r) { r.add("frm综合月报表B", [] { return new Frm综合月报表B; }); }

}  // namespace reports::monthly_b
