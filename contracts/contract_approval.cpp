#include "contracts/contract_approval.h"

#include "contracts/contract_entry.h"
#include "contracts/contract_register.h"
#include "toolkit/db/database.h"

namespace contracts {

namespace {

// A contract still being prepared: not submitted, terminated or voided.
const QString k未提交条件 = QStringLiteral("提交日期 IS NULL AND 合同中止日期 IS NULL AND 作废日期 IS NULL");

struct 路径环节 {
  QString 部门编号, 岗位编号;
  bool 决策权 = false;
  QVariant 环节序号, 单级流转;
};

// The steps of the lease contract type's path, in step order.
std::vector<路径环节> readPath(const Database& db, const QString& 类型编号) {
  std::vector<路径环节> out;
  Query q = db.query(
      "SELECT 部门编号, 岗位编号, 决策权, 环节序号, 单级流转 FROM 合同类型流转路径设置 WHERE 合同类型编号 = ? "
      "ORDER BY 环节序号",
      {类型编号});
  while (q.next())
    out.push_back({q.text("部门编号"), q.text("岗位编号"), q.boolean("决策权"), q.value("环节序号"),
                   q.value("单级流转")});
  return out;
}

}  // namespace

提交结果 提交合同(const Database& db, const QString& 合同编号, const QDate& 今天) {
  提交结果 out;
  Transaction tx(db);
  Query type = db.query("SELECT 合同类型编号, 单级流转 FROM 合同类型 WHERE 合同类型 = ? ORDER BY ID", {k租赁合同});
  if (!type.next()) {
    out.状态 = 提交状态::无流转路径;
    return out;
  }
  const QString code = type.text("合同类型编号");
  const bool 单级 = type.boolean("单级流转");
  const std::vector<路径环节> path = readPath(db, code);
  std::vector<const 路径环节*> first;
  for (const 路径环节& s : path) {
    if (单级) {
      first.push_back(&s);
    } else if (!s.环节序号.isNull() && dbvalue::integer(s.环节序号) == 1) {
      first.push_back(&s);  // a sequential flow opens its step 1 alone
      break;
    }
  }
  if (first.empty()) {
    out.状态 = 提交状态::无流转路径;
    return out;
  }
  // The contract row first: it lands only while the contract is still
  // unsubmitted, and holds the row for the rest of the transaction.
  if (db.exec("UPDATE 合同信息 SET 提交日期 = ?, 合同状态 = ? WHERE 合同编号 = ? AND " + k未提交条件,
              {今天, 合同状态::审批中, 合同编号}) != 1) {
    out.状态 = 提交状态::合同状态已变;
    return out;
  }
  for (const 路径环节* s : first)
    db.exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES (?, ?, ?, ?, ?)",
            {合同编号, 单级 ? 0 : 1, s->部门编号, s->岗位编号, s->决策权 ? 1 : 0});
  for (const 路径环节& s : path)
    db.exec("INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {合同编号, s.部门编号, s.岗位编号, s.决策权 ? 1 : 0, s.环节序号,
             s.单级流转.isNull() ? s.单级流转 : QVariant(dbvalue::boolean(s.单级流转) ? 1 : 0)});
  tx.commit();
  out.开启环节数 = int(first.size());
  out.路径环节数 = int(path.size());
  return out;
}

提交结果 默认审批通过(const Database& db, const QString& 合同编号, const QDate& 今天) {
  提交结果 out;
  Transaction tx(db);
  if (db.exec("UPDATE 合同信息 SET 提交日期 = ?, 合同状态 = ?, 流转结束日期 = ?, 流转通过 = 1 WHERE 合同编号 = ? AND " +
                  k未提交条件,
              {今天, 合同状态::审批通过, 今天, 合同编号}) != 1) {
    out.状态 = 提交状态::合同状态已变;
    return out;
  }
  tx.commit();
  out.状态 = 提交状态::已通过;
  return out;
}

QString 提交拒绝信息() { return "该合同已提交、中止、作废或已被删除，不能提交！"; }

std::vector<流转记录> 读取流转情况(const Database& db, const QString& 合同编号) {
  std::vector<流转记录> out;
  Query q = db.query(
      "SELECT 合同流转信息表.部门编号, 合同流转信息表.岗位编号, 职能部门new.职能部门名称, 岗位信息new.岗位名称, "
      "合同流转信息表.审批人, 员工档案.姓名, "
      "合同流转信息表.日期, 合同流转信息表.意见, 合同流转信息表.同意 "
      "FROM 合同流转信息表 "
      "INNER JOIN 岗位信息new ON 合同流转信息表.岗位编号 = 岗位信息new.岗位代号 "
      "INNER JOIN 职能部门new ON 合同流转信息表.部门编号 = 职能部门new.职能部门编号 "
      "LEFT JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
      "WHERE 合同流转信息表.合同编号 = ? ORDER BY 合同流转信息表.环节序号, 合同流转信息表.ID",
      {合同编号});
  while (q.next()) {
    流转记录 r;
    r.部门编号 = q.text("部门编号");
    r.岗位编号 = q.text("岗位编号");
    r.部门 = q.text("职能部门名称") + " " + q.text("岗位名称");
    r.审批人 = q.isNull("审批人") || q.text("审批人").isEmpty() ? q.text("姓名") : q.text("审批人");
    if (!q.isNull("审批人")) r.登记审批人 = q.text("审批人");
    r.岗位员工 = q.text("姓名");
    r.日期 = q.text("日期");
    r.意见 = q.text("意见");
    if (!q.isNull("日期")) r.同意 = q.boolean("同意") ? "同意" : "不同意";
    r.同意已填 = !q.isNull("同意");
    out.push_back(r);
  }
  return out;
}

}  // namespace contracts
