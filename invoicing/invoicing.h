/*
 * Declares the two entry points that add invoicing's tables and windows to the registries passed
 * in.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace invoicing {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace invoicing
