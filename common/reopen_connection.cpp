#include "common/reopen_connection.h"

#include <QString>
#include <optional>

#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"

void 重新打开数据库连接() {
  QString error;
  Database db;
  if (const std::optional<ConnectionSpec> target = ConnectionSpec::parse(连接字符串, &error))
    db = Database::open(*target, &error, 30);
  // From a re-open on, statements run without a time-out.
  if (db.isOpen()) {
    try {
      db.setStatementTimeout(0);
    } catch (const DbError& e) {
      error = e.description();
      db = Database();
    }
  }
  数据库连接 = db;
  if (!db.isOpen()) MsgBox(error);
}
