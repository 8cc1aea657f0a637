/*
 * Ties the window's name to a factory; registering alone builds no window.
 */
#include "notices/intermediate/intermediate_notice_window.h"
#include "notices/intermediate/intermediate_notices.h"
#include "toolkit/ui/window_registry.h"

namespace notices::intermediate {
void register_windows(WindowRegistry& r) {
  // The new window starts without a parent.
  r.add(k付费通知单打印窗口, [] { return new frmPrint收款通知打印; });
}
}  // namespace notices::intermediate
