// Whether a date lies outside the closed months of the user's department.
//
// A write of money asks inside its own transaction, and that answer decides;
// a window's question before it only chooses the message. Inside a
// transaction every check of this header (and 封帐锁定 for a check of its
// own) also keeps new closings out until the transaction ends: a month
// closed meanwhile on another workstation, or by a tool outside the
// program, either is seen by the check or waits for the write to commit.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "toolkit/db/database.h"

// The session's lock date that 封帐日期检查(date) tests; nothing sets it, so
// it stays empty for the whole run.
extern QString 封帐检查日期;

// True when the date may be used against the session's lock date
// 封帐检查日期: always when that is empty, else when the date lies after it
// (the lock day itself, from its first moment, and every earlier date are
// refused). A lock date that is no date shows "类型不匹配" (information icon,
// the program's name as title) and gives false.
bool 封帐日期检查(const QDate& 日期);
// Inside a transaction: keeps the closings (封帐) as they stand until it
// ends. SQLite: nothing to do, a write transaction holds the database's
// write lock from its start (BEGIN IMMEDIATE); PostgreSQL: LOCK TABLE 封帐
// IN SHARE MODE, which a closing's INSERT or UPDATE waits for, and which
// waits for a closing that has written and not committed yet. Outside a
// transaction nothing is held. Throws DbError.
void 封帐锁定(const Database& db);
// The month-closing rule of the money windows: true when the department has
// no month closing (封帐), or the date lies after the latest 封帐日期 of its
// closings (the closing day itself is closed). Callers refuse their action
// with their own message when it gives false. A database error, or a closing
// date that cannot be read, is no answer: it throws DbError, and the window
// shows it (a check that failed is never "closed").
bool 封帐日期检查(const Database& db, const QString& 部门编号, const QDate& 日期);

// Whether a receivable row lies in a closed month of the department: closed
// by month when a closing's 封帐年月 is on or after `月份` ("YYYYMM"; empty
// skips the test), closed by date when a 封帐日期 is on or after one of the
// dates (invalid dates skip). A department without code has no closings.
// A closing's 封帐年月 names the closed month itself, so a row of that month
// is closed for every write (add, change, delete, split), not only for a
// delete. Throws DbError; a 封帐日期 that is not a date counts as closing
// everything.
enum class 封帐状态 { 未封帐, 月份已封帐, 日期已封帐 };
封帐状态 应收封帐检查(const Database& db, const QString& 部门编号, const QString& 月份,
                      const std::vector<QDate>& 日期);
