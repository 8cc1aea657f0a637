// The contract-expiry reminder: running contracts (not terminated) with a
// unit in a ticked building whose end date falls on or before today plus a
// number of days, or between two dates; one row per office and contract.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;

namespace reports {

struct 到期条件 {
  QStringList 楼宇;               // ticked building ids
  std::optional<qint64> 提前天数;  // set: end date on or before 今天 + days
  QDate 起始日期, 截止日期;        // otherwise: end date between them, both included
  QDate 今天;
};

struct 到期合同行 {
  QString 管理处代号, 区域, 座落, 合同编号, 客户名称;
  QDate 合同到期日;
};

std::vector<到期合同行> 查询到期合同(const Database& db, const 到期条件& 条件);

}  // namespace reports
