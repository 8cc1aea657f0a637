// The arrears and overpayment reports.
#pragma once

class WindowRegistry;

namespace reports::arrears {
void register_windows(WindowRegistry& registry);
}  // namespace reports::arrears
