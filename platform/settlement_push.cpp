/*
 * The two readers select only ZJ_ID keys and let 读取库存推送行 turn them into rows to push. 结账推送 holds
 * those rows between calls, with 步骤_ marking where the next call to 推送 starts. 记下删除行 has to come
 * first, since it sets the scope that 记下差额行 and both pushes use.
 */
#include "platform/settlement_push.h"

#include "toolkit/db/database.h"

namespace {

// For example, 3 gives "?, ?, ?". Zero gives empty text, which both readers avoid by returning
// early when there are no segments.
QString placeholders(size_t n) {
  QStringList marks;
  for (size_t i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(", ");
}

std::vector<qint64> keys(const Database& db, const QString& sql, const QVariantList& params) {
  std::vector<qint64> ids;
  Query q = db.query(sql, params);
  while (q.next()) ids.push_back(q.integer("ZJ_ID"));
  return ids;
}

}  // namespace

std::vector<库存推送行> 读取结账删除行(const Database& db, const 结账推送范围& 范围) {
  if (范围.时段.empty()) return {};
  QVariantList params;
  for (const 结账时段& s : 范围.时段) params << s.ID;
  // Text in yyyyMM form sorts like the calendar: a termination on 2024-03-15 gives 202403, so
  // March rows stay out and 202404 onwards match.
  params << 范围.中止日期.toString("yyyyMM");
  // The contract's own rows through the charge line's index: the empty
  // payment date, shared by every unpaid row, stays off its index, which
  // SQLite without statistics would walk instead.
  return 读取库存推送行(db,
                        keys(db,
                             "SELECT ZJ_ID FROM WYZJ WHERE 收费时段ID IN (" + placeholders(范围.时段.size()) +
                                 ") AND ZJ_CNY > ? AND " + db.dialect().noIndex("ZJ_SKRQ") + " IS NULL ORDER BY ZJ_ID",
                             params));
}

std::vector<库存推送行> 读取结账差额行(const Database& db, const 结账推送范围& 范围, const QDate& 结账日) {
  if (范围.时段.empty()) return {};
  // Values must follow the order of the question marks: segment IDs, item codes, contract, month,
  // then the day range twice. Two segments make 2 + 2 + 6 = 10 values.
  QVariantList params;
  for (const 结账时段& s : 范围.时段) params << s.ID;
  for (const 结账时段& s : 范围.时段) params << s.收费项目代号;
  // The half-open range takes in any time of day: for 2024-03-31 it runs up to, but not including,
  // 2024-04-01.
  const QVariant from = 结账日, to = 结账日.addDays(1);
  params << 范围.合同编号 << 范围.中止日期.toString("yyyyMM") << from << to << from << to;
  const QString n = placeholders(范围.时段.size());
  return 读取库存推送行(db, keys(db,
                                 "SELECT ZJ_ID FROM WYZJ WHERE 收费时段ID IN (" + n + ") AND ZJ_LX IN (" + n +
                                     ") AND 合同编号 = ? AND ZJ_CNY = ? AND ZJ_SKRQ >= ? AND ZJ_SKRQ < ? "
                                     "AND ZJ_BDRQ >= ? AND ZJ_BDRQ < ? ORDER BY ZJ_ID",
                                 params));
}

账单推送结果 删除数据推送(const Database& db, const QString& 合同编号, const std::vector<库存推送行>& rows,
                        int timeoutSeconds) {
  return 推送库存行(db, 库存推送::结账删除, 推送删除操作, rows, 合同编号, timeoutSeconds);
}

账单推送结果 差额数据推送(const Database& db, const QString& 合同编号, const std::vector<库存推送行>& rows,
                        int timeoutSeconds) {
  return 推送库存行(db, 库存推送::结账差额, QString(), rows, 合同编号, timeoutSeconds);
}

// Resetting the difference rows and the step keeps a retry left over from an earlier settlement
// from mixing with this one.
void 结账推送::记下删除行(const Database& db, const 结账推送范围& 范围) {
  范围_ = 范围;
  删除行_ = 读取结账删除行(db, 范围);
  差额行_.clear();
  步骤_ = 步骤::无;
}

void 结账推送::记下差额行(const Database& db, const QDate& 结账日) { 差额行_ = 读取结账差额行(db, 范围_, 结账日); }

结账推送::结果 结账推送::推送(const Database& db, int timeoutSeconds) {
  结果 r;
  // Stands as the answer when no step is due and neither push runs.
  r.推送.结果 = 推送结果::成功;
  if (步骤_ == 步骤::删除) {
    r.推送 = 删除数据推送(db, 范围_.合同编号, 删除行_, timeoutSeconds);
    if (!r.推送.成功()) {
      r.失败 = 步骤::删除;
      return r;
    }
    // Moved on before the second push, so if that one fails a retry does not send the accepted
    // deletion again. The next test then runs the difference push within the same call.
    步骤_ = 步骤::差额;
  }
  if (步骤_ == 步骤::差额) {
    r.推送 = 差额数据推送(db, 范围_.合同编号, 差额行_, timeoutSeconds);
    if (!r.推送.成功()) {
      r.失败 = 步骤::差额;
      return r;
    }
  }
  步骤_ = 步骤::无;
  return r;
}

QString 结账推送::标签() const {
  switch (步骤_) {
    case 步骤::删除: return QStringLiteral("删除");
    case 步骤::差额: return QStringLiteral("差额");
    case 步骤::无: return {};
  }
  return {};
}
