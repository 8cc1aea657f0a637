// Rules on receivable rows (WYZJ) that every collection, deposit, adjustment
// and report shares, so that the program gives one answer everywhere.
#pragma once

#include <QString>

class Dialect;

namespace billing {

// The SQL condition under which a receivable row is open for collection:
// not collected (ZJ_SKRQ), not settled (ZJ_JZRQ), not adjusted (ZJ_TZRQ) and
// not on a receipt or invoice (发票号码). `alias` names the WYZJ row in the
// statement ("" for the bare table). The text holds no values and is
// parenthesised, so it can be joined to other conditions with AND or OR.
// A write that marks a row paid or changes it puts this condition into its
// own UPDATE, so a row taken meanwhile by another workstation is left alone.
QString 应收未收条件(const QString& alias = QString());

// The same condition for the rows of one payer (a contract, an owner, a
// lessee, a registration or a space), read through the payer's own index.
// ZJ_SKRQ is spelt past its index too: unpaid rows share its one empty
// value, and after ANALYZE SQLite would walk every unpaid row of the estate
// by that index to list one payer's when the payer column is mostly empty
// (owners beside thousands of contracts). Same form as above.
QString 单户应收未收条件(const Dialect& d, const QString& alias = QString());

// The SQL condition under which a receivable row is still unpaid for a
// notice: not collected, not settled and not adjusted. A row on a
// pre-issued receipt stays unpaid until the receipt's payment is confirmed
// (which dates ZJ_SKRQ), so it is billed by a notice; a row on any other
// receipt is collected already. Same form as above.
QString 应收未付条件(const QString& alias = QString());

// The same condition for the rows of one payer (or a list of payers), read
// through the payer's own index: ZJ_SKRQ is spelt past its index, as in
// 单户应收未收条件, since without statistics SQLite would walk every unpaid
// row of the table by it. Same form as above.
QString 单户应收未付条件(const Dialect& d, const QString& alias = QString());

}  // namespace billing
