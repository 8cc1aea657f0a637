#include "property/property.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace property {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace property
