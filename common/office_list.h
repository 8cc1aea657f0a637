// The management offices a user's lists offer: the commercial offices of the
// user's department (or every commercial office with the special-audit
// right), and the offices granted to the user.
#pragma once

#include <QString>
#include <vector>

#include "toolkit/db/database.h"

namespace common {

struct 管理处项 {
  QString GYD_DH;
  QString Gyd_name;
  // "GYD_DH Gyd_name", the text of the office lists.
  QString 列表文本() const { return GYD_DH + " " + Gyd_name; }
};

// Commercial offices (商用物业 = 1): every one when 专项审核 is set, else those
// mapped to the department through 职能部门对应管理项目设置 (mapping not
// ended). Ordered by the length of GYD_DH, then GYD_DH.
std::vector<管理处项> 部门商用管理处(const Database& db, const QString& 部门编号, bool 专项审核);

// 授权管理处信息 of one granted office.
struct 授权管理处信息 {
  QString GYD_DH, Gyd_name, 部门代号, 部门名称, GYD_DZ, GYD_TEL;
  int 商用物业 = 0;
};

// 读取授权管理处: the offices granted to the user (授权部门 rows of 应用名称
// "dede" joined with the offices of that department that have not ended),
// ordered by the length of GYD_DH, then GYD_Name. Empty when the database has
// no 授权部门 table yet.
std::vector<授权管理处信息> 读取授权管理处(const Database& db, const QString& 工号);

}  // namespace common
