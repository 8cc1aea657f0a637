#include "owners/owners.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace owners {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace owners
