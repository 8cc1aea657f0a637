#include "invoicing/invoicing.h"
#include "invoicing/tax_invoice_window.h"
#include "toolkit/ui/window_registry.h"

namespace invoicing {
void register_windows(WindowRegistry& r) {
  r.add(k百旺增值税发票打印窗口, [] { return new frm百旺增值税发票打印; });
}
}  // namespace invoicing
