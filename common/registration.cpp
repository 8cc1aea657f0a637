#include "common/common.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace common {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace common
