/*
 * Declares the receipts registration functions; forward declarations suffice for their reference
 * parameters.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace receipts {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace receipts
