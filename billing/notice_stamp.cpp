/*
 * Links receivable rows to a payment notice and unlinks them again; both stamping forms use one
 * shared condition, so a row that fails it is skipped and simply missing from the returned count.
 */
#include "billing/notice_stamp.h"

#include "billing/receivable_rules.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace billing {

namespace {

// A row takes a stamp while it is on no notice and still unpaid.
QString 可标记() { return "收费通知ID IS NULL AND " + 应收未付条件(); }

}  // namespace

int 标记收费通知(const Database& db, const std::vector<qint64>& ids, qint64 通知ID) {
  int stamped = 0;
  constexpr size_t kChunk = 500;  // bound values per statement
  for (size_t from = 0; from < ids.size(); from += kChunk) {
    // 1,200 ids make statements of 500, 500 and 200 rows; an empty list runs none and returns 0.
    const size_t n = std::min(kChunk, ids.size() - from);
    QVariantList p{通知ID};
    QStringList marks;
    for (size_t i = 0; i < n; ++i) {
      p << ids[from + i];
      marks << "?";
    }
    // The chunks are separate statements, so only the caller's transaction makes them one.
    stamped += db.exec("UPDATE WYZJ SET 收费通知ID = ? WHERE ZJ_ID IN (" + marks.join(",") +
                           ") AND " + 可标记(),
                       p);
  }
  return stamped;
}

int 标记收费通知(const Database& db, const std::vector<std::pair<qint64, qint64>>& 行与通知) {
  return updateKeyedValues(db, "WYZJ", "ZJ_ID", "收费通知ID", 行与通知, 可标记());
}

int 释放收费通知(const Database& db, qint64 通知ID) {
  return db.exec("UPDATE WYZJ SET 收费通知ID = NULL WHERE 收费通知ID = ?", {通知ID});
}

}  // namespace billing
