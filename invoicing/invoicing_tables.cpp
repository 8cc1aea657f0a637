// The receipt stock's books, the invoice-item settings per office, the tax
// keys, the invoicing server row, the issue requests and the buyer titles.
// The collection windows read some of them; the windows that write them are
// kept in this folder.
#include "invoicing/invoicing.h"
#include "toolkit/db/schema.h"

namespace invoicing {

void register_tables(Schema& s) {
  // Registered receipt books: one row per book taken into the stock. The
  // numbers of a book are 票据 rows with the book's 入库单编号. 入库时间 is
  // the day the book was taken in (the day an e-invoice book was created).
  // 税控 marks a book of tax-control forms (1); 0 or empty: not.
  s.table("票据入库单")
      .identity("ID")
      .text("入库单编号", 50).notNull()
      .text("票据类型编号", 20)
      .datetime("入库时间")
      .datetime("入库日期")
      .text("起始编号", 50)
      .text("终止编号", 50)
      .integer("张数")
      .text("入库人", 50)
      .text("发票代码", 20)
      .text("备注", 200)
      .bit("税控")
      .unique({"入库单编号"});

  // Invoice-item settings per office: the VAT rate in percent (6 for 6 %),
  // the tax-control goods code and name, the taxable account and whether the
  // front desk offers the item in its receipt-line picker (收费项目显示 = 1).
  // At most one row per office and item.
  s.table("税控盘收费项目设置")
      .identity("ID")
      .text("管理处", 20).notNull()
      .text("DH", 20).notNull()
      .text("SKDH", 50)
      .text("SKXM", 100)
      .decimal("税率")
      .text("应税科目", 50)
      .integer("收费项目显示").defaultValue("1")
      .text("增值税特殊管理", 50)
      .text("特定约束类型代码", 10)
      .text("零税率标识", 10)
      .unique({"管理处", "DH"});
  // One row per tax-control issue request: added when the request is built,
  // completed when the issue succeeds, removed when it fails, stamped when
  // the invoice is voided. The serial text is the department code, the year
  // and the department's running number; it never repeats.
  s.table("发票请求流水号")
      .identity("ID")
      .text("发票请求流水号", 80).notNull()
      .text("部门代号", 20)
      .text("百旺发票类型代码", 10)
      .integer("流水号")
      .integer("发票请求年度")
      .datetime("发票请求日期")
      .text("入库单编号", 50)
      .text("发票代码", 20)
      .text("发票号码", 20)
      .text("开票类型", 20)
      .text("原发票代码", 20)
      .text("原发票号码", 20)
      .text("购方名称", 200)
      .text("购方税号", 50)
      .text("购方地址电话", 200)
      .text("购方银行账号", 200)
      .money("合计金额")
      .money("合计税额")
      .datetime("发票作废日期")
      .text("作废人", 50)
      .text("作废原因", 100)
      .unique({"发票请求流水号"})
      .index({"部门代号", "流水号"});

  // Tax keys per invoicing department and machine. A department may hold
  // several keys; deleted keys keep their row with 删除日期 set. The password
  // is stored protected (reversible: the client needs the clear value).
  s.table("开票部门对应税控钥匙设置")
      .identity("ID")
      .text("部门代号", 20)
      .text("部门名称", 200)
      .text("管理处代号", 20)
      .text("税控钥匙标识", 50)
      .text("税控钥匙密码", 200)
      .text("开票机器硬盘ID", 100)
      .text("开票机器地点", 100)
      .datetime("启用日期")
      .datetime("删除日期")
      .text("CzyDH", 20)
      .datetime("Updatedate")
      .text("打印机名称", 200)
      .text("打印上边距", 20)
      .text("打印左边距", 20)
      .text("营业地址及电话", 200)
      .text("开户银行及账号", 200)
      .text("上级部门名称", 200)
      .index({"部门代号", "管理处代号"});

  // The one row telling the tax-control client where its server is and the
  // invoices who the seller is. Every column is kept as text.
  s.table("开票服务器及纳税人设置")
      .identity("ID")
      .text("开票服务器域名")
      .text("服务器端口号")
      .text("纳税人识别号", 20)
      .text("纳税人名称", 80)
      .text("纳税人地址电话", 100)
      .text("纳税人银行账号", 100);

  // One tax key per office; a deletion empties the key and keeps the row.
  s.table("开票管理处对应税控钥匙设置")
      .identity("ID")
      .text("管理处代号", 20).notNull()
      .text("管理处名称", 100)
      .text("税控钥匙标识", 50)
      .text("税控钥匙密码", 200)
      .datetime("启用日期")
      .datetime("删除日期")
      .text("CzyDH", 20)
      .datetime("Updatedate")
      .unique({"管理处代号"});

  // The construction-service data of an e-invoice: at most one row per
  // receipt number. 跨地市标志 is "Y" when the site lies in another city,
  // else "N".
  s.table("票据建筑服务")
      .identity("ID")
      .text("票据编号", 50).notNull()
      .text("入库单编号", 50)
      .text("土地增值税项目编号", 100)
      .text("建筑服务发生地", 200)
      .text("详细地址", 200)
      .text("建筑项目名称", 200)
      .text("跨地市标志", 1)
      .unique({"票据编号"});

  // The seller of the e-invoices of an office (glc): name, tax number and
  // drawer. Kept by the e-invoice service's installation; the program only
  // reads it.
  s.table("bwqd_invoice_config")
      .identity("ID")
      .text("glc", 20)
      .text("xsfmc", 200)
      .text("nsrsbh", 50)
      .text("kpy", 50)
      .index({"glc"});

  // Buyer titles offered when an invoice is made out; no uniqueness, two
  // titles may carry one tax number.
  s.table("发票抬头库")
      .identity("ID")
      .text("纳税人名称", 200).notNull()
      .text("纳税人识别号", 50).notNull()
      .text("地址电话", 200)
      .text("银行账号", 200)
      .text("拼音", 50)
      .text("手机号码", 50)
      .text("电子信箱", 100)
      .index({"纳税人名称"});

  // Contract collections recorded against a receipt; reopening or voiding
  // the receipt removes them.
  s.table("合同收款记录")
      .identity("ID")
      .text("入库单编号", 50)
      .text("票据编号", 50)
      .index({"入库单编号", "票据编号"});

  // Buyer titles of the POS title window; a deleted title keeps its row
  // with 作废日期 set.
  s.table("POS机抬头库")
      .identity("ID")
      .text("名称", 200).notNull()
      .text("纳税人识别号", 50).notNull()
      .text("地址和电话", 200)
      .text("开户行及账户", 200)
      .text("手机号码", 50)
      .text("电子信箱", 100)
      .datetime("作废日期")
      .index({"名称"})
      .index({"纳税人识别号"});
}

}  // namespace invoicing
