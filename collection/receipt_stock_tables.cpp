// The receipt stock as the collection windows read it: which books were
// issued to which department, which departments share their books, the
// printing program of a receipt type per department, and the record of
// every scan payment.
#include "collection/collection.h"
#include "toolkit/db/schema.h"

namespace collection {

void register_receipt_stock_tables(Schema& s) {
  // An issue of receipt books to a department.
  s.table("票据领用记录")
      .identity("ID")
      .text("票据领用记录编号", 50).notNull()
      .text("领用部门代号", 20)
      .datetime("领用日期")
      .text("领用人", 50)
      .text("经办人", 50)
      .text("备注", 200)
      .unique({"票据领用记录编号"})
      .index({"领用部门代号"});

  // The books of an issue, one row each. A book is in use while 核销日期
  // (written off) and 归还日期 (returned) are both empty.
  s.table("票据领用清单")
      .identity("ID")
      .text("领用记录编号", 50).notNull()
      .text("入库单编号", 50).notNull()
      .datetime("核销日期")
      .datetime("归还日期")
      .index({"领用记录编号"})
      .index({"入库单编号"});

  // A department (共用部门编号) allowed to use the books issued to another
  // (领用部门编号).
  s.table("票据共用设置")
      .identity("ID")
      .text("领用部门编号", 20).notNull()
      .text("共用部门编号", 20).notNull()
      .index({"共用部门编号"});

  // The printing program of a receipt type in a department, with the number
  // of lines it prints (empty or 0: the program's default).
  s.table("票据税控机")
      .identity("ID")
      .text("对应票据类型", 20)
      .text("使用单位", 20)
      .text("程序名称", 100)
      .integer("行数")
      .index({"对应票据类型", "使用单位"});

  // One row per successful scan payment at the front desk.
  s.table("微信交易记录")
      .identity("ID")
      .text("交易单号", 100)
      .text("管理处代号", 20)
      .money("应收金额")
      .money("实收金额")
      .text("微信号", 100)
      .text("类型", 50)
      .text("日期", 50)  // the transaction time as the service sends it
      .integer("ZH_ID")
      .text("商户订单号", 100)
      .index({"交易单号"});
}

}  // namespace collection
