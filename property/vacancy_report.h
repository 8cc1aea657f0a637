// The vacant units report: for the chosen offices, every unit that exists on
// a day D and has neither a current owner nor a current contract line (a
// vacant unit), and every unit whose current contract ends no later than
// D + N days (an expiry warning), with the values of the chosen unit details.
// One row per unit: a unit with several current contract lines is listed
// with the contract that ends first.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace property {

struct 空置单元行 {
  QString Gyd_name;
  QString DZ, 室;
  qint32 单元ID = 0;
  bool 有面积 = false;
  Money 建筑面积;
  QDate 合同到期日期;  // invalid for a vacant unit
  QStringList 明细;    // one value per detail name ("" when none)
  bool 空置() const { return !合同到期日期.isValid(); }
};

// Rows in the order of the buildings (楼编号, then 地址1…地址4, each by
// length, then text) and of their units (层次, then 室, the same way).
std::vector<空置单元行> 读取空置单元明细(const Database& db, const QStringList& 管理处, const QDate& 截止日期,
                                     int 天数, const QStringList& 明细名称);

// "统计截止日期:" and D + N days as "YYYY年MM月DD", the subtitle of the export.
QString 空置表副标题(const QDate& 截止日期, const QString& 天数文本);

}  // namespace property
