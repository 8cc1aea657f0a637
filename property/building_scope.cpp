#include "property/building_scope.h"

#include <QHash>

#include "property/building_register.h"
#include "property/property_common.h"
#include "toolkit/db/serial.h"

namespace property {

std::vector<部门行> 读取部门(const Database& db) {
  const Dialect& d = db.dialect();
  QHash<QString, QString> parent;
  // Rows without a start date first, then by start date and ID: the last row
  // read for a department is its latest.
  Query p = db.query(
      "SELECT 职能部门编号, 上级部门编号 FROM 上级部门new "
      "ORDER BY CASE WHEN 起始日期 IS NULL THEN 0 ELSE 1 END, 起始日期, ID");
  while (p.next()) parent.insert(p.text("职能部门编号"), p.text("上级部门编号"));
  std::vector<部门行> out;
  Query q = db.query(QString("SELECT 职能部门编号, 职能部门名称 FROM 职能部门new WHERE 终止日期 IS NULL "
                             "ORDER BY %1, 职能部门编号")
                         .arg(d.length("职能部门编号")));
  while (q.next()) out.push_back({q.text("职能部门编号"), q.text("职能部门名称"), parent.value(q.text("职能部门编号"))});
  return out;
}

// 添加下级部门: the departments under `code`, each followed depth first by
// its own.
static void 添加下级部门(const std::vector<部门行>& all, const QString& code, int depth, QSet<QString>& seen,
                         std::vector<部门树行>& out) {
  for (const 部门行& r : all) {
    if (r.上级 != code || r.编号.isEmpty() || seen.contains(r.编号)) continue;
    seen.insert(r.编号);
    out.push_back({r, depth});
    添加下级部门(all, r.编号, depth + 1, seen, out);
  }
}

std::vector<部门树行> 部门树顺序(const std::vector<部门行>& all) {
  std::vector<部门树行> out;
  QSet<QString> seen;
  添加下级部门(all, QString(), 0, seen, out);
  return out;
}

QString 岗位行信息::显示() const { return 岗位名称 + " [" + 工号 + "] " + 姓名; }

std::vector<岗位行信息> 读取部门岗位(const Database& db, const QString& dept) {
  Query q = db.query(
      "SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, 岗位信息new.工号, 员工档案.姓名 "
      "FROM 岗位信息new "
      "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
      "INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号 "
      "INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号 "
      "LEFT JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
      "WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.终止日期 IS NULL AND 职能部门new.终止日期 IS NULL "
      "ORDER BY 岗位信息new.岗位代号",
      {dept});
  std::vector<岗位行信息> out;
  while (q.next()) out.push_back({q.text("岗位代号"), q.text("岗位名称"), q.text("工号"), q.text("姓名")});
  return out;
}

std::vector<qint64> 员工楼域(const Database& db, const QString& code, const QString& area) {
  QString sql = "SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ?";
  QVariantList params{code};
  if (!area.isEmpty()) {
    sql += " AND 区域代号 = ?";
    params << area;
  }
  Query q = db.query(sql + " ORDER BY ID", params);
  std::vector<qint64> out;
  while (q.next())
    if (!q.isNull("L_ID")) out.push_back(q.integer("L_ID"));
  return out;
}

std::vector<楼域范围行> 读取员工楼域范围(const Database& db, const QString& code) {
  Query q = db.query(QString("SELECT 区域代号, 区域名称, L_ID, 楼域名称, 设置日期 FROM 楼域范围设置 WHERE 工号 = ? "
                             "ORDER BY %1, COALESCE(区域代号, ''), L_ID, ID")
                         .arg(db.dialect().length("COALESCE(区域代号, '')")),
                     {code});
  std::vector<楼域范围行> out;
  while (q.next())
    out.push_back({q.text("区域代号"), q.text("区域名称"), q.integer("L_ID"), q.text("楼域名称"),
                   日期文本(q.date("设置日期"))});
  return out;
}

楼域范围保存结果 保存员工楼域范围(const Database& db, const QString& code, const QString& name,
                                  const std::vector<楼域勾选>& ticks, const QDate& today) {
  // Another workstation saving the same employee at the same time may insert
  // a row this save inserts too; the unique index on (工号, L_ID) refuses the
  // second one and the whole save runs again, replacing what the other
  // stored.
  // Without an employee the code and name are the empty text, not NULL: the
  // save replaces the rows whose 工号 is empty.
  const QString key = 非空文本(code);
  const QString who = 非空文本(name);
  return withSerialRetry([&] {
    楼域范围保存结果 result;
    Transaction tx(db);
    result.删除 = db.exec("DELETE FROM 楼域范围设置 WHERE 工号 = ?", {key});
    const QString day = dbvalue::stored(today);
    for (const 楼域勾选& t : ticks) {
      db.exec(
          "INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)",
          {key, who, t.区域代号, t.区域名称, t.L_ID, t.楼域名称, day});
      ++result.新增;
    }
    tx.commit();
    return result;
  });
}

}  // namespace property
