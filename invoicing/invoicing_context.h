// What the tax-control invoice window reads before it talks to the client:
// the server and taxpayer row, the department's tax key for the invoice's
// office, the names a workstation prefers (开票人配置.ini) and the default
// printer's name.
#pragma once

#include <QString>
#include <optional>

class Database;

namespace invoicing {

struct 开票服务器信息 {
  bool 有 = false;  // the table holds a row
  QString 服务器地址, 服务器端口, 纳税人识别号, 纳税人名称, 地址电话, 银行账号;
};
// The first row of 开票服务器及纳税人设置 (the lowest ID).
开票服务器信息 读取开票服务器设置(const Database& db);

struct 部门税控钥匙 {
  bool 有 = false;
  QString 钥匙标识, 钥匙密码;  // the password's clear value
  QString 营业地址及电话, 开户银行及账号;  // "" when Null
  QString 部门名称, 开票机器地点, 打印机名称, 打印上边距, 打印左边距;
};
// The department's key row for an office. A deleted row is found too (a
// current one is preferred).
部门税控钥匙 读取开票部门税控钥匙(const Database& db, const QString& 部门代号, const QString& 管理处代号);

// The department's current key row (删除日期 Null) for an office that is
// bound to the machine with disk identifier `硬盘ID` (开票机器硬盘ID); the
// first row found, nullopt when there is none.
std::optional<部门税控钥匙> 读取本机部门税控钥匙(const Database& db, const QString& 部门代号, const QString& 硬盘ID,
                                            const QString& 管理处代号);

struct 打印页边距 {
  int 上 = 0, 左 = 0;
};
// The margins of the department's current key row for the office, as signed
// 16-bit whole numbers (0 when Null or not a number; a fraction is rounded).
打印页边距 读取打印页边距(const Database& db, const QString& 部门代号, const QString& 管理处代号);

struct 开票人名称 {
  QString 收款人, 复核人, 开票人;
};
// The names of section "开票人" of the file (读取配置项 of 收款人, 复核人 and
// 开票人, in that order); empty names when it is missing.
开票人名称 读取开票人配置(const QString& 文件);
// The value of a key of a profile file; empty for a missing key or file.
QString 读取配置项(const QString& 文件, const QString& 节, const QString& 键);
// 开票人配置.ini in the data folder.
QString 开票人配置文件();

// The default printer's name ("" when there is none).
QString 默认打印机名称();

}  // namespace invoicing
