// What the register does to a receipt: collect a pre-issued invoice, reopen
// or void a receipt, change its payment method. Each runs in one
// transaction, reads the receipt's state again inside it and refuses a
// receipt that is vouchered or void (reopening and voiding also one written
// off). A collection dated in a closed month of the register's department is
// refused; reopening and voiding meet the issue and collection dates with
// the session's lock date alone (封帐日期检查). Reopening and voiding also
// refuse a receipt whose VAT, refund or exchange is on a voucher, and one
// whose receivable rows belong to a settled contract.
#pragma once

#include <QDate>
#include <QString>

class Database;

namespace invoicing {

struct 操作结果 {
  bool 成功 = false;
  QString 消息;  // the refusal, or the message of success
  bool 出错 = false;  // the step could not run on the receipt at all (shown as an error)
};

// 票据簿文本 is the book item ("B01【收据】"); the book number is taken from it.
操作结果 预开收款确认(const Database& db, const QString& 部门编号, const QString& 票据簿文本, const QString& 票据编号,
                      const QDate& 收款日期, const QString& 收款人, const QString& 收款方式);
操作结果 票据重开(const Database& db, const QString& 票据簿文本, const QString& 票据编号);
操作结果 票据作废(const Database& db, const QString& 票据簿文本, const QString& 票据编号,
                  const QDate& 作废日期, const QString& 作废原因, const QString& 作废人);
// Changes the method of an issued receipt and its receivable rows; the
// month closing is not consulted.
操作结果 更改收款方式(const Database& db, const QString& 票据簿文本, const QString& 票据编号, const QString& 收款方式);

// The collection's refusal in a closed month.
extern const QString k已封帐不能收款;

// Whether the book is of a type issued through the tax-control client.
bool 税控票据簿(const Database& db, const QString& 入库单编号);

}  // namespace invoicing
