// The clerk the window tests sign in as: 张明 (工号 1001) of 商管一部 (D01),
// in the given post, without special audit rights. Header only: the tests
// that use it link the session of common/.
#pragma once

#include <QString>

#include "common/session.h"
#include "toolkit/db/database.h"

inline void 登录测试用户(const QString& 岗位 = "部门经理") {
  清空会话();
  当前工号 = "1001";
  当前姓名 = "张明";
  当前部门编号 = "D01";
  当前部门名称 = "商管一部";
  当前岗位名称 = 岗位;
  专项审核权限 = false;
}

// Two commercial offices, 01 晴廊中心 and 02 晴廊广场, both managed by the test
// user's department D01.
inline void 添加测试管理处(Database& db) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '晴廊中心', 1), ('02', '晴廊广场', 1)");
  db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01'), ('D01', '02')");
}
