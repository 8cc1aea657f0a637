// The receipt stock's books and the invoice-item settings per office. The
// collection windows read both; the stock registration and the settings
// window that write them are kept here with their tables.
#include "invoicing/invoicing.h"
#include "toolkit/db/schema.h"

namespace invoicing {

void register_tables(Schema& s) {
  // Registered receipt books: one row per book taken into the stock. The
  // numbers of a book are 票据 rows with the book's 入库单编号.
  s.table("票据入库单")
      .identity("ID")
      .text("入库单编号", 50).notNull()
      .text("票据类型编号", 20)
      .datetime("入库日期")
      .text("起始编号", 50)
      .text("终止编号", 50)
      .integer("张数")
      .text("入库人", 50)
      .text("发票代码", 20)
      .text("备注", 200)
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
      .integer("收费项目显示")
      .text("增值税特殊管理", 50)
      .text("特定约束类型代码", 10)
      .text("零税率标识", 10)
      .unique({"管理处", "DH"});
}

}  // namespace invoicing
