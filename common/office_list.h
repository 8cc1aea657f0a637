// The commercial management offices a department works for: the offices
// assigned to it in 职能部门对应管理项目设置 (assignment not ended), or every
// commercial office when the post holds the special-audit right. Ordered by
// the length of the office code, then the code.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;

struct 管理处信息 {
  QString GYD_DH;
  QString Gyd_name;
  // "GYD_DH Gyd_name", the text of an office list's item.
  QString 列表文本() const { return GYD_DH + " " + Gyd_name; }
};

std::vector<管理处信息> 读取部门管理处(const Database& db, const QString& 部门编号, bool 专项审核权限);

// The commercial offices that belong to a department (设置管理处.对应部门代号),
// or every commercial office with the special-audit right; same order.
std::vector<管理处信息> 读取所属管理处(const Database& db, const QString& 部门编号, bool 专项审核权限);

// The office list most windows show: the department's offices as above and,
// without the special-audit right, then the commercial offices granted to the
// employee (读取授权管理处 refills 授权管理处列表 with them), in that list's order.
// The granted offices are not compared with the department's: an office that
// is both is listed twice, the department's entry first.
// The commercial offices granted to the employee (读取授权管理处 refills
// 授权管理处列表 with them), in that list's order.
std::vector<管理处信息> 读取授权商用管理处(const Database& db, const QString& 工号);

std::vector<管理处信息> 读取用户管理处(const Database& db, const QString& 部门编号, const QString& 工号,
                                  bool 专项审核权限);

// The office codes chosen in a list that may hold an office twice, each
// once, where it first comes: what a report or a per-office loop runs over.
QStringList 去重管理处代号(const QStringList& 代号);
