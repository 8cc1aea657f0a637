// The link between receivable rows and the payment notice that bills them
// (WYZJ.收费通知ID).
#pragma once

#include <utility>
#include <vector>

#include <QtGlobal>

class Database;

namespace billing {

// Stamps the rows with the notice's ID, each only while it is still unpaid
// (应收未付条件: a pre-issued receipt's rows included) and on no notice. Returns the number of rows stamped; the
// caller compares it with the rows it summed, inside its transaction.
int 标记收费通知(const Database& db, const std::vector<qint64>& ZJ_IDs, qint64 通知ID);
// The same for the rows of many notices at once: each (ZJ_ID, notice ID)
// pair's row stamped with its own notice, on the same terms, by set-based
// statements. Returns the number of rows stamped.
int 标记收费通知(const Database& db, const std::vector<std::pair<qint64, qint64>>& 行与通知);

// Frees the rows of a notice (its stamp back to NULL); returns their number.
int 释放收费通知(const Database& db, qint64 通知ID);

}  // namespace billing
