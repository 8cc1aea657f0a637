/*
 * Declares two registration functions, one taking a schema, the other a window registry.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace output {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace output
