// The contract that holds a unit on a day, with its charge standards, as the
// unit list's detail panel shows them.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace property {

struct 单元合同 {
  QString 合同编号, 合同名称;
  QDate 合同起始日期, 合同终止日期;  // the contract's lease start and end
  QString 备注;                      // the customer's remark
};

// The contract of a unit's line not ended before the day (a line ending on
// the day still counts), whenever it starts. With several such lines, one
// started by the day wins over one starting later; among those started, the
// one started last (then the one recorded last), among the later ones the
// one starting first. A contract whose customer is not in 客户信息 is not
// taken. nullopt when none.
std::optional<单元合同> 读取单元合同(const Database& db, qint32 单元ID, const QDate& 日期);

struct 收费标准行 {
  QString 项目名称;
  QString 收费时段;  // "yyyy/MM/dd至yyyy/MM/dd", empty when a date is missing
  bool 有单价 = false;
  Money 单价;
  Money 固定金额;
};

// The contract's charge standards with an amount (固定金额 neither empty nor
// 0), by charge item code and start date. An empty contract number reads the
// standards stored without a contract number. Each row is handed to `add` as
// it is read, so a read that fails part-way (DbError, or a value that is no
// amount) leaves the rows handed over before it.
void 读取收费标准(const Database& db, const QString& 合同编号, const std::function<void(const 收费标准行&)>& add);
std::vector<收费标准行> 读取收费标准(const Database& db, const QString& 合同编号);

}  // namespace property
