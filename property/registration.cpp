#include "property/property.h"
#include "toolkit/ui/window_registry.h"

namespace property {
void register_windows(WindowRegistry&) {}
}  // namespace property
