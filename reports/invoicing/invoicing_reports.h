// The invoicing detail report and the online-payment query.
#pragma once

class WindowRegistry;

namespace reports::invoicing {
void register_windows(WindowRegistry& registry);
}  // namespace reports::invoicing
