// Keeping receivable rows (WYZJ) by hand: the list of a contract's or a
// parking registration's rows of one charge item, adding and changing a row,
// deleting one, giving ticked rows a collection date, copying them, and
// splitting one open row into parts. The windows collect the input and show
// the result; everything that reads or writes the database is here.
//
// Every write runs in one transaction and re-checks, inside it, what the
// screen showed: the row still as listed, still open, its month not closed
// (common/month_closing_check.h, applied to the stored row and the new values).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "billing/charge_standards.h"  // 前导金额
#include "common/month_closing_check.h"
#include "toolkit/money/money.h"

class Database;

namespace billing {

// Dates as the clerk types them: "2024-03-05", "2024/3/5" or "20240305".
QDate 解析输入日期(const QString& text);
// A billing month "YYYYMM" naming a real month.
bool 有效年月(const QString& text);

// One listed row.
struct 调整列表行 {
  qint64 ZJ_ID = 0;
  QString ZJ_CNY, ZJ_HM;
  Money ZJ_JE;
  bool 有金额 = false;
  QDate ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ, 开票日期;
  QString ZJ_DX, 收款方式, FWXZ_XZ, ZJ_BZ, 票据入库单编号, 发票号码, 表具编号, 表具种类, 备注, FWXZ_DH;
  // The parking list's remark column: "车库:…", " 车位:…", " 车牌:…" of the
  // registration, each part left out when its value is NULL.
  QString 停车说明;
  // What the row looked like when listed; a save or delete refuses a row
  // that no longer looks like this.
  QString 版本;
};

// The rows of a contract (合同编号) of one charge item, by billing month,
// amount descending, collection date descending (a row without one after
// the collected rows of its month). Every state is listed.
std::vector<调整列表行> 读取合同应收(const Database& db, const QString& 合同编号, const QString& ZJ_LX);
// The rows of a parking registration (DJ_ID) of one charge item, by billing
// month and collection date descending (undated rows last in their month),
// each with the registration's garage, space and plate (停车说明).
std::vector<调整列表行> 读取停车应收(const Database& db, qint64 DJ_ID, const QString& ZJ_LX);
// The rows of one charge item by parking registration (种类 "登记": DJ_ID)
// or by parking space (any other kind: CW_ID), by billing month; only rows
// whose item is set up in SetupSFXM. An identifier that is no number has no
// rows.
std::vector<调整列表行> 读取登记应收(const Database& db, const QString& 标识, const QString& 种类,
                                     const QString& ZJ_LX);
// One row as the list shows it; no value when it is gone.
std::optional<调整列表行> 读取调整行(const Database& db, qint64 ZJ_ID);

// The edit fields as typed.
struct 应收编辑 {
  QString 应收年月, 编号, 应收, 收款日期, 大写, 结帐日期, 调整日期, 退款日期, 补打日期, 开票日期;
  QString 票据号码, 票据簿编号, 备注, 表具编号, 表具种类;
  QString 说明;      // ZJ_BZ
  QString 收款方式;  // empty: a changed row keeps its method
  // The house-nature box is shown, not saved: a new row gets none and a
  // changed row keeps its own.
};

// The field a refusal points at.
enum class 编辑字段 { 无, 应收年月, 应收, 收款日期, 结帐日期, 调整日期, 退款日期, 补打日期, 开票日期, 票据, 收费项目 };

struct 字段问题 {
  QString 提示;
  编辑字段 焦点 = 编辑字段::无;
};

// The checks before a save, in the order the clerk meets them. The amount is
// only required, not read: a text that is no amount fails the write. With
// 查票据, receipt fields must stay empty (the contract window: receipts are
// chosen or reissued at the front desk); the parking window saves them.
std::optional<字段问题> 检查调整编辑(const 应收编辑& e, bool 有收费项目, bool 查票据 = true);

struct 应收保存 {
  bool 新增 = true;
  qint64 ZJ_ID = 0;   // the row changed
  QString 版本;        // as it was listed
  QString 合同编号;    // a new contract row
  qint64 DJ_ID = 0;    // a new parking row (no contract)
  QString ZJ_LX;
  应收编辑 字段;
  bool 停车 = false;   // parking rows: no meter fields, receipt fields saved as typed
  QString 部门编号;    // whose month closings count
  QString 工号, 姓名;
  QDate 今天;
};

// 行不存在: no row to change (none listed, or gone from WYZJ); nothing is
// written and nothing is said. 金额无法转换: the amount is no number, so the
// write fails before anything is stored. 无付款对象: a new row with no
// contract (parking: no registration) chosen to bill it to, told once the
// fields and the month closings have passed; nothing is written.
enum class 保存状态 { 已保存, 字段错误, 月份已封帐, 日期已封帐, 行已变更, 行不存在, 金额无法转换, 无付款对象 };

struct 调整保存结果 {
  保存状态 状态 = 保存状态::字段错误;
  qint64 ZJ_ID = 0;
  QString 编号;  // ZJ_HM of the saved row
  字段问题 问题;
};

// Adds or changes one row, in one transaction. Texts are stored as typed,
// an empty box as NULL. A new row is numbered with its ZJ_ID in eight
// digits (编号 of the result is that number for a change too). 收款人 is
// the user who first records the payment.
//
// Month closings of 部门编号, on the values typed: a change, and a new row
// without 补打日期, is refused by month when a closing's 封帐年月 lies after
// 应收年月, then by date when a 封帐日期 falls on or after 收款日期; a new
// row with 补打日期 (a late bill) only when one closing's 封帐日期 falls on
// or after both 补打日期 and 收款日期.
调整保存结果 保存应收行(const Database& db, const 应收保存& in);

enum class 删除状态 { 已删除, 已收款, 已用票据, 有分摊, 已结转, 月份已封帐, 日期已封帐, 推送失败, 行已变更, 行不存在 };

// Whether the fields of the row clicked last lie in a closed month of the
// department: a closing's 封帐年月 on or after 年月, or its 封帐日期 on or
// after 收款日期; an empty field skips its test. Asked before a delete's
// question; the delete asks again inside its transaction.
封帐状态 删除封帐检查(const Database& db, const QString& 部门编号, const QString& 年月, const QString& 收款日期);

// Deletes one row as listed (版本), unless its fields (年月, 收款日期) lie in
// a closed month. A contract row must be unpaid, without a receipt number,
// not apportioned, and not settled, adjusted, refunded, on a receipt book or
// a voucher; it also releases the meter readings billed into it. A parking
// row must carry no voucher number (已收款). `推送删除`, when given, runs
// inside the transaction once the row may go: false keeps the row.
删除状态 删除应收行(const Database& db, qint64 ZJ_ID, const QString& 版本, const QString& 部门编号, bool 停车,
                    const QString& 年月, const QString& 收款日期, const std::function<bool()>& 推送删除 = {});

struct 批量结果 {
  std::vector<qint64> 已修改;
  // A changed row as it now stands (its 版本), beside 已修改; filled by the
  // date change, whose rows stay listed.
  std::vector<QString> 版本;
  int 已处理跳过 = 0;  // on a receipt book
  int 不存在跳过 = 0;
};

// Gives the rows a collection date, or clears it with payee and method,
// in one transaction; a row on a receipt book (票据入库单编号) is skipped.
批量结果 批量修改收款日期(const Database& db, const std::vector<qint64>& ids, const std::optional<QDate>& 日期);

// Adds a copy of each row with the amount given, marked "复制", in the same
// billing month; a copy of an earlier month carries today as 补打日期.
批量结果 复制应收行(const Database& db, const std::vector<qint64>& ids, const Money& 金额, const QString& 工号,
                    const QDate& 今天);

enum class 拆分状态 { 已保存, 合计不符, 行已变更, 行不存在 };

struct 拆分结果 {
  拆分状态 状态 = 拆分状态::合计不符;
  Money 合计;
  std::vector<Money> 金额;  // the amounts stored, row split first
  std::vector<qint64> 新行;  // ZJ_ID of each part
};

// Splits the open row into itself (amounts[0]) and one new row per further
// amount, marked "拆分", in one transaction. Each amount is the number its
// text begins with (前导金额: an empty or other text is 0); their sum must
// show the same two decimals as 原金额, the amount the screen showed, and
// the row must still be open and hold that amount. The parts take the
// payer's house nature FWXZ_DH, or the row's own when none is given.
拆分结果 拆分应收行(const Database& db, qint64 ZJ_ID, const Money& 原金额, const QStringList& amounts,
                    const QString& FWXZ_DH, const QString& 工号, const QDateTime& 现在);

}  // namespace billing
