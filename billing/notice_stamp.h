// The link between receivable rows and the payment notice that bills them
// (WYZJ.收费通知ID).
#pragma once

#include <vector>

#include <QtGlobal>

class Database;

namespace billing {

// Stamps the rows with the notice's ID, each only while it is still unpaid
// (应收未付条件: a pre-issued receipt's rows included) and on no notice. Returns the number of rows stamped; the
// caller compares it with the rows it summed, inside its transaction.
int 标记收费通知(const Database& db, const std::vector<qint64>& ZJ_IDs, qint64 通知ID);

// Frees the rows of a notice (its stamp back to NULL); returns their number.
int 释放收费通知(const Database& db, qint64 通知ID);

}  // namespace billing
