// The leading part of new document numbers, as configured per document type
// in Temp_Type.
#pragma once

#include <QDate>
#include <QString>

#include "toolkit/db/database.h"

// The prefix of document type `类型`: the row's Character (null as empty)
// followed by the varying part its Value names — "年份" YYYY, "年份+月份"
// YYYYMM, "日期" YYYYMMDD of today, "部门名称" 当前部门名称, "部门编号"
// 当前部门编号 — or Value itself when it is no rule word (null as empty).
// The empty text when the type has no row. Reads 数据库连接 and the
// workstation's date; database errors go to the caller.
QString 编号前缀(const QString& 类型);
// The same on a given connection and day.
QString 编号前缀(const Database& db, const QString& 类型, const QDate& 今天);
