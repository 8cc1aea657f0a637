// The demo data set the embedded database starts with.
#pragma once

#include "toolkit/db/database.h"

namespace demo {
// Loads every demo file in name order, in one transaction, when the
// database holds no employee yet. Returns true when it loaded.
bool loadIfEmpty(const Database& db);
// The statements of one demo file (comments dropped).
QStringList statements(const QString& sqlText);
}  // namespace demo
