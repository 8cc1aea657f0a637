// The building scope of each employee (楼域范围设置) and the department and
// post structure through which a manager chooses the employee.
#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <vector>

#include "toolkit/db/database.h"

namespace property {

struct 部门行 {
  QString 编号;
  QString 名称;
  QString 上级;  // empty for a top-level department
};

// The current departments (终止日期 empty), ordered by the length of the
// code, then the code, each with the 上级部门编号 of its 上级部门new row with
// the latest 起始日期 (the later row when two share it); none gives an empty
// parent.
std::vector<部门行> 读取部门(const Database& db);

// The departments in tree order: each top-level department followed, depth
// first, by its sub-departments in the order read, with its depth (0 for a
// top-level one). A department whose parent is not a current department,
// or whose parent links run in a circle, is left out.
struct 部门树行 {
  部门行 部门;
  int 深度 = 0;
};
std::vector<部门树行> 部门树顺序(const std::vector<部门行>& 部门);

struct 岗位行信息 {
  QString 岗位代号;
  QString 岗位名称;
  QString 工号;
  QString 姓名;
  // 岗位名称 + " [" + 工号 + "] " + 姓名
  QString 显示() const;
};

// The current posts of a current department whose post category and
// department category exist, with the holder's name where there is one;
// ordered by 岗位代号.
std::vector<岗位行信息> 读取部门岗位(const Database& db, const QString& 部门编号);

struct 楼域范围行 {
  QString 区域代号;
  QString 区域名称;
  qint64 L_ID = 0;
  QString 楼域名称;
  QString 设置日期;  // "yyyy-MM-dd"
};

// The buildings (L_ID) of an employee's scope in the order the rows were
// stored; with 区域代号 only those of that office. A row without a building
// is left out.
std::vector<qint64> 员工楼域(const Database& db, const QString& 工号, const QString& 区域代号 = QString());

// An employee's stored rows, ordered by the length of 区域代号, 区域代号,
// then L_ID.
std::vector<楼域范围行> 读取员工楼域范围(const Database& db, const QString& 工号);

// A building ticked for the employee, with the office and address to store.
struct 楼域勾选 {
  qint64 L_ID = 0;
  QString 区域代号;
  QString 区域名称;
  QString 楼域名称;
};

struct 楼域范围保存结果 {
  int 删除 = 0;
  int 新增 = 0;
};

// Replaces the employee's scope as a whole, in one transaction: every row
// of the employee goes (those of offices the tree did not show too), then
// each ticked building gets a row dated today. Nothing ticked leaves the
// employee without a scope. A row another workstation stored meanwhile makes
// the unique index refuse the insert, and the save runs again (with a short
// back-off); a DbError that is still retryable after the last attempt means
// the save could not settle.
楼域范围保存结果 保存员工楼域范围(const Database& db, const QString& 工号, const QString& 姓名,
                                  const std::vector<楼域勾选>& 勾选, const QDate& 今天);

}  // namespace property
