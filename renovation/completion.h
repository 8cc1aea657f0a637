// Finishing a renovation: the ticked units of a registration get their
// completion date and lose their renovation mark; once none is open the
// registration itself is finished.
#pragma once

#include <QDate>
#include <vector>

class Database;

namespace renovation {

// Finishes the given unit rows (装修登记单元.ID) of registration 登记ID with
// the picked date and clears their units' renovation mark, all in one
// transaction; rows of another registration are passed over. Returns the
// registration's units still open afterwards, as the database has them.
int 完工单元(const Database& db, qint64 登记ID, const std::vector<qint64>& 单元行ID, const QDate& 完工日期);

// Fee lines of the registration not yet settled (处理结束 = 0).
int 未结费用数(const Database& db, qint64 登记ID);

// Finishes the registration on the day given, provided none of its units is
// open at that moment; false when one is (another workstation reopened or
// added one meanwhile) or the registration is gone.
bool 结束登记(const Database& db, qint64 登记ID, const QDate& day);

}  // namespace renovation
