// The area summaries: the monthly collection summary and the contract
// position summary per management project.
#pragma once

class WindowRegistry;

namespace reports::area_summary {
void register_windows(WindowRegistry& registry);
}  // namespace reports::area_summary
