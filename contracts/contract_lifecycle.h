// After its approval a contract is signed, takes effect and may later be
// put to termination. Each step is one transaction that writes only while
// the contract still stands where the window offered the step, so two
// workstations never sign, put into effect or terminate one contract twice.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "contracts/termination_memo.h"

class Database;

namespace contracts {

enum class 生命周期状态 {
  成功,
  合同状态已变,  // the contract moved on (or is gone) since it was shown; nothing written
};

// The message for a step refused because the contract moved on.
QString 状态已变信息();

// What a renewal handed over when it took effect (zero counts when the
// contract renews nothing).
struct 生效结果 {
  生命周期状态 状态 = 生命周期状态::成功;
  bool 续签交接 = false;  // the predecessor was ended and its business moved
};

// Who takes a renewal into effect: the window's department (deposit receipts
// of that department move) and the user (stamped on the copied bindings).
struct 操作人 {
  QString 部门编号, 工号;
};

// The contract that the window showed this one renewing (its note line and
// the tag of the contract panel) and the lease start the window shows: the
// predecessor a renewal taking effect hands over, and the day it ends on.
// Without a predecessor nothing is handed over.
struct 续签来源 {
  QString 原合同编号;
  QDate 起租日期;
};

// Signs the approved, unsigned contract (with 已签订, the contract signed
// but not yet in effect): 合同签订日期, 存档合同编号 and "签约完成"; with
// 立即生效 also 合同生效日期 = the signing date and "履行中", and a renewal
// that takes effect hands its predecessor (续签) over first.
生效结果 签订合同(const Database& db, const QString& 合同编号, const QDate& 签订日期, const QString& 存档合同编号,
                  bool 立即生效, const 操作人& who, bool 已签订 = false, const 续签来源& 续签 = {});

// Puts the signed contract into effect: 合同生效日期, 存档合同编号 (as typed,
// also empty) and "履行中"; a renewal hands its predecessor (续签) over first.
生效结果 合同生效(const Database& db, const QString& 合同编号, const QDate& 生效日期, const QString& 存档合同编号,
                  const 操作人& who, const 续签来源& 续签 = {});

// The termination request of a contract in effect without a renewal
// waiting: "中止提交" with the date and reason (NULL when empty), its current
// unit rows and meter bindings end on that date, and its memo is written,
// all in one transaction. The memo's own state says whether it waits for
// approval or was approved at once.
struct 中止提交结果 {
  生命周期状态 状态 = 生命周期状态::成功;
  中止签报结果 签报;
};
中止提交结果 合同中止提交(const Database& db, const 中止签报录入& r, const QDate& 中止日期, const QDateTime& 现在);

}  // namespace contracts
