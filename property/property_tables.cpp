// The property register: buildings, the building scope of each employee,
// units with their letting status, equipment and free details, and the
// read-only code table of property natures.
#include "property/property.h"
#include "toolkit/db/schema.h"

namespace property {

void register_tables(Schema& s) {
  // Buildings of the management offices. 楼编号 must be new when a building
  // is added, but an edit may take a number used elsewhere, so the database
  // does not enforce it; the editor checks it before inserting.
  s.table("楼表")
      .identity("L_ID")
      .text("管理处", 20)
      .text("楼编号", 20)
      .text("地址1", 200)
      .text("地址2", 200)
      .text("地址3", 200)
      .text("地址4", 200)
      .text("字1", 50)
      .text("字2", 50)
      .text("字3", 50)
      .text("字4", 50)
      .text("地址1_ENG", 200)
      .text("地址2_ENG", 200)
      .text("地址3_ENG", 200)
      .text("地址4_ENG", 200)
      .text("字1_ENG", 50)
      .text("字2_ENG", 50)
      .text("字3_ENG", 50)
      .text("字4_ENG", 50)
      .text("楼宇属性", 50)
      .decimal("建筑面积")
      .datetime("开始日期")
      .datetime("终止日期")
      .text("备注", 1000)
      // The older address scheme some reports still read.
      .text("路", 100)
      .text("弄", 50)
      .text("支弄", 50)
      .text("号", 50)
      .index({"管理处"})
      .index({"楼编号"});

  // The buildings each employee works for, one row per employee and
  // building: the unique index keeps two workstations saving the same scope
  // at once from storing a building twice.
  s.table("楼域范围设置")
      .identity("ID")
      .text("工号", 20)
      .text("姓名", 50)
      .text("区域代号", 20)
      .text("区域名称", 100)
      .integer("L_ID")
      .text("楼域名称", 200)
      .datetime("设置日期")
      .index({"工号"})
      .unique({"工号", "L_ID"});

  // Letting units, past and present. 室 is unique among the current units of
  // a building only, and an ended unit's name may be taken again: the writers
  // of units keep that rule under the unit lock (锁定单元表), not an index.
  s.table("室表")
      .identity("S_ID")
      .integer("L_ID")
      .text("室", 50)
      .text("层次", 20)
      .decimal("建筑面积")
      .datetime("开始日期")
      .datetime("结束日期")
      .text("备注", 500)
      .text("业主编号", 20)
      .text("主要设施", 500)
      .datetime("装修日期")
      .datetime("装修结束日期")
      .text("字", 50)
      .text("室_ENG", 50)
      .text("字_ENG", 50)
      .text("房屋性质", 20)
      .index({"L_ID", "室"})
      .index({"业主编号"});

  // Property natures; rows are maintained outside the program.
  s.table("FWXZK")
      .identity("FWXZ_ID")
      .text("FWXZ_DH", 20)
      .text("FWXZ_XZ", 100)
      .index({"FWXZ_DH"});

  // Letting status periods of a unit; 终止日期 is empty while a row is open.
  s.table("单元出租状态")
      .identity("ID")
      .integer("单元ID")
      .datetime("设置日期")
      .datetime("终止日期")
      .text("状态", 20)
      .index({"单元ID"});

  // Facilities and equipment of a unit.
  s.table("单元设施设备")
      .identity("ID")
      .integer("单元ID")
      .text("编号", 50)
      .text("名称", 100)
      .text("规格", 100)
      .text("型号", 100)
      .decimal("数量")
      .text("备注", 500)
      .text("品牌", 100)
      .datetime("日期")
      .datetime("报废日期")
      .index({"单元ID"});

  // Free name/value details of a unit; names may repeat.
  s.table("室详细")
      .identity("ID")
      .integer("S_ID")
      .text("名称", 100)
      .text("大小", 200)
      .text("备注", 500)
      .index({"S_ID"});
}

}  // namespace property
