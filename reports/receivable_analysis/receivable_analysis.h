/*
 * Declares register_windows; its reference parameter needs just the forward declaration of
 * WindowRegistry.
 */
#pragma once

class WindowRegistry;

namespace reports::receivable_analysis {
void register_windows(WindowRegistry& r);
}
