// The app readings of one office, month and meter kind that are not yet
// imported, each beside the meter's previous stored reading, this month's
// consumption, the consumption of the same month last year, the twelve-month
// average (the consumption stored from that month up to this one, over 12)
// and the office's deviation rate, marked by the
// checks; and the import of the accepted rows into the month's readings.
#pragma once

#include "energy/app_reading_checks.h"
#include "toolkit/money/money.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>
#include "toolkit/clock/clock.h"

class Database;

namespace energy {

struct 抄见分析选择 {
  QString 管理处;    // office code
  QString 年月;      // "YYYYMM"
  QString 表具种类;  // meter kind by name
  // The office's buildings as the window lists them: L_ID and its text.
  std::vector<std::pair<qint64, QString>> 楼栋;
};

// What the import needs of one listed reading (抄见数导入信息). Every number
// is exact; 耗量 is worked out once, from the app's reading and the stored
// previous reading, and is what the grid shows, the checks judge and the
// import stores.
struct 抄见数导入信息 {
  QString 抄表日期;                 // "YYYY-MM-DD HH:MM:SS"; empty without an app reading
  std::optional<Money> 抄见数;
  qint64 抄见数ID = 0;              // the app row; 0 without an app reading
  QString 抄表人;
  QByteArray 图片;
  qint64 设置ID = 0;                // tenant meters: the binding; else 0
  QString 合同编号;
  QString 项目ID;
  QString 表具种类;
  QString 表具编号;
  QString 管理处;
  QString 年月;
  std::optional<Money> 上月抄见数;  // none without an earlier stored reading
  Money 单价;
  Money 固定补贴金额;
  Money 附加费率;
  QString 附加费项目ID;
  Money 倍率;
  Money 耗量;
};

// One grid row of the analysis.
struct 抄见分析行 {
  抄见数导入信息 记录;
  QString 表具文本;  // the meter number, with 【name】 when the meter has one
  QString 表具属性;
  QString 租户地址;  // tenant meters: building text and unit
  QString 租户名称;
  Money 上年同期耗量;               // 0 when nothing was stored last year
  bool 上年同期有值 = false;        // a consumption was stored in last year's month
  std::optional<Money> 平均耗量;    // none without a stored reading from last year's month to this one
  std::optional<Money> 差异率;      // percent; none when the office has no rate of the kind
  抄见检查标记 标记;
};

// Tenant meters: the month's unimported app readings of meters bound, by a
// binding in force in the month, to units of the listed buildings; one row
// per reading and binding, ordered by unit and contract.
std::vector<抄见分析行> 租户表抄见数分析(const Database& db, const 抄见分析选择& s);

// Upper-level and non-tenant meters of the office: every such meter the app
// has read at least once, with each of the month's unimported readings (a
// meter without one gets a row without a reading), ordered by meter number.
std::vector<抄见分析行> 上级表抄见数分析(const Database& db, const 抄见分析选择& s);

// The month "YYYYMM" `months` months before (or after, when negative) `month`.
QString 移月(const QString& month, int months);

// A reading or consumption as the grid shows it: one decimal, halves away
// from zero ("12.5", "1234.6", "0.0", "-6.0"). What is worked out and stored
// keeps every decimal.
QString 读数文本(const Money& m);

// One row of the grid to import: its record and the two marks that accept it.
struct 抄见导入行 {
  抄见数导入信息 记录;
  bool 耗量正常 = false;
  bool 检查确认 = false;
};

struct 抄见导入结果 {
  bool 成功 = false;
  QString 消息;   // the refusal, naming the row and the meter
  int 行号 = 0;   // 1-based grid row refused
  int 写入 = 0;   // month rows written
  int 核对 = 0;   // app rows stamped
};

// A row is taken when its consumption is not 0 and its checks found it
// normal or the clerk confirmed it.
bool 导入取用(const 抄见导入行& r);

// Writes every taken row into the meter's month row of 单元抄表信息 (found by
// the record's office, kind, month and meter, tenant rows also by binding;
// updated or added) and stamps every listed app row with 核对日期 and 核对人,
// all in one transaction. Two taken readings of one meter and binding are
// written in grid order, the later over the earlier. Refused before anything
// is written: a taken row without an app reading, a month row already billed.
抄见导入结果 导入APP抄见数(const Database& db, const std::vector<抄见导入行>& rows, bool 租户表, const QString& 核对人,
                       const QDateTime& 核对日期 = Clock::now());

}  // namespace energy
