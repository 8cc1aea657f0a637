#include "collection/collection.h"
#include "toolkit/ui/window_registry.h"

namespace collection {
void register_windows(WindowRegistry&) {}
}  // namespace collection
