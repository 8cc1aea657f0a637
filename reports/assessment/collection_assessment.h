// What a department collected in a report year, in two views:
//  - the advance-collection matrix: per collection period (before the year,
//    then each month up to the report month) what was collected for the
//    billing months of the year that lie after the collection month, and for
//    billing months after the year;
//  - the collections from 1 January to the end of the report month per
//    charge item, split by the billing period of the rows collected.
// A receivable row belongs to the department through its contract's unit
// with the lowest unit id, that unit's building and the building's office
// (设置管理处.对应部门代号). A collection period runs from the first day of
// its month up to, not including, the first day of the next month.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Database;

namespace reports::assessment {

// Whether `text` is a report year-month: six digits "YYYYMM" naming a month of
// the years 0001 to 9999.
bool 年月合法(const QString& text);

struct 考核条件 {
  QString 部门代号;         // 职能部门编号
  QString 年月;             // "YYYYMM", checked with 年月合法
  QStringList 项目代号;     // the chosen items (SetupSFXM.DH), in list order
};

// The matrix as the grid shows it: rows 0 "以前年度", 1 … 12 the collection
// months, 13 "合计"; columns 0 … 11 the billing months of the year, 12
// "以后年度", 13 "合计". An empty text is an empty cell.
inline constexpr int k矩阵行数 = 14, k矩阵列数 = 14;
inline constexpr int k以前年度行 = 0, k合计行 = 13, k以后年度列 = 12, k合计列 = 13;
struct 预收矩阵 {
  std::array<std::array<QString, k矩阵列数>, k矩阵行数> 文本;
};

// Reads the matrix in one grouped query. Throws on a database failure and
// std::invalid_argument on a bad year-month.
预收矩阵 计算预收矩阵(const Database& db, const 考核条件& 条件);

// One line of the item view: columns 合计, 以前年度, 年初至当前月,
// 当前次月至年末, 以后年度.
struct 实收行 {
  QString 名称;
  std::array<QString, 5> 文本;
};

// One line per chosen item, in the order of 条件.项目代号 (`名称` gives each
// item's name, the same length), then the total line "合计". The sums are
// read per item name and go to the first line of that name (two chosen
// items of one name share it; the second line stays empty). Throws as
// 计算预收矩阵, and std::out_of_range for December 9999, whose window would
// end on a day of the year 10000.
std::vector<实收行> 计算项目实收(const Database& db, const 考核条件& 条件, const QStringList& 名称);

}  // namespace reports::assessment
