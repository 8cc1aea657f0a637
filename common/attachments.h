// Attached files kept in a binary column of an attachment table (contracts,
// countersigning, renovation records).
//
// The value is moved whole, as one bound parameter, on the caller's
// connection and so inside the caller's transaction when one is open. The
// table and column names are the caller's constants (plain identifiers,
// checked: anything else throws std::invalid_argument); the key value is
// bound.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "toolkit/db/database.h"

// Where one binary value lives: the row of `表名` whose `键列` equals `键值`,
// column `值列`.
struct 二进制字段 {
  QString 表名;
  QString 键列;
  QVariant 键值;
  QString 值列;
};

// Reads the value into `数组`. False, with the array left as it was, when the
// row is missing or the value is null; a value of 0 bytes gives an empty
// array and true. Database errors go to the caller.
bool 读取二进制字段(const Database& db, const 二进制字段& 字段, QByteArray& 数组);

// Stores the file's bytes as the value (replacing an earlier one). An empty
// file changes nothing and gives true. The file is read completely before
// anything is written, so a file that cannot be read leaves the earlier value
// as it was. Errors (file missing or unreadable, the row missing, a database
// error) show their description with the title "写图像数据出错!" and give
// false; the caller's transaction decides what is kept. With
// `数据库错误::交给调用者` a database error is not shown but thrown on to the
// caller, as storing the row itself would raise it.
enum class 数据库错误 { 提示, 交给调用者 };
bool 保存文件到二进制字段(const Database& db, const 二进制字段& 字段, const QString& 文件路径,
                          数据库错误 数据库错误处理 = 数据库错误::提示);

// Writes the value out to the file, replacing an earlier file of that path
// (through a temporary file renamed over it, so the file holds exactly the
// value's bytes). False when the row is missing or the value is null. Errors
// (a path that cannot be written, a database error) show their description
// with the title "下载文件出错!" and give false. A value of 7 bytes or fewer
// is not written out (false) unless `短值也写出`: the registration
// attachments write every value as it is.
// How a failure of writing a value out is shown: with the error icon and
// the title "下载文件出错!", or (the registration attachments' opening) the
// description alone in a plain box with an OK button.
enum class 写出失败提示 { 下载文件出错, 仅说明 };
bool 二进制字段存为文件(const Database& db, const 二进制字段& 字段, const QString& 文件路径,
                        写出失败提示 提示 = 写出失败提示::下载文件出错, bool 短值也写出 = false);

// The copy of an attachment in the data folder's "Temp": one file per
// attachment (the value of `字段`), named after `名称` with its extension kept
// so that the copy opens with the right program, and after the attachment's
// table and key so that two attachments of the same name never share a
// file. The folder is made when missing; "" when it cannot be.
QString 附件临时文件(const 二进制字段& 字段, const QString& 名称);

// Writes the value to the attachment's copy (附件临时文件), replacing the
// copy an earlier opening wrote, and returns its path. "" when the value is
// null or could not be written (the error was shown); the earlier copy is
// then removed, so an out-of-date copy is never opened in its place. A
// temporary folder that cannot be made is shown as `提示` says too.
QString 二进制字段存为临时文件(const Database& db, const 二进制字段& 字段, const QString& 名称,
                              写出失败提示 提示 = 写出失败提示::下载文件出错, bool 短值也写出 = false);
