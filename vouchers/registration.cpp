/*
 * Registers the voucher windows by name, each with a lambda that creates a new instance.
 */
#include "toolkit/ui/window_registry.h"
#include "vouchers/income_voucher_window.h"
#include "vouchers/voucher_print_payment_window.h"
#include "vouchers/voucher_print_request_window.h"
#include "vouchers/voucher_print_sheet_window.h"
#include "vouchers/voucher_print_window.h"
#include "vouchers/vouchers.h"

namespace vouchers {
// The keys are plain strings that callers repeat, as in get("frm收入凭证"); the compiler won't catch a
// key that no longer matches after a rename.
void register_windows(WindowRegistry& r) {
  r.add("frm收入凭证", [] { return new frm收入凭证; });
  r.add("frm收款凭证打印New", [] { return new frm收款凭证打印New; });
  r.add("frm一事一报凭证打印", [] { return new frm一事一报凭证打印; });
  r.add("frm财务凭证打印", [] { return new frm财务凭证打印; });
  r.add("frm收款凭证打印", [] { return new frm收款凭证打印; });
}
}  // namespace vouchers
