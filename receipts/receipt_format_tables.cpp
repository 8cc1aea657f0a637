// Custom receipt formats: a department's named layout of a paper receipt.
// The header row lives here; the collection windows list a department's
// formats by name.
#include "receipts/receipts.h"
#include "toolkit/db/schema.h"

namespace receipts {

void register_tables(Schema& s) {
  // One row per format, its name unique within the owning department.
  // Sizes are millimetres. 编号字 is the receipt category code: with
  // 票据管理 = 0 the printer files receipts under 入库单编号 = 编号字 and
  // numbers them itself; with 票据管理 = 1 the numbers come from receipt
  // books registered for the department, 份数 receipts to a book.
  s.table("票据自定义格式")
      .identity("ID")
      .text("部门编号", 20)
      .text("格式名称", 100)
      .decimal("高")
      .decimal("宽")
      .text("编号字", 20)
      .bit("票据管理").defaultValue("0")
      .integer("份数")
      .unique({"部门编号", "格式名称"});
}

}  // namespace receipts
