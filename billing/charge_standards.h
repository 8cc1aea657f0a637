// The charge standards of one contract item as the charge-standard window
// works on them: the stored segments and their list rows, the item totals,
// the check and save of a segment typed into the editor, the deletion of a
// segment with its open receivable rows, and the receivable rows of a
// segment with their hand corrections, deletion and due months.
//
// Every write runs in one transaction and re-checks inside it what the
// screen showed: a segment is saved only when it does not meet another
// segment of the same item, a receivable row is changed or deleted only
// while it is still open (billing/receivable_rules.h), in a month that is
// not closed.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "billing/segment_periods.h"
#include "toolkit/money/money.h"

class Database;

namespace billing {

// A stored segment with the columns the list and the editor show beyond
// those the generator reads.
struct 时段设置 : 收费时段 {
  bool 单价为空 = false, 固定金额为空 = false;  // the stored field is NULL
  bool 计费间隔为空 = false, 计费日期为空 = false;
  // None of 按抄见数, 按面积, 按数量 is set and one of them is NULL: the
  // row passes none of the tests that name its way of charging.
  bool 方式不明 = false;
  QString 计量单位;
  QString 附加费项目代号, 附加费项目名称;
  QVariant 附加费费率;
  QVariant 通知单打印月份数;
  QString 通知单打印起始月份;
};

// The segments of one contract item, by start date.
std::vector<时段设置> 读取项目时段(const Database& db, const QString& 合同编号, const QString& 项目代号);
std::optional<时段设置> 读取时段设置(const Database& db, qint64 ID);

// The fifteen cells of the segment list: 序, dates, way of charging, amount
// ("0.000"), waived months and days, interval, billing day, payment term,
// late-fee rate, notice months and start month, 首月独立, ID.
QStringList 时段列表行(const 时段设置& s, int 序);

// The totals above the lists: the amount is the sum of the segments'
// amounts as the generator computes them (时段金额), the days the calendar
// days of every segment, both ends counted.
struct 项目合计 {
  Money 金额;
  int 天数 = 0;
};
项目合计 项目时段合计(const std::vector<时段设置>& 时段, const Money& 租赁面积, 精度 p);

// The number a text begins with (blanks skipped; a sign and one point
// allowed), as an exact amount; 0 when there is none or it is out of range.
Money 前导金额(const QString& text);
// The same taken to a whole number, halves to the even neighbour.
int 前导整数(const QString& text);

// What the editor holds.
struct 时段录入 {
  QString 起始日期, 终止日期;
  bool 按固定价格 = true;                // Option1(0); else Option1(1)
  QString 收费标准, 固定单价, 固定说明;  // Text1(0), Text8, Text1(1)
  bool 按天计费 = false;                 // Check2
  enum 数量方式 { 未选, 抄见数, 面积, 实际数量 } 数量 = 未选;  // Option2, Option3, Option4
  bool 数量为租赁天数 = false;           // Check1
  QString 单价, 计量单位, 数量说明;      // Text3(0), Combo1, Text3(1)
  QString 附加费项目;                    // Combo2's text; empty for "无"
  QString 附加费费率;                    // Text3(2)
  // Text5(0) … Text5(7)
  QString 减免月份, 计费间隔, 计费日期, 账期, 滞纳金费率, 减免天数, 打印月份数, 打印起始月份;
  bool 首月独立 = false;
  QString 收费项目;  // Combo3's text: code, one blank, name
};

// The outcome of the check: the segment to store, or the message to show.
struct 时段检查结果 {
  std::optional<时段设置> 值;
  QString 消息;
  int 按钮 = 0;           // MsgBox buttons and icon
  QString 标题;           // "" for the program's title
  QString 焦点;           // object name of the box to focus; "" to leave it
  QString 减免月份, 减免天数;  // the trimmed texts to put back into the boxes
};
// Checks the editor in the order the clerk sees the boxes; 合同编号 goes into
// the segment.
时段检查结果 检查时段录入(const 时段录入& in, const QString& 合同编号, bool 新增);

// The days a waived month may take off: false (with the message) when the
// days exceed the month's limit (31, 28 for February, 30); months outside 1
// to 12 pass.
bool 减免天数合法(int 月份, int 天数, QString* 消息 = nullptr);
// The days of a month (February 29 in years divisible by 4); 0 outside 1–12.
int 减免天数计算(int 月份, int 年份);

struct 时段保存结果 {
  enum 种类 { 已保存, 时段重叠, 时段不存在, 合同不存在 } 结果 = 已保存;
  qint64 ID = 0;
  QString 说明;  // the message when not saved
};
// Inserts (ID 0) or updates the segment in one transaction that first takes
// the contract's row, so two workstations saving segments of one contract
// follow one another; refused when the segment meets another segment of the
// same contract item.
时段保存结果 保存时段(const Database& db, const 时段设置& v, qint64 ID);

struct 时段删除结果 {
  enum 种类 { 已删除, 已有收款, 时段不存在 } 结果 = 已删除;
  int 删除应收 = 0;
};
// Deletes the segment and its receivable rows in one transaction, only when
// every row is still open (checked inside the deleting statement).
时段删除结果 删除时段(const Database& db, qint64 ID);
// Whether a row of the segment is no longer open (collected, settled,
// adjusted or on a receipt).
bool 时段已有收款(const Database& db, qint64 时段ID);

// ---- receivable rows of a segment -----------------------------------------

struct 应收列表行 {
  qint64 ZJ_ID = 0;
  QString ZJ_NY, ZJ_CNY, 日期范围;
  std::optional<Money> 金额, 单价;
  QVariant 实耗数;
  QString 费用说明;
  QDate 收款日期, 退款日期;
  QString 票据入库单编号, 发票号码;
};
// The segment's rows by billing month.
std::vector<应收列表行> 读取时段应收(const Database& db, qint64 时段ID);
// The thirteen cells of the receivable list (序 … 核对结果, ZJ_ID).
QStringList 应收列表单元(const 应收列表行& r, int 序);
// The amount and price cells (4, 5) of a row just generated, as the
// generation lists it: the first month's row to two and four decimals, the
// other rows' price as stored.
void 生成行单元(QStringList& cells, bool 首月, const std::optional<Money>& 金额, const std::optional<Money>& 单价);
// "YYYYMM" as "YYYY-MM"; "" for an empty text.
QString 年月显示(const QString& yyyymm);

// The listed total (each amount rounded to 分) and whether it agrees with
// the segment amount.
struct 应收核对结果 {
  Money 合计;
  bool 相符 = false;
};
应收核对结果 核对应收(const std::vector<应收列表行>& rows, const Money& 时段金额);

// One marked row of the list, as its cells read.
struct 应收编辑行 {
  int 序 = 0;            // the position in the list, for messages
  qint64 ZJ_ID = 0;      // 0 for a row added by hand
  QString 收费年月;      // "YYYY-MM"
  QString 起止日期, 收费金额, 单价, 数量, 说明, 收费日期, 票据簿编号, 票据编号;
};
// The first failing row's message ("第3行数据不完整，请核对！"), or "".
QString 检查应收编辑(const std::vector<应收编辑行>& rows);

struct 应收保存结果 {
  enum 种类 { 已保存, 月份已封帐, 已收款或已删除 } 结果 = 已保存;
  QString 说明;
  std::vector<qint64> 新ID;  // per row: the key of an inserted row, else its own
};
// Stores the marked rows in one transaction: a stored row is changed only
// while it is still open and belongs to the segment, a row added by hand is
// inserted into the segment; a row whose billing month is closed for 部门
// refuses the whole save. Nothing is stored unless every row is.
应收保存结果 保存应收编辑(const Database& db, const QString& 部门, const 时段设置& 时段,
                          const std::vector<应收编辑行>& rows, const QString& 账期, const QString& 滞纳金费率);

enum class 应收删除结果 { 已删除, 已收款, 不存在, 已封帐 };
// Deletes one open row of the segment; the open test is in the statement. A
// row whose billing month is closed for 部门 stays (asked in the deleting
// transaction).
应收删除结果 删除应收(const Database& db, const QString& 部门, qint64 时段ID, qint64 ZJ_ID);

// Whether a billing month ("YYYYMM") is closed for the department. An
// empty month is closed as soon as the department has any closing.
bool 月份已封帐(const Database& db, const QString& 部门, const QString& yyyymm);

// The due months from `起始月` ("YYYYMM") for `行数` rows, `每期月数` rows
// sharing a month and each run that many months after the last (0: every
// row the first month).
std::vector<QString> 应收年月序列(const QString& 起始月, int 每期月数, int 行数);
// Writes the due months of the given rows (ZJ_ID 0 skipped) in one
// transaction.
void 写入应收年月(const Database& db, const std::vector<qint64>& ids, const std::vector<QString>& months);

}  // namespace billing
