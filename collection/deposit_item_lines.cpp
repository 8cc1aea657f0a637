#include "collection/deposit_item_lines.h"

#include "collection/receipt_lines.h"

namespace collection {

bool 数量回车(押金金额格& c) {
  const Money q = 前导数值(c.数量), p = 前导数值(c.单价);
  if (q == Money() || p == Money()) return false;
  c.金额 = p.mul(q).toString2();
  return true;
}

void 单价回车(押金金额格& c) {
  const Money p = 前导数值(c.单价);
  c.单价 = p.toString2();
  c.金额 = p.mul(前导数值(c.数量)).toString2();
}

void 金额回车(押金金额格& c) {
  const Money a = 前导数值(c.金额);
  c.金额 = a.toString2();
  if (前导数值(c.数量) == Money()) c.数量 = QStringLiteral("1");
  c.单价 = a.div(前导数值(c.数量)).toString2();
}

QString 押金合计(const std::vector<QString>& 金额) {
  Money sum;
  for (const QString& a : 金额) sum += 前导数值(a);
  return sum.toString2();
}

}  // namespace collection
