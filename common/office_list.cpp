#include "common/office_list.h"

std::vector<管理处信息> 读取部门管理处(const Database& db, const QString& 部门编号, bool 专项审核权限) {
  const Dialect& d = db.dialect();
  const QString order = QString(" ORDER BY %1, 设置管理处.GYD_DH").arg(d.length("设置管理处.GYD_DH"));
  Query q = 专项审核权限
                ? db.query("SELECT 设置管理处.GYD_DH, 设置管理处.GYD_Name FROM 设置管理处 "
                           "WHERE 设置管理处.商用物业 = 1" + order)
                : db.query("SELECT 设置管理处.GYD_DH, 设置管理处.GYD_Name FROM 设置管理处 "
                           "INNER JOIN 职能部门对应管理项目设置 ON 设置管理处.GYD_DH = 职能部门对应管理项目设置.管理处代号 "
                           "WHERE 职能部门对应管理项目设置.职能部门编号 = ? AND 职能部门对应管理项目设置.终止日期 IS NULL "
                           "AND 设置管理处.商用物业 = 1" + order,
                           {部门编号});
  std::vector<管理处信息> out;
  while (q.next()) out.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return out;
}
