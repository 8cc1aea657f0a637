// The collection assessment window of a department.
#pragma once

class WindowRegistry;

namespace reports::assessment {
void register_windows(WindowRegistry& r);
}
