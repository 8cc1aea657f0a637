// The pre-issued list of the invoice register: receipts and invoices of a
// department issued but not yet collected.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace invoicing {

struct 预开票据 {
  QString 入库单编号, 票据编号, 付款人;
  QDate 开票日期;
  std::optional<Money> 金额, 税额;  // sums of the lines
};

// The department's receipts with lines that are neither collected, refunded
// nor void, in issue-date, book and number order. E-invoices waiting for
// their collection stay out, except those the front desk recorded as a
// manual write-off.
std::vector<预开票据> 读取预开票据(const Database& db, const QString& 部门编号);

// True when no uncollected pre-issued receipt of the department names the
// PC receipt as the one it was exchanged for: its e-invoice is not issued.
bool 未开具全电发票(const Database& db, const QString& 部门编号, const QString& PC小票编号);

}  // namespace invoicing
