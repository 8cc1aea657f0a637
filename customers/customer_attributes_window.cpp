/*
 * Forwards each read, entry and change of a customer attribute to the shared colour_attributes
 * functions with the table name 客户属性 fixed, and gives the shared settings window the texts that
 * make it the customers' own.
 */
#include "customers/customer_attributes_window.h"

namespace customers {

namespace {
const QString kTable = QStringLiteral("客户属性");
}

std::vector<客户属性行> 读取客户属性(const Database& db) { return colour_attributes::读取属性(db, kTable); }

std::optional<客户属性行> 读取客户属性(const Database& db, qint64 id) {
  return colour_attributes::读取属性(db, kTable, id);
}

客户属性行 新增客户属性(const Database& db, const QString& name, int colour) {
  return colour_attributes::新增属性(db, kTable, name, colour);
}

bool 修改客户属性(const Database& db, qint64 id, const QString& name, int colour) {
  return colour_attributes::修改属性(db, kTable, id, name, colour);
}

}  // namespace customers

frm客户属性设置::frm客户属性设置() : 属性设置窗口("frm客户属性设置", "客户属性设置", "客户属性") {}
