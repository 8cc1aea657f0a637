#include "common/authorised_offices.h"

#include <stdexcept>

#include "common/session.h"
#include "toolkit/db/database.h"

std::vector<授权管理处信息> 授权管理处列表;

int 授权管理处上界() { return int(授权管理处列表.size()) - 1; }

void 读取授权管理处(const QString& 工号) { 读取授权管理处(数据库连接, 工号); }

void 读取授权管理处(const Database& db, const QString& 工号) {
  // Within one code length the name decides; the code and the grant's key
  // only keep equal names in a stable order.
  Query q = db.query(
      QString("SELECT 授权部门.部门代号, 授权部门.部门名称, 设置管理处.GYD_DH, 设置管理处.GYD_Name, "
              "设置管理处.商用物业, 设置管理处.GYD_DZ, 设置管理处.GYD_TEL "
              "FROM 授权部门 INNER JOIN 设置管理处 ON 授权部门.部门代号 = 设置管理处.对应部门代号 "
              "WHERE 授权部门.工号 = ? AND 授权部门.应用名称 = ? AND 设置管理处.终止日期 IS NULL "
              "ORDER BY %1, 设置管理处.GYD_Name, 设置管理处.GYD_DH, 授权部门.ID")
          .arg(db.dialect().length("设置管理处.GYD_DH")),
      {工号, QString("dede")});
  // The list is replaced only once every row has been read, so a failure
  // part-way leaves the previous content whole.
  std::vector<授权管理处信息> list(1);
  while (q.next()) {
    if (int(list.size()) > k授权管理处上限)
      throw std::overflow_error("授权管理处超过 32767 个，无法全部列出");
    授权管理处信息 e;
    e.部门代号 = q.text("部门代号");
    e.部门名称 = q.text("部门名称");
    e.GYD_DH = q.text("GYD_DH");
    e.Gyd_name = q.text("GYD_Name");
    e.商用物业 = qint16(q.integer("商用物业"));
    e.GYD_DZ = q.text("GYD_DZ");
    e.GYD_TEL = q.text("GYD_TEL");
    list.push_back(std::move(e));
  }
  授权管理处列表 = std::move(list);
}

QString 管理处部门代号(const Database& db, const QString& 管理处代号) {
  return dbvalue::text(db.scalar("SELECT 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?", {管理处代号}));
}
