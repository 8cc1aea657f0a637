#include "common/office_list.h"

namespace common {

std::vector<管理处项> 部门商用管理处(const Database& db, const QString& 部门编号, bool 专项审核) {
  const Dialect& d = db.dialect();
  const QString order = QString(" ORDER BY %1, 设置管理处.GYD_DH").arg(d.length("设置管理处.GYD_DH"));
  Query q = 专项审核
                ? db.query("SELECT 设置管理处.GYD_DH, 设置管理处.GYD_Name FROM 设置管理处 "
                           "WHERE 设置管理处.商用物业 = 1" + order)
                : db.query("SELECT 设置管理处.GYD_DH, 设置管理处.GYD_Name FROM 设置管理处 "
                           "INNER JOIN 职能部门对应管理项目设置 ON 设置管理处.GYD_DH = 职能部门对应管理项目设置.管理处代号 "
                           "WHERE 职能部门对应管理项目设置.职能部门编号 = ? AND 职能部门对应管理项目设置.终止日期 IS NULL "
                           "AND 设置管理处.商用物业 = 1" + order,
                           {部门编号});
  std::vector<管理处项> out;
  while (q.next()) out.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return out;
}

std::vector<授权管理处信息> 读取授权管理处(const Database& db, const QString& 工号) {
  std::vector<授权管理处信息> out;
  if (!db.qt().tables().contains("授权部门")) return out;
  const Dialect& d = db.dialect();
  Query q = db.query(
      "SELECT 设置管理处.GYD_DH, 设置管理处.GYD_Name, 设置管理处.商用物业, 设置管理处.GYD_DZ, 设置管理处.GYD_TEL, "
      "授权部门.部门代号 FROM 授权部门 INNER JOIN 设置管理处 ON 授权部门.部门代号 = 设置管理处.对应部门代号 "
      "WHERE 授权部门.工号 = ? AND 授权部门.应用名称 = 'dede' AND 设置管理处.终止日期 IS NULL "
      "ORDER BY " + d.length("设置管理处.GYD_DH") + ", 设置管理处.GYD_Name",
      {工号});
  while (q.next()) {
    授权管理处信息 o;
    o.GYD_DH = q.text("GYD_DH");
    o.Gyd_name = q.text("GYD_Name");
    o.商用物业 = int(q.integer("商用物业"));
    o.GYD_DZ = q.text("GYD_DZ");
    o.GYD_TEL = q.text("GYD_TEL");
    o.部门代号 = q.text("部门代号");
    out.push_back(o);
  }
  return out;
}

}  // namespace common
