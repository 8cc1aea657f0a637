// What the monthly report reads from the receivables: the rows of the ticked
// charge items in the chosen offices or buildings, summed in the database by
// billing month and the months of their five dates, either straight from
// WYZJ or from a run's work table.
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

// A run's work table: the seven columns ZJ_je, ZJ_CNY, ZJ_skrq, ZJ_Jzrq,
// ZJ_Tzrq, ZJ_Tkrq and ZJ_Bdrq of the scope's receivable rows, with the
// types of the WYZJ columns, under `name` (made by the program from the
// clock, never typed by a user). Every row of the scope is copied, of any
// month, open or paid. On the project page the first office creates the
// table and every further office appends its rows. The table is a temporary
// one of this connection, so that two workstations starting a run in the
// same second neither read nor drop each other's.
void 建立工作表(const Database& db, const QString& name, const 月报范围& scope);
// The rows of a work table, grouped as 读取应收分组 groups them.
std::vector<应收分组> 读取工作表(const Database& db, const QString& name);
// Drops the work table of that name when there is one.
void 删除工作表(const Database& db, const QString& name);

// The units of one building whose owner accounts the unit report counts.
struct 单元统计范围 {
  qint64 楼 = 0;            // 楼表.L_ID
  bool 全部单元 = false;     // "(所有)": every unit of the building
  QList<qint64> 单元;        // 室表.S_ID, when not 全部单元
  QStringList 房屋性质;      // FWXZ_DH codes
  QStringList 收费项目;      // charge item codes, whole
};

// The receivable rows of the owner accounts (业主表, by ZH_ID) of the units,
// of the charge items and house natures, grouped as above. Every owner of
// the units counts, whatever the account's remark.
std::vector<应收分组> 读取业主应收分组(const Database& db, const 单元统计范围& scope);
// The unit report's work table: the seven columns of those owner receivable
// rows (every owner, whatever the remark), under `name`, as 建立工作表 makes
// its table.
void 建立业主工作表(const Database& db, const QString& name, const 单元统计范围& scope);

// Per month of `months`: the owners' opening items (WYZQ) of the scope less
// what was received against them (WYSZ) before the month, in 历年欠, and
// what was received in the month, in 收历年; each at two decimals.
std::vector<月份数字> 业主期初数字(const Database& db, const 单元统计范围& scope, const std::vector<int>& months);

}  // namespace reports::monthly
