/*
 * Declares the customer module's entry points for tables and windows.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace customers {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace customers
