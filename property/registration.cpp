#include "property/property.h"
#include "property/property_source_window.h"
#include "toolkit/ui/window_registry.h"

namespace property {
void register_windows(WindowRegistry& r) {
  r.add("frm房源信息", [] { return new frm房源信息; });
}
}  // namespace property
