#include "billing/billing.h"
#include "billing/charge_standard_browse_window.h"
#include "billing/charge_standard_window.h"
#include "toolkit/ui/window_registry.h"

namespace billing {
void register_windows(WindowRegistry& r) {
  r.add(contracts::k收费标准窗口, [] { return new frm收费标准设置; });
  r.add(k收费标准浏览窗口, [] { return new frm收费标准设置浏览; });
}
}  // namespace billing
