// The occupancy, rent-level and customer statistics windows.
#pragma once

class Schema;
class WindowRegistry;

namespace reports::occupancy {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace reports::occupancy
