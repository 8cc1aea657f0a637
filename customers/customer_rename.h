// Renaming a customer: a dated history row in 客户信息变更 and the customer
// row's new name, English name and category, written together in one
// transaction; and, on request, the new name carried into the customer's
// contracts (对方单位) and parking registrations (车主姓名).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

// One rename as recorded.
struct 客户更名记录 {
  QDate 变更日期;
  QString 原客户名称, 新客户名称, 新英文名称, 新客户类别;
};

// The customer's current rename: the history row with the greatest
// 变更日期 (the lowest ID among equal dates); none without history.
std::optional<客户更名记录> 读取最近更名(const Database& db, qint64 客户ID);

// A typed date in the short forms "2025-03-01", "2025/3/1", "2025.3.1" or
// "20250301"; an invalid QDate when the text is none of them.
QDate 解析变更日期(const QString& text);

// A new name as a rename stores it: its leading and trailing blanks (U+0020)
// trimmed, every CR LF removed, and trimmed again.
QString 清理新客户名称(const QString& 名称);

// Writes the history row and updates the customer row in one transaction:
// both land or neither does. 新客户名称 is cleaned (blanks trimmed, CR LF
// removed, 清理新客户名称), 原客户名称 and 新英文名称 trimmed of blanks. Throws DbError on a database
// failure, std::runtime_error when the date cannot be read or the customer no
// longer exists; nothing is then stored.
void 保存客户更名(const Database& db, qint64 客户ID, const QString& 变更日期, const QString& 原客户名称,
                const QString& 新客户名称, const QString& 新英文名称, const QString& 新客户类别);

// A contract of the customer, for the rename panel's list.
struct 客户合同 {
  qint64 ID = 0;
  QString 合同编号, 合同名称, 对方单位;
};
std::vector<客户合同> 读取客户合同(const Database& db, const QString& 客户编号);

// Sets 对方单位 of the given contracts to the name (trimmed), in one
// transaction. Returns the number of contracts changed.
int 修改合同承租方(const Database& db, const QList<qint64>& 合同ID, const QString& 新名称);

// Sets 车主姓名 of the customer's parking registrations to the name (trimmed),
// in one transaction. Returns the number of registrations changed.
int 修改停车登记客户(const Database& db, const QString& 客户编号, const QString& 新名称);
