// The customer information list: the lease contracts whose first unit lies in
// a ticked building and that started in or before a month, one row per
// contract and charge standard, with the change of the unit price against the
// same item's previous standard.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports {

struct 客户信息行 {
  QString 合同编号, 客户名称, 座落;
  Money 面积, 合同金额;
  QDate 合同起始日期, 合同终止日期;
  bool 有标准 = false;  // false: the contract has no charge standard
  QString 收费项目;
  QDate 起始日期, 终止日期;
  QString 收费方式;
  std::optional<Money> 单价;
  // The text of 标准金额 and the amount it adds to the total: fixed and
  // daily amounts add, unit prices of the other modes never do.
  QString 标准金额;
  Money 计入合计;
  QString 变动比例;
  QString 主营范围;
};

// Contracts ordered by the first unit's level, then contract number; each
// contract's standards in the order they were entered. 变动比例 is filled
// run by run (the same contract and item in a row).
std::vector<客户信息行> 统计客户信息(const Database& db, const QStringList& 楼宇, const QString& 截止年月);

// The change from the previous unit price to this one: "-10.00%" for 100 to
// 90, "10.00%" for 100 to 110, "0.00%" when equal (0 to 0 included); from a
// price of 0 a rise shows the new price as the percentage (0 to 50: "50.00%")
// and a fall "0.00%".
QString 变动比例(Money 原单价, Money 新单价);

}  // namespace reports
