// Building, saving, handing in and voiding the vouchers of a collection
// department. Income vouchers ("I…") book the department's receipts up to a
// cut-off day; transfer vouchers ("C…") move the advance receipts of a month
// into its income. Everything here takes its inputs as values and works on
// the Database it is given; the window only collects and shows.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/clock/clock.h"

namespace vouchers {

// ---- payment methods -------------------------------------------------------

struct 收款方式项 {
  qint64 ID = 0;
  QString 名称;
  bool 手续费 = false;
  QString 科目代号;  // the fee line's account (methods with fee)
  QString 科目名称;
  Money 费率;        // a fraction (0.006); zero when empty
};

// Every row of 收款方式列表 in the table's order, with the fee account's name.
std::vector<收款方式项> 读取收款方式(const Database& db);

// ---- the nature of a receivable month ---------------------------------------

// "收历年", "收当年", "预收当年" or "预收明年" of billing month `月份`
// ("YYYYMM") against the cut-off day.
QString 收款年月性质(const QString& 月份, const QDate& 截止日期);

// ---- income voucher build -----------------------------------------------------

struct 凭证行 {
  QString 摘要, 科目代号, 科目名称;
  std::optional<Money> 贷方, 借方;
};
using 凭证页 = std::vector<凭证行>;  // at most seven lines

// What a receipt is booked for on a voucher; each road has its own stamp
// column in 票据.
enum class 票据道 { 收款, 税额, 退票, 内换 };
const char* 印记列(票据道 road);

struct 票据印记 {
  qint64 票据ID = 0;
  票据道 道 = 票据道::收款;
};

// A stamped receipt as the build read it: its amounts and whether it
// carried a refund or exchange date (its attachment row shows them). The
// save checks each receipt against it.
struct 票据依据 {
  qint64 票据ID = 0;
  Money 金额, 税额;
  bool 退票 = false, 换票 = false;
};

// One row of the attachment list, as listed.
struct 附件行 {
  QString 票据簿;  // book number with its e-invoice marker
  QString 票据;    // number or first-last range with the state markers
  QString 付款人, 开票日期;
  Money 金额, 税额;
  QString 开票人, 收款人, 收款日期;
  QString ID;     // a built row's receipt (0 for a quota run), a stored row's key
  int 张数 = 1;   // receipts behind the row
  // The difference of the two amounts as the list shows them (two decimals).
  Money 收入() const { return 金额.rounded(2) - 税额.rounded(2); }
};

struct 收入凭证输入 {
  QString 部门编号;
  QDate 截止日期;
  QStringList 收款方式;  // the chosen method names
  // A single method with fee: the fee line's account; 费率 a rate or,
  // when 按金额, the fee amount itself.
  bool 计手续费 = false;
  QString 方式名称;
  QString 手续费科目代号, 手续费科目名称;
  Money 手续费;
  bool 按金额 = false;
};

struct 收入凭证草稿 {
  收入凭证输入 输入;
  std::vector<凭证页> 页;
  Money 合计;
  std::vector<附件行> 附件;
  Money 附件金额, 附件税额;
  int 附件张数 = 0;
  std::vector<票据印记> 印记;
  std::vector<票据依据> 依据;  // one a stamped receipt, by ID
  bool 空() const { return 页.empty(); }
};

// A receipt of the voucher's scope with an amount that no credit line would
// take, and why: its account is not in 财务科目, its charge item has no
// account for the nature of the receivable month, or its VAT has no account.
struct 缺科目票据 {
  QString 入库单编号, 票据编号;
  QStringList 原因;
  // Among the causes: the receipt has no printed lines, or its lines do
  // not add up to it.
  bool 明细不符 = false;
};

// The build stops when a receipt it would stamp has an amount that no line
// takes: stamped, that money could never reach a voucher. what() is the
// message for the user, naming the receipts and the causes.
struct 凭证缺科目 : std::runtime_error {
  explicit 凭证缺科目(std::vector<缺科目票据> list);
  std::vector<缺科目票据> 票据;
};

// Builds the income voucher of a department up to the cut-off day: each
// receipt of the department counted once, by each road it takes (collection,
// VAT, refund, exchange) on or before that calendar day and not yet on a
// voucher. The receipts and their roads are read once, and every line, the
// fee, the attachment list and the stamps come from exactly those (receipt,
// road) pairs, by the receipts' keys, within one read of the database: a
// receipt another workstation records meanwhile belongs to the next voucher.
// Throws 凭证缺科目 when an amount of one of these receipts finds no line,
// or when a receipt with routine lines is not the sum of its lines or a
// receipt has no lines at all; nothing is built then. `读取间隙`, when
// given, is called between the build's statements (a test's seam).
收入凭证草稿 生成收入凭证(const Database& db, const 收入凭证输入& in, const std::function<void()>& 读取间隙 = {});

// Lays lines out seven a page; a fee line never takes the seventh slot of a
// page that already holds six.
std::vector<凭证页> 分页(const std::vector<凭证行>& lines, const std::optional<凭证行>& fee);

// ---- saving ------------------------------------------------------------------

// Another voucher took one of the receipts or receivable rows while this one
// was on screen: the save is refused and nothing is written.
struct 已被占用 : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct 保存结果 {
  qint64 ID = 0;
  QString 凭证编号;
  QDateTime 凭证日期;
};

struct 制单信息 {
  QString 部门编号;
  QString 制单人;
  QDateTime 时刻 = Clock::now();
};

// What the income-voucher save says when the receipts are no longer what
// the voucher was built from.
inline const QString k票据已改变 = QStringLiteral("票据数据已改变，请重新获取数据。");

// Saves a built income voucher under the next I number: header, lines,
// attachment list and receipt stamps in one transaction. Each stamp column
// is written by one statement over the voucher's receipts, only where it is
// still empty; then the build's rules are applied again to exactly the
// stamped (receipt, road) pairs, and the voucher is saved only when they
// give the lines, attachment list and total it was built with. Throws
// 已被占用 (what() is k票据已改变) when a stamp was written since the build
// or the receipts changed, DbError on database failures; nothing is written
// then. 借方金额 stays empty on the header and the lines. The number takes
// the month of `编号日期` (the cut-off day shown at the save; the build's
// cut-off day when not given).
保存结果 保存收入凭证(const Database& db, const 收入凭证草稿& v, const QString& 收款方式文本, const 制单信息& who,
                      const QDate& 编号日期 = {});

// ---- checking a saved income voucher ------------------------------------------

// The build's rules applied to exactly the (receipt, road) pairs that the
// saved income voucher `凭证编号` stamps, with the natures of the cut-off
// month its number carries and its fee (the method's stored rate, or the
// amount the voucher stored on its fee line when the fee was typed). The
// save re-checks a voucher by the same rules. Throws 凭证缺科目 as the
// build does. A voucher numbered in another month than its build's cut-off
// (a number already taken, or a cut-off day changed before the save) is
// worked out by its number's month.
收入凭证草稿 按印记重算收入凭证(const Database& db, const QString& 凭证编号);

// What differs between the saved income voucher `凭证编号` (its lines in
// order, its total, an empty 借方金额) and 按印记重算收入凭证: one text per
// difference, empty when it agrees; a voided voucher stamps nothing and has
// nothing to differ.
QStringList 收入凭证差异(const Database& db, const QString& 凭证编号);

// "I"/"C" + YYYYMM + the serial in six digits (more when it needs them).
QString 凭证编号文本(QChar kind, const QDate& month, qint64 serial);

// ---- transfer vouchers ------------------------------------------------------

struct 转帐凭证草稿 {
  QString 部门编号;
  QDate 转帐月份;
  std::vector<凭证页> 页;
  Money 合计;  // debit total = credit total
  std::vector<qint64> 应收ID;  // the receivable rows behind the lines
  bool 空() const { return 页.empty(); }
};

// The advance receipts of the month: receivable rows of the department's
// contracts billed for the transfer month, paid before it, of an item booked
// in advance, not yet on a voucher; a debit and a credit line per item and
// accounts, paid in earlier years ("历年预收") first, then this year
// ("今年预收").
转帐凭证草稿 生成转帐凭证(const Database& db, const QString& 部门编号, const QDate& 转帐月份);

// The same from owners' receivables (units of the department's buildings)
// and parking registrations that belong to no owner or customer.
转帐凭证草稿 生成业主转帐凭证(const Database& db, const QString& 部门编号, const QDate& 转帐月份);

// Saves a transfer voucher under the next C number and stamps exactly the
// receivable rows behind its lines, where still unstamped; 已被占用 when
// another voucher took one.
保存结果 保存转帐凭证(const Database& db, const 转帐凭证草稿& v, const 制单信息& who, bool 业主 = false);

// ---- state ------------------------------------------------------------------

struct 凭证状态行 {
  qint64 ID = 0;
  QString 凭证编号;
  QDateTime 凭证日期;
  QString 摘要, 收款方式;
  std::optional<Money> 借方金额, 金额;
  QDate 交审日期;
  bool 打印 = false;
  QString 状态;
  QString 制单人;
  int 转帐 = 0;
};

enum class 列表条件 { 默认, 未提交审批, 审批中, 审批通过, 审批未通过 };

// The department's vouchers under a filter, by 凭证日期 and number. The date
// range applies to the two decided filters; its end day is included whole.
std::vector<凭证状态行> 读取凭证列表(const Database& db, const QString& 部门编号, 列表条件 filter,
                              const QDate& today, const QDate& from = {}, const QDate& to = {});

// Hands a voucher in (交审日期 = today) only while it is still not handed in
// and not voided; false when another workstation got there first.
bool 提交审核(const Database& db, qint64 id, const QDate& today);

// Voids a voucher that is still not handed in and frees every stamp holding
// its number (receipts, receivable rows), in one transaction; false when it
// was handed in or voided elsewhere meanwhile.
bool 作废凭证(const Database& db, qint64 id, const QDate& today);

// ---- internally exchanged receipts ------------------------------------------

// Whether the receipt numbered `票据编号` was issued in a month before the
// cut-off day's month, exchanged internally (内换日期) in that month, and
// carries its receipt, exchange and tax voucher numbers all three.
bool 内换票据检查(const Database& db, const QString& 票据编号, const QDate& 截止日期);

}  // namespace vouchers
