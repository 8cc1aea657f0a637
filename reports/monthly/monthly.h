// The monthly arrears and collection report.
#pragma once

class WindowRegistry;

namespace reports::monthly {
void register_windows(WindowRegistry& registry);
}  // namespace reports::monthly
