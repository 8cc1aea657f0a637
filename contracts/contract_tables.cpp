// The lease contract register: contracts and the units let under them.
#include "contracts/contracts.h"
#include "toolkit/db/schema.h"

namespace contracts {

void register_tables(Schema& s) {
  // One row per contract. 合同编号 identifies a contract everywhere and is
  // fixed when the row is inserted; no two rows share one.
  s.table("合同信息")
      .identity("ID")
      .text("合同编号", 30)
      .integer("流水号")
      .text("区域代号", 20)
      .text("合同类型", 20)
      .text("合同名称", 200)
      .text("对方单位", 200)
      .text("客户编号", 30)
      .text("座落", 1000)
      .decimal("面积")
      .money("合同金额")
      .datetime("起租日期")
      .datetime("终止日期")
      .text("主要条款")  // clause texts from a template; no fixed limit
      .text("对方签约人", 50)
      .text("签约人", 50)
      .text("合同状态", 20)
      .datetime("提交日期")
      .datetime("流转结束日期")
      .bit("流转通过")  // NULL while the approval has not ended
      .datetime("合同签订日期")
      .text("存档合同编号", 50)
      .datetime("合同生效日期")
      .datetime("合同中止日期")
      .text("中止原因", 500)
      .text("续签原合同编号", 30)
      .datetime("续签日期")
      .text("对应续约合同编号", 30)
      .datetime("结账日期")
      .datetime("作废日期")
      .text("对应部门", 20)
      .bit("是否是合格供方")  // the other party is a qualified supplier
      .unique({"合同编号"})
      // The contract list of an office by status.
      .index({"区域代号", "合同状态"})
      .index({"客户编号"});

  // Contract types; kept outside the program and only read. Lease
  // contracts are those of the type named "租赁合同".
  s.table("合同类型")
      .identity("ID")
      .text("合同类型编号", 20)
      .text("合同类型", 50)
      .bit("单级流转")
      .unique({"合同类型编号"})
      .index({"合同类型"});

  // The units let under a contract; 终止日期 is empty while a unit is let.
  s.table("合同单元信息")
      .identity("ID")
      .integer("合同ID")
      .integer("单元ID")
      .datetime("起始日期")
      .datetime("终止日期")
      .index({"合同ID"})
      .index({"单元ID"});

  // Payment terms of a contract: for one charge item and one period, how
  // many months one payment covers (fractions kept) and whether the month a
  // payment falls due is among them (含本月 1) or they begin with the next
  // month (0). Written by the payment-term panel of the contract window.
  s.table("合同支付方式设置")
      .identity("ID")
      .integer("合同ID")
      .text("收费项目代号", 20)
      .datetime("开始日期")
      .datetime("结束日期")
      .decimal("支付月份数")
      .bit("含本月")
      .text("备注", 200)
      .index({"合同ID"});

  // Files attached to a contract. 名称 is the file's name without its
  // folder; 类别 is "文件" for the files the contract window adds, "图片" for
  // a picture shown as a tile.
  s.table("合同信息附件")
      .identity("ID")
      .integer("合同ID")
      .text("名称", 255)
      .blob("附件")
      .text("类别", 10)
      .index({"合同ID"});

  // The approval path template of each contract type; kept outside the
  // program and only read. 单级流转 repeats the type's flow mode on each step.
  s.table("合同类型流转路径设置")
      .text("合同类型编号", 20)
      .integer("环节序号")
      .text("部门编号", 20)
      .text("岗位编号", 20)
      .bit("决策权")
      .bit("单级流转")
      .index({"合同类型编号", "环节序号"});

  // A contract's own copy of the path, made when it is submitted; the
  // approvers' window follows it step by step.
  s.table("合同实际流转路径设置")
      .text("合同编号", 30)
      .text("部门编号", 20)
      .text("岗位编号", 20)
      .bit("决策权")
      .integer("环节序号")
      .bit("单级流转")
      .index({"合同编号", "环节序号"});

  // The approval steps opened for a contract, one row per department and
  // post; a step is open while 日期 is empty. An answer writes 意见, 日期,
  // 同意 (1 approved, 0 refused) and 审批人 together; rows are never deleted.
  s.table("合同流转信息表")
      .identity("ID")
      .text("合同编号", 30)
      .integer("环节序号")
      .text("部门编号", 20)
      .text("岗位编号", 20)
      .bit("决策权")
      .text("意见", 500)
      .datetime("日期")
      .bit("同意")
      .text("审批人", 50)
      .index({"合同编号", "环节序号"})
      // The approvers' inbox: the open (or answered) steps of one post.
      .index({"部门编号", "岗位编号", "日期"});

  // The memo register. A termination memo holds the contract number in
  // 房屋性质; 文号字 is "year-department-serial", and 流水号 runs over the
  // memos of every type, year and department.
  s.table("签报情况表")
      .identity("ID")
      .text("文号字", 40)
      .integer("流水号")
      .text("签报标题", 200)
      .text("签报事由", 1000)
      .text("签报类型", 50)
      .text("类型详细", 100)
      .text("管理处", 20)
      .text("部门编号", 20)
      .text("拟稿人", 50)
      .datetime("拟稿日期")
      .text("用户代号", 20)
      .text("房屋性质", 50)
      .datetime("提交日期")
      .datetime("审批日期")
      .bit("同意修改")
      .bit("发送")
      .text("结果", 200)
      .bit("作废")
      .bit("结束")
      .datetime("作废日期")
      .bit("Sc")
      .bit("自动修改")
      .text("备注", 500)
      .money("报空管理费")
      .integer("ZH_ID")
      .datetime("调整日期")
      .money("调整金额")
      .text("计算方式", 50)
      .text("收费项目", 50)
      .text("精度", 10)
      .unique({"文号字"})
      .index({"流水号"});

  // The steps of a memo opened for approval; answered outside this system.
  s.table("签报流转情况表")
      .identity("ID")
      .text("签报文号", 40)
      .text("部门编号", 20)
      .text("岗位编号", 20)
      .text("审批人", 50)
      .integer("顺序")
      .text("意见", 500)
      .datetime("日期")
      .bit("同意")
      .integer("流程序")
      .bit("附加流程")
      .index({"签报文号"});

  // Memo flows of the offices, valid from 设置日期 until 终止日期; kept
  // outside the program and only read.
  s.table("签报流程")
      .identity("ID")
      .text("流程代号", 20)
      .text("流程名称", 100)
      .text("签报类别", 50)
      .text("部门类别", 20)
      .text("管理处代号", 20)
      .datetime("设置日期")
      .datetime("终止日期")
      .index({"管理处代号"});

  // The steps of each memo flow, by 顺序; only read.
  s.table("签报流程设置")
      .text("流程代号", 20)
      .text("签报类型名称", 50)
      .text("部门编号", 20)
      .text("岗位编号", 20)
      .integer("顺序")
      .index({"流程代号"});
}

}  // namespace contracts
