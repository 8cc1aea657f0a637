/*
 * Ties four billing window names to factories, so a window is built only when its factory runs.
 */
#include "billing/billing.h"
#include "billing/charge_standard_browse_window.h"
#include "billing/charge_standard_window.h"
#include "billing/receivable_adjustment_window.h"
#include "toolkit/ui/window_registry.h"

namespace billing {
void register_windows(WindowRegistry& r) {
  r.add(contracts::k收费标准窗口, [] { return new frm收费标准设置; });
  r.add(k收费标准浏览窗口, [] { return new frm收费标准设置浏览; });
  // Keyed by a literal here, so lookups must spell it identically.
  r.add("frm应收帐调整", [] { return new frm应收帐调整; });
  r.add("frm停车应收帐款调整", [] { return new frm停车应收帐款调整; });
}
}  // namespace billing
