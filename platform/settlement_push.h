// The close-out window's report of a settlement to the middle platform: the
// rows the settlement deletes (marked deleted) and the difference rows it
// writes (current), in that order, each as one bill push.
//
// The rows are captured, not looked for after the fact: the deleted rows
// are gone once the settlement has run, and the difference rows are found by
// the settlement day, which a retry on a later day is not. So the window
//
//   结账推送 推送;                                   // the window's retry state
//   {  Transaction tx(db);
//      推送.记下删除行(db, 范围);                   // before the settlement deletes
//      … the settlement's own work …
//      tx.commit(); }
//   推送.记下差额行(db, 今天);                      // once the settlement stands
//   if (读取中台推送开关(db, 管理处)) { 推送.开始(); 推送.推送(db); … }
//
// and "数据重新推送" calls 推送(db) again: it resumes at the push that
// failed ("删除" or "差额", the button's tag) and sends the captured rows.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "platform/stored_row_push.h"

class Database;

// What the close-out window hands over: its contract number, the contract's
// termination date and the settled segments (segment ID and charge item
// code of each row of its settlement list).
struct 结账时段 {
  qint64 ID = 0;
  QString 收费项目代号;
};
struct 结账推送范围 {
  QString 合同编号;
  QDate 中止日期;
  std::vector<结账时段> 时段;
};

// The unpaid rows of the settled segments billed after the termination
// month: the rows the settlement deletes. By ZJ_ID.
std::vector<库存推送行> 读取结账删除行(const Database& db, const 结账推送范围& 范围);
// The difference rows the settlement wrote on 结账日: rows of the settled
// segments and items of the contract, billed in the termination month, with
// ZJ_SKRQ and ZJ_BDRQ on that day. By ZJ_ID.
std::vector<库存推送行> 读取结账差额行(const Database& db, const 结账推送范围& 范围, const QDate& 结账日);

// The two pushes on rows already read: the deleted rows marked deleted, the
// difference rows current; the contract's values are those of 合同编号.
账单推送结果 删除数据推送(const Database& db, const QString& 合同编号, const std::vector<库存推送行>& rows,
                        int timeoutSeconds = 0);
账单推送结果 差额数据推送(const Database& db, const QString& 合同编号, const std::vector<库存推送行>& rows,
                        int timeoutSeconds = 0);

class 结账推送 {
 public:
  // The push still due: the tag of the window's "数据重新推送".
  enum class 步骤 { 无, 删除, 差额 };

  // Before the settlement deletes: the scope and the rows it will delete.
  void 记下删除行(const Database& db, const 结账推送范围& 范围);
  // After the settlement: the difference rows it wrote that day.
  void 记下差额行(const Database& db, const QDate& 结账日);
  // The switch is on: the sequence starts with the deletion push.
  void 开始() { 步骤_ = 步骤::删除; }

  struct 结果 {
    步骤 失败 = 步骤::无;   // the push that failed; 无 when both were accepted
    账单推送结果 推送;      // that push's result (the last one run)
    bool 成功() const { return 失败 == 步骤::无; }
  };
  // Runs the sequence from the step due: the deletion push, then the
  // difference push. A failed push stays due; when both are accepted nothing
  // is due any more. With nothing due it sends nothing and succeeds.
  结果 推送(const Database& db, int timeoutSeconds = 0);

  步骤 待推送() const { return 步骤_; }
  // "删除", "差额" or "".
  QString 标签() const;
  const std::vector<库存推送行>& 删除行() const { return 删除行_; }
  const std::vector<库存推送行>& 差额行() const { return 差额行_; }

 private:
  结账推送范围 范围_;
  std::vector<库存推送行> 删除行_, 差额行_;
  步骤 步骤_ = 步骤::无;
};
