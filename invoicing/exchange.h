// Exchanging issued receipts of one payer for one new invoice: finding the
// receipts, merging their lines by item and unit price with the VAT of the
// office's tax settings, the red lines that cancel a replaced tax invoice,
// and recording red invoices, the new invoice and the stamps on the replaced
// receipts. Nothing here needs the window.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "invoicing/model_text.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace exchange {

// ---- texts of a line's summary -----------------------------------------------------------

// A summary of months ("201901,201902,201903,201906,") with runs of
// consecutive months written "first-last"; a repeated month is passed over,
// an earlier one ends the run, a piece that is no month is kept as it is.
QString 月份区间合并(const QString& text);

using invoicing::规格型号处理;
using invoicing::显示宽度;

// ---- tax settings of an office -------------------------------------------------------------

struct 收费项目税控信息 {
  QString DH, XM, 对应科目, 收费类别;
  Money 税率;  // percent: 6 for 6 %
  QString 应税科目, SKDH, SKXM;
};

// The current charge items (ordered by category and code) with the office's
// tax settings; an item without settings has rate 0 and empty texts.
std::vector<收费项目税控信息> 收费项目设置刷新(const Database& db, const QString& 管理处);
// The first record of the item; nullptr when there is none.
const 收费项目税控信息* 查找税控项目(const std::vector<收费项目税控信息>& 税控, const QString& DH);

// ---- receipts found ------------------------------------------------------------------------

// One issued receipt as the search finds it, kept whole (never joined into a
// text that its own values could break).
struct 票据键 {
  qint64 ID = 0;
  QString 入库单编号, 票据编号, 类型编号, 付款人, 地址, 税号, 账号;
  QDate 开票日期;
  QTime 开票时间;
  std::optional<qint64> ZH_ID, DJ_ID, CW_ID;
  QString 合同编号, 管理处;
  // The issue date as the receipt shows it: the day, and its time of day
  // when the stored value has one.
  QString 开票日期文本() const;
  // The tree's text: number, issue date and payer.
  QString 节点文本() const;
};

enum class 检索方式 { 无, 付款人, 客户, 车牌号, 车主姓名, 车位产权人 };
struct 检索条件 {
  QDate 起, 止;
  QString 类型代号;  // empty: every type
  检索方式 方式 = 检索方式::无;
  QString 文本;  // payer fragment, contract number, plate, owner name
};

// A sub-query and the values it binds, for the caller's own statement.
struct 子查询 {
  QString sql;
  QVariantList params;
};
子查询 获取DJID(const QString& 部门编号, const QString& 文本, const QString& 方式);
子查询 获取CWID(const QString& 部门编号, const QString& 产权人);

// The department's issued receipts of the date range that are not exchanged,
// voided or refunded, narrowed by type and by the chosen criterion.
std::vector<票据键> 检索票据(const Database& db, const QString& 部门编号, const 检索条件& c);

// One stored line of a receipt.
struct 原票行 {
  QString 项目, 摘要, 单位;
  std::optional<Money> 数量, 单价, 金额, 税率, 税额;
  QString 科目代号, 应税科目, 收费项目代号;
  std::optional<QString> 不含税单价;  // exact, ten decimals, as stored
  std::optional<Money> 不含税金额;
};
struct 原票明细 {
  std::vector<原票行> 行;
  QString 收款方式;  // of the receipt; empty when it has none or no lines
};
原票明细 读取票据明细(const Database& db, const QString& 入库单编号, const QString& 票据编号);

// The books of a type handed out to the department and not written off, in
// book order; with `shared`, then those of each department that shares its
// books with it.
QStringList 部门票据簿(const Database& db, const QString& 部门编号, const QString& 类型代号, bool shared);
struct 空白号码 {
  QString 票据编号;
  qint64 ID = 0;
};
// The free numbers of a book (neither issued nor voided), in number order.
std::vector<空白号码> 空白号码表(const Database& db, const QString& 入库单编号);

// ---- lines of the new invoice -------------------------------------------------------------

struct 新票行 {
  QString 项目, 摘要, 单位;
  Money 数量, 单价, 金额;
  Money 税率;  // a fraction: 0.06
  Money 税额, 不含税金额;
  QString 不含税单价;  // six decimals; a red line keeps its replaced line's ten
  bool 已合并 = false;  // another line was merged into it: its amount shows as a plain number
  bool 数量为空 = false;  // its one line stores no quantity: the cell stays empty (counts as 0)
  QString 科目代号, 应税科目, 收费项目代号, SKDH, SKXM;
};

// The tax held in a tax-included amount at a fractional rate, to fen.
Money 含税额(const Money& 金额, const Money& 税率);

// The unit price without tax, written with six decimals.
QString 不含税单价文本(const Money& 单价, const Money& 税率);

