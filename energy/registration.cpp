#include "energy/energy.h"
#include "toolkit/ui/window_registry.h"

namespace energy {
void register_windows(WindowRegistry&) {}
}  // namespace energy
