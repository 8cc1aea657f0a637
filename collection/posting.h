// What the front desk computes and writes when a collection is confirmed:
// the office's charge items with their tax settings, the VAT of a receipt
// line and its split over the line's receivable rows, the receipt books and
// free numbers a department may use, and the recording of a collection
// (receivable rows, receipt and lines) in one transaction.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "collection/front_desk.h"
#include "invoicing/receipt_books.h"
#include "toolkit/money/money.h"

class Database;
class DbError;
class NumberedTransaction;

namespace collection {

// ---- charge items and their tax settings ----------------------------------------

// A current, non-deposit charge item with the office's invoice-item settings
// (rate in percent; 0 and empty codes when the office has no settings row).
struct 收费项目税控信息 {
  QString DH, XM, 对应科目, 收费类别;
  Money 税率;  // percent: 6 for 6 %
  QString 应税科目, 税控商品编码, 税控项目名称, 增值税特殊管理, 特定约束类型代码, 零税率标识;
  bool 显示 = false;  // offered in the receipt-line picker (收费项目显示 = 1)
};

// The office's current charge items (no 终止日期; deposit items, category
// "押金", only with 含押金), each with the office's settings row when there
// is one, ordered by category and then code.
std::vector<收费项目税控信息> 收费项目税控列表(const Database& db, const QString& 管理处, bool 含押金 = false);

// The tax settings of an item code: the first element of the list with that
// code. An item the list does not hold (a deposit item, an ended one, an
// unknown code) gets rate 0 and empty tax codes, never those of another item.
收费项目税控信息 查找税控信息(const std::vector<收费项目税控信息>& 列表, const QString& DH);

// The rate as a fraction, four decimals (6 % → 0.06, 1.5 % → 0.015).
Money 税率分数(const Money& 百分比税率);

// ---- VAT ------------------------------------------------------------------------------

// The VAT held in an amount that includes it: R × A / (1 + R), rounded to
// fen, halves away from zero; exact (no binary floating point).
Money 含税额(const Money& 金额, const Money& 税率);

// The split of a line's VAT over its receivable rows: each row's income net
// of VAT, in the rows' order. The line's VAT and rate are taken as shown
// (rounded to fen / two decimals); every row but the last gets the VAT of its
// own amount at that rate, the last row takes what is left of the line's VAT.
// A single row takes the whole line VAT.
std::vector<Money> 税额分摊New(const Money& 行税额, const Money& 行税率, const std::vector<Money>& 行金额);

// A split worked from the cells the grids show. 错误 is empty when it went
// through; otherwise it is the message the window shows, 收入 is empty and
// nothing may be posted.
struct 分摊结果 {
  std::vector<Money> 收入;
  QString 错误;
};

// The split above from the line's VAT and rate cells and its rows' amount
// cells. An empty cell or one that is not a number fails it.
分摊结果 税额分摊New(const QString& 行税额, const QString& 行税率, const QStringList& 行金额);

// The older split: the line's net amount (金额 − 税额, from its cells) in
// equal shares to fen over its `行数` rows, the last row taking the share
// plus what the rounding left; the rows' own amounts play no part. Fails as
// above on a cell that is not a number; no rows give no shares.
分摊结果 税额分摊(const QString& 行金额, const QString& 行税额, int 行数);

// The unit price net of VAT as the receipt line shows it (ten decimals).
QString 不含税单价文本(const Money& 单价, const Money& 税率);

// ---- receipt books and numbers ----------------------------------------------------------

// The ordinary books of a receipt type that a department may use: its own
// issued books, in book order, then those of the departments that share their
// books with it, one group per sharing row (a department named by two rows
// is read twice), each group in book order. A book written off or returned is
// never offered. Entries read "入库单编号 票据类型", one per open issue of the
// book (a book issued twice is offered twice).
std::vector<列表项> 可用票据簿(const Database& db, const QString& 部门编号, const QString& 票据类型代号);
// The fixed-value books the department may use, the same way; item data is
// the face value in whole yuan. Entries are appended to `out` as they are
// read, so those read before a failure stay there.
void 可用定额票据簿(const Database& db, const QString& 部门编号, std::vector<列表项>& out);
std::vector<列表项> 可用定额票据簿(const Database& db, const QString& 部门编号);
// The free numbers of a book (neither issued nor voided), by number; item
// data is the 票据 row's ID.
std::vector<列表项> 可用票据号(const Database& db, const QString& 入库单编号);
// The line count of a receipt type in a department: 200 without a printing
// program, 12 when the program's line count is empty or 0, else that count.
// *有打印程序 tells whether the department has a program for the type.
int 票据类型行数(const Database& db, const QString& 票据类型代号, const QString& 部门编号, bool* 有打印程序 = nullptr);

// ---- recording a collection ---------------------------------------------------------------

// A receivable row as the receivables list showed it.
struct 过账应收 {
  qint64 ZJ_ID = 0;
  Money 金额;
};

// A receipt line as the receipt-lines grid holds it. 日常 lines were built
// from ticked receivable rows (listed in 应收, in grid order); other lines
// were added by hand.
struct 过账开票行 {
  QString 项目, 摘要, 单位;
  std::optional<Money> 数量, 单价, 金额;
  Money 税率, 税额, 不含税金额;
  QString 不含税单价;  // as shown, ten decimals
  QString 科目代号, 收费项目代号, 应税科目;
  bool 日常 = false;
  std::vector<过账应收> 应收;
};

enum class 付款人种类 { 无, 合同, 业户, 车位登记, 车位产权 };

// A receipt that does not come from a registered book but is added with the
// collection (an e-invoice, or one issued elsewhere and written off here):
// its book is created when missing and its 票据 row is inserted, with these
// values; the payer link, staff, amounts and remark come from the 收款记录.
// An empty optional text is written as Null.
struct 新增票据 {
  QString 票据类型编号;  // of the book, when it has to be created
  QDate 今天;            // 入库时间 of a created book
  QDate 开票日期;
  std::optional<QDate> 收款日期;
  std::optional<QString> 收款人, 收款方式;
  QString 管理处;
  bool 无需打印票据 = false;
  // 税号 and 账号 as typed, an empty box as an empty text (the write-off of
  // an e-invoice issued elsewhere); otherwise an empty box is NULL.
  bool 税号账号照录 = false;
  std::optional<QString> PDFURL, SPURL, 不动产租赁起止日期, 发票代码, 发票流水号, 手机号码, 邮箱地址;
  // NULL when not set, the text as given otherwise (also an empty one).
  std::optional<QString> 备注;
  // The construction-service row of the receipt, written when set (and no
  // row of the receipt's number exists yet).
  std::optional<invoicing::建筑服务信息> 建筑服务;
};

// Everything a confirmation records. Without a book and number (入库单编号
// empty) the rows are collected without a receipt: paid date, method and
// cashier, 收入 0, no lines.
struct 收款记录 {
  QString 部门编号;  // the chosen office's department: month closing and 开票部门编号
  QDate 收款日期, 开票日期;
  QString 收款方式;
  QString 当前姓名;  // WYZJ.收款人
  bool 预开 = false;
  // the receipt
  QString 入库单编号, 票据编号;
  qint64 票据ID = 0;
  付款人种类 付款人 = 付款人种类::无;
  QString 付款人ID;  // contract number or id
  // Without a payer link: set, a taken number's links (合同编号, ZH_ID,
  // DJ_ID, CW_ID) are emptied, so a number reopened after an earlier issue
  // names none of its earlier payer; else they stay as stored.
  bool 清除付款人关联 = false;
  QString 付款人名称, 税号, 地址, 账号, 备注, 开票人, 收款人;
  // Set: an empty payer name is stored as NULL (a saved other-charges
  // receipt, a printed tax invoice); else it is stored as typed.
  bool 空付款人为NULL = false;
  Money 金额, 税额;
  std::vector<过账开票行> 行;
  // the rows of a collection without a receipt
  std::vector<qint64> 应收;
  // A receipt of other charges: hand lines only, no receivable row is
  // collected.
  bool 其他收费 = false;
  // The receipt row and its lines were recorded by the receipt printer:
  // only the receivable rows are marked with its book and number.
  bool 票据已记录 = false;
  // Recorded without printing (the number written by hand or issued
  // elsewhere): the taken number is marked 无需打印票据. Any other receipt
  // of a registered book (a printed tax invoice, a saved other-charges
  // receipt) leaves that column as stored.
  bool 无需打印票据 = false;
  // A database error other than a lost connection, a time-out or a
  // conflict is said by its number and description, as after a printed
  // tax-control invoice.
  bool 错误号提示 = false;
  // How the rows' updatedate is written: 默认 the moment of a collection on
  // a receipt and the day without one; 当天 the day alone; 不写 not at all.
  enum class 修改日期写法 { 默认, 当天, 不写 };
  修改日期写法 修改日期 = 修改日期写法::默认;
  // Set: the receipt is added (book created when missing) instead of taking
  // a free number of a registered book.
  std::optional<新增票据> 新票据;
};

enum class 过账状态 {
  已记录,
  已封帐,          // the collection date is in a closed month
  无应收,          // nothing to post
  票据号不存在,    // the book and number are not registered
  票据号已使用,    // another collection issued the number meanwhile
  应收已变,        // a row was collected (or changed) meanwhile
  数据库错误,      // nothing was recorded
  结果不明,        // the connection broke at COMMIT and nobody can tell whether it landed
};

struct 过账结果 {
  过账状态 状态 = 过账状态::已记录;
  // For the user; when recorded, empty unless the connection broke at
  // COMMIT and the save was found recorded afterwards.
  QString 消息;
  int 应收行数 = 0;  // rows marked
};

// Records the collection in one transaction: the receipt number is taken
// only while it is still free (a 新票据 is added instead, refused as used
// when its book already holds the number), each row is marked only while it is still
// open (the shared rule of open receivables), and the lines are written. Any
// refusal or database error leaves everything as it was; a COMMIT cut off
// with the connection is settled by asking the server afterwards
// (NumberedTransaction): recorded, not recorded, or 结果不明 with a message
// that sends the cashier to 已开票据查询. `现在` is the time written as
// updatedate.
过账结果 记录收款(const Database& db, const 收款记录& 收款, const QDateTime& 现在);

// What every collection's save says once its transaction committed: nothing,
// or, when it landed although the answer to the COMMIT was lost, "…收款已记录："
// and the receipt (may be empty).
QString 收款已记录说明(const NumberedTransaction& tx, const QString& 票据);
// What it says when the save failed: not recorded (a conflict with another
// workstation or a time-out as `冲突`), or 结果不明.
过账结果 收款失败(const DbError& e, 过账状态 冲突);


}  // namespace collection
