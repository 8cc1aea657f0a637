// Settling a terminated lease contract: what each charge segment was due up
// to the termination against what was billed and collected, the back-charge
// receipt and the refund claim that follow, and the rewrite of the segments'
// receivable rows, all confirmed in one transaction.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "billing/segment_periods.h"
#include "toolkit/money/money.h"

class Database;
class 结账推送;

namespace closeout {

// ---- contracts awaiting settlement ----------------------------------------------

struct 待结账合同 {
  QString 合同编号, 对方单位, 合同状态;
  QDate 合同中止日期;
};
// The office's terminated contracts not yet settled that have a unit in one
// of the buildings (楼域范围: L_ID values), each once, the latest
// termination first.
std::vector<待结账合同> 可结账合同列表(const Database& db, const QString& 管理处代号, const std::vector<qint64>& 楼域范围);
// A contract whose termination is still in approval cannot be settled.
bool 中止审批中(const QString& 合同状态);

struct 结账合同 {
  QString 合同编号, 合同名称, 对方单位, 区域代号;
  QDate 起租日期, 合同中止日期;
  Money 面积;
  // Days from the lease start to the termination, both counted; 0 when a
  // date is missing.
  int 租赁天数() const;
};
std::optional<结账合同> 读取结账合同(const Database& db, const QString& 合同编号);

// The office's department and that department's category; empty when the
// office has no department row.
struct 管理处部门 {
  QString 部门编号, 类别代号;
};
管理处部门 读取管理处部门(const Database& db, const QString& 管理处代号);

// The receipt books a settlement receipt can take (entries "入库单编号 票据类型"):
// the department's own open books of every type that is not a fixed-value
// type, then the open books of that type code of each department whose
// books it shares. Appended to `out` as they are read, so a failing read
// leaves the entries listed before it.
void 结账票据簿(const Database& db, const QString& 部门编号, const QString& 票据类型代号, QStringList& out);

// ---- charge segments ------------------------------------------------------------

// The contract's segments that carry an amount (a fixed amount, or priced
// per day by area), by charge item and start date.
std::vector<billing::收费时段> 读取结账时段(const Database& db, const QString& 合同编号);
// "月份数×收费标准", "租赁天数×收费标准" or "租赁天数×租赁面积×收费标准".
QString 计算方式文本(const billing::收费时段& s);
// The standard the list shows: the unit price for the area kind, else the
// fixed amount.
Money 收费标准(const billing::收费时段& s);
// The segments of the contract, by ID, whose standard (收费标准 above) is
// stored empty: the segment list shows no standard for them.
QSet<qint64> 无收费标准时段(const Database& db, const QString& 合同编号);

// The free count of a segment the generator does not walk: the entries of
// its 减免天数 added up, taken off the count in the count's own unit (days
// or months); 0 when empty, none when an entry is not a whole number of at
// least 0.
std::optional<int> 减免计数(const QString& 减免天数);
// The periods a segment the generator does not walk counts from its start
// up to `截至` (inclusive): the days, both ends counted, of a per-day
// segment; else the calendar-month steps between the two dates, plus one
// when it bills on the 1st, or when it bills once a month from another day
// and `截至` reaches its end in the month in which its last billed interval
// starts (that interval, billed whole, was served); the free count taken
// off, never below 0 (also when `截至` lies before the start). None when a
// date or the free count cannot be read.
std::optional<int> 结账计数(const billing::收费时段& s, const QDate& 截至);
// What the segment is due up to `截至`, to fen. For a segment the generator
// prices (a fixed amount once an interval, a fixed amount or unit price ×
// area a day) and can walk, what the generator bills for that period: each
// interval ending by `截至` as its row, its free months and days (减免月份
// with 减免天数, 0 a whole month) taken off as the generator takes them; of
// the interval `截至` interrupts, the days served less the free days of its
// months up to then, or, billed once an interval, the months the count
// above gives from the interval's first day, each a 计费间隔-th of the
// amount (a begun month counts on the 1st); past the segment's end its
// schedule runs on. Settled to its own end such a segment is due exactly
// what the generator bills. Any other segment: the count times the rate,
// the unit price × the contract area for an area segment, else the fixed
// amount (a 计费间隔-th of it a month when billed once an interval of
// several months). None when the count cannot be read.
std::optional<Money> 截至应收(const billing::收费时段& s, const QDate& 截至, const Money& 面积);
// The whole segment's amount as its list shows it: for a segment the
// generator prices, the sum of the rows it bills (billing::时段金额, to fen);
// otherwise counted to its own end, days or months by its per-day flag,
// times the fixed amount, and a segment without fixed amount counts days
// times unit price × area. None when the count cannot be read.
std::optional<Money> 时段总金额(const billing::收费时段& s, const Money& 面积);
// The message that stops a settlement or reconciliation on such a segment.
QString 时段无法计算文本(const billing::收费时段& s);

// The end of a segment's settlement: the termination for the last segment
// of its charge item, otherwise the earlier of its own end and the
// termination.
QDate 结账截至日期(const billing::收费时段& s, const QDate& 中止日期, bool 项目最后时段);

// ---- the settlement ---------------------------------------------------------------

enum class 处理方式 { 无, 补收, 退款 };
QString 处理文本(处理方式 p);  // "", "补收", "退款"

struct 结账行 {
  qint64 时段ID = 0;
  QString 项目代号, 项目名称;
  QDate 起始日期, 截至日期;
  QDate 时段终止日期;  // the segment's own end
  Money 应收;      // due up to 截至日期, to the 分 (editable as typed, never below 0)
  Money 生成应收;  // billed: all receivable rows of the segment
  Money 实收;      // collected: those with a collection date
  // The amount due as shown (a typed one as typed) less the collection as
  // shown, to the 分.
  Money 差额() const { return (应收 - 实收.rounded(2)).rounded(2); }
  处理方式 处理() const;
  QString 项目文本() const { return 项目代号 + " " + 项目名称; }
  QString 时段文本() const;  // "yyyy-MM-dd - yyyy-MM-dd"
};

struct 收付合计 {
  Money 生成应收, 实收;
};
收付合计 读取时段收付(const Database& db, qint64 时段ID);

// One line per segment, in the segments' order; a segment is the last of its
// item when the next segment has another item or there is none. A segment
// whose count cannot be read stops it: no lines and the message.
struct 结账计算结果 {
  std::vector<结账行> 行;
  QString 问题;
};
结账计算结果 结账计算(const Database& db, const std::vector<billing::收费时段>& 时段, const QDate& 中止日期,
                   const Money& 面积);

// The descriptions of a receipt line and of a refund line.
QString 补收摘要(const QString& 时段, const QString& 项目名称);
QString 退款摘要(const QString& 时段, const QString& 项目名称);

// ---- item accounts ----------------------------------------------------------------

struct 科目对照信息 {
  QString DH, 对应科目, 科目名称;
};
// Every charge item whose account exists in 财务科目, ended items included;
// one entry with empty fields when there is none.
std::vector<科目对照信息> 读取科目对照表(const Database& db);
// The first entry of the item; empty fields when there is none.
科目对照信息 查找科目(const std::vector<科目对照信息>& 表, const QString& DH);

// ---- payee bank accounts ----------------------------------------------------------

struct 收款银行 {
  QString 对方单位, 开户银行, 银行帐号;
};
std::optional<收款银行> 读取收款银行(const Database& db, const QString& 对方单位);
enum class 银行保存 { 已添加, 已替换 };
// Adds the payee's account, or (替换) replaces the first one stored.
银行保存 保存收款银行(const Database& db, const 收款银行& b);

// ---- confirmation -------------------------------------------------------------------

struct 票据行 {
  QString 项目, 摘要, 科目代号, 收费项目代号;
  Money 金额;
};
// The receipt that records the back-charges: a free number of a book.
struct 结账票据 {
  QString 入库单编号, 票据编号;
  qint64 票据ID = 0;
  std::vector<票据行> 行;
};
struct 报销行 {
  QString 摘要, 科目代号;
  Money 金额;  // the refund: the line's difference, negative
};
struct 结账报销 {
  bool 一事一报 = false;
  QString 对方单位名称, 对方银行, 对方帐号;
  std::vector<报销行> 行;
};

struct 结账确定录入 {
  结账合同 合同;
  QString 部门编号, 部门类别代号;  // the office's department
  std::vector<结账行> 行;           // the settlement list as shown
  std::optional<结账票据> 票据;     // none: the back-charges are recorded without receipt
  std::optional<结账报销> 报销;     // none: no refund lines
  QString 收款方式;                 // of the back-charges
  QString 退款方式, 制单人;         // of the refund difference rows
  QString 姓名, 工号;               // the clerk
  QDate 今天;                       // the settlement day (written dates)
  QDate 报销日期;                   // the server's day: the claim's date and year
  QDateTime 现在;
};

enum class 结账状态 {
  已结账,
  月份已封帐,   // the department's month is closed: nothing written
  合同已变,     // the contract is gone or settled meanwhile
  票据已用,     // the receipt number was issued or voided meanwhile
  应收已变,     // a segment's receivables changed since the settlement was computed
  报销无明细,   // a refund claim without lines
  预开未收款,   // a row the settlement would take or delete is on an issued receipt not yet collected
};
QString 结账状态文本(结账状态 s);
// "预开票据【book/number】尚未收款，请先做收款确认或重开后再结账！"
QString 预开未收款文本(const QString& 入库单编号, const QString& 票据编号);

struct 结账结果 {
  结账状态 状态 = 结账状态::已结账;
  qint64 报销单ID = 0;
  QString 报销单编号;
  qint64 流水号 = 0;
  std::vector<qint64> 报销明细ID;
  std::vector<qint64> 差额行ID;  // the difference rows written
  QString 预开入库单编号, 预开票据编号;  // the receipt of 预开未收款
};
// What the window shows for a refusal: 结账状态文本, with the receipt named
// for 预开未收款.
QString 结账结果文本(const 结账结果& r);

// A receipt by its book and number.
struct 预开票据键 {
  QString 入库单编号, 票据编号;
};
// The first receipt that is issued and neither collected, refunded nor void
// (a pre-issued receipt) and that carries a row the confirmation of these
// lines would take (up to the termination month: not collected, settled or
// adjusted) or delete (after it: not collected); none when there is none.
std::optional<预开票据键> 未收款预开票据(const Database& db, const QDate& 中止日期, const std::vector<结账行>& 行);

// Records the receipt, the refund claim, the rewrite of every processed line
// and the contract's 结账日期 in one transaction: everything or nothing.
// A processed line takes the segment's rows up to the termination month that
// are not collected, settled or adjusted, whatever receipt number they
// carry, and the settlement deletes the uncollected rows after that month.
// While one of those rows is on an issued receipt that is not yet collected
// (a pre-issued receipt), nothing is written (预开未收款): its collection
// would otherwise book the row a second time. The rows are checked inside
// the transaction, with the segments' rows held against other workstations.
// When `推送` is given, the rows the settlement deletes are captured in it
// before they go, and after the commit the difference rows it wrote; the
// caller pushes them afterwards.
结账结果 结账确定(const Database& db, const 结账确定录入& in, 结账推送* 推送 = nullptr);

// Deletes the segment's uncollected rows after the termination month (the
// month "YYYYMM" of the termination date); the settlement runs it for every
// processed line and for a line without processing that was billed more than
// it is due. Returns the rows deleted.
int 应收帐删除(const Database& db, qint64 时段ID, const QString& 中止月份);

// The claim number: year "-" department "-" serial of at least six digits.
QString 报销单编号(int 年份, const QString& 部门编号, qint64 流水号);

}  // namespace closeout
