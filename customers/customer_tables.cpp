// The customer register: customers, their rename history and the customer
// attributes.
#include "customers/customers.h"
#include "toolkit/db/schema.h"

namespace customers {

void register_tables(Schema& s) {
  // One row per customer (company or person). 客户编号 is unique and never
  // changes; contracts and parking registrations refer to it.
  s.table("客户信息")
      .identity("ID")
      .text("客户编号", 30)
      .integer("流水号")
      .text("区域", 20)
      .text("客户类别", 20)
      .text("客户名称", 200)
      .text("简称", 100)
      .text("客户名称_Eng", 200)
      .text("公司性质", 50)
      .text("行业", 50)
      .text("注册资金", 50)
      .text("企业代码", 50)
      .text("法人代表", 50)
      .text("注册地址", 200)
      .text("主营范围", 500)
      .text("员工人数", 50)
      .text("联系电话", 100)
      .text("联系人", 50)
      .text("备注", 1000)
      .text("税号", 50)
      .text("账号", 200)
      .text("开票地址及电话", 200)
      .text("身份证号码", 30)
      .text("客户属性", 20)
      .integer("合同")
      .datetime("首次输入日期")
      .text("输入人", 50)
      .text("companyCode", 50)
      .unique({"客户编号"})
      .index({"区域"});

  // One row per rename of a customer; never changed afterwards.
  s.table("客户信息变更")
      .identity("ID")
      .integer("客户ID")
      .datetime("变更日期")
      .text("原客户名称", 200)
      .text("新客户名称", 200)
      .text("新英文名称", 200)
      .text("新客户类别", 20)
      .index({"客户ID"});

  // Customer attributes: a code ("S-" and the serial), a name and a colour.
  s.table("客户属性")
      .identity("ID")
      .text("编号", 20)
      .text("性质", 100)
      .integer("颜色")
      .integer("LSH")
      .unique({"编号"});
}

}  // namespace customers
