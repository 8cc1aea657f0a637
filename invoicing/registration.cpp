#include "invoicing/invoicing.h"
#include "toolkit/ui/window_registry.h"

namespace invoicing {
void register_windows(WindowRegistry&) {}
}  // namespace invoicing
