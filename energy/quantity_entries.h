// Used quantities of contract charges billed by quantity (使用数量信息): the
// grid of an office, item and month, its amounts at a chosen precision, the
// save, the billing of the saved entries into receivables (WYZJ) with their
// surcharge, and the deletion of an entry with its open receivable. The
// quantity window collects the grid and calls these.
//
// A grid row is kept as its cell texts, numbered as the window's grid numbers
// its columns. Amounts are exact decimals, each rounded once from the exact
// product to the precision (元, 角, 分: 0, 1, 2 decimals).
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "energy/meter_readings.h"

class Database;

namespace energy {

namespace 数量列 {
enum : int { 序 = 0, 座落, 客户, 使用数, 输入日期, 单价, 应收金额, 附加费项目, 附加费费率, 附加费, 单据生成, 合同编号, 条目ID, 列数 };
}
using 数量行 = std::array<QString, 数量列::列数>;

inline const QString 已生成标记 = QStringLiteral("√");
inline const QString 中止标记 = QStringLiteral(" *已中止*");

// A charge item as the item list shows it: "代号 名称".
struct 收费项目 {
  QString 代号, 名称;
};
using 项目列表 = std::vector<收费项目>;
// The code of the first item bearing this name; empty when none does.
QString 项目代号(const 项目列表& items, const QString& name);

struct 数量选择 {
  QString 管理处;  // office code
  QString 项目;    // item code
  QString 月份;    // "YYYYMM"
  bool 除去中止 = false;  // leave out terminated contracts
};

// The amount (单价 × 使用数) and, when the row names a surcharge item, the
// surcharge (rate % of the amount), each rounded once to `decimals`.
void 数量录入重算(数量行& r, int decimals);

// The month text one month back (delta -1) or on (+1), stepped on its
// characters as they stand: the year and the month are the numbers their
// leading digits form (0 for none), and only a month "12" going on or "01"
// going back changes the year.
QString 数量月份移动(const QString& month, int delta);

// The contracts of the office whose segment of the item is billed by
// quantity and covers the month (months compared), one row per segment and
// stored entry, ordered by contract number.
std::vector<数量行> 读取数量表(const Database& db, const 数量选择& s, const 项目列表& items);

// Saves the rows (with no row to write, done whatever the selection): a
// stored, unbilled entry is updated; a new row with a date
// and an amount is stored (or, when the contract already has an unbilled
// entry of the item and month, updates that one). Every row is checked first
// (numbers, dates); a cell its column cannot take ("出现一个错误：(13)类型不匹配",
// 行 the grid rows) writes nothing.
// One transaction; the keys go into the 条目ID cells.
操作结果 保存数量(const Database& db, const 数量选择& s, const 项目列表& items, std::vector<数量行>& rows);

// Bills the saved, unbilled grid rows (a key and no billed mark) with the
// values the grid shows, in a closed month too; passes over a contract that
// already has a receivable row of the item and month; claims each entry by a
// conditional UPDATE, so an entry billed by another workstation is not billed
// again. A row with a surcharge gets a surcharge row of the item its name has
// in `items` unless the contract has one for the month already. One
// transaction. 已生成行 lists the grid rows billed. `进度` hears every grid
// row, billed or passed over. No item or a month text that is no month is
// refused only while the grid has an entry to bill.
生成结果 生成数量应收(const Database& db, const 数量选择& s, const 项目列表& items, const std::vector<数量行>& rows,
                      const 生成进度& 进度 = {});

// Deletes the entry with its receivable row, the surcharge row staying;
// refused in a closed month and when the receivable row is no longer open
// (paid, settled, adjusted, invoiced). One transaction. A key without an
// entry deletes nothing and succeeds.
操作结果 删除数量(const Database& db, const 数量选择& s, qint64 id);

// The header line of the printed and exported list.
QString 数量表抬头(const QString& office, const QString& item, const QString& building, const QString& month);

}  // namespace energy
