// Meters bound to the units of lease contracts, and their monthly readings.
#include "energy/energy.h"
#include "toolkit/db/schema.h"

namespace energy {

void register_tables(Schema& s) {
  // The meter register: one row per meter, named by 电表编号 over all
  // offices and kinds. 对应总表 names the parent meter (null for a top-level
  // meter) and 类型 the level: 1 without parent, the parent's level + 1.
  s.table("电表设置")
      .identity("DB_ID")
      .text("电表编号", 50)
      .text("管理处", 20)
      .text("种类", 50)  // the kind's name (表具类型列表.表具类型)
      .text("属性", 20)  // the attribute's number (表具属性设置.编号)
      .text("器具名称", 100)
      .text("规格", 100)
      .datetime("安装日期")
      .decimal("初始数")
      .decimal("固定补贴数")
      .decimal("谷时初始数")
      .datetime("启用日期")
      .bit("状态")  // 1 in use, 0 stopped
      .bit("按耗量")
      .integer("类型")
      .text("对应总表", 50)
      .datetime("停用日期")
      .text("停用原因", 200)
      .decimal("倍率")
      .bit("分时电表")
      // 0 不需要进行测算, 1 不计契约电费测算, 2 计契约电费测算
      .integer("单价测算")
      .text("单价测算方式", 50)
      .unique({"电表编号"})
      .index({"管理处", "种类"})
      .index({"对应总表"});

  // The meter kinds, each with an optional picture (the bytes of a .jpg).
  // Other tables name a kind by 表具类型; a renamed kind may share its name.
  s.table("表具类型列表").identity("ID").text("表具类型", 50).blob("图片");

  // The attributes of each kind: 编号 is one sequence over all kinds
  // ("0001", "0002", …, formed from 流水号); 业户表 marks tenants' meters.
  s.table("表具属性设置")
      .identity("ID")
      .text("编号", 20)
      .text("属性", 50)
      .bit("业户表")
      .integer("流水号")
      .text("表具种类", 50)
      .unique({"编号"})
      .index({"表具种类"});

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
      .index({"表具种类", "表具编号"})
      // A meter's open binding, whatever its kind: without statistics SQLite
      // cannot skip the kind in the index above and would read every binding
      // per meter.
      .index({"表具编号", "终止日期"});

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
      // At most one reading per meter, office, month, kind and binding, and
      // at most one without a binding (the upper grid adds one only while
      // the meter has no row at all for the office, kind and month). Older
      // data may hold more, so the saves keep it under a lock, inside their
      // transaction, instead of a unique index.
      .index({"设置ID", "年月"})
      .index({"表具编号", "年月"})
      .index({"管理处", "年月", "表具种类", "表具编号"})
      .index({"合同编号", "年月"})
      .index({"单据ID"});


  // The utility's time-of-use bills of a master meter, one row per bill,
  // with the prices worked out from them. Every bill of a meter and month
  // carries the month's weighted prices (加权平均单价, 加权测算单价).
  s.table("分时电表信息")
      .identity("ID")
      .text("总表编号", 50)
      .text("年月", 6)
      .integer("电费账单序号")
      .decimal("基本电费千瓦时")
      .decimal("基本电费单价")
      .money("基本电费金额")
      .decimal("尖峰电费千瓦时")
      .decimal("尖峰电费单价")
      .money("尖峰电费金额")
      .decimal("峰时电费千瓦时")
      .decimal("峰时电费单价")
      .money("峰时电费金额")
      .decimal("平时电费千瓦时")
      .decimal("平时电费单价")
      .money("平时电费金额")
      .decimal("谷时电费千瓦时")
      .decimal("谷时电费单价")
      .money("谷时电费金额")
      .money("其中输配费用")
      .money("其中代征费用")
      .money("力率调整金额")
      .decimal("力率百分比")
      .decimal("财务补贴折扣")
      .decimal("损耗率")
      .decimal("当月平均单价")
      .decimal("测算单价")
      .decimal("加权平均单价")
      .decimal("加权测算单价")
      .text("操作员", 20)
      .datetime("时间")
      .decimal("契约电费分摊系数")
      .index({"总表编号", "年月"})
      .unique({"总表编号", "年月", "电费账单序号"});

  // Used quantities of the charge items billed by quantity, one entry per
  // contract, item and month.
  s.table("使用数量信息")
      .identity("ID")
      .text("合同编号", 30)
      .text("收费项目代号", 20)
      .text("应收年月", 6)
      .decimal("数量")
      .datetime("输入日期")
      .decimal("单价")
      .money("应收")
      .text("数量说明", 200)
      .text("附加费收费项目代号", 20)
      .decimal("附加费费率")
      .money("附加费")
      .bit("单据生成")
      .integer("单据ID")
      .unique({"合同编号", "收费项目代号", "应收年月"})
      .index({"单据ID"});

  // The readings the mobile reading app leaves, one row per reading. The app
  // adds the rows; this program only stamps them (核对日期, 核对人) when they
  // are imported, and a stamped row is never listed again.
  s.table("能耗APP抄见数")
      .identity("ID")
      .text("管理处ID", 20)
      .text("表具种类", 50)
      .text("表具编号", 50)
      .datetime("抄表日期")
      .decimal("抄见数")
      .text("抄表人", 50)
      .blob("图片")
      .datetime("核对日期")
      .text("核对人", 50)
      .index({"管理处ID", "抄表日期"})
      .index({"表具种类", "表具编号"});

  // The deviation rate (percent) of an office and meter kind that the checks
  // of app readings allow; one row per office and kind, never 0. 管理处 and
  // 对应部门代号 keep the office's values of the day the row was added.
  s.table("能耗差异率设置")
      .identity("ID")
      .text("管理处ID", 20)
      .text("管理处", 100)
      .text("对应部门代号", 20)
      .text("表具种类", 50)
      .decimal("差异率")
      .datetime("Updatedate")
      .text("CzyDH", 20)
      .unique({"管理处ID", "表具种类"});
}

}  // namespace energy
