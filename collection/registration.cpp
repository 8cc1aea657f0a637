#include "collection/collection.h"
#include "collection/front_desk_window.h"
#include "toolkit/ui/window_registry.h"

namespace collection {
void register_windows(WindowRegistry& r) {
  r.add("frm前台收款处理", [] { return new Frm前台收款处理; });
}
}  // namespace collection
