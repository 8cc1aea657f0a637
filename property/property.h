/*
 * Declares the property register's two entry points: one takes the schema, the other the window
 * registry.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace property {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace property
