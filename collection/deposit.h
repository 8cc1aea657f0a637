// Deposits (押金) of lease contracts: receivable rows of WYZJ whose charge
// item belongs to the category "押金". This file reads what the deposit window
// shows: a contract's renewal chain and its open deposits together with those
// of the contracts it renewed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace collection {

// The contracts that `合同编号` renewed, nearest first: the number in its
// 续签原合同编号, then the one that contract renewed, and so on. The contract
// itself is never in the list. A predecessor without a 合同信息 row is listed
// and ends the walk; a chain that leads back to a number already seen (data
// entered outside the program) ends there instead of looping.
QStringList 续签原合同链(const Database& db, const QString& 合同编号);

// One open deposit as the deposit grid lists it.
struct 未收押金 {
  QString 项目;      // SETUPSFXM.XM, trimmed
  QString 应收年月;  // ZJ_CNY
  bool 有金额 = false;
  Money 应收金额;    // ZJ_JE
  QString 对应科目;
  QString 备注;      // 日期范围 followed by 备注
  QString 项目代号;  // ZJ_LX
  qint64 ZJ_ID = 0;
};

// The open deposits of the contract and of every contract in `续签链`: rows of
// a "押金" item neither collected (ZJ_SKRQ) nor settled (ZJ_JZRQ) and without
// an adjustment date (ZJ_TZRQ). Each row once.
std::vector<未收押金> 读取未收押金(const Database& db, const QString& 合同编号, const QStringList& 续签链);

// The contract's own open receivables of every item but deposits, by month:
// what a conversion may pay. Open is the shared rule of open receivables.
std::vector<未收押金> 读取可转换应收(const Database& db, const QString& 合同编号);

}  // namespace collection
