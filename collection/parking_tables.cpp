// Parking registrations, filled outside the program; the front desk collects
// their receivables and the customer register renames their car owners.
#include "collection/collection.h"
#include "toolkit/db/schema.h"

namespace collection {

void register_tables(Schema& s) {
  // A space that a customer rents. ZH_ID is empty for a registration of its
  // own; 结账日期 is empty while the registration is current.
  s.table("车位申请登记表")
      .identity("登记ID")
      .text("管理处", 20)
      .text("车库编号", 20)
      .text("车位编号", 20)
      .text("牌照号", 20)
      .text("车主姓名", 200)
      .text("联系电话", 100)
      .integer("ZH_ID")
      .datetime("结账日期")
      .text("客户编号", 30)
      .index({"管理处", "车库编号"})
      .index({"客户编号"})
      .index({"ZH_ID"});

  register_receipt_tables(s);
}

}  // namespace collection
