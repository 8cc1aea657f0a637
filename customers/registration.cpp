#include "customers/customers.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace customers {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace customers
