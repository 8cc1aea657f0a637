/*
 * Reads departments, posts, staff and grants, and writes or withdraws grants in one transaction
 * per batch. Codes and names are bound as parameters; only generated placeholders and the
 * dialect's length expression are formatted into the SQL. Sorting by length before the code itself
 * puts "9" ahead of "10", which plain text order would not.
 */
#include "common/department_grants.h"

#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

// "02 dede" gives "02" and "dede"; a text without a blank becomes the 编号 whole and leaves 名称
// empty.
授权应用场景 授权应用场景::fromText(const QString& text) {
  const int blank = text.indexOf(' ');
  if (blank < 0) return {text, QString()};
  return {text.left(blank), text.mid(blank + 1)};
}

const std::vector<授权应用场景>& 授权应用场景列表() {
  static const std::vector<授权应用场景> list = {{"01", "人事管理"}, {"02", "dede"}};
  return list;
}

namespace {
// Three give "?, ?, ?". Zero gives an empty text, which would make an invalid NOT IN (), so the
// caller adds the clause only for a non-empty list.
QString placeholders(int n) {
  QStringList p;
  for (int i = 0; i < n; ++i) p << "?";
  return p.join(", ");
}
}  // namespace

std::vector<部门信息> 读取部门数组(const Database& db, const QStringList& excluded) {
  QVariantList params;
  QString extra;
  if (!excluded.isEmpty()) {
    extra = QString(" AND 职能部门new.职能部门编号 NOT IN (%1)").arg(placeholders(int(excluded.size())));
    for (const QString& c : excluded) params << c;
  }
  const QString len = db.dialect().length("职能部门new.职能部门编号");
  // The parent row's end date is tested in WHERE, after the left join. A department with no parent
  // row passes with NULLs and counts as top-level, while one whose parent rows have all ended
  // drops out; with the test in the ON clause it would come back as top-level. A department with
  // two open parent rows appears twice.
  Query q = db.query(
      QString("SELECT 职能部门new.职能部门编号, 职能部门new.职能部门名称, 上级部门new.上级部门编号 "
              "FROM 职能部门new LEFT JOIN 上级部门new ON 职能部门new.职能部门编号 = 上级部门new.职能部门编号 "
              "WHERE 职能部门new.终止日期 IS NULL AND 上级部门new.终止日期 IS NULL%1 "
              "ORDER BY %2, 职能部门new.职能部门编号, 上级部门new.ID")
          .arg(extra, len),
      params);
  std::vector<部门信息> out;
  while (q.next())
    out.push_back({q.text("职能部门编号"), q.text("职能部门名称").remove("\r\n"), q.text("上级部门编号")});
  return out;
}

std::vector<员工查找结果> 查找员工(const Database& db, const QString& text) {
  // The one text is bound twice, for the name and for the user code, so people sharing a name all
  // come back. The post is found through the employee's own 岗位编号, whereas 读取部门员工 goes through the
  // 工号 stored with the post.
  Query q = db.query(
      QString("SELECT 员工档案.工号, 员工档案.姓名, 员工档案.岗位编号, 职能部门new.职能部门名称, "
              "岗位信息new.岗位名称, 职能部门new.职能部门编号 "
              "FROM 员工档案 INNER JOIN 岗位信息new ON 员工档案.岗位编号 = 岗位信息new.岗位代号 "
              "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
              "WHERE (员工档案.姓名 = ? OR 员工档案.工号 = ?) AND 员工档案.离职日期 IS NULL "
              "AND 员工档案.岗位编号 IS NOT NULL "
              "ORDER BY %1, 员工档案.工号")
          .arg(db.dialect().length("员工档案.工号")),
      {text, text});
  std::vector<员工查找结果> out;
  while (q.next())
    out.push_back({q.text("工号"), q.text("姓名"), q.text("职能部门名称"), q.text("职能部门编号")});
  return out;
}

