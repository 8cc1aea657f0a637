#include "common/office_list.h"

#include "toolkit/db/database.h"

std::vector<管理处信息> 读取部门管理处(const Database& db, const QString& 部门编号, bool 专项审核权限) {
  const QString order = " ORDER BY " + db.dialect().length("s.GYD_DH") + ", s.GYD_DH";
  Query q = 专项审核权限
                ? db.query("SELECT s.GYD_DH, s.GYD_Name FROM 设置管理处 s WHERE s.商用物业 = 1" + order)
                : db.query("SELECT s.GYD_DH, s.GYD_Name FROM 设置管理处 s INNER JOIN 职能部门对应管理项目设置 f "
                           "ON f.管理处代号 = s.GYD_DH WHERE f.职能部门编号 = ? AND f.终止日期 IS NULL "
                           "AND s.商用物业 = 1" + order,
                           {部门编号});
  std::vector<管理处信息> offices;
  while (q.next()) offices.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return offices;
}
