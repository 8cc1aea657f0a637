// The application core: start-up, login, session, main window, menu rights.
#pragma once

class Schema;
class WindowRegistry;

namespace app {
// The organisation, rights, settings and reference tables.
void register_tables(Schema& schema);
// The windows of the application core.
void register_windows(WindowRegistry& registry);
}  // namespace app
