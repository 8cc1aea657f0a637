#include "renovation/completion.h"

#include "toolkit/db/database.h"

namespace renovation {

int 完工单元(const Database& db, qint64 登记ID, const std::vector<qint64>& 单元行ID, const QDate& 完工日期) {
  const QString date = dbvalue::stored(完工日期);
  Transaction t(db);
  for (qint64 row : 单元行ID) {
    // The unit is the row's own, read from the database rather than from
    // the grid, so a line of another registration finishes nothing.
    if (db.exec("UPDATE 装修登记单元 SET 完工日期 = ? WHERE ID = ? AND 登记ID = ?", {date, row, 登记ID}) != 1) continue;
    db.exec("UPDATE 室表 SET 装修日期 = NULL WHERE S_ID = (SELECT 单元ID FROM 装修登记单元 WHERE ID = ?)", {row});
  }
  const int open =
      db.scalar("SELECT COUNT(*) FROM 装修登记单元 WHERE 登记ID = ? AND 完工日期 IS NULL", {登记ID}).toInt();
  t.commit();
  return open;
}

int 未结费用数(const Database& db, qint64 登记ID) {
  return db.scalar("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ? AND 处理结束 = 0", {登记ID}).toInt();
}

bool 结束登记(const Database& db, qint64 登记ID, const QDate& day) {
  Transaction t(db);
  const int n = db.exec(
      "UPDATE 装修登记 SET 完工日期 = ? WHERE ID = ? AND NOT EXISTS "
      "(SELECT 1 FROM 装修登记单元 u WHERE u.登记ID = ? AND u.完工日期 IS NULL)",
      {dbvalue::stored(day), 登记ID, 登记ID});
  t.commit();
  return n == 1;
}

}  // namespace renovation
