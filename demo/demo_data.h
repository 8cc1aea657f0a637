// The demo data set the embedded database starts with.
#pragma once

#include <QDate>

#include "toolkit/db/database.h"

namespace demo {
// Loads every demo file in name order, in one transaction, when the
// database holds no employee yet, and installs the demo files. Returns true
// when it loaded.
bool loadIfEmpty(const Database& db);
// Loads the demo files that work on the receivable rows generated for the
// demo's segments (collections, adjustments), in name order, in one
// transaction: run once those rows are there.
void loadOnGeneratedRows(const Database& db);
// Copies the demo's files (INI templates and the like) into the data folder
// where no file of that name exists yet.
void installFiles();
// A demo file's dates relative to the day it is loaded: "{today}",
// "{today+N}" and "{today-N}" become that day as "YYYY-MM-DD 00:00:00";
// "{month}", "{month+N}" and "{month-N}" the month N calendar months from
// it as "YYYYMM" (a row's month, one a month however long the months are).
QString withDates(const QString& sqlText, const QDate& today);
// The statements of one demo file (comments dropped).
QStringList statements(const QString& sqlText);
}  // namespace demo
