// The clerk the window tests sign in as: 张明 (工号 1001) of 商管一部 (D01),
// in the given post, without special audit rights. Header only: the tests
// that use it link the session of common/.
#pragma once

#include <QString>

#include "common/session.h"

inline void 登录测试用户(const QString& 岗位 = "部门经理") {
  清空会话();
  当前工号 = "1001";
  当前姓名 = "张明";
  当前部门编号 = "D01";
  当前部门名称 = "商管一部";
  当前岗位名称 = 岗位;
  专项审核权限 = false;
}
