// The electricity unit price of a time-of-use master meter: the utility's
// bills of a month (分时电表信息), each bill's amount, average and calculated
// price, the month's weighted prices, and the fixed unit price (固定单价)
// given to the meter bindings under the master meter. The windows keep the
// bills as grid texts; everything here works on those texts so that each
// step reads the rounded figure the grid shows, as the clerks expect.
//
// Every figure is computed once from exact operands (products and quotients
// of exact decimals, never binary floating point) and rounded once to its
// pattern, half away from zero: "0" kWh, "0.00" amounts, "0.0000" prices.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/office_list.h"
#include "toolkit/money/money.h"

class Database;

namespace energy {

// Columns of the bill grid: two heading rows, one row per bill; the last
// three columns are hidden.
namespace 账单列 {
enum : int {
  序 = 0,
  表具编号 = 1,
  基本千瓦时 = 2,  // each line: 千瓦时, 单价, 金额 (基本 2, 尖峰 5, 峰时 8, 平时 11, 谷时 14)
  尖峰千瓦时 = 5,
  峰时千瓦时 = 8,
  平时千瓦时 = 11,
  谷时千瓦时 = 14,
  电费小计 = 17,
  其中输配 = 18,
  其中代征 = 19,
  力率调整 = 20,
  财政补贴 = 21,
  账单金额 = 22,
  月总用量 = 23,
  平均单价 = 24,
  损耗率 = 25,
  测算单价 = 26,
  力率百分比 = 27,
  财务补贴折扣 = 28,
  ID = 29,
  列数 = 30,
};
}  // namespace 账单列

// One bill as the grid holds it: 30 cell texts.
using 账单行 = QStringList;
账单行 空账单行();

// The number a cell or box text begins with; empty or other text is 0.
Money 读数(const QString& text);
// A value written with a pattern of 0, 2 or 4 decimals.
QString 格式(const Money& v, int decimals);
// The same, empty when the value is 0.
QString 格式或空(const Money& v, int decimals);

// The five lines of a bill: 基本 (the base or contract fee) and the four
// time periods 尖峰, 峰时, 平时, 谷时.
inline constexpr int 线数 = 5;
// A line's amount: usage × price, "0.00", empty when 0.
QString 线金额文本(const QString& 用量, const QString& 单价);

// The texts of the bill input panel.
struct 账单输入 {
  // [line][0 usage, 1 price, 2 amount]; line 0 基本, 1 尖峰, 2 峰时, 3 平时, 4 谷时
  std::array<std::array<QString, 3>, 线数> 线;
  QString 其中输配, 其中代征, 力率调整比例, 财政补贴折扣, 损耗率;
};
// Fills the panel from a grid row, in the boxes' patterns.
账单输入 账单输入自行(const 账单行& row);
// Σ usage × price over the five lines (the typed amounts never count), "0.00";
// empty when 0.
QString 小计文本(const 账单输入& in);
// The four periods' usage, as a plain number (live) or whole kWh.
QString 月总耗量文本(const 账单输入& in, bool 整数);

enum class 确认检查 { 无, 用量, 单价, 总耗量 };
struct 确认结果 {
  QString 消息;  // empty: the bill passes
  确认检查 焦点 = 确认检查::无;
};
// The checks of 确定: the four periods' usage and price typed, and a total
// usage of at least one whole kWh.
确认结果 检查账单(const 账单输入& in);
// Writes the bill's line cells and its derived cells (subtotal, power-factor
// adjustment, subsidy, bill amount, total usage, average and calculated
// price) into row; 序, 表具编号 and ID stay as they are.
void 写入账单(const 账单输入& in, 账单行& row);

// The month totals under the grid.
struct 月合计 {
  Money 总用量;  // whole kWh
  Money 总金额, 力率调整, 财政补贴;  // two decimals
};
struct 加权单价 {
  Money 平均, 测算;  // four decimals
};
// Totals of the rows as they stand (the bill amounts read from their cells).
月合计 合计账单(const std::vector<账单行>& rows);
// The weighted prices of the month: the total amount over the total usage;
// the calculated price weighs each bill's amount with its own loss rate
// (when every bill has the same rate, the average price raised by it).
// nullopt when the total usage is 0.
std::optional<加权单价> 计算加权单价(const std::vector<账单行>& rows, const 月合计& t);

// The bills of a master meter and month, in their order, with their subtotal,
// subsidy, bill amount and total usage worked out again; totals carries the
// sums of the unrounded amounts, rounded once.
struct 载入结果 {
  std::vector<账单行> 行;
  月合计 合计;
};
载入结果 读取电费账单(const Database& db, const QString& 总表编号, const QString& 年月);

// A time-of-use master meter of an office, with the month's stored weighted
// prices (a meter listed once per distinct pair).
struct 分时总表 {
  QString 电表编号;
  bool 在用 = false;
  QString 加权平均单价, 加权测算单价;  // "0.0000" or empty
  QString 列表文本() const;  // "1001【使用中】"
};
// The commercial offices the unit-price window offers, each once: those with
// a current mapping to the department, or to any department when 专项审核权限
// is set.
std::vector<管理处信息> 读取单价测算管理处(const Database& db, const QString& 部门编号, bool 专项审核权限);
std::vector<分时总表> 读取分时总表(const Database& db, const QString& 管理处, const QString& 年月);
// The meter number of a meter list text: the text before its first "【".
QString 总表编号文本(const QString& 列表文本);

// Gives the current bindings under the master meter (its direct sub-meters,
// bindings not ended before the month, on units linked to a contract) the
// price, whichever month is saved: the last save decides. Returns the number
// of bindings priced. Runs inside the caller's transaction.
int 设置关联单价(const Database& db, const QString& 总表编号, const QString& 年月, const Money& 单价);

struct 保存结果 {
  bool 成功 = false;
  QString 消息;
  int 新增 = 0, 更新 = 0;
  int 定价 = 0;  // bindings priced
};
// Stores the bills (new rows inserted with the next 电费账单序号 of the
// month, stored rows updated by ID), stamps every bill of the month with the
// weighted prices and prices the bindings: one transaction. The new IDs go
// into the rows' ID cells only once it is committed.
保存结果 保存电费账单(const Database& db, const QString& 总表编号, const QString& 年月, std::vector<账单行>& rows,
                  const 加权单价& w, const QString& 操作员);

}  // namespace energy
