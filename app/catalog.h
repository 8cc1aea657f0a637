// Every folder's tables and windows, gathered for the program and the tests.
#pragma once

#include "toolkit/db/schema.h"

namespace catalog {
// The whole schema of the program.
const Schema& schema();
// Registers every folder's windows with the program's registry (once).
void registerWindows();
// Creates missing tables; loads the demo data when the database is new and
// demo data is wanted (the embedded database, or QL_LOAD_DEMO=1). An index
// that cannot be created is shown in a box ("数据库检查") and the program
// goes on.
void prepareDatabase(Database& db);
// Loads the demo data into an empty database (false when it is not empty)
// and generates, as the charge-standard window would (to the 分), the
// receivable rows of every segment of a contract in effect that has none:
// the contracts whose lease moves with the day the demo is loaded. Meter
// kinds without a picture take the demo file "表具图片-<kind>.jpg".
bool loadDemo(const Database& db);
}  // namespace catalog
