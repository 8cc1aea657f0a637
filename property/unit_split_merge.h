// Splitting one unit into several and merging several units into one: the
// checks of the entered data and the writes, each save in one transaction.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "property/property_common.h"
#include "property/unit_records.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace property {

// The current unit (结束日期 empty) of the building that has one of the
// numbers; its 室, or empty text when none has.
QString 已有当前单元(const Database& db, qint32 楼域, const QStringList& 室列表);

// ---- split ----------------------------------------------------------------

// A row of the split list as typed: the new unit's number and area.
struct 拆分列表行 {
  QString 室;
  QString 面积;
};

// Checks the split list (rows 1 to the last, the entry row included) in
// order: at least two units, the entry row empty, every unit row with a
// number and an area the column holds. A number named twice is no fault.
// Returns the message of the first failed check, or empty text; fills 新编号
// with the numbers in list order.
QString 检查拆分列表(const std::vector<拆分列表行>& 行, QStringList* 新编号);

struct 单元拆分 {
  qint32 楼域 = 0;      // the building (所选楼域)
  qint32 旧单元ID = 0;
  QString 旧室;         // for the holdings' remark "拆分自 …"
  QString 业主编号;     // the old unit's owner; empty when none
  QString 层次;         // the old unit's floor; empty when none
  QDate 拆分日期;
  std::vector<std::pair<QString, Money>> 新单元;  // number and area, in list order
};

// Writes a split: the new units (with the old unit's floor and owner) and
// their 可出租 status rows from the split date, the owner's holdings moved to
// the new units, and the old unit ended on the split date. One transaction,
// which first checks again, under the unit lock, that the old unit is still
// current and that no current unit of the building has a new number;
// otherwise it throws 单元写入拒绝 and writes nothing.
// Any other failure leaves nothing written and is thrown. Returns the new
// S_IDs.
std::vector<qint32> 执行单元拆分(const Database& db, const 单元拆分& s);

// ---- merge ----------------------------------------------------------------

struct 单元合并 {
  qint32 楼域 = 0;
  QString 新室;
  QString 层次;           // empty: NULL
  QString 备注;           // the new unit's remark; empty: NULL
  Money 面积;
  QDate 合并日期;
  QString 业主编号;       // taken only when 业主姓名 is not empty
  QString 业主姓名;
  std::vector<std::pair<qint32, QString>> 旧单元;  // S_ID and number, in list order
  bool 合并设备 = false;
  QDate 今天;             // dates the remark of the ended holdings
};

// "原101、102 合并而成": the remark of the merged unit's holding.
QString 合并备注(const 单元合并& m);

// Writes a merge: the new unit (with its floor and remark) and its 可出租
// status row from the merge date, one holding of the owner replacing the old
// ones, optionally copies of the old units' equipment, and the old units
// ended on the merge date. One transaction, which first checks again, under
// the unit lock, that every old unit is still current (and named once) and
// that no current unit of the building has the new number; otherwise it
// throws 单元写入拒绝 and writes nothing. Any other failure leaves nothing
// written and is thrown. Returns the new S_ID.
qint32 执行单元合并(const Database& db, const 单元合并& m);

}  // namespace property
