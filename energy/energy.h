/*
 * Declares the two registration hooks, one for tables, one for windows.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace energy {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace energy
