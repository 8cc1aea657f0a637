// The vouchers a collection department hands to the finance department, and
// the two accounting tables the finance department keeps (read here only).
#include "toolkit/db/schema.h"
#include "vouchers/vouchers.h"

namespace vouchers {

void register_tables(Schema& s) {
  // One row per voucher, income ("I…") and transfer ("C…") alike. The state
  // is derived from 交审日期, 作废日期, 审批日期 and 审批同意.
  s.table("收入凭证")
      .identity("ID")
      .text("凭证编号", 50)
      .text("收款部门编号", 20)
      .datetime("凭证日期")
      .text("收款方式", 50)  // empty text on transfer vouchers
      .text("摘要", 200)
      .money("金额")      // credit total
      .money("借方金额")  // debit total (transfer vouchers)
      .text("制单人", 50)
      .integer("流水号")  // one sequence over both kinds
      .integer("转帐")
      .integer("预算转账")
      .datetime("交审日期")
      .datetime("审批日期")
      .bit("审批同意")
      .datetime("作废日期")
      .bit("打印")
      .unique({"凭证编号"})
      .unique({"流水号"})
      .index({"收款部门编号", "凭证日期"});

  // The lines of a voucher in ascending ID.
  s.table("收入凭证明细")
      .identity("ID")
      .integer("凭证ID")
      .text("摘要", 200)
      .text("科目代号", 50)
      .text("科目名称", 100)
      .money("贷方金额")
      .money("借方金额")
      .index({"凭证ID"});

  // The receipts listed with an income voucher, as listed.
  s.table("收入凭证附件清单")
      .identity("ID")
      .integer("凭证ID")
      .text("票据本编号", 50)
      .text("票据编号", 120)
      .text("付款人", 420)
      .text("开票日期", 20)
      .money("金额")
      .money("税额")
      .text("开票人", 50)
      .text("收款人", 50)
      .text("收款日期", 30)
      .index({"凭证ID"});

  // The chart of accounts (kept by the finance department).
  s.table("财务科目")
      .text("科目代号", 50)
      .text("科目名称", 100)
      .text("上级科目代号", 50)
      .unique({"科目代号"});

  // The income account of a charge item per nature of the receipt month:
  // 收历年, 收当年, 预收当年, 预收明年 (kept by the finance department).
  s.table("收款年月性质对应科目设置")
      .identity("ID")
      .text("收费项目代号", 20)
      .text("收费项目名称", 50)
      .text("性质", 20)
      .text("对应科目代号", 50)
      .index({"收费项目代号"});

  // The approval steps of an expense claim, one row per step in 审批环节序号
  // order; kept by the approval system outside this program, read here.
  s.table("报销单审批")
      .identity("ID")
      .bigint("报销单ID")
      .text("部门代号", 20)
      .text("岗位代号", 20)
      .integer("审批环节序号")
      .text("层次", 50)
      .text("审批人", 50)
      .datetime("审批日期")
      .text("审批意见", 500)
      .bit("同意")
      .index({"报销单ID"});
}

}  // namespace vouchers
