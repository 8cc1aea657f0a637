// Meters bound to the units of lease contracts, and their monthly readings.
#include "energy/energy.h"
#include "toolkit/db/schema.h"

namespace energy {

void register_tables(Schema& s) {
  // One row per binding of a meter to a unit of a contract (or, with ZH_ID,
  // of an owner account). A binding is current while 终止日期 is empty;
  // ended bindings stay as history. A binding bills a month M when
  // 起始年月 <= M and 终止日期 is empty or falls in M or later.
  s.table("单元表具设置")
      .identity("设置ID")
      .integer("单元ID")
      .text("合同编号", 30)
      .text("表具编号", 50)
      .text("表具种类", 50)  // the kind's name: "电表", "水表", …
      .text("表具属性编号", 20)
      .text("项目ID", 20)  // charge item of the metered charge
      // 0 实耗数*固定单价, 1 实耗数*每月测算单价+契约电费分摊数,
      // 2 实耗数*每月测算单价; -1 saved without a formula.
      .integer("处理流程")
      .text("起始年月", 6)
      .decimal("起始抄见数")
      .decimal("谷时起始抄见数")
      .decimal("倍率")
      .decimal("固定单价")
      .bit("收附加费")
      .decimal("附加费费率")
      .text("附加费项目ID", 20)
      .bit("固定补贴")
      .money("固定补贴金额")  // per month
      .bit("分摊")
      .datetime("终止日期")
      .text("备注", 200)
      .integer("ZH_ID")
      .text("收费项目代号", 20)
      .text("附加费收费项目代号", 20)
      .bit("按使用数量")
      .text("CZY_ID", 20)  // set on the bindings a contract renewal copies
      .index({"合同编号", "终止日期"})
      .index({"单元ID"})
      .index({"表具种类", "表具编号"});

  // The monthly readings: tenant rows carry their binding (设置ID), the
  // contract and the billing columns; rows of master meters and of meters
  // that serve no tenant carry the meter's bill amount (帐单金额) instead.
  s.table("单元抄表信息")
      .identity("ID")
      .text("合同编号", 30)
      .integer("设置ID")
      .text("管理处", 20)
      .text("年月", 6)
      .text("表具种类", 50)
      .text("表具编号", 50)
      .decimal("上月抄见数")
      .decimal("本月抄见数")
      .datetime("抄表日期")
      .decimal("耗量")
      .decimal("单价")
      .money("应收")
      .text("抄表人", 50)
      .bit("单据生成")  // a receivable row was generated (tenant rows)
      .integer("单据ID")  // WYZJ.ZJ_ID of that row
      .bit("分摊")        // a master meter's difference was apportioned
      .money("固定补贴金额")
      .decimal("附加费率")
      .money("附加金额")
      .text("收费项目", 20)
      .text("附加收费项目", 20)
      .decimal("倍率")
      .money("帐单金额")
      .decimal("上月谷时抄见数")
      .decimal("本月谷时抄见数")
      .decimal("谷时单价")
      .decimal("谷时耗量")
      .blob("抄表图片")
      .integer("ZH_ID")
      .index({"设置ID", "年月"})
      .index({"管理处", "年月", "表具种类", "表具编号"})
      .index({"合同编号", "年月"})
      .index({"单据ID"});
}

}  // namespace energy
