// The receivable adjustment window's pushes: rows added, changed, deleted,
// given a collection date or copied are sent to the middle platform, each
// row with its own contract's values.
//
// The window keeps an 应收调整推送 as its push state: the office switch read
// when an office is chosen, the rows of a failed add-or-change push (its
// main "数据重新推送"), and the batch panel's failed push (its operation and
// rows, the panel's "数据重新推送"). Rows added, changed, re-dated or copied
// are pushed only with the switch on; a deletion is pushed whatever the
// switch holds, and the row is deleted only after the platform accepted its
// deletion.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/stored_row_push.h"

class Database;

// The rows with these keys, marked deleted for "删除", current for any other
// operation. No key, or no key with a row: accepted without sending.
账单推送结果 应收调整数据推送(const Database& db, const QString& 操作, const std::vector<qint64>& ids,
                            int timeoutSeconds = 0);

// The rows of the contract and office that the user copied on that day
// (备注 containing "复制", written that day by that user), by ZJ_ID.
std::vector<qint64> 读取复制行(const Database& db, const QString& 合同编号, const QString& 管理处代号,
                              const QString& 工号, const QDate& 日期);
// Those rows, current.
账单推送结果 复制数据推送(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds = 0);

class 应收调整推送 {
 public:
  // The switch of the office chosen (false until one is).
  bool 中台推送标志 = false;

  // Each but 删除 returns no result when the switch is off (nothing pushed).
  // A row added or changed and saved. A failure keeps the row for 重推.
  std::optional<账单推送结果> 新增修改(const Database& db, qint64 ZJ_ID, int timeoutSeconds = 0);
  // Before a row is deleted, whatever the switch holds: the caller deletes
  // when it succeeded and leaves the row otherwise.
  账单推送结果 删除(const Database& db, qint64 ZJ_ID, int timeoutSeconds = 0);
  // New collection dates written to these rows (the ticked rows without a
  // receipt batch number). A failure keeps them for 批量重推.
  std::optional<账单推送结果> 修改收款日期(const Database& db, const std::vector<qint64>& ids,
                                         int timeoutSeconds = 0);
  // Rows copied: the copies of the day of the contract, office and user are
  // pushed; a failure keeps exactly those rows for 批量重推, so a retry on a
  // later day still sends them.
  std::optional<账单推送结果> 复制(const Database& db, const QString& 合同编号, const QString& 管理处代号,
                                 const QString& 工号, const QDate& 日期, int timeoutSeconds = 0);
  // The copies just made, by key; a failure keeps exactly those for 批量重推.
  std::optional<账单推送结果> 复制(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds = 0);

  // The main "数据重新推送": the rows of the failed add-or-change pushes,
  // current; nothing pending sends nothing and succeeds.
  账单推送结果 重推(const Database& db, int timeoutSeconds = 0);
  // The panel's "数据重新推送": the failed batch push again; no result when
  // none is pending.
  std::optional<账单推送结果> 批量重推(const Database& db, int timeoutSeconds = 0);
  // The same button as the panel offers it: the failed batch push again, and
  // with none pending the rows the user copied that day for the contract and
  // office (the panel opens as a copy).
  账单推送结果 批量重推(const Database& db, const QString& 合同编号, const QString& 管理处代号, const QString& 工号,
                        const QDate& 日期, int timeoutSeconds = 0);

  // Another contract chosen: the main retry is dropped.
  void 选择合同() { 待推送行_.clear(); }

  const std::vector<qint64>& 待推送行() const { return 待推送行_; }
  // "修改" or "复制" while the panel's push is pending, else "".
  const QString& 批量操作() const { return 批量操作_; }
  const std::vector<qint64>& 批量待推送行() const { return 批量待推送行_; }

 private:
  std::vector<qint64> 待推送行_;
  QString 批量操作_;
  std::vector<qint64> 批量待推送行_;
};
