// The pushes of split receivables.
//
// The parking adjustment window's push of one split parking row (21
// members, the office as project, the customer number as companyId); no
// window calls it yet, and it has no retry.
//
// The amount adjustment window's push of a stored split: the reduced row and
// the new rows, each current. The window keeps an 金额拆分推送 as its retry
// state: the rows of the failed push, sent again by its "数据重新推送".
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/stored_row_push.h"

class Database;

// The parking row of that billing month ("yyyymm") and key, marked deleted
// for "删除"; no such row: accepted without sending.
账单推送结果 拆分数据推送(const Database& db, const QString& 操作, const QString& 月份, qint64 ZJ_ID,
                        int timeoutSeconds = 0);

// The rows of a split (the keys of the split list), current; keys without a
// row are skipped, and no row is accepted without sending.
账单推送结果 拆分数据推送(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds = 0);

class 金额拆分推送 {
 public:
  // After the split is saved: pushes its rows when the office's switch is
  // on (no result when it is off). A failure keeps the rows for 重推.
  std::optional<账单推送结果> 保存后推送(const Database& db, const QString& 管理处代号, const std::vector<qint64>& ids,
                                     int timeoutSeconds = 0);
  // "数据重新推送": the kept rows again, whatever the switch says now.
  账单推送结果 重推(const Database& db, int timeoutSeconds = 0);

  bool 待重推() const { return !待推送行_.empty(); }
  const std::vector<qint64>& 待推送行() const { return 待推送行_; }

 private:
  std::vector<qint64> 待推送行_;
};
