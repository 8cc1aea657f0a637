#include "billing/billing.h"
#include "toolkit/ui/window_registry.h"

namespace billing {
void register_windows(WindowRegistry&) {}
}  // namespace billing
