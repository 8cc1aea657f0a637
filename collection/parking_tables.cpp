// The parking tables and the lessees of owners' units, all filled outside the
// program. The front desk collects their receivables; the customer register
// renames the car owners of registrations.
#include "collection/collection.h"
#include "toolkit/db/schema.h"

namespace collection {

void register_tables(Schema& s) {
  // A space that a customer rents. ZH_ID is empty for a registration of its
  // own; 结账日期 is empty while the registration is current. 登记日期 is
  // the day it was registered, 注销日期 the day it was cancelled (empty
  // while it stands), 停车证编号 the number of the parking permit issued.
  s.table("车位申请登记表")
      .identity("登记ID")
      .text("管理处", 20)
      .text("车库编号", 20)
      .text("车位编号", 20)
      .text("地址", 200)
      .text("牌照号", 20)
      .text("车主姓名", 200)
      .text("联系电话", 100)
      .integer("ZH_ID")
      .datetime("结账日期")
      .text("客户编号", 30)
      .integer("车位ID")  // the space (车位说明表.ID) the registration holds; empty without a fixed space
      .text("停车证编号", 30)
      .datetime("登记日期")
      .datetime("注销日期")
      .index({"管理处", "车库编号"})
      .index({"客户编号"})
      .index({"ZH_ID"});

  // Garages of an office. 车库编号 is meant to be unique within the office;
  // the rows come from outside, so the payer tree reports a repeated one.
  s.table("车库名")
      .identity("ID")
      .text("管理处", 20)
      .text("车库编号", 20)
      .text("车库名", 100)
      .text("车位编号字", 20)
      .index({"管理处", "车库编号"});

  // Parking spaces, one row per space of a garage.
  s.table("车位说明表")
      .identity("ID")
      .text("管理处", 20)
      .text("车库编号", 20)
      .text("车位编号", 20)
      .index({"管理处", "车库编号"});

  // The ownership of a space that pays a fee. Receivable rows of an
  // ownership carry its ID in WYZJ.CW_ID; ZH_ID is empty for an ownership of
  // its own; 结账日期 is empty while the ownership is current.
  s.table("车位产权")
      .identity("ID")
      .integer("车位ID")
      .text("收费项目", 10)
      .money("费用")
      .text("产权人", 200)
      .text("车牌号", 20)
      .text("联系电话", 100)
      .datetime("结账日期")
      .integer("ZH_ID")
      .index({"车位ID"})
      .index({"ZH_ID"});

  // Lessees of owners' units: 租赁ID is what receivable rows carry as ZL_ID,
  // ZH_ID the owner account whose unit is let.
  s.table("租赁户表")
      .identity("租赁ID")
      .integer("ZH_ID")
      .text("户主名称", 200)
      .text("联系电话", 100)
      .index({"ZH_ID"});

  register_receipt_tables(s);
  register_front_desk_tables(s);
  register_receipt_stock_tables(s);
  register_claim_tables(s);
}

}  // namespace collection
