/*
 * Lets callers register the voucher tables and windows through references to forward-declared
 * types.
 */
#pragma once

class Schema;
class WindowRegistry;

namespace vouchers {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace vouchers
