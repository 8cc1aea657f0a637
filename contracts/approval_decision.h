// The approver's side of a contract approval: the contracts waiting for (or
// answered by) a department and post, and the answers given to them.
//
// Each answer is one transaction. It first takes the contract row (so two
// approvers answering the same contract at once are served one after the
// other), answers only the approver's steps that are still open, and then
// moves the approval on along the contract's own copy of its path:
//
//   single-level flow: once no step is open, the contract ends "审批通过",
//     or "审批不通过" when a deciding step refused;
//   a contract without path rows: the answer is stored, nothing more;
//   sequential flow: the next step of the path (by the path's own step
//     numbers, each path step once) is opened after an approval or a refusal
//     by a step that does not decide; a refusal by a deciding step ends the
//     contract "审批不通过" at once; after the last path step the contract
//     ends "审批通过" (also when that last step refused without deciding
//     right: such a step gives an opinion, it does not decide).
//
// The final status is written only while the contract is still "审批中".
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class Database;

namespace contracts {

// Who answers: the department and post the user logged in with, and the
// name written as the approver.
struct 审批岗位 {
  QString 部门编号;
  QString 岗位编号;
  QString 姓名;
};

// A contract listed in the approver's inbox.
struct 审批箱合同 {
  QString 合同编号;
  QString 对方单位;
  QString 部门编号;  // the department in charge; empty when it has none (or names no department)
  QString 部门名称;
  bool 决策权 = false;  // the approver's step on it decides
};

// The contracts with a step of this department and post that is open
// (已审批 false) or answered (已审批 true). Contracts without an office are
// never listed. One entry per such step (a contract with two of them comes
// twice, one after the other); those without a department first, then by
// department code, each department's contracts by number.
std::vector<审批箱合同> 读取审批箱(const Database& db, const 审批岗位& 岗位, bool 已审批);

struct 审批结果 {
  enum 种类 {
    完成,
    未选合同,    // no contract number given; nothing written
    缺少意见,    // a refusal without an opinion; nothing written
    合同状态已变,  // the contract is gone or no longer "审批中"; nothing written
    无待审环节,    // the approver has no open step on it (answered meanwhile); nothing written
  };
  种类 结果 = 完成;
  int 答复环节数 = 0;    // open steps of the approver answered (or given the opinion)
  int 新开环节序号 = 0;  // the step opened next in a sequential flow; 0 when none
  QString 结束状态;      // "审批通过" / "审批不通过" when this answer ended the approval
};

// Approves the approver's open steps on the contract; an empty opinion is
// stored as "同意".
审批结果 同意合同(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, const QString& 意见,
                   const QDateTime& 现在);

// Refuses the approver's open steps on the contract with the opinion (which
// must not be empty).
审批结果 不同意合同(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, const QString& 意见,
                     const QDateTime& 现在);

// Stores the opinion on the approver's open steps without answering them.
审批结果 保存审批意见(const Database& db, const QString& 合同编号, const 审批岗位& 岗位, const QString& 意见);

// Records that the approval of the contract ended with a refusal: 流转通过 0,
// "审批不通过" and 流转结束日期, only while it is "审批中". Runs inside the
// caller's transaction when one is open. True when the contract was changed.
bool procContractNoPass(const Database& db, const QString& HTBH, const QDateTime& 现在);

// The text shown to the user for an answer that was not given.
QString 审批结果说明(审批结果::种类 结果);

}  // namespace contracts
