// Contract charge standards: the charge segments of lease contracts, and
// the receivable rows that every money function works on.
#include "billing/billing.h"
#include "toolkit/db/schema.h"

namespace billing {

void register_tables(Schema& s) {
  // One row per segment of one charge item of one contract: a closed range
  // of days (起始日期 … 终止日期, both inclusive) with one way of charging.
  // The way of charging is kept only as the four flags 按天计费, 按数量,
  // 按面积 and 按抄见数 (at most one of the last three set; all clear is a
  // fixed amount per month). Receivable rows name their segment in
  // WYZJ.收费时段ID.
  s.table("合同收费标准设置")
      .identity("ID")
      .text("合同编号", 30)
      .text("收费项目代号", 20)
      .text("收费项目名称", 100)
      .datetime("起始日期")
      .datetime("终止日期")
      .bit("按天计费").defaultValue("0")
      .bit("按数量").defaultValue("0")
      .bit("按面积").defaultValue("0")
      .bit("按抄见数").defaultValue("0")
      .decimal("单价")
      .text("计量单位", 20)
      .money("固定金额")
      .text("说明", 200)
      .text("收款方式", 20)
      .text("附加费项目代号", 20)
      .text("附加费项目名称", 100)
      .decimal("附加费费率")
      // Month numbers (1 to 12) and the free days of each, both separated by
      // ","; a day count of 0 waives the whole month.
      .text("减免月份", 50)
      .text("减免天数", 100)
      .integer("计费间隔")
      .integer("计费日期")  // 1: natural calendar months
      .integer("账期")
      .decimal("滞纳金费率")  // per mille
      .text("通知单打印起始月份", 6)  // "YYYYMM"
      .integer("通知单打印月份数")
      .bit("首月独立").defaultValue("0")
      .index({"合同编号", "收费项目代号"});

  // The receivable rows of the whole system: one charge of one charge item
  // for one period of one payer. The payer is a lease contract (合同编号),
  // an owner account (ZH_ID, with 业主编号 and 收费部门) or a parking
  // registration (DJ_ID, with CW_ID). Months are "YYYYMM" and compare as
  // text. A row is collected while ZJ_SKRQ is set; when it is still open
  // for collection is told by billing/receivable_rules.h.
  s.table("WYZJ")
      .identity("ZJ_ID")
      // Payer
      .text("合同编号", 30)
      .integer("ZH_ID")
      .text("业主编号", 30)
      .text("收费部门", 20)
      .integer("DJ_ID")
      .integer("CW_ID")
      .integer("ZL_ID")
      .text("客户编号", 30)
      .text("GYD", 20)
      .text("FWXZ_DH", 20)
      // What is billed, and for when
      .text("ZJ_LX", 10)
      .text("ZJ_CNY", 6)
      .text("ZJ_NY", 6)
      .datetime("日期")
      .text("日期范围", 50)  // "从" first day "至" last day "止"
      .integer("收费时段ID")
      .integer("收费项目ID")
      .integer("设置ID")
      .text("表具种类", 50)
      .text("表具编号", 50)
      // Amount and its basis
      .money("ZJ_JE")
      .money("收入")
      .text("ZJ_DX", 100)
      .decimal("单价")
      .decimal("实耗数")
      .decimal("上次抄见数")
      .decimal("本次抄见数")
      .datetime("抄表日期")
      .decimal("倍率")
      .money("固定补贴金额")
      .money("分摊金额")
      .decimal("附加费率")
      .money("附加费")
      .integer("帐期")
      .decimal("收滞纳金费率")
      .text("费用说明", 200)
      .text("备注", 200)
      .text("ZJ_BZ", 50)
      // Collection and later states
      .datetime("ZJ_SKRQ")
      .text("收款方式", 20)
      .text("收款人", 50)
      .text("票据入库单编号", 50)
      .text("发票号码", 50)
      .text("交易订单号", 100)
      .datetime("ZJ_TKRQ")
      .text("退款凭证编号", 50)
      .text("退款说明", 200)
      .datetime("ZJ_JZRQ")
      .datetime("ZJ_TZRQ")
      .datetime("ZJ_BDRQ")
      .integer("收费通知ID")
      .text("凭证号码", 50)
      .text("凭证编号", 50)
      // Bookkeeping
      .text("ZJ_HM", 8)
      .text("CZY_ID", 20)
      .datetime("updatedate")
      .bit("interacted")
      .money("欠收")
      // Kept for the owner-billing row template; nothing reads them.
      .decimal("ZJ_CEDJ")
      .text("HBDJHM", 50)
      .integer("zj_CS")
      .decimal("SC")
      .integer("收款方式ID")
      .integer("收款人ID")
      .text("代扣单编号", 50)
      .datetime("开票日期")
      .text("票据类型", 50)
      .integer("通知单次数")
      .bit("收滞纳金")
      // A contract's rows by month; the open money of some offices'
      // contracts is read from the index alone (the arrears reports),
      // whatever the other offices hold. A database made before it also
      // keeps its old (合同编号, ZJ_CNY) index, which this one covers.
      .index({"合同编号", "ZJ_CNY", "ZJ_LX", "ZJ_JE", "ZJ_SKRQ", "ZJ_TZRQ"})
      .index({"合同编号", "ZJ_LX"})
      .index({"ZH_ID", "ZJ_CNY"})
      .index({"DJ_ID"})
      .index({"CW_ID"})
      .index({"ZL_ID"})
      .index({"ZJ_CNY"})
      .index({"ZJ_SKRQ"})  // the reports of what was collected in a span of days
      .index({"收费时段ID"})
      .index({"收费通知ID"})
      // A receipt's rows, with what an income voucher sums of them read
      // from the index alone. A database made before it also keeps its old
      // (票据入库单编号, 发票号码) index, which this one covers.
      .index({"票据入库单编号", "发票号码", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收入"});
}

}  // namespace billing
