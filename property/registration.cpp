#include "property/property.h"
#include "property/unit_editor_window.h"
#include "toolkit/ui/window_registry.h"

namespace property {
void register_windows(WindowRegistry& r) {
  r.add("frm单元信息编辑", [] { return new frm单元信息编辑; });
}
}  // namespace property
