#include "contracts/contracts.h"
#include "toolkit/ui/window_registry.h"

namespace contracts {
void register_windows(WindowRegistry&) {}
}  // namespace contracts
