// The receipt types and the payment methods, kept outside the program and
// offered by the collection windows.
#include "collection/collection.h"
#include "toolkit/db/schema.h"

namespace collection {

void register_front_desk_tables(Schema& s) {
  // Receipt types. 定额 = 1 marks a fixed-value type whose numbers are
  // printed with the face value 面值; 0 an ordinary type. 无票据编号 marks a
  // type issued without numbers; 摘要, 项目, 单价 and 数量 say which columns
  // the type prints; 税控 marks a tax-control type.
  s.table("票据类型")
      .identity("ID")
      .text("票据类型代号", 20)
      .text("票据类型", 50)
      .bit("定额").defaultValue("0")
      .money("面值")
      .bit("无票据编号").defaultValue("0")
      .bit("摘要").defaultValue("0")
      .bit("项目").defaultValue("0")
      .bit("单价").defaultValue("0")
      .bit("数量").defaultValue("0")
      .bit("税控").defaultValue("0")
      .text("类别", 50)
      .unique({"票据类型代号"});

  // Payment methods, read in the table's own order. 收款方式 is the text that
  // receipts and receivable rows carry; a method with 手续费 set charges the
  // fee rate 费率 (a fraction; empty counts as 0) on its account 对应科目.
  s.table("收款方式列表")
      .identity("ID")
      .text("收款方式", 20)
      .bit("手续费").defaultValue("0")
      .decimal("费率")
      .text("对应科目", 50);
}

}  // namespace collection
