// Lookups of the middle-platform exchange: the per-office push switch and the
// office's project code in the platform's project dictionary. Read-only;
// every value is a bound parameter; a database error goes to the caller.
#pragma once

#include <QString>

class Database;

// True when the office's 中台数据推送 is set; false when it is not set, NULL,
// or when the office does not exist.
bool 读取中台推送开关(const Database& db, const QString& 管理处代号);

// The 项目编号 of the office's first row in 澜栖中台接口字典 (lowest l_id);
// empty text when the office has no row or the value is NULL.
QString 读取管理处项目编号(const Database& db, const QString& 管理处代号);
