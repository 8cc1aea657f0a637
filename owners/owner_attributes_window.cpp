#include "owners/owner_attributes_window.h"

namespace owners {

namespace {
const QString kTable = QStringLiteral("业主属性");
}

std::vector<业主属性行> 读取业主属性(const Database& db) { return colour_attributes::读取属性(db, kTable); }

std::optional<业主属性行> 读取业主属性(const Database& db, qint64 id) {
  return colour_attributes::读取属性(db, kTable, id);
}

业主属性行 新增业主属性(const Database& db, const QString& name, int colour) {
  return colour_attributes::新增属性(db, kTable, name, colour);
}

bool 修改业主属性(const Database& db, qint64 id, const QString& name, int colour) {
  return colour_attributes::修改属性(db, kTable, id, name, colour);
}

}  // namespace owners

frm业主属性设置::frm业主属性设置() : 属性设置窗口("frm业主属性设置", "业主属性设置", "业主属性") {}
