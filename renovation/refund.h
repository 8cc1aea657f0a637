// Refunding a stored renovation fee line as an approved, paid expense claim
// of the kind '装修退款' with its payment voucher number.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Database;
class Money;

namespace renovation {

struct 退款录入 {
  qint64 收款ID = 0;       // 装修收款.ID
  QString 部门编号;        // the claim number's prefix and 部门代号
  QString 岗位类别编号;
  QString 姓名;            // 制单人
  QString 工号;            // CzyDH
  bool 预算 = true;        // 报销类型 '预算' or '非预算'
  QString 摘要, 科目代号, 报销人, 说明;
  QString 金额;            // as typed
  QDate 退款日期;
  QDateTime 现在;          // the saving moment: voucher year, approval dates
};

struct 退款结果 {
  QString 拒绝;  // empty when saved
  qint64 报销单ID = 0;
  QString 报销单编号, 凭证编号;
  bool 已保存() const { return 拒绝.isEmpty(); }
};

// Checks the amount (a number, not below 0 and at most the collected amount
// as stored) and, in one transaction, settles the fee line while it is still
// open and writes the claim, its line and its attachment line with serials
// taken inside the transaction; a number already used is skipped, and a
// clash with another workstation runs the save again.
退款结果 保存退款(const Database& db, const 退款录入& in);

// The refund's attachment line of claim line 报销单明细ID: 附件类型 the charge
// item followed by "装修退款", one attachment of the refunded amount.
void 保存附件(const Database& db, qint64 报销单明细ID, const QString& 收费项目, const Money& 金额, const QString& 工号,
              const QDateTime& 现在);

}  // namespace renovation
