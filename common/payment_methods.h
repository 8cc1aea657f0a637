// The payment methods (收款方式列表) as the windows of every area list them.
// The table belongs to the front desk; this reader sits here because the
// areas before it (receivable adjustment, invoice register, the reports)
// list the methods too.
#pragma once

#include <QString>
#include <vector>

class Database;

struct 收款方式信息 {
  qint64 ID = 0;
  QString 收款方式;
};

// 按ID: ordered by ID; 读取顺序: in the order the database returns the rows.
enum class 收款方式顺序 { 按ID, 读取顺序 };

std::vector<收款方式信息> 读取收款方式(const Database& db, 收款方式顺序 顺序 = 收款方式顺序::按ID);
