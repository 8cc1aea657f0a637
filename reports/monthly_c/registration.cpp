/*
 * Registers a factory under the window's name; each call to it allocates a separate window.
 */
#include "reports/monthly_c/monthly_c.h"
#include "reports/monthly_c/monthly_c_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::monthly_c {

void register_windows(WindowRegistry& r) { r.add("frm综合月报表C", [] { return new Frm综合月报表C; }); }

}  // namespace reports::monthly_c
