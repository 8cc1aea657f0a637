/*
 * Declares the registration entry points for the platform's tables and windows.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace platform {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace platform
