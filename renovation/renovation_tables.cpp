// Renovation registrations: the registration, its units, its fee lines and
// its attached files. Nothing deletes a registration, a unit row or a fee
// line; only attachments are removed.
#include "renovation/renovation.h"
#include "toolkit/db/schema.h"

namespace renovation {

void register_tables(Schema& s) {
  // In progress while 完工日期 is empty. ZH_ID is the contract's ID (业主 = 0)
  // or the owner's 业主ID (业主 = 1).
  s.table("装修登记")
      .identity("ID")
      .integer("ZH_ID")
      .datetime("登记日期")
      .text("地址", 500)
      .text("业主姓名", 200)
      .text("业主联系方法", 100)
      .datetime("开工日期")
      .text("装修单位", 200)
      .text("装修负责人", 50)
      .text("装修负责人联系方法", 100)
      .bit("设计图")
      .bit("领取须知")
      .bit("认可")
      .datetime("完工日期")
      .text("备注", 500)
      .text("办理人", 50)
      .bit("业主")
      .text("区域代号", 20)
      .index({"区域代号", "完工日期"});

  // A unit is listed once per registration; open while 完工日期 is empty.
  s.table("装修登记单元")
      .identity("ID")
      .integer("登记ID")
      .integer("单元ID")
      .datetime("完工日期")
      .unique({"登记ID", "单元ID"})
      .index({"单元ID"});

  // A fee line: settled (refunded) when 处理结束 = 1.
  s.table("装修收款")
      .identity("ID")
      .integer("装修ID")
      .datetime("收款日期")
      .text("票据入库单编号", 50)
      .text("票据编号", 50)
      .text("收费项目", 50)
      .text("科目编号", 50)
      .decimal("数量")
      .decimal("单价")
      .money("金额")
      .text("票据类型", 100)
      .text("收款人", 50)
      .datetime("退款日期")
      .money("退款金额")
      .text("退款人", 50)
      .text("备注", 500)
      .bit("处理结束").defaultValue("0")
      .bit("票据打印")
      .text("收费项目代号", 20)
      .text("退款支付凭证编号", 50)
      .text("退款说明", 500)
      .index({"装修ID"});

  s.table("装修附件情况")
      .identity("ID")
      .integer("装修ID")
      .text("附件类型", 50)
      .text("附件名称", 100)
      .text("文件名", 255)
      .blob("内容")
      .index({"装修ID"});

  // A violation found during a renovation: open while 处理结束日期 is empty,
  // closed (处理情况 '处理结束') once it holds a date; submitted to the
  // superior while 提交日期 holds one and it is not closed.
  s.table("装修违章记录")
      .identity("ID")
      .integer("登记ID")
      .datetime("发现日期")
      .text("报告人", 50)
      .text("违章情况", 2000)
      .text("违章性质", 100)
      .text("法规依据", 2000)
      .text("现场处置", 2000)
      .text("处理意见", 2000)
      .text("处理人", 50)
      .text("处理情况", 20)
      .datetime("处理结束日期")
      .datetime("提交日期")
      .text("处理法律依据", 2000)
      .datetime("updatedate")
      .text("CZYDH", 20)
      .index({"登记ID"});

  // Pictures ('图片') and documents (any other 类别) kept with a violation,
  // each file whole.
  s.table("装修违章记录附件")
      .identity("ID")
      .integer("违章ID")
      .text("名称", 255)
      .blob("附件")
      .text("类别", 10)
      .index({"违章ID"});

  // Pick lists users keep themselves; the kinds of violation are the list
  // '装修违章性质'.
  s.table("编辑列表信息")
      .identity("ID")
      .text("Index_Text", 50)
      .text("NewAdd_Text", 100)
      .index({"Index_Text"});
}

}  // namespace renovation
