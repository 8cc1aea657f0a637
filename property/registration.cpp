/*
 * Registers the property windows by name, each with a small function that makes a new window when
 * the registry calls it, so no window is built at registration.
 */
#include "property/building_editor_window.h"
#include "property/building_scope_window.h"
#include "property/property.h"
#include "property/unit_editor_window.h"
#include "property/property_source_window.h"
#include "property/status_map_window.h"
#include "property/unit_list_window.h"
#include "property/vacancy_report_window.h"
#include "toolkit/ui/window_registry.h"

namespace property {
void register_windows(WindowRegistry& r) {
  // Nothing here keeps the pointer; it goes to the caller.
  r.add("frm楼域信息编辑", [] { return new frm楼域信息编辑; });
  r.add("Frm楼域范围设置", [] { return new Frm楼域范围设置; });
  r.add("frm单元信息编辑", [] { return new frm单元信息编辑; });
  r.add("frm房源信息", [] { return new frm房源信息; });
  r.add("frm房产状态", [] { return new frm房产状态; });
  r.add("frm房源一览表", [] { return new frm房源一览表; });
  r.add("frmRpt空置单元明细表", [] { return new frmRpt空置单元明细表; });
}
}  // namespace property
