// The comprehensive monthly report B: its computation (column calculators,
// accumulation, opening balances) and the tables it reads.
#pragma once

class Schema;
class WindowRegistry;

namespace reports::monthly_b {
void register_tables(Schema& schema);
void register_windows(WindowRegistry& registry);
}  // namespace reports::monthly_b
