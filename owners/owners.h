#pragma once

class Schema;
class WindowRegistry;

namespace owners {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace owners
