#include "contracts/contracts.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace contracts {
void register_tables(Schema&) {}
void register_windows(WindowRegistry&) {}
}  // namespace contracts
