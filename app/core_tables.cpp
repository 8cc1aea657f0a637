// The organisation and rights tables and the settings and reference tables.
// The program only reads them (except 编号字 and 起始编号 of 设置管理处);
// their rows are maintained outside it.
#include "app/app.h"
#include "toolkit/db/schema.h"

namespace app {

void register_tables(Schema& s) {
  // Employees. 帐号密码 holds a salted hash (or, from older tools, plain text).
  s.table("员工档案")
      .identity("ID")
      .text("工号", 20).notNull()
      .text("姓名", 50)
      .text("帐号密码", 200)
      .datetime("离职日期")
      .text("岗位编号", 20)
      .unique({"工号"});

  s.table("职能部门new")
      .identity("ID")
      .text("职能部门编号", 20).notNull()
      .text("职能部门名称", 100)
      .text("职能部门类别代号", 20)
      .datetime("终止日期")
      .integer("显示协调位置")  // the order in which department lists show them
      .unique({"职能部门编号"});

  s.table("职能部门类别")
      .identity("ID")
      .text("部门类别代号", 20).notNull()
      .text("部门类别名称", 50)
      .unique({"部门类别代号"});

  s.table("上级部门new")
      .identity("ID")
      .text("职能部门编号", 20)
      .text("上级部门编号", 20)
      .datetime("起始日期")
      .datetime("终止日期")
      .index({"职能部门编号"});

  s.table("岗位信息new")
      .identity("ID")
      .text("岗位代号", 20).notNull()
      .text("岗位名称", 50)
      .text("职能部门代号", 20)
      .text("岗位类别代号", 20)
      .text("工号", 20)
      .text("主要职责", 500)
      .datetime("起始日期")
      .datetime("终止日期")
      .text("备注", 200)
      .unique({"岗位代号"})
      .index({"职能部门代号"});

  s.table("岗位类别")
      .identity("ID")
      .text("岗位类别编号", 20).notNull()
      .text("岗位类别名称", 50)
      .unique({"岗位类别编号"});

  s.table("岗位员工new")
      .identity("ID")
      .text("员工代号", 20)
      .text("岗位代号", 20)
      .bit("主要岗位")
      .datetime("入岗日期")
      .datetime("离岗日期")
      .index({"员工代号"});

  s.table("GroupPrivilege")
      .identity("ID")
      .text("GroupID", 20)
      .text("FormName", 100)
      .bit("Popedom")
      .text("Memo", 50)
      .index({"GroupID"});

  s.table("岗位权限设置")
      .identity("ID")
      .text("组代号", 20)
      .text("岗位代号", 20)
      .bit("授权")
      .index({"岗位代号"});

  s.table("专项审核权限表")
      .identity("ID")
      .text("类型", 50)
      .text("部门代号", 20)
      .text("岗位代号", 20);

  s.table("职能部门对应管理项目设置")
      .identity("ID")
      .text("职能部门编号", 20)
      .text("管理处代号", 20)
      .datetime("终止日期")
      .index({"职能部门编号"});

  // Management offices.
  s.table("设置管理处")
      .identity("ID")
      .text("GYD_DH", 20).notNull()
      .text("GYD_Name", 100)
      .integer("商用物业")
      .text("对应部门代号", 20)
      .datetime("终止日期")
      .text("GYD_DZ", 200)
      .text("GYD_TEL", 50)
      .text("单位名称", 100)
      .text("开户银行", 200)
      .text("银行账号", 50)
      .text("办公地址", 200)
      .text("办公地址_ENG", 200)
      .text("GYD_Name_eng", 200)
      .text("联系电话1", 50)
      .text("不动产地址", 200)
      .text("不动产详细地址", 200)
      .bit("中台数据推送")
      .money("结帐差额基数")
      // 编号字 (1 to 999) prefixes the numbers of an office's invoice
      // interface files: no two offices share one.
      .integer("编号字")
      .integer("起始编号")
      .unique({"GYD_DH"})
      .unique({"编号字"});

  // Charge items.
  s.table("SetupSFXM")
      .identity("ID")
      .text("DH", 20).notNull()
      .text("XM", 50)
      .text("XM_ENG", 100)
      .text("收费类别", 20)
      .text("对应科目", 50)
      .text("显示名称", 50)
      .text("应税科目", 50)
      .text("票据类型", 50)
      .datetime("终止日期")
      .text("BZ", 200)
      .text("计算", 50)
      .text("分段", 50)
      .decimal("费率")
      .text("类别编号", 20)
      // Set: the item's ticked receivable rows make one receipt line per item
      // name at the front desk; NULL counts as not set.
      .bit("合并开票项目")
      .unique({"DH"});

  // Name/value settings: addresses and identifiers of the outside services.
  s.table("系统设置表")
      .identity("ID")
      .text("名称", 100).notNull()
      .text("值", 1000)
      .unique({"名称"});

  // Document-number prefixes.
  s.table("Temp_Type")
      .identity("ID")
      .text("TypeName", 50).notNull()
      .text("Value", 50)
      .text("Character", 20)
      .unique({"TypeName"});

  // Units of measure, read in the table's own row order (ID).
  s.table("计量单位列表")
      .identity("ID")
      .text("单位名称", 50);

  // Month closings, one row per closing of a department.
  s.table("封帐")
      .identity("ID")
      .text("职能部门代号", 20)
      .datetime("封帐日期")
      .text("封帐年月", 6)
      .text("管理处", 20)
      .index({"职能部门代号"});
}

}  // namespace app
