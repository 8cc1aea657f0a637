#pragma once

class Schema;
class WindowRegistry;

namespace collection {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace collection
