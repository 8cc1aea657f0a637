// The hand-over from a contract to its renewal when the renewal takes
// effect: the old contract ends, its units end, its current meter bindings
// pass to the renewal with the latest readings as their start readings, and
// its deposits and deposit receipts move to the renewal.
#pragma once

#include <QDate>
#include <QString>

class Database;

namespace contracts {

// What the hand-over works from: the contract renewed (P) and its renewal
// (S), the renewal's lease start date (D, on which P ends; its month is the
// first month the copied bindings bill), the department of the window (whose
// deposit receipts move) and the user code stamped on the copied bindings.
struct 续签继承录入 {
  QString 原合同编号;
  QString 续签合同编号;
  QDate 起租日期;
  QString 部门编号;
  QString 工号;
};

enum class 续签继承状态 {
  已继承,    // this call handed the contract over
  已继承过,  // the contract had already been ended by a renewal: nothing changed
  无原合同,  // no contract has that number: nothing changed
};

// What one call changed, row counts per kind.
struct 续签继承结果 {
  续签继承状态 状态 = 续签继承状态::已继承;
  int 中止单元数 = 0;        // unit rows of the old contract ended
  int 删除续签表具数 = 0;    // bindings the renewal had before, deleted
  int 复制表具数 = 0;        // bindings copied to the renewal
  int 结束表具数 = 0;        // current bindings of the old contract ended
  int 移交押金应收数 = 0;    // deposit receivables moved
  int 移交押金票据数 = 0;    // deposit receipts moved
};

// Hands the old contract over to its renewal, in one transaction (joining
// the caller's when there is one: the signing or effect of the renewal calls
// it before its own update, so both land together or not at all).
//
// The old contract is taken by one UPDATE that ends it ("已中止", reason
// "合同续签", ended on D) unless a renewal has already ended it; when it has,
// nothing is changed, so a second run for the same pair, or a second
// workstation doing the same at the same moment, leaves the first run's
// result as it is. Then, each on its own:
//  - the old contract's unit rows still let end on D;
//  - when the old contract has any binding (current or ended), the renewal's
//    own bindings are replaced by copies of the old contract's current ones
//    (start month D's month, start reading the latest reading rounded to two
//    decimals, off-peak start reading the latest off-peak reading as stored,
//    switches left empty become off, formula 0, multiplier 1), and the old
//    current bindings end on D; an old contract without any binding leaves
//    the renewal's bindings alone;
//  - the old contract's deposit receivables not refunded move to the renewal
//    (deposit items: SetupSFXM.收费类别 "押金");
//  - the old contract's receipts of the department, not refunded, with at
//    least one deposit line, move to the renewal.
// Throws std::invalid_argument for an empty number, the same number twice or
// an invalid date, and DbError when a statement fails (nothing is then
// changed).
续签继承结果 续签合同继承处理(const Database& db, const 续签继承录入& in);

}  // namespace contracts
