/*
 * Keeps receipt lines in step with the ticked rows, one row per call. 押金票据明细 finds the row's line
 * by item and amount text, then merges into it, takes the row out or opens a new line. The lines
 * live in the caller's vector; nothing is kept here between calls.
 */
#include "collection/deposit_receipt_lines.h"

#include <QStringList>
#include <algorithm>

#include "collection/receipt_lines.h"

namespace collection {

int 押金票据行数上限(bool 税控, bool 无需打印) {
  if (无需打印) return 0;
  return 税控 ? 3 : 4;
}

QString 行数已满提示(bool 税控) {
  return 税控 ? QStringLiteral("税控发票只能输入3个收费项目") : QStringLiteral("只能输入4个收费项目");
}

// Whole entries are compared: taking 202401 from "202401,202402,202401" leaves "202402,202401".
QString 摘要去除年月(const QString& 摘要, const QString& 年月) {
  QStringList parts = 摘要.split(',');
  const qsizetype at = parts.indexOf(年月);
  if (at < 0) return 摘要;
  parts.removeAt(at);
  return parts.join(',');
}

明细结果 押金票据明细(std::vector<押金开票行>& 行, const 押金勾选行& row, bool add, int 上限) {
  const Money amount = 前导数值(row.金额文本);
  // The amount is compared as text, so "500" and "500.00" open separate lines.
  auto it = std::find_if(行.begin(), 行.end(),
                         [&](const 押金开票行& l) { return l.单价 == row.金额文本 && l.项目 == row.项目; });
  if (it != 行.end()) {
    押金开票行& l = *it;
    if (add) {
      l.摘要 += "," + row.应收年月;
      ++l.数量;
      if (l.单价.isEmpty()) l.单价 = row.金额文本;
      l.金额 += amount;
      l.项目代号 = row.项目代号;
      l.应收.push_back(row.ZJ_ID);
      return 明细结果::已完成;
    }
    // With months 202401 and 202402 at 500.00 each, the line holds 数量 2 and 金额 1000.00; unticking
    // one leaves 1 and 500.00, unticking both removes the line.
    l.摘要 = 摘要去除年月(l.摘要, row.应收年月);
    --l.数量;
    l.应收.erase(std::remove(l.应收.begin(), l.应收.end(), row.ZJ_ID), l.应收.end());
    if (l.数量 <= 0) {
      行.erase(it);
      return 明细结果::已完成;
    }
    if (l.单价.isEmpty()) l.单价 = row.金额文本;
    l.金额 -= amount;
    return 明细结果::已完成;
  }
  if (!add) return 明细结果::已完成;
  if (上限 > 0 && int(行.size()) >= 上限) return 明细结果::行数已满;
  押金开票行 l;
  l.项目 = row.项目;
  l.摘要 = row.应收年月;
  l.数量 = 1;
  l.单价 = row.金额文本;
  l.金额 = amount;
  l.对应科目 = row.对应科目;
  l.项目代号 = row.项目代号;
  l.应收 = {row.ZJ_ID};
  行.push_back(l);
  return 明细结果::已完成;
}

Money 票据合计(const std::vector<押金开票行>& 行) {
  Money sum;
  for (const 押金开票行& l : 行) sum += l.金额;
  return sum;
}

}  // namespace collection
