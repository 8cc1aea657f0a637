// Owner charge standards (WYDJ): per owner account and charge item, the
// rate from StDate up to (not including) 终止日期, from which owner billing
// works month by month.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace owners {

// 计算方式 of a rate per unit of area.
inline const QString k按面积 = QStringLiteral("单价*建筑面积");

struct 收费标准行 {
  qint64 ID = 0;
  qint64 ZH_ID = 0;
  QString DH;
  Money JE;
  QString 计算方式, 精度, 取舍, 收费部门, 备注;
  QDate StDate, 终止日期;
};

// The account's standards in the order of their keys.
std::vector<收费标准行> 读取收费标准(const Database& db, qint64 ZH_ID);

// Whether two standards would bill a month both: owner billing bills a
// standard from the month of 起 up to the month before the month of 止 (an
// invalid 起 from the first month, an invalid 止 open-ended), so standards of
// one item sharing such a month would bill it twice. Standards that only
// share days of a month one of them no longer bills do not meet.
bool 期间重叠(const QDate& 起a, const QDate& 止a, const QDate& 起b, const QDate& 止b);

struct 收费标准输入 {
  qint64 ID = 0;  // the standard changed; 0 for a new one
  qint64 ZH_ID = 0;
  QString DH;
  Money JE;
  bool 按面积 = false;
  QString 精度, 取舍, 收费部门, 备注;  // empty texts are stored as NULL
  QDate StDate;
  QDate 终止日期;  // written by changes only; a new standard is open-ended
};

enum class 收费标准保存状态 { 已保存, 期间重叠, 未找到 };

struct 收费标准保存结果 {
  收费标准保存状态 状态 = 收费标准保存状态::已保存;
  qint64 ID = 0;
  收费标准行 重叠;  // 期间重叠: the standard the period runs into
};

// Inserts or changes a standard in one transaction that refuses a period
// sharing a day with another standard of the same item for the account
// (the standards of the table locked against other workstations meanwhile).
收费标准保存结果 保存收费标准(const Database& db, const 收费标准输入& 输入);

// Deletes every standard of the item for the account; returns the keys of
// the rows deleted.
std::vector<qint64> 删除收费项目标准(const Database& db, qint64 ZH_ID, const QString& DH);

}  // namespace owners
