// Whether a date lies outside the closed months of the user's department.
#pragma once

#include <QDate>
#include <QString>

#include "toolkit/db/database.h"

// True when the date may be used: the department 当前部门编号 has no month
// closing (封帐), or the date lies after the latest 封帐日期 of its
// closings (the closing day itself is closed). Callers refuse their action
// with their own message when it gives false. A closing date that cannot be
// read, or a database error, is shown in a box (information icon, the
// program's name as title) and gives false.
bool 封帐日期检查(const QDate& 日期);
// The same for a given connection and department.
bool 封帐日期检查(const Database& db, const QString& 部门编号, const QDate& 日期);
