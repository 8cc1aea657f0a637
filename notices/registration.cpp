/*
 * Binds the notice windows' keys to factories, so the registry can build a window by key;
 * registering constructs none.
 */
#include "notices/legacy_designer_window.h"
#include "notices/notice_designer_window.h"
#include "notices/notice_format_window.h"
#include "notices/dunning_window.h"
#include "notices/notices.h"
#include "notices/payment_notice_window.h"
#include "toolkit/ui/window_registry.h"

namespace notices {
// The tests check has() for one key, then may open another, so these entries must be added
// together.
void register_windows(WindowRegistry& r) {
  r.add(k格式项目窗口, [] { return new frm收费通知单格式对应收费项目设置; });
  r.add(k版面设计窗口, [] { return new frm付款通知单格式设置; });
  r.add(k收款版面设计窗口, [] { return new frm收款通知单格式设置; });
  r.add(k通知单打印窗口, [] { return new frm付款通知单打印; });
  r.add(k催缴通知单打印窗口, [] { return new frm催缴通知单打印; });
  r.add(k催缴通知单窗口, [] { return new frm催缴通知单; });
}
}  // namespace notices
