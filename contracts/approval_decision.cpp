#include "contracts/approval_decision.h"

#include <algorithm>
#include <map>

#include "contracts/contract_register.h"
#include "toolkit/db/database.h"

namespace contracts {

namespace {

const QString k审批中条件 = QStringLiteral("合同编号 = ? AND 合同状态 = ?");
const QString k本岗位条件 = QStringLiteral("合同编号 = ? AND 部门编号 = ? AND 岗位编号 = ?");

void 写结束状态(const Database& db, const QString& 合同编号, bool 通过, const QDateTime& 现在) {
  db.exec("UPDATE 合同信息 SET 流转通过 = ?, 合同状态 = ?, 流转结束日期 = ? WHERE " + k审批中条件,
          {通过 ? 1 : 0, 通过 ? 合同状态::审批通过 : 合同状态::审批不通过, 现在, 合同编号, 合同状态::审批中});
}

// The refusal that ends an approval: recorded by procContractNoPass; no
// contract number, nothing.
void 合同不通过处理(const Database& db, const QString& 合同编号, const QDateTime& 现在) {
  if (合同编号.trimmed().isEmpty()) return;
  procContractNoPass(db, 合同编号, 现在);
}

// Single-level flow, once no step is open: "审批通过" unless a deciding step
// refused. Returns the status written, or "" while steps are open.
QString 单级流转处理(const Database& db, const QString& 合同编号, bool 由拒绝结束, const QDateTime& 现在) {
  if (dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = ? AND 日期 IS NULL",
                                 {合同编号})) != 0)
    return {};
  const bool 否决 = dbvalue::integer(db.scalar(
                        "SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = ? AND 同意 = 0 AND 决策权 = 1",
                        {合同编号})) != 0;
  if (!否决) {
    写结束状态(db, 合同编号, true, 现在);
    return 合同状态::审批通过;
  }
  // The refusal that closes the approval goes through the refusal routine;
  // an approval that comes last writes the same outcome itself.
  if (由拒绝结束)
    合同不通过处理(db, 合同编号, 现在);
  else
    写结束状态(db, 合同编号, false, 现在);
  return 合同状态::审批不通过;
}

// Sequential flow: opens the next path step after the one just answered,
// by the path's own numbers (a path numbered 1, 3, 5 opens 3 after 1 and 5
// after 3), and returns its number; after the last path step the contract
// ends "审批通过" (结束状态) and 0 is returned.
int 多级流转处理(const Database& db, const QString& 编号, qint64 当前序号, const QDateTime& 现在, QString& 结束状态) {
  Query next = db.query(
      "SELECT 环节序号, 部门编号, 岗位编号, 决策权 FROM 合同实际流转路径设置 WHERE 合同编号 = ? AND 环节序号 > ? "
      "ORDER BY 环节序号",
      {编号, 当前序号});
  if (!next.next()) {
    写结束状态(db, 编号, true, 现在);
    结束状态 = 合同状态::审批通过;
    return 0;
  }
  const int 序号 = int(next.integer("环节序号"));
  db.exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES (?, ?, ?, ?, ?)",
          {编号, 序号, next.text("部门编号"), next.text("岗位编号"), next.boolean("决策权") ? 1 : 0});
  return 序号;
}

审批结果 答复(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, bool 同意, const QString& 意见,
              const QDateTime& 现在) {
  审批结果 out;
  if (合同编号.trimmed().isEmpty()) {
    out.结果 = 审批结果::未选合同;
    return out;
  }
  const QString 编号 = 合同编号.trimmed();
  Transaction tx(db);
  // The contract row first: it is held until the answer is complete, so the
  // answers of two approvers on one contract never interleave.
  if (db.exec("UPDATE 合同信息 SET 合同状态 = 合同状态 WHERE " + k审批中条件, {编号, 合同状态::审批中}) != 1) {
    out.结果 = 审批结果::合同状态已变;
    return out;
  }
  bool 决策 = false;
  qint64 当前序号 = 0;
  {
    Query q = db.query("SELECT 环节序号, 决策权 FROM 合同流转信息表 WHERE " + k本岗位条件 + " AND 日期 IS NULL",
                       {编号, 岗位.部门编号, 岗位.岗位编号});
    while (q.next()) {
      决策 = 决策 || q.boolean("决策权");
      当前序号 = std::max(当前序号, q.integer("环节序号"));
    }
  }
  out.答复环节数 =
      db.exec("UPDATE 合同流转信息表 SET 意见 = ?, 日期 = ?, 同意 = ?, 审批人 = ? WHERE " + k本岗位条件 +
                  " AND 日期 IS NULL",
              {意见, 现在, 同意 ? 1 : 0, 岗位.姓名, 编号, 岗位.部门编号, 岗位.岗位编号});
  if (out.答复环节数 == 0) {
    out.结果 = 审批结果::无待审环节;
    return out;
  }

  Query kind = db.query("SELECT 单级流转 FROM 合同实际流转路径设置 WHERE 合同编号 = ? ORDER BY 环节序号", {编号});
  const bool 有路径 = kind.next();
  const bool 单级 = 有路径 && kind.boolean("单级流转");
  if (!有路径) {
    // A contract without path rows has no flow: the answer is kept and the
    // contract stays as it is.
  } else if (单级) {
    out.结束状态 = 单级流转处理(db, 编号, !同意, 现在);
  } else if (!同意 && 决策) {
    合同不通过处理(db, 编号, 现在);
    out.结束状态 = 合同状态::审批不通过;
  } else {
    out.新开环节序号 = 多级流转处理(db, 编号, 当前序号, 现在, out.结束状态);
  }
  tx.commit();
  return out;
}

}  // namespace