struct 并入结果 {
  bool 接受 = true;
  QString 消息;  // why it was refused
};
// Merges a receipt's lines into the new invoice: a line joins the first row
// of the same item at the same unit price (quantities and amounts added,
// summaries joined), else it becomes a row of its own. Every row touched
// takes the item's rate and codes; its net amount and tax are worked from the
// net unit price at six decimals times the quantity. The row
// that took the receipt's last line must have its item's tax-control
// settings, else the merge is refused (the rows stay, for the user to remove
// the receipt).
并入结果 并入明细行(const std::vector<原票行>& 原行, const std::vector<收费项目税控信息>& 税控,
                   std::vector<新票行>& 行);

struct 合计 {
  Money 价税合计, 税额合计, 收入合计;
};
合计 新票合计(const std::vector<新票行>& 行);

// The red lines that cancel a replaced invoice: its stored lines negated,
// with the rate and net amounts stored with them, so lines and totals cancel
// it exactly; a NULL quantity counts as 1. The tax-control codes come from
// the office's settings; an item without them gets none (and rate 0 when the
// line stores no rate).
std::vector<新票行> 负票明细(const std::vector<原票行>& 原行, const std::vector<收费项目税控信息>& 税控);

// ---- recording ----------------------------------------------------------------------------

enum class 记录状态 { 已记录, 号码不可用, 原票已换, 未红冲, 已红冲, 数据库错误 };
struct 记录结果 {
  记录状态 状态 = 记录状态::已记录;
  QString 消息;
  qint64 ID = 0;
  QString 入库单编号, 票据编号;
};

// Who records and when.
struct 开票人信息 {
  QString 部门编号, 姓名, 收款方式;
  QDate 开票日期;
  bool 无需打印 = false;
};

// The red invoice recorded for a replaced invoice (0 when there is none).
qint64 已有负票(const Database& db, const QString& 入库单编号, const QString& 票据编号);

// Whether a listed receipt may still be exchanged (not exchanged, voided or
// refunded meanwhile); the message says which is not.
QString 换票预检(const Database& db, const std::vector<票据键>& 原票);

struct 负票记录 {
  票据键 原票;
  QString 入库单编号, 票据编号;  // of the red invoice
  qint64 票据ID = 0;            // its 票据 row when known (0: found by book and number)
  开票人信息 人;
  std::vector<新票行> 行;
};
// Records one red invoice in one transaction: the red number must be a free
// 票据 row, the replaced receipt still open and not yet cancelled.
记录结果 记录负票(const Database& db, const 负票记录& r);

// A number of a book taken for a replaced invoice and recorded at once as
// cancelled ("内部换票"), with the replaced invoice's lines.
struct 负票编号请求 {
  QString 入库单编号;                // the book the number is taken in
  QString 原入库单编号, 原票据编号;  // the replaced invoice
  Money 金额;                        // its total; the new row holds it negated
  QString 付款人;
  开票人信息 人;                     // department, name and date
};
// Takes the book's next number (one past its largest 流水号, past every
// number already filed, written with eight digits) and, in one transaction,
// records it as a cancelled 票据 row (issued, collected, refunded and voided
// on the date, by the user, cash, amount negated; its 流水号 stays empty)
// and copies the replaced invoice's lines to it in one statement (names,
// quantities and prices as they are, amounts negated, 非日常 1). A number
// another workstation takes meanwhile is refused by the unique index and the
// number is taken again. A book left empty is refused.
记录结果 获取负票编号(const Database& db, const 负票编号请求& r);

enum class 新票来源 {
  税控开具,  // issued by the tax-control window on its 票据 row
  选定号码,  // recorded on the book and number the user picked or filed
  已打印     // the custom receipt printer recorded it itself
};
struct 换票原票 {
  票据键 键;
  bool 红冲 = false;  // cancelled by a red invoice
};
struct 换票记录 {
  新票来源 来源 = 新票来源::选定号码;
  QString 入库单编号, 票据编号;
  qint64 票据ID = 0;
  开票人信息 人;
  QString 付款人, 税号, 地址, 账号;
  std::vector<新票行> 行;
  std::vector<换票原票> 原票;
};
// Records the new invoice, its lines and the stamps of the replaced receipts
// in one transaction. Each replaced receipt is stamped only while it is still
// open, once; a marked one only with its red invoice recorded. A picked
// number is taken only while free.
记录结果 记录换票(const Database& db, const 换票记录& r);

// The eight-digit number of a serial.
QString 八位编号(qint64 n);
// The next number of a book key whose receipts carry no stock: the largest
// 流水号 under the key plus 1 (1 when there is none), raised while the
// eight-digit number is taken already. Taken inside the caller's saving
// transaction, which inserts the receipt's row under it.
QString 无管理收据编号获取(const Database& db, const QString& 入库单编号);
// Files the next number of a book key without stock at once, as a 票据 row
// holding only the key and the number (流水号 empty: the probe above skips
// it); recording the receipt fills the row, and a number filed but never
// recorded stays filed. A number another workstation files meanwhile is
// taken again.
记录结果 登记无管理收据编号(const Database& db, const QString& 入库单编号);

}  // namespace exchange
