// A contract number identifies one contract everywhere: the database refuses
// a second row with the same number, whatever its office.
#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace {

TEST(ContractTables, ContractNumberIsUnique) {
  TestDatabase t;
  Database& db = t.db();
  const QString sql = "INSERT INTO 合同信息 (合同编号, 区域代号, 合同状态, 合同金额) VALUES (?, ?, '未提交', ?)";
  db.exec(sql, {"HT2024-000001", "01", "12000.50"});
  db.exec(sql, {"HT2024-000002", "01", "800"});
  EXPECT_THROW(db.exec(sql, {"HT2024-000001", "02", "1"}), DbError);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 合同信息").toInt(), 2);
}

}  // namespace
