// Sending a saved contract into approval along the path of the lease
// contract type, passing it at once when the type has no usable path, and
// reading its approval trail.
#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <vector>

class Database;

namespace contracts {

enum class 提交状态 {
  已提交,        // the first steps are open and the contract is "审批中"
  已通过,        // passed at once: "审批通过" without any step
  无流转路径,    // the type has no usable path; nothing written
  合同状态已变,  // the contract is no longer unsubmitted, or is gone; nothing written
};

struct 提交结果 {
  提交状态 状态 = 提交状态::已提交;
  int 开启环节数 = 0;  // steps opened for the approvers
  int 路径环节数 = 0;  // steps copied into the contract's own path
};

// Submits the unsubmitted contract in one transaction. The lease contract
// type's path is usable when a single-level type has at least one step, or
// a sequential type has a step 1. Then the contract's own copy of the path
// is made from every step, the steps are opened (every one with step
// number 0 for a single-level flow, step 1 alone otherwise) and the
// contract becomes "审批中" with today as 提交日期. The contract row is
// changed first and only while it is still unsubmitted, so of two
// workstations submitting at once only one opens steps.
提交结果 提交合同(const Database& db, const QString& 合同编号, const QDate& 今天);

// Passes the unsubmitted contract at once: "审批通过", 流转通过 1, 提交日期
// and 流转结束日期 today; no step and no path rows. 合同状态已变 when it is
// no longer unsubmitted (nothing written).
提交结果 默认审批通过(const Database& db, const QString& 合同编号, const QDate& 今天);

// The message for a submission refused because the contract moved on.
QString 提交拒绝信息();

// One row of the approval trail.
struct 流转记录 {
  QString 部门编号, 岗位编号;  // whose step it is
  QString 部门;    // department name, a blank, post name
  QString 审批人;  // who answered; else who holds the post; else empty
  QString 日期;    // when answered, "YYYY-MM-DD HH:MM:SS"; empty while open
  QString 意见;
  QString 同意;    // "同意" / "不同意" once answered; empty while open
  bool 同意已填 = false;  // the step's 同意 flag is set (not NULL)
  // The step's own 审批人 as stored (an empty text is a name given), and the
  // name of the employee who holds the post.
  std::optional<QString> 登记审批人;
  QString 岗位员工;
};

// The steps opened so far for the contract, by step number. A step whose
// department or post no longer exists is left out.
std::vector<流转记录> 读取流转情况(const Database& db, const QString& 合同编号);

}  // namespace contracts
