/*
 * Hooks the occupancy reports into the application by declaring their tables and registering a
 * factory per window name.
 */
#include "reports/occupancy/customer_windows.h"
#include "reports/occupancy/occupancy_rate_window.h"
#include "reports/occupancy/occupancy_reports.h"
#include "reports/occupancy/rent_level.h"
#include "reports/occupancy/rent_level_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::occupancy {

void register_tables(Schema& s) { register_rent_tables(s); }

// The registry receives factories, so no window is built during registration itself.
void register_windows(WindowRegistry& r) {
  r.add("frm出租率统计", [] { return new frm出租率统计; });
  r.add("frm租金单价统计", [] { return new frm租金单价统计; });
  r.add("frmrpt客户信息统计", [] { return new frmrpt客户信息统计; });
  r.add("frmrpt客户分类统计", [] { return new frmrpt客户分类统计; });
}

}  // namespace reports::occupancy
