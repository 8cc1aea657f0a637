/*
 * Declares the contracts module's hooks for registering its tables and windows.
 */
#pragma once

// Forward declarations suffice: both types appear here only as references.
class Schema;
class WindowRegistry;

namespace contracts {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace contracts
