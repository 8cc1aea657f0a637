// Whether a date lies outside the closed months of the user's department.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "toolkit/db/database.h"

// True when the date may be used: the department 当前部门编号 has no month
// closing (封帐), or the date lies after the latest 封帐日期 of its
// closings (the closing day itself is closed). Callers refuse their action
// with their own message when it gives false. A database error, or a closing
// date that cannot be read, is no answer: it throws DbError, and the window
// shows it (a check that failed is never "closed").
bool 封帐日期检查(const QDate& 日期);
// The same for a given connection and department.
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
