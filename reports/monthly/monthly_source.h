// What the monthly report reads from the receivables: the rows of the ticked
// charge items in the chosen offices or buildings, summed in the database by
// billing month and the months of their five dates. No table is written.
//
// A receivable row belongs to the building (and that building's office) of
// its contract's unit with the smallest id; rows without a contract, a
// contract without units, a unit without a building or a building whose
// office is not registered are left out.
#pragma once

#include <QList>
#include <QStringList>
#include <vector>

#include "reports/monthly/monthly_matrix.h"

class Database;

namespace reports::monthly {

struct 月报范围 {
  QStringList 收费项目;  // ZJ_LX codes
  QStringList 管理处;    // office codes (the project page)
  QList<qint64> 楼;      // building ids (the building page); used when 按楼
  bool 按楼 = false;
};

// The groups of the scope; a code or id given twice counts once.
std::vector<应收分组> 读取应收分组(const Database& db, const 月报范围& scope);

}  // namespace reports::monthly
