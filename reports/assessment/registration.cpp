/*
 * Registers a factory that builds a new assessment window under the name frm考核统计.
 */
#include "reports/assessment/assessment.h"
#include "reports/assessment/assessment_window.h"
#include "toolkit/ui/window_registry.h"

namespace reports::assessment {

void register_windows(WindowRegistry& r) {
  r.add("frm考核统计", [] { return new frm考核统计; });
}

}  // namespace reports::assessment
