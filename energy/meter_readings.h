// Monthly meter readings (单元抄表信息) of an office: the tenant meters of a
// building (one row per binding in force) and the upper-level and non-tenant
// meters of the office, their charges at a chosen precision, saving and
// deleting, and billing the saved tenant readings into receivables (WYZJ)
// with their surcharge rows. The readings window collects the grid and calls
// these; everything here takes its inputs as values and the Database.
//
// A grid row is kept as its cell texts, numbered as the window's grids number
// their columns, so what is computed here is exactly what the window shows.
// Amounts are exact decimals: each one is rounded once from the exact
// product, 耗量 and the amount first to 0.00, then the amount to the
// precision (元, 角, 分).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace energy {

// Columns of the tenant grid.
namespace 分表列 {
enum : int {
  序 = 0, 座落, 客户, 表具编号, 上月, 本月, 抄表日期, 耗量, 倍率, 单价, 固定补额, 对应项目, 应收金额, 附加费率, 附加费,
  附加费项目, 应收生成, 合同编号, 设置ID, 项目代号, 附加项目代号, 单据ID, 读数ID, 列数
};
}
// Columns of the upper-level grid.
namespace 总表列 {
enum : int { 序 = 0, 表具编号, 上月, 本月, 抄表日期, 倍率, 耗量, 金额, 帐单金额, 分摊, 空, 读数ID, 列数 };
}

inline const QString 停用标记 = QStringLiteral("(表具已停用)");

using 分表行 = std::array<QString, 分表列::列数>;
using 总表行 = std::array<QString, 总表列::列数>;

// 0 元, 1 角, 2 分: the decimals of an amount.
inline int 精度小数(int option) { return option < 0 ? 2 : option > 2 ? 2 : option; }

// The value of a cell: the decimal number its text begins with (blanks
// skipped, optional minus, digits, point, digits); 0 when none. More than
// four decimals are rounded half away from zero.
Money 单元格值(const QString& text);
// The value with exactly `decimals` decimals ("0", "0.0", "0.00", …).
QString 定格(Money v, int decimals);
// The same, but empty for 0 (a cell "normalised" with that pattern).
QString 归一(Money v, int decimals);
// a × b + c, rounded once to `decimals` (half away from zero).
Money 乘加(Money a, Money b, Money c, int decimals);
// a × b as plain text: exact, at most 15 significant digits, no trailing
// zeros ("12.65375", "0.3").
QString 乘积文本(Money a, Money b);
// The meter number of a shown cell, without the ended-binding marker.
QString 干净表号(const QString& shown);
// A reading date as typed or stored: "yyyy-MM-dd" (also with "/"); null when
// it is not a calendar date.
QDate 读取日期(const QString& text);

// Recomputations of a tenant row after an entry, by the column entered.
void 读数录入重算(分表行& r, int decimals);  // 上月见抄数 or 本月见抄数
void 耗量录入重算(分表行& r, int decimals);  // 耗量
void 单价录入重算(分表行& r, int decimals);  // 单价 or 固定补额
// After a sheet import: every row, from its readings.
void 导入重算(分表行& r, int decimals);
// The precision option changed: the amount from 单价 × 耗量 + 固定补额.
void 精度重算(分表行& r, int decimals);

// Lowered reading: this month's reading above 0 and below the previous one.
bool 读数倒退(const 分表行& r);
// Rise of more than 30 % over the consumption of the month before (0: none).
bool 耗量突增(const 分表行& r, Money 上月耗量);
// The month the rise marking compares with: a month text ending in "01"
// gives the year before and "12", any other the text read as a number less
// one ("202403" → "202402"); empty when the text is no number.
QString 耗量比较月份(const QString& month);
// The consumption stored for a meter (the shown number as it stands, over
// all its bindings) in a month: the first such reading's 耗量, 0 when there
// is none or it has none.
Money 取月耗量(const Database& db, const QString& 表具编号, const QString& 月份);
// "YYYYMM" one month back or forward; empty when the text is not a month.
QString 月份移动(const QString& month, int delta);
bool 月份有效(const QString& month);

struct 抄表选择 {
  QString 管理处;  // office code
  qint64 L_ID = 0;
  QString 楼文本;  // the building's address as the building list shows it
  QString 种类;
  QString 月份;    // "YYYYMM"
  int 小数 = 2;    // precision
};

