// The checks that mark each app reading of a month before it is imported:
// this month's consumption against the same month last year and against the
// twelve-month average, within the deviation rate of the office and meter
// kind, and the same meter read twice in one month.
#pragma once

#include "toolkit/money/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace energy {

// The leading decimal number of a grid cell's text, exact; an empty text or
// one without a leading number gives 0.
Money 格值(const QString& text);

// A consumption lies within the rate of its reference when it lies in
// 参考 ± |本期 − 参考| × 差异率 / 100, both bounds included: the tolerance is
// the distance itself times the rate, so only the reference itself passes
// below a rate of 100 and everything passes from 100 on. A reference of 0
// (nothing last year, no average) always passes; without a rate only the
// reference itself passes.
bool 耗量在差异率内(const Money& 本期, const Money& 参考, const std::optional<Money>& 差异率);

struct 抄见检查行 {
  QString 表具编号;
  QDate 抄表日期;
  Money 本期耗量;
  Money 上年同期耗量;
  Money 平均耗量;                 // of the twelve months before; 0 when none
  std::optional<Money> 差异率;    // percent; none when the office has no rate
};

struct 抄见检查标记 {
  bool 同期值比较 = false;
  bool 平均值比较 = false;
  bool 重复抄表 = false;
  bool 耗量正常 = false;
};

// Marks every row. 耗量正常 follows the average comparison; a meter read more
// than once in the month (same meter text, same year and month) marks every
// one of its rows as repeated, and in the tenant grid (租户表) a repeated
// reading is never normal.
std::vector<抄见检查标记> 抄见数检查(const std::vector<抄见检查行>& rows, bool 租户表);

}  // namespace energy
