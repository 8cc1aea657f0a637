#include "common/month_closing_check.h"

#include <QDateTime>

#include "common/session.h"
#include "toolkit/ui/msgbox.h"

bool 封帐日期检查(const QDate& 日期) {
  if (封帐检查日期.isEmpty()) return true;
  const QDateTime locked = dbvalue::dateTime(封帐检查日期);
  if (!locked.isValid()) {
    MsgBox(QStringLiteral("类型不匹配"), vbInformation, 程序名());
    return false;
  }
  return QDateTime(日期, QTime(0, 0)) > locked;
}

void 封帐锁定(const Database& db) {
  if (db.engine() == Engine::Postgres && db.inTransaction()) db.exec("LOCK TABLE 封帐 IN SHARE MODE");
}

bool 封帐日期检查(const Database& db, const QString& 部门编号, const QDate& 日期) {
  封帐锁定(db);
  // Rows are few per department (one per closed month); each is read and
  // parsed here so a date written in another text form still counts.
  Query q = db.query("SELECT 封帐日期 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐日期 IS NOT NULL", {部门编号});
  QDate latest;
  while (q.next()) {
    const QDate closed = dbvalue::date(q.value(0));
    if (!closed.isValid())
      throw DbError(QStringLiteral("封帐日期不是有效的日期：") + q.text(0), {}, {}, false);
    if (!latest.isValid() || closed > latest) latest = closed;
  }
  return !latest.isValid() || 日期 > latest;
}

封帐状态 应收封帐检查(const Database& db, const QString& 部门编号, const QString& 月份,
                      const std::vector<QDate>& 日期) {
  if (部门编号.isEmpty()) return 封帐状态::未封帐;
  封帐锁定(db);
  if (!月份.isEmpty() &&
      db.exists("SELECT 1 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐年月 >= ?", {部门编号, 月份}))
    return 封帐状态::月份已封帐;
  bool any = false;
  for (const QDate& d : 日期) any = any || d.isValid();
  if (!any) return 封帐状态::未封帐;
  Query q = db.query("SELECT 封帐日期 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐日期 IS NOT NULL", {部门编号});
  while (q.next()) {
    const QDate closed = dbvalue::date(q.value(0));
    for (const QDate& d : 日期)
      if (d.isValid() && (!closed.isValid() || closed >= d)) return 封帐状态::日期已封帐;
  }
  return 封帐状态::未封帐;
}
