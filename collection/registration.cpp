#include "collection/collection.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace collection {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace collection
