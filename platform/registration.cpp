#include "platform/platform.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace platform {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace platform
