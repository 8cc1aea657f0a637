#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "toolkit/ui/window_registry.h"

namespace contracts {
void register_windows(WindowRegistry& r) { r.add("Frm合同信息", [] { return new Frm合同信息; }); }
}  // namespace contracts
