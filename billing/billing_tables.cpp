// Contract charge standards: the charge segments of lease contracts.
#include "billing/billing.h"
#include "toolkit/db/schema.h"

namespace billing {

void register_tables(Schema& s) {
  // One row per segment of one charge item of one contract: a closed range
  // of days (起始日期 … 终止日期, both inclusive) with one way of charging.
  // The way of charging is kept only as the four flags 按天计费, 按数量,
  // 按面积 and 按抄见数 (at most one of the last three set; all clear is a
  // fixed amount per month). Receivable rows name their segment in
  // WYZJ.收费时段ID.
  s.table("合同收费标准设置")
      .identity("ID")
      .text("合同编号", 30)
      .text("收费项目代号", 20)
      .text("收费项目名称", 100)
      .datetime("起始日期")
      .datetime("终止日期")
      .bit("按天计费").defaultValue("0")
      .bit("按数量").defaultValue("0")
      .bit("按面积").defaultValue("0")
      .bit("按抄见数").defaultValue("0")
      .decimal("单价")
      .text("计量单位", 20)
      .money("固定金额")
      .text("说明", 200)
      .text("收款方式", 20)
      .text("附加费项目代号", 20)
      .text("附加费项目名称", 100)
      .decimal("附加费费率")
      // Month numbers (1 to 12) and the free days of each, both separated by
      // ","; a day count of 0 waives the whole month.
      .text("减免月份", 50)
      .text("减免天数", 100)
      .integer("计费间隔")
      .integer("计费日期")  // 1: natural calendar months
      .integer("账期")
      .decimal("滞纳金费率")  // per mille
      .text("通知单打印起始月份", 6)  // "YYYYMM"
      .integer("通知单打印月份数")
      .bit("首月独立").defaultValue("0")
      .index({"合同编号", "收费项目代号"});
}

}  // namespace billing
