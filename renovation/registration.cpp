#include "renovation/refund_voucher_window.h"
#include "renovation/registration_window.h"
#include "renovation/violation_window.h"
#include "renovation/renovation.h"
#include "toolkit/ui/window_registry.h"

namespace renovation {
void register_windows(WindowRegistry& r) {
  r.add("frm装修登记", [] { return new frm装修登记; });
  r.add("frm装修违章处理", [] { return new frm装修违章处理; });
  r.add("frm装修退款凭证", [] { return new frm装修退款凭证; });
}
}  // namespace renovation
