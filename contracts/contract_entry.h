// Entering and keeping a lease contract that has not been submitted yet:
// the save of a new or changed contract with its new unit rows, automatic
// and typed contract numbers, the delete, the removal of a saved unit row,
// and the texts the window builds from its unit list and lease term.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace contracts {

// The document type whose prefix starts automatic contract numbers, and the
// contract type of every contract this window enters.
inline const QString k租赁合同 = QStringLiteral("租赁合同");

// An automatic contract number: the prefix, "-", and the serial with at
// least six digits.
QString 合同自动编号(const QString& 前缀, qint64 流水号);

// The boxes of the contract as the save writes them. Empty texts are
// written as NULL; 合同名称, 对方单位 and 座落 are written trimmed.
struct 合同录入 {
  QString 合同名称, 合同编号, 对方单位, 客户编号, 座落, 主要条款, 对方签约人, 签约人;
  std::optional<Money> 面积, 合同金额;
  // An area or amount box whose text is no number: the save is refused at
  // the point where the row would be written, after every other check.
  bool 面积无效 = false, 合同金额无效 = false;
  QDate 起租日期, 终止日期;
  QString 管理处代号;              // of a new contract
  std::vector<qint64> 新单元;      // 室表.S_ID of the unit rows not saved yet, in list order
};

enum class 合同保存状态 {
  已保存,
  无合同类型,    // no 合同类型 row named "租赁合同"
  编号重复,      // a typed number another contract holds
  单元已出租,    // a new unit is held, on a day from the lease start on, by a unit row of any contract
  单元已变更,    // a new unit was split, merged, ended or deleted meanwhile
  合同状态已变,  // the contract changed is no longer unsubmitted, or is gone
  面积无效,      // the area box holds no number
  合同金额无效,  // the amount box holds no amount
};

struct 合同保存结果 {
  合同保存状态 状态 = 合同保存状态::已保存;
  qint64 ID = 0;
  QString 合同编号;
  std::optional<qint64> 流水号;
  std::vector<qint64> 单元行ID;  // the new 合同单元信息.ID of each 新单元, in order
};

// Saves a contract in one transaction: a new one (合同ID empty) under the
// typed number or, with 自动编号, under the next number of 编号前缀("租赁合同")
// and the largest 流水号 of all contracts plus one (numbers already taken
// are stepped over); or the change of the unsubmitted contract 合同ID, whose
// number, office, serial and status stay. Each unit of 新单元 gets a row
// from the lease start. A unit is refused while a unit row of any contract
// holds it on a day from the lease start on (the row holds day D when its
// 起始日期 is empty or on or before D and its 终止日期 is empty or after D);
// the check runs inside the saving transaction. Nothing is written unless it
// is 已保存.
合同保存结果 保存合同(const Database& db, const 合同录入& r, std::optional<qint64> 合同ID, bool 自动编号,
                const QDate& 今天);

enum class 合同删除状态 { 已删除, 有收费标准, 合同状态已变 };

// Deletes an unsubmitted contract and its unit rows in one transaction;
// refused while charge standards name its number. Attachments, payment
// terms and approval rows stay.
合同删除状态 删除合同(const Database& db, qint64 合同ID, const QString& 合同编号);

// Deletes one saved unit row of an unsubmitted contract; false when the
// contract is no longer unsubmitted (nothing deleted). A row already gone
// counts as deleted: the list may let it go.
bool 删除合同单元行(const Database& db, qint64 合同ID, qint64 行ID);

// One customer of the contract window's customer picker.
struct 合同客户 {
  QString 客户编号, 客户名称;
};
// The customers whose 区域 is the office, ordered in the database by 客户编号
// (sort 0) or by 客户名称 (any other sort); a null name reads as empty.
std::vector<合同客户> 读取合同客户(const Database& db, const QString& 管理处代号, int sort);

// The messages the window shows for a refused save or delete.
QString 保存拒绝信息(const 合同保存结果& r);
QString 删除拒绝信息(合同删除状态 s);

// One row of the unit list, as 座落 and the area are built from it.
struct 单元列表项 {
  QString 楼域, 单元名称, 面积;
};
// 座落: each row's unit name followed by "，", with "[building]" in front of
// a row whose building differs from the row before it (the first row's
// when not empty); the last "，" dropped.
QString 座落文本(const std::vector<单元列表项>& rows);
// The sum of the leading numbers of the area texts (0 for a text without one).
Money 面积合计(const std::vector<单元列表项>& rows);

// "共承租 N 天" (N = days from start to end plus one) when both texts are
// dates; nullopt otherwise.
std::optional<QString> 承租天数文本(const QString& 起租, const QString& 终止);

// The clause template 主要条款.TXT in the data folder: its text ("" when
// missing), and writing it.
QString 读取条款模板();
bool 保存条款模板(const QString& text);

}  // namespace contracts
