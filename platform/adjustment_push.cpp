/*
 * Passes rows read by key to 推送库存行 and turns each outcome into retry state held in memory by
 * 应收调整推送. Failed single-row pushes accumulate in 待推送行_, while a batch push overwrites 批量操作_ and
 * 批量待推送行_, so just the latest failed batch can be retried. Those two batch fields change together,
 * and 批量重推 picks its sending path from the first. The state holds keys alone, and each retry calls
 * 读取库存推送行 with them again.
 */
#include "platform/adjustment_push.h"

#include <algorithm>

#include "toolkit/db/database.h"

namespace {

// Keeps the order and holds no key twice, so a row that fails repeatedly is queued once: {5, 7}
// plus {7, 9} gives {5, 7, 9}.
void addMissing(std::vector<qint64>& to, const std::vector<qint64>& ids) {
  for (qint64 id : ids)
    if (std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
}

void removeAll(std::vector<qint64>& from, const std::vector<qint64>& ids) {
  std::erase_if(from, [&](qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

}  // namespace

账单推送结果 应收调整数据推送(const Database& db, const QString& 操作, const std::vector<qint64>& ids,
                            int timeoutSeconds) {
  return 推送库存行(db, 库存推送::应收调整, 操作, 读取库存推送行(db, ids), {}, timeoutSeconds);
}

std::vector<qint64> 读取复制行(const Database& db, const QString& 合同编号, const QString& 管理处代号,
                              const QString& 工号, const QDate& 日期) {
  std::vector<qint64> ids;
  // The date range is half open, so rows stamped at any time of the day match: for 5 March it runs
  // from the 5th up to, but not including, the 6th.
  Query q = db.query(
      "SELECT ZJ_ID FROM WYZJ WHERE 合同编号 = ? AND GYD = ? AND 备注 LIKE ? AND updatedate >= ? AND updatedate < ? "
      "AND CZY_ID = ? ORDER BY ZJ_ID",
      {合同编号, 管理处代号, QStringLiteral("%复制%"), 日期, 日期.addDays(1), 工号});
  while (q.next()) ids.push_back(q.integer("ZJ_ID"));
  return ids;
}

账单推送结果 复制数据推送(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds) {
  return 推送库存行(db, 库存推送::复制, QString(), 读取库存推送行(db, ids), {}, timeoutSeconds);
}

std::optional<账单推送结果> 应收调整推送::新增修改(const Database& db, qint64 ZJ_ID, int timeoutSeconds) {
  if (!中台推送标志) return std::nullopt;
  const 账单推送结果 r = 应收调整数据推送(db, QString(), {ZJ_ID}, timeoutSeconds);
  // Success also clears an earlier failure of the same row, which this push has made obsolete.
  if (r.成功()) removeAll(待推送行_, {ZJ_ID});
  else addMissing(待推送行_, {ZJ_ID});
  return r;
}

账单推送结果 应收调整推送::删除(const Database& db, qint64 ZJ_ID, int timeoutSeconds) {
  const 账单推送结果 r = 应收调整数据推送(db, 推送删除操作, {ZJ_ID}, timeoutSeconds);
  // A row the platform now has deleted is no longer to be sent as current.
  if (r.成功()) removeAll(待推送行_, {ZJ_ID});
  return r;
}

std::optional<账单推送结果> 应收调整推送::修改收款日期(const Database& db, const std::vector<qint64>& ids,
                                                    int timeoutSeconds) {
  if (!中台推送标志) return std::nullopt;
  const 账单推送结果 r = 应收调整数据推送(db, QString(), ids, timeoutSeconds);
  // Either outcome replaces whatever an earlier batch push left pending.
  批量操作_ = r.成功() ? QString() : QStringLiteral("修改");
  批量待推送行_ = r.成功() ? std::vector<qint64>() : ids;
  return r;
}

std::optional<账单推送结果> 应收调整推送::复制(const Database& db, const QString& 合同编号, const QString& 管理处代号,
                                            const QString& 工号, const QDate& 日期, int timeoutSeconds) {
  if (!中台推送标志) return std::nullopt;
  const std::vector<qint64> ids = 读取复制行(db, 合同编号, 管理处代号, 工号, 日期);
  const 账单推送结果 r = 复制数据推送(db, ids, timeoutSeconds);
  批量操作_ = r.成功() ? QString() : QStringLiteral("复制");
  批量待推送行_ = r.成功() ? std::vector<qint64>() : ids;
  return r;
}

std::optional<账单推送结果> 应收调整推送::复制(const Database& db, const std::vector<qint64>& ids,
                                            int timeoutSeconds) {
  if (!中台推送标志) return std::nullopt;
  const 账单推送结果 r = 复制数据推送(db, ids, timeoutSeconds);
  批量操作_ = r.成功() ? QString() : QStringLiteral("复制");
  批量待推送行_ = r.成功() ? std::vector<qint64>() : ids;
  return r;
}

账单推送结果 应收调整推送::重推(const Database& db, int timeoutSeconds) {
  // A copy is needed: removeAll would otherwise search the very vector it is erasing from.
  const std::vector<qint64> ids = 待推送行_;
  const 账单推送结果 r = 应收调整数据推送(db, QString(), ids, timeoutSeconds);
  if (r.成功()) removeAll(待推送行_, ids);
  return r;
}

std::optional<账单推送结果> 应收调整推送::批量重推(const Database& db, int timeoutSeconds) {
  // The operation name, not the row list, tells whether a batch is pending.
  if (批量操作_.isEmpty()) return std::nullopt;
  const 账单推送结果 r = 批量操作_ == u"复制" ? 复制数据推送(db, 批量待推送行_, timeoutSeconds)
                                             : 应收调整数据推送(db, QString(), 批量待推送行_, timeoutSeconds);
  if (r.成功()) {
    批量操作_.clear();
    批量待推送行_.clear();
  }
  return r;
}

账单推送结果 应收调整推送::批量重推(const Database& db, const QString& 合同编号, const QString& 管理处代号,
                                    const QString& 工号, const QDate& 日期, int timeoutSeconds) {
  // A pending batch ends the call even if it fails again; the day's copies are queried only when
  // nothing was pending.
  if (auto pending = 批量重推(db, timeoutSeconds)) return *pending;
  const std::vector<qint64> ids = 读取复制行(db, 合同编号, 管理处代号, 工号, 日期);
  const 账单推送结果 r = 复制数据推送(db, ids, timeoutSeconds);
  // Success needs no clearing, as both batch fields are already empty here.
  if (!r.成功()) {
    批量操作_ = QStringLiteral("复制");
    批量待推送行_ = ids;
  }
  return r;
}