// The tenant grid of a building: one row per binding of the kind in force in
// the month, with the stored reading of the month, the previous reading, the
// monthly price of the parent's time-of-use bills, and the consumption of the
// month before (取月耗量 of the row's shown meter number and 耗量比较月份, for
// the rise marking, read with the listing). A fixed number of queries,
// however many rows.
struct 分表数据 {
  std::vector<分表行> 行;
  std::vector<Money> 上月耗量;  // per row
  int 查询数 = 0;               // statements run for the listing
};
分表数据 读取分表(const Database& db, const 抄表选择& s);

// The first day after the month of an upper-grid month text, its year and
// month being the numbers its first four and last two characters form;
// none when either is not a number.
std::optional<QDate> 总表月后首日(const QString& month);

// The upper-level and non-tenant meters of the office (one query): a row for
// each of the meter's readings of the month, or one row when it has none,
// with the meter's binding (the current one, else its latest, or none).
// 倍率 is the reading's when stored, else the binding's, else empty. The
// previous reading is the month's 上月抄见数, else the latest reading taken
// up to the month (a row saved without one is passed over), else 初始数.
std::vector<总表行> 读取总表(const Database& db, const 抄表选择& s);
// The same row by row: `开始` once the query has opened, before the first
// row, then `每行` for each row in order. A failure while the rows are read
// reaches the caller after the rows already handed over.
void 读取总表(const Database& db, const 抄表选择& s, const std::function<void()>& 开始,
              const std::function<void(const 总表行&)>& 每行);

// The monthly calculated price of a parent meter: a lone bill's 测算单价;
// of several bills, the 加权测算单价 they carry (else the first's 测算单价).
std::optional<Money> 月测算单价(const Database& db, const QString& 总表编号, const QString& 月份);

struct 操作结果 {
  bool 成功 = false;
  QString 消息;         // the refusal, naming the grid rows (1-based data rows)
  std::vector<int> 行;  // the grid rows the refusal is about
  int 行号 = 0;         // the first of them, 0 for none
  int 列 = -1;          // the grid column a refusal is about, -1 for none
  int 写入 = 0;         // rows written
};

// Saves the tenant rows: every row with a reading, a consumption or a fixed
// subsidy, and every row already stored. One row per binding and month,
// found whatever its charge item. Rows are checked first (numbers, and a
// date wherever there is an amount); a billed reading is never changed. One
// transaction; the new keys go into the 读数ID cells.
操作结果 保存分表(const Database& db, const 抄表选择& s, const QString& 抄表人, std::vector<分表行>& rows);
// Saves every upper row into the reading the grid shows (its key), or,
// without a key, into the meter's reading of the month, or a new row when it
// has none at all for the office, kind and month (a tenant's reading stored
// since the grid was filled is left as it is). A tenant's reading keeps its
// 应收; a billed or apportioned reading is never written. The rows passed
// over are named in 消息 (成功 stays true).
操作结果 保存总表(const Database& db, const 抄表选择& s, std::vector<总表行>& rows);
// Deletes the stored reading, unless it is billed or apportioned (its
// receivable or the apportionment would stand on a reading that is gone, and
// a new one of the month would be billed again).
操作结果 删除读数(const Database& db, qint64 id);

// The month is closed for the office: a 封帐 row with the office and month.
// Inside a transaction the closings are held until it ends (封帐锁定).
bool 月份已封帐(const Database& db, const QString& 管理处, const QString& 月份);

struct 生成结果 : 操作结果 {
  std::vector<qint64> 新应收;  // ZJ_ID of the new metered rows, in grid order
  std::vector<int> 已生成行;   // grid rows billed
  bool 封帐 = false;
  bool 未保存 = false;
  bool 错误 = false;  // the run stopped on a value it could not store
};
// The progress of a billing run at grid row `行号` of a grid of `行数` rows,
// its heading row included: "正在生成单据...完成" and 行号 / 行数 as "#0.00%"
// (so even the last data row shows less than 100 %).
QString 生成单据进度文本(int 行号, int 行数);
// Told each grid row (1 = the first data row) a billing run has dealt with,
// in grid order, once the run has landed.
using 生成进度 = std::function<void(int 行号)>;

// Bills the stored, unbilled readings of the grid rows into WYZJ: refuses a
// closed month and a grid that differs from what is stored; claims each
// reading by a conditional UPDATE (a reading billed by another workstation
// meanwhile is passed over); adds the surcharge to the open surcharge row of
// the contract, meter, month and item, or a new one, once per reading. One
// transaction; the push is the caller's, after it. `进度` hears every row
// with a saved reading the grid shows unbilled, whatever its amount.
生成结果 生成抄表应收(const Database& db, const 抄表选择& s, const std::vector<分表行>& rows,
                      const 生成进度& 进度 = {});

}  // namespace energy
