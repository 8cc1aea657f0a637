// Custom receipt formats: a department's named layout of a paper receipt.
// The header row and its lines, fixed texts and data fields; every size is
// millimetres from the paper's top left corner, x to the right, y down.
#include "receipts/receipts.h"
#include "toolkit/db/schema.h"

namespace receipts {

void register_tables(Schema& s) {
  // One row per format, its name unique within the owning department.
  // 编号字 is the receipt category code: with 票据管理 = 0 the printer files
  // receipts under 入库单编号 = 编号字 and numbers them itself; with
  // 票据管理 = 1 the numbers come from receipt books registered for the
  // department, 份数 receipts to a book.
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

  // A fixed line: one segment from (X1, Y1) to (X2, Y2), pen width W pixels.
  s.table("票据自定义格式线")
      .identity("ID")
      .integer("格式ID")
      .decimal("X1")
      .decimal("Y1")
      .decimal("X2")
      .decimal("Y2")
      .integer("W")
      .index({"格式ID"});

  // A fixed text printed as it stands.
  s.table("票据自定义格式文字")
      .identity("ID")
      .integer("格式ID")
      .text("内容", 200)
      .decimal("L")
      .decimal("T")
      .text("字体", 50)
      .decimal("字号")
      .bit("粗体").defaultValue("0")
      .index({"格式ID"});

  // A data field: a box W mm wide whose value the printer fills in; 行 is
  // the receipt line of a line field (from 1).
  s.table("票据自定义格式内容")
      .identity("ID")
      .integer("格式ID")
      .text("内容", 20)
      .decimal("L")
      .decimal("T")
      .decimal("W")
      .integer("行").defaultValue("1")
      .text("字体", 50)
      .decimal("字号")
      .bit("粗体").defaultValue("0")
      .index({"格式ID"});
}

}  // namespace receipts
