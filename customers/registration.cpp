/*
 * Registers both customer windows under their class names, each with a factory that makes a new
 * instance per call.
 */
#include "customers/customer_attributes_window.h"
#include "customers/customers.h"
#include "customers/customer_window.h"
#include "toolkit/ui/window_registry.h"

namespace customers {
void register_windows(WindowRegistry& r) {
  r.add("frm客户属性设置", [] { return new frm客户属性设置; });
  r.add("frm客户信息", [] { return new frm客户信息; });
}
}  // namespace customers
