// The termination memo of a contract whose termination was requested: its
// number (year, department, six-digit serial), the first step of the
// office's memo flow for terminations, or its approval at once when the
// office has no such flow.
#pragma once

#include <QDateTime>
#include <QString>

class Database;

namespace contracts {

// The memo number: the year, "-", the department, "-", and the serial with
// at least six digits ("2024-0105-000037").
QString 签报文号(int 年份, const QString& 部门编号, qint64 流水号);

// What the memo is written from: the contract as the window shows it, the
// office and department of the window, and who drafts it.
struct 中止签报录入 {
  QString 合同名称, 合同编号, 对方单位, 中止日期, 中止原因;
  QString 管理处代号, 部门编号, 拟稿人, 用户代号;
};

enum class 中止签报状态 {
  已送审,        // waiting at the first step of the office's memo flow
  已审批,        // no flow: approved at once, the contract is "已中止"
  合同状态已变,  // the contract is not (or no longer) "中止提交"; nothing written
};

struct 中止签报结果 {
  中止签报状态 状态 = 中止签报状态::已送审;
  QString 文号字;
  qint64 流水号 = 0;
};

// Writes the memo in one transaction (joining the caller's when there is
// one): the serial is the largest of the register plus one, taken under the
// register's number lock and stepped over numbers already taken, so two
// workstations never share a number. The subject is the trimmed reason, or
// a text built from the contract when there is none. The first step by
// 顺序 among the office's termination flows valid today is opened; without
// one the memo is approved and the contract, still "中止提交", becomes
// "已中止".
中止签报结果 生成中止签报(const Database& db, const 中止签报录入& r, const QDateTime& 现在);

}  // namespace contracts
