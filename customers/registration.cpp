#include "customers/customer_attributes_window.h"
#include "customers/customers.h"
#include "toolkit/ui/window_registry.h"

namespace customers {
void register_windows(WindowRegistry& r) {
  r.add("frm客户属性设置", [] { return new frm客户属性设置; });
}
}  // namespace customers
