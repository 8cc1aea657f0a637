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

  // Payment notices, one row per notice: a lease notice names its contract
  // (合同编号), a parking notice its car owner (车主, 客户编号) and office
  // (车库区域). 本月应收 and 合计金额 are the sum of the receivables stamped
  // with the notice's ID (WYZJ.收费通知ID).
  s.table("收费通知单信息")
      .identity("ID")
      .text("单据年月", 6)  // "YYYYMM"
      .money("本月应收")
      .money("本月欠款")
      .money("合计金额")
      .text("大写", 200)
      .text("单据说明", 200)
      .text("备注", 200)
      .text("合同编号", 30)
      .datetime("生成日期")
      .text("格式", 50)
      .text("通用格式", 50)
      .text("客户编号", 30)
      .text("车主", 200)
      .text("车库区域", 20)
      .text("账期", 20)
      .integer("次数")
      .money("滞纳金")
      .text("业主编号", 30)
      .integer("合同单元ID")
      .bit("封帐")
      .datetime("封帐日期")
      .text("封帐人", 20)
      .bit("OLD")
      .index({"单据年月", "合同编号"})
      .index({"合同编号"});

  // Notice formats. A format is known everywhere by its name; 按显示名 1 lists
  // its charge items by display name, 0 by code. 纸宽/纸长 are the paper size
  // in millimetres of its layout.
  s.table("通知单类型")
      .identity("ID")
      .text("类型名称", 50).notNull()
      .bit("按显示名")
      .decimal("纸宽")
      .decimal("纸长")
      .unique({"类型名称"});

  // The charge items of a format: a display name or a charge-item code, and
  // whether the notice prints its receivables one by one (显示明细).
  s.table("通知单类型对应收费项目")
      .identity("ID")
      .text("类型", 50)
      .text("收费项目", 50)
      .bit("显示明细")
      .index({"类型"});

  // The departments that use a format. 现行部门代号 repeats 部门代号 while
  // the assignment is current (终止日期 empty) and is NULL once it has ended,
  // so that the unique index allows one current assignment per department
  // and format and any number of ended ones.
  s.table("通知单使用部门设置")
      .identity("ID")
      .integer("通知单类型ID")
      .text("部门代号", 20)
      .text("部门名称", 100)
      .datetime("设置日期")
      .text("CzyDH", 20)
      .datetime("终止日期")
      .text("现行部门代号", 20)
      .unique({"通知单类型ID", "现行部门代号"});

  // The layout elements of a format, one row per element (see
  // notice_layout.h for the meaning of each column by kind).
  s.table("通知单类型设置")
      .identity("ID")
      .text("类型名称", 50)
      .text("sFieldName", 200)
      .integer("iIndex")
      .integer("iYesNo")
      .decimal("dx")
      .decimal("dy")
      .decimal("dX1")
      .decimal("dY1")
      .text("sFontName", 50)
      .decimal("dFontsize")
      .text("sDataType", 200)
      .index({"类型名称"});
}

}  // namespace notices
