// The lines of payment notices.
#include "notices/notices.h"
#include "toolkit/db/schema.h"

namespace notices {

void register_tables(Schema& s) {
  // One line per receivable charged on a payment notice (收费通知ID, the
  // notice's ID). 收费时段ID is the charge segment the line belongs to
  // (合同收费标准设置.ID); the meter columns are filled on metered charges.
  s.table("收费通知单清单信息")
      .identity("ID")
      .integer("收费通知ID")
      .integer("收费项目ID")
      .integer("收费时段ID")
      .text("合同编号", 30)
      .text("收费项目代号", 20)
      .text("收费年月", 6)  // "YYYYMM"
      .text("日期范围", 50)
      .text("表具编号", 50)
      .decimal("上月抄见数")
      .decimal("本月抄见数")
      .datetime("抄表日期")
      .decimal("实耗数")
      .decimal("单价")
      .money("本月应收")
      .money("欠收")
      .text("说明", 200)
      .text("备注", 200)
      .integer("设置ID")
      .text("发票号码", 50)
      .integer("通知单次数")
      .bit("收滞纳金")
      .money("滞纳金金额")
      .index({"收费时段ID", "收费年月"})
      .index({"收费通知ID"});
}

}  // namespace notices
