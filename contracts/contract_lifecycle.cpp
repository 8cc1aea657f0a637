#include "contracts/contract_lifecycle.h"

#include "contracts/contract_register.h"
#include "contracts/renewal_takeover.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

namespace contracts {

namespace {

// Where the display offers 合同签订 and 合同生效: approved, neither
// terminated nor voided, and respectively unsigned or signed but not yet in
// effect.
const QString k已审批 = QStringLiteral(
    "提交日期 IS NOT NULL AND 流转结束日期 IS NOT NULL AND 流转通过 = 1 AND 合同中止日期 IS NULL AND 作废日期 IS NULL");
const QString k可签订 = k已审批 + QStringLiteral(" AND 合同签订日期 IS NULL AND 合同生效日期 IS NULL");
const QString k可再签订 = k已审批 + QStringLiteral(" AND 合同签订日期 IS NOT NULL AND 合同生效日期 IS NULL");
const QString k可生效 = k已审批 + QStringLiteral(" AND 合同签订日期 IS NOT NULL AND 合同生效日期 IS NULL");
// Where it offers the termination request: in effect, and no renewal of it
// waiting to take effect.
const QString k可中止 = QStringLiteral(
    "合同状态 = ? AND 合同中止日期 IS NULL AND 作废日期 IS NULL AND "
    "(对应续约合同编号 IS NULL OR 对应续约合同编号 = '')");

// A renewal that has just been put into effect takes over the predecessor
// the window named, from the lease start it shows. Runs inside the caller's
// transaction, after the renewal's row has been changed (and so is held).
bool 续签交接(const Database& db, const QString& 合同编号, const 操作人& who, const 续签来源& 续签) {
  if (续签.原合同编号.isEmpty()) return false;
  续签继承录入 in;
  in.原合同编号 = 续签.原合同编号;
  in.续签合同编号 = 合同编号;
  in.起租日期 = 续签.起租日期;
  in.部门编号 = who.部门编号;
  in.工号 = who.工号;
  return 续签合同继承处理(db, in).状态 == 续签继承状态::已继承;
}

}  // namespace

QString 状态已变信息() { return "该合同的状态已被改变（可能已在其他工作站处理），请重新选择合同后再操作！"; }

生效结果 签订合同(const Database& db, const QString& 合同编号, const QDate& 签订日期, const QString& 存档合同编号,
                  bool 立即生效, const 操作人& who, bool 已签订, const 续签来源& 续签) {
  生效结果 out;
  Transaction tx(db);
  const QString& 可签订 = 已签订 ? k可再签订 : k可签订;
  const int n =
      立即生效
          ? db.exec(
                "UPDATE 合同信息 SET 合同签订日期 = ?, 合同生效日期 = ?, 合同状态 = ?, 存档合同编号 = ? "
                "WHERE 合同编号 = ? AND " +
                    可签订,
                {签订日期, 签订日期, 合同状态::履行中, 存档合同编号, 合同编号})
          : db.exec(
                "UPDATE 合同信息 SET 合同签订日期 = ?, 合同状态 = ?, 存档合同编号 = ? WHERE 合同编号 = ? AND " + 可签订,
                {签订日期, 合同状态::签约完成, 存档合同编号, 合同编号});
  if (n != 1) {
    out.状态 = 生命周期状态::合同状态已变;
    return out;
  }
  if (立即生效) out.续签交接 = 续签交接(db, 合同编号, who, 续签);
  tx.commit();
  return out;
}

生效结果 合同生效(const Database& db, const QString& 合同编号, const QDate& 生效日期, const QString& 存档合同编号,
                  const 操作人& who, const 续签来源& 续签) {
  生效结果 out;
  Transaction tx(db);
  // The number box is written as it stands, an empty box as empty text.
  const QString archive = 存档合同编号.isNull() ? QStringLiteral("") : 存档合同编号;
  if (db.exec("UPDATE 合同信息 SET 合同生效日期 = ?, 合同状态 = ?, 存档合同编号 = ? WHERE 合同编号 = ? AND " + k可生效,
              {生效日期, 合同状态::履行中, archive, 合同编号}) != 1) {
    out.状态 = 生命周期状态::合同状态已变;
    return out;
  }
  out.续签交接 = 续签交接(db, 合同编号, who, 续签);
  tx.commit();
  return out;
}

中止提交结果 合同中止提交(const Database& db, const 中止签报录入& r, const QDate& 中止日期, const QDateTime& 现在) {
  return withSerialRetry([&] {
    中止提交结果 out;
    Transaction tx(db);
    const QString reason = r.中止原因;
    if (db.exec("UPDATE 合同信息 SET 合同中止日期 = ?, 合同状态 = ?, 中止原因 = ? WHERE 合同编号 = ? AND " + k可中止,
                {中止日期, 合同状态::中止提交,
                 reason.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(reason), r.合同编号,
                 合同状态::履行中}) != 1) {
      out.状态 = 生命周期状态::合同状态已变;
      return out;
    }
    db.exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 终止日期 IS NULL AND 合同ID IN "
            "(SELECT ID FROM 合同信息 WHERE 合同编号 = ?)",
            {中止日期, r.合同编号});
    db.exec("UPDATE 单元表具设置 SET 终止日期 = ? WHERE 合同编号 = ? AND 终止日期 IS NULL", {中止日期, r.合同编号});
    out.签报 = 生成中止签报(db, r, 现在);
    tx.commit();
    return out;
  });
}

}  // namespace contracts
