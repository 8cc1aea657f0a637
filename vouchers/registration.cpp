#include "toolkit/ui/window_registry.h"
#include "vouchers/income_voucher_window.h"
#include "vouchers/vouchers.h"

namespace vouchers {
void register_windows(WindowRegistry& r) {
  r.add("frm收入凭证", [] { return new frm收入凭证; });
}
}  // namespace vouchers
