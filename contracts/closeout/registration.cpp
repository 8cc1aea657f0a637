/*
 * Binds each window's name to a factory lambda, so the window is created when the registry runs
 * it.
 */
#include "contracts/closeout/closeout_module.h"
#include "contracts/closeout/renewal_window.h"
#include "contracts/closeout/settlement_window.h"
#include "toolkit/ui/window_registry.h"

namespace closeout {
void register_windows(WindowRegistry& r) {
  r.add("frm合同中止结账处理", [] { return new frm合同中止结账处理; });
  r.add("frm合同续签处理", [] { return new frm合同续签处理; });
}
}  // namespace closeout
