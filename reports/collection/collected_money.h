// The money collected in a period, as every collection report counts it, in
// one place: each line of a valid receipt and each receivable row paid
// without a receipt, each exactly once.
//
// Receipt lines: lines of receipts that are neither returned nor voided and
// are not the replacement of an exchange. A replacement is a receipt that
// names the receipt it replaced (被换票票据编号), or the receipt whose book and
// number an exchanged receipt of the same department names as its
// replacement (对应调换票据入库单 and 内换票据编号): a receipt of another book
// with the same number is not a replacement.
//
// Receivable rows paid without a receipt (票据入库单编号 and 发票号码 both
// empty) reach their office through, in this order of precedence:
//   - their contract: the building of the contract's first unit (smallest
//     单元ID), once per row however many units the contract has; or, when
//     asked, the buildings of all its units, once per office;
//   - their parking registration (rows of no contract; by default only those
//     not billed to an owner);
//   - their parking space through its ownership (车位产权, whose ID the row
//     carries in CW_ID), for rows of neither, not billed to an owner (unless
//     spaces are left out).
// A contract without units is in no office and is not counted.
//
// Dates are whole calendar days: the start day from midnight up to the end of
// the end day, for receipts and receivable rows alike.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class Dialect;

namespace reports::collection {

enum class 实收来源 { 票据行 = 0, 合同 = 1, 车位登记 = 2, 车位 = 3 };

struct 实收条件 {
  QDate 起始, 终止;        // inclusive, whole days
  QStringList 收费项目;    // item codes (SetupSFXM.DH); empty matches nothing
  QStringList 收款方式;    // empty matches nothing
  QString 收款人;          // empty: every cashier
  QStringList 部门;        // issuing departments of the receipt lines; empty: no receipt line
  QStringList 管理处;      // offices of the receivable rows; empty: no receivable row
  bool 含票据行 = true;
  bool 含应收行 = true;
  // Whether each line carries its item's category and name (收费类别, XM,
  // and a receivable row's 项目) from SetupSFXM; without them those columns
  // are empty and the item is not joined, for a caller that groups by the
  // item code and joins the item to the groups.
  bool 含项目 = true;
  // The summary counts parking spaces' rows and, of the registrations, only
  // the rows not billed to an owner; the daily report and its twin count no
  // space's rows and every registration's rows.
  bool 含车位 = true;
  bool 登记含业主行 = false;
  // A contract's rows reach every office one of the contract's units lies
  // in, once per office, instead of the office of its first unit only (the
  // summary and its detail list place contracts so).
  bool 合同经全部单元 = false;
};

// One receipt line or one receivable row.
struct 实收行 {
  实收来源 来源 = 实收来源::票据行;
  qint64 键 = 0;           // 票据开票数据.ID or WYZJ.ZJ_ID
  QString 部门;            // receipt: the issuing department
  QString 票据管理处;      // receipt: the office it names (may be empty)
  QString 管理处;          // receivable row: its office
  QString 入库单编号, 票据编号;
  QString 付款人;          // receipt payer, tenant, registration holder or space owner
  QString 收费项目代号, 项目, 收费类别, XM;  // 项目: the line's item text, or XM
  QString 摘要;            // the receipt line's summary; null gives empty
  bool 摘要为空 = true;
  bool 金额为空 = false;    // the stored amount is missing (it counts 0)
  bool 收入为空 = false;    // no net income either
  Money 金额, 收入;         // 收入: amount less tax (the whole amount without tax);
                           // a row paid without 收入 counts its whole amount
  QDate 收款日期;
  QDateTime 收款时刻;      // the stored collection date with its time, if it has one
  QString 收款人, 开票人;
  QDate 开票日期;
  QString 收款方式, 备注;
  QString 月份;            // ZJ_CNY of a receivable row
  bool 月份为空 = true;     // no ZJ_CNY stored
  QDate 退款日期;          // ZJ_TKRQ of a receivable row (invalid when none)
  QDateTime 退款时刻;      // the same with its time
  QString 楼宇地址, 室;     // contract rows: the first unit's building address and number
  double 建筑面积 = 0;
};

// The first and last billing month of a group of receivable rows, as
// MIN/MAX take them: rows without a month take no part, and a group of
// such rows alone has no span.
struct 月份跨度 {
  QString first, last;
  bool 有月份 = false;
  void 加(const 实收行& r) {
    if (r.月份为空) return;
    if (!有月份 || r.月份 < first) first = r.月份;
    if (!有月份 || r.月份 > last) last = r.月份;
    有月份 = true;
  }
  // "first-last"; empty when no row had a month.
  QString 文本() const { return 有月份 ? first + "-" + last : QString(); }
};

// The select statement of the rows as one table (columns as 实收行, under
// the same names), with its bound values. Callers wrap it to filter, sort or
// sum.
struct 实收语句 {
  QString sql;
  QVariantList params;
  // The part gives a row once for each office it reaches (contract rows
  // with 合同经全部单元): a sum over offices counts such a row more than once.
  bool 按管理处重复 = false;
};
实收语句 实收来源语句(const Dialect& d, const 实收条件& c);
// The same rows as the parts of that statement (receipt lines, then the
// receivable rows by contract, parking registration and space), each a
// select statement of the same columns; a caller that sums wraps each part
// on its own, so no engine carries every column through the union.
std::vector<实收语句> 实收来源分句(const Dialect& d, const 实收条件& c);

std::vector<实收行> 读取实收明细(const Database& db, const 实收条件& c);

// Refunds: receivable rows of the offices whose refund date lies in the
// period, of the given items, whatever their method, cashier or receipt;
// reached through their contract or their parking registration (billed to
// an owner or not), as the daily report counts them; no space's rows.
std::vector<实收行> 读取退款明细(const Database& db, const QDate& 起始, const QDate& 终止, const QStringList& 收费项目,
                           const QStringList& 管理处, std::vector<QDateTime>* 退款日期);

// The department an office belongs to (设置管理处.对应部门代号); empty when
// the office is unknown or names none.
QString 管理处部门(const Database& db, const QString& 管理处);

// The building address: the eight parts joined, an empty part as empty text.
QString 楼宇地址文本(const QStringList& parts);

}  // namespace reports::collection