std::vector<部门员工信息> 读取部门员工(const Database& db, const QString& department) {
  Query q = db.query(
      QString("SELECT 员工档案.工号, 员工档案.姓名, 岗位信息new.职能部门代号, 岗位信息new.岗位代号, "
              "岗位信息new.岗位名称, 职能部门new.职能部门名称 "
              "FROM 员工档案 INNER JOIN 岗位信息new ON 员工档案.工号 = 岗位信息new.工号 "
              "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
              "WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.终止日期 IS NULL "
              "AND 员工档案.离职日期 IS NULL AND 员工档案.岗位编号 IS NOT NULL "
              "ORDER BY %1, 员工档案.工号, 岗位信息new.岗位代号")
          .arg(db.dialect().length("员工档案.工号")),
      {department});
  std::vector<部门员工信息> out;
  while (q.next()) out.push_back({q.text("工号"), q.text("姓名"), q.text("岗位名称")});
  return out;
}

std::vector<部门代号名称> 读取员工岗位部门(const Database& db, const QString& userCode) {
  // The joins are inner, so a post whose category, department or department category has no match
  // is left out. Two posts in one department give that department twice.
  Query q = db.query(
      "SELECT 员工档案.姓名, 职能部门类别.部门类别代号, 职能部门类别.部门类别名称, 岗位类别.岗位类别编号, "
      "岗位类别.岗位类别名称, 职能部门new.职能部门编号, 职能部门new.职能部门名称, 岗位信息new.岗位代号, "
      "岗位信息new.岗位名称, 岗位员工new.主要岗位 "
      "FROM 岗位员工new INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
      "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
      "INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号 "
      "INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号 "
      "INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号 "
      "WHERE 岗位员工new.员工代号 = ? AND 员工档案.离职日期 IS NULL AND 岗位员工new.离岗日期 IS NULL "
      "ORDER BY 岗位员工new.ID",
      {userCode});
  std::vector<部门代号名称> out;
  while (q.next()) out.push_back({q.text("职能部门编号"), q.text("职能部门名称")});
  return out;
}

std::vector<部门代号名称> 读取已授权部门(const Database& db, const QString& userCode, const QString& scenarioCode) {
  Query q = db.query(QString("SELECT 部门代号, 部门名称 FROM 授权部门 WHERE 工号 = ? AND 应用编号 = ? "
                             "ORDER BY %1, 部门代号, ID")
                         .arg(db.dialect().length("部门代号")),
                     {userCode, scenarioCode});
  std::vector<部门代号名称> out;
  while (q.next()) out.push_back({q.text("部门代号"), q.text("部门名称")});
  return out;
}

int 写入授权部门(const Database& db, const QString& userCode, const std::vector<部门代号名称>& departments,
                 const 授权应用场景& scenario, const QString& operatorCode, const QDateTime& when) {
  // Another workstation may grant the same department at the same moment;
  // the unique index on (工号, 部门代号) refuses the second row and the whole
  // batch runs again after a short random wait, now finding that grant and
  // skipping it. Inside a caller's transaction the batch runs once: a failed
  // statement has spoilt that transaction, so the caller decides.
  auto grant = [&] {
    Transaction tx(db);
    int written = 0;
    for (const 部门代号名称& d : departments) {
      // The test ignores the scenario, so a grant under the other one also counts as held. It sees
      // rows inserted earlier in this transaction too: a department listed twice is written once
      // and counted once.
      if (db.exists("SELECT ID FROM 授权部门 WHERE 部门代号 = ? AND 工号 = ?", {d.代号, userCode})) continue;
      db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, CzyDH, Updatedate, 应用编号, 应用名称) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)",
              {userCode, d.代号, d.名称, operatorCode, when, scenario.编号, scenario.名称});
      ++written;
    }
    tx.commit();
    return written;
  };
  if (db.inTransaction()) return grant();
  return withSerialRetry(grant, 12);
}

int 移除授权部门(const Database& db, const QString& userCode, const QStringList& departmentCodes,
                 const QString& scenarioCode) {
  Transaction tx(db);
  // Adds up the rows really deleted: a code without a matching grant adds 0 and is no error, and
  // an empty list returns 0.
  int removed = 0;
  for (const QString& code : departmentCodes)
    removed += db.exec("DELETE FROM 授权部门 WHERE 部门代号 = ? AND 工号 = ? AND 应用编号 = ?",
                       {code, userCode, scenarioCode});
  tx.commit();
  return removed;
}
