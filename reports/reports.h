// Contract, receivable and other reports, and the start-up reminders.
#pragma once

class Schema;
class WindowRegistry;

namespace reports {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace reports
