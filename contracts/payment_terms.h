// Payment terms of a contract (合同支付方式设置): for one charge item and one
// period, how many months one payment covers. The panel of the contract
// window lists, adds, changes and deletes them through these functions; the
// lease-term line and the values handed to the charge-standard window live
// here too, so they are built the same way wherever they are needed.
//
// A new term is refused when its start date falls within the period of
// another term of the same contract and item; its end is not compared, and a
// change is not checked against the other terms. The check and the write run
// in one transaction that first touches the contract's row, so two
// workstations writing terms of one contract at once are served one after
// the other.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace contracts {

// One charge item that has charge standards for a contract.
struct 收费项目条目 {
  QString 代号, 名称;
  // The text of the item list: code, one blank, name.
  QString 文本() const { return 代号 + " " + 名称; }
};

// The charge items of the contract's charge standards, each once, by code.
std::vector<收费项目条目> 读取合同收费项目(const Database& db, const QString& 合同编号);

// The code of an item-list text: the text before its first blank.
QString 收费项目代号(const QString& 条目文本);

// One stored payment term as the panel lists it.
struct 支付方式行 {
  qint64 ID = 0;
  QString 收费项目代号;
  QString 收费项目名称;  // SetupSFXM.XM
  QDate 开始日期, 结束日期;
  Money 支付月份数;
  bool 含本月 = false;
  QString 备注;
  // Column 1 of the grid: code, one blank, name.
  QString 收费项目() const { return 收费项目代号 + " " + 收费项目名称; }
};

// The terms of a contract whose charge item is still in SetupSFXM, by item
// code and start date.
std::vector<支付方式行> 读取支付方式(const Database& db, qint64 合同ID);

// What the clerk typed into the panel.
struct 支付方式录入 {
  QString 收费项目;  // the chosen item-list text; empty when none is chosen
  QString 开始日期, 结束日期, 支付月份数;
  bool 含本月 = false;
  QString 备注;
};

// The checked values of an entry.
struct 支付方式值 {
  QString 收费项目代号;
  QDate 开始日期, 结束日期;
  Money 支付月份数;
  bool 含本月 = false;
  QString 备注;  // without leading and trailing blanks
};

// Checks an entry in the order the clerk sees the boxes: the message of the
// first failing check, or the values. The start and end are compared as the
// texts typed, so "2024-9-30" to "2024-10-01" is refused and "2024-10-01" to
// "2024-9-30" passes.
struct 支付方式检查结果 {
  std::optional<支付方式值> 值;
  QString 错误;
};
支付方式检查结果 检查支付方式(const 支付方式录入& in);

// What an add, change or delete came to.
struct 支付方式操作结果 {
  enum 种类 { 完成, 时段重叠, 合同不存在, 记录不存在 };
  种类 结果 = 完成;
  qint64 ID = 0;  // the new row of an add
  QString 说明;   // the message shown when not done
};

// Adds a term to the contract unless its period meets another term of the
// same contract and item.
支付方式操作结果 添加支付方式(const Database& db, qint64 合同ID, const 支付方式值& v);
// Changes the term ID of the contract; the new period is not compared with
// the other terms.
支付方式操作结果 修改支付方式(const Database& db, qint64 合同ID, qint64 ID, const 支付方式值& v);
// Deletes the term ID of the contract.
支付方式操作结果 删除支付方式(const Database& db, qint64 合同ID, qint64 ID);

// The end date the panel proposes when the months per payment change: the
// date of the last payment that still falls on or before the contract's end.
// 结束日期 is the new text of the end-date box, unset when it stays as it
// is; 错误 is a message to show (a start date that is not a date).
struct 结束日期推算 {
  std::optional<QString> 结束日期;
  QString 错误;
};
结束日期推算 推算结束日期(const QString& 开始日期, const QString& 支付月份数, const QString& 合同终止日期);

// The number at the start of a text (blanks before it skipped, a sign and
// one point allowed); 0 when the text does not start with one.
double 前导数值(const QString& text);

// The line that names the lease on the charge-standard window: the tenant
// (line breaks removed), the lease term with its length in days counting
// both ends, and the let area. The day count is left out when either date is
// not a date.
QString 租赁期限说明(const QString& 承租方, const QString& 起租日期, const QString& 终止日期,
                     const QString& 租赁面积);

// What the contract window hands to the charge-standard window.
struct 收费标准交接 {
  QString 租赁期限说明;
  QString 合同编号;
  QString 合同ID;    // empty for a contract not yet saved
  QString 租赁面积;  // the area text as shown
  QString 管理处代号;
};

// The charge-standard window takes the hand-over through this interface:
// the contract window opens it by name and never includes it.
class 收费标准交接接收方 {
 public:
  virtual ~收费标准交接接收方() = default;
  virtual void 接收合同(const 收费标准交接& h) = 0;
};

// The name the charge-standard window is registered under.
inline const QString k收费标准窗口 = QStringLiteral("frm收费标准设置");

}  // namespace contracts
