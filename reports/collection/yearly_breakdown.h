// The yearly breakdown: for the chosen offices, charge items and collection
// days, the receivable rows collected and not refunded, summed per office and
// billing year (the year of ZJ_CNY), with the row total and the subtotal row
// 实收小计; and the per-unit detail behind one cell. A contract's rows count
// at its first unit (smallest 单元ID), whose building gives the office.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;

namespace reports::collection {

struct 年度条件 {
  QStringList 管理处;  // office codes; a repeated office counts once
  QStringList 收费项目;
  QDate 起始, 终止;
};

struct 年度行 {
  QString 代号, 名称;
  std::vector<Money> 金额;  // one per year
};
struct 年度结果 {
  std::vector<int> 年度;  // every year from the first to the last found
  std::vector<年度行> 行;
};

年度结果 项目实收年度汇总(const Database& db, const 年度条件& c);

// Heading 序, 管理处, one column per year ("2024年度"), 实收合计; one row per
// office; 实收小计 when any office row exists. Totals add the cells as shown.
void 填充年度网格(FlexGrid& grid, const 年度结果& r);

struct 年度明细行 {
  QString 地址, 对方单位;
  QString 建筑面积;
  Money 金额;
  bool 金额为空 = false;  // no stored amount: shown 0.00
};
// The units behind an office's cell: one row per address, tenant and area;
// no year: every year.
std::vector<年度明细行> 年度单元明细(const Database& db, const 年度条件& c, const QString& 管理处,
                                 std::optional<int> 年度);
void 填充年度明细网格(FlexGrid& grid, const std::vector<年度明细行>& rows);

}  // namespace reports::collection
