// Recording a deposit collection of the deposit window: the ticked deposit
// rows are marked paid together with their receipt (header and lines) in one
// transaction, through the front desk's posting, so a row another
// workstation collected meanwhile, or a receipt number taken meanwhile,
// refuses the whole collection.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "collection/deposit_receipt_lines.h"
#include "collection/posting.h"

class Database;

namespace collection {

struct 押金收款 {
  QString 部门编号;  // the cashier's own department: month closing and 开票部门编号
  QDate 收款日期;
  QDate 开票日期;
  QString 收款方式, 当前姓名, 开票人, 收款人;
  // The customer name on the receipt, which names no contract, owner or
  // parking link (a number reopened after an earlier issue loses its links).
  QString 付款人;
  // The receipt; an empty book and number: the rows are collected without one.
  QString 入库单编号, 票据编号;
  qint64 票据ID = 0;
  bool 票据已记录 = false;  // the receipt printer recorded header and lines itself
  std::vector<qint64> 应收;  // the ticked rows
  std::vector<押金开票行> 行;
  Money 合计;
  // 无需打印票据 ticked: the rows' updatedate is written with the collection
  // even without a receipt; otherwise only a receipt writes it.
  bool 无需打印 = false;
};

// The posting the collection amounts to (see 记录收款).
收款记录 押金收款记录(const 押金收款& s);

// Records the collection in one transaction. With a receipt, the lines must
// carry exactly the ticked rows (a row ticked while no lines were built is
// refused rather than collected without a line).
过账结果 记录押金收款(const Database& db, const 押金收款& s, const QDateTime& now);

// Whether a receipt may be printed for the collection: the lines carry
// exactly the ticked rows, the month is open and every row is still open.
// Empty when it may; otherwise the reason. The recording checks all of it
// again inside its transaction.
QString 押金打印前检查(const Database& db, const 押金收款& s);

// A receipt printed for rows collected before without one (a conversion
// written at once): the printer recorded the receipt and its lines; the
// rows get its number and book and the income its lines give them. The
// lines must carry exactly the rows, and every row must still be paid and
// on no receipt; otherwise nothing is written.
过账结果 记录押金补打票据(const Database& db, const 押金收款& s, const QDate& 今天);
// The checks of 记录押金补打票据 before anything is printed: empty when the
// receipt may be printed, otherwise the reason.
QString 押金补打前检查(const Database& db, const 押金收款& s);

// The payer on a receipt: the customer text after its first blank, the
// whole text when it holds none.
QString 押金付款人(const QString& 客户名称);

// Completes the printed receipt (book and number of `s`) with the window's
// values once its rows are recorded: the cashier's department, today as
// issue and payment day, the payer, 开票人 and 收款人 as chosen, the
// collection total and the payment method, not pre-issued; its rows get
// today (no time) as their update day. Returns the number of receipt rows
// changed.
int 完成押金票据(const Database& db, const 押金收款& s, const QDate& 今天);

}  // namespace collection
