/*
 * Sends the bill rows of a split through 推送库存行, either one row checked against its month or a list
 * of IDs. 金额拆分推送 uses the list form and remembers the IDs of a failed push for 重推.
 */
#include "platform/split_push.h"

#include "platform/platform_lookups.h"
#include "toolkit/db/database.h"

账单推送结果 拆分数据推送(const Database& db, const QString& 操作, const QString& 月份, qint64 ZJ_ID,
                        int timeoutSeconds) {
  // An ID stored under another month counts as not found, and an empty row list is passed on.
  const bool found = db.exists("SELECT 1 FROM WYZJ WHERE ZJ_CNY = ? AND ZJ_ID = ?", {月份, ZJ_ID});
  const std::vector<库存推送行> rows = found ? 读取库存推送行(db, {ZJ_ID}) : std::vector<库存推送行>();
  return 推送库存行(db, 库存推送::停车拆分, 操作, rows, {}, timeoutSeconds);
}

账单推送结果 拆分数据推送(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds) {
  return 推送库存行(db, 库存推送::金额拆分, QString(), 读取库存推送行(db, ids), {}, timeoutSeconds);
}

std::optional<账单推送结果> 金额拆分推送::保存后推送(const Database& db, const QString& 管理处代号,
                                                 const std::vector<qint64>& ids, int timeoutSeconds) {
  // No value means the office's switch is off and nothing was sent, which differs from a failed
  // push.
  if (!读取中台推送开关(db, 管理处代号)) return std::nullopt;
  const 账单推送结果 r = 拆分数据推送(db, ids, timeoutSeconds);
  待推送行_ = r.成功() ? std::vector<qint64>() : ids;
  return r;
}

账单推送结果 金额拆分推送::重推(const Database& db, int timeoutSeconds) {
  // Only IDs are kept, so a retry reads the rows from the database again.
  const 账单推送结果 r = 拆分数据推送(db, 待推送行_, timeoutSeconds);
  if (r.成功()) 待推送行_.clear();
  return r;
}
