// Units (室表) and their letting status history (单元出租状态): what the unit
// editor reads and writes, without widgets.
//
// Status periods are half-open: a row holds from its 设置日期 up to the day
// before its 终止日期 (设置日期 <= D < 终止日期, see 状态在日条件). When a save
// changes a unit's status from day D, the open rows are ended on D itself,
// the day the new row begins, so every day has exactly one status.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace property {

// The statuses the unit editor offers, in its order.
const QStringList& 单元属性列表();

// A unit write refused inside its transaction because the units are no
// longer what the screen showed (another workstation got there first) or the
// numbers clash; nothing was written. The window turns it into its message.
class 单元写入拒绝 : public std::runtime_error {
 public:
  enum 原因 {
    编号已存在,  // a current unit of the building has the number (室)
    编号重复,    // the list names the number (室) twice
    单元已变更,  // the unit (室) is no longer current: split, merged or deleted meanwhile
  };
  单元写入拒绝(原因 why, const QString& 室);
  原因 why() const { return why_; }
  const QString& 室() const { return 室_; }
  // The message of the split and merge panels.
  QString 提示() const;

 private:
  原因 why_;
  QString 室_;
};

// Keeps the writers of units one after another for the rest of the current
// transaction, so that "one current unit per building and number" and "the
// unit is still current" read inside it stay true until it commits (SQLite:
// the write lock BEGIN IMMEDIATE took; PostgreSQL: a table lock that only
// other writers of 室表 wait for). Call it first inside the transaction.
void 锁定单元表(const Database& db);

// ---- the editor's tree ---------------------------------------------------

// One building of the office within the scope, with one of its current
// units (S_ID 0 for a building without any).
struct 单元树行 {
  qint64 L_ID = 0;
  QString 楼宇地址;
  qint64 S_ID = 0;
  QString 室;
};
// The buildings of an office whose L_ID is in the scope list, each followed by
// its current units (by floor, then name). A building whose units have all
// ended is still listed, so units can be entered for it. An empty scope gives
// no row.
std::vector<单元树行> 读取单元树(const Database& db, const QString& officeCode, const QString& scopeList);

// ---- one unit ---------------------------------------------------------------

struct 单元记录 {
  qint64 S_ID = 0;
  qint64 L_ID = 0;
  QString 室, 层次, 备注;
  std::optional<Money> 建筑面积;  // none when the column is NULL
  QDate 开始日期, 结束日期, 装修日期;
  QString 状态;  // the open status row's, empty without one
  QString 业主编号, 业主姓名;  // the owner holding the unit on the given day
};
// The unit with its open status and its owner on `today` (first of each when
// there are several); nullopt when there is no such unit.
std::optional<单元记录> 读取单元(const Database& db, qint64 S_ID, const QDate& today);

// What the editor saves.
struct 单元输入 {
  qint64 L_ID = 0;
  QString 室, 层次, 备注, 业主编号;
  Money 建筑面积;
  QDate 设置日期;
  QString 状态;
};

// A current unit of the building already has this name (new units).
bool 新单元名重复(const Database& db, qint64 L_ID, const QString& 室);
// Another unit of the building, ended ones included, has this name (changes).
bool 其它单元名重复(const Database& db, qint64 L_ID, const QString& 室, qint64 S_ID);

// Inserts the unit and its first, open status row in one transaction; returns
// the new S_ID. The name is checked again inside it: a current unit of the
// building with that name throws 单元写入拒绝 (编号已存在).
qint64 新增单元(const Database& db, const 单元输入& u);
// Updates the unit (L_ID and 结束日期 stay), ends its open status rows on
// 设置日期 and adds an open row from 设置日期, in one transaction. Throws
// 单元写入拒绝: 编号已存在 when another unit of the building has the name,
// 单元已变更 when the unit is no longer current.
void 修改单元(const Database& db, qint64 S_ID, const 单元输入& u);

// Why the unit cannot be deleted (contract lines, owner holdings or accounts,
// meters or renovations name it); empty when it can. Its own status rows,
// equipment and details do not keep it.
QString 单元删除阻止原因(const Database& db, qint64 S_ID);
// Deletes a current unit's 室表 row (its status rows, equipment and details
// stay), in one transaction that checks 单元删除阻止原因 again. Returns why nothing was
// deleted, or empty text when the unit is gone.
QString 删除单元(const Database& db, qint64 S_ID);

// Whether the unit exists on day D (单元在日条件).
bool 单元在日(const Database& db, qint64 S_ID, const QDate& day);

// ---- letting status history ---------------------------------------------------

struct 状态记录 {
  qint64 ID = 0;
  QString 室, 状态;
  QDate 设置日期, 终止日期;  // 终止日期 invalid while open
};
// The unit's rows by 设置日期.
std::vector<状态记录> 读取变更记录(const Database& db, qint64 S_ID);
// An invalid 终止日期 is stored as empty.
qint64 新增状态记录(const Database& db, qint64 S_ID, const QString& 状态, const QDate& 设置日期,
                  const QDate& 终止日期);
void 修改状态记录(const Database& db, qint64 ID, const QString& 状态, const QDate& 设置日期, const QDate& 终止日期);
void 删除状态记录(const Database& db, qint64 ID);
// The statuses of the unit's rows in force on day D (状态在日条件), by 设置日期.
QStringList 单元状态在日(const Database& db, qint64 S_ID, const QDate& day);

}  // namespace property