std::vector<审批箱合同> 读取审批箱(const Database& db, const 审批岗位& 岗位, bool 已审批) {
  Query q = db.query(
      "SELECT 合同信息.合同编号, 合同信息.对方单位, 职能部门new.职能部门编号, 职能部门new.职能部门名称, "
      "合同流转信息表.决策权 FROM 合同流转信息表 "
      "INNER JOIN 合同信息 ON 合同流转信息表.合同编号 = 合同信息.合同编号 "
      "LEFT JOIN 职能部门new ON 合同信息.对应部门 = 职能部门new.职能部门编号 "
      "WHERE 合同流转信息表.岗位编号 = ? AND 合同流转信息表.部门编号 = ? AND 合同流转信息表.日期 IS " +
          QString(已审批 ? "NOT NULL" : "NULL") + " AND 合同信息.区域代号 IS NOT NULL ORDER BY 合同流转信息表.ID",
      {岗位.岗位编号, 岗位.部门编号});
  std::vector<审批箱合同> out;
  while (q.next()) {
    审批箱合同 c;
    c.合同编号 = q.text("合同编号");
    c.对方单位 = q.text("对方单位");
    c.部门编号 = q.text("职能部门编号");
    c.部门名称 = q.text("职能部门名称");
    c.决策权 = !q.isNull("决策权") && q.boolean("决策权");
    out.push_back(std::move(c));
  }
  // Without a department first (the engines sort NULL differently, so the
  // order is made here), then by department code and contract number.
  std::stable_sort(out.begin(), out.end(), [](const 审批箱合同& a, const 审批箱合同& b) {
    if (a.部门编号.isEmpty() != b.部门编号.isEmpty()) return a.部门编号.isEmpty();
    if (a.部门编号 != b.部门编号) return a.部门编号 < b.部门编号;
    return a.合同编号 < b.合同编号;
  });
  return out;
}

审批结果 同意合同(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, const QString& 意见,
                   const QDateTime& 现在) {
  const QString text = 意见.trimmed();
  return 答复(db, 合同编号, 岗位, true, text.isEmpty() ? QStringLiteral("同意") : text, 现在);
}

审批结果 不同意合同(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, const QString& 意见,
                     const QDateTime& 现在) {
  if (合同编号.trimmed().isEmpty()) return {审批结果::未选合同};
  const QString text = 意见.trimmed();
  if (text.isEmpty()) return {审批结果::缺少意见};
  return 答复(db, 合同编号, 岗位, false, text, 现在);
}

审批结果 保存审批意见(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, const QString& 意见) {
  审批结果 out;
  if (合同编号.trimmed().isEmpty()) {
    out.结果 = 审批结果::未选合同;
    return out;
  }
  // An empty opinion is saved as an empty text, not as none.
  QString text = 意见.trimmed();
  if (text.isNull()) text = QStringLiteral("");
  out.答复环节数 = db.exec("UPDATE 合同流转信息表 SET 意见 = ? WHERE " + k本岗位条件 + " AND 日期 IS NULL",
                           {text, 合同编号.trimmed(), 岗位.部门编号, 岗位.岗位编号});
  if (out.答复环节数 == 0) out.结果 = 审批结果::无待审环节;
  return out;
}

bool procContractNoPass(const Database& db, const QString& HTBH, const QDateTime& 现在) {
  if (HTBH.trimmed().isEmpty()) return false;
  return db.exec("UPDATE 合同信息 SET 流转通过 = 0, 合同状态 = ?, 流转结束日期 = ? WHERE " + k审批中条件,
                 {合同状态::审批不通过, 现在, HTBH.trimmed(), 合同状态::审批中}) == 1;
}

QString 审批结果说明(审批结果::种类 结果) {
  switch (结果) {
    case 审批结果::完成:
      return {};
    case 审批结果::未选合同:
      return QStringLiteral("请先在左边选择要审批的合同！");
    case 审批结果::缺少意见:
      return QStringLiteral("请输入您的审批意见！");
    case 审批结果::合同状态已变:
      return QStringLiteral("该合同已不在审批中，不能再审批！");
    case 审批结果::无待审环节:
      return QStringLiteral("您在该合同上已没有待审批的环节（可能已在其他工作站处理）！");
  }
  return {};
}

}  // namespace contracts
