// The older unit-price window's rules: one bill per master meter and month
// (no 尖峰 period, the power-factor adjustment typed as an amount), the
// calculated price by the meter's calculation mode or by the average mode,
// and the save with the contract-fee apportionment coefficient. Amounts and
// prices are exact decimals, each rounded once to its pattern.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace energy {

// A master meter of the older window's list, once per bill of the month.
struct 单账单总表 {
  QString 电表编号;
  bool 在用 = false;
  QString 测算单价;  // of the month's bill, plain; empty without one
  qint64 账单ID = 0;
  std::optional<int> 单价测算;  // 0 none, 1 without the contract fee, 2 with it; none when not set
  QString DB_ID;     // carried into the list's hidden column
  QString 列表文本() const;  // "1001 [使用中]"
};
std::vector<单账单总表> 读取单账单总表(const Database& db, const QString& 管理处, const QString& 年月);

// The bill boxes: lines 基本, 峰时, 平时, 谷时, each usage, price, amount.
struct 单账单 {
  std::array<std::array<QString, 3>, 4> 线;
  QString 力率调整金额, 财务补贴折扣, 损耗率, 当月平均单价, 当月测算单价;
  bool 平均模式 = false;
};
// The bill with that ID, every box filled.
std::optional<单账单> 读取单账单(const Database& db, qint64 id);
// The latest bill of the meter up to the month: only its prices, rates and
// the average-mode tick are proposed.
std::optional<单账单> 最近单账单价格(const Database& db, const QString& 总表编号, const QString& 年月);

// A month the list takes: six characters that read as a year and a month.
bool 单账单月份有效(const QString& 年月);

// The boxes count with their leading number to eight decimals.
// A line's amount when its price is typed: usage × price as plain number
// text, every decimal of the product kept (100 at 0.56789 is "56.789", an
// empty usage gives "0").
QString 单账单单价金额(const QString& 用量, const QString& 单价);
// A line's amount when its usage is typed: usage × price with two decimals
// (1000 at 0.56789 is "567.89").
QString 单账单用量金额(const QString& 用量, const QString& 单价);

// Σ amounts of the four lines (金额小计) and the three periods' usage.
QString 单账单小计(const 单账单& b);
QString 单账单总耗量(const 单账单& b);

struct 单价测算结果 {
  QString 消息;  // a refusal; empty when worked out
  int 焦点 = 0;  // 1 损耗率, 2 当月平均单价
  QString 平均单价, 测算单价;  // "0.0000"
  // A run-time error of the calculation, not a check: the usage adds up to
  // 0 ("11除数为零"), or the calculation mode is no number ("13类型不匹配").
  bool 错误() const;
};
// 测算 of the average mode: (amounts + adjustment) with the subsidy, over
// the usage, then raised by the loss rate.
单价测算结果 平均单价测算(const 单账单& b);
// 测算单价: by the average mode or the meter's calculation mode (-1: the
// list's mode is no number).
单价测算结果 测算单价(const 单账单& b, int 模式);

// 契约电费按建筑面积分摊: the contract fee's amount, usage × price as plain
// number text, or the refusal of an empty usage or price box. The
// apportionment by building area itself is the save's.
struct 契约电费结果 {
  QString 消息;  // a refusal; empty when worked out
  QString 金额;
};
契约电费结果 契约电费金额(const 单账单& b);

struct 单账单保存结果 {
  bool 成功 = false;
  QString 消息;       // empty when the bill behind the ID is gone: nothing to say
  bool 错误 = false;  // 消息 reports an error, not a check
  qint64 ID = 0;
  int 定价 = 0;  // bindings priced (average mode)
  QString 系数;  // the coefficient worked out, as plain number text (stored to four decimals); "0" when none
};
// Checks, then in one transaction writes, in the average mode, the
// bindings' price and then the bill (a new one when id is 0, under the
// 年月 text as it stands) with the contract-fee coefficient. A bill
// whose row is gone is not written; the bindings keep the price all the
// same. 模式 -1: the list's mode is no number, an error.
单账单保存结果 保存单账单(const Database& db, const QString& 总表编号, const QString& 年月, qint64 id, const 单账单& b,
                    int 模式, const QString& 操作员);

}  // namespace energy
