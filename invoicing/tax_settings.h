// The invoicing settings kept outside the invoice window: the server and
// taxpayer row, the tax keys per department and machine, and the tax key per
// office. The windows collect their boxes and call these; every statement
// binds its values, and a password reaches the database only protected.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

namespace invoicing {

// ---- server and taxpayer ------------------------------------------------

// 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话,
// 纳税人银行账号, in the order of the window's boxes.
using 开票服务器值 = std::array<QString, 6>;
extern const std::array<QString, 6> k开票服务器列;

// The rows in the order the database keeps them (by ID). A Null column ends
// a row's values there: `完整` says how many columns of the row were read
// before the first Null (6 when none is Null).
struct 开票服务器行 {
  开票服务器值 值;
  int 完整 = 6;
};
std::vector<开票服务器行> 读取开票服务器设置各行(const Database& db);

// The first blank value (index), or -1 when all six hold something.
int 首个空白(const 开票服务器值& v);
// Writes the six trimmed values into the first row (smallest ID), adding the
// row while the table is empty; one transaction.
void 保存开票服务器设置(const Database& db, const 开票服务器值& v);

// ---- tax keys per department ---------------------------------------------

struct 开票部门 {
  QString 编号;
  QString 名称;  // CR LF pairs removed
  QString 上级;  // empty for a top-level department
  int 深度 = 0;
};
// The current departments whose parent link (if any) is current, in tree
// order: each top-level department, then depth first its sub-departments,
// each level ordered by code length and code. A department whose parent is
// not among them, or whose links run in a circle, is left out.
std::vector<开票部门> 读取开票部门树(const Database& db);

struct 部门钥匙 {
  qint64 ID = 0;
  QString 税控钥匙标识;
  QString 税控钥匙密码;  // as stored (protected, or plain from older data)
  QString 开票机器硬盘ID;
  QString 开票机器地点;
  QString 删除日期;      // stored text; empty while current
};
// The department's keys in ID order, the deleted ones only when asked.
std::vector<部门钥匙> 列出部门钥匙(const Database& db, const QString& 部门代号, bool 含已删除);
// The list entry of a key: its identifier, and for a deleted key
// "【已删除" + date and time + "】".
QString 钥匙列表文本(const 部门钥匙& k);
// The identifier of a list entry (the text before the first "【").
QString 列表文本标识(const QString& entry);
// The first row of the department with this identifier, current or deleted.
std::optional<部门钥匙> 读取部门钥匙(const Database& db, const QString& 部门代号, const QString& 标识);

// What the key boxes hold (untrimmed; the save trims them).
struct 钥匙输入 {
  QString 标识, 密码, 硬盘ID, 地点;
};

enum class 钥匙保存结果 { 已保存, 标识为空, 密码为空, 无法加密, 无此钥匙 };
// Adds a key row (adding mode) or updates the first row of the department
// whose identifier equals the half-width form of the box. The password is
// protected before it is written; the row becomes current and its dates and
// user are set. Outside the adding mode a missing row changes nothing
// (无此钥匙).
钥匙保存结果 保存部门钥匙(const Database& db, bool 新增, const QString& 部门代号, const QString& 部门名称,
                        const 钥匙输入& in, const QString& 工号);
// Stamps every row of the department with that identifier as deleted.
int 删除部门钥匙(const Database& db, const QString& 部门代号, const QString& 标识, const QString& 工号);

// Full-width ASCII forms (and the ideographic blank) turned half-width.
QString 半角(const QString& s);

// ---- tax key per office --------------------------------------------------

struct 管理处条目 {
  QString GYD_DH, GYD_Name;
};
// Current commercial offices by code length, then code.
std::vector<管理处条目> 读取开票管理处(const Database& db);

struct 管理处钥匙 {
  QString 税控钥匙标识;
  QString 税控钥匙密码;  // as stored
  bool 已删除 = false;
};
std::optional<管理处钥匙> 读取管理处钥匙行(const Database& db, const QString& 管理处代号);
// Saves the office's key (adds its row when it has none); the row becomes
// current. A second workstation adding the same office at once updates the
// row the first one added.
钥匙保存结果 保存管理处钥匙(const Database& db, const QString& 管理处代号, const QString& 管理处名称,
                          const QString& 标识, const QString& 密码, const QString& 工号);
// Empties the key of every row of the office and stamps the deletion.
int 删除管理处钥匙(const Database& db, const QString& 管理处代号, const QString& 工号);

}  // namespace invoicing
