#include "common/office_list.h"

#include <QSet>
#include <utility>

#include "common/authorised_offices.h"
#include "toolkit/db/database.h"

std::vector<管理处信息> 读取部门管理处(const Database& db, const QString& 部门编号, bool 专项审核权限) {
  const QString order = " ORDER BY " + db.dialect().length("s.GYD_DH") + ", s.GYD_DH";
  Query q = 专项审核权限
                ? db.query("SELECT s.GYD_DH, s.GYD_Name FROM 设置管理处 s WHERE s.商用物业 = 1" + order)
                : db.query("SELECT s.GYD_DH, s.GYD_Name FROM 设置管理处 s INNER JOIN 职能部门对应管理项目设置 f "
                           "ON f.管理处代号 = s.GYD_DH WHERE f.职能部门编号 = ? AND f.终止日期 IS NULL "
                           "AND s.商用物业 = 1" + order,
                           {部门编号});
  // Every open assignment row gives its entry: an office the department holds
  // by two open rows is listed twice.
  std::vector<管理处信息> offices;
  while (q.next()) offices.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return offices;
}

std::vector<管理处信息> 读取所属管理处(const Database& db, const QString& 部门编号, bool 专项审核权限) {
  const QString order = " ORDER BY " + db.dialect().length("GYD_DH") + ", GYD_DH";
  Query q = 专项审核权限 ? db.query("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 1" + order)
                         : db.query("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 1 AND 对应部门代号 = ?" + order,
                                    {部门编号});
  std::vector<管理处信息> offices;
  while (q.next()) offices.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return offices;
}

std::vector<管理处信息> 读取用户管理处(const Database& db, const QString& 部门编号, const QString& 工号,
                                  bool 专项审核权限) {
  std::vector<管理处信息> offices = 读取部门管理处(db, 部门编号, 专项审核权限);
  if (专项审核权限) return offices;
  for (管理处信息& o : 读取授权商用管理处(db, 工号)) offices.push_back(std::move(o));
  return offices;
}

std::vector<管理处信息> 读取授权商用管理处(const Database& db, const QString& 工号) {
  std::vector<管理处信息> offices;
  读取授权管理处(db, 工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) offices.push_back({o.GYD_DH, o.Gyd_name});
  }
  return offices;
}

QStringList 去重管理处代号(const QStringList& 代号) {
  QStringList out;
  QSet<QString> seen;
  for (const QString& c : 代号)
    if (!seen.contains(c)) {
      seen.insert(c);
      out << c;
    }
  return out;
}
