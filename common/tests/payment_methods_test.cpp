#include <gtest/gtest.h>

#include "common/payment_methods.h"
#include "tests/support/test_database.h"

namespace {

QStringList names(const std::vector<收款方式信息>& methods) {
  QStringList out;
  for (const 收款方式信息& m : methods) out << m.收款方式;
  return out;
}

}  // namespace

TEST(PaymentMethods, ListedByIdWithTheirIds) {
  TestDatabase t;
  Database& db = t.db();
  EXPECT_TRUE(读取收款方式(db).empty());
  for (const char* m : {"现金", "银行转账", "微信"}) db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES (?)", {QString(m)});
  // A method renumbered below the others comes first by ID.
  db.exec("UPDATE 收款方式列表 SET ID = 0 WHERE 收款方式 = '微信'");
  const std::vector<收款方式信息> methods = 读取收款方式(db);
  EXPECT_EQ(names(methods), QStringList({"微信", "现金", "银行转账"}));
  for (const 收款方式信息& m : methods)
    EXPECT_EQ(dbvalue::text(db.scalar("SELECT 收款方式 FROM 收款方式列表 WHERE ID = ?", {m.ID})), m.收款方式);
  // Read in the database's order: the same methods, each once.
  QStringList unordered = names(读取收款方式(db, 收款方式顺序::读取顺序));
  unordered.sort();
  QStringList all = names(methods);
  all.sort();
  EXPECT_EQ(unordered, all);
}
