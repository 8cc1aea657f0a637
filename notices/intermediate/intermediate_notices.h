// The intermediate notice window 付费通知单打印, registered by name only.
#pragma once

class WindowRegistry;

namespace notices::intermediate {
void register_windows(WindowRegistry& registry);
}  // namespace notices::intermediate
