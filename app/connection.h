// The connection set-up of the login: the connection string from the
// settings store (or handed over), the one process-wide connection, and its
// failure messages.
//
// Settings store section "DBConfig": "Svr", "UID", "PWD", "DBname", and the
// two keys the engines need: "Driver" (sqlite when missing, or postgres) and
// "Schema" (PostgreSQL, optional). With no "DBConfig" section at all the
// program uses the embedded SQLite database in its data folder, so a new user
// starts without configuring anything.
//
// A statement waits at most 30 seconds (for a lock held by another
// workstation, or, on PostgreSQL, while it runs) and then fails with
// "数据库操作超时…" instead of freezing the window; see
// Database::setStatementTimeout. 重新打开数据库连接 takes the limit off; a
// long report lifts it for its own statement with StatementTimeoutLift.
#pragma once

#include <QString>
#include <functional>

#include "common/reopen_connection.h"  // 重新打开数据库连接
#include "toolkit/db/database.h"

// The file of the embedded database.
QString 内置数据库文件();

// The connection string built from the settings store.
QString 设置连接字符串();

// Sets up the connection: takes the given string and company name, or (when
// the string is empty) builds the string from the settings store and reads
// the company names; then opens the connection. On failure shows
// "数据库连接失败!" (title "连接提示") and returns false.
bool 连接数据库(const QString& connectionString, const QString& companyName);

// Opens 数据库连接 anew from 连接字符串 with a 30-second connection
// time-out. On failure shows "错误信息：" and the error (title "信息文本").
bool 打开数据库连接();

// Runs after every successful open (creates missing tables; loads the demo
// data into a new embedded database). Set by the program's start-up.
void 设置连接后处理(std::function<void(Database&)> hook);
