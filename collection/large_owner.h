// Collection from a large owner or a lessee company: one payment matched
// against many open receivable rows of one charge item in one office.
// The list of the payer's open rows, the reconciliation of the paid amount
// with the list (rows as they are, corrected in proportion or on one row, or
// whole months from the oldest with the boundary row split), the VAT share
// and net income of every settled row, and the recording of the receipt with
// the postings on the rows in one transaction.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "collection/posting.h"
#include "toolkit/money/money.h"

class Database;

namespace collection {

// ---- the payer's open rows ---------------------------------------------------------------

enum class 大业主类型 { 租赁户, 业主 };

struct 大业主清单条件 {
  QString 管理处;  // the office's GYD_DH
  大业主类型 类型 = 大业主类型::业主;
  std::optional<QString> 名称;      // lessee or owner name contains this text
  std::optional<QString> 房屋性质;  // FWXZ_DH
  QString 收费项目;                 // the item's DH
  std::optional<QString> 截止年月;  // "YYYYMM": rows of this month and earlier
  bool 仅勾选已到期 = false;        // rows not yet due start unticked
};

struct 大业主应收行 {
  QString 地址, 名称, 项目名称, 应收年月, 对应科目, 合同编号, ZH_ID, FWXZ_DH, ZJ_LX;
  qint64 ZJ_ID = 0;
  Money 金额;
  bool 已到期 = false;  // billing month not after the current month
  bool 勾选 = false;
};

// The payer's open rows of the item (the shared open-row rule), each row
// once, even when a lease holds units in several buildings of the office (it
// then shows the first of their addresses). A lessee's rows come by address,
// location and month, an owner's by address and month. Due rows are ticked;
// rows not yet due are ticked unless 仅勾选已到期. Throws DbError.
std::vector<大业主应收行> 大业主应收清单(const Database& db, const 大业主清单条件& 条件, const QString& 当前年月);

// ---- matching the paid amount --------------------------------------------------------------

enum class 不符处理方式 {
  按清单金额 = 1,  // the receipt takes the ticked total; rows as they are
  平均修正 = 20,    // ticked rows corrected in proportion to the receipt amount
  局部调整 = 21,    // the whole difference on one ticked row
  自动匹配 = 3,     // whole months from the oldest, boundary row split
};

// One receivable row the receipt settles.
struct 匹配应收信息 {
  qint64 ZJ_ID = 0;
  QString ZJ_CNY;
  Money 收款金额;  // collected now (reduced on the split row)
  Money 税额, 收入;
  Money 调整额;    // correction of the collected amount, or the open remainder of the split row
  QString ZH_ID, ZJ_LX, FWXZ_DH;
  bool 拆分 = false;
};

struct 匹配结果 {
  bool 成功 = false;
  QString 消息;  // why it was refused
  std::vector<匹配应收信息> 行;
};

// Reconciles the receipt line (amount, its VAT and the rate as an exact
// fraction, 0.015 for 1.5 %) with the list. Refuses an empty selection, a
// proportional correction of a zero ticked total and, for automatic
// matching, a list total below the amount. The net incomes add
// up to the collected amounts less the line's VAT.
匹配结果 匹配应收(const std::vector<大业主应收行>& 清单, 不符处理方式 方式, const Money& 票据金额,
                  const Money& 票据税额, const Money& 税率);

// One month of the list, as automatic matching groups it: the month, its
// total, its number of rows and the list rows (1-based) joined by "|" in list
// order ("3|7|12").
struct 月份分组信息 {
  QString 月份;
  Money 金额;
  qint32 行数 = 0;
  QString 行号列表;
};
// The index of the first group of the month CNY (exact text); when there is
// none, an empty group is appended and its index returned.
int 查找分组月份(std::vector<月份分组信息>& 分组, const QString& CNY);
// The smallest month of the groups that is greater than YF, comparing the
// texts by their character codes; "" when none is.
QString 查找最小月份(const std::vector<月份分组信息>& 分组, const QString& YF);

// A group of list amounts (an amount, a count, a text). The window keeps a
// list of them that each confirmation resets to one empty group; nothing
// fills it further.
struct 金额分组信息 {
  Money 金额;
  qint32 数 = 0;
  QString 文本;
};

// The index of the first group whose amount equals Je exactly; when none
// does, an empty group is appended and its index returned.
int 查找分组金额(std::vector<金额分组信息>& 分组, const Money& Je);

// ---- the receipt line ------------------------------------------------------------------

// The one receipt line of a collection: the item at quantity 1 and the
// ticked total as unit price and amount, with the item's exact rate (a
// fraction), the VAT held in the amount, the net price and amount, and the
// item's account and tax codes.
过账开票行 大业主开票行(const Money& 合计, const 收费项目税控信息& 项目);

// ---- recording ---------------------------------------------------------------------------

struct 大业主收款记录 {
  QString 部门编号;  // month closing and 开票部门编号
  QString 管理处;
  QDate 收款日期, 开票日期;
  QString 收款方式;
  QString 当前姓名;  // WYZJ.收款人
  QString 入库单编号, 票据编号;
  // The receipt printer recorded the receipt and its lines itself: only the
  // receivable rows are posted on its book and number.
  bool 票据已记录 = false;
  QString 付款人, 税号, 地址, 账号, 备注, 开票人, 收款人;
  Money 金额, 税额;
  std::vector<过账开票行> 行;
  std::vector<匹配应收信息> 应收;
};

// What would make the recording fail, checked before anything is issued: no
// settled row, a closed month, a row no longer open, the chosen number not
// free (unless the receipt printer records the receipt). Empty when sound.
QString 大业主收款预检(const Database& db, const 大业主收款记录& 记录);

// Records the receipt (its number taken only while still free), its lines,
// the payment on every settled row (only while it is still open) and the
// correction rows, in one transaction: anything refused or failing leaves
// nothing written. A correction row keeps the contract and owner-unit keys of
// the row it comes from. `今天` is written as updatedate.
过账结果 大业主收款过账(const Database& db, const 大业主收款记录& 记录, const QDate& 今天);

// The receivable postings of a collection on its receipt (the book and number
// of `记录`), inside the caller's transaction: every settled row paid, in
// ascending key order, only while it is still open, and a correction row
// where the matching asks for one. The number of rows paid, or -1 when a row
// is no longer open (the caller then rolls back).
int WYZJ修正语句(const Database& db, const 大业主收款记录& 记录, const QDate& 今天);

inline constexpr const char* 大业主调整备注 = "大业主收款处理调整应收账";

}  // namespace collection
