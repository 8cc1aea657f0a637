/*
 * Ties the window's name to the factory building it.
 */
#include "notices/legacy/legacy_notice_window.h"
#include "notices/legacy/legacy_notices.h"
#include "toolkit/ui/window_registry.h"

namespace notices::legacy {
void register_windows(WindowRegistry& r) {
  // The hidden menu item's window entry must equal this name.
  r.add(k收款通知打印窗口, [] { return new frm收款通知打印; });
}
}  // namespace notices::legacy
