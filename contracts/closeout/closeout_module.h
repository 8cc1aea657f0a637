/*
 * Entry points that add this area's tables and windows to the program's registries.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace closeout {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace closeout
