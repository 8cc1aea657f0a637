// The files attached to a contract, kept in 合同信息附件. The contract window
// writes each listed attachment to a copy in Temp and opens that. Adding and deleting are allowed only
// while the contract is still being prepared (not submitted, terminated or
// voided), checked again inside the writing transaction.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class Database;
class QLabel;

namespace contracts {

inline const QString 附件类别文件 = QStringLiteral("文件");
inline const QString 附件类别图片 = QStringLiteral("图片");

struct 合同附件 {
  qint64 ID = 0;
  QString 名称;
  QString 类别;
  QByteArray 图片;  // the picture's bytes for a "图片" row; empty for files
};

// The attachments of a contract in the order they were added.
std::vector<合同附件> 读取附件列表(const Database& db, qint64 合同ID);

// The part of a path after its last "\" (or "/"); the whole text without one.
QString 文件名(const QString& path);

// Whether attachments of the contract may be added or deleted now.
bool 附件可修改(const Database& db, qint64 合同ID);

// What an add or a delete came to.
struct 附件操作结果 {
  enum 种类 { 完成, 文件不可读, 合同状态已变, 附件不存在 };
  种类 结果 = 完成;
  qint64 ID = 0;   // the new row of an add
  QString 说明;    // the reason shown to the user when not done
};

// Stores the file as a new "文件" attachment of the contract. The file is
// read whole first: a file that cannot be read inserts nothing.
附件操作结果 添加附件(const Database& db, qint64 合同ID, const QString& 文件路径);

// Deletes the attachment of the contract.
附件操作结果 删除附件(const Database& db, qint64 合同ID, qint64 附件ID);

// Opens the file with the program the desktop associates with its type
// (through the opener below); an empty path opens nothing.
void 打开文件(const QString& path);

// How a file is opened (the desktop by default); tests replace it.
using 文件打开器 = std::function<void(const QString& path)>;
void 设置文件打开器(文件打开器 opener);

// Empties the attachment tiles of a window: the name labels and picture
// cells beyond the first are deleted, the first pair is hidden and blanked.
void 清空附件格(std::vector<QLabel*>& 名称格, std::vector<QLabel*>& 图片格);

}  // namespace contracts
