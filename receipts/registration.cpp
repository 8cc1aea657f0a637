#include "receipts/print_file_export_window.h"
#include "receipts/receipt_designer_window.h"
#include "receipts/receipt_printer_window.h"
#include "receipts/receipts.h"
#include "toolkit/ui/window_registry.h"

namespace receipts {
void register_windows(WindowRegistry& r) {
  r.add(k格式设计窗口, [] { return new frm自定义票据格式设置; });
  r.add(k票据打印窗口, [] { return new frm自定义票据打印; });
  // Opened by name only: its callers hand it their receipts.
  r.add("frm打印文件导出", [] { return new frm打印文件导出; });
}
}  // namespace receipts
