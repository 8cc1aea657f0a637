#pragma once

class Schema;
class WindowRegistry;

namespace collection {
void register_tables(Schema& schema);
// The receipts and their printed lines (receipt_tables.cpp), part of
// register_tables.
void register_receipt_tables(Schema& schema);
// The receipt types and payment methods the front desk offers
// (front_desk_tables.cpp), part of register_tables.
void register_front_desk_tables(Schema& schema);
// The receipt stock and the scan-payment record (receipt_stock_tables.cpp),
// part of register_tables.
void register_receipt_stock_tables(Schema& schema);
// The expense claims with their lines and attachment entries
// (claim_tables.cpp), part of register_tables.
void register_claim_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace collection
