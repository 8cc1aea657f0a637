// The collection reports: the daily collection report and the collection
// summary with its detail list.
#pragma once

class WindowRegistry;

namespace reports::collection {
void register_windows(WindowRegistry& registry);
}  // namespace reports::collection
