#include "customers/customers.h"
#include "toolkit/ui/window_registry.h"

namespace customers {
void register_windows(WindowRegistry&) {}
}  // namespace customers
