// The front desk's push of one collection to the middle platform: the
// receivable rows collected on one receipt (WYZJ by 票据入库单编号 and
// 发票号码) go out as the platform's bill message, built, sent, judged and
// logged by the shared bill push of platform/ (bill_push.h).
//
// Each row's object carries the row's own values: payDate (ZJ_SKRQ as
// yyyy-MM-dd), receivableDate (日期范围, or the month of ZJ_CNY as
// "从yyyy/M/d至yyyy/M/d止"), payWay (收款方式), the meter values as plain
// numbers, money with two decimals, fixedMoney, remark (备注 then ZJ_BZ),
// and its contract's counterparty, platform customer code, units and
// project ("未知" for what cannot be found). A refused push is logged as
// "前台收款数据推送失败，" under the office of the last row's contract.
#pragma once

#include <QString>
#include <vector>

#include "platform/bill_push.h"
#include "platform/platform_lookups.h"

class Database;

namespace invoicing {

// The contract context of the receivable being written, overwritten by
// each row: "未知" for what cannot be found, contract ID 0 without a
// contract.
struct 前台推送合同上下文 {
  QString 管理处代号 = 中台未知;
  QString 对方单位 = 中台未知;
  QString 客户编号 = 中台未知;
  QString 座落 = 中台未知;
  qint64 合同ID = 0;
  QString companyId = 中台未知;
  中台项目信息 项目;
};

// Fills the office code, company name, customer code, location and contract
// ID of the context from the contract with that number (empty: none) and
// its office; "未知" (ID 0) for each value the contract does not give.
void 读取合同推送信息(const Database& db, const QString& 合同编号, 前台推送合同上下文& 上下文);

// Fills the project name, project id and building code of the context from
// the platform's project dictionary row of the office for one of the
// contract's buildings; "未知" for each value not found.
void 读取中台项目信息(const Database& db, const QString& 管理处代号, qint64 合同ID, 前台推送合同上下文& 上下文);

// The objects of the rows collected on the receipt, in ZJ_ID order.
std::vector<账单推送对象> 前台收款推送对象(const Database& db, const QString& 入库单编号, const QString& 发票号码);

// Pushes the receipt's rows. No endpoint: nothing sent (提示() says why);
// no row on the receipt: accepted without sending. Shows nothing.
账单推送结果 前台收款数据推送(const Database& db, const QString& 入库单编号, const QString& 发票号码);

// The name (XM) of charge item `DH`, "未知" when there is none.
QString 读取收费项目名称(const Database& db, const QString& DH);

inline const QString k前台收款推送标签 = QStringLiteral("前台收款数据推送失败，");

}  // namespace invoicing
