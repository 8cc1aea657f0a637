/*
 * Lets a caller add billing's tables and windows to the program.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace billing {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace billing
