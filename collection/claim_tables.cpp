// Expense claims: money the office pays back to a customer (deposit refunds
// and conversions, settlement refunds, renovation refunds), one header row
// per claim, one row per account line and the attachment entries of a line.
// 报销单编号 and 凭证编号 are unique, so two workstations that take the same
// number at once cannot both store it; 流水号 is one serial over the whole
// table, whatever the writer.
#include "collection/collection.h"
#include "toolkit/db/schema.h"

namespace collection {

void register_claim_tables(Schema& s) {
  s.table("报销单表")
      .identity("报销单ID")
      .text("报销单编号", 50)
      .integer("流水号")
      .text("部门类别编号", 20)
      .text("部门代号", 20)
      .text("报销费用类别", 50)
      .text("报销类型", 20)
      .text("付款方式", 50)
      .datetime("报销日期")
      .datetime("报批日期")
      .text("制单人", 50)
      .text("报销人", 100)
      .datetime("财务支付确认日期")
      .text("报销单类型", 50)
      .datetime("审批日期")
      .bit("审批通过")
      .bit("一事一报")
      .text("备注", 500)
      .text("凭证编号", 50)
      .integer("凭证流水号")
      .datetime("凭证打印日期")
      .text("对方单位名称", 200)
      .text("对方银行", 200)
      .text("对方帐号", 100)
      .text("出票单位", 200)
      .text("合同编号", 30)
      .text("合同名称", 200)
      .text("乙方", 200)
      .text("申请付款理由", 2000)
      .money("本次请款金额")
      .text("CzyDH", 20)
      .datetime("Updatedate")
      // Read by the prints when present; no window writes them.
      .text("发卡银行", 200)
      .text("银行卡种类", 50)
      .text("银行卡号", 100)
      .money("预算")
      .money("预算余额")
      .money("累计余额")
      .money("剩余预算余额")
      .text("甲方", 200)
      .money("合同总金额")
      .money("合同已付金额")
      .money("合同累计付款")
      .money("合同剩余金额")
      .text("票据编号", 50)
      .text("相关签报", 200)
      .text("相关合同", 200)
      .money("金额")
      .unique({"报销单编号"})
      .unique({"凭证编号"})
      .index({"流水号"})
      .index({"合同编号"});

  s.table("报销单明细")
      .identity("ID")
      .bigint("报销单ID")
      .text("科目代号", 30)
      .text("摘要", 500)
      .money("金额")
      .text("CzyDH", 20)
      .datetime("Updatedate")
      .index({"报销单ID"});

  s.table("报销附件")
      .identity("ID")
      .bigint("报销单明细ID")
      .text("附件类型", 100)
      .text("项目", 100)
      .money("金额")
      .integer("附件数量")
      .text("CzyDH", 20)
      .datetime("Updatedate")
      .index({"报销单明细ID"});
}

}  // namespace collection
