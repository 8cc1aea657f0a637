#include "common/payment_methods.h"

#include "toolkit/db/database.h"

std::vector<收款方式信息> 读取收款方式(const Database& db, 收款方式顺序 顺序) {
  Query q = db.query(QString("SELECT ID, 收款方式 FROM 收款方式列表") +
                     (顺序 == 收款方式顺序::按ID ? " ORDER BY ID" : ""));
  std::vector<收款方式信息> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("收款方式")});
  return out;
}
