// The management offices a department works for.
#pragma once

#include <QString>
#include <vector>

#include "toolkit/db/database.h"

struct 管理处信息 {
  QString GYD_DH;
  QString Gyd_name;
};

// The commercial offices (商用物业 = 1) of a department through
// 职能部门对应管理项目设置 (mappings without 终止日期), or every commercial office
// when the user holds the special-audit right; ordered by the length of
// GYD_DH, then GYD_DH.
std::vector<管理处信息> 读取部门管理处(const Database& db, const QString& 部门编号, bool 专项审核权限);
