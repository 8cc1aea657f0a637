// The column calculators of the comprehensive monthly report B: what one
// receivable row contributes to each summed report column for a report
// month. Each returns the row's amount, its negation or zero, exactly.
//
// The calculators read only the billing month and the months of the row's
// dates, so they apply unchanged to a sum of rows sharing those months.
#pragma once

#include <QString>

#include "toolkit/money/money.h"

namespace reports::monthly_b {

// The report month "YYYYMM" and the bounds derived from it, formed once per
// run and handed to every calculator.
struct 报表月份 {
  QString M;     // the report month
  QString Y;     // its year "YYYY"
  QString Y01;   // January of the report year
  QString Y1_01; // January of last year
  QString Y2_01; // January of the year before last

  // A month of six ASCII digits with 01..12; nullopt otherwise.
  static std::optional<报表月份> of(const QString& month);
  // A month text as it stands, checked or not: Y its first four characters,
  // Y01 those and "01" (the years before left empty for a text of no year);
  // never a null text, so that it binds as text.
  static 报表月份 原样(const QString& month);
};

// One receivable row as the calculators see it: the billing month, the
// amount and the months "YYYYMM" of its dates (empty when not set).
struct 应收参数 {
  QString CNY;
  Money ZJ_Je;
  QString R;  // 补打日期 (correction)
  QString S;  // 结账日期 (settlement)
  QString A;  // 调整日期 (adjustment)
  QString P;  // 收款日期 (paid)
  QString K;  // 退款日期 (refund)
};

// "YYYYMM" of a stored date text ("2024-03-15 00:00:00", "2024-03-15T…",
// "20240315"); empty for an empty text.
QString 日期月(const QString& date);

namespace 计算 {
Money 当月调整(const 应收参数& r, const 报表月份& m);
Money 当月应收(const 应收参数& r, const 报表月份& m);
Money 当年累计应收(const 应收参数& r, const 报表月份& m);
Money 前年前旧欠应收(const 应收参数& r, const 报表月份& m);
Money 前年旧欠应收(const 应收参数& r, const 报表月份& m);
Money 去年旧欠应收(const 应收参数& r, const 报表月份& m);
Money 收当月(const 应收参数& r, const 报表月份& m);
Money 收当年(const 应收参数& r, const 报表月份& m);
Money 收前年前旧欠(const 应收参数& r, const 报表月份& m);
Money 收前年旧欠(const 应收参数& r, const 报表月份& m);
Money 收去年旧欠(const 应收参数& r, const 报表月份& m);
Money 预收(const 应收参数& r, const 报表月份& m);
Money 预收转入(const 应收参数& r, const 报表月份& m);
Money 预收余额(const 应收参数& r, const 报表月份& m);
Money 当年累计数(const 应收参数& r, const 报表月份& m);
Money 前年前旧欠累计(const 应收参数& r, const 报表月份& m);
Money 前年旧欠累计(const 应收参数& r, const 报表月份& m);
Money 去年旧欠累计(const 应收参数& r, const 报表月份& m);
Money 旧欠退款累计(const 应收参数& r, const 报表月份& m);
Money 账面累计实收(const 应收参数& r, const 报表月份& m);
Money 溢收累计(const 应收参数& r, const 报表月份& m);

// The tax calculators of the VAT edition: r.ZJ_Je holds the row's tax (the
// amount less its net). The book tax follows 账面累计实收 on the tax.
Money 当月税额(const 应收参数& r, const 报表月份& m);      // paid in the month, whatever the billing month
Money 当年累计税额(const 应收参数& r, const 报表月份& m);  // paid this year and not refunded by the month
}  // namespace 计算

}  // namespace reports::monthly_b
