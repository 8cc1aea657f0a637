// Whether a run's work table stands in the database: a read of it succeeds.
#pragma once

#include <QString>

#include "toolkit/db/database.h"

inline bool 工作表存在(const Database& db, const QString& table) {
  try {
    db.query("SELECT COUNT(*) FROM " + table).next();
    return true;
  } catch (const DbError&) {
    return false;
  }
}
