// Receipts and their printed lines. Every receipt, paper invoice,
// tax-control invoice and e-invoice the program issues is one row of 票据,
// found by its book (入库单编号) and its number (票据编号); the rows of a
// registered book exist, one per number, before they are issued.
#include "collection/collection.h"
#include "toolkit/db/schema.h"

namespace collection {

void register_receipt_tables(Schema& s) {
  // A number is free while 开票日期 and 作废日期 are both empty. A receipt
  // names its payer by one of 合同编号, ZH_ID, DJ_ID or CW_ID.
  s.table("票据")
      .identity("ID")
      .text("入库单编号", 50)
      .text("票据编号", 50)
      .integer("流水号")
      .text("开票部门编号", 20)
      .datetime("开票日期")
      .text("付款人", 200)
      .text("税号", 50)
      .text("地址", 200)
      .text("账号", 200)
      .text("备注", 500)
      .text("开票人", 50)
      .money("金额")  // tax included; negative on a red receipt
      .money("税额")
      .datetime("收款日期")  // empty while a pre-issued receipt is unpaid
      .text("收款人", 50)
      .text("收款方式", 20)
      .bit("预开").defaultValue("0")
      .bit("无需打印票据").defaultValue("0")
      .text("合同编号", 30)
      .integer("ZH_ID")
      .integer("DJ_ID")
      .integer("CW_ID")
      .text("管理处", 20)
      .datetime("作废日期")
      .text("作废原因", 100)
      .text("作废人", 50)
      .datetime("核销日期")
      .text("核销人", 50)
      .text("收款凭证编号", 50)
      .text("税额凭证编号", 50)
      .datetime("退票日期")
      .text("退票凭证编号", 50)
      .datetime("退款日期")
      .text("退款原因", 200)
      .datetime("内换日期")
      .text("内换票据编号", 50)
      .text("内换凭证编号", 50)
      .text("对应调换票据入库单", 50)
      .text("对应调换票据编号", 50)
      .text("被换票入库单编号", 50)
      .text("被换票票据编号", 50)
      .text("发票代码", 20)
      .text("发票流水号", 50)
      .text("PDFURL", 500)
      .text("SPURL", 500)
      .text("手机号码", 20)
      .text("邮箱地址", 100)
      .text("不动产租赁起止日期", 100)
      .text("实际票据编号", 50)
      .text("学号", 50)
      .unique({"入库单编号", "票据编号"})
      .index({"入库单编号", "流水号"})  // the next self-numbered serial of a layout
      .index({"合同编号"})
      .index({"开票部门编号", "开票日期"})
      .index({"收款日期"})  // the money collected in a span of days
      .index({"开票部门编号", "收款日期"})  // the same for some departments, whatever the others hold
      .index({"ZH_ID"});

  // One row per printed line of a receipt, listed in ID order. Readers join
  // a line to its receipt by 票据ID or by the book and number repeated here.
  s.table("票据开票数据")
      .identity("ID")
      .integer("票据ID")
      .text("票据编号", 50)
      .text("入库单编号", 50)
      .text("项目", 100)
      .text("摘要", 200)
      .text("单位", 20)
      .decimal("数量")
      .decimal("单价")  // VAT included
      .money("金额")
      .decimal("税率")  // a fraction: 0.06
      .money("税额")
      .decimal("不含税单价", 10)
      .money("不含税金额")
      .text("科目代号", 50)
      .text("收费项目代号", 20)
      .text("应税科目", 50)
      .bit("非日常")  // 0: built from receivable rows; 1: any other line
      .text("品名", 100)
      .text("规格", 100)
      .index({"票据ID"})
      // A receipt's lines, with what a voucher sums and checks of them read
      // from the index alone for the receipts a voucher takes, whatever the
      // other departments' receipts hold. A database made before it also
      // keeps its old (入库单编号, 票据编号) index, which this one covers.
      .index({"入库单编号", "票据编号", "非日常", "金额", "税额", "项目", "科目代号", "应税科目", "ID"})
      .index({"收费项目代号"});
}

}  // namespace collection
