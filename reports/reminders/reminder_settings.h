// The reminder switches of a department and post (合同提醒设置 and
// 欠费提醒设置): whether the main window opens the contract-expiry list, with
// how many days ahead, or the overdue-receivable list at login.
#pragma once

#include <QString>
#include <optional>

#include "toolkit/money/money.h"

class Database;

namespace reports {

struct 合同提醒 {
  Money 提前天数;         // as stored; an empty value counts as 0
  bool 天数为空 = false;  // the stored days value is NULL
  bool 启用提醒 = false;
};

std::optional<合同提醒> 读取合同提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号);
// The overdue switch of the post; none without a row.
std::optional<bool> 读取欠费提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号);

enum class 保存结果 { 新增, 修改 };

// Writes the post's row in one statement on the unique department-and-post
// key: a row that another workstation added meanwhile is updated, never
// doubled. The result tells whether the row was there before (it only
// chooses the message).
保存结果 保存合同提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号, Money 提前天数,
                          bool 启用提醒);

// The number at the start of a text, as the days box is read: blanks before
// it are passed over, then a sign, digits and a decimal part ("15天" gives
// 15, "1.5" gives 1.5, ".5" gives 0.5, "天15" gives 0). A number beyond what an amount holds
// throws std::out_of_range (an overflow).
Money 开头数值(const QString& text);
保存结果 保存欠费提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号, bool 启用提醒);

}  // namespace reports
