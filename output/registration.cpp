#include "output/excel_export_window.h"
#include "output/output.h"
#include "output/print_control_window.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

namespace output {

void register_tables(Schema& s) {
  // Print formats: a page in millimetres (head band, list band of equal
  // rows, bottom band) and the two statements that give its values. The rows
  // are kept by the administrators; the program only reads them.
  s.table("自定义打印格式")
      .integer("ID").notNull()
      .text("格式名称", 100).notNull()
      .text("使用部门", 100)
      .text("窗体名称", 500)
      .text("Sql")
      .text("LSql")
      .text("LOrder")
      .text("预览条件")
      .text("说明")
      .real("PaperHeight").notNull().defaultValue("0")
      .real("PaperWidth").notNull().defaultValue("0")
      .real("头部").notNull().defaultValue("0")
      .real("列表").notNull().defaultValue("0")
      .real("底部").notNull().defaultValue("0")
      .unique({"ID"});
  // The items of a format: texts, field values, totals, dates, page numbers,
  // lines, pictures and list columns.
  s.table("自定义打印格式详细")
      .integer("ID").notNull()
      .integer("格式ID").notNull()
      .text("类别", 20).notNull()
      .text("名称", 50).notNull()
      .text("内容")
      .real("T").notNull().defaultValue("0")
      .real("L").notNull().defaultValue("0")
      .real("W").notNull().defaultValue("0")
      .real("H").notNull().defaultValue("0")
      .text("字体", 50).notNull().defaultValue("''")
      .text("字号", 10).notNull().defaultValue("''")
      .bit("粗体").notNull().defaultValue("0")
      .bit("斜体").notNull().defaultValue("0")
      .bit("下划线").notNull().defaultValue("0")
      .bit("删除线").notNull().defaultValue("0")
      .bit("换行").notNull().defaultValue("0")
      .real("行间距").notNull().defaultValue("1")
      .text("FormatString", 50)
      .integer("对齐").notNull().defaultValue("0")
      .unique({"ID"})
      .index({"格式ID"});
}

void register_windows(WindowRegistry& r) {
  r.add("frmToExcel", [] { return new frmToExcel; });
  r.add("frm打印控制", [] { return new frm打印控制; });
}

}  // namespace output
