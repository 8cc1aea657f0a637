/*
 * Declares the calls that register the notices tables and windows.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace notices {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace notices
