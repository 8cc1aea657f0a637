// The older notice window 收款通知打印 (hidden menu item 付款通知单 of 收费管理).
#pragma once

class WindowRegistry;

namespace notices::legacy {
void register_windows(WindowRegistry& registry);
}  // namespace notices::legacy
