// Shared services of the application core that windows of every area call.
#pragma once

class Schema;
class WindowRegistry;

namespace common {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace common
