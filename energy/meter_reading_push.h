// The push of metered receivable rows to the middle platform: one bill-push
// message (the platform's builder) with one object per row, the values read
// from the stored receivable rows, sent through the platform's one sender
// and judged by its one success test.
#pragma once

#include <QString>
#include <vector>

#include "platform/bill_push.h"

class Database;

namespace energy {

// The objects of the rows with these keys, in the order of the keys; a key
// without a row is left out.
std::vector<账单推送对象> 抄表应收推送对象(const Database& db, const std::vector<qint64>& ids, QString* 管理处代号);

// Pushes the rows with these keys; with no key the empty body is sent and
// judged as any other. timeoutSeconds 0 takes the settings' time-out.
// 推送管理处代码, when given, holds the office of the last row the window's
// previous push sent and comes back with that of the last row sent now: a
// failure log is named after it, also when this push sends no row.
账单推送结果 抄表应收推送(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds = 0,
                        QString* 推送管理处代码 = nullptr);

}  // namespace energy
