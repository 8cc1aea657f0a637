#include "notices/notices.h"
#include "toolkit/ui/window_registry.h"

namespace notices {
void register_windows(WindowRegistry&) {}
}  // namespace notices
