// Reading and writing the departments granted to an employee (授权部门), and
// the organisation reads of the window that maintains them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>
#include "toolkit/clock/clock.h"

class Database;

// An application scenario of the grants: "01 人事管理" or "02 dede".
struct 授权应用场景 {
  QString 编号;  // 应用编号
  QString 名称;  // 应用名称
  // Splits the text of a scenario entry at its first blank.
  static 授权应用场景 fromText(const QString& text);
  QString text() const { return 编号 + " " + 名称; }
};
// The two scenarios, in the order the window offers them.
const std::vector<授权应用场景>& 授权应用场景列表();

// A current department with its current parent ("" for a top-level one).
struct 部门信息 {
  QString 职能部门编号;
  QString 职能部门名称;  // without carriage-return/line-feed pairs
  QString 上级部门编号;
};
// The current departments with their open parent row, ordered by the length
// of the code, then the code. Departments whose parent rows have all ended
// are left out; `excluded` codes are left out too.
std::vector<部门信息> 读取部门数组(const Database& db, const QStringList& excluded = {});

// A department code and name (a grant, or the department of a post).
struct 部门代号名称 {
  QString 代号;
  QString 名称;
  QString text() const { return 代号 + " " + 名称; }
};

// An employee found by the quick search.
struct 员工查找结果 {
  QString 工号, 姓名, 职能部门名称, 职能部门编号;
};
// Employed staff with an own post whose name or user code equals the text
// exactly, ordered by the length of the user code, then the user code.
std::vector<员工查找结果> 查找员工(const Database& db, const QString& text);

// A member of a department: one row per current post held in it.
struct 部门员工信息 {
  QString 工号, 姓名, 岗位名称;
};
std::vector<部门员工信息> 读取部门员工(const Database& db, const QString& department);

// The departments of the employee's current posts, one per post.
std::vector<部门代号名称> 读取员工岗位部门(const Database& db, const QString& userCode);

// The employee's grants of one scenario, ordered by the length of the
// department code, then the code.
std::vector<部门代号名称> 读取已授权部门(const Database& db, const QString& userCode, const QString& scenarioCode);

// Grants the departments to the employee under the scenario, skipping every
// department he already holds under any scenario. All rows land together or
// none does; when another workstation grants one of them at the same moment
// the batch runs again after a short wait (a DbError when it cannot settle).
// Returns the number of rows written.
int 写入授权部门(const Database& db, const QString& userCode, const std::vector<部门代号名称>& departments,
                 const 授权应用场景& scenario, const QString& operatorCode,
                 const QDateTime& when = Clock::now());

// Withdraws the employee's grants of the departments under the scenario
// (rows of the other scenario stay). All together or none. Returns the number
// of rows deleted.
int 移除授权部门(const Database& db, const QString& userCode, const QStringList& departmentCodes,
                 const QString& scenarioCode);
