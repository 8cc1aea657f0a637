#include "owners/owners.h"
#include "toolkit/ui/window_registry.h"

namespace owners {
void register_windows(WindowRegistry&) {}
}  // namespace owners
