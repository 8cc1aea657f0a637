// The reminder switches of a department and post: which reminder list the
// main window opens at login.
#include "reports/reports.h"
#include "toolkit/db/schema.h"

namespace reports {

void register_tables(Schema& s) {
  // Contract-expiry reminder: at most one row per department and post.
  s.table("合同提醒设置")
      .identity("ID")
      .text("部门代号", 20)
      .text("岗位代号", 20)
      .decimal("提前天数")
      .bit("启用提醒")
      .unique({"部门代号", "岗位代号"});

  // Overdue-receivable reminder: at most one row per department and post.
  s.table("欠费提醒设置")
      .identity("ID")
      .text("部门代号", 20)
      .text("岗位代号", 20)
      .bit("启用提醒")
      .unique({"部门代号", "岗位代号"});
}

}  // namespace reports
