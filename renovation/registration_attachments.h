// The documents kept with a registration: each file whole in one row of
// 装修附件情况, added, deleted and opened through a temporary copy.
#pragma once

#include <QString>
#include <functional>

class Database;

namespace renovation {

// The file name of a chosen path: after its last "/" or "\".
QString 附件文件名(const QString& path);

struct 附件添加结果 {
  qint64 ID = 0;    // the new row; 0 when nothing was stored
  QString 拒绝;     // why not, when the caller has to say it
};

// Stores the file as an attachment of the registration in one transaction;
// nothing is stored when the file cannot be read whole (the reading shows
// its own message then). A database error, also one while the bytes are
// written, is thrown to the caller with nothing stored. The window refuses a
// path that holds the text of an item of its list before it comes here.
附件添加结果 添加登记附件(const Database& db, qint64 登记ID, const QString& path);

// Deletes the attachment row of that ID and name; false when it was gone.
bool 删除登记附件(const Database& db, qint64 附件ID, const QString& 文件名);

// The description of the failure to read an attachment row that is gone.
extern const QString 附件记录不存在说明;

// Writes the attachment to a temporary copy of its own and hands it to the
// opener; returns the copy's path, "" when there was nothing to open
// (*empty tells an attachment stored without content: an empty file).
// Throws, with 附件记录不存在说明, when the row is gone.
QString 打开登记附件(const Database& db, qint64 附件ID, bool* empty = nullptr);

// How a file is opened with the program the desktop associates with it;
// tests put their own in. nullptr brings the desktop's back.
using 附件打开器 = std::function<void(const QString& path)>;
void 设置附件打开器(附件打开器 opener);
void 打开本地文件(const QString& path);

}  // namespace renovation
