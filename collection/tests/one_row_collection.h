// A cash collection of one rent row on a receipt, as the front desk records
// it for department D01 on 2026-02-10 (no tax on the line).
#pragma once

#include "collection/posting.h"

namespace one_row_collection {

inline collection::收款记录 收款(qint64 row, const QString& book, const QString& number, const Money& amount) {
  collection::收款记录 c;
  c.部门编号 = "D01";
  c.收款日期 = QDate(2026, 2, 10);
  c.开票日期 = c.收款日期;
  c.收款方式 = "现金";
  c.当前姓名 = "张明";
  c.入库单编号 = book;
  c.票据编号 = number;
  c.开票人 = "张明";
  c.收款人 = "张明";
  c.金额 = amount;
  collection::过账开票行 l;
  l.项目 = "租金";
  l.数量 = Money::fromInt(1);
  l.单价 = l.金额 = amount;
  l.不含税金额 = amount;
  l.日常 = true;
  l.应收 = {{row, amount}};
  c.行.push_back(l);
  return c;
}

}  // namespace one_row_collection
