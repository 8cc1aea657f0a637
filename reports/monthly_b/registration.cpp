#include "reports/monthly_b/monthly_b.h"
#include "toolkit/ui/window_registry.h"

namespace reports::monthly_b {

// The report window is not offered yet: its menu item stays as it is.
void register_windows(WindowRegistry&) {}

}  // namespace reports::monthly_b
