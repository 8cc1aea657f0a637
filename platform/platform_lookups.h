// Lookups of the middle-platform exchange: the per-office push switch, the
// contract, customer and project values every message to the platform
// carries, and the office's project code in the platform's project
// dictionary. Read-only; every value is a bound parameter; a value that
// cannot be found is the placeholder "未知" (as each lookup says); a
// database error goes to the caller.
#pragma once

#include <QString>

class Database;

// The placeholder for a value the lookups cannot find.
inline const QString 中台未知 = QStringLiteral("未知");

// True when the office's 中台数据推送 is set; false when it is not set, NULL,
// or when the office does not exist.
bool 读取中台推送开关(const Database& db, const QString& 管理处代号);

// The 项目编号 of the office's first row in 澜栖中台接口字典 (lowest l_id);
// empty text when the office has no row or the value is NULL.
QString 读取管理处项目编号(const Database& db, const QString& 管理处代号);

// The contract values of a push: the contract (合同信息) with its office
// (设置管理处, joined on 区域代号 = GYD_DH).
struct 推送合同信息 {
  QString 管理处代号;  // 设置管理处.GYD_DH
  QString 管理处名称;  // GYD_Name
  QString 对方单位;
  QString 客户编号;
  QString 座落;
  qint64 ID = 0;       // 0 when no contract is found
};

// The windows that push differ in what stands for a missing contract or a
// NULL value:
//
//   variant  no contract:        no contract:  NULL office    NULL counterparty  NULL
//            office name, code,  座落          name / code    / customer number  座落
//            counterparty, cust.
//   A        "未知"              empty         "未知"         "未知"             "未知"
//   B        "未知"              "未知"        empty          empty              "未知"
//   C        "未知"              "未知"        "未知"         "未知"             "未知"
//   D        "未知"              empty         empty          "未知"             "未知"
//
// A: the charge-standard window; B: the close-out and meter-reading windows;
// C: the receivable adjustment and front-desk windows; D: the amount
// adjustment window.
enum class 合同信息变体 { A, B, C, D };

// The contract with that 合同编号 and its office; a contract whose office is
// not in 设置管理处 counts as not found.
推送合同信息 读取合同信息(const Database& db, const QString& 合同编号, 合同信息变体 变体 = 合同信息变体::A);

// The platform's project and building for a contract of an office.
struct 中台项目信息 {
  QString 项目名称 = 中台未知;
  QString 项目编号 = 中台未知;
  QString zt_lyid = 中台未知;  // the platform's building code
};

// The 澜栖中台接口字典 row of the office for one of the buildings the
// contract's units lie in (合同单元信息 → 室表 → 楼表); of several such rows
// the one of the lowest l_id. "未知" for all three without a row, and for
// each NULL value.
中台项目信息 读取项目编号(const Database& db, const QString& 管理处代号, qint64 合同ID);

// The customer's platform code (客户信息.companyCode); "未知" when there is no
// such customer or the code is NULL.
QString 读取客户中台编号(const Database& db, const QString& 客户编号);

// The name (XM) of the charge item with that code (SetupSFXM.DH); "未知"
// when there is no such item or the name is NULL.
QString 读取收费项目名称(const Database& db, const QString& 收费项目代号);
