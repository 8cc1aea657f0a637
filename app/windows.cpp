#include "app/app.h"
#include "toolkit/ui/window_registry.h"

namespace app {
// The about box and the authorised-department window register here as they
// are built.
void register_windows(WindowRegistry&) {}
}  // namespace app
