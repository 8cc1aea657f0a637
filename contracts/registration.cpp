/*
 * Registers three contract windows by name, each with a factory that creates a new window per
 * call; openers need these exact names.
 */
#include "contracts/approval_inbox_window.h"
#include "contracts/contract_window.h"
#include "contracts/contract_text_dialog.h"
#include "contracts/contracts.h"
#include "toolkit/ui/window_registry.h"

namespace contracts {
void register_windows(WindowRegistry& r) {
  r.add("Frm合同信息", [] { return new Frm合同信息; });
  r.add("frm合同打印", [] { return new frm合同打印; });
  r.add("Frm合同会签", [] { return new Frm合同会签; });
}
}  // namespace contracts
