// The owner register: owners, their holdings of units, one owner account per
// unit and owner, the owner charge standards and the owner attributes.
#include "owners/owners.h"
#include "toolkit/db/schema.h"

namespace owners {

void register_tables(Schema& s) {
  // One row per owner. 业主编号 is unique over all offices; every other owner
  // table and the owner receivables refer to it.
  s.table("业主信息")
      .identity("业主ID")
      .text("区域", 20)
      .text("业主编号", 20)
      .integer("流水号")
      .text("业主姓名", 100)
      .text("合同产证编号", 50)
      .text("联系人", 50)
      .text("联系电话", 100)
      .text("业主属性", 20)
      .bit("终止")
      .datetime("中止日期")
      .unique({"业主编号"})
      .index({"区域"})
      .index({"流水号"});

  // Holdings: one owner owning one unit from 起始日期, until 中止日期.
  s.table("业主产业")
      .identity("ID")
      .text("业主编号", 20)
      .integer("S_ID")
      .decimal("面积")
      .datetime("购买日期")
      .datetime("进驻日期")
      .datetime("起始分摊日期")
      .datetime("转让日期")
      .datetime("停止分摊日期")
      .datetime("起始日期")
      .datetime("中止日期")
      .text("备注", 500)
      .index({"业主编号"})
      .index({"S_ID"});

  // Owner accounts: the household record of one owner in one unit, on which
  // owner charge standards and owner receivables hang (ZH_ID).
  s.table("业主表")
      .identity("ZH_ID")
      .integer("S_ID")
      .text("姓名", 100)
      .datetime("进户日期")
      .datetime("开始收费日期")
      .text("联系方式", 100)
      .text("业主编号", 20)
      .text("说明", 50)
      .datetime("迁出注记日期")
      .text("固定电话", 50)
      .text("移动电话", 50)
      .index({"S_ID"})
      .index({"业主编号"});

  // Owner charge standards: one row per owner account, charge item and
  // period, from StDate up to (not including) 终止日期. Histroy stays 0 for
  // the standards the arrears reports count.
  s.table("WYDJ")
      .identity("ID")
      .integer("ZH_ID")
      .integer("ZL_ID")
      .datetime("StDate")
      .text("DH", 20)
      .money("JE")
      .text("计算方式", 50)
      .text("精度", 10)
      .text("取舍", 20)
      .text("收费部门", 20)
      .datetime("终止日期")
      .text("备注", 200)
      .integer("Histroy").defaultValue("0")
      .index({"ZH_ID", "DH"});

  // Owner charge rows by owner code; only the deletion of an owner touches them.
  s.table("业主收费标准")
      .identity("ID")
      .text("业主编号", 20)
      .index({"业主编号"});

  // Owner attributes: a code ("S-" and the serial), a name and a colour.
  s.table("业主属性")
      .identity("ID")
      .text("编号", 20)
      .text("性质", 100)
      .integer("颜色")
      .integer("LSH")
      .unique({"编号"});
}

}  // namespace owners
