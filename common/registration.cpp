#include "common/about_box.h"
#include "common/background_picture.h"
#include "common/common.h"
#include "common/department_grants_window.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace common {

void register_tables(Schema& s) {
  // Departments granted to an employee beyond those of his own posts, per
  // application scenario ("01" 人事管理, "02" dede). An employee holds a
  // department at most once, whatever the scenario.
  s.table("授权部门")
      .identity("ID")
      .text("工号", 20)
      .text("部门代号", 20)
      .text("部门名称", 100)
      .text("CzyDH", 20)
      .datetime("Updatedate")
      .text("应用编号", 10)
      .text("应用名称", 50)
      .unique({"工号", "部门代号"});
}

void register_windows(WindowRegistry& r) {
  r.add("frm授权部门设置", [] { return new frm授权部门设置; });
  r.add("frmAbout", [] { return new frmAbout; });
  // The background painter does its work while it is being shown and closes
  // itself at once, so there is never an instance left to show.
  r.add("Frmtu", []() -> ChildWindow* {
    显示主窗口背景();
    return nullptr;
  });
}

}  // namespace common
