#include "receipts/receipts.h"
#include "toolkit/ui/window_registry.h"

namespace receipts {
void register_windows(WindowRegistry&) {}
}  // namespace receipts
