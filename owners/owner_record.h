// Owners (业主信息): the owner list of an office with each owner's area
// today, numbering, entering, changing, deleting and terminating owners.
// Plain functions on a Database, used by the owner window and tested
// without it.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "owners/department_list.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace owners {

// What the owner panel holds, as typed. An empty text is stored as NULL; a
// text of blanks only is a text.
struct 业主资料 {
  QString 业主编号;  // the typed code; unused with automatic numbering
  QString 业主姓名;
  QString 联系电话;
  QString 联系人;
  QString 合同产证编号;
  QString 业主属性;  // the attribute's 编号; empty for "无"
};

// "C-" and the serial with at least five digits: 1 gives C-00001, 123456
// gives C-123456.
QString 业主自动编号(qint64 流水号);

enum class 业主保存状态 {
  已保存,
  编号为空,  // no code typed
  名称为空,  // no name
  编号重复,  // the typed code is in use (in any office)
  未找到,    // the owner to change no longer exists
};

struct 新增业主结果 {
  业主保存状态 状态 = 业主保存状态::已保存;
  qint64 业主ID = 0;
  QString 业主编号;
  qint64 流水号 = 0;  // 0 for a typed code
};

// Enters an owner of the office. With automatic numbering the serial is the
// largest 流水号 of the whole table plus one, stepped on past codes already
// taken; it is taken inside the saving transaction under the table's number
// lock, and the unique index on 业主编号 makes the save run again should
// another workstation store the code first. A typed code is stored as typed
// with serial 0 and refused when empty or in use; a code in use is one that
// differs from it at most by trailing blanks (the automatic number steps over
// those too). Database errors are thrown.
新增业主结果 新增业主(const Database& db, const QString& 区域, const 业主资料& 资料, bool 自动编号);

// Changes the name, contacts, certificate number and attribute of the owner
// with the key 业主ID (the code and the office stay). 未找到 when no row has
// that key; 名称为空 when the name is blank.
业主保存状态 修改业主(const Database& db, qint64 业主ID, const 业主资料& 资料);

// One line of the owner list.
struct 业主列表行 {
  qint64 业主ID = 0;
  QString 区域, 业主编号, 业主姓名, 合同产证编号, 联系人, 联系电话, 业主属性;
  bool 终止 = false;
  std::optional<Money> 面积;  // the area today; none without a current holding
};

// The owners of the office (in the order the database gives them), each
// with its area on `今天`.
std::vector<业主列表行> 读取业主列表(const Database& db, const QString& 区域, const QDate& 今天);
std::optional<业主列表行> 读取业主(const Database& db, qint64 业主ID, const QDate& 今天);

// The owner's area on a day: the sum of 面积 over its holdings current that
// day (起始日期 on or before it, 中止日期 empty or after it); none without
// a current holding.
std::optional<Money> 业主面积(const Database& db, const QString& 业主编号, const QDate& 日);

// An area as the lists show it: its digits without trailing zeros ("120.5").
QString 面积文本(const Money& m);

// The current departments (终止日期 empty) in their display order
// (显示协调位置). A department's parent is the 上级部门编号 of its
// 上级部门new row on the latest 起始日期; a department without such a row has
// none.
std::vector<部门信息> 读取部门列表(const Database& db);

enum class 业主删除状态 {
  已删除,
  不存在,
  产业未终止,  // a holding has no 中止日期
  有收款记录,  // a receivable row of the owner is no longer open (collected, settled, adjusted or on a receipt)
};

// Whether a receivable row of the owner code is no longer open (collected,
// settled, adjusted or on a receipt): such an owner is not deleted.
bool 有收款记录(const Database& db, const QString& 业主编号);

// Deletes the owner with its holdings, its 业主收费标准 rows and its
// receivable rows, in one transaction that checks again that no holding is
// open and that every receivable row of the owner is still open. The owner
// accounts and their charge standards stay.
业主删除状态 删除业主(const Database& db, qint64 业主ID);

enum class 业主终止状态 { 已终止, 不存在, 产业未终止, 已经终止 };

// Terminates the owner on `今天` (终止 set, 中止日期 the day), refused while
// one of its holdings has no 中止日期; checked and written in one
// transaction.
业主终止状态 终止业主(const Database& db, qint64 业主ID, const QDate& 今天);

}  // namespace owners
