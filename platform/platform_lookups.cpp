#include "platform/platform_lookups.h"

#include "toolkit/db/database.h"

bool 读取中台推送开关(const Database& db, const QString& 管理处代号) {
  Query q = db.query("SELECT 中台数据推送 FROM 设置管理处 WHERE GYD_DH = ?", {管理处代号});
  if (!q.next()) return false;
  return !q.isNull("中台数据推送") && q.boolean("中台数据推送");
}

QString 读取管理处项目编号(const Database& db, const QString& 管理处代号) {
  Query q = db.query("SELECT 项目编号 FROM 澜栖中台接口字典 WHERE gyd_dh = ? ORDER BY l_id, ID",
                     {管理处代号});
  return q.next() ? q.text("项目编号") : QString();
}
