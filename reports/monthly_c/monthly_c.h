// The comprehensive monthly report C (VAT edition): its window.
#pragma once

class WindowRegistry;

namespace reports::monthly_c {
void register_windows(WindowRegistry& registry);
}  // namespace reports::monthly_c
