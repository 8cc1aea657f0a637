/*
 * Registers four collection windows under their form names. Each name is paired with a function
 * that creates a new window when called, so registering builds none.
 */
#include "collection/collection.h"
#include "collection/deposit_receipt_window.h"
#include "collection/deposit_window.h"
#include "collection/front_desk_window.h"
#include "collection/large_owner_window.h"
#include "toolkit/ui/window_registry.h"

namespace collection {
void register_windows(WindowRegistry& r) {
  r.add("frm前台收款处理", [] { return new Frm前台收款处理; });
  r.add("frm押金处理", [] { return new frm押金处理; });
  r.add("frm押金收款处理", [] { return new frm押金收款处理; });
  r.add("frm大业主收款处理", [] { return new frm大业主收款处理; });
}
}  // namespace collection
