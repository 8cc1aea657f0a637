// Posting a new deposit of the deposit receipt window: one paid receivable
// row and one receipt line per deposit line, and the receipt header, in one
// transaction, whatever the month closing. The receipt number is taken only
// while it is still blank, and every line must carry its item code and
// account.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace collection {

// A grid line with an item (column 0 not empty), its cells as typed.
struct 押金收款行 {
  QString 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 项目代号;
};

struct 新押金收款 {
  QString 管理处, 部门编号;  // the office and its department (the issuing department)
  QString 合同编号;          // a contract payer
  qint32 ZH_ID = 0;          // an owner payer
  QString 房屋性质;
  QString 入库单编号, 票据编号;
  QDate 开票日期, 收款日期;
  QString 付款人, 税号, 地址, 账号, 备注;
  QString 收款方式, 开票人, 收款人;
  QDate 今天;
  Money 合计;  // the total of every grid line
  std::vector<押金收款行> 行;
};

enum class 押金过账状态 { 已记录, 无项目代号, 票据号已使用, 数据库错误, 结果不明 };

struct 押金过账结果 {
  押金过账状态 状态 = 押金过账状态::已记录;
  // When recorded, empty unless it landed through a broken connection; after
  // a database error, the error's number, a blank and its description.
  QString 消息;
};

// The receipt remark: "押金收款", with a remark "押金收款，" and the remark.
QString 押金收据备注(const QString& 备注);

// The refusal for the first line without its item code or account, empty
// when every line has both (a row without its item is found by no list).
QString 押金行缺科目(const std::vector<押金收款行>& 行);

押金过账结果 押金收款保存(const Database& db, const 新押金收款& in);

}  // namespace collection
