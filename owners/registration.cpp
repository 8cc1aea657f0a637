#include "owners/owner_attributes_window.h"
#include "owners/owner_billing_window.h"
#include "owners/owner_window.h"
#include "owners/owners.h"
#include "toolkit/ui/window_registry.h"

namespace owners {
void register_windows(WindowRegistry& r) {
  r.add("Frm业主信息", [] { return new Frm业主信息; });
  r.add("frm业主属性设置", [] { return new frm业主属性设置; });
  r.add("frm业主应收管理", [] { return new frm业主应收管理; });
}
}  // namespace owners
