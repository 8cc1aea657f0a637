/*
 * Declares the functions that register the renovation tables and windows.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace renovation {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace renovation
