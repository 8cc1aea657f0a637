// The saved apportionments of master-meter differences: one row per
// sub-meter share of one master meter's difference, for an office, a meter
// kind and a month. One apportionment is the set of rows with the same
// 管理处, 年月, 种类 and 总表编号; the same share stands in the sub-meter's
// receivable row as WYZJ.分摊金额 once it is billed.
#include "toolkit/db/schema.h"

namespace energy {

void register_balance_share_tables(Schema& s) {
  s.table("差额分摊")
      .identity("ID")
      .text("管理处", 20)
      .text("年月", 6)
      .text("种类", 50)  // the kind's name, as 单元抄表信息.表具种类
      .text("总表编号", 50)
      .text("表具编号", 50)
      .decimal("自用耗量")
      .money("自用金额")
      .money("固定补贴金额")
      .text("合同编号", 50)
      .decimal("分摊数")
      .money("单价")
      .money("分摊金额")
      .datetime("分摊日期")
      .text("分摊人", 50)
      .bit("单据生成")  // 1 once billed into the tenant's receivables
      .datetime("单据生成日期")
      .text("单据生成人", 50)
      .index({"管理处", "年月", "种类", "总表编号"})
      .index({"表具编号", "年月"});
}

}  // namespace energy
